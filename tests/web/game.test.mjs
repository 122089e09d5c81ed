// The browser build on a phone-sized touch screen in headless Chromium: past the splash,
// through the tutorial with real touches, the back gesture, the saves in IndexedDB across
// reloads, and the figures of the page (download, first frame, frame time).
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";
import { davStore, distinctColours, downloadSize, editSavedFile, Finger, launchChromium, median, percentile, PHONE,
         probe, serve, showPage, until } from "./page.mjs";

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const root = process.env.NF_WEB_DIR ?? path.join(repo, "build/web");
const shots = process.env.NF_WEB_SHOTS ?? path.join(repo, "build/web-test");

// Error lines the game writes by design when no outside service is configured (the same ones
// the desktop's headless run expects).
const EXPECTED_ERRORS = ["connecting failure", "RemoteConfig: could not resolve all dependencies",
                         "Reminders cannot reach the desktop"].map((text) => "[error] " + text)
  // Chromium's note that it sent a touch as not cancelable (the game still gets the touch).
  .concat(["Ignored attempt to cancel a touchstart event with cancelable=false"]);

// An older configuration than the built-in one: read, compared, and not adopted.
const REMOTE_CONFIG = { version: "0.0.1" };

// The cloud store of the test's own server, and the token it accepts.
const CLOUD_TOKEN = "tok-5c1d9e";
const dav = davStore(CLOUD_TOKEN);

let served, browser, context, page, finger;
const errors = [];
const figures = {};

async function open(url = served.origin + "/?seed=7", p = page) {
  await p.goto(url);
  await until("the first drawn frame", () => p.evaluate(() => window.Module?.nfFirstFrameAt !== undefined), 60);
}

async function shot(name) {
  const png = await page.screenshot({ path: path.join(shots, name + ".png") });
  return png;
}

async function intoTheGame(p = page, f = finger) {
  const at = await until("the splash's tap prompt", async () => (await probe(p)).tapToPlay, 60);
  if (p === page) await shot("splash");
  await f.tap(at);
  return until("the game scene", async () => {
    const state = await probe(p);
    return state.scene === "sapce" && state.ships !== undefined && state;
  }, 30);
}

// One gesture of the tutorial: merge a pair when there is one, else what the mentor asks.
async function tutorialStep(state) {
  const ready = state.ships.filter((s) => s.idle && s.at);
  const pair = ready.find((a) => ready.some((b) => b !== a && b.level === a.level));
  if (state.moving && pair) {
    const partner = ready.find((b) => b !== pair && b.level === pair.level);
    await finger.drag(pair.at, partner.at);
    return "merge";
  }
  if (state.firing && ready.length) {
    await finger.tap(ready[0].at);
    return "tap";
  }
  if (state.moving && ready.length) {
    const from = ready[0].at, to = state.fieldMiddle;
    const dx = to.x - from.x, dy = to.y - from.y, length = Math.hypot(dx, dy) || 1;
    await finger.drag(from, { x: from.x + (dx / length) * 60, y: from.y + (dy / length) * 60 });
    return "drag";
  }
  return null;
}

// Plays on until a popup with a back action is open (the flying free chest opens one),
// answering those that must be answered with a tap; then `back` must close it.
async function closeAPopupWith(name, back) {
  let seen = null;  // where the flying chest was, and when
  const shown = await until(`a popup for ${name}`, async () => {
    const asked = Date.now();
    const state = await probe(page);
    if (state.popup && state.backActions > 0) return state;
    if (state.popup && state.popupAt) await finger.tap(state.popupAt);
    else if (state.flyingChest) {
      // It flies on while the touch is on its way (up to a frame to be seen, and the press
      // itself): aim where it will be then, from its speed between two looks.
      const at = state.flyingChest;
      if (seen && Math.abs(at.x - seen.at.x) < PHONE.viewport.width / 2) {
        const lead = Date.now() - asked + Number(figures.frame_ms_median ?? 100) + Finger.HOLD_MS / 2;
        const ms = asked - seen.asked;
        await finger.tap({ x: at.x + ((at.x - seen.at.x) / ms) * lead, y: at.y + ((at.y - seen.at.y) / ms) * lead });
        seen = null;
      } else {
        seen = { at, asked };
      }
    }
    return null;
  }, 120);
  await until(`${name} to close ${shown.popup}`, async () => {
    if ((await probe(page)).popup !== shown.popup) return true;
    await back();  // a popup takes it once it has popped in
    return false;
  }, 15);
}

