/* A program using sebutangka.dll as a MinGW user does: only the zip's
 * include/sebutangka.h and lib/libsebutangka.dll.a. Every function, the
 * buffer convention (a size of 0 with no buffer, a result cut short, exact
 * room), the refusals, and 8 threads calling at once, each checking its
 * answers against the ones the main thread got alone. Prints "ok" and exits
 * 0, or names the first wrong answer and exits 1. Run under wine by
 * tests/windows/test_windows.py. */
#include <process.h>
#include <sebutangka.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

static int failures;

static void expect_text(const char *what, int got, const char *out, int want, const char *text)
{
    if (got != want || (text != NULL && strcmp(out, text) != 0)) {
        printf("FAIL %s: returned %d, wrote \"%s\"; expected %d, \"%s\"\n", what, got, out, want,
               text != NULL ? text : "");
        ++failures;
    }
}

/* The result of a problem function: some Indonesian words naming the place. */
#define PROBLEM_TEXT 1000

typedef int (*Function)(const char *, size_t, unsigned, char *, size_t);

struct Case
{
    const char *name;
    Function function;
    const char *text;
    unsigned options;
    int result;
    const char *out;
};

static const struct Case Cases[] = {
    {"words", sebutangka_words, "1234567", 0, 69,
     "Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh"},
    {"words rupiah", sebutangka_words, "Rp 1.500.000,50", SEBUTANGKA_RUPIAH, 47,
     "Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen"},
    {"words minus U+2212", sebutangka_words,
     "\xE2\x88\x92"
     "3,14",
     0, 26, "Minus Tiga Koma Satu Empat"},
    {"words standard upper", sebutangka_words, "2.000.000.000",
     SEBUTANGKA_STANDARD | SEBUTANGKA_CASE_UPPER, 10, "DUA MILIAR"},
    {"words ordinal", sebutangka_words, "21", SEBUTANGKA_ORDINAL_KE, 16, "Kedua Puluh Satu"},
    {"words bad", sebutangka_words, "12x", 0, SEBUTANGKA_NOT_AN_AMOUNT, ""},
    {"words unknown option", sebutangka_words, "1", SEBUTANGKA_OPTIONS_ALL + 1, SEBUTANGKA_UNKNOWN_OPTIONS, ""},
    {"nominal", sebutangka_nominal, "001234567", 0, 9, "1.234.567"},
    {"nominal rupiah", sebutangka_nominal, "Rp 1.500,5", SEBUTANGKA_RUPIAH, 10, "Rp1.500,50"},
    {"problem", sebutangka_problem, "12x", 0, PROBLEM_TEXT, NULL},
    {"problem of an amount", sebutangka_problem, "12", 0, 0, ""},
    {"recordings", sebutangka_recordings, "1.500", 0, 17, "SERIBU LIMA RATUS"},
    {"number", sebutangka_number, "Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen", 0, 10,
     "1500000,50"},
    {"number bad", sebutangka_number, "Seribu Lma Ratus", 0, SEBUTANGKA_NOT_AN_AMOUNT, ""},
    {"number problem", sebutangka_number_problem, "Seribu Lma Ratus", 0, PROBLEM_TEXT, NULL},
};

static void check_cases(void)
{
    for (size_t i = 0; i < sizeof Cases / sizeof Cases[0]; ++i) {
        const struct Case *c = &Cases[i];
        char out[SEBUTANGKA_WORDS_MAX];
        const int got = c->function(c->text, strlen(c->text), c->options, out, sizeof out);
        if (c->result == PROBLEM_TEXT) {
            if (got <= 0 || (size_t)got != strlen(out) || strstr(out, "posisi") == NULL) {
                printf("FAIL %s: returned %d, \"%s\"\n", c->name, got, out);
                ++failures;
            }
            continue;
        }
        expect_text(c->name, got, out, c->result, c->out);
    }
}

/* Like snprintf: the whole length whatever the room, at most size bytes
 * written, the last a NUL; nothing written with a size of 0. */
static void check_buffer_convention(void)
{
    const char *text = "1234567";
    const char *words = "Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh";
    const int length = (int)strlen(words);
    expect_text("size 0, no buffer", sebutangka_words(text, 7, 0, NULL, 0), "", length, "");
    char small[10];
    memset(small, '#', sizeof small);
    expect_text("cut short", sebutangka_words(text, 7, 0, small, sizeof small), small, length,
                "Satu Juta");
    char exact[128];
    expect_text("room for all but the NUL", sebutangka_words(text, 7, 0, exact, (size_t)length),
                exact, length, NULL);
    if (strncmp(exact, words, (size_t)length - 1) != 0 || exact[length - 1] != '\0') {
        printf("FAIL room for all but the NUL: \"%s\"\n", exact);
        ++failures;
    }
    expect_text("exact room", sebutangka_words(text, 7, 0, exact, (size_t)length + 1), exact,
                length, words);
    /* The length is the text's: no NUL needed, none read past. */
    expect_text("length, not NUL", sebutangka_words("12345", 2, 0, exact, sizeof exact), exact, 9,
                "Dua Belas");
    char bad[4] = "zzz";
    expect_text("no result leaves \"\"", sebutangka_words("x", 1, 0, bad, sizeof bad), bad,
                SEBUTANGKA_NOT_AN_AMOUNT, "");
    if (strcmp(sebutangka_version(), "@PROJECT_VERSION@") != 0) {
        printf("FAIL version: %s\n", sebutangka_version());
        ++failures;
    }
}

/* 8 threads at once, each through many amounts, against the answers of the
 * main thread alone. */
enum { Threads = 8, Amounts = 2000 };
static char expected[Amounts][256];
static char amounts[Amounts][48];
static volatile LONG threadFailures;

static unsigned __stdcall convert_all(void *arg)
{
    const unsigned offset = (unsigned)(size_t)arg;
    for (unsigned round = 0; round < 5; ++round) {
        for (unsigned k = 0; k < Amounts; ++k) {
            const unsigned i = (k + offset * 250u) % Amounts;
            char out[256];
            sebutangka_words(amounts[i], strlen(amounts[i]), SEBUTANGKA_RUPIAH, out, sizeof out);
            if (strcmp(out, expected[i]) != 0) {
                InterlockedIncrement(&threadFailures);
            }
        }
    }
    return 0;
}

static void check_threads(void)
{
    unsigned long long x = 88172645463325252ull;
    for (unsigned i = 0; i < Amounts; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        snprintf(amounts[i], sizeof amounts[i], "Rp %llu,%02u", x % 1000000000000ull,
                 (unsigned)(x % 100));
        sebutangka_words(amounts[i], strlen(amounts[i]), SEBUTANGKA_RUPIAH, expected[i],
                         sizeof expected[i]);
    }
    HANDLE threads[Threads];
    for (unsigned t = 0; t < Threads; ++t) {
        threads[t] = (HANDLE)_beginthreadex(NULL, 0, convert_all, (void *)(size_t)t, 0, NULL);
    }
    WaitForMultipleObjects(Threads, threads, TRUE, INFINITE);
    for (unsigned t = 0; t < Threads; ++t) {
        CloseHandle(threads[t]);
    }
    if (threadFailures != 0 || strstr(expected[0], "Rupiah") == NULL) {
        printf("FAIL threads: %ld wrong answers\n", (long)threadFailures);
        ++failures;
    }
}

int main(void)
{
    check_cases();
    check_buffer_convention();
    check_threads();
    if (failures == 0) {
        puts("ok");
    }
    return failures == 0 ? 0 : 1;
}
