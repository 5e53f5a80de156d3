// The page's way into the WebAssembly core (sebutangka-core.js): each text is
// copied into memory the core allocates, never onto its small stack as cwrap
// would, so a text of any length crosses intact; the answer is read back from
// the core's result buffer. Loaded by the page and by the differential test.
'use strict';

/// The core's functions, each taking (text, options) and giving a string, over
/// `wasm`, the module createSebutangkaCore() resolved to.
function sebutangkaCoreOf(wasm) {
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  const call = (name) => {
    const fn = wasm[`_sebutangka_${name}`];
    return (text, options) => {
      const bytes = encoder.encode(text);
      const at = wasm._malloc(bytes.length + 1);
      if (!at) throw new Error(`no memory for ${bytes.length} bytes`);
      try {
        wasm.HEAPU8.set(bytes, at); // the view is fetched after malloc: memory may have grown
        wasm.HEAPU8[at + bytes.length] = 0;
        const result = fn(at, options);
        const memory = wasm.HEAPU8;
        return decoder.decode(memory.subarray(result, memory.indexOf(0, result)));
      } finally {
        wasm._free(at);
      }
    };
  };
  return { words: call('words'), nominal: call('nominal'), problem: call('problem'), recordings: call('recordings') };
}

if (typeof module === 'object' && module.exports) module.exports = { sebutangkaCoreOf };
