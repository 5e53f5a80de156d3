// The npm package as users get it: the tarball scripts/build-npm.sh packed
// ($SEBUTANGKA_NPM_TARBALL, or the one in build/npm/), installed with npm
// into a scratch project, offline, and imported from there by name.
import { execFile } from 'node:child_process';
import { mkdtemp, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { promisify } from 'node:util';

const run = promisify(execFile);
const NpmDir = resolve(dirname(fileURLToPath(import.meta.url)), '../../build/npm');

/// The path of the packed tarball.
export async function tarballPath() {
  if (process.env.SEBUTANGKA_NPM_TARBALL) return resolve(process.env.SEBUTANGKA_NPM_TARBALL);
  const packed = (await readdir(NpmDir)).filter((name) => /^sebutangka-.*\.tgz$/.test(name));
  if (packed.length !== 1) throw new Error(`expected one sebutangka-*.tgz in ${NpmDir} (bash scripts/build-npm.sh), found ${packed.length}`);
  return join(NpmDir, packed[0]);
}

/// A scratch project with the tarball installed: { dir, importMain(),
/// importLoad(), remove() }. importMain() and importLoad() import
/// "sebutangka" and "sebutangka/load" as a module of the project does.
export async function installedProject() {
  const dir = await mkdtemp(join(tmpdir(), 'sebutangka-npm-'));
  await writeFile(join(dir, 'package.json'), JSON.stringify({ name: 'scratch', private: true, type: 'module' }));
  await run('npm', ['install', '--offline', '--no-audit', '--no-fund', '--loglevel=error', await tarballPath()], { cwd: dir });
  await writeFile(join(dir, 'main.mjs'), "export * from 'sebutangka';\n");
  await writeFile(join(dir, 'loader.mjs'), "export * from 'sebutangka/load';\n");
  return {
    dir,
    importMain: () => import(pathToFileURL(join(dir, 'main.mjs')).href),
    importLoad: () => import(pathToFileURL(join(dir, 'loader.mjs')).href),
    remove: () => rm(dir, { recursive: true, force: true }),
  };
}
