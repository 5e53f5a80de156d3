// The C interface (src/capi/sebutangka.h) as the page calls it, added to the
// WebAssembly module by scripts/build-web.sh (--post-js): module.sebutangka
// has words, nominal, problem and recordings, each (text, options) -> string,
// number and numberProblem, each (words, options) -> string,
// version(), and `options`, the header's option bits and limits by their
// names (RUPIAH, STANDARD, CASE_LOWER, ..., WORDS_MAX), which the build takes
// from the header.
//
// A text is copied into memory the core allocates, never onto its small
// stack, so a text of any length crosses whole; the answer comes back in a
// buffer that grows when an answer does not fit.
Module['sebutangka'] = (function () {
  const options = @SEBUTANGKA_OPTIONS@;
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  let out = 0;
  let outSize = 0;
  const reserveOut = (size) => {
    if (size <= outSize) return;
    if (out) _free(out);
    out = _malloc(size);
    outSize = out ? size : 0;
    if (!out) throw new Error(`Sebutangka: no memory for ${size} bytes`);
  };
  const textAt = (at) => decoder.decode(HEAPU8.subarray(at, HEAPU8.indexOf(0, at)));
  const call = (fn) => (text, flags) => {
    const bytes = encoder.encode(String(text));
    const at = _malloc(bytes.length || 1);
    if (!at) throw new Error(`Sebutangka: no memory for ${bytes.length} bytes`);
    try {
      HEAPU8.set(bytes, at); // the view is fetched after malloc: memory may have grown
      reserveOut(options.WORDS_MAX);
      let length = fn(at, bytes.length, flags >>> 0, out, outSize);
      if (length >= outSize) {
        reserveOut(length + 1);
        length = fn(at, bytes.length, flags >>> 0, out, outSize);
      }
      return length > 0 ? textAt(out) : '';
    } finally {
      _free(at);
    }
  };
  return {
    words: call(_sebutangka_words),
    nominal: call(_sebutangka_nominal),
    problem: call(_sebutangka_problem),
    recordings: call(_sebutangka_recordings),
    number: call(_sebutangka_number),
    numberProblem: call(_sebutangka_number_problem),
    version: () => textAt(_sebutangka_version()),
    options,
  };
})();
