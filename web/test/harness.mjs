// What the browser tests and benchmarks share: the built app served on
// 127.0.0.1 and Debian's chromium driven by playwright-core.
import { chromium } from 'playwright-core';
import { fileURLToPath } from 'node:url';
import { dirname, join, resolve } from 'node:path';
import { mkdtemp, rm } from 'node:fs/promises';
import { after, before } from 'node:test';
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

/// One server and one browser for the tests of a file, started before them and
/// closed after: `shared.browser`, `shared.server`, and `shared.open()`, which
/// opens the page in a fresh context (see openPage) and collects in `dialogs`
/// every modal dialog it opens (dismissed) and in `errors` every error it
/// throws or logs.
export function sharedBrowser() {
  const shared = {
    browser: null,
    server: null,
    open: async (contextOptions) => {
      const opened = await openPage(shared.browser, shared.server.url, contextOptions);
      opened.dialogs = [];
      opened.errors = [];
      opened.page.on('dialog', (dialog) => {
        opened.dialogs.push(dialog.message());
        dialog.dismiss();
      });
      opened.page.on('pageerror', (error) => opened.errors.push(error.message));
      opened.page.on('console', (message) => message.type() === 'error' && opened.errors.push(message.text()));
      return opened;
    },
  };
  before(async () => {
    shared.server = await serve();
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  });
  return shared;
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

/// A slow network in front of `upstream` (a served URL), on 127.0.0.1: every
/// request waits `latency` ms, and the response bodies share one link of
/// `bitsPerSecond`, for the page and its service worker alike. Resolves to
/// { url, close() }.
export async function throttled(upstream, { latency = 400, bitsPerSecond = 400_000 } = {}) {
  const { createServer, request: forward } = await import('node:http');
  const target = new URL(upstream);
  const bytesPerMs = bitsPerSecond / 8 / 1000;
  const piece = 1024;
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  // When the shared link has sent everything given to it so far.
  let linkFreeAt = 0;
  const send = async (response, bytes) => {
    linkFreeAt = Math.max(Date.now(), linkFreeAt) + bytes.length / bytesPerMs;
    await sleep(linkFreeAt - Date.now());
    if (!response.destroyed) response.write(bytes);
  };
  const server = createServer(async (request, response) => {
    await sleep(latency);
    const upstreamRequest = forward(
      { host: target.hostname, port: target.port, path: request.url, method: request.method, headers: { ...request.headers, host: target.host } },
      async (answer) => {
        response.writeHead(answer.statusCode, answer.headers);
        for await (const chunk of answer) {
          for (let at = 0; at < chunk.length && !response.destroyed; at += piece) await send(response, chunk.subarray(at, at + piece));
        }
        response.end();
      },
    );
    upstreamRequest.on('error', () => response.destroy());
    request.pipe(upstreamRequest);
  });
  await new Promise((ready) => server.listen(0, '127.0.0.1', ready));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () =>
      new Promise((done) => {
        server.closeAllConnections();
        server.close(done);
      }),
  };
}
