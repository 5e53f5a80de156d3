// The package's main entry: the core loaded as the module is imported (a
// top-level await), so its functions are plain synchronous exports. A failed
// load makes the import reject with load()'s error; to handle that, or to
// try again, use load() from "sebutangka/load".
import { load } from './load.mjs';

export { AmountError, DecimalNumber } from './load.mjs';
export const { words, nominal, problem, recordings, number, version } = await load();
