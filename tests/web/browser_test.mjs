// The browser build on a phone-sized headless Chromium, served by the project's server: the site
// is small and served compressed, the menu shows, a tap starts play, a scripted tap breaks a block
// or ends the level, the keyboard and a gamepad play it, a level recorded plays back, a level
// played is kept for the next visit to watch again (and a browser without IndexedDB plays on),
// the saved game survives a reload, the console stays free of errors, a level plays the same with frames
// held to 30 a second and one recorded there plays back the same, the page installs and starts offline, and it says what is wrong when it
// cannot draw or keep the game. Run by scripts/test-web; exits non-zero on any failure.
import { cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { chromium } from "playwright-core";
import { serve } from "./serve-web.mjs";

const site = process.argv[2];
const server = await serve(site);
// Opened to be captured: the drawing buffer is kept after each frame, so the checks can read it.
const url = server.url + "?capture";

const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
};

// What a phone downloads, gzipped: the files a first visit loads to play, and the whole site.
const servedFiles = readdirSync(site).filter((name) => !/\.(br|gz)$/.test(name));
const gzipBytes = (name) => statSync(join(site, existsSync(join(site, `${name}.gz`)) ? `${name}.gz` : name)).size;
const sum = (names) => names.reduce((total, name) => total + gzipBytes(name), 0);
const firstLoad = sum(["index.html", "huedrop.js", "huedrop.wasm", "huedrop.data"]);
const wholeSite = sum(servedFiles);
console.log(`gzip bytes: ${firstLoad} for the first load, ${wholeSite} for the whole site (${servedFiles.length} files)`);
check(wholeSite <= 500 * 1000, `the whole site is at most 500 KB gzipped (${(wholeSite / 1000).toFixed(1)} KB)`);

// The server sends the best encoding a browser takes, the wasm as wasm, and nothing outside the site.
const answer = (path, encodings) => new Promise((resolve, reject) => {
  const { hostname, port } = new URL(server.url);
  const headers = encodings ? { "Accept-Encoding": encodings } : {};
  const asked = request({ hostname, port, path: `/${path}`, headers }, (response) => {
    response.resume();
    response.on("end", () => resolve({ status: response.statusCode, type: response.headers["content-type"], encoding: response.headers["content-encoding"] ?? "identity" }));
  });
  asked.on("error", reject);
  asked.end();
});
const served = [
  ["huedrop.wasm", "br, gzip", 200, "application/wasm", "br"],
  ["huedrop.wasm", "gzip", 200, "application/wasm", "gzip"],
  ["huedrop.wasm", null, 200, "application/wasm", "identity"],
  ["icon-192.png", "br, gzip", 200, "image/png", "identity"],
  ["manifest.webmanifest", "gzip", 200, "application/manifest+json", "gzip"],
  ["huedrop.wasm.gz", "gzip", 404, undefined, "identity"],
  ["../CMakeLists.txt", null, 404, undefined, "identity"],
  ["%2e%2e/%2e%2e/etc/passwd", null, 404, undefined, "identity"],
];
for (const [path, encodings, status, type, encoding] of served) {
  const got = await answer(path, encodings);
  check(got.status === status && (type === undefined || got.type === type) && got.encoding === encoding,
    `${path} asked with ${encodings ?? "no encoding"}: ${got.status} ${got.type ?? ""} ${got.encoding}`);
}

const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  args: ["--enable-unsafe-swiftshader", "--use-gl=angle", "--use-angle=swiftshader", "--no-sandbox"],
});
// A phone of 390 × 844 CSS pixels.
const phone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };
// The errors a page logs to its console or throws, gathered as they come.
const errorsOf = (on) => {
  const into = [];
  on.on("console", (message) => { if (message.type() === "error") into.push(message.text()); });
  on.on("pageerror", (error) => into.push(error.message));
  return into;
};
const context = await browser.newContext(phone);
const page = await context.newPage();
const errors = errorsOf(page);

// The share of the canvas's pixels in a box (fractions of its size) that pass a test.
const share = (box, test, on = page) =>
  on.evaluate(({ box, test }) => {
    const canvas = document.getElementById("canvas");
    const copy = document.createElement("canvas");
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context2d = copy.getContext("2d");
    context2d.drawImage(canvas, 0, 0);
    const x0 = Math.floor(box[0] * canvas.width), y0 = Math.floor(box[1] * canvas.height);
    const x1 = Math.floor(box[2] * canvas.width), y1 = Math.floor(box[3] * canvas.height);
    const data = context2d.getImageData(x0, y0, Math.max(1, x1 - x0), Math.max(1, y1 - y0)).data;
    const pass = new Function("r", "g", "b", `return ${test};`);
    let passing = 0;
    for (let i = 0; i < data.length; i += 4) passing += pass(data[i] / 255, data[i + 1] / 255, data[i + 2] / 255) ? 1 : 0;
    return passing / (data.length / 4);
  }, { box, test });
