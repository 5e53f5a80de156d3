// The npm package's goals, on the tarball installed into a scratch project:
// per call in Node at most 5 µs for 36 nines, and the module loaded (import
// and instantiate, in a fresh process) in at most 30 ms.
//   node web/bench/npm.mjs        (scripts/bench-npm.sh packs and runs it)
import { execFileSync } from 'node:child_process';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';

import { installedProject } from '../test/installed.mjs';

const Calls = 200000;
const Loads = 15;
const Nines = '9'.repeat(36);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const project = await installedProject();
try {
  // Load: the time from the import to the functions ready, in a fresh Node
  // each time; apart, the first import of any module file, which starts
  // Node's module loader (an empty module's import), a cost every program
  // pays once whatever it imports.
  await writeFile(join(project.dir, 'empty.mjs'), 'export default 0;\n');
  const timing = `let start = performance.now(); await import(${JSON.stringify(join(project.dir, 'empty.mjs'))}); const loader = performance.now() - start;
    start = performance.now(); await import(${JSON.stringify(join(project.dir, 'main.mjs'))}); console.log(performance.now() - start, loader);`;
  const runs = Array.from({ length: Loads }, () => execFileSync(process.execPath, ['--input-type=module', '-e', timing]).toString().split(' ').map(Number));
  const loads = runs.map(([load]) => load);
  const loaderStarts = runs.map(([, loader]) => loader);

  const { words } = await project.importMain();
  for (let i = 0; i < Calls / 10; i++) words(Nines); // warm up
  const rounds = Array.from({ length: 5 }, () => {
    const start = process.hrtime.bigint();
    for (let i = 0; i < Calls; i++) words(Nines);
    return Number(process.hrtime.bigint() - start) / Calls / 1000;
  });
  const perCall = median(rounds);
  const load = median(loads);
  console.log(`words(36 nines): ${perCall.toFixed(2)} µs per call (median of 5 × ${Calls}; goal at most 5 µs)`);
  console.log(`load, import and instantiate: ${load.toFixed(1)} ms (median of ${Loads} fresh processes; goal at most 30 ms); Node's module loader starting first: ${median(loaderStarts).toFixed(1)} ms`);
  process.exitCode = perCall <= 5 && load <= 30 ? 0 : 1;
} finally {
  await project.remove();
}
