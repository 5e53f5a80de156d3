// The same 20,000 generated inputs, and texts of up to megabytes, through the
// native conversion library and through its WebAssembly build as the npm
// package, installed from its tarball, gives it: every answer must be identical.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';

import { generateInputs, seededRandom } from './inputs.mjs';
import { installedProject } from './installed.mjs';

const nativeDriver = process.env.SEBUTANGKA_NATIVE_DRIVER;

// The header's option bits (src/capi/sebutangka.h) as the package's options
// object: RUPIAH 0x1, STANDARD 0x2, the case in 0xC, the ordinal in 0x30.
const Cases = ['title', 'lower', 'upper', 'sentence'];
const Ordinals = [null, 'ke', 'pertama', 'short'];
const optionsOf = (bits) => ({ rupiah: Boolean(bits & 0x1), standard: Boolean(bits & 0x2), case: Cases[(bits >> 2) & 3], ordinal: Ordinals[(bits >> 4) & 3] });

// The answer of `fn`, or '' where the amount cannot be read (as the native driver writes it).
const answerOf = (fn) => {
  try {
    return fn();
  } catch (error) {
    if (error.constructor !== Error) throw error;
    return '';
  }
};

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
  const project = await installedProject();
  t.after(() => project.remove());
  const core = await project.importMain();
  const inputs = [...generateInputs(20000), ...LongTexts];
  const random = seededRandom(7);
  // Every combination of the header's bits, the ordinals' where the core has them.
  let optionValues = 0x40;
  try {
    core.words(1, { ordinal: 'ke' });
  } catch {
    optionValues = 0x10; // a core without ordinals
  }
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
    const object = optionsOf(options);
    const web = `${answerOf(() => core.nominal(text, object))}\t${answerOf(() => core.words(text, object))}\t${core.problem(text, object)}`;
    if (web.split('\t')[2] === '') readable++;
    if (web !== native[i]) mismatches.push({ text: text.length > 80 ? `${text.slice(0, 40)}… (${text.length})` : text, options, web, native: native[i] });
  });
  t.diagnostic(`${cases.length} inputs, ${readable} readable, ${mismatches.length} differing`);
  assert.deepEqual(mismatches.slice(0, 5), [], `${mismatches.length} of ${cases.length} differ`);
  // After the long texts the core still answers as before.
  assert.equal(core.words('1.500'), 'Seribu Lima Ratus');
  // The inputs are worth comparing only if both kinds of answer occur often.
  assert.ok(readable > 4000 && readable < 16000, `${readable} readable inputs`);
});
