// A static file server for the playground on 127.0.0.1 only: serves the files of one folder (.wasm as
// application/wasm, which the browser needs to compile it), refuses every path outside it, and prints its
// address. Usage: node web/serve.js FOLDER [PORT]   (port 0 or none: any free port)
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const TYPES = { ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
                ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".json": "application/json",
                ".txt": "text/plain; charset=utf-8", ".obj": "text/plain; charset=utf-8" };

function serve(folder, port) {
  const root = fs.realpathSync(folder);
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    } catch {
      response.writeHead(400).end("bad request");
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    const file = path.resolve(root, "." + name);
    fs.realpath(file, (error, real) => {
      // Only files inside the folder, links followed: no "..", no absolute paths, no links out.
      if (error || (real !== root && !real.startsWith(root + path.sep)) || request.method !== "GET") {
        response.writeHead(404).end("not found");
        return;
      }
      fs.readFile(real, (readError, data) => {
        if (readError) {
          response.writeHead(404).end("not found");
          return;
        }
        response.writeHead(200, { "Content-Type": TYPES[path.extname(real)] || "application/octet-stream",
                                  "Cache-Control": "no-store" });
        response.end(data);
      });
    });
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