const until = async (condition, seconds) => {
  for (let waited = 0; waited < seconds * 1000; waited += 200) {
    if (await condition()) return true;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  return false;
};

// The raspberry accent of the start control, the level circle and the claim buttons.
const pink = "r > 0.65 && g < 0.3 && b > 0.25 && b < 0.5";
const startPill = [0.3, 0.68, 0.7, 0.72];
await page.goto(url);
check(await until(async () => (await share(startPill, pink)) > 0.5, 30), "the menu shows its start control");
check((await share([0.3, 0.0, 0.7, 0.02], "b > r + 0.15")) > 0.8, "the sky is blue at the top");

await page.touchscreen.tap(195, 600);
check(await until(async () => (await share(startPill, pink)) < 0.2, 5), "a tap on the start control starts play");
check(await until(() => page.evaluate(() => document.fullscreenElement === document.documentElement), 3),
  "the first touch takes the whole screen");
check((await share([0.1, 0.12, 0.2, 0.16], pink)) > 0.5, "the HUD shows the level circle");

// The gear pauses the game; the privacy button of its panel opens the page served beside the
// game's in a new tab, and RESUME plays on. On a 390 × 844 screen the gear stands 70 units below
// the top right corner, the privacy and resume buttons 689 and 579 units above the bottom.
await page.touchscreen.tap(352, 38);
await page.waitForTimeout(300);
const opening = context.waitForEvent("page", { timeout: 5000 }).catch(() => null);
await page.touchscreen.tap(195, 471);
const privacy = await opening;
if (privacy) await privacy.waitForLoadState();
check(privacy?.url() === new URL("privacy.html", url).href, `the privacy button opens the page beside the game (${privacy?.url()})`);
check(privacy !== null && (await privacy.textContent("h1")) === "Privacy policy", "the privacy page is served");
await privacy?.close();
await page.touchscreen.tap(195, 530);
await page.waitForTimeout(300);

// Taps until one breaks a block (the progress bar starts to fill) or the level ends (its window).
// On a 390 × 844 screen the 720-wide canvas is 1558 units tall: the bar's left end stands 190
// units from the top, the lose window's claim button 300 units from the bottom.
const barStart = [0.225, 0.118, 0.24, 0.126];
const lost = async () => (await share([0.22, 0.8, 0.28, 0.815], pink)) > 0.8;
// The win window: the scene dimmed, and the right end of its white reward card (clear of its
// number) in the middle.
const won = async () => (await share([0.71, 0.45, 0.79, 0.5], "r > 0.9 && g > 0.9 && b > 0.9")) > 0.8 &&
  (await share([0.4, 0.0, 0.6, 0.02], "r + g + b < 1.8")) > 0.8;
const claimShown = async () => (await share([0.22, 0.8, 0.28, 0.815], `(${pink}) || (g > r + 0.3 && g > b + 0.15)`)) > 0.8;
let outcome = "";
for (let tap = 0; tap < 30 && !outcome; ++tap) {
  await page.touchscreen.tap(195, 650);
  await page.waitForTimeout(350);
  if ((await share(barStart, pink)) > 0.5) outcome = "a block broke";
  else if ((await lost()) || (await won())) outcome = "the level ended";
}
check(outcome !== "", `a scripted tap breaks a block or ends the level (${outcome || "neither"})`);

// Taps on until the level ends, by a block of another colour or at the platform; the result
// window's claim then goes on and saves the player record.
let ended = outcome === "the level ended";
for (let tap = 0; tap < 80 && !ended; ++tap) {
  await page.touchscreen.tap(195, 650);
  await page.waitForTimeout(300);
  ended = (await lost()) || (await won());
}
const wasWon = ended && (await won());
check(ended, "taps play the level to its end");
// A phone player leaves by switching away: a win showing is kept as its claim would keep it, and
// nothing else is written. Then the player comes back.
const levelBefore = await page.evaluate(() => window.localStorage.getItem("huedrop.LevelID"));
await page.evaluate(() => {
  Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
  document.dispatchEvent(new Event("visibilitychange"));
});
const levelHidden = await page.evaluate(() => window.localStorage.getItem("huedrop.LevelID"));
await page.evaluate(() => {
  delete document.visibilityState;
  document.dispatchEvent(new Event("visibilitychange"));
});
check(levelHidden === (wasWon ? "i:1" : levelBefore), `a hidden page keeps a win, and only a win (${levelHidden})`);
check(await until(claimShown, 8), "the result window shows its claim button");
await page.waitForTimeout(600);  // fully scaled in
await page.touchscreen.tap(195, 681);
check(await until(async () => !(await claimShown()), 5), "the claim button goes on to play");
const saved = await page.evaluate(() => ({ ...window.localStorage }));
check(saved["huedrop.Sound"] === "i:1" && saved["huedrop.Vibro"] === "i:1", "the settings are saved");
check((saved["huedrop.PlayerData"] ?? "").startsWith("s:{"), "the claim saved the player record");
const record = JSON.parse(saved["huedrop.PlayerData"]?.slice(2) ?? "{}");
// A claimed win moves on to level 1 and pays 500; a claimed loss keeps level 0.
check(saved["huedrop.LevelID"] === (wasWon ? "i:1" : "i:0"), `the claim saved the level number (${saved["huedrop.LevelID"]})`);
if (wasWon) check(record.money >= 500, `the win paid its coins (${record.money})`);
await page.reload();
check(await until(async () => (await share(startPill, pink)) > 0.5, 30), "the menu shows again after a reload");
const reloaded = await page.evaluate(() => ({ ...window.localStorage }));
check(reloaded["huedrop.LevelID"] === saved["huedrop.LevelID"], "the saved level number is still there");
const money = JSON.parse(reloaded["huedrop.PlayerData"]?.slice(2) ?? "{}").money;
check(money === record.money, `the saved money is still there (${money})`);
// The dark note that progress is not saved: its left end, and its white words, low in the middle.
const noteShown = async (on) => (await share([0.22, 0.955, 0.265, 0.975], "r + g + b < 1.2", on)) > 0.8 &&
  (await share([0.36, 0.955, 0.64, 0.975], "r > 0.9 && g > 0.9 && b > 0.9", on)) > 0.05;
check(!(await noteShown(page)), "no note while the game saves");

// A second tab finds the game open in the first: it says so and touches nothing, then plays once
// the first tab is closed.
const second = await context.newPage();
second.on("pageerror", (error) => errors.push(error.message));
await second.goto(url);
const status = async () => second.evaluate(() => document.getElementById("status")?.textContent ?? "");
check(await until(async () => (await status()).includes("already open in another tab"), 30),
  `a second tab says the game is open in another (${await status()})`);
await second.waitForTimeout(2000);
check((await share(startPill, pink, second)) < 0.2, "the second tab does not start the game");
const untouched = await second.evaluate(() => ({ ...window.localStorage }));
const sorted = (storage) => JSON.stringify(Object.entries(storage).sort());
check(sorted(untouched) === sorted(reloaded), "the second tab leaves the saved game alone");
await page.close();
check(await until(async () => (await share(startPill, pink, second)) > 0.5, 30), "the second tab plays once the first is closed");
check(errors.length === 0, `no console errors${errors.length ? ": " + errors.join(" | ") : ""}`);

// A browser that keeps nothing (storage full, or turned off so that even reading it throws): the
// game plays and says it is not saved.
const refusals = [
  ["full", () => {
    Storage.prototype.setItem = () => { throw new DOMException("The quota has been exceeded.", "QuotaExceededError"); };
  }],
  ["turned off", () => {
    Object.defineProperty(window, "localStorage", { get: () => { throw new DOMException("Access is denied.", "SecurityError"); } });
  }],
];
for (const [how, refuse] of refusals) {
  const refusing = await browser.newContext(phone);
  await refusing.addInitScript(refuse);
  const unsaved = await refusing.newPage();
  await unsaved.goto(url);
  check(await until(async () => (await share(startPill, pink, unsaved)) > 0.5, 30), `the game plays when storage is ${how}`);
  check(await noteShown(unsaved), `with storage ${how} it says its progress is not saved`);
  await refusing.close();
}
// The pages before are closed: each draws with the CPU here, and the next needs its frames.
await context.close();

// A phone that draws only 30 frames a second (the page's animation frames are held to one every
// 1/30 s) plays as one at 60 does: every landing recolours the tower and the character, a press
// when they share a colour breaks a block, and the level comes to its end.
const heldTo30 = () => {
  const next = window.requestAnimationFrame.bind(window);
  let last = -Infinity;
  window.framesDrawn = 0;
  window.requestAnimationFrame = (callback) => next(function held(now) {
    if (now - last < 1000 / 30 - 1) return next(held);
    last = now;
    window.framesDrawn += 1;
    return callback(now);
  });
};
const slow = await browser.newContext(phone);
await slow.addInitScript(heldTo30);
const capped = await slow.newPage();
capped.on("pageerror", (error) => errors.push(error.message));
// The block colour (by hue) that most of a box's strongly coloured pixels have, if a third have it.
const colourIn = (box, on) =>
  on.evaluate((box) => {
    const canvas = document.getElementById("canvas");
    const x0 = Math.floor(box[0] * canvas.width), y0 = Math.floor(box[1] * canvas.height);
    const width = Math.max(1, Math.floor(box[2] * canvas.width) - x0);
    const height = Math.max(1, Math.floor(box[3] * canvas.height) - y0);
    const copy = document.createElement("canvas");
    copy.width = width;
    copy.height = height;
    const context2d = copy.getContext("2d");
    context2d.drawImage(canvas, x0, y0, width, height, 0, 0, width, height);
    const data = context2d.getImageData(0, 0, width, height).data;
    const hues = { raspberry: 346, tangerine: 32, lemon: 50, mint: 157, azure: 217, violet: 266 };
    const counts = {};
    for (let i = 0; i < data.length; i += 4) {
      const r = data[i] / 255, g = data[i + 1] / 255, b = data[i + 2] / 255;
      const max = Math.max(r, g, b), chroma = max - Math.min(r, g, b);
      if (chroma < 0.6) continue;  // the sky and the buildings are paler
      const hue = (max === r ? 60 * ((g - b) / chroma) : max === g ? 60 * ((b - r) / chroma + 2) : 60 * ((r - g) / chroma + 4)) + 360;
      let nearest = "", distance = 360;
      for (const [name, centre] of Object.entries(hues)) {
        const d = Math.abs(((hue - centre) % 360 + 540) % 360 - 180);
        if (d < distance) [nearest, distance] = [name, d];
      }
      counts[nearest] = (counts[nearest] ?? 0) + 1;
    }
    const [name, count] = Object.entries(counts).sort((a, b) => b[1] - a[1])[0] ?? ["", 0];
    return count >= data.length / 4 / 3 ? name : "";
  }, box);
// The character rests just above the top block; the camera keeps both there on the screen.
const character = [0.47, 0.43, 0.53, 0.47];
const topBlock = [0.45, 0.52, 0.55, 0.55];
await capped.goto(url);
check(await until(async () => (await share(startPill, pink, capped)) > 0.5, 30), "at 30 frames a second the menu shows");
// On the menu the character bounces on the tower, and every landing recolours it: a bounce takes
// about 0.65 s, so three changes of the top run's colour come within a few seconds (it keeps its
// colour at some landings), where a game that stopped recolouring shows one in a minute or none.
// A machine too busy to draw 10 frames a second slows the game down with it: the watch is long.
const framesAtMenu = await capped.evaluate(() => window.framesDrawn);
const menuShown = Date.now();
let menuRecolourings = 0;
for (let seen = await colourIn(topBlock, capped); menuRecolourings < 3 && Date.now() - menuShown < 20000;) {
  const top = await colourIn(topBlock, capped);
  if (top && top !== seen) {
    if (seen) menuRecolourings += 1;
    seen = top;
  }
}
const menuFramesPerSecond = (await capped.evaluate(() => window.framesDrawn) - framesAtMenu) / ((Date.now() - menuShown) / 1000);
check(menuFramesPerSecond <= 31, `the page drew at most 30 frames a second (${menuFramesPerSecond.toFixed(1)})`);
const watched = ((Date.now() - menuShown) / 1000).toFixed(1);
check(menuRecolourings >= 3, `at 30 frames a second the landings recolour the tower (${menuRecolourings} times in ${watched} s)`);
await capped.touchscreen.tap(195, 600);
check(await until(async () => (await share(startPill, pink, capped)) < 0.2, 5), "at 30 frames a second a tap starts play");
const lostOn = async () => (await share([0.22, 0.8, 0.28, 0.815], pink, capped)) > 0.8;
const wonOn = async () => (await share([0.71, 0.45, 0.79, 0.5], "r > 0.9 && g > 0.9 && b > 0.9", capped)) > 0.8 &&
  (await share([0.4, 0.0, 0.6, 0.02], "r + g + b < 1.8", capped)) > 0.8;
const framesAtStart = await capped.evaluate(() => window.framesDrawn);
const playStarted = Date.now();
let recolourings = 0, presses = 0, brokeOne = false, result = "", held = "";
let lastTop = await colourIn(topBlock, capped), lastChange = Date.now();
await capped.mouse.move(195, 650);
// It plays as a person watching the screen would: just after a landing has recoloured the tower,
// it presses if the character has the colour of the block under it, and lets go once the block
// under it has another. (The first level's hint, which freezes the game, waits for a touch too.)
while (!result && Date.now() - playStarted < 90000) {
  const top = await colourIn(topBlock, capped);
  const landed = top !== "" && top !== lastTop;
  if (landed) {
    if (lastTop && !held) recolourings += 1;
    lastTop = top;
    lastChange = Date.now();
  }
  if (held) {
    // Let go when the block under it changes, or when the game stands still (the first level's
    // hint freezes it until a new touch, which a held press keeps from coming).
    if ((top && top !== held) || Date.now() - lastChange > 2500) {
      await capped.mouse.up();
      held = "";
    }
  } else if (landed && (await colourIn(character, capped)) === top) {
    await capped.mouse.down();
    held = top;
    presses += 1;
  } else if (Date.now() - lastChange > 2500) {
    await capped.touchscreen.tap(195, 650);
    lastChange = Date.now();
  }
  brokeOne = brokeOne || (await share(barStart, pink, capped)) > 0.5;
  if (await wonOn()) result = "won";
  else if (await lostOn()) result = "lost";
}
if (held) await capped.mouse.up();
const framesPerSecond = (await capped.evaluate(() => window.framesDrawn) - framesAtStart) / ((Date.now() - playStarted) / 1000);
const played = `${((Date.now() - playStarted) / 1000).toFixed(0)} s, ${framesPerSecond.toFixed(1)} frames a second, ` +
  `${recolourings} recolourings seen, ${presses} presses on a block of the character's colour`;
check(framesPerSecond <= 31, `the page drew at most 30 frames a second in play (${played})`);
check(brokeOne, "at 30 frames a second a press breaks a block");
check(result !== "", `at 30 frames a second the level is played to its end (${result || "no result in 90 s"})`);
check(errors.length === 0, `no console errors at 30 frames a second${errors.length ? ": " + errors.join(" | ") : ""}`);

// A touch the system takes back ends with nothing in the console.
const cancelling = await browser.newContext(phone);
const touched = await cancelling.newPage();
await touched.goto(url);
check(await until(async () => (await share(startPill, pink, touched)) > 0.5, 30), "a fresh page shows its start control");
const touchErrors = [];
touched.on("console", (message) => { if (message.type() === "error") touchErrors.push(message.text()); });
const cdp = await cancelling.newCDPSession(touched);
await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: 20, y: 40, id: 1 }] });
await cdp.send("Input.dispatchTouchEvent", { type: "touchCancel", touchPoints: [] });
await touched.waitForTimeout(300);
check(touchErrors.length === 0, `a cancelled touch leaves no console error${touchErrors.length ? ": " + touchErrors.join(" | ") : ""}`);
await cancelling.close();

