// The same 20,000 generated inputs through the native conversion library and
// through its WebAssembly build: every answer must be identical.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

import { generateInputs, seededRandom } from './inputs.mjs';
import { webRoot } from './harness.mjs';

const nativeDriver = process.env.SEBUTANGKA_NATIVE_DRIVER;

async function loadCore() {
  const require = createRequire(import.meta.url);
  const createCore = require(join(webRoot, 'sebutangka-core.js'));
  const module = await createCore({ wasmBinary: readFileSync(join(webRoot, 'sebutangka-core.wasm')) });
  return module.sebutangka;
}

test('WebAssembly and native builds give identical answers', { skip: !nativeDriver && 'SEBUTANGKA_NATIVE_DRIVER not set' }, async (t) => {
  const core = await loadCore();
  const inputs = generateInputs(20000);
  const random = seededRandom(7);
  const optionValues = core.options.OPTIONS_ALL + 1; // every combination of the header's bits
  const cases = inputs.map((text) => ({ text, options: Math.floor(random() * optionValues) }));
  const native = execFileSync(nativeDriver, {
    input: cases.map(({ text, options }) => `${options}\t${text}\n`).join(''),
    maxBuffer: 256 << 20,
  })
    .toString('utf8')
    .split('\n');
  assert.equal(native.length, cases.length + 1, 'one native answer per input');

  const mismatches = [];
  let readable = 0;
  cases.forEach(({ text, options }, i) => {
    const web = `${core.nominal(text, options)}\t${core.words(text, options)}\t${core.problem(text, options)}`;
    if (web.split('\t')[2] === '') readable++;
    if (web !== native[i]) mismatches.push({ text, options, web, native: native[i] });
  });
  t.diagnostic(`${cases.length} inputs, ${readable} readable, ${mismatches.length} differing`);
  assert.deepEqual(mismatches.slice(0, 5), [], `${mismatches.length} of ${cases.length} differ`);
  // The inputs are worth comparing only if both kinds of answer occur often.
  assert.ok(readable > 4000 && readable < 16000, `${readable} readable inputs`);
});
