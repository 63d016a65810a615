// The playground: the plug-in inside the simulated host (orvinel-web.wasm), its four panes drawn from
// typed-array views of the module's memory, the user's pointer, touch, wheel and keys sent as the
// modeller's events, the host's own controls around them, and lessons played step by step.
"use strict";

(() => {
  // Event codes and button flags of the host.
  const EV = { leftDown: 120, leftMove: 121, leftUp: 122, midDown: 123, midMove: 124, midUp: 125,
               rightDown: 126, rightMove: 127, rightUp: 128, move: 129, wheel: 130, keyDown: 140, keyUp: 141 };
  const FLAG = { left: 1, right: 2, shift: 4, ctrl: 8, middle: 16, alt: 32 };
  const PALETTE = { move: 1003, draw: 1000, face: 1005 };
  // orv_view's operations.
  const VIEW = { turn: 0, grab: 1, pan: 2, zoom: 3, size: 4, frame: 5, frameAll: 6, reset: 7 };
  // The lines of sight in a lesson, as the sandbox's pictures draw them.
  const SIGHT_COLOUR = "rgb(110,220,255)";
  const LONG_PRESS_MS = 500;
  const TOUCH_SLOP = 8;  // CSS pixels a finger may wander and still be pressing, not dragging
  // The script commands a user would see done; the others (settings, checks, snapshots) go with them.
  const ACTIONS = new Set(["key", "click", "rclick", "drag", "hover", "orbit", "palette"]);
  const SERVE_HINT = "This page has to be served over http: a browser does not run its WebAssembly module from a file. " +
    "In the page's folder run \"python3 -m http.server 8000\" and open http://localhost:8000/, " +
    "or run \"node serve.js . 8000\" and open the address it prints (see README.txt).";

  const $ = (id) => document.getElementById(id);
  const canvases = [...document.querySelectorAll("#panes canvas")];
  const contexts = canvases.map((c) => c.getContext("2d"));
  const decoder = new TextDecoder("shift_jis");
  let M = null;            // the module instance: one host, one tool
  let hints = [];          // [{japanese, english}] in the order draw, placement, move, drag
  let dirty = true;
  let press = null;        // {pane, button, host: "turn"|"pan"|null, x, y}
  let touch = null;        // a finger not yet a press: {id, pane, x, y, clientX, clientY, timer}
  let pinch = null;        // two fingers: {pane, points: Map(id -> [x, y])}
  let hoverPane = 0;
  let layout = "four";     // "four", "one" (onePane alone) or "sandbox"
  let onePane = 3;
  let lesson = null;       // {name, script, steps, next, layoutBefore, playing, chosen}
  let sizes = [];          // the panes' sizes the module was last told
  let strokeShown = false; // the tool drew something in a pane in DRAW mode: a stroke is under way
  let touched = false;     // the last press was a finger's (its taps make no double click)
  let busy = null;         // a lesson being opened: the lesson buttons wait for it
  let hostless = true;     // the module of the moment has no host yet: nothing to draw
  // The document as the user knows it: its file's name, what its reader left out, unsaved edits.
  const doc = { name: "orvinel.obj", skipped: "", edited: false, steps: 0 };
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
  function view(pane, op, a = 0, b = 0, c = 0, d = 0) { M._orv_view(pane, op, a, b, c, d); }

  // A fresh module instance: a new host with a new tool (the panes' sizes go to its host once it has one).
  async function freshModule() {
    hostless = true;
    M = await createOrvinel();
    hints = [0, 1, 2, 3].map((i) => ({ japanese: text(M._orv_hint(i, 0)), english: text(M._orv_hint(i, 1)) }));
    sizes = [];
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
    if (location.protocol === "file:") { say(SERVE_HINT); return; }
    try {
      await freshModule();
    } catch (e) {
      say("The tool could not be loaded (" + e.message + "). " + SERVE_HINT);
      return;
    }
    if (!M._orv_open()) { say(text(M._orv_message())); return; }
    hostless = false;
    fitPanes();
    newScene(1, 0);
    const lessons = await fetch("lessons.json").then((r) => r.json()).catch(() => []);
    for (const name of lessons) $("lesson").append(new Option(name.replace(/\.txt$/, ""), name));
    changed();
  }

  function changed() {
    dirty = true;
    requestAnimationFrame(frame);
  }

  // ---- the panes' sizes: the window's space at the device's pixels ----

  function fitPanes() {
    const ratio = layout === "sandbox" ? 1 : window.devicePixelRatio || 1;
    canvases.forEach((canvas, pane) => {
      if (canvas.offsetParent === null) return;  // hidden in the one-pane layout
      const w = Math.min(4096, Math.max(16, Math.round(canvas.clientWidth * ratio)));
      const h = Math.min(4096, Math.max(16, Math.round(canvas.clientHeight * ratio)));
      if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
      if (M && !hostless && (!sizes[pane] || sizes[pane][0] !== w || sizes[pane][1] !== h)) {
        view(pane, VIEW.size, w, h);
        sizes[pane] = [w, h];
      }
    });
    changed();
  }
  new ResizeObserver(fitPanes).observe($("panes"));
  window.addEventListener("resize", fitPanes);

  // ---- drawing ----

  function frame() {
    if (!dirty || !M || hostless) return;
    dirty = false;
    redraw();
  }

  function redraw() {
    M._orv_frame_begin();
    const array = (which, Type) => new Type(M.HEAPU8.buffer, M._orv_array(which), M._orv_array_size(which));
    strokeShown = false;
    for (let pane = 0; pane < 4; ++pane) {
      if (canvases[pane].offsetParent === null) continue;
      M._orv_frame_pane(pane);
      drawPane(pane, array);
    }
    updateControls();
  }

  // The module writes the document's part of a pane as pixels (shaded faces, edges and points); the tool's
  // drawing objects, a lesson's lines of sight and the labels are drawn on the canvas above them.
  function drawPane(pane, array) {
    const ctx = contexts[pane], canvas = canvases[pane];
    const w = canvas.width, h = canvas.height;
    const scale = layout === "sandbox" ? 1 : window.devicePixelRatio || 1;
    const drawing = array(4, Float32Array);
    if (drawing.length > 0) strokeShown = true;
    ctx.putImageData(new ImageData(new Uint8ClampedArray(M.HEAPU8.buffer, M._orv_pixels(pane), w * h * 4), w, h), 0, 0);
    if (lesson) {
      // The lines of sight of the stroke's points, as the sandbox's pictures draw them.
      const lines = M._orv_sight_lines(pane);
      const sight = new Float32Array(M.HEAPU8.buffer, M._orv_sight_array(), lines * 4);
      ctx.strokeStyle = SIGHT_COLOUR;
      ctx.lineWidth = 1.2 * scale;
      ctx.setLineDash([6 * scale, 4 * scale]);
      ctx.beginPath();
      for (let k = 0; k < sight.length; k += 4) { ctx.moveTo(sight[k], sight[k + 1]); ctx.lineTo(sight[k + 2], sight[k + 3]); }
      ctx.stroke();
      ctx.setLineDash([]);
    }
    // The tool's drawing objects, in their colours, above the document.
    ctx.lineWidth = 2 * scale;
    for (let k = 0; k + 6 < drawing.length; k += 7) {
      const point = drawing[k + 4] < 0;
      const rgb = [point ? -1 - drawing[k + 4] : drawing[k + 4], drawing[k + 5], drawing[k + 6]].map((c) => Math.round(c * 255));
      const colour = `rgb(${rgb.join(",")})`;
      if (point) {
        ctx.fillStyle = colour;
        ctx.fillRect(drawing[k] - 4 * scale, drawing[k + 1] - 4 * scale, 8 * scale, 8 * scale);
      } else {
        ctx.strokeStyle = colour;
        ctx.beginPath(); ctx.moveTo(drawing[k], drawing[k + 1]); ctx.lineTo(drawing[k + 2], drawing[k + 3]); ctx.stroke();
      }
    }
    if (lesson && M._orv_cursor(0) === pane) drawCursor(ctx, M._orv_cursor(1), M._orv_cursor(2));
    const label = text(M._orv_pane_label(pane));
    ctx.font = `${12 * scale}px sans-serif`;
    ctx.fillStyle = "rgba(40,40,44,0.7)";
    ctx.fillRect(2 * scale, 2 * scale, ctx.measureText(label).width + 8 * scale, 16 * scale);
    ctx.fillStyle = "rgb(230,230,235)";
    ctx.fillText(label, 6 * scale, 14 * scale);
    canvas.setAttribute("aria-label", label + " view");
  }

  function drawCursor(ctx, x, y) {
    const shape = [[0, 0], [0, 17], [4, 13], [7, 20], [10, 19], [7, 12], [12, 12]];
    ctx.beginPath();
    shape.forEach(([dx, dy], i) => (i ? ctx.lineTo(x + dx, y + dy) : ctx.moveTo(x + dx, y + dy)));
    ctx.closePath();
    ctx.fillStyle = "white"; ctx.fill();
    ctx.strokeStyle = "black"; ctx.lineWidth = 1; ctx.stroke();
  }

  // The tool's and the host's settings as the module reports them (KEY=VALUE lines).
  function state() {
    const values = {};
    for (const line of text(M._orv_state()).split("\n")) {
      const at = line.indexOf("=");
      if (at > 0) values[line.slice(0, at)] = line.slice(at + 1);
    }
    return values;
  }

  // Every control shows what the tool and the host have now, whoever changed it (a lesson, a key, an
  // undo, a new document).
  function updateControls() {
    const now = state();
    const none = !now.mode || now.mode === "none";
    $("palette-move").disabled = $("palette-draw").disabled = $("palette-face").disabled = none;
    $("palette-move").classList.toggle("checked", now.mode === "move");
    $("palette-draw").classList.toggle("checked", now.mode === "draw");
    $("palette-move").setAttribute("aria-pressed", String(now.mode === "move"));
    $("palette-draw").setAttribute("aria-pressed", String(now.mode === "draw"));
    $("palette-face").checked = now.face === "1";
    $("symmetry").checked = now.symmetry === "1";
    $("snap-centre").checked = now.snapCentre === "1";
    $("highlight").checked = now.highlight === "1";
    const key = now.shortcut || "";
    if (![...$("shortcut").options].some((o) => o.value === key)) $("shortcut").append(new Option(key, key));
    $("shortcut").value = key;
    const status = decoder.decode(bytes(M._orv_status()));
    const hint = hints.find((h) => h.japanese === status);
    $("status-text").textContent = status;
    $("status-gloss").textContent = hint ? "— " + hint.english : "";
    $("counts").textContent = `${M._orv_count(0)} vertices · ${M._orv_count(2)} edges · ${M._orv_count(1)} faces · ${M._orv_count(3)} selected`;
    $("redo").disabled = M._orv_redo_count() === 0;
    if (now.mode !== "draw") strokeShown = false;
    const failure = text(M._orv_failure());
    if (failure) say(failure);
  }

  // The tool's commits since the document was opened, made new or saved mark it edited.
  function noteEdits() {
    const steps = M._orv_steps();
    if (steps !== doc.steps) { doc.steps = steps; doc.edited = true; }
  }
  function documentKept(name, skipped) {
    doc.steps = M._orv_steps();
    doc.edited = false;
    doc.name = name;
    doc.skipped = skipped;
  }
  function mayDiscard(what) {
    noteEdits();
    return !doc.edited || window.confirm(`The document has edits that are not saved. ${what} anyway and lose them?`);
  }
  window.addEventListener("beforeunload", (e) => {
    if (!M) return;
    noteEdits();
    if (doc.edited) { e.preventDefault(); e.returnValue = ""; }
  });

  // ---- the user's pointer, touch, wheel and keys, as the modeller's events ----

  function modifiers(e) {
    return (e.shiftKey ? FLAG.shift : 0) | (e.ctrlKey ? FLAG.ctrl : 0) | (e.altKey ? FLAG.alt : 0);
  }
  function heldButtons(e) {
    return ((e.buttons & 1) ? FLAG.left : 0) | ((e.buttons & 2) ? FLAG.right : 0) | ((e.buttons & 4) ? FLAG.middle : 0);
  }
  // The pane's pixel under a client position.
  function pixel(pane, clientX, clientY) {
    const canvas = canvases[pane];
    const box = canvas.getBoundingClientRect();
    return [Math.round((clientX - box.left) * canvas.width / box.width), Math.round((clientY - box.top) * canvas.height / box.height)];
  }
  function paneOf(e) { return Number(e.currentTarget.dataset.pane); }
  const DOWN = [EV.leftDown, EV.midDown, EV.rightDown], MOVE = [EV.leftMove, EV.midMove, EV.rightMove],
        UP = [EV.leftUp, EV.midUp, EV.rightUp], BUTTON = [FLAG.left, FLAG.middle, FLAG.right];

  // A press of a button (0 left, 1 middle, 2 right) at a pixel: the tool's, or else the host's view command.
  function beginPress(pane, button, x, y, mods) {
    $("status-note").textContent = "";
    const taken = M._orv_mouse(DOWN[button], pane, x, y, mods | BUTTON[button], 0);
    // What the tool does not take is the host's: the right button turns the view, the middle one pans it.
    press = { pane, button, host: taken ? null : button === 2 ? "turn" : button === 1 ? "pan" : null, x, y };
    if (press.host === "pan") view(pane, VIEW.grab, x, y);
    changed();
  }
  function movePress(x, y, mods) {
    if (press.host === "turn") view(press.pane, VIEW.turn, -(x - press.x) * 0.5, (y - press.y) * 0.5);
    else if (press.host === "pan") view(press.pane, VIEW.pan, press.x, press.y, x, y);
    else M._orv_mouse(MOVE[press.button], press.pane, x, y, mods | BUTTON[press.button], 0);
    press.x = x; press.y = y;
    changed();
  }
  function endPress(x, y, mods) {
    if (!press.host) M._orv_mouse(UP[press.button], press.pane, x, y, mods, 0);
    const moved = press.button === 0 && !press.host && $("palette-move").classList.contains("checked");
    press = null;
    noteEdits();
    if (moved) explainStill();
    changed();
  }
  // A press in MOVE with selected vertices of no face, which a drag leaves where they are: the status line
  // says why.
  function explainStill() {
    const loose = M._orv_count(4);
    $("status-note").textContent = loose === 0 ? ""
      : `${loose} selected ${loose === 1 ? "vertex belongs" : "vertices belong"} to no face or edge; MOVE drags only vertices of faces and edges, so ${loose === 1 ? "it stays" : "they stay"}.`;
  }

  function pointerDown(e) {
    if (!M) return;
    const pane = paneOf(e);
    document.activeElement?.blur();
    e.currentTarget.setPointerCapture(e.pointerId);
    e.preventDefault();
    touched = e.pointerType === "touch";
    if (e.pointerType === "touch") { touchDown(e, pane); return; }
    if (press || e.button > 2) return;
    const [x, y] = pixel(pane, e.clientX, e.clientY);
    beginPress(pane, e.button, x, y, modifiers(e) | heldButtons(e));
  }
  function pointerMove(e) {
    if (!M) return;
    const pane = paneOf(e);
    if (e.pointerType === "touch") { touchMove(e, pane); return; }
    if (!press) hoverPane = pane;
    if (press && pane !== press.pane) return;
    const [x, y] = pixel(pane, e.clientX, e.clientY);
    if (press) movePress(x, y, modifiers(e) | heldButtons(e));
    else { M._orv_mouse(EV.move, pane, x, y, modifiers(e) | heldButtons(e), 0); changed(); }
  }
  function pointerUp(e) {
    if (!M) return;
    if (e.pointerType === "touch") { touchUp(e); return; }
    if (!press || e.button !== press.button) return;
    const [x, y] = pixel(press.pane, e.clientX, e.clientY);
    endPress(x, y, modifiers(e) | heldButtons(e));
  }

  // The browser took the pointer away (a system gesture): whatever it was doing ends where it was.
  function pointerCancel() {
    if (!M) return;
    if (touch) clearTimeout(touch.timer);
    touch = null;
    pinch = null;
    if (press) endPress(press.x, press.y, 0);
  }

  // Touch: a finger is a left press once it moves or lifts; held still for half a second it is a right
  // click (the end of a stroke); a second finger makes a pan and pinch of the view.
  function touchDown(e, pane) {
    const [x, y] = pixel(pane, e.clientX, e.clientY);
    hoverPane = pane;
    if (touch && !pinch && touch.pane === pane) {
      clearTimeout(touch.timer);
      pinch = { pane, points: new Map([[touch.id, [touch.x, touch.y]], [e.pointerId, [x, y]]]) };
      touch = null;
      const [mx, my] = middle(pinch);
      view(pane, VIEW.grab, mx, my);
      return;
    }
    if (touch || press || pinch) return;
    M._orv_mouse(EV.move, pane, x, y, 0, 0);
    touch = { id: e.pointerId, pane, x, y, clientX: e.clientX, clientY: e.clientY,
              timer: setTimeout(() => longPress(), LONG_PRESS_MS) };
    changed();
  }
  function longPress() {
    const { pane, x, y } = touch;
    touch = null;
    M._orv_mouse(EV.rightDown, pane, x, y, FLAG.right, 0);
    M._orv_mouse(EV.rightUp, pane, x, y, 0, 0);
    noteEdits();
    changed();
  }
  function middle(p) {
    const [a, b] = [...p.points.values()];
    return [(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, Math.hypot(a[0] - b[0], a[1] - b[1])];
  }
  function touchMove(e, pane) {
    const [x, y] = pixel(pane, e.clientX, e.clientY);
    if (pinch && pinch.points.has(e.pointerId)) {
      const [mx, my, spread] = middle(pinch);
      pinch.points.set(e.pointerId, [x, y]);
      const [nx, ny, nextSpread] = middle(pinch);
      view(pinch.pane, VIEW.pan, mx, my, nx, ny);
      if (spread > 0 && nextSpread > 0) view(pinch.pane, VIEW.zoom, spread / nextSpread, nx, ny);
      changed();
      return;
    }
    if (touch && touch.id === e.pointerId) {
      if (Math.hypot(e.clientX - touch.clientX, e.clientY - touch.clientY) < TOUCH_SLOP) return;
      clearTimeout(touch.timer);
      const begun = touch;
      touch = null;
      beginPress(begun.pane, 0, begun.x, begun.y, 0);
    }
    if (press && press.pane === pane) movePress(x, y, FLAG.left);
  }
  function touchUp(e) {
    if (pinch && pinch.points.has(e.pointerId)) {
      pinch.points.delete(e.pointerId);
      if (pinch.points.size === 0) pinch = null;
      return;
    }
    if (touch && touch.id === e.pointerId) {
      clearTimeout(touch.timer);
      const tapped = touch;
      touch = null;
      beginPress(tapped.pane, 0, tapped.x, tapped.y, 0);
    }
    if (press) endPress(press.x, press.y, 0);
  }

  function wheel(e) {
    if (!M) return;
    const pane = paneOf(e);
    const [x, y] = pixel(pane, e.clientX, e.clientY);
    const delta = e.deltaY < 0 ? 120 : -120;
    if (!M._orv_mouse(EV.wheel, pane, x, y, modifiers(e) | heldButtons(e), delta)) {
      view(pane, VIEW.grab, x, y);
      view(pane, VIEW.zoom, delta > 0 ? 1 / 1.15 : 1.15, x, y);
    }
    changed();
    e.preventDefault();
  }

  // Keys go to the views, except into a field being typed in, a list being chosen from, Tab (which moves
  // between the controls) and Enter or Space on a focused control.
  function key(e, down) {
    if (!M || e.key === "Tab" || e.target.matches?.("select, input[type=number], input[type=text], textarea")) return;
    if ((e.key === "Enter" || e.key === " ") && e.target.matches?.("button, a, input")) return;
    const taken = M._orv_key(down ? EV.keyDown : EV.keyUp, hoverPane, e.keyCode, modifiers(e));
    if (down && !taken) hostKey(e);
    // Ctrl+A is the views' select-all, never the page's text.
    if ((e.ctrlKey || e.metaKey) && e.key.toLowerCase() === "a") e.preventDefault();
    noteEdits();
    changed();
  }
  // The modeller's own keys, where the tool leaves them.
  function hostKey(e) {
    const ctrl = e.ctrlKey || e.metaKey, letter = e.key.toLowerCase();
    const done = ctrl && letter === "z" && !e.shiftKey ? (undo(), true)
               : ctrl && (letter === "y" || (letter === "z" && e.shiftKey)) ? (redo(), true)
               : ctrl && letter === "a" ? (selectAll(), true)
               : !ctrl && letter === "f" ? (e.shiftKey ? frameAll(VIEW.frame) : frameView(hoverPane, VIEW.frame), true)
               : !ctrl && e.key === "Home" ? (resetViews(), true)
               : false;
    if (done) e.preventDefault();
  }

  for (const canvas of canvases) {
    canvas.addEventListener("pointerdown", pointerDown);
    canvas.addEventListener("pointermove", pointerMove);
    canvas.addEventListener("pointerup", pointerUp);
    canvas.addEventListener("pointercancel", pointerCancel);
    canvas.addEventListener("wheel", wheel, { passive: false });
    canvas.addEventListener("contextmenu", (e) => e.preventDefault());
    canvas.addEventListener("dblclick", () => { if (!touched) setLayout(layout === "one" ? "four" : "one", Number(canvas.dataset.pane)); });
  }
  document.addEventListener("keydown", (e) => key(e, true));
  document.addEventListener("keyup", (e) => key(e, false));

  // ---- the host's controls ----

  function setLayout(name, pane = hoverPane) {
    layout = name;
    if (name === "one") onePane = pane;
    $("panes").classList.toggle("one", name === "one");
    $("panes").classList.toggle("sandbox", name === "sandbox");
    canvases.forEach((c, i) => c.classList.toggle("active", i === onePane));
    $("layout").value = name;
    fitPanes();
  }
  function frameView(pane, op) { view(pane, op); changed(); }
  function frameAll(op) { for (let pane = 0; pane < 4; ++pane) view(pane, op); changed(); }
  function resetViews() { for (let pane = 0; pane < 4; ++pane) view(pane, VIEW.reset); changed(); }
  // Ctrl+Z while a stroke is laid or placed drops the stroke first: the tool's Escape, which it takes only
  // while a stroke exists.
  const ESCAPE = 27;
  function undo() {
    if (M._orv_key(EV.keyDown, hoverPane, ESCAPE, 0)) {
      M._orv_key(EV.keyUp, hoverPane, ESCAPE, 0);
      strokeShown = false;
      say("the stroke was dropped");
    } else if (!M._orv_undo()) say("nothing to undo");
    else { say(""); doc.edited = true; }
    changed();
  }
  function redo() {
    if (!M._orv_redo()) say("nothing to redo");
    else { say(""); doc.edited = true; }
    changed();
  }
  function selectAll() { M._orv_select_all(); changed(); }
  function newScene(kind, size) {
    const count = M._orv_scene(kind, size);
    if (count < 0) say(text(M._orv_message()));
    else { say(""); endLesson(); documentKept("orvinel.obj", ""); frameAll(VIEW.frameAll); }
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
    link.download = doc.name;
    link.click();
    URL.revokeObjectURL(link.href);
    documentKept(doc.name, doc.skipped);
    say(`Saved ${doc.name}.` + (doc.skipped ? ` What the opened file had and the page does not keep is not in it: ${doc.skipped}` : ""));
  }
  function openObj(content, name = "orvinel.obj") {
    const data = new Uint8Array(content);
    const at = M._malloc(data.length + 1);
    if (!at) { say("the file is too big to open"); return false; }
    M.HEAPU8.set(data, at);
    const ok = M._orv_open_obj(at, data.length);
    M._free(at);
    if (ok) {
      // What the file had that the document does not take (the reader's sentence), for Open and Save to say.
      const skipped = text(M._orv_message());
      endLesson();
      documentKept(name, skipped);
      frameAll(VIEW.frameAll);
      say(skipped ? `Opened ${name}. ${skipped}` : "");
    } else {
      say("Cannot open this OBJ file: " + text(M._orv_message()) + " (the document is unchanged)");
    }
    changed();
    return ok === 1;
  }

  // ---- lessons: a session played in a fresh tool, step by step ----

  // The script's commands in steps: each step is one thing a user does (a click, a key, a turn of the
  // view) with the settings before it and the checks after it; its sentence is the comment above it, or
  // the one before it still going on; comments above its checks are notes to it.
  function lessonSteps(script, count) {
    const lines = script.split(/\r\n|\r|\n/);
    const commentAbove = new Map();
    let block = [];
    lines.forEach((line, i) => {
      const t = line.trim();
      if (t.startsWith("#")) block.push(t.replace(/^#\s?/, ""));
      else if (t) { commentAbove.set(i + 1, block.join(" ")); block = []; }
    });
    const steps = [];
    let sentence = "";
    for (let i = 0; i < count; ++i) {
      const verb = text(M._orv_lesson_text(i)).split(/\s+/)[0];
      const comment = i === 0 ? "" : commentAbove.get(M._orv_lesson_line(i)) || "";
      const action = ACTIONS.has(verb);
      const last = steps[steps.length - 1];
      if (action && (!last || last.action >= 0)) steps.push({ start: i, end: i + 1, action: -1, sentence: "", note: "" });
      else if (!last) steps.push({ start: i, end: i + 1, action: -1, sentence: "", note: "" });
      const step = steps[steps.length - 1];
      step.end = i + 1;
      if (action) {
        step.action = i;
        if (comment) sentence = comment;
        step.sentence = step.sentence || sentence;
      } else if (comment) {
        if (step.action >= 0) step.note = comment; else sentence = comment;
      }
    }
    return steps;
  }

  async function openLesson(name, script) {
    const keep = M;
    await freshModule();
    const ok = withString(name, (n) => withString(script, (t) => M._orv_lesson(n, t)));
    hostless = false;
    if (!ok) {
      const message = text(M._orv_message());
      M = keep;
      sizes = [];
      fitPanes();
      say("This lesson has errors:\n" + message);
      return false;
    }
    // A closing "stop" is left out: the lesson leaves the tool running for the user to go on.
    let count = M._orv_lesson_count();
    if (count > 0 && text(M._orv_lesson_text(count - 1)) === "stop") count -= 1;
    const layoutBefore = lesson ? lesson.layoutBefore : layout;
    lesson = { name, script, steps: lessonSteps(script, count), next: 0, layoutBefore, playing: null, chosen: $("lesson").value };
    // The lessons were recorded in the sandbox's panes; their pointer positions are its pixels.
    setLayout("sandbox");
    $("lesson-panel").hidden = false;
    $("lesson-comment").textContent = text(M._orv_lesson_comment());
    $("lesson-sentence").textContent = `${lesson.steps.length} steps: Next goes one step at a time, Play goes on by itself.`;
    $("lesson-line").textContent = name;
    documentKept(name.replace(/\.txt$/, "") + ".obj", "");
    say("");
    changed();
    return true;
  }
  function lessonOver() { return !lesson || lesson.next >= lesson.steps.length; }
  // Play and Next go on with the lesson under way, unless another one has been chosen since.
  function lessonGoesOn() { return !lessonOver() && lesson.chosen === $("lesson").value; }
  // A new document ends the lesson: its steps no longer fit.
  function endLesson() {
    if (!lesson) return;
    if (lesson.playing) lesson.playing.stop = true;
    if (!lessonOver()) setLayout(lesson.layoutBefore);
    lesson = null;
    $("lesson-panel").hidden = true;
  }
  // One lesson command at a time: a click while another is still at work is dropped.
  function once(work) {
    return async () => {
      if (busy) return false;
      busy = work();
      try { return await busy; } finally { busy = null; }
    };
  }
  // Runs the next step; false when it failed.
  function lessonStep() {
    if (lessonOver()) return false;
    const step = lesson.steps[lesson.next++];
    let ok = 1;
    for (let i = step.start; i < step.end && ok; ++i) ok = M._orv_lesson_step(i);
    const total = lesson.steps.length;
    $("lesson-sentence").textContent = `Step ${lesson.next} of ${total}: ${step.sentence || "…"}` + (step.note ? ` (${step.note})` : "");
    const at = step.action >= 0 ? step.action : step.start;
    $("lesson-line").textContent = `${lesson.name}:${M._orv_lesson_line(at)}: ${text(M._orv_lesson_text(at))}`;
    say(text(M._orv_message()));
    if (!ok) lesson.next = total;
    if (lesson.next >= total) {
      $("lesson-line").textContent += "  — the lesson is over; go on by hand";
      setLayout(lesson.layoutBefore);
    }
    documentKept(doc.name, "");
    changed();
    return ok === 1;
  }
  async function chosenLesson() {
    const name = $("lesson").value;
    const script = await fetch("lessons/" + name).then((r) => r.text());
    return openLesson(name, script);
  }
  // Runs the lesson to its end, a step each delay milliseconds (0: at once); a second Play pauses it.
  async function playLesson(delay) {
    if (busy) return false;
    if (lesson && lesson.playing) { lesson.playing.stop = true; return false; }
    if (!lessonGoesOn()) {
      if (!mayDiscard("Play the lesson")) return false;
      if (!(await once(chosenLesson)())) return false;
    }
    const run = { stop: false };
    lesson.playing = run;
    $("lesson-play").textContent = "Pause";
    try {
      while (!lessonOver() && !run.stop) {
        lessonStep();
        if (delay > 0) await new Promise((r) => setTimeout(r, delay));
      }
    } finally {
      if (lesson && lesson.playing === run) lesson.playing = null;
      $("lesson-play").textContent = "Play";
    }
    return shown.message === "";
  }
  async function nextStep() {
    if (lesson && lesson.playing) return;
    if (!lessonGoesOn()) {
      if (!mayDiscard("Start the lesson")) return;
      if (!(await chosenLesson())) return;
    }
    lessonStep();
  }
  // One step back: the lesson again in a fresh tool, up to the step before.
  async function backStep() {
    if (!lesson || lesson.playing || lesson.next === 0) return;
    const target = lesson.next - 1;
    if (!(await openLesson(lesson.name, lesson.script))) return;
    while (lesson.next < target) lessonStep();
    if (target === 0) $("lesson-sentence").textContent = "The lesson is back at its start.";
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
  $("new-scene").onclick = () => { if (mayDiscard("Make a new scene")) newScene(Number($("scene").value), Number($("scene-size").value)); };
  $("save-obj").onclick = saveObj;
  $("open-obj-button").onclick = () => { if (mayDiscard("Open a file")) $("open-obj").click(); };
  $("open-obj").onchange = async (e) => { const f = e.target.files[0]; if (f) openObj(await f.arrayBuffer(), f.name); e.target.value = ""; };
  $("open-lesson-button").onclick = () => { if (mayDiscard("Play a lesson")) $("open-lesson").click(); };
  $("open-lesson").onchange = async (e) => {
    const f = e.target.files[0];
    if (f && (await openLesson(f.name, await f.text()))) playLesson(Number($("lesson-speed").value));
    e.target.value = "";
  };
  // Play runs on after its opening; a second Play pauses it.
  $("lesson-play").onclick = () => playLesson(Number($("lesson-speed").value));
  $("lesson-step").onclick = once(nextStep);
  $("lesson-back").onclick = once(backStep);
  $("frame").onclick = () => frameAll(VIEW.frame);
  $("reset-views").onclick = resetViews;
  $("layout").onchange = (e) => { setLayout(e.target.value, onePane); e.target.blur(); };
  $("help-button").onclick = () => {
    $("help").hidden = !$("help").hidden;
    $("help-button").setAttribute("aria-expanded", String(!$("help").hidden));
    fitPanes();
  };
  // The first visit says what the tool is; the panel stays closed once the user has started.
  try {
    $("welcome").hidden = localStorage.getItem("orvinel-welcomed") === "1";
  } catch {
    $("welcome").hidden = false;
  }
  $("welcome-close").onclick = () => {
    $("welcome").hidden = true;
    try { localStorage.setItem("orvinel-welcomed", "1"); } catch {}
    fitPanes();
  };

  // For tests and benchmarks: the page's own operations, and the module of the moment.
  window.orvinel = {
    module: () => M, objText, openObj: (s, name) => openObj(new TextEncoder().encode(s), name), newScene, undo, redo,
    openLesson, lessonStep, playLesson, backStep, redraw, setLayout, message: () => shown.message,
    status: () => [$("status-text").textContent, $("status-gloss").textContent], edited: () => doc.edited,
    ready: start().then(() => { window.orvinel.activeAt = performance.now(); }),
  };
})();
