// The playground's views and controls in headless Chromium, with real mouse, key and touch events: a pan
// keeps the grabbed point under the pointer, Frame brings an opened model into every pane, the controls
// show the tool's settings after each lesson and after the other ways they change, the modeller's keys,
// touch, lessons step by step, the page asking before it discards edits, the panes following the window
// at any pixel ratio with exact picking, and the message of a page opened from a file.
// Usage: node web/page-test.js PLAYGROUND_FOLDER OUT_FOLDER
"use strict";
const fs = require("fs");
const path = require("path");
const { serve } = require("./serve.js");
const { launch } = require("./chromium.js");

const [folder, out] = process.argv.slice(2);
let failures = 0;
function check(ok, what, detail = "") {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${ok || !detail ? "" : ": " + detail}`);
  if (!ok) failures += 1;
}
const near = (a, b, tolerance) => Math.abs(a - b) <= tolerance;

// A box far off the default views: the size of a real test model's coordinates.
const FAR_BOX = ["o far", ...[0, 1, 2, 3, 4, 5, 6, 7].map((c) =>
  `v ${c & 1 ? 1442 : -194} ${c & 2 ? 600 : -20} ${c & 4 ? 900 : 300}`),
  "f 1 2 4 3", "f 5 7 8 6", "f 1 5 6 2", "f 3 4 8 7", "f 1 3 7 5", "f 2 6 8 4", ""].join("\n");

async function main() {
  fs.mkdirSync(out, { recursive: true });
  const server = await serve(folder, 0);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch();
  try {
    const page = await browser.newPage();
    page.on("pageerror", (e) => check(false, "no script error in the page", e.message));
    // A sanitized build (preset wasm-asan) reports on the console.
    page.on("console", (m) => {
      if (/AddressSanitizer|LeakSanitizer|runtime error:/.test(m.text())) check(false, "no sanitizer report", m.text());
    });
    const dialogs = [];
    let answer = true;
    page.on("dialog", (d) => { dialogs.push(d.message()); answer ? d.accept() : d.dismiss(); });
    await page.goto(address);
    await page.evaluate(() => window.orvinel.ready);
    const run = (f, ...args) => page.evaluate(f, ...args);
    const counts = () => run(() => { window.orvinel.redraw(); return document.getElementById("counts").textContent; });
    const hint = async () => run(() => { window.orvinel.redraw(); return window.orvinel.status()[1]; });
    const obj = () => run(() => window.orvinel.objText());

    // A pane's projected points (device pixels of its canvas), their flags, and the canvas's box.
    const geometry = (pane) => run((p) => {
      const o = window.orvinel, M = o.module();
      o.redraw();
      M._orv_frame_begin();
      M._orv_frame_pane(p);
      const c = document.querySelectorAll("#panes canvas")[p], b = c.getBoundingClientRect();
      const array = (which, Type) => Array.from(new Type(M.HEAPU8.buffer, M._orv_array(which), M._orv_array_size(which)));
      return { points: array(0, Float32Array), flags: array(1, Uint8Array), width: c.width, height: c.height,
               box: { left: b.left, top: b.top, width: b.width, height: b.height } };
    }, pane);
    // The page position of a canvas pixel, and back.
    const toPage = (g, x, y) => [g.box.left + x * g.box.width / g.width, g.box.top + y * g.box.height / g.height];
    // The visible point nearest the canvas centre: the one the tests grab.
    function central(g) {
      let best = -1, bestD = Infinity;
      for (let p = 0; p < g.flags.length; ++p) {
        const d = Math.hypot(g.points[2 * p] - g.width / 2, g.points[2 * p + 1] - g.height / 2);
        if ((g.flags[p] & 2) === 0 && d < bestD) { best = p; bestD = d; }
      }
      return best;
    }
    async function drag(from, to, button, steps = 8) {
      await page.mouse.move(...from);
      await page.mouse.down({ button });
      for (let s = 1; s <= steps; ++s) await page.mouse.move(from[0] + (to[0] - from[0]) * s / steps, from[1] + (to[1] - from[1]) * s / steps);
      await page.mouse.up({ button });
    }
    async function clickPixel(pane, x, y, button = "left") {
      const [px, py] = toPage(await geometry(pane), x, y);
      await page.mouse.move(px, py);
      await page.mouse.down({ button });
      await page.mouse.up({ button });
    }
    const newScene = async (kind) => { await page.select("#scene", String(kind)); await page.click("#new-scene"); };
    const controls = () => run(() => {
      window.orvinel.redraw();
      const $ = (id) => document.getElementById(id);
      return { mode: $("palette-move").classList.contains("checked") ? "move" : $("palette-draw").classList.contains("checked") ? "draw" : "none",
               face: $("palette-face").checked ? "1" : "0", symmetry: $("symmetry").checked ? "1" : "0",
               snapCentre: $("snap-centre").checked ? "1" : "0", highlight: $("highlight").checked ? "1" : "0",
               shortcut: $("shortcut").value };
    });
    // The tool's and the host's settings as the module reports them.
    const settings = () => run(() => {
      const M = window.orvinel.module(), values = {};
      const size = M._orv_state();  // before orv_text: the report is a new text
      for (const line of M.UTF8ToString(M._orv_text(), size).split("\n")) {
        const at = line.indexOf("=");
        if (at > 0) values[line.slice(0, at)] = line.slice(at + 1);
      }
      return values;
    });
    async function controlsTellTheTruth(when) {
      const shown = await controls(), truth = await settings();
      const wrong = Object.keys(shown).filter((k) => shown[k] !== truth[k]);
      check(wrong.length === 0, `after ${when} every control shows the tool's and host's setting`,
            wrong.map((k) => `${k}: shown ${shown[k]}, is ${truth[k]}`).join("; "));
    }

    // ---- the module's panes have the canvases' sizes from the start: the framed cube sits in the middle of
    // each orthographic pane ----
    for (const pane of [0, 1, 2]) {
      const h = await geometry(pane);
      const xs = h.points.filter((v, k) => k % 2 === 0), ys = h.points.filter((v, k) => k % 2 === 1);
      const mid = [(Math.min(...xs) + Math.max(...xs)) / 2, (Math.min(...ys) + Math.max(...ys)) / 2];
      check(near(mid[0], h.width / 2, 2) && near(mid[1], h.height / 2, 2), `pane ${pane}'s picture has its canvas's size`,
            `the framed cube's middle at ${mid}, canvas ${h.width} x ${h.height}`);
    }

    // ---- the first visit: what the tool is, where the lessons are, the guide beside the page ----
    const welcome = await run(async () => {
      const panel = document.getElementById("welcome"), link = panel.querySelector("a");
      const guide = await fetch(link.href);
      return { shown: !panel.hidden, sentences: panel.querySelector("p").textContent.split(/\.\s+/).length, guide: guide.ok,
               title: (await guide.text()).includes("Orvinel user guide") };
    });
    check(welcome.shown && welcome.sentences === 3 && welcome.guide && welcome.title,
          "a first visit shows three sentences linking the user guide beside the page", JSON.stringify(welcome));
    await page.click("#welcome-close");
    await page.click("#help-button");
    check(await run(() => !document.getElementById("help").hidden && /F frames/.test(document.getElementById("help").textContent)),
          "Help shows the views' keys and buttons");
    await page.click("#help-button");
    await page.reload();
    await page.evaluate(() => window.orvinel.ready);
    check(await run(() => document.getElementById("welcome").hidden), "the next visit leaves the first-visit panel closed");

    // ---- the panes fill the window ----
    let g = await geometry(0);
    const viewport = page.viewport();
    check(g.box.width > viewport.width * 0.4 && g.width === Math.round(g.box.width), "a pane takes its share of the window at its pixels",
          `${g.box.width} css px wide of ${viewport.width}, canvas ${g.width}`);

    // ---- a pan keeps the point under the pointer: perspective and front ----
    await newScene(1);
    for (const pane of [3, 1]) {
      g = await geometry(pane);
      const p = central(g);
      const from = toPage(g, g.points[2 * p], g.points[2 * p + 1]);
      await drag(from, [from[0] + 40, from[1] + 25], "middle");
      const after = await geometry(pane);
      const [x, y] = toPage(after, after.points[2 * p], after.points[2 * p + 1]);
      check(near(x, from[0] + 40, 1.5) && near(y, from[1] + 25, 1.5), `a pan in pane ${pane} keeps the grabbed vertex under the pointer`,
            `the vertex moved from ${from} to ${[x, y]}, the pointer by 40, 25`);
    }
    // The wheel zooms about the pointer: the vertex under it stays.
    g = await geometry(3);
    {
      const p = central(g);
      const at = toPage(g, g.points[2 * p], g.points[2 * p + 1]);
      await page.mouse.move(...at);
      await page.mouse.wheel({ deltaY: -100 });
      const after = await geometry(3);
      const [x, y] = toPage(after, after.points[2 * p], after.points[2 * p + 1]);
      const other = (p + 1) % after.flags.length;
      const spread = (h) => Math.hypot(h.points[2 * p] - h.points[2 * other], h.points[2 * p + 1] - h.points[2 * other + 1]);
      check(near(x, at[0], 1.5) && near(y, at[1], 1.5) && spread(after) > spread(g) * 1.05,
            "the wheel zooms in about the vertex under the pointer", `${at} -> ${[x, y]}, spread ${spread(g)} -> ${spread(after)}`);
    }

    // ---- an opened model far off the views is framed in every pane; Home and Frame ----
    const wholly = async () => {
      const off = [];
      for (let pane = 0; pane < 4; ++pane) {
        const h = await geometry(pane);
        for (let p = 0; p < h.flags.length; ++p) {
          const x = h.points[2 * p], y = h.points[2 * p + 1];
          if ((h.flags[p] & 2) !== 0 || x < 0 || y < 0 || x > h.width || y > h.height) off.push(`pane ${pane} point ${p} at ${x | 0},${y | 0}`);
        }
      }
      return off;
    };
    check(await run((t) => window.orvinel.openObj(t, "far.obj"), FAR_BOX), "the far box opens");
    let off = await wholly();
    check(off.length === 0, "an opened model is framed wholly into every pane", off.slice(0, 4).join("; "));
    const top = await geometry(0);
    await page.mouse.move(...toPage(top, 10, 10));
    await page.keyboard.press("Home");
    check((await wholly()).length > 0, "Home puts back the views that do not show it");
    await page.click("#frame");
    off = await wholly();
    check(off.length === 0, "the Frame button brings it wholly into every pane again", off.slice(0, 4).join("; "));
    // F frames the selection in the pane under the pointer alone.
    await page.keyboard.press("Home");
    await run(() => { const M = window.orvinel.module(); M._orv_select_all(); });
    await page.mouse.move(...toPage(await geometry(1), 20, 20));
    await page.keyboard.press("KeyF");
    const framedFront = await geometry(1), unframedTop = await geometry(0);
    const inside = (h) => h.flags.every((f, p) => h.points[2 * p] >= 0 && h.points[2 * p] <= h.width && h.points[2 * p + 1] >= 0 && h.points[2 * p + 1] <= h.height);
    check(inside(framedFront) && !inside(unframedTop), "F frames in the pane under the pointer and leaves the others");
    await page.keyboard.down("Shift");
    await page.keyboard.press("KeyF");
    await page.keyboard.up("Shift");
    check((await wholly()).length === 0, "Shift+F frames in every pane");

    // ---- a turned pane says so; the legend ----
    g = await geometry(3);
    await drag(toPage(g, g.width / 2, g.height / 2), toPage(g, g.width / 2 + 60, g.height / 2), "right");
    const label = await run(() => { const M = window.orvinel.module(), size = M._orv_pane_label(3); return M.UTF8ToString(M._orv_text(), size); });
    check(/^persp, turned \d+ degrees$/.test(label), "a turned pane's label says so", label);
    check(/x.*y.*z/.test(await run(() => document.getElementById("legend").textContent)), "the axis colours have a legend");

    // ---- the controls after each lesson, an Open, a New, a key and an undo ----
    const lessons = JSON.parse(fs.readFileSync(path.join(folder, "lessons.json"), "utf8"));
    for (const name of lessons) {
      await page.select("#lesson", name);
      await run(() => window.orvinel.playLesson(0));
      await controlsTellTheTruth(`lesson ${name}`);
    }
    // The settings the lessons leave, by name: the page must not show them off.
    const expected = { "draw-faces.txt": { symmetry: "1", face: "1" }, "move-symmetry.txt": { snapCentre: "1", symmetry: "1" },
                       "draw-polyline.txt": { shortcut: "K", mode: "draw" } };
    for (const [name, want] of Object.entries(expected)) {
      await page.select("#lesson", name);
      await run(() => window.orvinel.playLesson(0));
      const shown = await controls();
      const wrong = Object.keys(want).filter((k) => shown[k] !== want[k]);
      check(wrong.length === 0, `after lesson ${name} the controls show its settings`, wrong.map((k) => `${k}: ${shown[k]}`).join("; "));
    }
    await run((t) => window.orvinel.openObj(t, "far.obj"), FAR_BOX);
    await controlsTellTheTruth("an Open");
    await newScene(1);
    await controlsTellTheTruth("a New");
    await page.select("#shortcut", "D");
    await page.click("#palette-move");
    await page.mouse.move(...toPage(await geometry(1), 30, 30));
    await page.keyboard.press("KeyD");
    await controlsTellTheTruth("a mode switch by key");
    check((await controls()).mode === "draw", "the shortcut key switched to DRAW");
    await page.select("#shortcut", "");
    await page.click("#palette-move");
    await page.keyboard.press("Home");
    await run(() => window.orvinel.undo());
    await controlsTellTheTruth("an undo");

    // ---- keys: redo by Ctrl+Shift+Z and Ctrl+Y, Ctrl+A, Ctrl+Z drops a stroke first ----
    await run(() => window.orvinel.setLayout("sandbox"));
    await newScene(1);
    await page.keyboard.press("Home");
    const cube = await obj();
    await clickPixel(1, 250, 100);
    const front = await geometry(1);
    await drag(toPage(front, 250, 100), toPage(front, 275, 75), "left");
    const dragged = await obj();
    check(dragged !== cube, "a drag moved the corner");
    for (const keys of [["Control", "Shift", "KeyZ"], ["Control", "KeyY"]]) {
      await page.keyboard.down("Control"); await page.keyboard.press("KeyZ"); await page.keyboard.up("Control");
      check((await obj()) === cube, "Ctrl+Z undoes the drag");
      for (const k of keys.slice(0, -1)) await page.keyboard.down(k);
      await page.keyboard.press(keys[keys.length - 1]);
      for (const k of keys.slice(0, -1).reverse()) await page.keyboard.up(k);
      check((await obj()) === dragged, `${keys.join("+").replace("Key", "")} redoes it`);
    }
    await page.keyboard.down("Control"); await page.keyboard.press("KeyA"); await page.keyboard.up("Control");
    check((await counts()).endsWith("8 selected"), "Ctrl+A selects every vertex", await counts());
    await page.click("#palette-draw");
    for (const [x, y] of [[100, 100], [200, 50]]) await clickPixel(1, x, y);
    await page.keyboard.down("Control"); await page.keyboard.press("KeyZ"); await page.keyboard.up("Control");
    check((await obj()) === dragged, "Ctrl+Z while laying a stroke leaves the last commit");
    for (const [x, y] of [[100, 200], [300, 200]]) await clickPixel(1, x, y);
    await clickPixel(1, 300, 200, "right");
    check((await hint()).includes("place the edge points"), "after the dropped stroke a new one is laid from its first point", await hint());
    await page.keyboard.down("Control"); await page.keyboard.press("KeyZ"); await page.keyboard.up("Control");
    check((await hint()).includes("lay a stroke point") && (await obj()) === dragged, "Ctrl+Z while placing drops the stroke", await hint());

    // ---- a selected vertex of no face stays in a drag, and the status line says why ----
    await run(() => window.orvinel.openObj("o loose\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 3\n", "loose.obj"));
    await page.keyboard.press("Home");
    await page.click("#palette-move");
    await clickPixel(1, 250, 100);  // the vertex at (1, 1, 0), which no face uses
    const loose = await obj();
    await drag(toPage(await geometry(1), 250, 100), toPage(await geometry(1), 280, 70), "left");
    const note = await run(() => document.getElementById("status-note").textContent);
    check((await obj()) === loose && /1 selected vertex belongs to no face/.test(note), "the status line says why a selected vertex of no face stays", note);

    // ---- touch: a long press ends a stroke, taps lay its points ----
    await page.click("#palette-draw");
    for (const [x, y] of [[100, 100], [200, 60], [300, 100]]) {
      const [px, py] = toPage(await geometry(1), x, y);
      await page.touchscreen.tap(px, py);
    }
    check((await hint()).includes("lay a stroke point"), "taps lay the stroke's points");
    {
      const [px, py] = toPage(await geometry(1), 300, 100);
      await page.touchscreen.touchStart(px, py);
      await new Promise((r) => setTimeout(r, 700));
      await page.touchscreen.touchEnd();
    }
    check((await hint()).includes("place the edge points"), "a long press ends the stroke as the right button does", await hint());
    for (const [x, y] of [[100, 200], [200, 100], [300, 175]]) {
      const [px, py] = toPage(await geometry(0), x, y);
      await page.touchscreen.tap(px, py);
    }
    check((await counts()).includes("2 edges"), "taps place the points and commit the edges", await counts());
    // With no stroke under way Ctrl+Z in DRAW undoes the commit.
    await page.mouse.move(...toPage(await geometry(1), 150, 150));
    await page.keyboard.down("Control"); await page.keyboard.press("KeyZ"); await page.keyboard.up("Control");
    check((await counts()).includes("0 edges"), "Ctrl+Z in DRAW with no stroke undoes the last commit", await counts());
    await page.keyboard.down("Control"); await page.keyboard.press("KeyY"); await page.keyboard.up("Control");
    // Two fingers: they pan the view (a spread of the same width pans without zooming).
    {
      const client = await page.createCDPSession();
      g = await geometry(3);
      const p = central(g);
      const [x0, y0] = toPage(g, g.points[2 * p], g.points[2 * p + 1]);
      const touches = (dx, dy, spread) => [{ x: x0 - spread + dx, y: y0 + dy, id: 1 }, { x: x0 + spread + dx, y: y0 + dy, id: 2 }];
      await client.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: touches(0, 0, 30) });
      for (let s = 1; s <= 5; ++s) await client.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: touches(6 * s, 4 * s, 30 + 10 * s) });
      await client.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      const after = await geometry(3);
      const [x, y] = toPage(after, after.points[2 * p], after.points[2 * p + 1]);
      const other = (p + 1) % after.flags.length;
      const spread = (h) => Math.hypot(h.points[2 * p] - h.points[2 * other], h.points[2 * p + 1] - h.points[2 * other + 1]);
      check(near(x, x0 + 30, 3) && near(y, y0 + 20, 3), "two fingers pan the view with the point between them", `${[x0, y0]} -> ${[x, y]}`);
      check(spread(after) > spread(g) * 1.5, "spreading them zooms in", `${spread(g)} -> ${spread(after)}`);
    }

    // ---- every control is reachable with Tab ----
    await run(() => document.activeElement?.blur());
    const reached = new Set();
    for (let k = 0; k < 60; ++k) {
      await page.keyboard.press("Tab");
      reached.add(await run(() => document.activeElement?.id || ""));
    }
    const controlsOnPage = await run(() => [...document.querySelectorAll("header button, header select, header input:not([type=file]), header a")]
      .filter((e) => !e.disabled && e.offsetParent !== null).map((e) => e.id || e.textContent));
    const missed = controlsOnPage.filter((id) => !reached.has(id));
    check(missed.length === 0 && reached.has("open-obj-button") && reached.has("open-lesson-button"), "Tab reaches every control", missed.join(", "));

    // ---- lessons: sentences, Next and Back ----
    // A lesson button's work is done when the sentence changes.
    const sentenceNow = () => run(() => document.getElementById("lesson-sentence").textContent);
    async function lessonButton(id) {
      const before = await sentenceNow();
      await page.click(id);
      await page.waitForFunction((b) => document.getElementById("lesson-sentence").textContent !== b, { timeout: 10000 }, before);
    }
    await page.select("#lesson", "draw-polyline.txt");
    await lessonButton("#lesson-step");
    await lessonButton("#lesson-step");
    const sentence = await sentenceNow();
    check(/^Step 2 of \d+: Lay three points of a stroke in the front view\./.test(sentence), "a lesson step shows its sentence, not its script line", sentence);
    await lessonButton("#lesson-back");
    const back = await sentenceNow();
    check(/^Step 1 of \d+: The K key/.test(back), "Back goes one step back", back);
    check((await hint()).includes("lay a stroke point"), "after Back the tool is where that step left it");
    // The lines of sight are drawn while a stroke of the lesson is laid.
    for (let k = 0; k < 4; ++k) await lessonButton("#lesson-step");
    const sights = await run(() => window.orvinel.module()._orv_sight_lines(2));
    check(sights === 3, "the lesson's three lines of sight are there to draw", String(sights));
    await page.screenshot({ path: path.join(out, "lesson-sights.png") });
    // Play goes at a pace a person can follow: it is still playing a second later.
    await page.select("#lesson-speed", "500");
    await page.click("#lesson-play");
    await new Promise((r) => setTimeout(r, 1000));
    check((await run(() => document.getElementById("lesson-play").textContent)) === "Pause", "Play runs the lesson at a human pace");
    await page.click("#lesson-play");

    // ---- the page asks before it discards an edited document; Save keeps the file's name ----
    await run(() => window.orvinel.setLayout("sandbox"));
    await newScene(1);
    await page.click("#palette-move");
    await page.keyboard.press("Home");
    await clickPixel(1, 250, 100);
    await drag(toPage(await geometry(1), 250, 100), toPage(await geometry(1), 270, 80), "left");
    const edited = await obj();
    answer = false;
    dialogs.length = 0;
    await newScene(3);
    check(dialogs.length === 1 && (await obj()) === edited, "New asks before it discards the edits, and No keeps them", dialogs.join(" | "));
    dialogs.length = 0;
    await page.click("#lesson-play");
    check(dialogs.length === 1 && (await obj()) === edited, "Play asks too", dialogs.join(" | "));
    answer = true;
    await run(() => window.orvinel.openObj("o tri\nvt 0 0\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/1 2/1 3/1\n", "tri.obj"));
    const saved = await run(() => {
      let name = null;
      const click = HTMLAnchorElement.prototype.click;
      HTMLAnchorElement.prototype.click = function () { name = this.download; };
      document.getElementById("save-obj").click();
      HTMLAnchorElement.prototype.click = click;
      return [name, window.orvinel.message()];
    });
    check(saved[0] === "tri.obj" && /vt/.test(saved[1]), "Save uses the opened file's name and lists what it leaves out", saved.join(" | "));

    // ---- the window's size and the device's pixel ratio: picking stays exact ----
    for (const [width, height, ratio] of [[900, 700, 1], [1300, 900, 2]]) {
      await page.setViewport({ width, height, deviceScaleFactor: ratio });
      await run(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      await run(() => window.orvinel.setLayout("four"));
      await newScene(1);
      await page.click("#palette-move");
      const h = await geometry(1);
      check(h.width === Math.round(h.box.width * ratio) && h.box.width > width * 0.4, `at ${width} x ${height}, ratio ${ratio}, the pane fills its share at the device's pixels`,
            `canvas ${h.width}, box ${h.box.width}`);
      const p = central(h);
      await run(() => { const M = window.orvinel.module(); M._orv_frame_begin(); });
      const [px, py] = toPage(h, h.points[2 * p], h.points[2 * p + 1]);
      await page.mouse.click(px, py);
      const selected = await run(() => { const M = window.orvinel.module(); window.orvinel.redraw(); M._orv_frame_begin(); M._orv_frame_pane(1);
        return Array.from(new Uint8Array(M.HEAPU8.buffer, M._orv_array(1), M._orv_array_size(1))); });
      // The vertex picked is the one under the pointer, or one in front of it at the same pixel.
      const picked = selected.findIndex((f) => f & 1);
      const gap = picked < 0 ? Infinity : Math.hypot(h.points[2 * picked] - h.points[2 * p], h.points[2 * picked + 1] - h.points[2 * p + 1]);
      check(gap < 1, `at ${width} x ${height}, ratio ${ratio}, a click selects the vertex under it`, `flags ${selected.join(",")}`);
    }
    await page.screenshot({ path: path.join(out, "ratio-2.png") });

    // ---- opened from a file, the page says how to serve it ----
    const local = await browser.newPage();
    await local.goto("file://" + path.resolve(folder, "index.html"));
    await local.waitForFunction(() => document.getElementById("message").textContent !== "", { timeout: 10000 }).catch(() => {});
    const said = await local.evaluate(() => document.getElementById("message").textContent);
    check(/python3 -m http\.server/.test(said) && /README\.txt/.test(said), "opened from a file the page says how to serve it", said);
    await local.close();

    // ---- closing the tab with unsaved edits asks ----
    await run(() => window.orvinel.setLayout("sandbox"));
    await newScene(1);
    await page.keyboard.press("Home");
    await clickPixel(1, 250, 100);
    await drag(toPage(await geometry(1), 250, 100), toPage(await geometry(1), 270, 80), "left");
    const unloading = new Promise((resolve) => page.once("dialog", (d) => resolve(d.type())));
    await page.close({ runBeforeUnload: true });
    check((await Promise.race([unloading, new Promise((r) => setTimeout(() => r("none"), 5000))])) === "beforeunload",
          "closing the tab with unsaved edits asks");
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`page test: ${failures === 0 ? "passed" : failures + " failed"} (screenshots in ${out})`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((e) => { console.error(e); process.exit(1); });
