// The npm package as users get it: the packed tarball installed into a
// scratch project and imported there by name. Its functions over options and
// kinds of amount, the refusals, megabyte texts, loads and calls at the same
// time (also in worker threads), a failed load, the example and the
// TypeScript declarations.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { copyFile, readFile, rename, writeFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { promisify } from 'node:util';
import { Worker } from 'node:worker_threads';

import { installedProject } from './installed.mjs';

const run = promisify(execFile);
const Nines = '9'.repeat(36);
const project = {};
let sebutangka;

before(async () => {
  Object.assign(project, await installedProject());
  sebutangka = await project.importMain();
});
after(() => project.remove?.());

describe('the functions', () => {
  // [amount, options, words, nominal]; recordings are the words in capitals.
  const Cases = [
    ['1234567', undefined, 'Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh', '1.234.567'],
    [1234567, {}, 'Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh', '1.234.567'],
    ['Rp 1.500.000,50', { rupiah: true }, 'Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen', 'Rp1.500.000,50'],
    ['Rp 2.000,-', { rupiah: true }, 'Dua Ribu Rupiah', 'Rp2.000'],
    ['-3,14', {}, 'Minus Tiga Koma Satu Empat', '-3,14'],
    [-5, {}, 'Minus Lima', '-5'],
    [0, {}, 'Nol', '0'],
    [10n ** 9n, {}, 'Satu Milyar', '1.000.000.000'],
    [10n ** 9n, { standard: true }, 'Satu Miliar', '1.000.000.000'],
    ['1.500', { case: 'title' }, 'Seribu Lima Ratus', '1.500'],
    ['1.500', { case: 'lower' }, 'seribu lima ratus', '1.500'],
    ['1.500', { case: 'upper' }, 'SERIBU LIMA RATUS', '1.500'],
    ['1.500', { case: 'sentence' }, 'Seribu lima ratus', '1.500'],
    ['1.500', { rupiah: false, standard: false, case: 'title', ordinal: null }, 'Seribu Lima Ratus', '1.500'],
    ['1.500', { case: 'UPPER' }, 'SERIBU LIMA RATUS', '1.500'],
    ['1.500', { case: 'Sentence' }, 'Seribu lima ratus', '1.500'],
    [Number.MAX_SAFE_INTEGER, {}, 'Sembilan Kuadriliun Tujuh Triliun Seratus Sembilan Puluh Sembilan Milyar Dua Ratus Lima Puluh Empat Juta Tujuh Ratus Empat Puluh Ribu Sembilan Ratus Sembilan Puluh Satu', '9.007.199.254.740.991'],
  ];
  for (const [amount, options, words, nominal] of Cases) {
    test(`${typeof amount} ${amount} ${JSON.stringify(options) ?? ''}`, () => {
      assert.equal(sebutangka.words(amount, options), words);
      assert.equal(sebutangka.nominal(amount, options), nominal);
      assert.deepEqual(sebutangka.recordings(amount, options), words.toUpperCase().split(' '));
      assert.equal(sebutangka.problem(amount, options), '');
    });
  }

  test('a bigint, a safe integer and its digits read alike, to 36 digits', () => {
    for (const value of [10n ** 36n - 1n, -(10n ** 35n), BigInt(Number.MIN_SAFE_INTEGER), 1000001n]) {
      const digits = value.toString();
      assert.equal(sebutangka.words(value), sebutangka.words(digits));
      assert.equal(sebutangka.nominal(value), sebutangka.nominal(digits));
      if (Number.isSafeInteger(Number(value))) assert.equal(sebutangka.words(Number(value)), sebutangka.words(digits));
    }
    assert.match(sebutangka.words(BigInt(Nines)), /^Sembilan Ratus Sembilan Puluh Sembilan Desiliun/);
  });

  // [amount, ordinal and case, words, recordings]: the recordings read the number itself.
  const Ordinals = [
    [1, { ordinal: 'ke' }, 'Kesatu', 'SATU'],
    [21, { ordinal: 'ke' }, 'Kedua Puluh Satu', 'DUA PULUH SATU'],
    [1n, { ordinal: 'pertama' }, 'Pertama', 'SATU'],
    ['21', { ordinal: 'pertama' }, 'Kedua Puluh Satu', 'DUA PULUH SATU'],
    ['1.000', { ordinal: 'short' }, 'Ke-1.000', 'SERIBU'],
    [21, { ordinal: 'ke', case: 'lower' }, 'kedua puluh satu', 'DUA PULUH SATU'],
  ];
  for (const [amount, options, words, recordings] of Ordinals) {
    test(`ordinal ${amount} ${JSON.stringify(options)}`, () => {
      assert.equal(sebutangka.words(amount, options), words);
      assert.deepEqual(sebutangka.recordings(amount, options), recordings.split(' '));
    });
  }

  test('an ordinal is a whole number from 1', () => {
    for (const amount of [0, -1, '1,5']) {
      assert.throws(() => sebutangka.words(amount, { ordinal: 'ke' }), /bukan bilangan urutan/);
    }
  });

  test('number() reads words back in any case and either spelling: a bigint, or an exact DecimalNumber', () => {
    const { DecimalNumber } = sebutangka;
    // [words, the number, its String() for a DecimalNumber]
    const Said = [
      ['Seribu', 1000n],
      ['satu ribu', 1000n],
      ['SATU MILIAR', 1000000000n],
      ['Satu Milyar', 1000000000n],
      ['Minus Seribu', -1000n],
      [`${sebutangka.words(Nines)}`, BigInt(Nines)],
      ['Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen', new DecimalNumber(150000050n, 2), '1500000.50'],
      ['Seribu Rupiah Lima Puluh Sen', new DecimalNumber(100050n, 2), '1000.50'],
      ['Minus Tiga Koma Satu Empat', new DecimalNumber(-314n, 2), '-3.14'],
      ['Minus Nol Koma Nol Lima', new DecimalNumber(-5n, 2), '-0.05'],
      ['Nol Koma Nol Nol', new DecimalNumber(0n, 2), '0.00'],
      ['Tujuh Puluh Lima Sen', new DecimalNumber(75n, 2), '0.75'],
    ];
    for (const [words, number, written] of Said) {
      const read = sebutangka.number(words);
      assert.deepEqual(read, number, words);
      if (written !== undefined) {
        assert.ok(read instanceof DecimalNumber && Object.isFrozen(read), words);
        assert.equal(String(read), written, words);
        assert.equal(JSON.stringify({ read }), `{"read":"${written}"}`);
        assert.equal(`${read}`, written); // no valueOf: never a float on the way
        assert.equal(Object.hasOwn(DecimalNumber.prototype, 'valueOf'), false);
      }
    }
    assert.throws(() => new DecimalNumber(1, 2), TypeError);
    assert.throws(() => sebutangka.number('Seribu Limma'), (error) => error instanceof sebutangka.AmountError && error.message === "kata tidak dikenal pada posisi 8 ('Limma')");
  });

  test('every function round-trips: number(words(x)) is x', () => {
    for (const amount of [10n ** 36n - 1n, -(10n ** 20n) - 7n, 1000001n, 0n]) {
      for (const options of [{}, { standard: true, case: 'upper' }, { rupiah: true, case: 'sentence' }]) {
        assert.equal(sebutangka.number(sebutangka.words(amount, options)), amount, `${amount} ${JSON.stringify(options)}`);
      }
    }
    assert.equal(String(sebutangka.number(sebutangka.words('-0,05', { rupiah: true }))), '-0.05');
  });

  test('version() is the release', () => {
    assert.match(sebutangka.version(), /^\d+\.\d+\.\d+$/);
  });
});