// A page the player switches away from stands still with its sound suspended, and goes on when it
// shows again. (Headless pages never hide, so the page is told it is hidden, as a browser tells it.)
const switching = await browser.newContext(phone);
const away = await switching.newPage();
await away.goto(url);
await until(async () => (await share(startPill, pink, away)) > 0.5, 30);
await away.touchscreen.tap(195, 600);
await away.waitForTimeout(1000);
const visibility = (state) => away.evaluate((shown) => {
  Object.defineProperty(document, "visibilityState", { configurable: true, get: () => shown });
  document.dispatchEvent(new Event("visibilitychange"));
}, state);
const playedAndHeard = () => away.evaluate(() => ({
  frames: window.huedropFramesPlayed,
  sound: typeof AL !== "undefined" && AL.currentCtx ? AL.currentCtx.audioCtx.state : "none",
}));
const beforeHiding = await playedAndHeard();
await visibility("hidden");
await away.waitForTimeout(300);
const hiddenAt = await playedAndHeard();
await away.waitForTimeout(1000);
const stillHidden = await playedAndHeard();
check(stillHidden.frames === hiddenAt.frames && stillHidden.sound === "suspended",
  `a hidden page plays no frames and suspends its sound (${hiddenAt.frames} then ${stillHidden.frames} frames; ` +
  `sound ${beforeHiding.sound}, then ${stillHidden.sound})`);
