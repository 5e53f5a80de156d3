/*
 * sebutangka.h: the Sebutangka library's C interface. An amount as
 * Indonesians write it ("Rp 1.500.000,50", "1.234", "-3,14", "1.500,-") in,
 * its terbilang (the amount in Indonesian words), its nominal, the reason it
 * cannot be read, or the names of the recordings that read it aloud, out.
 *
 * Every function takes the text as bytes and a length (it needs no
 * terminating NUL and never reads past `length`), an options number made of
 * the SEBUTANGKA_* bits below, and a buffer `out` of `size` bytes. Like
 * snprintf, it writes at most `size` bytes, the last always a NUL (nothing at
 * all when `size` is 0, when `out` may be NULL), and returns the length of the
 * whole result, whatever `size` is: a result was cut short exactly when the
 * return value is `size` or more. The bytes of `out` after the NUL may have
 * served as working space: only the result up to its NUL counts. Results
 * are UTF-8: the words, the nominal and the recording names are ASCII, a
 * problem names the character it found as it was written (a result cut short
 * may end inside that character). A negative return value means there is no
 * result: SEBUTANGKA_NOT_AN_AMOUNT for a text that is not
 * an amount (sebutangka_problem() says why), SEBUTANGKA_UNKNOWN_OPTIONS for an
 * options bit this version does not know or options that cannot be said
 * together (an ordinal with SEBUTANGKA_RUPIAH), SEBUTANGKA_NO_MEMORY when memory ran
 * out; `out` then holds "" (when `size` is not 0).
 *
 * Any bytes of any length give a result or a problem. The functions keep no
 * state and no buffer of their own: they may be called from any number of
 * threads at once.
 *
 * Example:
 *
 *     #include <sebutangka.h>
 *     #include <stdio.h>
 *     #include <string.h>
 *
 *     const char *text = "Rp 1.500.000,50";
 *     char words[512];
 *     int n = sebutangka_words(text, strlen(text), SEBUTANGKA_RUPIAH, words, sizeof words);
 *     if (n < 0) {
 *         char why[256];
 *         sebutangka_problem(text, strlen(text), SEBUTANGKA_RUPIAH, why, sizeof why);
 *         fprintf(stderr, "%s: %s\n", text, why);
 *     } else if ((size_t)n >= sizeof words) {
 *         // cut short: call again with a buffer of n + 1 bytes
 *     } else {
 *         puts(words); // Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen
 *     }
 *
 * SEBUTANGKA_WORDS_MAX bytes hold the words of any amount; link with
 * -lsebutangka (pkg-config sebutangka, or CMake's find_package(Sebutangka)
 * and the target Sebutangka::sebutangka).
 */
#ifndef SEBUTANGKA_H
#define SEBUTANGKA_H

#include <stddef.h>

/* On Windows the functions come from sebutangka.dll (dllimport), unless the
 * program links the library statically (define SEBUTANGKA_STATIC); the
 * library's own build marks them for export. */
#if defined(_WIN32) && defined(SEBUTANGKA_BUILDING)
#define SEBUTANGKA_API __declspec(dllexport)
#elif defined(_WIN32) && !defined(SEBUTANGKA_STATIC)
#define SEBUTANGKA_API __declspec(dllimport)
#elif defined(_WIN32)
#define SEBUTANGKA_API
#elif defined(__GNUC__)
#define SEBUTANGKA_API __attribute__((visibility("default")))
#else
#define SEBUTANGKA_API
#endif

/* The release this header belongs to, for choices at compile time:
 * SEBUTANGKA_VERSION_NUMBER is MAJOR * 1000000 + MINOR * 1000 + PATCH, so
 * `#if SEBUTANGKA_VERSION_NUMBER >= 1001000` guards a use of a function added
 * in 1.1.0. sebutangka_version() gives the release of the library that runs.
 * (Kept equal to the project's version by the build, which checks it.) */
#define SEBUTANGKA_VERSION_MAJOR 1
#define SEBUTANGKA_VERSION_MINOR 3
#define SEBUTANGKA_VERSION_PATCH 0
#define SEBUTANGKA_VERSION_NUMBER                                                                  \
    (SEBUTANGKA_VERSION_MAJOR * 1000000 + SEBUTANGKA_VERSION_MINOR * 1000 +                        \
     SEBUTANGKA_VERSION_PATCH)

