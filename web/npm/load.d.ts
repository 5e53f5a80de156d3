// Types of "sebutangka/load": load() and the functions it resolves to.

/** The options every function of an amount takes; each may be left out. */
export interface Options {
  /** Rupiah and sen: "Seribu Rupiah Lima Puluh Sen". Default false. */
  rupiah?: boolean;
  /** The dictionary's "Miliar" instead of "Milyar". Default false. */
  standard?: boolean;
  /** Letter case of the words, given in any letter case ("UPPER" too). Default "title". */
  case?: 'title' | 'lower' | 'upper' | 'sentence' | Uppercase<'title' | 'lower' | 'upper' | 'sentence'> | Capitalize<'title' | 'lower' | 'upper' | 'sentence'>;
  /** An ordinal: "Kedua Puluh Satu" (ke), as ke but 1 is "Pertama" (pertama), "Ke-21" (short); not with rupiah (a TypeError). Default null. */
  ordinal?: 'ke' | 'pertama' | 'short' | null;
  /** Refuse "1,000" and "-12,500" (code 'COMMA_THOUSANDS'), which read as decimals but English writes for a thousand or more. Default false. */
  strict?: boolean;
}

/**
 * An amount: a string as people write it ("1.500.000,50", "Rp 2.000,-",
 * "-3,14"), a bigint, or a safe integer. Other numbers (0.1, 2 ** 60, NaN)
 * are refused with a TypeError or RangeError, since they are not exact.
 */
export type Amount = string | bigint | number;

/**
 * A number with decimals, exactly: `units` × 10^-`scale`. String() gives it
 * with a point and every decimal said ("1000.50", "-3.14", "0.00"), as
 * Python's Decimal does; it has no valueOf(), so it never turns into a float
 * by accident.
 */
export class DecimalNumber {
  constructor(units: bigint, scale: number);
  readonly units: bigint;
  readonly scale: number;
  toString(): string;
  toJSON(): string;
}

/**
 * The Error of a text that is not an amount, or words that are not a
 * number's. The message is the library's reason in Indonesian.
 */
export class AmountError extends Error {
  /** The reason: 'EMPTY', 'UNEXPECTED', 'ENDS_EARLY', 'TOO_MANY_DIGITS', 'TOO_MANY_DECIMALS', 'TOO_MANY_SEN', 'NOT_AN_ORDINAL', 'UNKNOWN_WORD', 'MISPLACED_WORD', 'COMMA_THOUSANDS'. */
  readonly code: string;
  /** The 1-based character position of the fault, 0 when it has none. */
  readonly position: number;
}

export interface Sebutangka {
  readonly AmountError: typeof AmountError;
  readonly DecimalNumber: typeof DecimalNumber;
  /** The words ("terbilang"); throws an Error with the Indonesian problem text when `amount` is not an amount. */
  words(amount: Amount, options?: Options): string;
  /** The nominal ("1.234.567", with rupiah "Rp1.500.000,50"); throws as words() does. */
  nominal(amount: Amount, options?: Options): string;
  /** Why `amount` is not an amount, in Indonesian (the position and what was expected), or "" when it is. */
  problem(amount: Amount, options?: Options): string;
  /** The names of the recorded words that read the amount aloud, in order: ["SERIBU", "LIMA", "RATUS"]; throws as words() does. */
  recordings(amount: Amount, options?: Options): string[];
  /**
   * The number the words say: a bigint when whole ("Seribu" → 1000n), a
   * DecimalNumber when they say decimals ("Seribu Rupiah Lima Puluh Sen" →
   * units 100050n, scale 2, String() "1000.50"); throws an Error saying which
   * word is wrong and where.
   */
  number(words: string): bigint | DecimalNumber;
  /** The release of the core, "1.2.3". */
  version(): string;
}

/**
 * Loads the WebAssembly core (sebutangka-core.wasm next to this module, the
 * .wasm at `source`, or the .wasm's bytes given as `source`) once and resolves
 * to its functions. Calls at the same time share one load; a failed load
 * rejects with an Error naming the file and why, and the next call tries
 * again.
 */
export function load(source?: URL | string | ArrayBuffer | ArrayBufferView): Promise<Sebutangka>;