await visibility("visible");
await away.waitForTimeout(1000);
const shownAgain = await playedAndHeard();
check(shownAgain.frames > stillHidden.frames && shownAgain.sound === "running",
  `shown again, the page plays on with its sound (${shownAgain.frames} frames, sound ${shownAgain.sound})`);
await switching.close();

// A player's page on a phone of three device pixels per CSS pixel: the drawing buffer stops at two,
// and the frame is not kept for reading.
const dense = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
const player = await dense.newPage();
await player.goto(server.url);
await until(async () => (await player.evaluate(() => document.getElementById("canvas").width)) > 300, 20);
const buffer = await player.evaluate(() => {
  const canvas = document.getElementById("canvas");
  const gl = canvas.getContext("webgl2");
  return { width: canvas.width, css: canvas.clientWidth, preserved: gl ? gl.getContextAttributes().preserveDrawingBuffer : null };
});
check(buffer.width <= 2 * buffer.css + 1 && buffer.width >= 2 * buffer.css - 1,
  `the drawing buffer is two device pixels a CSS pixel at a pixel ratio of 3 (${buffer.width} for ${buffer.css})`);
check(buffer.preserved === false, `a player's frame is not kept for reading (${buffer.preserved})`);
await dense.close();

const menuShows = (on) => until(async () => (await share(startPill, pink, on)) > 0.5, 30);

// Installable: the page names its manifest, which parses and whose icons load at their sizes, a
// maskable one among them, and its Apple touch icon.
const installing = await browser.newContext(phone);
const shop = await installing.newPage();
await shop.goto(url);
const installation = await shop.evaluate(async () => {
  const size = (src) => new Promise((resolve) => {
    const image = new Image();
    image.onload = () => resolve(`${image.naturalWidth}x${image.naturalHeight}`);
    image.onerror = () => resolve("unloadable");
    image.src = src;
  });
  const link = document.querySelector('link[rel="manifest"]');
  const manifest = await (await fetch(link.href)).json();
  const icons = [];
  for (const icon of manifest.icons) icons.push({ ...icon, loaded: await size(new URL(icon.src, link.href).href) });
  return { manifest, icons, touch: await size(document.querySelector('link[rel="apple-touch-icon"]').href) };
});
const { manifest } = installation;
check(manifest.name === "Huedrop" && manifest.short_name === "Huedrop" && manifest.display === "standalone" &&
  manifest.orientation === "portrait" && /^#[0-9a-f]{6}$/.test(manifest.theme_color) && /^#[0-9a-f]{6}$/.test(manifest.background_color),
  `the manifest names the game, standalone and upright, with its colours (${JSON.stringify({ ...manifest, icons: undefined })})`);
for (const icon of installation.icons) check(icon.loaded === icon.sizes, `the ${icon.purpose} icon ${icon.src} loads at ${icon.sizes} (${icon.loaded})`);
check(["192x192", "512x512"].every((sizes) => installation.icons.some((icon) => icon.sizes === sizes && icon.purpose === "any")) &&
  installation.icons.some((icon) => icon.purpose === "maskable"), "the manifest has icons of 192 and 512 and a maskable one");
check(installation.touch === "180x180", `the Apple touch icon loads (${installation.touch})`);

// Offline: once the service worker is ready, the page reloads with the network off and plays.
check(await menuShows(shop), "the page shows its menu before it is kept");
await shop.evaluate(() => navigator.serviceWorker.ready);
await installing.setOffline(true);
await shop.reload();
check(await menuShows(shop), "with the network off, a second visit reaches the menu");
await installing.close();

// A new build replaces the kept one: the next visit after it is published finds the new worker,
// which keeps the new files and drops the old cache; the visit after plays the new page.
const publishing = mkdtempSync(join(tmpdir(), "huedrop-site-"));
cpSync(site, publishing, { recursive: true });
const secondServer = await serve(publishing);
const updating = await browser.newContext(phone);
const visitor = await updating.newPage();
await visitor.goto(secondServer.url);
await visitor.evaluate(() => navigator.serviceWorker.ready);
const cachesOf = () => visitor.evaluate(() => caches.keys());
const oldCaches = await cachesOf();
const publish = (name, change) => {
  const text = change(readFileSync(join(publishing, name), "utf8"));
  writeFileSync(join(publishing, name), text);
  rmSync(join(publishing, `${name}.br`), { force: true });
  writeFileSync(join(publishing, `${name}.gz`), gzipSync(text));
};
publish("index.html", (text) => text.replace("<title>Huedrop</title>", "<title>Huedrop, rebuilt</title>"));
publish("sw.js", (text) => text.replace(/const version = "([0-9a-f]+)"/, 'const version = "$1rebuilt"'));
await visitor.reload();
const replaced = await until(async () => {
  const names = await cachesOf();
  return names.length === 1 && names[0] !== oldCaches[0];
}, 20);
check(oldCaches.length === 1 && replaced, `a new build's cache replaces the old one (${oldCaches} then ${await cachesOf()})`);
await visitor.reload();
check((await visitor.title()) === "Huedrop, rebuilt", `the visit after plays the new build (${await visitor.title()})`);
await updating.close();
secondServer.close();
rmSync(publishing, { recursive: true, force: true });

// A phone with a notch and a home bar: the canvas keeps inside the safe area, and the game fits it.
const notched = await browser.newContext(phone);
const notchPage = await notched.newPage();
const notchCdp = await notched.newCDPSession(notchPage);
await notchCdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 47, bottom: 34 } });
await notchPage.goto(url);
check(await menuShows(notchPage), "under a notch the menu shows its start control");
const canvasBox = await notchPage.evaluate(() => {
  const box = document.getElementById("canvas").getBoundingClientRect();
  return { top: box.top, bottom: box.bottom, left: box.left, right: box.right };
});
check(Math.abs(canvasBox.top - 47) < 1 && Math.abs(canvasBox.bottom - (844 - 34)) < 1,
  `the canvas keeps clear of the notch and the home bar (${JSON.stringify(canvasBox)})`);
await notched.close();

// Loading over a slow line: the bar rises with the bytes of every file, not with one alone.
const slowLine = await browser.newContext(phone);
const loader = await slowLine.newPage();
const loaderCdp = await slowLine.newCDPSession(loader);
await loaderCdp.send("Network.enable");
await loaderCdp.send("Network.emulateNetworkConditions", { offline: false, latency: 100, downloadThroughput: 250000, uploadThroughput: 250000 });
await slowLine.addInitScript(() => {
  window.barWidths = [];
  const watch = setInterval(() => {
    const fill = document.getElementById("fill");
    if (!fill) return clearInterval(watch);
    if (window.barWidths.at(-1) !== fill.style.width) window.barWidths.push(fill.style.width);
  }, 10);
});
await loader.goto(url);
check(await menuShows(loader), "the slow load ends on the menu");
const widths = await loader.evaluate(() => window.barWidths.map((width) => parseFloat(width) || 0));
const rising = widths.every((width, i) => i === 0 || width >= widths[i - 1]);
check(widths.length >= 6 && rising && widths.at(-1) === 100,
  `the loading bar rises in steps to the end (${widths.length} widths seen, the last ${widths.at(-1)}%)`);
await slowLine.close();

