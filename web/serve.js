// A static file server for the playground on 127.0.0.1 only: serves the regular files of one folder (.wasm
// as application/wasm, which the browser needs to compile it), refuses every path outside it, and prints its
// address. Every request is answered or refused and none ends the process; only requests addressed to
// 127.0.0.1:PORT or localhost:PORT are served, so a page of another name that resolves here (DNS
// rebinding) reads nothing. Usage: node web/serve.js FOLDER [PORT]   (port 0 or none: any free port)
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const TYPES = { ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
                ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".json": "application/json",
                ".txt": "text/plain; charset=utf-8", ".obj": "text/plain; charset=utf-8" };

function refuse(response, status, text, headers = {}) {
  if (response.headersSent) {
    response.destroy();
    return;
  }
  response.writeHead(status, { "Content-Type": "text/plain; charset=utf-8", ...headers }).end(text);
}

// The file a request names, or null: only regular files inside the folder, links followed. It is opened
// without blocking (a FIFO put in its place after the check must not hold the server) and checked again
// through the open handle.
async function regularFile(root, name) {
  const real = await fs.promises.realpath(path.resolve(root, "." + name));
  if (real !== root && !real.startsWith(root + path.sep)) return null;
  if (!(await fs.promises.stat(real)).isFile()) return null;
  const handle = await fs.promises.open(real, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK);
  try {
    if (!(await handle.stat()).isFile()) return null;
    return { real, data: await handle.readFile() };
  } finally {
    await handle.close();
  }
}

async function answer(root, port, request, response) {
  const host = (request.headers.host || "").toLowerCase();
  if (host !== `127.0.0.1:${port}` && host !== `localhost:${port}`) {
    refuse(response, 421, "this server answers only to 127.0.0.1 and localhost");
    return;
  }
  if (request.method !== "GET" && request.method !== "HEAD") {
    refuse(response, 405, "method not allowed", { Allow: "GET, HEAD" });
    return;
  }
  let name;
  try {
    name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
  } catch {
    name = null;
  }
  if (name === null || name.includes("\0")) {
    refuse(response, 400, "bad request");
    return;
  }
  if (name.endsWith("/")) name += "index.html";
  let file = null;
  try {
    file = await regularFile(root, name);
  } catch {
    // A path that does not exist, cannot be read or is no file: the same answer as a missing one.
  }
  if (file === null) {
    refuse(response, 404, "not found");
    return;
  }
  response.writeHead(200, { "Content-Type": TYPES[path.extname(file.real)] || "application/octet-stream",
                            "Content-Length": file.data.length, "Cache-Control": "no-store",
                            "X-Content-Type-Options": "nosniff" });
  response.end(request.method === "HEAD" ? undefined : file.data);
}

function serve(folder, port) {
  const root = fs.realpathSync(folder);
  const server = http.createServer((request, response) => {
    answer(root, server.address().port, request, response).catch(() => refuse(response, 500, "server error"));
  });
  // A request that is not HTTP: refused on its own connection.
  server.on("clientError", (error, socket) => {
    if (socket.writable) socket.end("HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n");
    else socket.destroy();
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const folder = process.argv[2];
  const port = Number(process.argv[3] || 0);
  if (!folder || !fs.existsSync(path.join(folder, "index.html"))) {
    console.error("usage: node web/serve.js PLAYGROUND_FOLDER [PORT]  (build it: cmake --build --preset wasm)");
    process.exit(2);
  }
  serve(folder, port).then((server) => {
    console.log(`Orvinel playground: http://127.0.0.1:${server.address().port}/  (Ctrl+C stops it)`);
  }, (error) => {
    console.error(`cannot serve on 127.0.0.1:${port}: ${error.message}`);
    process.exit(1);
  });
}
