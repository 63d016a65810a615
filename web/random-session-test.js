// A random session of the playground in headless Chromium, as a restless user works it: MOVE clicks on
// vertices, edges and faces (Shift now and then), drags, DRAW strokes laid and placed, undo and redo, the
// view turned, new scenes, and Save and Open. After every gesture the page must have shown no failure
// and no sanitizer report; a document saved must open again as the same document, and a redo must give
// back what the undo took. The gestures come from a seeded generator, so a failing run can be replayed.
// Usage: node web/random-session-test.js PLAYGROUND_FOLDER OUT_FOLDER [SEED] [GESTURES]
"use strict";
const fs = require("fs");
const path = require("path");
const { serve } = require("./serve.js");
const { launch } = require("./chromium.js");

const [folder, out, seedArg = "26", gesturesArg = "300"] = process.argv.slice(2);
const seed = Number(seedArg) >>> 0, gestures = Number(gesturesArg);
let failures = 0;
const log = [];
function check(ok, what, detail = "") {
  if (!ok) {
    console.log(`FAIL ${what}${detail ? ": " + detail : ""}`);
    failures += 1;
  }
  return ok;
}

// mulberry32: small, seeded, the same sequence on every machine.
function generator(state) {
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
const random = generator(seed);
const below = (n) => Math.floor(random() * n);
const pick = (list) => list[below(list.length)];

async function main() {
  fs.mkdirSync(out, { recursive: true });
  const server = await serve(folder, 0);
  const browser = await launch();
  let step = "start";
  try {
    const page = await browser.newPage();
    page.on("pageerror", (e) => check(false, `no script error in the page (after ${step})`, e.message));
    // The sanitizers report on the console before they stop the module.
    page.on("console", (m) => {
      if (/AddressSanitizer|LeakSanitizer|runtime error:/.test(m.text())) check(false, `no sanitizer report (after ${step})`, m.text());
    });
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.evaluate(() => window.orvinel.ready);
    const run = (f, ...args) => page.evaluate(f, ...args);

    // A pane's projected vertices, point flags and triangles, in pixels of the pane.
    const geometry = (pane) => run((p) => {
      const o = window.orvinel, M = o.module();
      o.redraw();
      M._orv_frame_begin();
      M._orv_frame_pane(p);
      const view = (which, Type) => Array.from(new Type(M.HEAPU8.buffer, M._orv_array(which), M._orv_array_size(which)));
      const c = document.querySelectorAll("#panes canvas")[p];
      return { points: view(0, Float32Array), flags: view(1, Uint8Array), triangles: view(2, Uint32Array),
               width: c.width, height: c.height };
    }, pane);
    const toPage = (pane, x, y) => run((p, px, py) => {
      const c = document.querySelectorAll("#panes canvas")[p];
      const b = c.getBoundingClientRect();
      return [b.left + px * b.width / c.width, b.top + py * b.height / c.height];
    }, pane, x, y);
    // Where to aim in a pane: a vertex, the middle of an edge (each fan triangle's second and third corners
    // are an edge of its face) or a face's inside; a random spot when the pane shows none of them.
    async function target(pane, kind) {
      const g = await geometry(pane);
      const seen = (p) => (g.flags[p] & 2) === 0;
      const at = (p) => [g.points[2 * p], g.points[2 * p + 1]];
      const inside = ([x, y]) => x >= 2 && y >= 2 && x < g.width - 2 && y < g.height - 2;
      let spots = [];
      if (kind === "vertex") {
        for (let p = 0; p < g.flags.length; ++p) if (seen(p)) spots.push(at(p));
      } else {
        for (let t = 0; t + 2 < g.triangles.length; t += 3) {
          const [a, b, c] = [g.triangles[t], g.triangles[t + 1], g.triangles[t + 2]];
          if (!seen(a) || !seen(b) || !seen(c)) continue;
          const [pa, pb, pc] = [at(a), at(b), at(c)];
          spots.push(kind === "edge" ? [(pb[0] + pc[0]) / 2, (pb[1] + pc[1]) / 2]
                                     : [(pa[0] + pb[0] + pc[0]) / 3, (pa[1] + pb[1] + pc[1]) / 3]);
        }
      }
      spots = spots.filter(inside);
      const [x, y] = spots.length > 0 ? pick(spots) : [below(g.width), below(g.height)];
      return [Math.round(x), Math.round(y)];
    }
    async function click(pane, [x, y], button = "left") {
      const [px, py] = await toPage(pane, x, y);
      await page.mouse.move(px, py);
      await page.mouse.down({ button });
      await page.mouse.up({ button });
    }
    async function drag(pane, from, to, button = "left") {
      const steps = 2 + below(6);
      const [fx, fy] = await toPage(pane, ...from), [tx, ty] = await toPage(pane, ...to);
      await page.mouse.move(fx, fy);
      await page.mouse.down({ button });
      for (let s = 1; s <= steps; ++s) await page.mouse.move(fx + (tx - fx) * s / steps, fy + (ty - fy) * s / steps);
      await page.mouse.up({ button });
    }
    async function mode(name) {
      if (!(await run((id) => document.getElementById(id).classList.contains("checked"), "palette-" + name)))
        await page.click("#palette-" + name);
    }
    const obj = () => run(() => {
      const M = window.orvinel.module(), text = window.orvinel.objText();
      return text !== null ? { text } : { refused: M.UTF8ToString(M._orv_text(), M._orv_message()) };
    });
    const counts = () => run(() => { window.orvinel.redraw(); return document.getElementById("counts").textContent; });
    const message = () => run(() => window.orvinel.message());

    const actions = {
      async select() {
        await mode("move");
        const pane = below(4), shift = random() < 0.3;
        const spot = await target(pane, pick(["vertex", "edge", "edge", "face"]));
        if (shift) await page.keyboard.down("Shift");
        await click(pane, spot);
        if (shift) await page.keyboard.up("Shift");
        return `select pane ${pane} at ${spot}${shift ? " with Shift" : ""}`;
      },
      async drag() {
        await mode("move");
        const pane = below(4);
        const from = await target(pane, pick(["vertex", "edge", "face"]));
        const to = [from[0] + below(81) - 40, from[1] + below(81) - 40];
        await drag(pane, from, to);
        return `drag pane ${pane} from ${from} to ${to}`;
      },
      async stroke() {
        await mode("draw");
        const lay = below(3), place = below(4), n = 2 + below(3);
        const spots = [];
        for (let k = 0; k < n; ++k) spots.push(await target(lay, pick(["vertex", "edge", "face", "none"])));
        for (const spot of spots) await click(lay, spot);
        await click(lay, spots[spots.length - 1], "right");
        for (let k = 0; k < n; ++k) await click(place, await target(place, pick(["vertex", "face", "none"])));
        return `stroke of ${n} points laid in pane ${lay}, placed in pane ${place}`;
      },
      async turn() {
        const pane = 3, from = [100 + below(200), 50 + below(200)];
        await drag(pane, from, [from[0] + below(61) - 30, from[1] + below(61) - 30], "right");
        return `turn pane ${pane}`;
      },
      async undo() { await page.click("#undo"); return "undo"; },
      async redo() { await run(() => window.orvinel.redo()); return "redo"; },
      async undoRedo() {
        const before = await obj();
        const undone = await run(() => { window.orvinel.undo(); return window.orvinel.module()._orv_redo_count() > 0; });
        if (undone) {
          await run(() => window.orvinel.redo());
          const after = await obj();
          check(after.text === before.text, `redo gives back what undo took (after ${step})`, JSON.stringify([before, after]).slice(0, 400));
        }
        return "undo and redo";
      },
      async saveOpen() {
        const saved = await obj();
        if (saved.refused !== undefined) {
          check(saved.refused !== "", `a refused Save says why (after ${step})`);
          return `save refused: ${saved.refused}`;
        }
        const before = (await counts()).replace(/ · \d+ selected$/, "");
        const opened = await run((t) => window.orvinel.openObj(t), saved.text);
        check(opened, `the saved document opens (after ${step})`, await message());
        const again = await obj();
        check(again.text === saved.text, `the reopened document is the saved one (after ${step})`,
              JSON.stringify([saved.text.slice(0, 200), (again.text || again.refused).slice(0, 200)]));
        check((await counts()).startsWith(before), `the reopened document has the same counts (after ${step})`, await counts());
        return `save and open (${saved.text.length} bytes)`;
      },
      async scene() {
        const [kind, size] = pick([[1, 0], [1, 0], [2, 200 + below(300)], [3, 100 + below(400)]]);
        const count = await run((k, s) => window.orvinel.newScene(k, s), kind, size);
        check(count > 0, `a new scene ${kind} of size ${size} is made`, await message());
        return `new scene ${kind} of size ${size}`;
      },
    };
    const weights = [["select", 30], ["drag", 15], ["stroke", 12], ["turn", 4], ["undo", 8], ["redo", 5],
                     ["undoRedo", 8], ["saveOpen", 8], ["scene", 2]];
    const total = weights.reduce((sum, [, w]) => sum + w, 0);
    function nextAction() {
      let r = below(total);
      for (const [name, w] of weights) if ((r -= w) < 0) return name;
      return "select";
    }

    for (let g = 0; g < gestures && failures === 0; ++g) {
      const name = g % 25 === 24 ? "saveOpen" : nextAction();
      step = `gesture ${g + 1}: ` + (await actions[name]());
      log.push(step);
      const shown = await message();
      check(!/the document is kept/.test(shown), `no failure shown (after ${step})`, shown);
    }
    if (failures === 0) {
      step = "the closing save and open: " + (await actions.saveOpen());
      log.push(step);
    }
    await page.screenshot({ path: path.join(out, "random-session.png") });
  } catch (e) {
    check(false, `the session runs to its end (after ${step})`, e.message);
  } finally {
    await browser.close();
    server.close();
  }
  fs.writeFileSync(path.join(out, "gestures.txt"), log.join("\n") + "\n");
  console.log(`random page session (seed ${seed}, ${log.length} gestures, in ${out}/gestures.txt): ${failures === 0 ? "passed" : "failed"}`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((e) => { console.error(e); process.exit(1); });
