// The conversion library behind a C interface for the web page: UTF-8 text in,
// UTF-8 text out. Built to WebAssembly by scripts/build-web.sh.
//
// Every function returns a pointer to a buffer owned by this unit, valid until
// the next call of any of them; callers copy the text at once.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Bits of the `options` argument every function takes.
enum SebutangkaOption {
    SebutangkaRupiah = 1,       // read the amount as rupiah and sen
    SebutangkaStandard = 2,     // "Miliar" instead of "Milyar"
    SebutangkaCaseShift = 2,    // letter case in bits 2-3, one of:
    SebutangkaCaseTitle = 0,    //   "Seribu Dua Ratus"
    SebutangkaCaseLower = 1,    //   "seribu dua ratus"
    SebutangkaCaseUpper = 2,    //   "SERIBU DUA RATUS"
    SebutangkaCaseSentence = 3, //   "Seribu dua ratus"
};

/// The words of the amount in `text`, or "" when it cannot be read.
/// sebutangka_words("1.500", 0) == "Seribu Lima Ratus".
const char *sebutangka_words(const char *text, int options);

/// The normalised nominal of the amount in `text`, or "" when it cannot be
/// read. sebutangka_nominal("001234567", 0) == "1.234.567".
const char *sebutangka_nominal(const char *text, int options);

/// Why `text` cannot be read, in Indonesian, or "" when it can.
/// sebutangka_problem("12x", 0) == "bukan angka pada posisi 3 ('x')".
const char *sebutangka_problem(const char *text, int options);

/// The names of the recordings that read the amount aloud, in order, one space
/// between them, or "" when it cannot be read.
/// sebutangka_recordings("1.500", 0) == "SERIBU LIMA RATUS".
const char *sebutangka_recordings(const char *text, int options);

#ifdef __cplusplus
}
#endif
