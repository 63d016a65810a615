#!/usr/bin/env python3
"""Checks the HTML user guide as a phone and a desktop show it: check-guide-page.py PAGE.html

In headless Chromium, in a frame of 390 px (a phone) and of 1280 px wide (Chromium's own window is at least
500 px wide, so the page is measured in a frame of the width as its viewport): the page does not scroll sideways (a table wider
than the screen scrolls in its own box), every picture is a link to its own file (so that it opens at full
size) and has loaded, and the DRAW gesture's pictures take turns without a script (an animation of CSS).
The measuring script is added to a copy of the page, which hands its findings to the frame's parent; the
page itself has none.

Chromium is found as tools/check-pages.py finds it."""

import html
import importlib.util
import json
import os
import re
import sys
import tempfile

WIDTHS = (390, 1280)

MEASURE = """<script>
window.addEventListener("load", () => {
  const doc = document.documentElement;
  const result = {width: window.innerWidth, scrollWidth: doc.scrollWidth, problems: []};
  for (const img of document.images) {
    const link = img.closest("a");
    if (!link || link.getAttribute("href") !== img.getAttribute("src")) {
      result.problems.push("picture " + img.getAttribute("src") + " is not a link to itself");
    }
    if (!img.complete || img.naturalWidth === 0) result.problems.push("picture " + img.getAttribute("src") + " did not load");
    const box = img.getBoundingClientRect();
    if (box.right > window.innerWidth + 0.5) result.problems.push("picture " + img.getAttribute("src") + " reaches past the screen");
  }
  for (const table of document.querySelectorAll("table")) {
    const box = table.getBoundingClientRect();
    if (box.right > window.innerWidth + 0.5) result.problems.push("a table reaches past the screen");
    if (table.scrollWidth > table.clientWidth + 1 && getComputedStyle(table).overflowX !== "auto") {
      result.problems.push("a table wider than its box does not scroll in it");
    }
  }
  const steps = document.querySelectorAll(".gesture a");
  if (steps.length < 2) result.problems.push("no gesture sequence (.gesture with its pictures)");
  for (const step of steps) {
    if (getComputedStyle(step).animationName === "none") result.problems.push("a gesture step is not animated");
  }
  if (document.scripts.length !== 1) result.problems.push("the page has a script of its own");
  parent.postMessage(JSON.stringify(result), "*");
});
</script>"""

FRAME = """<!DOCTYPE html><html><body style="margin:0">
<iframe src="%s" style="width:%dpx;height:900px;border:0"></iframe>
<script>
window.addEventListener("message", (event) => {
  const out = document.createElement("pre");
  out.id = "guide-measure";
  out.textContent = event.data;
  document.body.appendChild(out);
});
</script></body></html>"""


def load_browser():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-pages.py")
    spec = importlib.util.spec_from_file_location("check_pages", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    page = os.path.abspath(sys.argv[1])
    pages = load_browser()
    problems = []
    with tempfile.TemporaryDirectory() as work:
        # The copy sits beside the page, so that its pictures resolve.
        copy = os.path.join(os.path.dirname(page), ".guide-measure.html")
        with open(page, encoding="utf-8") as f:
            text = f.read()
        with open(copy, "w", encoding="utf-8") as f:
            f.write(text.replace("</body>", MEASURE + "\n</body>"))
        frame = os.path.join(os.path.dirname(page), ".guide-frame.html")
        try:
            for width in WIDTHS:
                with open(frame, "w", encoding="utf-8") as f:
                    f.write(FRAME % (os.path.basename(copy), width))
                dom = pages.Browser(work, "%d,1000" % (max(WIDTHS) + 100)).dom(frame)
                found = re.search(r'<pre id="guide-measure">(.*?)</pre>', dom, re.S)
                if not found:
                    problems.append("%d px: the page did not finish loading" % width)
                    continue
                result = json.loads(html.unescape(found.group(1)))
                if result["width"] != width:
                    problems.append("%d px: Chromium's window is %d px wide" % (width, result["width"]))
                if result["scrollWidth"] > result["width"]:
                    problems.append("%d px: the page is %d px wide and scrolls sideways" %
                                    (width, result["scrollWidth"]))
                problems += ["%d px: %s" % (width, p) for p in sorted(set(result["problems"]))]
        finally:
            for made in (copy, frame):
                if os.path.exists(made):
                    os.remove(made)
    for problem in problems:
        print("check-guide-page: " + problem)
    if problems:
        return 1
    print("check-guide-page: %s reads at %s px" % (os.path.basename(page), " and ".join(map(str, WIDTHS))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
