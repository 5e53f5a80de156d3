// The same 20,000 generated inputs, and texts of up to megabytes, through the
// native conversion library, through its WebAssembly build as the npm
// package, installed from its tarball, gives it, and through the Python module
// (python_driver.py), in every options combination, with the problems'
// reason codes and positions; then the words of those inputs, some altered,
// read back to numbers by each: every answer must be identical.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

import { generateInputs, seededRandom } from './inputs.mjs';
import { installedProject } from './installed.mjs';

const nativeDriver = process.env.SEBUTANGKA_NATIVE_DRIVER;
// The folder holding the built Python module (its package sebutangka/).
const pythonDir = process.env.SEBUTANGKA_PYTHON_DIR;
const pythonDriver = fileURLToPath(new URL('python_driver.py', import.meta.url));

// The header's option bits (src/capi/sebutangka.h) as the package's options
// object: RUPIAH 0x1, STANDARD 0x2, the case in CASE_MASK 0xC, the ordinal in
// ORDINAL_MASK 0x30, STRICT 0x40; OPTIONS_ALL 0x7F.
const Cases = ['title', 'lower', 'upper', 'sentence'];
const Ordinals = [null, 'ke', 'pertama', 'short'];
const OrdinalMask = 0x30;
const OptionValues = 0x80;
const optionsOf = (bits) => ({ rupiah: Boolean(bits & 0x1), standard: Boolean(bits & 0x2), case: Cases[(bits >> 2) & 3], ordinal: Ordinals[(bits >> 4) & 3], strict: Boolean(bits & 0x40) });

// The answer of `fn`, the problem it throws ('' for the one missing) and the
// problem's reason and position ("none 0" for none), as the drivers write
// them; a refusal of the arguments is no answer.
function answerOf(fn) {
  try {
    return [fn(), '', 'none 0'];
  } catch (error) {
    if (error.name !== 'AmountError') throw error;
    return ['', error.message, `${error.code.toLowerCase()} ${error.position}`];
  }
}

