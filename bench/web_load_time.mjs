// A first visit over a phone's slow network: headless Chromium as a phone, throttled to Chrome's
// "Fast 3G" profile (562.5 ms latency, 180 kB/s down), loads the page from the project's server
// with nothing cached; prints the time to the first game frame and the bytes that came over the
// network, the median of a few visits. Then a second visit offline, from the service worker.
import { chromium } from "playwright-core";
import { serve } from "./serve-web.mjs";

const site = process.argv[2];
const visits = Number(process.argv[3] ?? 3);
const server = await serve(site);
const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  args: ["--enable-unsafe-swiftshader", "--use-gl=angle", "--use-angle=swiftshader", "--no-sandbox"],
});
const fast3g = { offline: false, latency: 562.5, downloadThroughput: 180000, uploadThroughput: 84375 };

// The moment the game finishes its first frame, in milliseconds since the navigation began.
const recordFirstFrame = () => {
  let frames = 0;
  Object.defineProperty(window, "huedropFramesPlayed", {
    configurable: true,
    get: () => frames,
    set: (value) => {
      if (frames === 0 && value > 0) window.huedropFirstFrameAt = performance.now();
      frames = value;
    },
  });
};

const visit = async (context, throttled = true) => {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  if (throttled) await cdp.send("Network.emulateNetworkConditions", fast3g);
  let bytes = 0;
  cdp.on("Network.loadingFinished", (event) => { bytes += event.encodedDataLength; });
  await page.goto(server.url);
  await page.waitForFunction(() => window.huedropFirstFrameAt !== undefined, null, { timeout: 120000 });
  const firstFrame = await page.evaluate(() => window.huedropFirstFrameAt);
  return { page, firstFrame, bytes };
};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const firstFrames = [];
const transferred = [];
let offline = null;
for (let i = 0; i < visits; ++i) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  await context.addInitScript(recordFirstFrame);
  const first = await visit(context);
  firstFrames.push(first.firstFrame);
  transferred.push(first.bytes);
  if (i === 0) {
    // The service worker, once ready, starts the next visit with the network off.
    const controlled = await first.page.evaluate(async () => {
      if (!navigator.serviceWorker || !(await navigator.serviceWorker.getRegistration())) return false;
      await navigator.serviceWorker.ready;
      return true;
    });
    // One tab plays at a time: the first visit's closes first.
    await first.page.close();
    if (controlled) {
      await context.setOffline(true);
      const again = await visit(context, false);
      offline = again.firstFrame;
    }
  }
  await context.close();
}
console.log(`first game frame on Fast 3G: ${median(firstFrames).toFixed(0)} ms (visits: ${firstFrames.map((t) => t.toFixed(0)).join(", ")})`);
console.log(`bytes over the network: ${median(transferred)}`);
console.log(offline === null ? "no service worker: no offline visit" : `second visit, offline: first game frame at ${offline.toFixed(0)} ms`);
await browser.close();
server.close();
