// The page's way into the WebAssembly core (sebutangka-core.js): the C
// interface as the module's glue (web/core/sebutangka.post.js) gives it, each
// text copied into memory the core allocates, never onto its small stack, so
// a text of any length crosses whole. Loaded by the page and by the
// differential test.
'use strict';

/// The core's functions over `wasm`, the module createSebutangkaCore()
/// resolved to: words, nominal, problem and recordings, each (text, options)
/// giving a string, version(), and `options`, the header's bits by name.
function sebutangkaCoreOf(wasm) {
  return wasm.sebutangka;
}

if (typeof module === 'object' && module.exports) module.exports = { sebutangkaCoreOf };