// The game's own account of where it stands (web_main.cpp keeps it on the page each frame).
const playOf = (on) => on.evaluate(() => ({ ...window.huedropPlay, frames: window.huedropFramesPlayed }));
// A player past the first level, whose hint would hold the game still.
const onLevelTwo = async (context) => context.addInitScript(() => localStorage.setItem("huedrop.LevelID", "i:1"));
// The settings panel in the canvas's middle: the white margin of its card left of the switches'
// icons, and the left end of its green RESUME button, placed in canvas units from the middle (the
// canvas is 720 units wide, and as tall as its shape makes it).
const settingsShown = async (on) => {
  const { width, height } = await on.evaluate(() => document.getElementById("canvas").getBoundingClientRect());
  const units = (720 * height) / width;
  const card = [0.095, 0.5 - 249 / units, 0.14, 0.5 + 249 / units];
  const resume = [0.23, 0.5 + 185 / units, 0.35, 0.5 + 215 / units];
  return (await share(card, "r > 0.95 && g > 0.95 && b > 0.95", on)) > 0.9 &&
    (await share(resume, "g > r + 0.3 && g > b + 0.15", on)) > 0.8;
};

// A WebGL context the browser takes back (a phone short of memory, a GPU reset) is drawn on again
// once it is restored, and the game goes on where it stood: the same level and screen, nothing
// broken meanwhile. While it is lost the game stands still.
const losing = await browser.newContext(phone);
await onLevelTwo(losing);
const restored = await losing.newPage();
const lossErrors = errorsOf(restored);
await restored.goto(url);
check(await until(async () => (await share(startPill, pink, restored)) > 0.5, 30), "a page to lose its context shows its menu");
await restored.touchscreen.tap(195, 600);
const levelCircle = [0.1, 0.12, 0.2, 0.16];
check(await until(async () => (await share(levelCircle, pink, restored)) > 0.5, 5), "a tap starts play on it");
const beforeLoss = await playOf(restored);
await restored.evaluate(() => {
  // The extension is kept: a lost context hands out none.
  window.contextLoser = document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context");
  window.contextLoser.loseContext();
});
await restored.waitForTimeout(300);
const lostAt = await playOf(restored);
await restored.waitForTimeout(1000);
const stillLost = await playOf(restored);
check(stillLost.frames === lostAt.frames && stillLost.gameSeconds === lostAt.gameSeconds &&
  (await share([0, 0, 1, 1], "r + g + b > 0.05", restored)) < 0.01,
  `a lost context draws nothing and the game stands still (${lostAt.frames} then ${stillLost.frames} frames)`);
await restored.evaluate(() => window.contextLoser.restoreContext());
check(await until(async () => (await share(levelCircle, pink, restored)) > 0.5 && (await share(startPill, pink, restored)) < 0.2, 10),
  "a restored context shows play again: the HUD's level circle, no menu");
await restored.waitForTimeout(1000);
const afterRestore = await playOf(restored);
check(afterRestore.frames > stillLost.frames && afterRestore.gameSeconds > stillLost.gameSeconds,
  `the game plays on once its context is restored (${stillLost.frames} then ${afterRestore.frames} frames)`);
check(afterRestore.level === beforeLoss.level && afterRestore.status === "ride" && beforeLoss.status === "ride" &&
  afterRestore.blocksBroken === beforeLoss.blocksBroken,
  `it plays on where it stood (level ${beforeLoss.level} then ${afterRestore.level}, ${beforeLoss.status} then ` +
  `${afterRestore.status}, ${beforeLoss.blocksBroken} then ${afterRestore.blocksBroken} blocks broken)`);
check(lossErrors.length === 0, `a lost and restored context leaves no console error${lossErrors.length ? ": " + lossErrors.join(" | ") : ""}`);
await losing.close();

// On a desktop browser's landscape window the canvas stands in the middle, narrower than the
// window: a press on it that is dragged off and released beside it ends there, on the menu as in
// play, and the next click goes to its control. A touch ends beside the canvas too (a touch's
// events follow the element it started on).
const wide = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
await onLevelTwo(wide);
const desk = await wide.newPage();
const deskErrors = errorsOf(desk);
await desk.goto(url);
// The start control's pill stands 470 units above the bottom: on this 1280-unit-tall canvas a
// little higher up than on a phone's.
const wideStartPill = [0.3, 0.61, 0.7, 0.66];
check(await until(async () => (await share(wideStartPill, pink, desk)) > 0.5, 30), "a landscape page shows its menu");
const box = await desk.evaluate(() => {
  const { left, top, width, height } = document.getElementById("canvas").getBoundingClientRect();
  return { left, top, width, height };
});
check(box.width < 1280 / 2, `the canvas is narrower than the landscape window (${box.width} of 1280)`);
const onCanvas = { x: box.left + box.width / 2, y: box.top + box.height * 0.7 };
const holds = async (fingers) => until(async () => (await playOf(desk)).fingersDown === fingers, 3);
await desk.mouse.move(onCanvas.x, onCanvas.y);
await desk.mouse.down();
check(await holds(1), "the game holds the mouse pressed on the canvas");
await desk.mouse.move(box.left - 200, onCanvas.y, { steps: 4 });
await desk.mouse.up();
check(await holds(0), "a press on the menu released beside the canvas ends");
check((await playOf(desk)).status === "menu", "released off the start control, it starts nothing");
// At once, as a quick player clicks again: the click may come in the same frame as the release.
await desk.mouse.click(onCanvas.x, onCanvas.y);
check(await until(async () => (await playOf(desk)).status === "ride", 5), "the next click on the start control starts play");
await desk.waitForTimeout(1500);  // the HUD fades in
await desk.mouse.move(onCanvas.x, onCanvas.y);
await desk.mouse.down();
check(await holds(1), "a press in play holds the character");
await desk.mouse.move(box.left + box.width + 200, box.top + 100, { steps: 4 });
await desk.mouse.up();
check(await holds(0), "a hold released beside the canvas ends");
const releasedAt = await playOf(desk);
await desk.waitForTimeout(1000);
check((await playOf(desk)).blocksBroken === releasedAt.blocksBroken, "the character dives no further once released");
// The next click on a control. A press in play may have driven the character into a block of
// another colour (or down to the platform): then it goes to the result window's claim button, 300
// units above the bottom once it has scaled in, else to the gear, 70 units from the top right
// corner, whose settings RESUME closes again.
const unit = box.width / 720;
const wideClaim = [0.22, 1 - 312 / 1280, 0.28, 1 - 288 / 1280];
const nextClick = async (click) => {
  if ((await playOf(desk)).status !== "ride") {
    await until(async () => (await share(wideClaim, `(${pink}) || (g > r + 0.3 && g > b + 0.15)`, desk)) > 0.8, 10);
    await desk.waitForTimeout(600);  // fully scaled in
    await click(onCanvas.x, box.top + box.height - 300 * unit);
    return (await until(async () => (await playOf(desk)).status === "ride", 5)) ? "the claim button plays on" : "";
  }
  await click(box.left + box.width - 70 * unit, box.top + 70 * unit);
  if (!(await until(() => settingsShown(desk), 5))) return "";
  await click(onCanvas.x, box.top + box.height / 2 + 200 * unit);
  return (await until(async () => !(await settingsShown(desk)), 5)) ? "the gear opens the settings, RESUME closes them" : "";
};
const clicked = await nextClick((x, y) => desk.mouse.click(x, y));
check(clicked !== "", `the next click goes to its control (${clicked || "none"})`);
await desk.waitForTimeout(1500);  // the HUD is back
const cdpDesk = await wide.newCDPSession(desk);
await cdpDesk.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: onCanvas.x, y: onCanvas.y, id: 1 }] });
check(await holds(1), "a touch in play holds the character");
await cdpDesk.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x: box.left - 200, y: onCanvas.y, id: 1 }] });
await cdpDesk.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
check(await holds(0), "a touch lifted beside the canvas ends");
await desk.waitForTimeout(1000);
const tapped = await nextClick((x, y) => desk.touchscreen.tap(x, y));
check(tapped !== "", `the next tap goes to its control (${tapped || "none"})`);
check(deskErrors.length === 0, `presses released beside the canvas leave no console error${deskErrors.length ? ": " + deskErrors.join(" | ") : ""}`);
await wide.close();

