// The same 20,000 generated inputs, and texts of up to megabytes, through the
// native conversion library and through its WebAssembly build as the page
// calls it (web/app/core.js): every answer must be identical.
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
  return require(join(webRoot, 'core.js')).sebutangkaCoreOf(module);
}

// Long texts, each past a size where text on the core's stack went wrong.
const LongTexts = [
  '1'.repeat(65528),
  '1'.repeat(65535),
  '1'.repeat(70000) + 'Rp 1.500.000,50',
  '0'.repeat(1 << 20) + '1234567',
  'Rp ' + '0'.repeat(3 << 20) + '1.500.000,50',
  '1,' + '5'.repeat(1 << 20),
  ' '.repeat(1 << 20) + '-5',
  '\u0661'.repeat(1 << 19),
  '9'.repeat(36) + 'x'.repeat(1 << 20),
];

test('WebAssembly and native builds give identical answers', { skip: !nativeDriver && 'SEBUTANGKA_NATIVE_DRIVER not set' }, async (t) => {
  const core = await loadCore();
  const inputs = [...generateInputs(20000), ...LongTexts];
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
    if (web !== native[i]) mismatches.push({ text: text.length > 80 ? `${text.slice(0, 40)}… (${text.length})` : text, options, web, native: native[i] });
  });
  t.diagnostic(`${cases.length} inputs, ${readable} readable, ${mismatches.length} differing`);
  assert.deepEqual(mismatches.slice(0, 5), [], `${mismatches.length} of ${cases.length} differ`);
  // After the long texts the core still answers as before.
  assert.equal(core.words('1.500', 0), 'Seribu Lima Ratus');
  // The inputs are worth comparing only if both kinds of answer occur often.
  assert.ok(readable > 4000 && readable < 16000, `${readable} readable inputs`);
});
