// The playground: the plug-in inside the simulated host (orvinel-web.wasm), its four panes drawn from
// typed-array views of the module's memory, the user's pointer, wheel and keys sent as the modeller's
// events, and the host's own controls around them.
"use strict";

(() => {
  // Event codes and button flags of the host.
  const EV = { leftDown: 120, leftMove: 121, leftUp: 122, midDown: 123, midMove: 124, midUp: 125,
               rightDown: 126, rightMove: 127, rightUp: 128, move: 129, wheel: 130, keyDown: 140, keyUp: 141 };
  const FLAG = { left: 1, right: 2, shift: 4, ctrl: 8, middle: 16, alt: 32 };
  const PALETTE = { move: 1003, draw: 1000, face: 1005 };
  // The host's colours, as the sandbox's pictures use them.
  const COLOUR = { face: "rgba(190,190,200,0.35)", selectedFace: "rgba(255,150,40,0.35)" };
  // Past this many triangles the panes leave out the face fills, as a modeller's views thin out a dense
  // mesh (the module leaves out the dots of unselected vertices past 40,000 vertices).
  const FILL_LIMIT = 60000;

  const $ = (id) => document.getElementById(id);
  const canvases = [...document.querySelectorAll("#panes canvas")];
  const contexts = canvases.map((c) => c.getContext("2d"));
  const decoder = new TextDecoder("shift_jis");
  let M = null;            // the module instance: one host, one tool
  let hints = [];          // [{japanese, english}]
  let dirty = true;
  let press = null;        // {pane, button, host: "turn"|"pan"|null, x, y}
  let hoverPane = 0;
  let singlePane = -1;
  let lesson = null;       // {name, count, next}
  const shown = { message: "" };

  function text(size) { return size > 0 ? M.UTF8ToString(M._orv_text(), size) : ""; }
  function bytes(size) { return size > 0 ? M.HEAPU8.slice(M._orv_text(), M._orv_text() + size) : new Uint8Array(0); }
  function say(message) { shown.message = message; $("message").textContent = message; }
  function withString(value, work) {
    const size = M.lengthBytesUTF8(value) + 1;
    const at = M._malloc(size);
    if (!at) throw new Error("out of memory");
    M.stringToUTF8(value, at, size);
    try { return work(at, size - 1); } finally { M._free(at); }
  }

  // A fresh module instance: a new host with a new tool.
  async function freshModule() {
    M = await createOrvinel();
    hints = [0, 1, 2, 3].map((i) => ({ japanese: text(M._orv_hint(i, 0)), english: text(M._orv_hint(i, 1)) }));
    applySettings(false);
    M._orv_symmetry($("symmetry").checked ? 1 : 0);
  }

  // The host's settings file: the colours of temporary geometry (yellow) and of the highlight (blue), as
  // the sandbox's sessions set them, and the options of the page's check boxes.
  function settingsText() {
    return ["[Screen]", "ColorTemp=65535", "ColorHighlight=16744448", "[Action]",
            "HighlightOver=" + ($("highlight").checked ? 1 : 0),
            "SnapSymmetryCenter=" + ($("snap-centre").checked ? 1 : 0), ""].join("\n");
  }
  function shortcutText() {
    const key = $("shortcut").value;
    return key ? key + " - p 5c07b3e4 2e9a4f71\n" : "";
  }
  function applySettings(redraw = true) {
    withString(settingsText(), (ini) => withString(shortcutText(), (cut) => M._orv_settings(ini, cut)));
    if (redraw) changed();
  }

  async function start() {
    await freshModule();
    if (!M._orv_open()) { say(text(M._orv_message())); return; }
    newScene(1, 0);
    const lessons = await fetch("lessons.json").then((r) => r.json()).catch(() => []);
    for (const name of lessons) $("lesson").append(new Option(name));
    changed();
  }

  function changed() {
    dirty = true;
    requestAnimationFrame(frame);
  }

  // ---- drawing ----

  function frame() {
    if (!dirty || !M) return;
    dirty = false;
    redraw();
  }

  function redraw() {
    M._orv_frame_begin();
    const view = (which, Type) => new Type(M.HEAPU8.buffer, M._orv_array(which), M._orv_array_size(which));
    for (let pane = 0; pane < 4; ++pane) {
      if (singlePane >= 0 && pane !== singlePane) continue;
      M._orv_frame_pane(pane);
      drawPane(pane, view);
    }
    updateControls();
  }

  // The module writes the document's part of a pane as pixels (a dense mesh has more lines than a canvas
  // path draws in a frame); the face fills, the tool's drawing objects and the labels are drawn on the
  // canvas above them.
  function drawPane(pane, view) {
    const ctx = contexts[pane], canvas = canvases[pane];
    const w = canvas.width, h = canvas.height;
    const xy = view(0, Float32Array), flags = view(1, Uint8Array);
    const tris = view(2, Uint32Array), triFlags = view(3, Uint8Array);
    const drawing = view(4, Float32Array);
    ctx.putImageData(new ImageData(new Uint8ClampedArray(M.HEAPU8.buffer, M._orv_pixels(pane), w * h * 4), w, h), 0, 0);
    const triangles = tris.length / 3;
    if (triangles <= FILL_LIMIT) {
      for (const selected of [0, 1]) {
        ctx.beginPath();
        for (let t = 0; t < triangles; ++t) {
          if (triFlags[t] !== selected) continue;
          const a = tris[3 * t], b = tris[3 * t + 1], c = tris[3 * t + 2];
          if ((flags[a] | flags[b] | flags[c]) & 2) continue;
          ctx.moveTo(xy[2 * a], xy[2 * a + 1]); ctx.lineTo(xy[2 * b], xy[2 * b + 1]); ctx.lineTo(xy[2 * c], xy[2 * c + 1]);
        }
        ctx.fillStyle = selected ? COLOUR.selectedFace : COLOUR.face;
        ctx.fill();
      }
    }
    // The tool's drawing objects, in their colours, above the document.
    ctx.lineWidth = 2;
    for (let k = 0; k + 6 < drawing.length; k += 7) {
      const point = drawing[k + 4] < 0;
      const rgb = [point ? -1 - drawing[k + 4] : drawing[k + 4], drawing[k + 5], drawing[k + 6]].map((c) => Math.round(c * 255));
      const colour = `rgb(${rgb.join(",")})`;
      if (point) {
        ctx.fillStyle = colour;
        ctx.fillRect(drawing[k] - 4, drawing[k + 1] - 4, 8, 8);
      } else {
        ctx.strokeStyle = colour;
        ctx.beginPath(); ctx.moveTo(drawing[k], drawing[k + 1]); ctx.lineTo(drawing[k + 2], drawing[k + 3]); ctx.stroke();
      }
    }
    if (lesson && M._orv_cursor(0) === pane) drawCursor(ctx, M._orv_cursor(1), M._orv_cursor(2));
    ctx.fillStyle = "rgb(230,230,235)";
    ctx.font = "12px sans-serif";
    ctx.fillText(["top", "front", "side", "persp"][pane], 6, 14);
  }

  function drawCursor(ctx, x, y) {
    const shape = [[0, 0], [0, 17], [4, 13], [7, 20], [10, 19], [7, 12], [12, 12]];
    ctx.beginPath();
    shape.forEach(([dx, dy], i) => (i ? ctx.lineTo(x + dx, y + dy) : ctx.moveTo(x + dx, y + dy)));
    ctx.closePath();
    ctx.fillStyle = "white"; ctx.fill();
    ctx.strokeStyle = "black"; ctx.lineWidth = 1; ctx.stroke();
  }

  function updateControls() {
    const state = M._orv_palette(0);
    const none = state < 0;
    $("palette-move").disabled = $("palette-draw").disabled = $("palette-face").disabled = none;
    $("palette-move").classList.toggle("checked", !none && (state & 1) !== 0);
    $("palette-draw").classList.toggle("checked", !none && (state & 2) !== 0);
    $("palette-face").checked = !none && (state & 4) !== 0;
    const status = decoder.decode(bytes(M._orv_status()));
    const hint = hints.find((h) => h.japanese === status);
    $("status-text").textContent = status;
    $("status-gloss").textContent = hint ? "— " + hint.english : "";
    $("counts").textContent = `${M._orv_count(0)} vertices · ${M._orv_count(2)} edges · ${M._orv_count(1)} faces · ${M._orv_count(3)} selected`;
    $("redo").disabled = M._orv_redo_count() === 0;
    const failure = text(M._orv_failure());
    if (failure) say(failure);
  }

  // ---- the user's pointer, wheel and keys, as the modeller's events ----

  function modifiers(e) {
    return (e.shiftKey ? FLAG.shift : 0) | (e.ctrlKey ? FLAG.ctrl : 0) | (e.altKey ? FLAG.alt : 0);
  }
  function heldButtons(e) {
    return ((e.buttons & 1) ? FLAG.left : 0) | ((e.buttons & 2) ? FLAG.right : 0) | ((e.buttons & 4) ? FLAG.middle : 0);
  }
  function at(e) {
    const canvas = canvases[press ? press.pane : Number(e.currentTarget.dataset.pane)];
    const box = canvas.getBoundingClientRect();
    return [Math.round((e.clientX - box.left) * canvas.width / box.width), Math.round((e.clientY - box.top) * canvas.height / box.height)];
  }
  const DOWN = [EV.leftDown, EV.midDown, EV.rightDown], MOVE = [EV.leftMove, EV.midMove, EV.rightMove],
        UP = [EV.leftUp, EV.midUp, EV.rightUp], BUTTON = [FLAG.left, FLAG.middle, FLAG.right];

  function pointerDown(e) {
    if (!M || press || e.button > 2) return;
    const pane = Number(e.currentTarget.dataset.pane);
    document.activeElement?.blur();
    e.currentTarget.setPointerCapture(e.pointerId);
    const [x, y] = at(e);
    const taken = M._orv_mouse(DOWN[e.button], pane, x, y, modifiers(e) | heldButtons(e) | BUTTON[e.button], 0);
    // What the tool does not take is the host's: the right button turns the view, the middle one pans it.
    press = { pane, button: e.button, host: taken ? null : e.button === 2 ? "turn" : e.button === 1 ? "pan" : null, x, y };
    changed();
    e.preventDefault();
  }
  function pointerMove(e) {
    if (!M) return;
    const pane = press ? press.pane : Number(e.currentTarget.dataset.pane);
    if (!press) hoverPane = pane;
    if (press && e.currentTarget !== canvases[press.pane]) return;
    const [x, y] = at(e);
    if (press && press.host) {
      const dx = x - press.x, dy = y - press.y;
      if (press.host === "turn") M._orv_view(pane, 0, -dx * 0.5, dy * 0.5);
      else M._orv_view(pane, 1, dx, dy);
      press.x = x; press.y = y;
    } else {
      M._orv_mouse(press ? MOVE[press.button] : EV.move, pane, x, y, modifiers(e) | heldButtons(e), 0);
    }
    changed();
  }
  function pointerUp(e) {
    if (!M || !press || e.button !== press.button) return;
    const [x, y] = at(e);
    if (!press.host) M._orv_mouse(UP[press.button], press.pane, x, y, modifiers(e) | heldButtons(e), 0);
    press = null;
    changed();
  }
  function wheel(e) {
    if (!M) return;
    const pane = Number(e.currentTarget.dataset.pane);
    const [x, y] = at(e);
    const delta = e.deltaY < 0 ? 120 : -120;
    if (!M._orv_mouse(EV.wheel, pane, x, y, modifiers(e) | heldButtons(e), delta)) {
      M._orv_view(pane, 2, delta > 0 ? 1 / 1.15 : 1.15, 0);
    }
    changed();
    e.preventDefault();
  }
  function key(e, down) {
    // Keys go to the views, except into a field being typed in or a list being chosen from.
    if (!M || e.target.matches?.("select, input[type=number]")) return;
    const code = e.keyCode;
    const taken = M._orv_key(down ? EV.keyDown : EV.keyUp, hoverPane, code, modifiers(e));
    if (!taken && down && e.ctrlKey && (e.key === "z" || e.key === "y")) {
      e.key === "z" ? undo() : redo();
      e.preventDefault();
    }
    changed();
  }

  for (const canvas of canvases) {
    canvas.addEventListener("pointerdown", pointerDown);
    canvas.addEventListener("pointermove", pointerMove);
    canvas.addEventListener("pointerup", pointerUp);
    canvas.addEventListener("wheel", wheel, { passive: false });
    canvas.addEventListener("contextmenu", (e) => e.preventDefault());
    canvas.addEventListener("dblclick", () => setLayout(singlePane >= 0 ? -1 : Number(canvas.dataset.pane)));
  }
  document.addEventListener("keydown", (e) => key(e, true));
  document.addEventListener("keyup", (e) => key(e, false));

  // ---- the host's controls ----

  function setLayout(pane) {
    singlePane = pane;
    $("panes").classList.toggle("single", pane >= 0);
    canvases.forEach((c, i) => {
      c.classList.toggle("active", i === pane);
      const [w, h] = i === pane ? [802, 602] : [400, 300];
      c.width = w; c.height = h;
      M._orv_view(i, 3, w, h);
    });
    $("layout").textContent = pane >= 0 ? "Four panes" : "One pane";
    changed();
  }
  function undo() { if (!M._orv_undo()) say("nothing to undo"); else say(""); changed(); }
  function redo() { if (!M._orv_redo()) say("nothing to redo"); else say(""); changed(); }
  function newScene(kind, size) {
    const count = M._orv_scene(kind, size);
    if (count < 0) say(text(M._orv_message())); else say("");
    changed();
    return count;
  }
  function objText() {
    if (!withString("/work/document.obj", (file) => M._orv_save_obj(file))) return null;
    return M.FS.readFile("/work/document.obj", { encoding: "utf8" });
  }
  function saveObj() {
    const obj = objText();
    if (obj === null) { say("Cannot save: " + text(M._orv_message())); return; }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([obj], { type: "text/plain" }));
    link.download = "orvinel.obj";
    link.click();
    URL.revokeObjectURL(link.href);
  }
  function openObj(content) {
    const data = new Uint8Array(content);
    const at = M._malloc(data.length + 1);
    if (!at) { say("the file is too big to open"); return false; }
    M.HEAPU8.set(data, at);
    const ok = M._orv_open_obj(at, data.length);
    M._free(at);
    say(ok ? "" : "Cannot open this OBJ file: " + text(M._orv_message()) + " (the document is unchanged)");
    changed();
    return ok === 1;
  }

  // ---- lessons: a session played in a fresh tool, line by line ----

  async function openLesson(name, script) {
    const keep = M;
    await freshModule();
    const ok = withString(name, (n) => withString(script, (t) => M._orv_lesson(n, t)));
    if (!ok) {
      const message = text(M._orv_message());
      M = keep;
      say("This lesson has errors:\n" + message);
      return false;
    }
    // A closing "stop" is left out: the lesson leaves the tool running for the user to go on.
    let count = M._orv_lesson_count();
    if (count > 0 && text(M._orv_lesson_text(count - 1)) === "stop") count -= 1;
    lesson = { name, count, next: 0 };
    $("lesson-panel").hidden = false;
    $("lesson-comment").textContent = text(M._orv_lesson_comment());
    $("lesson-line").textContent = `${name}: ${lesson.count} lines to play`;
    say("");
    changed();
    return true;
  }
  function lessonStep() {
    if (!lesson || lesson.next >= lesson.count) return false;
    const index = lesson.next++;
    const ok = M._orv_lesson_step(index);
    $("lesson-line").textContent = `${lesson.name}:${M._orv_lesson_line(index)}: ${text(M._orv_lesson_text(index))}`;
    const failures = text(M._orv_message());
    say(failures);
    if (!ok) lesson.next = lesson.count;
    if (lesson.next >= lesson.count) $("lesson-line").textContent += "  — the lesson is over; go on by hand";
    changed();
    return ok === 1;
  }
  async function playLesson(delay) {
    if (!lesson || lesson.next > 0) {
      const name = $("lesson").value;
      const script = await fetch("lessons/" + name).then((r) => r.text());
      if (!(await openLesson(name, script))) return false;
    }
    while (lesson.next < lesson.count) {
      lessonStep();
      if (delay > 0) await new Promise((r) => setTimeout(r, delay));
    }
    return shown.message === "";
  }

  $("palette-move").onclick = () => { M._orv_palette(PALETTE.move); changed(); };
  $("palette-draw").onclick = () => { M._orv_palette(PALETTE.draw); changed(); };
  $("palette-face").onclick = (e) => { e.preventDefault(); M._orv_palette(PALETTE.face); changed(); };
  $("symmetry").onchange = () => { M._orv_symmetry($("symmetry").checked ? 1 : 0); changed(); };
  // A control that keeps the focus would take the keys meant for the views.
  $("snap-centre").onchange = (e) => { applySettings(); e.target.blur(); };
  $("highlight").onchange = (e) => { applySettings(); e.target.blur(); };
  $("shortcut").onchange = (e) => { applySettings(); e.target.blur(); };
  $("undo").onclick = undo;
  $("redo").onclick = redo;
  $("new-scene").onclick = () => newScene(Number($("scene").value), Number($("scene-size").value));
  $("save-obj").onclick = saveObj;
  $("open-obj").onchange = async (e) => { const f = e.target.files[0]; if (f) openObj(await f.arrayBuffer()); e.target.value = ""; };
  $("open-lesson").onchange = async (e) => {
    const f = e.target.files[0];
    if (f && (await openLesson(f.name, await f.text()))) playLesson(150);
    e.target.value = "";
  };
  $("lesson-play").onclick = () => playLesson(150);
  $("lesson-step").onclick = async () => {
    if (!lesson || lesson.next >= lesson.count) {
      const name = $("lesson").value;
      if (!(await openLesson(name, await fetch("lessons/" + name).then((r) => r.text())))) return;
    }
    lessonStep();
  };
  $("layout").onclick = () => setLayout(singlePane >= 0 ? -1 : 3);

  // For tests and benchmarks: the page's own operations, and the module of the moment.
  window.orvinel = {
    module: () => M, objText, openObj: (s) => openObj(new TextEncoder().encode(s)), newScene, undo, redo,
    openLesson, lessonStep, playLesson, redraw, setLayout, message: () => shown.message,
    status: () => [$("status-text").textContent, $("status-gloss").textContent],
    ready: start().then(() => { window.orvinel.activeAt = performance.now(); }),
  };
})();
