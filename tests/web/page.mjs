// The pieces the browser test is made of: a static server on 127.0.0.1, Chromium started the
// way this machine allows, touches through the DevTools protocol, and the page's probe.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";
import { chromium } from "playwright-core";

const TYPES = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream" };

// Serves `root` as any static web server would: files by path, nothing else.
// `routes` answer a few paths themselves (a remote configuration), a route ending in "/" all
// paths under it; each asked path is counted.
export async function serve(root, routes = {}) {
  const asked = new Map();
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    asked.set(name, (asked.get(name) ?? 0) + 1);
    const route = routes[name] ?? Object.entries(routes).find(([p]) => p.endsWith("/") && name.startsWith(p))?.[1];
    if (route) {
      route(request, response);
      return;
    }
    const file = path.join(root, path.normalize(name === "/" ? "/index.html" : name));
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { "Content-Type": TYPES[path.extname(file)] ?? "application/octet-stream" });
      response.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { server, asked, origin: `http://127.0.0.1:${server.address().port}` };
}

// Chromium from $CHROMIUM or PATH. Without the background services off, this machine's closed
// network refuses Chromium's own connections at every start.
export async function launchChromium() {
  let executablePath = process.env.CHROMIUM;
  if (!executablePath) {
    const found = spawnSync("sh", ["-c", "command -v chromium || command -v chromium-browser"], { encoding: "utf8" });
    executablePath = found.stdout.trim();
  }
  if (!executablePath) throw new Error("Chromium not found: install it or set CHROMIUM");
  return chromium.launch({
    executablePath,
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
           "--disable-quic"],
  });
}

// What a phone held upright offers: a touch screen at three device pixels per CSS pixel.
export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

export class Finger {
  static HOLD_MS = 80;  // how long a tap presses
  constructor(cdp) { this.cdp = cdp; }
  async send(type, point) {
    await this.cdp.send("Input.dispatchTouchEvent",
                        { type, touchPoints: point ? [{ x: point.x, y: point.y, id: 1, radiusX: 4, radiusY: 4 }] : [] });
  }
  async tap(at) {
    await this.send("touchStart", at);
    await new Promise((r) => setTimeout(r, Finger.HOLD_MS));
    await this.send("touchEnd");
  }
  // A drag a person makes: press, a steady slide over about half a second, release.
  async drag(from, to, steps = 24) {
    await this.send("touchStart", from);
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.send("touchMove", { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t });
      await new Promise((r) => setTimeout(r, 20));
    }
    await new Promise((r) => setTimeout(r, 80));
    await this.send("touchEnd");
  }
}

// Headless Chromium never reports a page as hidden (one behind another tab, or minimised,
// stays "visible" and only gets fewer animation frames), so the page is told what a phone's
// browser tells it when the player switches away and back.
export async function showPage(page, visible) {
  await page.evaluate((visible) => {
    if (visible) {
      delete document.visibilityState;
      delete document.hidden;
    } else {
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
      Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    }
    document.dispatchEvent(new Event("visibilitychange"));
  }, visible);
}

export const probe = (page) => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._nf_page_probe())));

// Polls `check` (an async function answering a truthy value) until it answers or time is up.
export async function until(what, check, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 200));
  }
}

// How many colours a screenshot holds, counted in the page from the PNG itself.
export async function distinctColours(page, png) {
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = "data:image/png;base64," + base64;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length && seen.size < 4096; i += 4 * 97)
      seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return seen.size;
  }, png.toString("base64"));
}

// The bytes a browser downloads for the page, each file compressed as a server would.
export function downloadSize(root) {
  let raw = 0, compressed = 0;
  for (const name of fs.readdirSync(root)) {
    const data = fs.readFileSync(path.join(root, name));
    raw += data.length;
    compressed += zlib.gzipSync(data, { level: 9 }).length;
  }
  return { raw, compressed };
}

export const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[sorted.length >> 1] : NaN;
};
export const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))] : NaN;
};

// A WebDAV-like document store: GET and PUT of files by path, for one bearer token. A PUT
// under a "full" folder answers 507, as a store out of space does.
export function davStore(token) {
  const files = new Map();
  const store = { files, busy: 0 };  // busy: uploads still being received
  store.handle = (request, response) => {
    const name = new URL(request.url, "http://127.0.0.1").pathname;
    if (request.headers.authorization !== `Bearer ${token}`) return response.writeHead(401).end();
    if (request.method === "GET") {
      if (!files.has(name)) return response.writeHead(404).end();
      response.writeHead(200, { "Content-Type": "application/json" });
      return response.end(files.get(name));
    }
    if (request.method !== "PUT") return response.writeHead(405, { Allow: "GET, PUT" }).end();
    const chunks = [];
    store.busy++;
    request.on("close", () => store.busy--);
    request.on("data", (chunk) => chunks.push(chunk));
    request.on("end", () => {
      if (name.includes("/full/")) return response.writeHead(507).end();
      const existed = files.has(name);
      files.set(name, Buffer.concat(chunks).toString("utf8"));
      response.writeHead(existed ? 204 : 201).end();
    });
  };
  return store;
}

// Rewrites one saved file where the page keeps it (IndexedDB), from a page of the same origin
// that does not run the game, so no save of the game's can come in between. `edit` gets the
// old text and `arg`.
export async function editSavedFile(page, origin, file, edit, arg = null) {
  await page.goto(origin + "/blank");
  await page.evaluate(async ({ file, edit, arg }) => {
    const ask = (request) => new Promise((resolve, reject) => {
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    const db = await ask(indexedDB.open("/save"));
    const store = db.transaction("FILE_DATA", "readwrite").objectStore("FILE_DATA");
    const entry = await ask(store.get(file));
    const text = (0, eval)(edit)(new TextDecoder().decode(entry.contents), arg);
    entry.contents = new TextEncoder().encode(text);
    entry.timestamp = new Date();
    await ask(store.put(entry, file));
    db.close();
  }, { file, edit: edit.toString(), arg });
}
