// The npm package in Debian's chromium as a page without a bundler takes it:
// installed from its tarball into a scratch project, served, and imported by
// name through an import map; the core is fetched next to the module.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';

import { launchBrowser, serve } from './harness.mjs';
import { installedProject } from './installed.mjs';

const Page = `<!doctype html>
<meta charset="utf-8">
<title>sebutangka</title>
<script type="importmap">
{ "imports": { "sebutangka": "./node_modules/sebutangka/sebutangka.mjs",
               "sebutangka/load": "./node_modules/sebutangka/load.mjs" } }
</script>
<script type="module">
  // The main entry's import, and how it went.
  window.imported = import('sebutangka').then(
    (sebutangka) => ({ words: sebutangka.words('Rp 1.500.000,50', { rupiah: true }), nominal: sebutangka.nominal(10n ** 35n), version: sebutangka.version() }),
    (error) => ({ error: error.message }),
  );
</script>
`;

const shared = {};
before(async () => {
  shared.project = await installedProject();
  await writeFile(join(shared.project.dir, 'index.html'), Page);
  shared.server = await serve(0, shared.project.dir);
  shared.browser = await launchBrowser();
});
after(async () => {
  await shared.browser?.close();
  await shared.server?.close();
  await shared.project?.remove();
});

async function openPage(route) {
  const context = await shared.browser.newContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  if (route) await page.route('**/sebutangka-core.wasm', route);
  await page.goto(shared.server.url);
  return { context, page, errors, imported: await page.evaluate(() => window.imported) };
}

test('a page imports the package by name and gets the words', async () => {
  const { context, imported, errors } = await openPage();
  assert.deepEqual(imported, {
    words: 'Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen',
    nominal: '100' + '.000'.repeat(11),
    version: imported.version,
  });
  assert.match(imported.version, /^\d+\.\d+\.\d+$/);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a failed fetch of the core rejects, naming the file and why, and load() tries again', async () => {
  const { context, page, imported } = await openPage((route) => route.fulfill({ status: 404, body: 'Tidak ditemukan' }));
  assert.match(imported.error, /sebutangka-core\.wasm: the server answered 404/);
  await page.unroute('**/sebutangka-core.wasm');
  assert.equal(await page.evaluate(() => import('sebutangka/load').then(({ load }) => load()).then((core) => core.words(2026))), 'Dua Ribu Dua Puluh Enam');
  await context.close();
});

test('a core that is not WebAssembly rejects with the compiler\'s reason', async () => {
  const { context, imported } = await openPage((route) => route.fulfill({ status: 200, contentType: 'application/wasm', body: '<html></html>' }));
  assert.match(imported.error, /sebutangka-core\.wasm: .*(magic|CompileError|expected)/i);
  await context.close();
});