describe('refusals', () => {
  test('text that is not an amount throws the problem text, and problem() says it', () => {
    for (const text of ['12x', '', '1.2', '9'.repeat(37), '1.5.00']) {
      const problem = sebutangka.problem(text);
      assert.notEqual(problem, '', text);
      for (const fn of ['words', 'nominal', 'recordings']) {
        assert.throws(() => sebutangka[fn](text), (error) => error instanceof sebutangka.AmountError && error.message === problem, `${fn}(${text})`);
      }
    }
    assert.match(sebutangka.problem('12x'), /posisi 3/);
  });

  test('"1,000" reads as decimals, and strict refuses it as what English writes for a thousand', () => {
    assert.equal(sebutangka.words('1,000'), 'Satu Koma Nol Nol Nol');
    assert.equal(sebutangka.problem('1,000'), '');
    assert.match(sebutangka.problem('1,000', { strict: true }), /^koma pada posisi 2 diikuti tepat tiga angka/);
    assert.equal(sebutangka.words('1.000', { strict: true }), 'Seribu');
  });

  // [what, call, error class, message]
  const Refused = [
    ['0.1', () => sebutangka.words(0.1), TypeError, /0\.1 is not a whole number/],
    ['NaN', () => sebutangka.words(NaN), TypeError, /NaN is not a whole number/],
    ['Infinity', () => sebutangka.nominal(Infinity), TypeError, /Infinity/],
    ['2 ** 60', () => sebutangka.words(2 ** 60), RangeError, /MAX_SAFE_INTEGER.*bigint/],
    ['-(2 ** 53)', () => sebutangka.words(-(2 ** 53)), RangeError, /MAX_SAFE_INTEGER/],
    ['null', () => sebutangka.words(null), TypeError, /not null/],
    ['no amount', () => sebutangka.words(), TypeError, /not undefined/],
    ['an object', () => sebutangka.problem({ toString: () => '5' }), TypeError, /not an object/],
    ['an unknown option', () => sebutangka.words(5, { rupia: true }), TypeError, /unknown option "rupia"/],
    ['rupiah not a boolean', () => sebutangka.words(5, { rupiah: 1 }), TypeError, /"rupiah" must be true or false/],
    ['strict not a boolean', () => sebutangka.words(5, { strict: 'yes' }), TypeError, /"strict" must be true or false/],
    ['an unknown case', () => sebutangka.words(5, { case: 'capital' }), TypeError, /"case" must be one of title, lower, upper, sentence/],
    ['options not an object', () => sebutangka.words(5, 'lower'), TypeError, /options must be an object/],
    ['an unknown ordinal', () => sebutangka.words(5, { ordinal: 'first' }), TypeError, /"ordinal" must be null or one of ke, pertama, short/],
    ['an ordinal with rupiah', () => sebutangka.words(21, { ordinal: 'ke', rupiah: true }), TypeError, /"ordinal" or "rupiah", not both/],
    ['the recordings of an ordinal with rupiah', () => sebutangka.recordings(21, { ordinal: 'short', rupiah: true }), TypeError, /not both/],
    ['the problem of an ordinal with rupiah', () => sebutangka.problem(21, { ordinal: 'pertama', rupiah: true }), TypeError, /not both/],
    ['a case not a string', () => sebutangka.words(5, { case: 1 }), TypeError, /"case" must be one of/],
    ['number() of a number', () => sebutangka.number(5), TypeError, /from a string/],
  ];
  for (const [what, call, type, message] of Refused) {
    test(what, () => assert.throws(call, (error) => error instanceof type && message.test(error.message)));
  }
});

