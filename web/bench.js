// The playground's speed in headless Chromium: how soon the page is active after navigation, and on a
// grid of about 100,000 vertices, all selected, in MOVE: the press, each drag step with the redraw of the
// four panes (median and spread of 200 steps), the release (the step's commit), its undo and its redo.
// Each timing ends with one pixel read back from every pane, so that the browser has drawn it. The same
// rows natively: bench/page (orvinel_page_bench). A benchmark to read, not a test: it prints a table.
// Usage: node web/bench.js PLAYGROUND_FOLDER [VERTICES]
"use strict";
const { serve } = require("./serve.js");
const { launch } = require("./chromium.js");

const [folder, sizeText] = process.argv.slice(2);
const size = Number(sizeText || 100000);

async function main() {
  const server = await serve(folder, 0);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const active = [];
    for (let k = 0; k < 5; ++k) {
      await page.goto(`http://127.0.0.1:${server.address().port}/`);
      active.push(await page.evaluate(async () => { await window.orvinel.ready; return window.orvinel.activeAt; }));
    }
    const result = await page.evaluate((size) => {
      const o = window.orvinel, M = o.module();
      const canvases = [...document.querySelectorAll("#panes canvas")];
      const flush = () => canvases.forEach((c) => c.getContext("2d").getImageData(0, 0, 1, 1));
      const vertices = o.newScene(3, size);
      M._orv_palette(1003);  // MOVE
      M._orv_select_all();
      o.redraw(); flush();
      const timed = (work) => { const t = performance.now(); work(); o.redraw(); flush(); return performance.now() - t; };
      const idle = [];
      for (let k = 0; k < 20; ++k) idle.push(timed(() => {}));
      M._orv_mouse(129, 0, 200, 150, 0, 0);
      const press = timed(() => M._orv_mouse(120, 0, 200, 150, 1, 0));
      const steps = [];
      for (let k = 1; k <= 200; ++k) steps.push(timed(() => M._orv_mouse(121, 0, 200 + (k % 40), 150 - (k % 30), 1, 0)));
      // The tool's part alone: the drag step event without the page's redraw.
      const alone = [];
      for (let k = 1; k <= 200; ++k) {
        const t = performance.now();
        M._orv_mouse(121, 0, 240 - (k % 40), 120 + (k % 30), 1, 0);
        alone.push(performance.now() - t);
      }
      const release = timed(() => M._orv_mouse(122, 0, 240, 120, 0, 0));
      const undo = timed(() => M._orv_undo());
      const redo = timed(() => M._orv_redo());
      const panes = canvases.map((c) => `${c.width} x ${c.height}`).join(", ");
      return { vertices, selected: M._orv_count(3), press, release, undo, redo, steps, idle, alone, panes };
    }, size);
    const sorted = (a) => [...a].sort((x, y) => x - y);
    const at = (a, q) => sorted(a)[Math.min(a.length - 1, Math.floor(q * a.length))];
    const ms = (v) => v.toFixed(1);
    console.log(`| what | median | 10% | 90% |`);
    console.log(`| --- | --- | --- | --- |`);
    console.log(`| page active after navigation (5 loads) | ${ms(at(active, 0.5))} ms | ${ms(at(active, 0.1))} ms | ${ms(at(active, 0.9))} ms |`);
    console.log(`| redraw of the four panes alone (20) | ${ms(at(result.idle, 0.5))} ms | ${ms(at(result.idle, 0.1))} ms | ${ms(at(result.idle, 0.9))} ms |`);
    console.log(`| drag step + redraw of the four panes (200) | ${ms(at(result.steps, 0.5))} ms | ${ms(at(result.steps, 0.1))} ms | ${ms(at(result.steps, 0.9))} ms |`);
    console.log(`| drag step event alone, no redraw (200) | ${ms(at(result.alone, 0.5))} ms | ${ms(at(result.alone, 0.1))} ms | ${ms(at(result.alone, 0.9))} ms |`);
    console.log(`| press (one) + redraw | ${ms(result.press)} ms | | |`);
    console.log(`| release, the commit (one) + redraw | ${ms(result.release)} ms | | |`);
    console.log(`| undo of the drag (one) + redraw | ${ms(result.undo)} ms | | |`);
    console.log(`| redo of the drag (one) + redraw | ${ms(result.redo)} ms | | |`);
    console.log(`\n${result.vertices} vertices, ${result.selected} selected; panes ${result.panes} pixels`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
