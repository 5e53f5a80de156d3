// Writes the service worker of a built web app: web/app/sw.js with the lists
// it keeps filled in, each file with a hash of its content, and a version that
// is the hash of those lists, so the same files always give the same worker.
//   node web/worker-lists.mjs DIR        (scripts/build-web.sh runs it last)
import { createHash } from 'node:crypto';
import { readFile, readdir, writeFile } from 'node:fs/promises';
import { join, relative, sep } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const Template = fileURLToPath(new URL('app/sw.js', import.meta.url));

// The hex SHA-256 of `bytes`, as the worker computes it with crypto.subtle.
const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex');

async function filesUnder(dir, root = dir) {
  const found = [];
  for (const entry of await readdir(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) found.push(...(await filesUnder(path, root)));
    else found.push(relative(root, path).split(sep).join('/'));
  }
  return found.sort();
}

/// Writes DIR/sw.js for the files in DIR (but sw.js itself).
export async function writeServiceWorker(dir) {
  const shell = {};
  const words = {};
  for (const file of await filesUnder(dir)) {
    if (file === 'sw.js') continue;
    const hash = hashOf(await readFile(join(dir, file)));
    if (/^words\/.*\.flac$/.test(file)) words[`./${file}`] = hash;
    else shell[`./${file}`] = hash;
  }
  const template = await readFile(Template, 'utf8');
  const version = hashOf(JSON.stringify([shell, words, hashOf(template)])).slice(0, 16);
  const worker = template
    .replace('@VERSION@', version)
    .replace('@SHELL@', JSON.stringify(shell, null, 1))
    .replace('@WORDS@', JSON.stringify(words, null, 1));
  await writeFile(join(dir, 'sw.js'), worker);
  return version;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  console.log(await writeServiceWorker(process.argv[2] || 'build/web'));
}
