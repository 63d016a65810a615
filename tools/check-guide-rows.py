#!/usr/bin/env python3
"""Checks that the user guide's troubleshooting table is true:
   python3 tools/check-guide-rows.py GUIDE.md SESSION_FOLDER SANDBOX TESTS

Every row of the table under "## When something does not work" must name, in its last column ("shown by"),
at least one sandbox session (session `NAME`, a script SESSION_FOLDER/NAME.txt) or GoogleTest case
(test `Suite.Case`) that shows the situation; each session named is replayed by SANDBOX and must meet all its
expect lines, each case named must exist in TESTS and pass. Fails on a row without any, on a name that does
not exist, and on a session or case that fails."""

import os
import re
import subprocess
import sys
import tempfile

SECTION = "## When something does not work"
NAMED = re.compile(r"\b(session|test) `([^`]+)`")


def table_rows(guide):
    """The data rows of the section's table, as lists of cells, with their line numbers."""
    with open(guide, encoding="utf-8") as f:
        lines = f.read().split("\n")
    try:
        start = lines.index(SECTION)
    except ValueError:
        sys.exit("check-guide-rows: %s has no section %r" % (guide, SECTION))
    rows = []
    header = None
    for number, line in enumerate(lines[start + 1:], start + 2):
        if line.startswith("## "):
            break
        if not line.startswith("|"):
            continue
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if header is None:
            header = cells
        elif not all(re.fullmatch(r":?-+:?", cell) for cell in cells):
            rows.append((number, cells))
    if header is None or not rows:
        sys.exit("check-guide-rows: the section %r has no table" % SECTION)
    return header, rows


def replay(sandbox, script, out):
    result = subprocess.run([sandbox, "--out", out, script], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            timeout=300, check=False)
    text = result.stdout.decode("utf-8", "replace")
    return result.returncode == 0 and re.search(r"^sessions: \d+ passed, 0 failed$", text, re.M), text


def run_case(tests, name):
    listing = subprocess.run([tests, "--gtest_list_tests", "--gtest_filter=" + name], stdout=subprocess.PIPE,
                             timeout=120, check=False).stdout.decode()
    if not re.search(r"^  \S", listing, re.M):
        return False, "no such test"
    result = subprocess.run([tests, "--gtest_filter=" + name], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            cwd=os.path.dirname(os.path.abspath(tests)), timeout=300, check=False)
    text = result.stdout.decode("utf-8", "replace")
    return result.returncode == 0 and "[  PASSED  ] 1 test." in text, text


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    guide, sessions = sys.argv[1:3]
    sandbox, tests = (os.path.abspath(p) for p in sys.argv[3:])
    header, rows = table_rows(guide)
    problems = []
    if header[-1].lower() != "shown by":
        problems.append("the table's last column is %r, not 'shown by'" % header[-1])
    checked = {}
    with tempfile.TemporaryDirectory() as work:
        for number, cells in rows:
            what = "%s:%d (%s)" % (guide, number, cells[0])
            named = NAMED.findall(cells[-1]) if len(cells) == len(header) else []
            if not named:
                problems.append("%s names no session or test that shows it" % what)
            for kind, name in named:
                if (kind, name) not in checked:
                    if kind == "session":
                        script = os.path.join(sessions, name + ".txt")
                        if os.path.isfile(script):
                            checked[(kind, name)] = replay(sandbox, script, os.path.join(work, name))
                        else:
                            checked[(kind, name)] = (False, "no script %s" % script)
                    else:
                        checked[(kind, name)] = run_case(tests, name)
                ok, text = checked[(kind, name)]
                if not ok:
                    problems.append("%s: %s %s fails:\n%s" % (what, kind, name, text.strip()[-2000:]))
    for problem in problems:
        print("check-guide-rows: " + problem)
    if problems:
        return 1
    print("check-guide-rows: the %d rows name %d sessions and tests, all passing" % (len(rows), len(checked)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
