// What the browser tests and benchmarks share: the built app served on
// 127.0.0.1 and Debian's chromium driven by playwright-core.
import { chromium } from 'playwright-core';
import { fileURLToPath } from 'node:url';
import { dirname, join, resolve } from 'node:path';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';

import { startServer } from '../server.mjs';

export const webRoot = process.env.SEBUTANGKA_WEB_DIR || resolve(dirname(fileURLToPath(import.meta.url)), '../../build/web');

// Chromium as root needs --no-sandbox; sound may start without a gesture so a
// test's own script can drive the AudioContext.
const ChromiumArgs = ['--no-sandbox', '--autoplay-policy=no-user-gesture-required', '--disable-gpu'];

/// Launches Debian's chromium (never a downloaded one), headless by default;
/// `options.args` are added to the usual ones.
export function launchBrowser(options = {}) {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    ...options,
    args: [...ChromiumArgs, ...(options.args || [])],
  });
}

/// A browser context with a profile on disk, as a user's browser has (an
/// ordinary test context is incognito, where nothing can be installed).
/// restart() closes the browser and starts it again on the same profile;
/// close() removes the profile.
export async function launchProfile() {
  const profile = await mkdtemp(join(tmpdir(), 'sebutangka-profile-'));
  const launch = () =>
    chromium.launchPersistentContext(profile, {
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      args: ChromiumArgs,
      headless: true,
    });
  const opened = {
    context: await launch(),
    restart: async () => {
      await opened.context.close();
      opened.context = await launch();
      return opened.context;
    },
    close: async () => {
      await opened.context.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
  return opened;
}

/// Serves the built app (or `root`); see server.mjs.
export function serve(port = 0, root = webRoot) {
  return startServer(root, port);
}

/// Opens the page in a fresh context and waits until the core has loaded.
export async function openPage(browser, url, contextOptions = {}) {
  const context = await browser.newContext(contextOptions);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector('html[data-ready="true"]', { timeout: 30000 });
  return { context, page };
}

/// Resolves once `condition()` (which may be async) is truthy; polls every
/// 100 ms and fails after `timeout` ms with `what` in the message.
export async function waitUntil(condition, what, timeout = 30000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    if (await condition()) return;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}