// A browser profile of its own (its own storage) whose game keeps its cloud copy at `path`
// on the test's server, with `token` in the tab's session storage.
async function cloudProfile(path, token) {
  const own = await browser.newContext(PHONE);
  await own.addInitScript((token) => sessionStorage.setItem("nebulaFleet.cloudToken", token), token);
  const p = await own.newPage();
  const lines = [];
  p.on("console", (message) => lines.push(message.text()));
  p.on("pageerror", (error) => lines.push("page error: " + error.message));
  await open(`${served.origin}/?seed=7&cloud=${path}`, p);
  return { context: own, page: p, lines, finger: new Finger(await own.newCDPSession(p)) };
}

// Hiding the tab saves the profile, locally and to the cloud; the tab is shown again after.
// A copy to IndexedDB that was already running when the tab hid ends without the new save,
// which only its follow-up carries: wait until no copy is running any more.
async function hideAndSave(p) {
  const saves = await p.evaluate(() => Module.nfSaves.done);
  await showPage(p, false);
  await until("the save on hiding to reach IndexedDB",
              () => p.evaluate((n) => Module.nfSaves.done > n && !Module.nfSaves.running, saves), 15);
  await showPage(p, true);
}

before(async () => {
  assert.ok(fs.existsSync(path.join(root, "index.html")), `no page in ${root}: run make web first`);
  fs.mkdirSync(shots, { recursive: true });
  served = await serve(root, {
    "/blank": (request, response) => {
      response.writeHead(200, { "Content-Type": "text/html" });
      response.end('<!doctype html><title>blank</title><link rel="icon" href="data:,">');
    },
    "/dav/": dav.handle,
    "/remote-config": (request, response) => {
      response.writeHead(200, { "Content-Type": "application/json" });
      response.end(JSON.stringify(REMOTE_CONFIG));
    },
  });
  browser = await launchChromium();
  context = await browser.newContext(PHONE);
  page = await context.newPage();
  page.on("console", (message) => {
    if (message.type() === "error" && !EXPECTED_ERRORS.some((known) => message.text().startsWith(known)))
      errors.push(message.text());
  });
  page.on("pageerror", (error) => errors.push("page error: " + error.message));
  finger = new Finger(await context.newCDPSession(page));
});