describe('errors a program can read', () => {
  // [call, code, position]
  const Errors = [
    [() => sebutangka.words('12x'), 'UNEXPECTED', 3],
    [() => sebutangka.nominal('\u22121.5x'), 'UNEXPECTED', 5], // characters, not bytes
    [() => sebutangka.recordings('1.5'), 'ENDS_EARLY', 4],
    [() => sebutangka.words(' '), 'EMPTY', 2],
    [() => sebutangka.words(10n ** 36n), 'TOO_MANY_DIGITS', 37],
    [() => sebutangka.words('1,505', { rupiah: true }), 'TOO_MANY_SEN', 5],
    [() => sebutangka.words(0, { ordinal: 'ke' }), 'NOT_AN_ORDINAL', 1],
    [() => sebutangka.number('Seribu Lma Ratus'), 'UNKNOWN_WORD', 8],
    [() => sebutangka.number('Ribu Lima'), 'MISPLACED_WORD', 1],
    [() => sebutangka.words('-12,500', { strict: true }), 'COMMA_THOUSANDS', 4],
  ];
  for (const [call, code, position] of Errors) {
    test(`${code} at ${position}: ${call}`, () => {
      assert.throws(call, (error) => {
        assert.ok(error instanceof sebutangka.AmountError && error instanceof Error);
        assert.equal(error.name, 'AmountError');
        assert.deepEqual([error.code, error.position], [code, position]);
        if (/posisi/.test(error.message)) assert.match(error.message, new RegExp(`posisi ${position}\\b`));
        return true;
      });
    });
  }
});

describe('long texts', () => {
  test('megabyte texts cross whole', () => {
    const Mega = 1 << 20;
    assert.equal(sebutangka.words('0'.repeat(Mega) + '1234567'), 'Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh');
    assert.equal(sebutangka.nominal('Rp ' + '0'.repeat(Mega) + '1500000,50', { rupiah: true }), 'Rp1.500.000,50');
    assert.match(sebutangka.problem(Nines + 'x'.repeat(Mega)), /posisi 37/);
    assert.equal(sebutangka.words(`${Nines},${Nines}`, { case: 'lower' }), `${sebutangka.words(Nines, { case: 'lower' })} koma${' sembilan'.repeat(36)}`);
    assert.equal(sebutangka.problem('1,' + '5'.repeat(Mega)), 'lebih dari 36 angka desimal');
    // A text of many-byte characters: each takes three bytes in the core.
    assert.match(sebutangka.problem('\u0661'.repeat(Mega)), /posisi 1\b/);
    assert.equal(sebutangka.words('1.500'), 'Seribu Lima Ratus');
  });
});

