#!/usr/bin/env python3
"""Checks the sandbox's pages in headless Chromium: check-pages.py OUT_FOLDER SESSION_FOLDER SHOWN

OUT_FOLDER holds the sandbox's output (index.html over all sessions and a folder per session),
SESSION_FOLDER the session scripts that made it, SHOWN the name of one session whose page is also
screenshot. For the overall page and every session page: Chromium's DOM has a row of four inline SVG panes
for each snapshot line of the script, and every picture a page names exists and renders as an image; the
screenshots of the overall page and of SHOWN's page are not blank. Every line of text of every pane
(caption, palette state, status hint, English gloss) lies within its pane's width as Chromium lays it out,
the caption clear of the palette state, and the gloss of every hint of sandbox/HintTexts.h is shown.

Chromium is found on PATH (chromium, chromium-browser, google-chrome) or in ORVINEL_CHROMIUM.
"""

import html
import html.parser
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import urllib.parse
import zlib

WINDOW = "1280,960"


def find_chromium():
    named = os.environ.get("ORVINEL_CHROMIUM")
    if named:
        return named
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    sys.exit("check-pages: no Chromium found (install the Debian package chromium)")


class Browser:
    def __init__(self, work, window=WINDOW):
        self.program = find_chromium()
        self.work = work
        self.window = window
        self.runs = 0

    def run(self, url, *flags):
        """Runs headless Chromium on url with a fresh profile; its standard output."""
        self.runs += 1
        profile = os.path.join(self.work, "profile-%d" % self.runs)
        command = [self.program, "--headless", "--disable-gpu", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                   "--user-data-dir=" + profile, "--hide-scrollbars", "--window-size=" + self.window]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            command.append("--no-sandbox")  # Chromium refuses to start as root without it
        result = subprocess.run(command + list(flags) + [url], stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, timeout=120, check=False)
        if result.returncode != 0:
            raise RuntimeError("chromium exited with %d on %s" % (result.returncode, url))
        return result.stdout.decode("utf-8", "replace")

    def dom(self, path):
        return self.run(file_url(path), "--virtual-time-budget=5000", "--dump-dom")

    def screenshot(self, path):
        png = os.path.join(self.work, "shot-%d.png" % self.runs)
        self.run(file_url(path), "--virtual-time-budget=5000", "--screenshot=" + png)
        return png


def file_url(path):
    return "file://" + urllib.parse.quote(os.path.abspath(path))


class PageParser(html.parser.HTMLParser):
    """The parts of a page's DOM that the checks read."""

    def __init__(self):
        super().__init__()
        self.stack = []  # open elements as (tag, attributes)
        self.steps = 0
        self.panes = []  # per pane link: [href, number of svg elements directly inside]
        self.pictures = []  # every .svg or .png a page names, by href or src
        self.session_links = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        parent = self.stack[-1] if self.stack else ("", {})
        if tag == "section" and "step" in attrs.get("class", "").split():
            self.steps += 1
        if tag == "a" and "pane" in attrs.get("class", "").split():
            self.panes.append([attrs.get("href", ""), 0])
        if tag == "svg" and parent[0] == "a" and "pane" in parent[1].get("class", "").split():
            self.panes[-1][1] += 1
        for key in ("href", "src"):
            target = attrs.get(key, "")
            if target.endswith((".svg", ".png")):
                self.pictures.append(target)
            if key == "href" and target.endswith("/index.html"):
                self.session_links.append(target)
        if tag not in ("img", "meta", "br", "link", "input"):
            self.stack.append((tag, attrs))

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if self.stack and self.stack[-1][0] == tag:
            self.stack.pop()

    def handle_endtag(self, tag):
        for i in range(len(self.stack) - 1, -1, -1):
            if self.stack[i][0] == tag:
                del self.stack[i:]
                return


def parse(text):
    parser = PageParser()
    parser.feed(text)
    return parser


def snapshot_count(script):
    count = 0
    with open(script, encoding="utf-8") as lines:
        for line in lines:
            words = line.split("#", 1)[0].split()
            count += 1 if words and words[0] == "snapshot" else 0
    return count


def png_pixels(path):
    """Width, height and rows of (r, g, b) of an 8-bit, non-interlaced RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise RuntimeError(path + " is not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise RuntimeError("%s: PNG kind %d/%d/%d not read here" % (path, depth, colour, interlace))
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return width, height, rows


def blank_problem(png):
    """Why a screenshot looks blank, or None: it must show many colours and dark pane pixels."""
    _, _, rows = png_pixels(png)
    colours, dark, total = set(), 0, 0
    for row in rows[::4]:
        for pixel in row[::4]:
            colours.add(pixel)
            dark += 1 if sum(pixel) < 3 * 128 else 0
            total += 1
    if len(colours) < 16:
        return "only %d colours" % len(colours)
    if dark < total // 50:
        return "no pictures to be seen (%d dark pixels of %d)" % (dark, total)
    return None


RENDER_CHECK = """<!DOCTYPE html><html><body><p id='result'>waiting</p>%s
<script>
const images = [...document.images];
const settled = images.map(img => img.decode().then(() => img.naturalWidth > 0 ? null : img.src,
                                                     () => img.src));