// A page switched away from during play comes back paused behind its settings panel, so that no
// dive goes on unseen; RESUME plays on.
const pausing = await browser.newContext(phone);
await onLevelTwo(pausing);
const returning = await pausing.newPage();
const pauseErrors = errorsOf(returning);
await returning.goto(url);
check(await until(async () => (await share(startPill, pink, returning)) > 0.5, 30), "a page to switch away from shows its menu");
await returning.touchscreen.tap(195, 600);
check(await until(async () => (await playOf(returning)).status === "ride", 5), "a tap starts play on it");
await returning.waitForTimeout(1000);
check(!(await settingsShown(returning)), "in play the settings panel is closed");
const shown = (state) => returning.evaluate((visibility) => {
  Object.defineProperty(document, "visibilityState", { configurable: true, get: () => visibility });
  document.dispatchEvent(new Event("visibilitychange"));
}, state);
await shown("hidden");
await returning.waitForTimeout(500);
await shown("visible");
check(await until(() => settingsShown(returning), 5), "shown again, the page shows its settings panel");
const pausedAt = await playOf(returning);
await returning.waitForTimeout(1000);
const stillPaused = await playOf(returning);
check(stillPaused.frames > pausedAt.frames && stillPaused.gameSeconds === pausedAt.gameSeconds && stillPaused.status === "ride",
  `behind it the game stands still, drawn (${pausedAt.frames} then ${stillPaused.frames} frames, game time ` +
  `${pausedAt.gameSeconds.toFixed(3)} then ${stillPaused.gameSeconds.toFixed(3)} s)`);
// On a 390 × 844 screen RESUME stands 579 units above the bottom.
await returning.touchscreen.tap(195, 530);
check(await until(async () => !(await settingsShown(returning)), 5), "RESUME closes the settings panel");
await returning.waitForTimeout(1000);
const resumed = await playOf(returning);
check(resumed.gameSeconds > stillPaused.gameSeconds && resumed.status === "ride",
  `and the game plays on (game time ${stillPaused.gameSeconds.toFixed(3)} then ${resumed.gameSeconds.toFixed(3)} s)`);
check(pauseErrors.length === 0, `a page that comes back paused leaves no console error${pauseErrors.length ? ": " + pauseErrors.join(" | ") : ""}`);
await pausing.close();

// Checks that hold the character down try again on a fresh page when the hold ends the level, up
// to this many times: a try often ends it.
const holdTries = 8;

// The keyboard alone, through the browser's own key events: Enter starts play, Space holds the
// character down and lets it go, Esc pauses behind the settings with the ring on RESUME, and
// Enter there plays on. (A hold can end the level on a block of another colour: a try that ends
// it starts again on a fresh page.)
const keyNames = { Enter: { code: "Enter", keyCode: 13, text: "\r" }, " ": { code: "Space", keyCode: 32, text: " " },
  Escape: { code: "Escape", keyCode: 27 } };
const typing = await browser.newContext(phone);
await onLevelTwo(typing);
const keyErrors = [];
let keyed = null;
for (let attempt = 0; attempt < holdTries && !keyed; ++attempt) {
  const typed = await typing.newPage();
  keyErrors.push(...errorsOf(typed));
  await typed.goto(url);
  await menuShows(typed);
  const cdp = await typing.newCDPSession(typed);
  const key = async (type, name) => {
    const { code, keyCode, text } = keyNames[name];
    await cdp.send("Input.dispatchKeyEvent", { type, key: name, code, windowsVirtualKeyCode: keyCode, ...(type === "keyDown" && text ? { text } : {}) });
  };
  const press = async (name) => { await key("keyDown", name); await typed.waitForTimeout(80); await key("keyUp", name); };
  const seen = {};
  await press("Enter");
  seen.started = await until(async () => (await playOf(typed)).status === "ride", 5);
  await typed.waitForTimeout(1500);  // the character lands and takes presses
  await key("keyDown", " ");
  seen.held = await until(async () => (await playOf(typed)).heldDown, 3);
  await key("keyUp", " ");
  seen.let = await until(async () => !(await playOf(typed)).heldDown, 3);
  await typed.waitForTimeout(300);
  if ((await playOf(typed)).status !== "ride") { await typed.close(); continue; }
  await press("Escape");
  seen.paused = await until(async () => (await settingsShown(typed)) && (await playOf(typed)).focused === "Resume Button", 5);
  const pausedAt = (await playOf(typed)).gameSeconds;
  await press("Enter");
  seen.resumed = await until(async () => !(await settingsShown(typed)), 5);
  await typed.waitForTimeout(500);
  const after = await playOf(typed);
  seen.playsOn = after.gameSeconds > pausedAt && after.focused === "";
  keyed = seen;
  await typed.close();
}
check(keyed !== null && Object.values(keyed).every(Boolean),
  `the keyboard alone starts play, holds and lets go, pauses and resumes (${JSON.stringify(keyed)})`);
check(keyErrors.length === 0, `the keyboard leaves no console error${keyErrors.length ? ": " + keyErrors.join(" | ") : ""}`);
await typing.close();

// A gamepad in the standard layout, scripted in the page as the browser would report it (headless
// Chromium has none to offer): the south button starts play, Start pauses with the ring on
// RESUME, the south button plays on, and the right trigger holds the character down.
const padded = await browser.newContext(phone);
await onLevelTwo(padded);
await padded.addInitScript(() => {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  window.scriptedPad = { id: "Scripted pad", index: 0, connected: true, mapping: "standard", timestamp: 0, axes: [0, 0, 0, 0], buttons };
  window.setPadButton = (index, value) => {
    buttons[index] = { pressed: value > 0.5, touched: value > 0, value };
    window.scriptedPad.timestamp += 1;
  };
  navigator.getGamepads = () => [window.scriptedPad];
});
const pads = await padded.newPage();
const padErrors = errorsOf(pads);
await pads.goto(url);
await menuShows(pads);
const padPress = async (index) => {
  await pads.evaluate((i) => window.setPadButton(i, 1), index);
  await pads.waitForTimeout(150);
  await pads.evaluate((i) => window.setPadButton(i, 0), index);
  await pads.waitForTimeout(150);
};
const padSeen = {};
await padPress(0);
padSeen.started = await until(async () => (await playOf(pads)).status === "ride", 5);
await pads.waitForTimeout(1500);
await padPress(9);
padSeen.paused = await until(async () => (await settingsShown(pads)) && (await playOf(pads)).focused === "Resume Button", 5);
await padPress(0);
padSeen.resumed = await until(async () => !(await settingsShown(pads)), 5);
await pads.waitForTimeout(500);
await pads.evaluate(() => window.setPadButton(7, 1));
padSeen.held = await until(async () => (await playOf(pads)).heldDown, 3);
await pads.evaluate(() => window.setPadButton(7, 0));
padSeen.let = await until(async () => !(await playOf(pads)).heldDown, 3);
check(Object.values(padSeen).every(Boolean), `a standard gamepad alone starts play, pauses, resumes and holds (${JSON.stringify(padSeen)})`);
check(padErrors.length === 0, `a gamepad leaves no console error${padErrors.length ? ": " + padErrors.join(" | ") : ""}`);
await padded.close();