describe('loading', () => {
  test('loads at the same time share one core, and a load after it returns it', async () => {
    const { load } = await project.importLoad();
    const loaded = await Promise.all(Array.from({ length: 50 }, () => load()));
    assert.ok(loaded.every((core) => core === loaded[0]));
    assert.equal(await load(), loaded[0]);
    assert.equal(loaded[0].words(Nines), sebutangka.words(Nines));
  });

  test('worker threads each load the core and answer as the main thread does', async () => {
    const amounts = Array.from({ length: 2000 }, (_, i) => `Rp ${i * 7919}${String(i % 1000).padStart(3, '0')},${String(i % 100).padStart(2, '0')}`);
    const expected = amounts.map((amount) => sebutangka.words(amount, { rupiah: true }));
    const code = `
      const { parentPort, workerData } = require('node:worker_threads');
      import(workerData.main).then(({ words }) => parentPort.postMessage(workerData.amounts.map((amount) => words(amount, { rupiah: true }))));`;
    const main = pathToFileURL(join(project.dir, 'main.mjs')).href;
    const answers = await Promise.all(
      Array.from({ length: 4 }, () => {
        const worker = new Worker(code, { eval: true, workerData: { main, amounts } });
        return new Promise((resolve, reject) => {
          worker.once('message', resolve);
          worker.once('error', reject);
        }).finally(() => worker.terminate());
      }),
    );
    for (const answer of answers) assert.deepEqual(answer, expected);
  });

  // A copy of the installed project whose .wasm is missing or broken.
  async function brokenProject(breakWasm) {
    const broken = await installedProject();
    await breakWasm(join(broken.dir, 'node_modules/sebutangka/sebutangka-core.wasm'));
    return broken;
  }

  // [what, how the .wasm is broken, what the error says]
  const Broken = [
    ['missing', (wasm) => rename(wasm, `${wasm}.away`), /no such file|ENOENT/],
    ['not WebAssembly', (wasm) => writeFile(wasm, '<html>404</html>'), /CompileError|magic/i],
    ['cut short', async (wasm) => writeFile(wasm, (await readFile(wasm)).subarray(0, 1000)), /CompileError|section|unexpected end/i],
  ];
  for (const [what, breakWasm, why] of Broken) {
    test(`a ${what} .wasm makes load() reject, saying which file and why; the main entry carries its own core`, async () => {
      const broken = await brokenProject(breakWasm);
      try {
        const clear = (error) => error instanceof Error && /sebutangka-core\.wasm/.test(error.message) && why.test(error.message);
        const { load } = await broken.importLoad();
        await assert.rejects(load(), clear);
        // After the failed load, so that the embedded core is not the one load() keeps.
        assert.equal((await broken.importMain()).words('21'), 'Dua Puluh Satu');
      } finally {
        await broken.remove();
      }
    });
  }

  test('load() tries again after a failed load, also from where the .wasm was moved', async () => {
    const broken = await brokenProject((wasm) => rename(wasm, `${wasm}.away`));
    try {
      const wasm = join(broken.dir, 'node_modules/sebutangka/sebutangka-core.wasm');
      const { load } = await broken.importLoad();
      await assert.rejects(load(), /ENOENT|no such file/);
      const moved = await load(pathToFileURL(`${wasm}.away`));
      assert.equal(moved.words('21'), 'Dua Puluh Satu');
      assert.equal(await load(), moved, 'the core loaded is kept');
    } finally {
      await broken.remove();
    }
  });
});

