#!/usr/bin/env python3
"""Prints the string table of a Windows module's version resource, one "Name=Value" a line:
   python3 tools/version-strings.py MODULE.dll

The resource (VS_VERSIONINFO) is found by its key in the file and read block by block, as the system's
version functions read it, so that what Explorer would show is checked without Windows."""

import struct
import sys


def read_block(data, start):
    """(key, text value or None, children [(key, value, children)], end) of the block at start."""
    length, value_length, value_type = struct.unpack_from("<HHH", data, start)
    end = start + length
    at = start + 6
    key_end = at
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[at:key_end].decode("utf-16-le")
    at = (key_end + 2 + 3) & ~3
    value = None
    if value_length:
        size = value_length * 2 if value_type == 1 else value_length
        raw = data[at:at + size]
        value = raw.decode("utf-16-le").rstrip("\0") if value_type == 1 else raw
        at = (at + size + 3) & ~3
    children = []
    while at < end:
        child = read_block(data, at)
        children.append(child[:3])
        at = (child[3] + 3) & ~3
    return key, value, children, end


def main():
    data = open(sys.argv[1], "rb").read()
    marker = "VS_VERSION_INFO".encode("utf-16-le")
    found = data.find(marker)
    if found < 6:
        print(f"version-strings: {sys.argv[1]} has no version resource", file=sys.stderr)
        return 1
    _, _, children, _ = read_block(data, found - 6)
    for key, _, tables in children:
        if key != "StringFileInfo":
            continue
        for _, _, strings in tables:
            for name, value, _ in strings:
                print(f"{name}={value or ''}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
