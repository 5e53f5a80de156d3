// The package's one way into the WebAssembly core (sebutangka-core.mjs and
// sebutangka-core.wasm, built by scripts/build-npm.sh from the C interface,
// src/capi/sebutangka.h): load() fetches and instantiates the core once and
// resolves to its functions, each taking an amount as a string, a bigint or a
// safe integer and the options as an object, as the Python module does. The
// web page and the package's main entry (sebutangka.mjs) both load through it.
import createSebutangkaCore from './sebutangka-core.mjs';

// The header's option bits and limits by name ("RUPIAH": 0x1, ...,
// "WORDS_MAX": 2048), filled in from the header by scripts/build-npm.sh.
const Bits = @SEBUTANGKA_OPTIONS@;

// Node's file reading, imported by a name bundlers for browsers leave alone.
const NodeFiles = 'node:fs/promises';

// The `case` option's values and their bits.
const Cases = { title: Bits.CASE_TITLE, lower: Bits.CASE_LOWER, upper: Bits.CASE_UPPER, sentence: Bits.CASE_SENTENCE };

// The `ordinal` option's values and their bits.
const Ordinals = { ke: Bits.ORDINAL_KE, pertama: Bits.ORDINAL_PERTAMA, short: Bits.ORDINAL_SHORT };

const OptionNames = new Set(['rupiah', 'standard', 'case', 'ordinal', 'strict']);

/// The option bits of `options`, an object { rupiah, standard, case, ordinal, strict }
/// (each may be left out); anything else is refused with a TypeError.
export function optionBits(options) {
  if (options === undefined) return Cases.title; // the defaults
  if (options === null || typeof options !== 'object') throw new TypeError(`sebutangka: options must be an object, not ${describe(options)}`);
  for (const name of Object.keys(options)) {
    if (!OptionNames.has(name)) throw new TypeError(`sebutangka: unknown option "${name}" (known: ${[...OptionNames].join(', ')})`);
  }
  const { rupiah = false, standard = false, case: letterCase = 'title', ordinal = null, strict = false } = options;
  for (const [name, value] of [['rupiah', rupiah], ['standard', standard], ['strict', strict]]) {
    if (typeof value !== 'boolean') throw new TypeError(`sebutangka: option "${name}" must be true or false, not ${describe(value)}`);
  }
  let bits = (rupiah ? Bits.RUPIAH : 0) | (standard ? Bits.STANDARD : 0) | (strict ? Bits.STRICT : 0);
  // The case in any letter case ('UPPER'), as the tool takes it.
  const caseName = typeof letterCase === 'string' ? letterCase.toLowerCase() : letterCase;
  if (!Object.hasOwn(Cases, caseName)) throw new TypeError(`sebutangka: option "case" must be one of ${Object.keys(Cases).join(', ')}, not ${describe(letterCase)}`);
  bits |= Cases[caseName];
  if (ordinal !== null && ordinal !== undefined) {
    if (!Object.hasOwn(Ordinals, ordinal)) throw new TypeError(`sebutangka: option "ordinal" must be null or one of ${Object.keys(Ordinals).join(', ')}, not ${describe(ordinal)}`);
    if (rupiah) throw new TypeError('sebutangka: an ordinal is not an amount of money: give "ordinal" or "rupiah", not both');
    bits |= Ordinals[ordinal];
  }
  return bits;
}

/// The text of an amount given as a string, a bigint or a safe integer. Other
/// numbers are refused: 0.1 or 2**60 is not exactly the number written.
export function amountText(amount) {
  switch (typeof amount) {
    case 'string':
      return amount;
    case 'bigint':
      return amount.toString();
    case 'number':
      if (!Number.isInteger(amount)) throw new TypeError(`sebutangka: ${amount} is not a whole number; pass decimals as a string such as "0,1", since a JavaScript number is not exact`);
      if (!Number.isSafeInteger(amount)) throw new RangeError(`sebutangka: ${amount} is beyond Number.MAX_SAFE_INTEGER, so it may not be the number written; pass a bigint or a string`);
      return String(amount);
    default:
      throw new TypeError(`sebutangka: an amount is a string, a bigint or a number, not ${describe(amount)}`);
  }
}