describe('for users', () => {
  test('the installed package carries the project\'s LICENSE', async () => {
    const root = new URL('../../LICENSE', import.meta.url);
    assert.equal(await readFile(join(project.dir, 'node_modules/sebutangka/LICENSE'), 'utf8'), await readFile(root, 'utf8'));
  });

  test('examples/terbilang.mjs runs against the installed package', async () => {
    await copyFile(new URL('../../examples/terbilang.mjs', import.meta.url), join(project.dir, 'terbilang.mjs'));
    const { stdout } = await run(process.execPath, ['terbilang.mjs', 'Rp 1.500.000,50', '2026', 'seribu rupiah lima sen', 'Minus Dua Ribu'], { cwd: project.dir });
    assert.equal(stdout, 'Rp1.500.000,50: Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen\nRp2.026: Dua Ribu Dua Puluh Enam Rupiah\nseribu rupiah lima sen = 1000.05\nMinus Dua Ribu = -2000\n');
    const failed = await run(process.execPath, ['terbilang.mjs', '12x'], { cwd: project.dir }).catch((error) => error);
    assert.equal(failed.code, 1);
    assert.match(failed.stderr, /^12x: bukan angka pada posisi 3/);
  });

  test('require() in CommonJS: the functions after `await load()`, a clear error before', async () => {
    await writeFile(
      join(project.dir, 'use.cjs'),
      `const sebutangka = require('sebutangka');
       const out = [];
       try { sebutangka.words(5); } catch (error) { out.push(error.message); }
       sebutangka.load().then(async (core) => {
         out.push(sebutangka.words('Rp 1.500.000,50', { rupiah: true }), sebutangka.nominal(10n ** 18n),
           String(sebutangka.number('Seribu Rupiah Lima Puluh Sen')), sebutangka.number('Seribu') === 1000n,
           sebutangka.number('Satu Koma Lima') instanceof sebutangka.DecimalNumber, sebutangka.recordings(21),
           sebutangka.version() === core.version(), (await sebutangka.load()) === core,
           (await import('sebutangka')).words === core.words);
         console.log(JSON.stringify(out));
       });\n`,
    );
    const { stdout } = await run(process.execPath, ['use.cjs'], { cwd: project.dir });
    assert.deepEqual(JSON.parse(stdout), [
      "sebutangka: the core is not loaded yet; in CommonJS, call `await require('sebutangka').load()` once before using the functions",
      'Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen',
      '1.000.000.000.000.000.000',
      '1000.50',
      true,
      true,
      ['DUA', 'PULUH', 'SATU'],
      true,
      true,
      true,
    ]);
  });

  test('the TypeScript declarations type a use and refuse a wrong one', async () => {
    const tsc = createRequire(import.meta.url).resolve('typescript/bin/tsc');
    const Config = { compilerOptions: { strict: true, noEmit: true, module: 'node16', moduleResolution: 'node16', target: 'es2022', types: [] } };
    await writeFile(join(project.dir, 'tsconfig.json'), JSON.stringify({ ...Config, files: ['use.ts'] }));
    await writeFile(
      join(project.dir, 'use.ts'),
      `import { words, nominal, problem, recordings, number, version, DecimalNumber, type Options } from 'sebutangka';
       import { load } from 'sebutangka/load';
       const options: Options = { rupiah: true, case: 'lower', ordinal: null };
       const all: string[] = [words('1.500', options), nominal(1500n), problem(15), ...recordings('15'), version()];
       const read: bigint | DecimalNumber = number('Seribu');
       const exact: string = read instanceof DecimalNumber ? String(read.units) + 'e-' + read.scale : read.toString();
       load().then((core) => core.words(all.length + exact.length) + core.recordings(5).join(' '));\n`,
    );
    await run(process.execPath, [tsc, '-p', project.dir]);
    await writeFile(join(project.dir, 'use.ts'), `import { words } from 'sebutangka';\nwords(5, { case: 'capital' });\n`);
    const wrong = await run(process.execPath, [tsc, '-p', project.dir]).catch((error) => error);
    assert.match(wrong.stdout, /TS2322/);
    // number() is no string and no float: the old use of its answer is a type error.
    await writeFile(join(project.dir, 'use.ts'), `import { number } from 'sebutangka';\nparseFloat(number('Seribu'));\n`);
    const asFloat = await run(process.execPath, [tsc, '-p', project.dir]).catch((error) => error);
    assert.match(asFloat.stdout, /TS2345/);
    // CommonJS TypeScript (require) gets the CommonJS entry's types.
    await writeFile(join(project.dir, 'tsconfig.json'), JSON.stringify({ ...Config, files: ['use.cts'] }));
    await writeFile(
      join(project.dir, 'use.cts'),
      `import sebutangka = require('sebutangka');
       sebutangka.load().then(() => { const names: string[] = sebutangka.recordings(5); return sebutangka.words(names.length); });\n`,
    );
    await run(process.execPath, [tsc, '-p', project.dir]);
  });
});
