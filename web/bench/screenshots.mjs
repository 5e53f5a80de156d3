// Screenshots of the page for the README, at a phone's and a desktop's size:
//   node bench/screenshots.mjs OUT_DIR     (scripts/screenshot-web.sh)
import { join } from 'node:path';

import { launchBrowser, openPage, serve } from '../test/harness.mjs';

// Name, CSS viewport and pixel ratio of each screenshot.
const Screens = [
  { file: 'web-phone.png', viewport: { width: 360, height: 740 }, deviceScaleFactor: 2 },
  { file: 'web-desktop.png', viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 },
];

const out = process.argv[2] || '../docs';
const server = await serve();
const browser = await launchBrowser();
for (const screen of Screens) {
  const { context, page } = await openPage(browser, server.url, {
    viewport: screen.viewport,
    deviceScaleFactor: screen.deviceScaleFactor,
    colorScheme: 'light',
  });
  await page.check('#rupiah');
  await page.fill('#angka', 'Rp 1.500.000,50');
  await page.locator('#angka').blur();
  await page.screenshot({ path: join(out, screen.file) });
  console.log(join(out, screen.file));
  await context.close();
}
await browser.close();
await server.close();
