// Waits, over Chromium's DevTools port, until the program has attached to
// the page the browser shows; it neither reads nor does anything else there:
// the keys the screen-reader check sends come from the X server, as a user's.
//
//   node tests/orca/page_attached.mjs PORT [SECONDS]
import puppeteer from 'puppeteer-core';

const [port, seconds = '30'] = process.argv.slice(2);
const browser = await puppeteer.connect({ browserURL: `http://127.0.0.1:${port}`, defaultViewport: null });
try {
  const deadline = Date.now() + Number(seconds) * 1000;
  let page;
  while (!page && Date.now() < deadline) {
    page = (await browser.pages()).find((p) => p.url().startsWith('http://127.0.0.1'));
    if (!page) await new Promise((ok) => setTimeout(ok, 100));
  }
  if (!page) throw new Error('the browser shows no page of the site');
  await page.waitForFunction(() => document.documentElement.dataset.program === 'attached', {
    timeout: Math.max(deadline - Date.now(), 1),
  });
} finally {
  await browser.disconnect();
}
