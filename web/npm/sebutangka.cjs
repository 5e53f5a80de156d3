// The package's CommonJS entry, for require('sebutangka'). The core is an ES
// module loaded asynchronously, which require() cannot wait for, so here the
// functions work once `await load()` has resolved; before that they throw an
// Error saying so. load() is the ES entry's load(): one core per process,
// whichever entry loads it.
'use strict';

const Names = ['words', 'nominal', 'problem', 'recordings', 'number', 'version'];
let core = null;
let loading = null;

/// Loads the core (sebutangka-core.wasm beside the package, or `url`) once;
/// resolves to the same functions this module exports. A failed load
/// rejects with an Error naming the file and why, and the next call tries
/// again.
function load(url) {
  loading ??= import('./load.mjs')
    .then((module) => {
      exports.DecimalNumber = module.DecimalNumber;
      exports.AmountError = module.AmountError;
      return module.load(url);
    })
    .then(
      (loaded) => {
        core = loaded;
        return loaded;
      },
      (error) => {
        loading = null;
        throw error;
      },
    );
  return loading;
}

function loaded() {
  if (!core) throw new Error("sebutangka: the core is not loaded yet; in CommonJS, call `await require('sebutangka').load()` once before using the functions");
  return core;
}

exports.load = load;
exports.DecimalNumber = undefined; // the classes, once load() has resolved
exports.AmountError = undefined;
for (const name of Names) exports[name] = (...args) => loaded()[name](...args);