// A tap-played level recorded in the page and played back there, at its pace: the replay ends where
// the level stood when it was taken (the same level, state, blocks broken and game time); bytes
// that are no replay are refused, with the reason in one line. The replay is taken once play has
// begun and a tap has broken a block or ended the level (a try on which play never began starts
// again on a fresh page).
const replaying = await browser.newContext(phone);
await onLevelTwo(replaying);
const replayErrors = [];
const replayLines = [];
let taken = null;
let replayPage = null;
for (let attempt = 0; attempt < holdTries && !taken; ++attempt) {
  replayPage = await replaying.newPage();
  replayErrors.push(...errorsOf(replayPage));
  replayPage.on("console", (message) => replayLines.push(message.text()));
  await replayPage.goto(url);
  await menuShows(replayPage);
  await replayPage.touchscreen.tap(195, 600);
  if (!(await until(async () => (await playOf(replayPage)).status === "ride", 5))) {
    await replayPage.close();
    continue;
  }
  for (let tap = 0; tap < 12; ++tap) {
    const now = await playOf(replayPage);
    if (now.status !== "ride" || now.blocksBroken > 0) break;
    await replayPage.touchscreen.tap(195, 600);
    await replayPage.waitForTimeout(400);
  }
  taken = await replayPage.evaluate(() => ({ bytes: Array.from(window.huedropReplay()), at: window.huedropPlay }));
}
const accepted = taken !== null &&
  (await replayPage.evaluate((bytes) => window.huedropPlayReplay(new Uint8Array(bytes)), taken.bytes));
const replayed = accepted && (await until(async () => (await playOf(replayPage)).replay === "played", 60));
const after = replayed ? await playOf(replayPage) : {};
const same = ["level", "status", "blocksBroken", "gameSeconds"].every((key) => after[key] === taken?.at[key]);
check(replayed && same,
  `a tap-played level recorded in the page plays back the same (${taken?.bytes.length} bytes: ${JSON.stringify(taken?.at)} then ${JSON.stringify(after)})`);
// The replay's end stays a moment; then the player's own game is back, on its menu at its level.
const back = replayed && (await until(async () => {
  const now = await playOf(replayPage);
  return now.replay === "" && now.status === "menu" && now.level === taken.at.level;
}, 15));
check(back, `after the replay the player's game comes back on its menu (${replayed ? JSON.stringify(await playOf(replayPage)) : "no replay played"})`);
check(replayErrors.length === 0, `recording and playing back leave no console error${replayErrors.length ? ": " + replayErrors.join(" | ") : ""}`);
const refused = replayPage !== null && !(await replayPage.evaluate(() => window.huedropPlayReplay(new Uint8Array([1, 2, 3]))));
check(refused && replayLines.some((line) => line.includes("The replay cannot be played: it is not a Huedrop replay")),
  "bytes that are no replay are refused, and the console says why");
await replaying.close();

// At 30 frames a second, a level played with taps and holds of every length recorded in the page
// plays back the same: each press comes in the game's frames at its own time (the event's
// timeStamp), in the recording as in play.
const slowReplaying = await browser.newContext(phone);
await slowReplaying.addInitScript(heldTo30);
await onLevelTwo(slowReplaying);
const slowPage = await slowReplaying.newPage();
const slowReplayErrors = errorsOf(slowPage);
await slowPage.goto(url);
await menuShows(slowPage);
const slowFramesAtMenu = await slowPage.evaluate(() => window.framesDrawn);
const slowMenuShown = Date.now();
await slowPage.touchscreen.tap(195, 600);
const slowInPlay = await until(async () => (await playOf(slowPage)).status === "ride", 5);
await slowPage.mouse.move(195, 650);
// A level lost on the way is tried again from its result window (and the menu, if it comes).
const slowClaimShown = async () =>
  (await share([0.22, 0.8, 0.28, 0.815], `(${pink}) || (g > r + 0.3 && g > b + 0.15)`, slowPage)) > 0.8;
const backInPlay = async () => {
  if (!(await until(slowClaimShown, 8))) return false;
  await slowPage.waitForTimeout(600);  // fully scaled in
  await slowPage.touchscreen.tap(195, 681);
  return until(async () => {
    if ((await playOf(slowPage)).status === "ride") return true;
    if ((await share(startPill, pink, slowPage)) > 0.5) await slowPage.touchscreen.tap(195, 600);
    return false;
  }, 8);
};
const pressesMade = [];
for (const heldFor of [60, 170, 240, 100, 420, 190, 80, 300]) {
  if ((await playOf(slowPage)).status !== "ride" && !(await backInPlay())) break;
  await slowPage.mouse.move(195, 650);
  await slowPage.mouse.down();
  await slowPage.waitForTimeout(heldFor);
  await slowPage.mouse.up();
  pressesMade.push(heldFor);
  await slowPage.waitForTimeout(350);
}
const slowFramesPerSecond =
  ((await slowPage.evaluate(() => window.framesDrawn)) - slowFramesAtMenu) / ((Date.now() - slowMenuShown) / 1000);
const slowTaken = await slowPage.evaluate(() => ({ bytes: Array.from(window.huedropReplay()), at: window.huedropPlay }));
const slowAccepted = await slowPage.evaluate((bytes) => window.huedropPlayReplay(new Uint8Array(bytes)), slowTaken.bytes);
const slowReplayed = slowAccepted && (await until(async () => (await playOf(slowPage)).replay === "played", 60));
const slowAfter = slowReplayed ? await playOf(slowPage) : {};
const slowSame = ["level", "status", "blocksBroken", "gameSeconds"].every((key) => slowAfter[key] === slowTaken.at[key]);
check(slowInPlay && pressesMade.length === 8 && slowReplayed && slowSame && slowFramesPerSecond <= 31,
  `at 30 frames a second a level played with presses of ${pressesMade.join(", ")} ms plays back the same ` +
  `(${slowFramesPerSecond.toFixed(1)} frames a second, ${slowTaken.bytes.length} bytes: ` +
  `${JSON.stringify(slowTaken.at)} then ${JSON.stringify(slowAfter)})`);
check(slowReplayErrors.length === 0, `recording at 30 frames a second leaves no console error${slowReplayErrors.length ? ": " + slowReplayErrors.join(" | ") : ""}`);
await slowReplaying.close();

// The page keeps its runs across visits: a level played to its end by taps is on the next visit's
// menu to watch again, where the first visit's offered nothing.
const keeping = await browser.newContext(phone);
await onLevelTwo(keeping);
const keeper = await keeping.newPage();
const keepErrors = errorsOf(keeper);
await keeper.goto(url);
await menuShows(keeper);
const firstVisit = await playOf(keeper);
let begun = false;
let levelEnded = false;
for (let tap = 0; tap < 120 && !levelEnded; ++tap) {
  await keeper.touchscreen.tap(195, 650);
  await keeper.waitForTimeout(300);
  const now = await playOf(keeper);
  begun = begun || now.status === "ride";
  levelEnded = begun && now.status !== "ride";
}
check(levelEnded, "taps play a level to its result");
await keeper.reload();
await menuShows(keeper);
const nextVisit = await playOf(keeper);
check(firstVisit.watchable === 0 && nextVisit.watchable === 1,
  `the next visit's menu offers the level played to watch (${firstVisit.watchable} then ${nextVisit.watchable})`);