// The drivers' line for options refused alike everywhere (an ordinal with
// rupiah), and whether `fn` refuses its options (a TypeError in JavaScript).
const RefusedOptions = 'OPTIONS REFUSED';
function refusesOptions(fn) {
  try {
    fn();
    return false;
  } catch (error) {
    if (error instanceof TypeError) return true;
    throw error;
  }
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

// Long words, each read to its end or refused at its place.
const LongWords = [
  ' '.repeat(1 << 20) + 'Seribu Lima Ratus',
  'Satu '.repeat(1 << 18),
  'x'.repeat(1 << 20),
  'Seribu ' + '\u00a0'.repeat(1 << 19) + 'Rupiah Lima Sen',
];

// Ways the words on a receipt get written wrong, each given `random`.
const Alterations = [
  (words) => words, // as said, in the options' case and spelling
  (words, random) => words.filter((_, i) => i !== Math.floor(random() * words.length)), // a word left out
  (words, random) => { // two neighbours swapped
    const at = Math.floor(random() * (words.length - 1));
    return words.length < 2 ? words : [...words.slice(0, at), words[at + 1], words[at], ...words.slice(at + 2)];
  },
  (words, random) => { // a letter dropped
    const at = Math.floor(random() * words.length);
    return words.map((word, i) => (i === at ? word.slice(0, -1) : word));
  },
  (words, random) => { // a stray word put in
    const at = Math.floor(random() * (words.length + 1));
    const stray = ['Koma', 'Sen', 'Rupiah', 'Minus', 'Seribu', 'Nol', 'Belas', 'Milyar', 'Ke-2'][Math.floor(random() * 9)];
    return [...words.slice(0, at), stray, ...words.slice(at)];
  },
  (words) => words.map((word, i) => (i % 2 ? word.toUpperCase() : word.toLowerCase())), // any case
];

// The web build's answer to the number of `words`, as the drivers write it.
// number() gives a bigint or a DecimalNumber; the drivers write the C
// library's digits, a comma before the decimals.
const webNumberAnswer = (core, words) => answerOf(() => String(core.number(words)).replace('.', ',')).join('\t');

// The answer lines of a driver, one for each line of `input`.
function driverAnswers(command, args, input, env = process.env) {
  const lines = execFileSync(command, args, { input, env, maxBuffer: 256 << 20 }).toString('utf8').split('\n');
  assert.equal(lines.length, input.split('\n').length, `${command}: one answer per input`);
  return lines;
}

// The first few lines where `answers` differ from the native ones.
function differences(lines, answers, native) {
  const shown = (text) => (text.length > 80 ? `${text.slice(0, 40)}… (${text.length})` : text);
  return lines.flatMap((line, i) => (answers[i] === native[i] ? [] : [{ line: shown(line), answer: shown(answers[i]), native: shown(native[i]) }]));
}

test('WebAssembly, Python and native builds give identical answers', { skip: !nativeDriver && 'SEBUTANGKA_NATIVE_DRIVER not set' }, async (t) => {
  const project = await installedProject();
  t.after(() => project.remove());
  const core = await project.importMain();
  const inputs = [...generateInputs(20000), ...LongTexts];
  const random = seededRandom(7);
  const cases = inputs.map((text) => ({ text, options: Math.floor(random() * OptionValues) })); // every combination of the header's bits
  const web = cases.map(({ text, options }) => {
    const object = optionsOf(options);
    if (refusesOptions(() => core.problem(text, object))) return RefusedOptions;
    const words = answerOf(() => core.words(text, object));
    return `${answerOf(() => core.nominal(text, object))[0]}\t${words[0]}\t${core.problem(text, object)}\t${words[2]}`;
  });
  // The words of the inputs in their options, mostly without the ordinal
  // (ordinal words are not read back), some written wrong, to be read back
  // to numbers.
  const said = cases
    .map(({ text, options }, i) => (i % 8 && options & OrdinalMask ? answerOf(() => core.words(text, optionsOf(options & ~OrdinalMask)))[0] : web[i].split('\t')[1]))
    .filter((words) => words !== '' && words !== undefined);
  const words = [...said.map((words) => Alterations[Math.floor(random() * Alterations.length)](words.split(' '), random).join(' ')), ...LongWords];
  web.push(...words.map((w) => webNumberAnswer(core, w)));

  const lines = [...cases.map(({ text, options }) => `${options}\t${text}`), ...words.map((w) => `N\t${w}`)];
  const input = lines.map((line) => `${line}\n`).join('');
  const native = driverAnswers(nativeDriver, [], input);
  const others = { web };
  if (pythonDir) {
    others.python = driverAnswers('/usr/bin/python3', [pythonDriver], input, { ...process.env, PYTHONPATH: pythonDir });
  } else {
    t.diagnostic('SEBUTANGKA_PYTHON_DIR not set: the Python module is not compared');
  }
  for (const [name, answers] of Object.entries(others)) {
    const differing = differences(lines, answers, native);
    t.diagnostic(`${name}: ${lines.length} lines, ${differing.length} differing from native`);
    assert.deepEqual(differing.slice(0, 5), [], `${name}: ${differing.length} of ${lines.length} differ`);
  }
  // After the long texts the core still answers as before.
  assert.equal(core.words('1.500'), 'Seribu Lima Ratus');
  // The inputs are worth comparing only if both kinds of answer occur often.
  const readable = web.slice(0, cases.length).filter((answer) => answer.endsWith('\tnone 0')).length;
  const refused = web.slice(0, cases.length).filter((answer) => answer === RefusedOptions).length;
  t.diagnostic(`${refused} refused for their options`);
  assert.ok(refused > cases.length / 4 && refused < cases.length / 2, `${refused} refused for their options`);
  const numbers = native.slice(cases.length, lines.length).filter((answer) => answer.endsWith('\t\tnone 0')).length;
  t.diagnostic(`${cases.length} amounts, ${readable} readable; ${words.length} words, ${numbers} numbers`);
  assert.ok(readable > 4000 && readable < 16000, `${readable} readable inputs`);
  assert.ok(numbers > words.length / 4 && numbers < (words.length * 3) / 4, `${numbers} of ${words.length} words read`);
});
