// Updates in a browser profile on disk, as a user's browser keeps the app: a
// new version keeps the recordings already kept and fetches only what
// changed, each page load runs one version throughout (its page and its
// script), and the new version is offered once, seen and heard, only while
// the page on screen is the old one.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { launchProfile, serve, waitUntil, webRoot } from './harness.mjs';
import { writeServiceWorker } from '../worker-lists.mjs';

// What the page's caches hold: their names and, per file, its text for .js
// and .html and its presence otherwise.
function cached(page) {
  return page.evaluate(async () => {
    const names = (await caches.keys()).filter((name) => name.startsWith('sebutangka-'));
    const files = {};
    for (const name of names) {
      for (const request of await (await caches.open(name)).keys()) {
        const path = new URL(request.url).pathname;
        files[path] = /\.(js|html)$/.test(path) ? await (await caches.match(request)).text() : true;
      }
    }
    return { names, files };
  });
}

// Which version the page on screen runs: whether its page carries the
// "version 2" mark, and what its script says.
function loaded(page) {
  return page.evaluate(() => ({
    page: document.documentElement.innerHTML.includes('version 2'),
    script: window.sebutangkaBuild ?? null,
  }));
}

async function appendTo(file, text) {
  await writeFile(file, (await readFile(file, 'utf8')) + text);
}

// Marks the site's page with `mark` inside its body.
async function markPage(site, mark) {
  const file = join(site, 'index.html');
  await writeFile(file, (await readFile(file, 'utf8')).replace('</body>', `<!-- ${mark} -->\n</body>`));
}

test('an update keeps every recording, fetches only what changed, runs one version per load and is offered once', async () => {
  const site = await mkdtemp(join(tmpdir(), 'sebutangka-site-'));
  await cp(webRoot, site, { recursive: true });
  const server = await serve(0, site);
  const profile = await launchProfile();
  try {
    let page = await profile.context.newPage();
    await page.goto(server.url);
    await page.waitForSelector('html[data-ready="true"]');
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    await page.fill('#angka', '1');
    await page.click('#baca'); // the first reading has every recording kept
    const words = await page.evaluate(() => window.sebutangka.wordList().then((names) => [...names]));
    await waitUntil(async () => {
      const found = await cached(page);
      return words.every((name) => found.files[`/words/${name}.flac`]);
    }, 'every recording kept');
    assert.equal(await page.isHidden('#catatan'), true, 'nothing to say on the first visit');

    // A new version: the script and the page change, nothing else.
    await appendTo(join(site, 'app.js'), "\nwindow.sebutangkaBuild = 'version 2';\n");
    await markPage(site, 'version 2');
    await writeServiceWorker(site);
    const asked = server.requested().length;
    await page.reload();
    await page.waitForFunction(() => document.getElementById('catatan').textContent.includes('Versi baru'), null, { timeout: 30000 });
    // The page on screen is the old version throughout, and says so.
    assert.deepEqual(await loaded(page), { page: false, script: null }, 'one version per load');
    assert.match(await page.textContent('#pengumuman'), /Versi baru/, 'heard, not only seen');
    await waitUntil(async () => (await cached(page)).names.length === 1, 'the old cache to go');
    const after = await cached(page);
    assert.deepEqual(words.filter((name) => !after.files[`/words/${name}.flac`]), [], 'every recording still kept');
    assert.match(after.files['/app.js'], /version 2/);
    assert.match(after.files['/index.html'], /version 2/);
    const fetched = server.requested().slice(asked).filter((path) => path !== '/sw.js');
    assert.deepEqual([...new Set(fetched)].sort(), ['/app.js', '/index.html'], 'only what changed was fetched');
    assert.equal(await page.locator('#catatan p').count(), 1, 'said once');
    // The next load is the new version throughout, with nothing to offer.
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    assert.deepEqual(await loaded(page), { page: true, script: 'version 2' }, 'one version per load');
    await page.fill('#angka', '1');
    await page.click('#baca');
    await waitUntil(() => page.evaluate(() => window.sebutangka.reading.last?.done), 'a reading');
    assert.equal(await page.isHidden('#catatan'), true, 'no notice on the new version');
  } finally {
    await profile.close();
    await server.close();
    await rm(site, { recursive: true, force: true });
  }
});
