// The package's main entry: the core loaded as the module is imported (a
// top-level await), so its functions are plain synchronous exports. The core
// is embedded in the JavaScript (sebutangka-core-embedded.mjs), so every
// bundler, a CDN folder and Node take it as it is, with no .wasm file to copy
// or serve. A failed load makes the import reject with load()'s error; to
// handle that, to try again, or to fetch the .wasm instead, use load() from
// "sebutangka/load".
import { load } from './load.mjs';
import { embeddedCore } from './sebutangka-core-embedded.mjs';

export { AmountError, DecimalNumber } from './load.mjs';
export const { words, nominal, problem, recordings, number, version } = await load(embeddedCore());