after(async () => {
  await browser?.close();
  served?.server.close();
  if (Object.keys(figures).length) {
    fs.writeFileSync(path.join(shots, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
    console.log("web figures: " + Object.entries(figures).map(([k, v]) => `${k}=${v}`).join(" "));
  }
});

describe("the game in a phone's browser", () => {
  test("the page fills the phone upright, draws sharp and starts in its first frame", async () => {
    // From navigation to the first drawn frame, over a few loads.
    const firstFrames = [];
    for (let i = 0; i < 5; ++i) {
      await open();
      firstFrames.push(await page.evaluate(() => Module.nfFirstFrameAt));
    }
    figures.first_frame_ms_median = Math.round(median(firstFrames));
    const canvas = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight };
    });
    await until("the canvas to take the page's size", async () => {
      const c = await page.evaluate(() => document.getElementById("canvas").width);
      return c === PHONE.viewport.width * PHONE.deviceScaleFactor;
    }, 10);
    assert.equal(canvas.cssWidth, PHONE.viewport.width);
    assert.equal(canvas.cssHeight, PHONE.viewport.height);
    const size = downloadSize(root);
    figures.download_mb = (size.raw / 1e6).toFixed(2);
    figures.download_gzip_mb = (size.compressed / 1e6).toFixed(2);
  });

  test("a tap passes the splash and real drags and taps complete the tutorial", async () => {
    await intoTheGame();
    // The page's audio runs from the first tap on, as browsers allow.
    await until("the sound to start", () => page.evaluate(() => Module.SDL2?.audioContext?.state === "running"), 10);
    const done = [];
    const state = await until("the end of the tutorial", async () => {
      const now = await probe(page);
      if (now.introPassed && !now.tutorial) return now;
      if (!now.paused) {
        const gesture = await tutorialStep(now);
        if (gesture) {
          done.push(gesture);
          if (done.length === 1) await shot("tutorial");
          await new Promise((r) => setTimeout(r, 400));
        }
      }
      return null;
    }, 300);  // a few dozen gestures at the frame rate a loaded machine's software GL gives
    assert.ok(done.includes("drag") && done.includes("tap") && done.includes("merge"), done.join(","));
    assert.equal(state.world, 1);
    const colours = await distinctColours(page, await shot("game"));
    assert.ok(colours > 64, `the canvas shows only ${colours} colours`);
  });

  test("the game runs one frame per display refresh in play", async () => {
    const sample = await page.evaluate(() => new Promise((resolve) => {
      const stamps = [];
      let first;
      const step = (t) => {
        stamps.push(t);
        if (stamps.length === 1) first = Module.nfFrames;
        if (stamps.length < 180) requestAnimationFrame(step);
        else resolve({ stamps, frames: Module.nfFrames - first, cpu: Module.nfFrameMs.slice(-(Module.nfFrames - first)) });
      };
      requestAnimationFrame(step);
    }));
    const intervals = sample.stamps.slice(1).map((t, i) => t - sample.stamps[i]);
    figures.frame_ms_median = median(intervals).toFixed(1);
    figures.frame_ms_p95 = percentile(intervals, 0.95).toFixed(1);
    figures.frame_cpu_ms_median = median(sample.cpu).toFixed(2);
    // Paced by the display: neither a timer of its own nor skipped refreshes.
    assert.ok(Math.abs(sample.frames - intervals.length) <= 2,
              `${sample.frames} game frames in ${intervals.length} display refreshes`);
  });

  test("a hidden tab draws nothing until it is shown again", async () => {
    const frames = () => page.evaluate(() => Module.nfFrames);
    const saves = await page.evaluate(() => Module.nfSaves.done);
    await showPage(page, false);
    const hidden = await frames();
    await new Promise((r) => setTimeout(r, 1500));
    assert.equal(await frames(), hidden, "frames went on in a hidden tab");
    // Hiding is the moment a phone may end the page: the game saved.
    await until("the save on hiding", () => page.evaluate((n) => Module.nfSaves.done > n, saves), 10);
    await showPage(page, true);
    await until("frames again", async () => (await frames()) > hidden + 5, 10);
  });

  test("the back gesture closes a popup and stays on the page", async () => {
    await closeAPopupWith("the back gesture", () => page.goBack());
    assert.equal(new URL(page.url()).origin, served.origin, "the back gesture left the page");
  });

  test("a reload goes on where the game was", async () => {
    await until("the save to reach IndexedDB", () => page.evaluate(() => Module.nfSaves.done > 0 && !Module.nfSaves.running));
    const before = await probe(page);
    await open();
    const state = await intoTheGame();
    assert.equal(state.introPassed, true);
    assert.equal(state.tutorial, false);
    assert.equal(state.world, before.world);
    await shot("reloaded");
  });

  test("Escape closes a popup", async () => {
    // The free chest flies again for a profile whose last one is long past.
    await editSavedFile(page, served.origin, "/save/profile.json",
                        (text) => JSON.stringify({ ...JSON.parse(text), lastTimeFreeChest: 1620 }));
    await open();
    await intoTheGame();
    await closeAPopupWith("Escape", () => page.keyboard.press("Escape"));
  });

  test("a reload in the middle of a save leaves a readable profile", async () => {
    // Hiding the tab saves at once; the reload comes before IndexedDB has answered.
    await page.evaluate(() => Module._nf_browser_visibility(0));
    await page.reload();
    await until("the first drawn frame", () => page.evaluate(() => window.Module?.nfFirstFrameAt !== undefined), 60);
    const text = await page.evaluate(() => Module.FS.readFile("/save/profile.json", { encoding: "utf8" }));
    assert.doesNotThrow(() => JSON.parse(text), "profile.json after the reload");
    assert.equal(JSON.parse(text).introPassed, true);
  });

  test("an unreadable profile is kept aside and the game goes on from the last good copy", async () => {
    await editSavedFile(page, served.origin, "/save/profile.json", () => "{ not json");
    await open();
    const state = await intoTheGame();
    assert.equal(state.introPassed, true, "the game did not go on from the backup");
    // Kept aside before the next save writes over it.
    await until("the unreadable profile kept aside", async () => {
      const names = await page.evaluate(() => Module.FS.readdir("/save"));
      return names.some((n) => n.startsWith("profile.json.corrupt-"));
    }, 30);
    // The game says why it started anew; that error is this test's own doing.
    const reported = errors.filter((e) => e.startsWith("[error] Can't read profile.json"));
    assert.ok(reported.length > 0, "the unreadable profile was not reported");
    errors.splice(0, errors.length, ...errors.filter((e) => !reported.includes(e)));
  });

  test("the remote configuration comes through the browser's fetch, with the desktop's outcomes", async () => {
    const cases = [
      { path: "/remote-config", log: "Config updated from server : " + JSON.stringify(REMOTE_CONFIG), error: null },
      { path: "/no-such-config", log: null, error: "[error] RemoteConfig: the server answered HTTP 404" },
    ];
    for (const c of cases) {
      const other = await context.newPage();
      const lines = [];
      other.on("console", (message) => lines.push(message.text()));
      await other.goto(`${served.origin}/?debug=1&remoteConfig=${c.path}`);
      await until(`the fetch of ${c.path}`, () => served.asked.get(c.path) > 0, 30);
      await until(`the outcome of ${c.path}`, () => lines.some((l) => l === (c.log ?? c.error) || l.startsWith(c.log ?? c.error)), 30);
      if (!c.error) assert.ok(!lines.some((l) => l.startsWith("[error] RemoteConfig")), lines.join("\n"));
      await other.close();
    }
  });

  test("the cloud copy goes up and comes down through the browser's fetch", async () => {
    const progress = await page.evaluate(() => Module.FS.readFile("/save/profile.json", { encoding: "utf8" }));
    const pilot = await cloudProfile("/dav/pilot", CLOUD_TOKEN);
    // A first visit: no copy up there yet, so hiding the tab puts one there.
    await until("the splash's tap prompt", async () => (await probe(pilot.page)).tapToPlay, 60);
    await hideAndSave(pilot.page);
    await until("the first cloud copy", () => dav.files.has("/dav/pilot/profile.json"), 15);
    // The same player with progress: the next copy carries it.
    await editSavedFile(pilot.page, served.origin, "/save/profile.json", (old, text) => text, progress);
    await open(`${served.origin}/?seed=7&cloud=/dav/pilot`, pilot.page);
    await until("the splash's tap prompt", async () => (await probe(pilot.page)).tapToPlay, 60);
    await hideAndSave(pilot.page);
    await until("the copy with the progress", () => JSON.parse(dav.files.get("/dav/pilot/profile.json")).introPassed, 15);
    // Another browser of the same player starts from that copy.
    const other = await cloudProfile("/dav/pilot", CLOUD_TOKEN);
    const state = await intoTheGame(other.page, other.finger);
    assert.equal(state.introPassed, true, "the second profile did not take the cloud copy");
    assert.equal(state.tutorial, false);
    assert.equal(state.world, JSON.parse(progress).world);
    for (const p of [pilot, other]) {
      assert.ok(!p.lines.some((l) => l.includes(CLOUD_TOKEN)), "the token reached the console");
      await p.context.close();
    }
  });

  test("a refused token and a failing upload are the desktop's errors, and the local save stands", async () => {
    const cases = [
      { path: "/dav/pilot", token: "not-the-token", error: "[error] RemoteProfile: cannot read the cloud copy: " +
        `${served.origin}/dav/pilot/profile.json answered HTTP 401` },
      { path: "/dav/full", token: CLOUD_TOKEN, error: "[error] RemoteProfile: Cloud save of profile.json failed: " +
        `${served.origin}/dav/full/profile.json answered HTTP 507` },
    ];
    // What these visitors could have written over: the player's copy, and the full store.
    await until("the earlier profiles' uploads to end", () => dav.busy === 0, 15);
    const written = () => [...dav.files].filter(([name]) => name === "/dav/pilot/profile.json" || name.startsWith("/dav/full/"));
    const before = written();
    for (const c of cases) {
      const visitor = await cloudProfile(c.path, c.token);
      await until("the splash's tap prompt", async () => (await probe(visitor.page)).tapToPlay, 60);
      await hideAndSave(visitor.page);
      await until(`the error for ${c.path}`, () => visitor.lines.includes(c.error), 15);
      const text = await visitor.page.evaluate(() => Module.FS.readFile("/save/profile.json", { encoding: "utf8" }));
      assert.doesNotThrow(() => JSON.parse(text), "the local profile after the cloud failed");
      assert.ok(!visitor.lines.some((l) => l.includes(c.token)), "the token reached the console");
      await visitor.context.close();
    }
    assert.deepEqual(written(), before, "a refused or failed request changed the cloud copies");
  });

  test("the console shows no error", () => {
    assert.deepEqual(errors, []);
  });
});
