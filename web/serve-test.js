// The playground's file server probed as a hostile page or a careless user would: each probe must be
// answered (or refused) within a few seconds, and the server must still serve the folder afterwards.
// Usage: node web/serve-test.js
"use strict";
const fs = require("fs");
const http = require("http");
const net = require("net");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const { serve } = require("./serve.js");

let failures = 0;
function check(ok, what, detail = "") {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${ok || !detail ? "" : ": " + detail}`);
  if (!ok) failures += 1;
}

// One request; resolves to {status, headers, body}, or {error} when there is no answer in time.
function request(port, { method = "GET", url = "/", host = `127.0.0.1:${port}` } = {}) {
  return new Promise((resolve) => {
    const req = http.request({ host: "127.0.0.1", port, method, path: url, headers: { Host: host }, timeout: 3000 },
      (res) => {
        const chunks = [];
        res.on("data", (c) => chunks.push(c));
        res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks).toString() }));
      });
    req.on("timeout", () => { req.destroy(); resolve({ error: "no answer" }); });
    req.on("error", (e) => resolve({ error: e.message }));
    req.end();
  });
}
// Bytes sent as they stand (no HTTP client would send them); resolves to what came back.
function raw(port, bytes) {
  return new Promise((resolve) => {
    const socket = net.connect(port, "127.0.0.1", () => socket.end(bytes));
    let answer = "";
    socket.setTimeout(3000, () => { socket.destroy(); resolve("no answer"); });
    socket.on("data", (d) => { answer += d; });
    socket.on("close", () => resolve(answer));
    socket.on("error", () => resolve(answer));
  });
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "orvinel-serve-"));
  const folder = path.join(work, "site");
  fs.mkdirSync(path.join(folder, "lessons"), { recursive: true });
  fs.writeFileSync(path.join(folder, "index.html"), "<p>playground</p>");
  fs.writeFileSync(path.join(folder, "orvinel.wasm"), "\0asm");
  fs.writeFileSync(path.join(work, "secret.txt"), "outside");
  execFileSync("mkfifo", [path.join(folder, "pipe.txt")]);
  fs.symlinkSync(path.join(work, "secret.txt"), path.join(folder, "out.txt"));
  fs.symlinkSync("/dev/zero", path.join(folder, "zero.txt"));
  const server = await serve(folder, 0);
  const port = server.address().port;
  try {
    const index = await request(port);
    check(index.status === 200 && index.body === "<p>playground</p>", "the folder's index is served", JSON.stringify(index));
    const wasm = await request(port, { url: "/orvinel.wasm" });
    check(wasm.status === 200 && wasm.headers["content-type"] === "application/wasm", "a .wasm file as application/wasm", JSON.stringify(wasm.headers));
    const head = await request(port, { method: "HEAD" });
    check(head.status === 200 && head.body === "" && head.headers["content-length"] === "17",
          "HEAD answers as GET, without the body", JSON.stringify(head));

    // Refusals: [what, request options, the status expected].
    const refusals = [
      ["an encoded zero byte", { url: "/%00" }, 400],
      ["a zero byte inside a name", { url: "/index.html%00.txt" }, 400],
      ["a broken escape", { url: "/%E0%A4%A" }, 400],
      ["a path out of the folder", { url: "/../secret.txt" }, 404],
      ["an encoded path out of the folder", { url: "/%2e%2e/secret.txt" }, 404],
      ["a link out of the folder", { url: "/out.txt" }, 404],
      ["a link to a device", { url: "/zero.txt" }, 404],
      ["a FIFO in the folder", { url: "/pipe.txt" }, 404],
      ["a folder", { url: "/lessons" }, 404],
      ["a missing file", { url: "/nothing.js" }, 404],
      ["a POST", { method: "POST" }, 405],
      ["another host name (DNS rebinding)", { host: `attacker.example:${port}` }, 421],
      ["the loopback address on another port", { host: "127.0.0.1:1" }, 421],
      ["no port in the host", { host: "localhost" }, 421],
    ];
    for (const [what, options, status] of refusals) {
      const got = await request(port, options);
      check(got.status === status, `${what} is refused with ${status}`, JSON.stringify(got).slice(0, 300));
    }
    const local = await request(port, { host: `localhost:${port}` });
    check(local.status === 200, "localhost:PORT is served", JSON.stringify(local).slice(0, 300));

    // Many at once: a FIFO opened for reading would block until a writer came.
    const pipes = await Promise.all([1, 2, 3, 4, 5, 6].map(() => request(port, { url: "/pipe.txt" })));
    check(pipes.every((r) => r.status === 404), "six requests for the FIFO at once are all refused", JSON.stringify(pipes));
    const garbage = await raw(port, "NOT HTTP AT ALL\r\n\r\n");
    check(/^HTTP\/1\.1 400/.test(garbage), "a request that is not HTTP is refused", garbage);

    const after = await request(port);
    check(after.status === 200, "the server still serves after every probe", JSON.stringify(after).slice(0, 300));
  } finally {
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  console.log(`serve test: ${failures === 0 ? "passed" : failures + " failed"}`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((e) => { console.error(e); process.exit(1); });
