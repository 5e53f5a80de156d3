// The npm package in Debian's chromium as a page without a bundler takes it:
// installed from its tarball into a scratch project, served, and imported by
// name through an import map: the main entry with its embedded core, and
// load() fetching the .wasm next to the module.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';

import { launchBrowser, serve } from './harness.mjs';
import { installedProject } from './installed.mjs';

// A page that imports the package by name through an import map and runs
// `script`, a module that sets window.imported to a promise of what it got.
const page = (script) => `<!doctype html>
<meta charset="utf-8">
<title>sebutangka</title>
<script type="importmap">
{ "imports": { "sebutangka": "./node_modules/sebutangka/sebutangka.mjs",
               "sebutangka/load": "./node_modules/sebutangka/load.mjs" } }
</script>
<script type="module">${script}</script>
`;

// The main entry's import, and how it went.
const MainPage = page(`
  window.imported = import('sebutangka').then(
    (sebutangka) => ({ words: sebutangka.words('Rp 1.500.000,50', { rupiah: true }), nominal: sebutangka.nominal(10n ** 35n), version: sebutangka.version() }),
    (error) => ({ error: error.message }),
  );`);

// load() from "sebutangka/load", which fetches the .wasm beside it.
const LoadPage = page(`
  window.imported = import('sebutangka/load').then(({ load }) => load()).then(
    (sebutangka) => ({ words: sebutangka.words(2026) }),
    (error) => ({ error: error.message }),
  );`);

const shared = {};
before(async () => {
  shared.project = await installedProject();
  await writeFile(join(shared.project.dir, 'index.html'), MainPage);
  await writeFile(join(shared.project.dir, 'load.html'), LoadPage);
  shared.server = await serve(0, shared.project.dir);
  shared.browser = await launchBrowser();
});
after(async () => {
  await shared.browser?.close();
  await shared.server?.close();
  await shared.project?.remove();
});

// Opens `path` of the project; `route`, if given, answers every request for the .wasm.
async function openPage(path, route) {
  const context = await shared.browser.newContext();
  const page = await context.newPage();
  const errors = [];
  const wasmRequests = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('request', (request) => request.url().endsWith('.wasm') && wasmRequests.push(request.url()));
  if (route) await page.route('**/sebutangka-core.wasm', route);
  await page.goto(new URL(path, shared.server.url).href);
  return { context, page, errors, wasmRequests, imported: await page.evaluate(() => window.imported) };
}

test('a page imports the package by name and gets the words, with no .wasm to fetch', async () => {
  const { context, imported, errors, wasmRequests } = await openPage('index.html', (route) => route.fulfill({ status: 404, body: 'Tidak ditemukan' }));
  assert.deepEqual(imported, {
    words: 'Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen',
    nominal: '100' + '.000'.repeat(11),
    version: imported.version,
  });
  assert.match(imported.version, /^\d+\.\d+\.\d+$/);
  assert.deepEqual(errors, []);
  assert.deepEqual(wasmRequests, [], 'the main entry carries its core');
  await context.close();
});

test('load() fetches the .wasm beside it', async () => {
  const { context, imported, wasmRequests } = await openPage('load.html');
  assert.deepEqual(imported, { words: 'Dua Ribu Dua Puluh Enam' });
  assert.equal(wasmRequests.length, 1);
  await context.close();
});

test('a failed fetch of the core rejects, naming the file and why, and load() tries again', async () => {
  const { context, page, imported } = await openPage('load.html', (route) => route.fulfill({ status: 404, body: 'Tidak ditemukan' }));
  assert.match(imported.error, /sebutangka-core\.wasm: the server answered 404/);
  await page.unroute('**/sebutangka-core.wasm');
  assert.equal(await page.evaluate(() => import('sebutangka/load').then(({ load }) => load()).then((core) => core.words(2026))), 'Dua Ribu Dua Puluh Enam');
  await context.close();
});

test('a core that is not WebAssembly rejects with the compiler\'s reason', async () => {
  const { context, imported } = await openPage('load.html', (route) => route.fulfill({ status: 200, contentType: 'application/wasm', body: '<html></html>' }));
  assert.match(imported.error, /sebutangka-core\.wasm: .*(magic|CompileError|expected)/i);
  await context.close();
});