#ifdef __cplusplus
extern "C" {
#endif

/* Bits of the `options` argument; 0 reads a plain amount, in title case. */
#define SEBUTANGKA_RUPIAH 0x1u   /* rupiah and sen: "Seribu Rupiah Lima Puluh Sen" */
#define SEBUTANGKA_STANDARD 0x2u /* the dictionary's "Miliar" instead of "Milyar" */
/* The letter case, one of these four (bits 2 and 3): */
#define SEBUTANGKA_CASE_TITLE 0x0u    /* "Seribu Lima Ratus" */
#define SEBUTANGKA_CASE_LOWER 0x4u    /* "seribu lima ratus" */
#define SEBUTANGKA_CASE_UPPER 0x8u    /* "SERIBU LIMA RATUS" */
#define SEBUTANGKA_CASE_SENTENCE 0xCu /* "Seribu lima ratus" */
#define SEBUTANGKA_CASE_MASK 0xCu
/* Whether a whole number from 1 is said as an ordinal, one of these (bits 4
 * and 5); any other amount is then not an amount (SEBUTANGKA_NOT_AN_AMOUNT,
 * sebutangka_problem() says why). An ordinal is no sum of money: with
 * SEBUTANGKA_RUPIAH the functions return SEBUTANGKA_UNKNOWN_OPTIONS (earlier
 * releases dropped the rupiah). */
#define SEBUTANGKA_ORDINAL_KE 0x10u      /* "Kesatu", "Kedua Puluh Satu" */
#define SEBUTANGKA_ORDINAL_PERTAMA 0x20u /* as KE, but 1 is "Pertama" */
#define SEBUTANGKA_ORDINAL_SHORT 0x30u   /* "Ke-21", "Ke-1.000" */
#define SEBUTANGKA_ORDINAL_MASK 0x30u
/* Refuse a text whose comma may group thousands the English way: "1,000"
 * and "-12,500" (one to three digits, not zero-led and without groups, and
 * exactly three decimals) read as decimals, "Satu Koma Nol Nol Nol", as
 * Indonesian writes them; with this bit they are not an amount, and
 * sebutangka_problem_at() gives SEBUTANGKA_REASON_COMMA_THOUSANDS at the
 * comma. A program that reads such a text without the bit can ask with it
 * whether to warn its user. Since 1.3.0. */
#define SEBUTANGKA_STRICT 0x40u
/* Every bit this version knows. */
#define SEBUTANGKA_OPTIONS_ALL 0x7Fu

/* Negative return values. */
#define SEBUTANGKA_NOT_AN_AMOUNT (-1)
#define SEBUTANGKA_UNKNOWN_OPTIONS (-2)
#define SEBUTANGKA_NO_MEMORY (-3)

/* Why a text is not an amount (or words not a number's), for programs: the
 * reason codes sebutangka_problem_at() and sebutangka_number_problem_at()
 * return, a closed list whose values never change. Since 1.2.0. */
#define SEBUTANGKA_REASON_NONE 0              /* an amount: no problem */
#define SEBUTANGKA_REASON_EMPTY 1             /* nothing but blanks */
#define SEBUTANGKA_REASON_UNEXPECTED 2        /* a character that cannot stand there */
#define SEBUTANGKA_REASON_ENDS_EARLY 3        /* the text ends where more was needed */
#define SEBUTANGKA_REASON_TOO_MANY_DIGITS 4   /* more than 36 whole digits */
#define SEBUTANGKA_REASON_TOO_MANY_DECIMALS 5 /* more than 36 decimals */
#define SEBUTANGKA_REASON_TOO_MANY_SEN 6      /* rupiah: more than two decimals */
#define SEBUTANGKA_REASON_NOT_AN_ORDINAL 7    /* ordinal: not a whole number from 1 */
#define SEBUTANGKA_REASON_UNKNOWN_WORD 8      /* words: no word of a number */
#define SEBUTANGKA_REASON_MISPLACED_WORD 9    /* words: a number's word out of place */
#define SEBUTANGKA_REASON_OPTIONS 10          /* the options are refused (see above) */
#define SEBUTANGKA_REASON_COMMA_THOUSANDS 11  /* SEBUTANGKA_STRICT: "1,000" (since 1.3.0) */

/* Enough bytes for the words of any amount, in any options, with the NUL. */
#define SEBUTANGKA_WORDS_MAX 2048
/* Enough bytes for any number sebutangka_number() writes, with the NUL. */
#define SEBUTANGKA_NUMBER_MAX 80

/* The words of the amount: "1.500" -> "Seribu Lima Ratus";
 * "Rp 1.500.000,50" with SEBUTANGKA_RUPIAH -> "Satu Juta Lima Ratus Ribu
 * Rupiah Lima Puluh Sen"; "3,14" -> "Tiga Koma Satu Empat";
 * "21" with SEBUTANGKA_ORDINAL_KE -> "Kedua Puluh Satu". */
SEBUTANGKA_API int sebutangka_words(const char *text, size_t length, unsigned options, char *out,
                                    size_t size);

/* The amount written back normalised: "001234567" -> "1.234.567";
 * "Rp 1.500,5" with SEBUTANGKA_RUPIAH -> "Rp1.500,50". */
SEBUTANGKA_API int sebutangka_nominal(const char *text, size_t length, unsigned options, char *out,
                                      size_t size);

/* Why the text is not an amount, in Indonesian, with the position and what
 * was expected there: "12x" -> "bukan angka pada posisi 3 ('x'), diharapkan
 * angka, pemisah ribuan, koma atau akhir"; "" for an amount (returning 0).
 * "0" with SEBUTANGKA_ORDINAL_KE -> "bukan bilangan tingkat ..." (an ordinal
 * is a whole number from 1). Unknown options bits are a problem too
 * ("opsi tidak dikenal: 0x80"), and so are an ordinal with rupiah ("opsi
 * tidak cocok: ..."). */
SEBUTANGKA_API int sebutangka_problem(const char *text, size_t length, unsigned options, char *out,
                                      size_t size);

/* The names of the recordings that read the amount aloud, in order, one
 * space between them: "1.500" -> "SERIBU LIMA RATUS". There are no
 * recordings of ordinals: with an ordinal bit they read the number itself,
 * as without it ("21" -> "DUA PULUH SATU"). */
SEBUTANGKA_API int sebutangka_recordings(const char *text, size_t length, unsigned options,
                                         char *out, size_t size);

/* The number the words say, as plain digits: an optional "-", the whole part
 * without group separators, and "," and the decimals when there are any. It
 * reads what sebutangka_words() writes, in any letter case, "Milyar" or
 * "Miliar", "Seribu" or "Satu Ribu", "Koma" and its digits or "Rupiah" and
 * "Sen" (two decimals), but no ordinals:
 *   "Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen" -> "1500000,50"
 *   "minus tiga koma satu empat" -> "-3,14";  "SERIBU" -> "1000"
 *   "Tujuh Puluh Lima Sen" -> "0,75"
 * SEBUTANGKA_NOT_AN_AMOUNT when they are not a number's words (a misspelt or
 * misplaced word; sebutangka_number_problem() says which and where). The
 * options do not change the reading; a bit this version does not know gives
 * SEBUTANGKA_UNKNOWN_OPTIONS. SEBUTANGKA_NUMBER_MAX bytes hold any number.
 * Since 1.1.0.
 *
 *     const char *said = "Seribu Lima Ratus Rupiah";
 *     char number[SEBUTANGKA_NUMBER_MAX];
 *     if (sebutangka_number(said, strlen(said), 0, number, sizeof number) >= 0)
 *         puts(number); // 1500
 */
SEBUTANGKA_API int sebutangka_number(const char *words, size_t length, unsigned options, char *out,
                                     size_t size);

/* Why the words are not a number's words, in Indonesian, with the word and its
 * position: "Seribu Lma Ratus" -> "kata tidak dikenal pada posisi 8 ('Lma')
 * ..."; "" for a number's words (returning 0). Since 1.1.0. */
SEBUTANGKA_API int sebutangka_number_problem(const char *words, size_t length, unsigned options,
                                             char *out, size_t size);

/* Why the text is not an amount, as a program reads it: the reason code
 * (SEBUTANGKA_REASON_*, SEBUTANGKA_REASON_NONE for an amount) and, when
 * `position` is not NULL, the 1-based character position of the fault there
 * (the first digit too many; for an empty text its end; 0 for an amount and
 * for refused options). The same problem as sebutangka_problem() says in Indonesian;
 * SEBUTANGKA_NO_MEMORY when memory ran out. Since 1.2.0.
 *     size_t at;
 *     if (sebutangka_problem_at("12x", 3, 0, &at) == SEBUTANGKA_REASON_UNEXPECTED)
 *         ... at is 3 ... */
SEBUTANGKA_API int sebutangka_problem_at(const char *text, size_t length, unsigned options,
                                         size_t *position);

/* The same for words read back to a number (sebutangka_number_problem()):
 * "Seribu Lma" -> SEBUTANGKA_REASON_UNKNOWN_WORD at 8. Since 1.2.0. */
SEBUTANGKA_API int sebutangka_number_problem_at(const char *words, size_t length, unsigned options,
                                                size_t *position);

/* The library's release, "MAJOR.MINOR.PATCH": "1.3.0"; a program built
 * against a newer header may find an older library here. */
SEBUTANGKA_API const char *sebutangka_version(void);

#ifdef __cplusplus
}
#endif

#endif /* SEBUTANGKA_H */