Promise.all(settled).then(failed => {
  const bad = failed.filter(x => x);
  document.getElementById('result').textContent =
      'rendered ' + (images.length - bad.length) + ' of ' + images.length + (bad.length ? ': ' + bad.join(' ') : '');
});
</script></body></html>
"""


def check_rendering(browser, pictures, problems):
    """Loads every picture as an image in one page; each must decode to a picture of some width."""
    if not pictures:
        problems.append("the pages name no picture")
        return
    page = os.path.join(browser.work, "render-check.html")
    with open(page, "w", encoding="utf-8") as f:
        f.write(RENDER_CHECK % "".join("<img src='%s'>" % file_url(p) for p in pictures))
    dom = browser.dom(page)
    wanted = "rendered %d of %d" % (len(pictures), len(pictures))
    start = dom.find("<p id=\"result\">")
    result = dom[start:dom.find("</p>", start)] if start >= 0 else dom[:200]
    if wanted not in result:
        problems.append("pictures that do not render: " + result)


TEXT_CHECK = """<!DOCTYPE html><html><body><pre id='result'>waiting</pre>%s
<script>
const found = [];
for (const pane of document.querySelectorAll('div.pane')) {
  const svg = pane.querySelector('svg');
  const width = svg.viewBox.baseVal.width;
  const boxes = {};
  const gloss = [];
  for (const text of svg.querySelectorAll('text')) {
    const box = text.getBBox();
    const kind = text.getAttribute('class');
    boxes[kind] = box;
    if (kind === 'gloss') gloss.push(text.textContent);
    if (box.x < -0.5 || box.x + box.width > width + 0.5) {
      found.push(pane.dataset.file + ': the ' + kind + ' line "' + text.textContent + '" spans ' +
                 box.x.toFixed(1) + ' to ' + (box.x + box.width).toFixed(1) + ' of ' + width + ' pixels');
    }
  }
  const a = boxes.caption, b = boxes.palette;
  if (a && b && a.x + a.width > b.x && b.x + b.width > a.x && a.y + a.height > b.y && b.y + b.height > a.y) {
    found.push(pane.dataset.file + ': the caption runs into the palette state');
  }
  found.push('gloss: ' + gloss.join(' '));
}
document.getElementById('result').textContent = JSON.stringify(found);
</script></body></html>
"""


def hint_glosses():
    """The English gloss of every hint, from the sandbox's own table."""
    table = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sandbox", "HintTexts.h")
    with open(table, encoding="utf-8") as f:
        return re.findall(r'\{"\w+",\s*"[^"]*",\s*"([^"]*)"\}', f.read())


def check_text_fits(browser, pictures, problems):
    """Lays every pane picture out in one page: each of its text lines must fit the pane."""
    panes = []
    for path in pictures:
        if path.endswith(".svg"):
            with open(path, encoding="utf-8") as f:
                panes.append("<div class='pane' data-file='%s'>%s</div>" % (html.escape(path), f.read()))
    page = os.path.join(browser.work, "text-check.html")
    with open(page, "w", encoding="utf-8") as f:
        f.write(TEXT_CHECK % "".join(panes))
    dom = browser.dom(page)
    start = dom.find("<pre id=\"result\">")
    text = html.unescape(dom[start + len("<pre id=\"result\">"):dom.find("</pre>", start)]) if start >= 0 else ""
    try:
        found = json.loads(text)
    except ValueError:
        problems.append("the text check did not run: " + text[:200])
        return
    shown = " | ".join(line[len("gloss: "):] for line in found if line.startswith("gloss: "))
    problems.extend(line for line in found if not line.startswith("gloss: "))
    glosses = hint_glosses()
    if not glosses:
        problems.append("no hint glosses found in sandbox/HintTexts.h")
    problems.extend("no pane shows the gloss \"%s\"" % gloss for gloss in glosses if gloss not in shown)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    out, sessions, shown = sys.argv[1:]
    problems, pictures = [], []
    work = tempfile.mkdtemp(prefix="orvinel-pages-")
    try:
        browser = Browser(work)
        overall = os.path.join(out, "index.html")
        page = parse(browser.dom(overall))
        for picture in page.pictures:
            pictures.append(os.path.join(out, urllib.parse.unquote(picture)))
        names = sorted(set(link[:-len("/index.html")] for link in page.session_links if link != "../index.html"))
        scripts = sorted(f[:-4] for f in os.listdir(sessions) if f.endswith(".txt"))
        if sorted(names) != scripts:
            problems.append("the overall page links %s, the sessions are %s" % (sorted(names), scripts))
        for name in names:
            folder = os.path.join(out, name)
            session = parse(browser.dom(os.path.join(folder, "index.html")))
            steps = snapshot_count(os.path.join(sessions, name + ".txt"))
            if session.steps != steps or len(session.panes) != 4 * steps:
                problems.append("%s: %d steps and %d panes on the page, the script takes %d snapshots" %
                                (name, session.steps, len(session.panes), steps))
            problems.extend("%s: pane %s holds %d SVG pictures" % (name, href, svgs)
                            for href, svgs in session.panes if svgs != 1)
            pictures.extend(os.path.join(folder, urllib.parse.unquote(p)) for p in session.pictures)
        missing = [p for p in pictures if not os.path.isfile(p)]
        problems.extend("named but missing: " + p for p in missing)
        check_rendering(browser, [p for p in pictures if p not in missing], problems)
        check_text_fits(browser, sorted(set(p for p in pictures if p not in missing)), problems)
        for path in (overall, os.path.join(out, shown, "index.html")):
            problem = blank_problem(browser.screenshot(path))
            if problem:
                problems.append("the screenshot of %s is blank: %s" % (path, problem))
    except (OSError, RuntimeError, subprocess.SubprocessError, zlib.error) as error:
        problems.append(str(error))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for problem in problems:
        print("pages: " + problem)
    print("pages: %s, %d pictures checked in %s" % ("FAILED" if problems else "ok", len(pictures), out))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
