// The browser build's frame cost in headless Chromium on a 390 × 844 phone, at levels 0 and 100,
// against an empty WebGL page of the same canvas that only clears. Each animation frame is timed
// from the page's side, from its start to the end of a one-pixel readPixels, which waits for the
// GL work to finish: without it, the drawing a frame hands to the GPU process would go unmeasured.
// Run by bench/web-frame-time after scripts/test-web has built the site and installed Playwright.
import { chromium } from "playwright-core";
import { serve } from "./static_server.mjs";

// Wraps requestAnimationFrame before the page's own scripts run, noting each frame's time.
function timeFrames() {
  window.forcedFrameCosts = [];
  const contexts = [];
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...args) {
    const context = getContext.apply(this, args);
    if (context && String(args[0]).startsWith("webgl")) contexts.push(context);
    return context;
  };
  const pixel = new Uint8Array(4);
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    request((time) => {
      const start = performance.now();
      callback(time);
      for (const gl of contexts) gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      window.forcedFrameCosts.push(performance.now() - start);
    });
}

// A canvas of the given size with the game's context attributes, cleared every frame.
const emptyPage = (width, height) => `<!doctype html><html><body style="margin:0">
<canvas id="c" width="${width}" height="${height}" style="width:100vw;height:100vh"></canvas>
<script>
const gl = document.getElementById("c").getContext("webgl2",
  { antialias: true, depth: true, preserveDrawingBuffer: true });
const frame = () => {
  gl.clearColor(1, 0.84, 0.9, 1);
  gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
  requestAnimationFrame(frame);
};
requestAnimationFrame(frame);
</script></body></html>`;

const server = await serve(process.argv[2]);
const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  args: ["--enable-unsafe-swiftshader", "--use-gl=angle", "--use-angle=swiftshader", "--no-sandbox"],
});

// A phone's page whose frames are timed; with html, that page is served as empty.html.
async function newPage(html) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  await context.addInitScript(timeFrames);
  if (html) await context.route(server.url + "empty.html", (route) => route.fulfill({ contentType: "text/html", body: html }));
  return { context, page: await context.newPage() };
}

// Steady frames after a settling time: their median and 99th percentile in milliseconds.
async function measure(page, settleMs) {
  await page.waitForTimeout(settleMs);
  await page.evaluate(() => { window.forcedFrameCosts = []; });
  await page.waitForTimeout(5000);
  const costs = (await page.evaluate(() => window.forcedFrameCosts.slice())).sort((a, b) => a - b);
  const at = (fraction) => costs[Math.min(costs.length - 1, Math.floor(fraction * costs.length))];
  return { median: at(0.5), p99: at(0.99), count: costs.length };
}

for (const level of [0, 100]) {
  const game = await newPage();
  await game.page.goto(server.url);
  await game.page.evaluate((value) => window.localStorage.setItem("huedrop.LevelID", "i:" + value), level);
  await game.page.reload();
  // The tower is built within two seconds; what follows is steady play behind the menu.
  const played = await measure(game.page, 2000);
  const size = await game.page.evaluate(() => {
    const canvas = document.querySelector("canvas");
    return { width: canvas.width, height: canvas.height };
  });
  await game.context.close();

  const empty = await newPage(emptyPage(size.width, size.height));
  await empty.page.goto(server.url + "empty.html");
  const cleared = await measure(empty.page, 1000);
  await empty.context.close();

  console.log(
    `level ${level}: median ${played.median.toFixed(3)} ms, p99 ${played.p99.toFixed(3)} ms over ${played.count} frames; ` +
      `empty page ${cleared.median.toFixed(3)} ms (${size.width} x ${size.height}); ` +
      `ratio ${(played.median / cleared.median).toFixed(2)}`,
  );
}
await browser.close();
server.close();
