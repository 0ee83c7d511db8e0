// The browser build's frame cost in headless Chromium on a 390 × 844 phone, at levels 0 and 100,
// against an empty frame: a second canvas of the same size and context attributes, laid under the
// game's, that is only cleared. Both are timed in every animation frame, one after the other, so
// that whatever else the machine does weighs on both alike: each from a GPU process with nothing
// left to do to the end of one-pixel readPixels on both contexts, which wait for the GL work to
// finish (without them, the drawing a frame hands to the GPU process would go unmeasured, or be
// counted in the other figure). Run by bench/web-frame-time after scripts/test-web has built the
// site and installed Playwright.
import { chromium } from "playwright-core";
import { serve } from "./serve-web.mjs";

// Wraps requestAnimationFrame before the page's own scripts run: each frame, the game's callback
// and then the empty canvas's clear, each timed with the readPixels around it.
function timeFrames() {
  window.gameFrameCosts = [];
  window.emptyFrameCosts = [];
  let game = null;
  let attributes = null;
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...args) {
    const context = getContext.apply(this, args);
    // The game's canvas, not the page's throwaway probe for WebGL 2.
    if (context && !game && this.id === "canvas" && String(args[0]).startsWith("webgl")) {
      game = context;
      attributes = args[1];
    }
    return context;
  };
  let empty = null;
  const emptyContext = () => {
    const canvas = game.canvas;
    if (empty && empty.canvas.width === canvas.width && empty.canvas.height === canvas.height) return empty;
    const under = empty ? empty.canvas : document.createElement("canvas");
    under.width = canvas.width;
    under.height = canvas.height;
    under.style.cssText = "position:fixed;left:0;top:0;width:100vw;height:100vh;z-index:-1";
    if (!empty) document.body.appendChild(under);
    empty = getContext.call(under, "webgl2", attributes);
    return empty;
  };
  const pixel = new Uint8Array(4);
  const finish = (gl) => gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
  // Each figure is taken from a GPU process with nothing left to do (the last frame's showing
  // done) to one with nothing left of this work: a readPixels on either context waits for its own
  // commands, and one on the other canvas for what the process still had queued. Without that,
  // part of the game's drawing lands in the empty canvas's figure or the other way round,
  // depending on how the two happen to fall in the frame.
  const timed = (work, gl, other) => {
    finish(other);
    const start = performance.now();
    work();
    finish(gl);
    finish(other);
    return performance.now() - start;
  };
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    request((time) => {
      if (!game) {
        callback(time);
        return;
      }
      const gl = emptyContext();
      window.gameFrameCosts.push(timed(() => callback(time), game, gl));
      window.emptyFrameCosts.push(
        timed(() => {
          gl.clearColor(1, 0.84, 0.9, 1);
          gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
        }, gl, game),
      );
    });
}

const server = await serve(process.argv[2]);
const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  args: ["--enable-unsafe-swiftshader", "--use-gl=angle", "--use-angle=swiftshader", "--no-sandbox"],
});

// Steady frames after a settling time: the median and 99th percentile of the game's and the empty
// canvas's costs, in milliseconds.
async function measure(page, settleMs) {
  await page.waitForTimeout(settleMs);
  await page.evaluate(() => {
    window.gameFrameCosts = [];
    window.emptyFrameCosts = [];
  });
  await page.waitForTimeout(5000);
  const summary = (costs) => {
    costs.sort((a, b) => a - b);
    const at = (fraction) => costs[Math.min(costs.length - 1, Math.floor(fraction * costs.length))];
    return { median: at(0.5), p99: at(0.99), count: costs.length };
  };
  return {
    game: summary(await page.evaluate(() => window.gameFrameCosts.slice())),
    empty: summary(await page.evaluate(() => window.emptyFrameCosts.slice())),
  };
}

// Level 100 also with the colours' symbols on, which draw the tower and the character by programs
// of their own.
for (const [level, shapes] of [[0, false], [100, false], [100, true]]) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  await context.addInitScript(timeFrames);
  const page = await context.newPage();
  await page.goto(server.url);
  await page.evaluate(({ level, shapes }) => {
    window.localStorage.setItem("huedrop.LevelID", "i:" + level);
    window.localStorage.setItem("huedrop.Shapes", shapes ? "i:1" : "i:0");
  }, { level, shapes });
  await page.reload();
  // The tower is built within two seconds; what follows is steady play behind the menu.
  const { game, empty } = await measure(page, 2000);
  const size = await page.evaluate(() => {
    const canvas = document.querySelector("canvas");
    return { width: canvas.width, height: canvas.height };
  });
  await context.close();
  console.log(
    `level ${level}${shapes ? " with shapes" : ""}: median ${game.median.toFixed(3)} ms, p99 ${game.p99.toFixed(3)} ms over ${game.count} frames; ` +
      `empty ${empty.median.toFixed(3)} ms, p99 ${empty.p99.toFixed(3)} ms over ${empty.count} (${size.width} x ${size.height}); ` +
      `ratio ${(game.median / empty.median).toFixed(2)}`,
  );
}
await browser.close();
server.close();
