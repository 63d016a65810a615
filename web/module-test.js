// The page's module in headless Chromium, through its entry points: files read as they are written (CR
// line ends, a byte-order mark, continued lines, a million vertices), faces shaded with their backs told
// apart, and undo and redo at a million vertices within the memory the document itself takes.
// Usage: node web/module-test.js PLAYGROUND_FOLDER
"use strict";
const { serve } = require("./serve.js");
const { launch } = require("./chromium.js");

const [folder] = process.argv.slice(2);
let failures = 0;
function check(ok, what, detail = "") {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${ok || !detail ? "" : ": " + detail}`);
  if (!ok) failures += 1;
}

// Runs in the page: helpers over the module M, kept on window.moduleTest.
function installHelpers() {
  const M = window.orvinel.module();
  const text = (size) => (size > 0 ? M.UTF8ToString(M._orv_text(), size) : "");
  const open = (obj) => {
    const bytes = typeof obj === "string" ? new TextEncoder().encode(obj) : obj;
    const at = M._malloc(bytes.length + 1);
    M.HEAPU8.set(bytes, at);
    const ok = M._orv_open_obj(at, bytes.length);
    M._free(at);
    return { ok, message: text(M._orv_message()), vertices: M._orv_count(0), faces: M._orv_count(1) };
  };
  const redraw = () => { M._orv_frame_begin(); for (let p = 0; p < 4; ++p) M._orv_frame_pane(p); };
  // A pane's canvas, which has the size of the module's picture of it.
  const canvas = (pane) => document.querySelectorAll("#panes canvas")[pane];
  window.moduleTest = { M, text, open, redraw, canvas };
}

async function main() {
  const server = await serve(folder, 0);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    page.on("pageerror", (e) => check(false, "no script error in the page", e.message));
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.evaluate(() => window.orvinel.ready);
    await page.evaluate(installHelpers);
    const run = (f, ...args) => page.evaluate(f, ...args);

    // ---- files ----
    const cube = (end) => {
      let s = "";
      for (let k = 0; k < 8; ++k) s += `v ${k & 1} ${(k >> 1) & 1} ${k >> 2}${end}`;
      for (const f of ["1 3 4 2", "5 6 8 7", "1 2 6 5", "3 7 8 4", "1 5 7 3", "2 4 8 6"]) s += `f ${f}${end}`;
      return s;
    };
    const files = [
      ["a CR-only cube", cube("\r"), 8, 6],
      ["a CRLF cube", cube("\r\n"), 8, 6],
      ["a byte-order mark", "\uFEFF" + cube("\n"), 8, 6],
      ["a continued line and an inline comment", "v 0 0 \\\n0\nv 1 0 0\nv 0 1 0 # corner\nf 1 \\\n 2 3\n", 3, 1],
    ];
    for (const [what, obj, vertices, faces] of files) {
      const got = await run((o) => window.moduleTest.open(o), obj);
      check(got.ok === 1 && got.vertices === vertices && got.faces === faces, `${what} opens as ${vertices} vertices and ${faces} faces`,
            JSON.stringify(got));
    }
    const passed = await run(() => window.moduleTest.open("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nusemtl red\nf 1/1 2/1 3/1\n"));
    check(passed.ok === 1 && passed.message.includes("\"vt\"") && passed.message.includes("texture"),
          "what a file had that the document does not take is told", JSON.stringify(passed));
    const refused = await run(() => window.moduleTest.open("v 0 0 0\nv 1 0 0\nf 1 2 9\n"));
    check(refused.ok === 0 && refused.message.startsWith("line 3:") && refused.vertices === 3,
          "a face naming a missing vertex is refused with its line and the document kept", JSON.stringify(refused));
    const million = await run(() => {
      const side = 1000, parts = [];
      for (let r = 0; r < side; ++r) for (let c = 0; c < side; ++c) parts.push(`v ${c * 0.004 - 2} 0 ${r * 0.004 - 2}\n`);
      for (let r = 0; r + 1 < side; ++r) {
        for (let c = 0; c + 1 < side; ++c) {
          const a = r * side + c + 1;
          parts.push(`f ${a} ${a + side} ${a + side + 1} ${a + 1}\n`);
        }
      }
      const bytes = new TextEncoder().encode(parts.join(""));
      const t = performance.now();
      const got = window.moduleTest.open(bytes);
      return { ...got, megabytes: Math.round(bytes.length / 1048576), ms: Math.round(performance.now() - t) };
    });
    check(million.ok === 1 && million.vertices === 1000000 && million.faces === 998001,
          `a 1,000,000-vertex OBJ (${million.megabytes} MB) opens (${million.ms} ms)`, JSON.stringify(million));

    // ---- shading: a pixel inside a cube's face, and the back of the face across an open box ----
    const centre = (obj) => run((o) => {
      const { M, open, canvas } = window.moduleTest;
      open(o);
      M._orv_frame_begin();
      M._orv_frame_pane(1);
      const { width, height } = canvas(1);
      const at = M._orv_pixels(1) + 4 * (Math.floor(height / 2) * width + Math.floor(width / 2));
      return { rgb: [M.HEAPU8[at], M.HEAPU8[at + 1], M.HEAPU8[at + 2]] };
    }, obj);
    const square = (z, order) => `v -1 -1 ${z}\nv 1 -1 ${z}\nv 1 1 ${z}\nv -1 1 ${z}\nf ${order}\n`;
    const background = [92, 92, 96];
    // The front pane looks along z: of the two squares, whichever turns its front to the camera shows it.
    const one = await centre(square(0, "1 2 3 4")), other = await centre(square(0, "4 3 2 1"));
    const bright = (rgb) => rgb[0] + rgb[1] + rgb[2];
    const [front, back] = bright(one.rgb) > bright(other.rgb) ? [one.rgb, other.rgb] : [other.rgb, one.rgb];
    check(String(front) !== String(background), "a pixel inside a face differs from the background", String(front));
    check(String(back) !== String(background) && String(back) !== String(front),
          "a face seen from behind is drawn, and unlike its front", `${front} / ${back}`);

    // ---- undo and redo of small drags at a million vertices ----
    const memory = await run(() => {
      const { M, redraw, text, canvas } = window.moduleTest;
      const bytes = () => M.HEAPU8.buffer.byteLength;
      M._orv_scene(3, 1000000);
      redraw();
      const documentBytes = bytes();
      M._orv_palette(1003);  // MOVE
      // A click on the vertex nearest the top pane's centre and a first drag bring it under the pointer;
      // then 50 drags of a few pixels each, every one a step of its own.
      const x = Math.floor(canvas(0).width / 2), y = Math.floor(canvas(0).height / 2);
      const drag = (from, to) => {
        M._orv_mouse(120, 0, from, y, 1, 0);
        M._orv_mouse(121, 0, to, y, 1, 0);
        M._orv_mouse(122, 0, to, y, 0, 0);
        redraw();
      };
      M._orv_mouse(120, 0, x, y, 1, 0);
      M._orv_mouse(122, 0, x, y, 0, 0);
      drag(x, x + 2);
      const selected = M._orv_count(3);
      // The selected point's place in the top pane.
      const place = () => {
        M._orv_frame_begin();
        M._orv_frame_pane(0);
        const flags = new Uint8Array(M.HEAPU8.buffer, M._orv_array(1), M._orv_array_size(1));
        const xy = new Float32Array(M.HEAPU8.buffer, M._orv_array(0), M._orv_array_size(0));
        const p = flags.findIndex((f) => (f & 1) !== 0);
        return p < 0 ? null : [xy[2 * p], xy[2 * p + 1]];
      };
      const start = place();
      for (let k = 1; k <= 50; ++k) drag(x + 2 * k, x + 2 * k + 2);
      const dragged = place();
      let undone = 0, redone = 0;
      for (let k = 0; k < 50; ++k) { undone += M._orv_undo(); redraw(); }
      const back = place();
      for (let k = 0; k < 50; ++k) { redone += M._orv_redo(); redraw(); }
      const again = place();
      return { selected, start, dragged, back, again, undone, redone, failure: text(M._orv_failure()),
               ratio: bytes() / documentBytes, megabytes: Math.round(bytes() / 1048576) };
    });
    check(memory.selected === 1 && memory.dragged && memory.start && memory.dragged[0] > memory.start[0],
          "a click selects one vertex of the grid and the drags move it", JSON.stringify(memory));
    check(memory.undone === 50 && memory.redone === 50 && memory.failure === "", "50 undos and 50 redos, no failure",
          JSON.stringify(memory));
    check(String(memory.back) === String(memory.start) && String(memory.again) === String(memory.dragged),
          "the undos take the vertex back, the redos put it where it was dragged", JSON.stringify(memory));
    check(memory.ratio <= 1.5, `the module's memory stays within 1.5x of the document's (${memory.ratio.toFixed(2)}x, ${memory.megabytes} MB)`);
  } finally {
    await browser.close();
    server.close();
  }
  console.log(failures === 0 ? "module test: all passed" : `module test: ${failures} failed`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((e) => { console.error(e); process.exit(1); });