// `value` as a message names it.
function describe(value) {
  if (typeof value === 'string') return JSON.stringify(value);
  if (typeof value === 'bigint') return `${value}n`;
  if (value === null || typeof value !== 'object') return String(value);
  return Array.isArray(value) ? 'an array' : 'an object';
}

// The bytes of the core's .wasm at `url`: read from disk under Node (a file:
// URL), fetched elsewhere.
async function wasmBytes(url) {
  if (url.protocol === 'file:') {
    const { readFile } = await import(/* webpackIgnore: true */ /* @vite-ignore */ NodeFiles);
    return readFile(url);
  }
  const response = await fetch(url);
  if (!response.ok) throw new Error(`the server answered ${response.status} ${response.statusText}`.trim());
  return response.arrayBuffer();
}

// The name of each reason code, REASON_UNEXPECTED: 2 -> 'UNEXPECTED'.
const ReasonNames = Object.fromEntries(
  Object.entries(Bits)
    .filter(([name]) => name.startsWith('REASON_'))
    .map(([name, code]) => [code, name.slice('REASON_'.length)]),
);

/// The Error of a text that is not an amount, or words that are not a
/// number's: the message is the library's reason in Indonesian; `code` names
/// it ('UNEXPECTED', 'ENDS_EARLY', 'UNKNOWN_WORD', ...) and `position` is the
/// 1-based character position of the fault (0 when it has none).
export class AmountError extends Error {
  constructor(message, code, position) {
    super(message);
    this.name = 'AmountError';
    this.code = code;
    this.position = position;
  }
}

/// A number with decimals, exactly: `units` × 10^-`scale`, as number() reads
/// it from words ("Seribu Rupiah Lima Puluh Sen" is units 100050n, scale 2).
/// Its string is the number with a point and every decimal said, "1000.50",
/// as Python's Decimal writes it; there is no valueOf(), so arithmetic on it
/// never silently goes through a float.
export class DecimalNumber {
  constructor(units, scale) {
    if (typeof units !== 'bigint' || !Number.isSafeInteger(scale) || scale < 1) throw new TypeError('sebutangka: a DecimalNumber is a bigint and a scale from 1');
    this.units = units;
    this.scale = scale;
    Object.freeze(this);
  }

  toString() {
    const digits = (this.units < 0n ? -this.units : this.units).toString().padStart(this.scale + 1, '0');
    return `${this.units < 0n ? '-' : ''}${digits.slice(0, -this.scale)}.${digits.slice(-this.scale)}`;
  }

  toJSON() {
    return this.toString();
  }
}

// The number that the core's plain digits ("-1500000,50", "1000") say: a
// bigint when whole, else a DecimalNumber.
function numberOf(plain) {
  const comma = plain.indexOf(',');
  if (comma < 0) return BigInt(plain);
  return new DecimalNumber(BigInt(plain.slice(0, comma) + plain.slice(comma + 1)), plain.length - comma - 1);
}

