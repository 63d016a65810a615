// Starts Debian's Chromium headless through puppeteer-core (never a downloaded browser): the program from
// ORVINEL_CHROMIUM, else chromium on PATH.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

function findChromium() {
  if (process.env.ORVINEL_CHROMIUM) return process.env.ORVINEL_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(dir, name);
      try { fs.accessSync(candidate, fs.constants.X_OK); return candidate; } catch {}
    }
  }
  throw new Error("no chromium on PATH (install Debian's chromium or set ORVINEL_CHROMIUM)");
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "orvinel-chromium-"));
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`];
  // Chromium's sandbox refuses to run as root; elsewhere it stays on.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args,
                                           defaultViewport: { width: 1300, height: 900 } });
  // The profile goes when the browser has exited.
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 100 });
  };
  return browser;
}

module.exports = { launch };
