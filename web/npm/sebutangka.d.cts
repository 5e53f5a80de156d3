// Types of require('sebutangka'): the functions, usable once load() has
// resolved. The same types as load.d.ts, which a CommonJS file cannot import.

/** The options every function of an amount takes; each may be left out. */
interface Options {
  /** Rupiah and sen: "Seribu Rupiah Lima Puluh Sen". Default false. */
  rupiah?: boolean;
  /** The dictionary's "Miliar" instead of "Milyar". Default false. */
  standard?: boolean;
  /** Letter case of the words, in any letter case ("UPPER" too). Default "title". */
  case?: 'title' | 'lower' | 'upper' | 'sentence' | Uppercase<'title' | 'lower' | 'upper' | 'sentence'> | Capitalize<'title' | 'lower' | 'upper' | 'sentence'>;
  /** An ordinal ("Kedua Puluh Satu", "Pertama", "Ke-21"); not with rupiah. Default null. */
  ordinal?: 'ke' | 'pertama' | 'short' | null;
  /** Refuse "1,000" and "-12,500" (code 'COMMA_THOUSANDS'): they read as decimals, but English writes a thousand so. Default false. */
  strict?: boolean;
}

/** An amount: a string as people write it, a bigint, or a safe integer. */
type Amount = string | bigint | number;

/** A number with decimals, exactly: `units` × 10^-`scale`; String() "1000.50". */
declare class DecimalNumberClass {
  constructor(units: bigint, scale: number);
  readonly units: bigint;
  readonly scale: number;
  toString(): string;
  toJSON(): string;
}

/** The Error of a text that is not an amount: code ('UNEXPECTED', ...) and position. */
declare class AmountErrorClass extends Error {
  readonly code: string;
  readonly position: number;
}

interface Sebutangka {
  readonly AmountError: typeof AmountErrorClass;
  readonly DecimalNumber: typeof DecimalNumberClass;
  words(amount: Amount, options?: Options): string;
  nominal(amount: Amount, options?: Options): string;
  problem(amount: Amount, options?: Options): string;
  recordings(amount: Amount, options?: Options): string[];
  number(words: string): bigint | DecimalNumberClass;
  version(): string;
}

/** Loads the core once; the functions below throw until it has resolved. */
export function load(source?: URL | string | ArrayBuffer | ArrayBufferView): Promise<Sebutangka>;
/** The DecimalNumber class (see number()), once load() has resolved. */
export const DecimalNumber: typeof DecimalNumberClass | undefined;
/** The AmountError class (what the functions throw), once load() has resolved. */
export const AmountError: typeof AmountErrorClass | undefined;
export function words(amount: Amount, options?: Options): string;
export function nominal(amount: Amount, options?: Options): string;
export function problem(amount: Amount, options?: Options): string;
export function recordings(amount: Amount, options?: Options): string[];
export function number(words: string): bigint | DecimalNumberClass;
export function version(): string;
export type { Amount, Options, Sebutangka };