// The functions over an instantiated core `wasm`.
function functionsOf(wasm) {
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  // One input and one output buffer in the core's memory, grown as needed.
  let text = 0;
  let textSize = 0;
  let out = 0;
  let outSize = 0;
  const reserve = (at, size, wanted) => {
    if (wanted <= size) return [at, size];
    if (at) wasm._free(at);
    const grown = wasm._malloc(wanted);
    if (!grown) throw new Error(`sebutangka: no memory for ${wanted} bytes`);
    return [grown, wanted];
  };
  // Copies `string` into the input buffer; returns its length in bytes.
  const place = (string) => {
    [text, textSize] = reserve(text, textSize, Math.max(string.length * 3, 64)); // UTF-8 takes at most 3 bytes per UTF-16 unit
    return encoder.encodeInto(string, wasm.HEAPU8.subarray(text, text + textSize)).written; // the view after malloc: memory may have grown
  };
  // Where sebutangka_problem_at() writes the position (a size_t, 4 bytes).
  let positionAt = 0;
  // The AmountError of `string`, whose Indonesian problem `explain` gives
  // and whose code and position `locate` gives.
  const amountError = (explain, locate, string, bits) => {
    const message = answer(explain, string, bits);
    positionAt ||= wasm._malloc(8);
    if (!positionAt) throw new Error('sebutangka: no memory for 8 bytes');
    const reason = locate(text, place(string), bits, positionAt);
    const position = new DataView(wasm.HEAPU8.buffer).getUint32(positionAt, true);
    return new AmountError(message, ReasonNames[reason] ?? 'UNKNOWN', position);
  };
  const stringAt = (at, length) => decoder.decode(wasm.HEAPU8.subarray(at, at + length));
  // Calls the C function `fn` (the snprintf convention) on `string`; the
  // answer, or null for a negative return (`length` then says which).
  const answer = (fn, string, bits) => {
    const length = place(string);
    [out, outSize] = reserve(out, outSize, Bits.WORDS_MAX);
    let written = fn(text, length, bits, out, outSize);
    if (written >= outSize) {
      [out, outSize] = reserve(out, outSize, written + 1);
      written = fn(text, length, bits, out, outSize);
    }
    if (written === Bits.NO_MEMORY) throw new Error('sebutangka: the core ran out of memory');
    return written < 0 ? null : stringAt(out, written);
  };
  // A function of an amount that throws the core's problem text for an amount it cannot read.
  const ofAmount = (fn) => (amount, options) => {
    const string = amountText(amount);
    const bits = optionBits(options);
    const result = answer(fn, string, bits);
    if (result === null) throw amountError(wasm._sebutangka_problem, wasm._sebutangka_problem_at, string, bits);
    return result;
  };
  const recordingNames = ofAmount(wasm._sebutangka_recordings);
  return Object.freeze({
    AmountError,
    DecimalNumber,
    words: ofAmount(wasm._sebutangka_words),
    nominal: ofAmount(wasm._sebutangka_nominal),
    recordings: (amount, options) => recordingNames(amount, options).split(' '),
    problem: (amount, options) => answer(wasm._sebutangka_problem, amountText(amount), optionBits(options)) ?? '',
    version: () => {
      const at = wasm._sebutangka_version();
      return stringAt(at, wasm.HEAPU8.indexOf(0, at) - at);
    },
    number: (words) => {
      if (typeof words !== 'string') throw new TypeError(`sebutangka: number() reads words from a string, not ${describe(words)}`);
      const result = answer(wasm._sebutangka_number, words, 0);
      if (result === null) throw amountError(wasm._sebutangka_number_problem, wasm._sebutangka_number_problem_at, words, 0);
      return numberOf(result);
    },
  });
}

// Instantiates the core from `source`, a URL of its .wasm or its bytes;
// rejects with an Error naming the file (or "embedded") and why.
async function instantiate(source) {
  try {
    const bytes = source instanceof URL ? await wasmBytes(source) : source;
    const module = await WebAssembly.compile(bytes);
    const wasm = await new Promise((resolve, reject) => {
      createSebutangkaCore({
        instantiateWasm: (imports, receive) => {
          WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module), reject);
          return {};
        },
        print: () => {},
        printErr: () => {},
      }).then(resolve, reject);
    });
    return functionsOf(wasm);
  } catch (error) {
    const name = source instanceof URL ? source.href : '(embedded)';
    throw new Error(`sebutangka: cannot load the WebAssembly core ${name}: ${error.message}`, { cause: error });
  }
}

let loading = null;

/// Loads the core once: resolves to { words, nominal, problem, recordings,
/// number, version }. Calls at the same time share one load; a failed load
/// rejects with an Error saying which file and why, and the next call tries
/// again. `source` is where the core comes from: a URL of
/// sebutangka-core.wasm (for hosts that move the file) or the .wasm's bytes
/// (an ArrayBuffer or a typed array, as the main entry passes the embedded
/// core). The default URL is written as bundlers look for it, to copy the file.
export function load(source = new URL('./sebutangka-core.wasm', import.meta.url)) {
  loading ??= Promise.resolve()
    .then(() => instantiate(ArrayBuffer.isView(source) || source instanceof ArrayBuffer ? source : new URL(source, globalThis.location?.href))) // a relative URL is the page's, as a browser takes it
    .catch((error) => {
      loading = null;
      throw error;
    });
  return loading;
}
