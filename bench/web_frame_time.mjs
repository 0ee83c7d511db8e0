// The browser build's frame cost (the game's frame and its drawing, timed inside the page) in
// headless Chromium on a 390 × 844 phone, at levels 0 and 100: median and 99th percentile.
// Run by bench/web-frame-time after scripts/test-web has built the site and installed Playwright.
import { chromium } from "playwright-core";
import { serve } from "./static_server.mjs";

const server = await serve(process.argv[2]);
const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  args: ["--enable-unsafe-swiftshader", "--use-gl=angle", "--use-angle=swiftshader", "--no-sandbox"],
});
for (const level of [0, 100]) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  await page.goto(server.url);
  await page.evaluate((value) => window.localStorage.setItem("huedrop.LevelID", "i:" + value), level);
  await page.reload();
  await page.waitForTimeout(2000);  // the tower is built; what follows is steady play behind the menu
  await page.evaluate(() => { window.huedropFrameCosts = []; });
  await page.waitForTimeout(5000);
  const costs = (await page.evaluate(() => window.huedropFrameCosts.slice())).sort((a, b) => a - b);
  const at = (fraction) => costs[Math.min(costs.length - 1, Math.floor(fraction * costs.length))];
  console.log(`level ${level}: median ${at(0.5).toFixed(3)} ms, p99 ${at(0.99).toFixed(3)} ms over ${costs.length} frames`);
  await context.close();
}
await browser.close();
server.close();
