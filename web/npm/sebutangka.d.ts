// Types of "sebutangka": the core's functions, loaded as the module is imported.
import type { Amount, Options } from './load.js';
import { AmountError, DecimalNumber } from './load.js';

export type { Amount, Options, Sebutangka } from './load.js';
export { AmountError, DecimalNumber };

export function words(amount: Amount, options?: Options): string;
export function nominal(amount: Amount, options?: Options): string;
export function problem(amount: Amount, options?: Options): string;
export function recordings(amount: Amount, options?: Options): string[];
export function number(words: string): bigint | DecimalNumber;
export function version(): string;
