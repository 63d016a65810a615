#!/usr/bin/env python3
"""Checks that every link of an HTML page stays inside its folder:
   python3 tools/check-links.py PAGE.html TOP_FOLDER

Every href and src without a scheme must name a file inside TOP_FOLDER, and every #fragment an id of the
page it points to; a link with a scheme (https:, mailto:, file:, ...) leads out of the package and fails.
Prints each broken link and exits 1 when there is one."""

import html.parser
import os
import sys
import urllib.parse


class Links(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.links = []
        self.ids = set()

    def handle_starttag(self, tag, attrs):
        for name, value in attrs:
            if name == "id" and value:
                self.ids.add(value)
            elif name in ("href", "src") and value is not None:
                self.links.append((tag, value))


def parse(path):
    links = Links()
    with open(path, encoding="utf-8") as page:
        links.feed(page.read())
    return links


def main():
    page, top = os.path.realpath(sys.argv[1]), os.path.realpath(sys.argv[2])
    links = parse(page)
    problems = []
    for tag, link in links.links:
        parts = urllib.parse.urlsplit(link)
        if parts.scheme or parts.netloc:
            problems.append(f"<{tag}> {link}: leads out of the package")
            continue
        target = page if not parts.path else os.path.realpath(
            os.path.join(os.path.dirname(page), urllib.parse.unquote(parts.path)))
        if os.path.commonpath([top, target]) != top:
            problems.append(f"<{tag}> {link}: outside {top}")
        elif not os.path.isfile(target):
            problems.append(f"<{tag}> {link}: no such file in the package")
        elif parts.fragment and target.endswith(".html") and parts.fragment not in parse(target).ids:
            problems.append(f"<{tag}> {link}: no such place in {os.path.basename(target)}")
    for problem in problems:
        print(f"check-links: {os.path.basename(page)}: {problem}", file=sys.stderr)
    if problems:
        return 1
    print(f"check-links: the {len(links.links)} links of {os.path.basename(page)} resolve inside the package")
    return 0


if __name__ == "__main__":
    sys.exit(main())