// The WATCH pill, top right, opens the list; its first row plays the level again, and at its end
// the player's game is back on its menu. The canvas is 390 / 720 of the reference's units: the
// pill's middle is 141 units from its right edge and 70 from its top, a list of one row has it 40
// units below the middle.
const units = 390 / 720;
await keeper.touchscreen.tap(390 - 141 * units, 70 * units);
// The list's white card, left of its row.
const listShown = await until(async () => (await share([0.065, 0.5, 0.09, 0.55], "r > 0.95 && g > 0.95 && b > 0.95", keeper)) > 0.9, 10);
await keeper.touchscreen.tap(195, 422 + 40 * units);
const watching = await until(async () => (await playOf(keeper)).replay === "watching", 30);
// The level as the watch last showed it (its first frame is before its scene has read it).
let watchedLevel = null;
const watchEnded = watching && (await until(async () => {
  const now = await playOf(keeper);
  if (now.replay === "watching") watchedLevel = now.level;
  return now.replay === "" && now.status === "menu";
}, 180));
check(listShown && watching && watchEnded && watchedLevel === firstVisit.level,
  `the pill and the list's first row watch the kept level, and the menu comes back (${JSON.stringify({ listShown, watching, watchEnded, watchedLevel, now: await playOf(keeper) })})`);
// Esc leaves a watched level at once, when its end is at least the three seconds after its result
// away.
await keeper.touchscreen.tap(390 - 141 * units, 70 * units);
await until(async () => (await share([0.065, 0.5, 0.09, 0.55], "r > 0.95 && g > 0.95 && b > 0.95", keeper)) > 0.9, 10);
await keeper.touchscreen.tap(195, 422 + 40 * units);
const watchingAgain = await until(async () => (await playOf(keeper)).replay === "watching", 30);
await keeper.keyboard.press("Escape");
const leftAt = Date.now();
const left = watchingAgain && (await until(async () => (await playOf(keeper)).replay === "", 10));
const leftSeconds = (Date.now() - leftAt) / 1000;
check(left && leftSeconds < 2, `Esc leaves a watched level (${watchingAgain}, back in ${leftSeconds.toFixed(1)} s)`);
check(keepErrors.length === 0, `keeping runs leaves no console error${keepErrors.length ? ": " + keepErrors.join(" | ") : ""}`);
await keeping.close();

// Without IndexedDB (some private modes) the page plays on, and says once that it keeps no replays.
const secret = await browser.newContext(phone);
await secret.addInitScript(() => Object.defineProperty(window, "indexedDB", { value: undefined }));
const hidden = await secret.newPage();
const secretErrors = errorsOf(hidden);
const secretLines = [];
hidden.on("console", (message) => secretLines.push(message.text()));
await hidden.goto(url);
const secretMenu = await menuShows(hidden);
const notKept = secretLines.filter((line) => line.includes("does not keep the game's replays"));
check(secretMenu && notKept.length === 1 && secretErrors.length === 0,
  `without IndexedDB the game plays on and says once that its replays are not kept (${notKept.length} lines, ${secretErrors.length} errors)`);
await secret.close();

// Two fingers: the first holds the character down, a second touches and lifts, and the first's
// hold goes on until it lifts itself. (A hold can end the level on a block of another colour
// within a moment: a try that ends it starts again on a fresh page.)
const twoHands = await browser.newContext(phone);
await onLevelTwo(twoHands);
let twoFingers = null;
for (let attempt = 0; attempt < holdTries && !twoFingers; ++attempt) {
  const hands = await twoHands.newPage();
  await hands.goto(url);
  await menuShows(hands);
  await hands.touchscreen.tap(195, 600);
  await until(async () => (await playOf(hands)).status === "ride", 5);
  await hands.waitForTimeout(700);
  const touch = await twoHands.newCDPSession(hands);
  const first = { x: 195, y: 650, id: 1 };
  const second = { x: 120, y: 700, id: 2 };
  await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [first] });
  await hands.waitForTimeout(60);
  const firstDown = await playOf(hands);
  // A touchEnd names the points that lift.
  await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [first, second] });
  await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [second] });
  await hands.waitForTimeout(60);
  const secondUp = await playOf(hands);
  await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [first] });
  await hands.waitForTimeout(60);
  const firstUp = await playOf(hands);
  if (firstDown.status === "ride" && secondUp.status === "ride") twoFingers = { firstDown, secondUp, firstUp };
  await hands.close();
}
check(twoFingers !== null && twoFingers.firstDown.heldDown && twoFingers.secondUp.heldDown && twoFingers.secondUp.fingersDown === 1 &&
  !twoFingers.firstUp.heldDown,
  `a second finger's touch and release leave the first finger's hold (${JSON.stringify(twoFingers && Object.fromEntries(
    Object.entries(twoFingers).map(([when, play]) => [when, { heldDown: play.heldDown, fingersDown: play.fingersDown }])))})`);
await twoHands.close();

// A phone set to reduce motion plays with reduced motion until the player chooses; one that is
// not, with full motion.
const motionOf = async (wish) => {
  const wishing = await browser.newContext({ ...phone, reducedMotion: wish });
  const calm = await wishing.newPage();
  await calm.goto(url);
  await until(async () => (await playOf(calm)).reducedMotion !== undefined, 30);
  const reduced = (await playOf(calm)).reducedMotion;
  await wishing.close();
  return reduced;
};
check((await motionOf("reduce")) === true && (await motionOf("no-preference")) === false,
  "the page follows the system's wish for reduced motion");

// With the shapes chosen, the tower's faces on the menu show light symbols with dark edges, drawn
// by the marked programs in WebGL 2; without, none.
const marksOf = async (stored) => {
  const marking = await browser.newContext(phone);
  await onLevelTwo(marking);
  await marking.addInitScript((value) => localStorage.setItem("huedrop.Shapes", value), stored);
  const marked = await marking.newPage();
  const markErrors = errorsOf(marked);
  await marked.goto(url);
  await until(async () => (await share(startPill, pink, marked)) > 0.5, 30);
  // The tower stands a moment after the menu shows.
  const faces = [0.36, 0.52, 0.64, 0.64];
  await until(async () => (await share(faces, "r + g + b < 0.75", marked)) > 0.005, 5);
  const seen = {
    light: await share(faces, "r > 0.9 && g > 0.9 && b > 0.85", marked),
    dark: await share(faces, "r + g + b < 0.75", marked),
    errors: markErrors.length,
  };
  await marking.close();
  return seen;
};
const withShapes = await marksOf("i:1");
const withoutShapes = await marksOf("i:0");
check(withShapes.light > 0.015 && withShapes.dark > 0.005 && withoutShapes.dark < 0.002 &&
  withShapes.errors + withoutShapes.errors === 0,
  `the shapes show on the tower's faces, and only when chosen (${JSON.stringify({ withShapes, withoutShapes })})`);

await browser.close();

// A browser that cannot draw with WebGL 2 says so on the page.
const flat = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  args: ["--enable-unsafe-swiftshader", "--use-gl=angle", "--use-angle=swiftshader", "--no-sandbox", "--disable-webgl2"],
});
const flatPage = await (await flat.newContext(phone)).newPage();
const flatErrors = [];
flatPage.on("pageerror", (error) => flatErrors.push(error.message));
await flatPage.goto(url);
const said = await flatPage.evaluate(() => document.getElementById("status")?.textContent ?? "");
check(said.includes("needs WebGL 2") && flatErrors.length === 0, `without WebGL 2 the page says so (${said})`);
await flat.close();

server.close();
process.exit(failures.length === 0 ? 0 : 1);
