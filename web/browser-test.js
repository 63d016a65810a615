// The playground in headless Chromium, as a user works it: the palette, a DRAW stroke laid, ended, the
// view turned, the stroke placed; a MOVE drag with symmetry on, undo and redo; every lesson played; bad
// files refused with a message and nothing lost; the panes not blank. Documents are compared with the
// native sandbox's OBJ files of the same sessions.
// Usage: node web/browser-test.js PLAYGROUND_FOLDER NATIVE_SANDBOX_OUT OUT_FOLDER
"use strict";
const fs = require("fs");
const path = require("path");
const { serve } = require("./serve.js");
const { launch } = require("./chromium.js");

const [folder, nativeOut, out] = process.argv.slice(2);
let failures = 0;
function check(ok, what, detail = "") {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${ok || !detail ? "" : ": " + detail}`);
  if (!ok) failures += 1;
}
const nativeObj = (session) => fs.readFileSync(path.join(nativeOut, session, session + ".obj"), "utf8");

async function main() {
  fs.mkdirSync(out, { recursive: true });
  const server = await serve(folder, 0);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    page.on("pageerror", (e) => check(false, "no script error in the page", e.message));
    // The page asks before it discards an edited document; here the answer is yes.
    page.on("dialog", (dialog) => dialog.accept());
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.evaluate(() => window.orvinel.ready);
    // The sandbox's panes (400 x 300) and, after each New, its views (Home): the clicks below are its pixels.
    await page.select("#layout", "sandbox");
    const run = (f, ...args) => page.evaluate(f, ...args);
    const counts = () => run(() => { window.orvinel.redraw(); return document.getElementById("counts").textContent; });
    const status = () => run(() => { window.orvinel.redraw(); return window.orvinel.status(); });
    const hint = async () => (await status())[1];
    const dom = (f) => run((g) => { window.orvinel.redraw(); return (0, eval)(g)(); }, f.toString());
    const obj = () => run(() => window.orvinel.objText());
    const paneBox = async (pane) => run((p) => {
      const b = document.querySelectorAll("#panes canvas")[p].getBoundingClientRect();
      return { x: b.left, y: b.top };
    }, pane);
    async function click(pane, x, y, button = "left") {
      const b = await paneBox(pane);
      await page.mouse.move(b.x + x, b.y + y);
      await page.mouse.down({ button });
      await page.mouse.up({ button });
    }
    async function drag(pane, from, to, button = "left", steps = 8) {
      const b = await paneBox(pane);
      await page.mouse.move(b.x + from[0], b.y + from[1]);
      await page.mouse.down({ button });
      for (let s = 1; s <= steps; ++s) {
        await page.mouse.move(b.x + from[0] + (to[0] - from[0]) * s / steps, b.y + from[1] + (to[1] - from[1]) * s / steps);
      }
      await page.mouse.up({ button });
    }
    // Pixels of a pane that are not its background: a pane that draws nothing has only the pane name.
    const drawnPixels = (pane) => run((p) => {
      window.orvinel.redraw();
      const c = document.querySelectorAll("#panes canvas")[p];
      const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
      let n = 0;
      for (let i = 0; i < d.length; i += 4) if (Math.abs(d[i] - 92) + Math.abs(d[i + 1] - 92) + Math.abs(d[i + 2] - 96) > 30) ++n;
      return n;
    }, pane);

    // ---- the palette and a DRAW stroke ----
    check((await hint()).includes("select and move"), "the tool starts in MOVE with its hint and gloss", (await status()).join(" "));
    await page.select("#scene", "0");
    await page.click("#new-scene");
    await page.keyboard.press("Home");
    await page.click("#palette-draw");
    check(await dom(() => document.getElementById("palette-draw").classList.contains("checked")), "DRAW is checked after its button");
    check((await hint()).includes("lay a stroke point"), "DRAW shows its hint", (await status()).join(" "));
    await page.click("#palette-face");
    check(await dom(() => document.getElementById("palette-face").checked), "Face is checked after a click");
    await page.click("#palette-face");
    check(!(await dom(() => document.getElementById("palette-face").checked)), "Face is clear after a second click");
    for (const [x, y] of [[100, 100], [200, 50], [300, 100]]) await click(1, x, y);
    await page.screenshot({ path: path.join(out, "stroke-laid.png") });
    await click(1, 300, 100, "right");
    check((await hint()).includes("place the edge points"), "the right button ends the stroke", (await status()).join(" "));
    const perspBefore = await run(() => document.querySelectorAll("#panes canvas")[3].toDataURL());
    await drag(3, [200, 150], [260, 130], "right");
    const perspAfter = await run(() => document.querySelectorAll("#panes canvas")[3].toDataURL());
    check(perspBefore !== perspAfter, "the right button the tool leaves turns the perspective view");
    check((await hint()).includes("place the edge points"), "turning the view keeps the placement");
    await page.mouse.move((await paneBox(0)).x + 100, (await paneBox(0)).y + 200);
    await page.screenshot({ path: path.join(out, "stroke-placing.png") });
    for (const [x, y] of [[100, 200], [200, 100], [300, 175]]) await click(0, x, y);
    check((await counts()).startsWith("3 vertices · 2 edges"), "placing the three points commits two edges", await counts());
    check((await obj()) === nativeObj("draw-polyline"), "the document is the native sandbox's draw-polyline.obj", await obj());
    for (const pane of [0, 1, 2, 3]) {
      const n = await drawnPixels(pane);
      check(n > 200, `pane ${pane} is not blank`, `${n} drawn pixels`);
    }
    await page.screenshot({ path: path.join(out, "stroke-placed.png") });

    // ---- MOVE with symmetry, undo and redo ----
    await page.select("#scene", "1");
    await page.click("#new-scene");
    await page.keyboard.press("Home");
    await page.click("#palette-move");
    await page.click("#symmetry");
    const cube = await obj();
    await click(1, 250, 100);
    check((await counts()).endsWith("1 selected"), "a click selects the corner", await counts());
    await drag(1, [250, 100], [275, 75]);
    const dragged = await obj();
    check(dragged === nativeObj("move-symmetry"), "the mirrored drag gives the native sandbox's move-symmetry.obj", dragged);
    await page.screenshot({ path: path.join(out, "move-symmetry.png") });
    await page.click("#undo");
    check((await obj()) === cube, "undo takes the drag back");
    await page.click("#redo");
    check((await obj()) === dragged, "redo puts it back");
    await page.click("#undo");
    check((await obj()) === cube, "the redone drag can be undone again");
    await page.click("#symmetry");

    // ---- the host's settings the page sets: the shortcut key; the wheel the tool leaves zooms the view ----
    await page.select("#shortcut", "D");
    const top = await paneBox(0);
    await page.mouse.move(top.x + 30, top.y + 30);
    await page.keyboard.press("KeyD");
    check((await hint()).includes("lay a stroke point"), "the shortcut key set in the page switches to DRAW", (await status()).join(" "));
    await page.click("#palette-move");
    await page.mouse.move(top.x + 30, top.y + 30);
    const topBefore = await run(() => { window.orvinel.redraw(); return document.querySelectorAll("#panes canvas")[0].toDataURL(); });
    await page.mouse.wheel({ deltaY: -100 });
    const topAfter = await run(() => { window.orvinel.redraw(); return document.querySelectorAll("#panes canvas")[0].toDataURL(); });
    check(topBefore !== topAfter, "the wheel zooms the top view");
    await page.select("#shortcut", "");

    // ---- bad files: a message, the document kept ----
    const before = await obj();
    await run(() => window.orvinel.openObj("hello, this is not a model\n"));
    check(/Cannot open this OBJ file: line 1/.test(await run(() => window.orvinel.message())), "a text that is not OBJ is refused", await run(() => window.orvinel.message()));
    check((await obj()) === before, "the refused file changed nothing");
    await run(() => window.orvinel.openObj("v 0 0 0\n".repeat(4500000)));
    check(/too many vertices/.test(await run(() => window.orvinel.message())), "a file of too many vertices is refused", await run(() => window.orvinel.message()));
    check((await obj()) === before, "the big file changed nothing");
    await run(() => window.orvinel.openObj("v 0 0 0\nv 1 0 0\nf 1 2 7\n"));
    check(/line 3: "7" names no vertex/.test(await run(() => window.orvinel.message())), "a face of a missing vertex is refused", await run(() => window.orvinel.message()));
    check(await run(() => window.orvinel.openObj("o tri\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n")), "a small OBJ opens");
    check((await counts()).startsWith("3 vertices · 0 edges · 1 faces"), "the opened OBJ is the document", await counts());
    check((await obj()) === "o tri\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "it is written back as it was read", await obj());
    await page.keyboard.press("Home");  // the opened file was framed; the sandbox's views again
    await click(1, 250, 150);
    check((await counts()).endsWith("1 selected"), "the tool works on the opened document", await counts());
    await run(() => window.orvinel.openLesson("my-lesson.txt", "start\nclick nowhere 1 2\n"));
    check(/my-lesson\.txt:2: /.test(await run(() => window.orvinel.message())), "a lesson with an error names its line", await run(() => window.orvinel.message()));
    check((await counts()).startsWith("3 vertices"), "the faulty lesson changed nothing", await counts());

    // ---- every lesson, played in a fresh tool, ends where the native sandbox's session ends ----
    const lessons = JSON.parse(fs.readFileSync(path.join(folder, "lessons.json"), "utf8"));
    for (const name of lessons) {
      await page.select("#lesson", name);
      const ok = await run(() => window.orvinel.playLesson(0));
      const session = name.replace(/\.txt$/, "");
      check(ok, `lesson ${session} plays without failures`, await run(() => window.orvinel.message()));
      const left = await obj();
      check(left === nativeObj(session), `lesson ${session} leaves the native sandbox's document`, left);
      if (session === "draw-grid-mirrored") await page.screenshot({ path: path.join(out, "lesson.png") });
    }
    check((await run(() => document.getElementById("lesson-line").textContent)).includes("go on by hand"), "the lesson panel says the lesson is over");
    // The tool is still running after the lesson: the palette switches its modes, and the hint follows.
    await page.click("#palette-move");
    check((await hint()).includes("select and move"), "after a lesson the palette switches to MOVE", (await status()).join(" "));
    await page.click("#palette-draw");
    check((await hint()).includes("lay a stroke point"), "after a lesson the palette switches to DRAW", (await status()).join(" "));
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`browser test: ${failures === 0 ? "passed" : failures + " failed"} (screenshots in ${out})`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((e) => { console.error(e); process.exit(1); });
