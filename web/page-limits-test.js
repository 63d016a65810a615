// The page's module at its limits, under Node (no browser): what Save writes must open again, a document
// beyond the reader's caps is refused with a message, a refused line is quoted short, and a file that
// exhausts the module's memory ends in a message with the document kept and the page still working.
// Usage: node --no-experimental-fetch web/page-limits-test.js PLAYGROUND_FOLDER
"use strict";
const path = require("path");

const folder = process.argv[2];
let failures = 0;
function check(ok, what, detail = "") {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${ok || !detail ? "" : ": " + detail}`);
  if (!ok) failures += 1;
}

async function main() {
  const M = await require(path.resolve(folder, "orvinel-web.js"))();
  const text = (size) => (size > 0 ? M.UTF8ToString(M._orv_text(), size) : "");
  const message = () => text(M._orv_message());
  const counts = () => [0, 1, 2].map((which) => M._orv_count(which)).join(" ");
  function withText(value, work) {
    const bytes = Buffer.from(value, "utf8");
    const at = M._malloc(bytes.length + 1);
    M.HEAPU8.set(bytes, at);
    M.HEAPU8[at + bytes.length] = 0;
    try { return work(at, bytes.length); } finally { M._free(at); }
  }
  const open = (obj) => withText(obj, (at, size) => M._orv_open_obj(at, size));
  const file = "/work/limits.obj";
  // Save: the text written, or null with the module's message.
  function save() {
    try { M.FS.unlink(file); } catch {}
    if (!withText(file, (at) => M._orv_save_obj(at))) return null;
    return M.FS.readFile(file, { encoding: "utf8" });
  }
  // What the page saves it can open: either Save refuses with a message and writes nothing, or the file
  // opens again as the same document.
  function savedOpens(what) {
    const before = counts();
    const saved = save();
    if (saved === null) {
      check(message() !== "" && !M.FS.analyzePath(file).exists, `${what}: Save refuses with a message and writes nothing`, message());
      return null;
    }
    check(open(saved) === 1, `${what}: the saved file opens`, message());
    check(counts() === before, `${what}: the opened file has the saved counts`, `${before} / ${counts()}`);
    const again = save();
    check(again === saved, `${what}: the opened file saves as it was saved`);
    return saved;
  }

  check(M._orv_open() === 1, "the tool starts", message());

  // A refused line is quoted, but only its start: a line of a megabyte must not be copied into the message.
  const long = "v 1 2 " + "x".repeat(1 << 20);
  check(open(long) === 0, "a vertex line of a megabyte is refused");
  check(message().length < 200 && message().includes(long.slice(0, 80)) && !message().includes(long.slice(0, 81)),
        "its message quotes the first 80 characters", message().slice(0, 300));

  // Over the vertex cap: a document of a million vertices (the most a file may hold) and a sphere more.
  const million = "o small\n" + "v 0 0 0\n".repeat(10) + "o big\n" + "v 1 1 1\n".repeat(1000000 - 10);
  check(open(million) === 1, "a file of a million vertices opens", message());
  savedOpens("a million vertices");
  check(M._orv_scene(2, 100) > 10, "the small object becomes a sphere", message());
  check(save() === null && /1000000/.test(message()), "Save refuses a document over the vertex cap, naming it", message());
  check(!M.FS.analyzePath(file).exists, "and writes nothing");

  // The biggest grid the page makes: its file may be over the reader's size cap.
  check(open("v 0 0 0\n") === 1, "a small file opens");
  check(M._orv_scene(3, 1000000) > 0, "the page makes its biggest grid", message());
  savedOpens("the biggest grid");
  check(M._orv_scene(0, 0) === 0, "an empty scene is made", message());
  check(savedOpens("an empty document") !== null, "an empty document saves and opens again");

  // Memory exhausted: a file of empty objects, small enough to be read, too many to be held.
  check(open("o tri\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n") === 1, "a triangle opens");
  const kept = counts();
  const objects = "o\n".repeat(40000000);
  check(open(objects) === 0, "forty million empty objects are refused");
  check(/ran out of memory/.test(message()), "with a message that the page ran out of memory", message());
  check(/ran out of memory/.test(text(M._orv_failure())), "the failure is there for the page to show");
  check(text(M._orv_failure()) === "", "and is shown once");
  check(counts() === kept, "the document is kept", counts());
  check(M._orv_frame_begin() === 3, "the panes still draw it", String(M._orv_frame_begin()));
  check(open("v 0 0 0\nv 2 0 0\nv 0 2 0\nv 2 2 0\nf 1 2 4 3\n") === 1, "a file opens after it", message());

  console.log(`page limits test: ${failures === 0 ? "passed" : failures + " failed"}`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((e) => { console.error(e); process.exit(1); });
