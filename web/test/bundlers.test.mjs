// The npm package as bundler users take it: installed from its tarball into a
// scratch project, a page importing it by name is bundled by esbuild, Rollup,
// webpack and Vite with the settings each documents for a browser app, served,
// and opened in Debian's chromium, which must convert with the core the bundle
// carries.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, readdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

import { launchBrowser, serve } from './harness.mjs';
import { installedProject } from './installed.mjs';

// The page's script: the words and nominal of an amount, or the error.
const App = `import { words, nominal } from 'sebutangka';
window.converted = { words: words('Rp 1.500.000,50', { rupiah: true }), nominal: nominal(10n ** 35n) };
`;

// The page each bundle is loaded from; `script` is the bundle's entry file.
const html = (script) => `<!doctype html>
<meta charset="utf-8">
<title>bundled</title>
<script type="module" src="${script}"></script>
`;

// [bundler, builds `dir`/app.mjs into `out` and gives the page's name there]
const Bundlers = [
  [
    'esbuild',
    async (dir, out) => {
      const esbuild = await import('esbuild');
      await esbuild.build({ entryPoints: [join(dir, 'app.mjs')], bundle: true, format: 'esm', platform: 'browser', outdir: out, logLevel: 'silent' });
      await writeFile(join(out, 'index.html'), html('./app.js'));
    },
  ],
  [
    'Rollup with its node-resolve plugin',
    async (dir, out) => {
      const { rollup } = await import('rollup');
      const { nodeResolve } = await import('@rollup/plugin-node-resolve');
      const bundle = await rollup({ input: join(dir, 'app.mjs'), plugins: [nodeResolve({ browser: true })], onwarn: () => {} });
      await bundle.write({ dir: out, format: 'es' });
      await bundle.close();
      await writeFile(join(out, 'index.html'), html('./app.js'));
    },
  ],
  [
    'webpack',
    async (dir, out) => {
      const { default: webpack } = await import('webpack');
      const stats = await new Promise((resolve, reject) => {
        webpack({ mode: 'production', context: dir, entry: './app.mjs', output: { path: out, filename: 'app.js' } }, (error, result) => (error ? reject(error) : resolve(result)));
      });
      assert.ok(!stats.hasErrors(), stats.toString('errors-only'));
      await writeFile(join(out, 'index.html'), html('./app.js'));
    },
  ],
  [
    'Vite',
    async (dir, out) => {
      const { build } = await import('vite');
      await writeFile(join(dir, 'index.html'), html('./app.mjs'));
      await build({ root: dir, configFile: false, logLevel: 'silent', build: { outDir: out, emptyOutDir: true } });
    },
  ],
];

let project;
let browser;
before(async () => {
  project = await installedProject();
  await writeFile(join(project.dir, 'app.mjs'), App);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await project?.remove();
});

describe('a page bundled with the package converts in chromium', () => {
  for (const [bundler, bundle] of Bundlers) {
    test(bundler, async () => {
      const out = join(project.dir, `dist-${bundler.split(' ')[0].toLowerCase()}`);
      await mkdir(out, { recursive: true });
      await bundle(project.dir, out);
      const server = await serve(0, out);
      const context = await browser.newContext();
      try {
        const page = await context.newPage();
        const failures = [];
        page.on('pageerror', (error) => failures.push(error.message));
        page.on('response', (response) => response.status() >= 400 && failures.push(`${response.status()} ${response.url()}`));
        await page.goto(server.url);
        await page.waitForFunction(() => window.converted, null, { timeout: 60000 }).catch(() => {});
        assert.deepEqual(failures, [], `files in the bundle: ${(await readdir(out, { recursive: true })).join(', ')}`);
        assert.deepEqual(await page.evaluate(() => window.converted), {
          words: 'Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen',
          nominal: '100' + '.000'.repeat(11),
        });
      } finally {
        await context.close();
        await server.close();
      }
    });
  }
});
