// The C interface (sebutangka.h) as its callers meet it: the answers and their
// options, the snprintf convention, bounds on both sides, any bytes of any
// length, many threads at once, and the same answers as the core's C++
// functions.
#include "core/amount.h"
#include "sebutangka.h"
#include "sebutangka_version.h"
#include "support/table.h"

#include <cstring>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Function = int (*)(const char *, size_t, unsigned, char *, size_t);

// The whole answer of `function`, read as callers do: ask the length, then
// fetch it into a buffer of that size.
struct Answer
{
    // The function's return value: a length, or one of the negative codes.
    int result;
    std::string text;
};

// Calls the function twice. The first call passes nullptr and size 0 to measure the answer, as
// NullOutWithSizeZeroOnlyMeasures checks; the second fetches the answer into a buffer sized from
// that measurement. This is how callers are expected to use the convention.
Answer AnswerOf(Function function, std::string_view text, unsigned options)
{
    const int length = function(text.data(), text.size(), options, nullptr, 0);
    // A negative or zero result still gets a one-byte buffer, which the function fills with a lone
    // NUL. Refusals therefore read back as "", which is what the rows expect for words, nominal
    // and recordings.
    std::string out(length > 0 ? length + 1 : 1, '#');
    const int again = function(text.data(), text.size(), options, out.data(), out.size());
    // Both calls must agree. This catches an answer whose length depends on whether a buffer was
    // given.
    EXPECT_EQ(again, length) << "the same call twice";
    // Trims the string back to the NUL the function wrote. The '#' fill never shows, and a refused
    // call leaves "".
    out.resize(std::strlen(out.c_str()));
    return {length, out};
}

// ---------------------------------------------------------------------------
// The four answers, as the rows' options ask.

// An ordinal with rupiah, which the functions refuse as options.
bool OptionsDisagree(unsigned options)
{
    // True when the rupiah bit and any ordinal bit are both set. The amount functions return
    // SEBUTANGKA_UNKNOWN_OPTIONS for this combination rather than SEBUTANGKA_NOT_AN_AMOUNT, so the
    // random tests use this to choose which code to expect.
    return (options & SEBUTANGKA_RUPIAH) && (options & SEBUTANGKA_ORDINAL_MASK);
}

// One input text with its options and the exact text each of the four functions must give. The
// recordings are upper-case words, and they stay upper case even when the row asks for another
// letter case.
struct AnswerRow : table::Row
{
    std::string text;
    unsigned options;
    std::string words;      // "" with a negative result
    std::string nominal;    // "" with a negative result
    std::string problem;    // "" for an amount
    std::string recordings; // "" with a negative result
};

using AnswersTest = table::Test<AnswerRow>;

TEST_P(AnswersTest, GivesTheWordsNominalProblemAndRecordings)
{
    const AnswerRow &row = GetParam();
    // An empty expected problem marks the row as an amount. The three answering functions must
    // then return their text's length and the problem function must return 0; for any other row
    // they must return SEBUTANGKA_NOT_AN_AMOUNT and the problem function the message's length.
    const bool amount = row.problem.empty();
    const Answer words = AnswerOf(sebutangka_words, row.text, row.options);
    const Answer nominal = AnswerOf(sebutangka_nominal, row.text, row.options);
    const Answer problem = AnswerOf(sebutangka_problem, row.text, row.options);
    const Answer recordings = AnswerOf(sebutangka_recordings, row.text, row.options);
    EXPECT_EQ(words.text, row.words);
    EXPECT_EQ(nominal.text, row.nominal);
    EXPECT_EQ(problem.text, row.problem);
    EXPECT_EQ(recordings.text, row.recordings);
    if (amount) {
        EXPECT_EQ(words.result, static_cast<int>(row.words.size()));
        EXPECT_EQ(nominal.result, static_cast<int>(row.nominal.size()));
        EXPECT_EQ(recordings.result, static_cast<int>(row.recordings.size()));
        EXPECT_EQ(problem.result, 0);
    } else {
        EXPECT_EQ(words.result, SEBUTANGKA_NOT_AN_AMOUNT);
        EXPECT_EQ(nominal.result, SEBUTANGKA_NOT_AN_AMOUNT);
        EXPECT_EQ(recordings.result, SEBUTANGKA_NOT_AN_AMOUNT);
        EXPECT_EQ(problem.result, static_cast<int>(row.problem.size()));
    }
}

// Thirty-six digits, the most the functions accept; the ThirtySevenDigits row adds one more digit
// to get a refusal.
const std::string Nines36(36, '9');

INSTANTIATE_TEST_SUITE_P(
    Amounts, AnswersTest,
    testing::Values(
        AnswerRow{"Digits", "1234567", 0,
                  "Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh",
                  "1.234.567", "",
                  "SATU JUTA DUA RATUS TIGA PULUH EMPAT RIBU LIMA RATUS ENAM PULUH TUJUH"},
        AnswerRow{"Rupiah", "Rp 1.500.000,50", SEBUTANGKA_RUPIAH,
                  "Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen", "Rp1.500.000,50", "",
                  "SATU JUTA LIMA RATUS RIBU RUPIAH LIMA PULUH SEN"},
        AnswerRow{"Decimals", "-3,14", SEBUTANGKA_CASE_LOWER, "minus tiga koma satu empat", "-3,14",
                  "", "MINUS TIGA KOMA SATU EMPAT"},
        AnswerRow{"StandardSentence", "2.500.000.000",
                  SEBUTANGKA_STANDARD | SEBUTANGKA_CASE_SENTENCE, "Dua miliar lima ratus juta",
                  "2.500.000.000", "", "DUA MILIAR LIMA RATUS JUTA"},
        AnswerRow{"Upper", "1.500,-", SEBUTANGKA_CASE_UPPER, "SERIBU LIMA RATUS", "1.500", "",
                  "SERIBU LIMA RATUS"},
        AnswerRow{"ThirtySixNines", Nines36, 0,
                  "Sembilan Ratus Sembilan Puluh Sembilan Desiliun Sembilan Ratus Sembilan Puluh "
                  "Sembilan Noniliun Sembilan Ratus Sembilan Puluh Sembilan Oktiliun Sembilan "
                  "Ratus Sembilan Puluh Sembilan Septiliun Sembilan Ratus Sembilan Puluh Sembilan "
                  "Sekstiliun Sembilan Ratus Sembilan Puluh Sembilan Kuintiliun Sembilan Ratus "
                  "Sembilan Puluh Sembilan Kuadriliun Sembilan Ratus Sembilan Puluh Sembilan "
                  "Triliun Sembilan Ratus Sembilan Puluh Sembilan Milyar Sembilan Ratus Sembilan "
                  "Puluh Sembilan Juta Sembilan Ratus Sembilan Puluh Sembilan Ribu Sembilan Ratus "
                  "Sembilan Puluh Sembilan",
                  "999.999.999.999.999.999.999.999.999.999.999.999", "",
                  "SEMBILAN RATUS SEMBILAN PULUH SEMBILAN DESILIUN SEMBILAN RATUS SEMBILAN PULUH "
                  "SEMBILAN NONILIUN SEMBILAN RATUS SEMBILAN PULUH SEMBILAN OKTILIUN SEMBILAN "
                  "RATUS SEMBILAN PULUH SEMBILAN SEPTILIUN SEMBILAN RATUS SEMBILAN PULUH SEMBILAN "
                  "SEKSTILIUN SEMBILAN RATUS SEMBILAN PULUH SEMBILAN KUINTILIUN SEMBILAN RATUS "
                  "SEMBILAN PULUH SEMBILAN KUADRILIUN SEMBILAN RATUS SEMBILAN PULUH SEMBILAN "
                  "TRILIUN SEMBILAN RATUS SEMBILAN PULUH SEMBILAN MILYAR SEMBILAN RATUS SEMBILAN "
                  "PULUH SEMBILAN JUTA SEMBILAN RATUS SEMBILAN PULUH SEMBILAN RIBU SEMBILAN RATUS "
                  "SEMBILAN PULUH SEMBILAN"},
        AnswerRow{"NotADigit", "12x", 0, "", "",
                  "bukan angka pada posisi 3 ('x'), diharapkan angka, pemisah ribuan, koma atau "
                  "akhir",
                  ""},
        AnswerRow{"Empty", "", 0, "", "", "kosong", ""},
        AnswerRow{"TooManySen", "1,505", SEBUTANGKA_RUPIAH, "", "",
                  "lebih dari 2 angka sen pada posisi 5 ('5')", ""},
        AnswerRow{"ThirtySevenDigits", "1" + Nines36, 0, "", "", "lebih dari 36 angka", ""},
        AnswerRow{"NulInside",
                  std::string("12\0"
                              "3",
                              4),
                  0, "", "",
                  "bukan angka pada posisi 3 (U+0000), diharapkan angka, pemisah ribuan, koma "
                  "atau akhir",
                  ""},
        AnswerRow{"Blanks", "\t -5 ", 0, "Minus Lima", "-5", "", "MINUS LIMA"},
        // Ordinals: whole numbers from 1 only; their recordings are the number's.
        AnswerRow{"OrdinalKe", "21", SEBUTANGKA_ORDINAL_KE, "Kedua Puluh Satu", "21", "",
                  "DUA PULUH SATU"},
        AnswerRow{"OrdinalKeOne", "1", SEBUTANGKA_ORDINAL_KE, "Kesatu", "1", "", "SATU"},
        AnswerRow{"OrdinalPertamaOne", "1", SEBUTANGKA_ORDINAL_PERTAMA, "Pertama", "1", "", "SATU"},
        AnswerRow{"OrdinalPertamaEleven", "11", SEBUTANGKA_ORDINAL_PERTAMA, "Kesebelas", "11", "",
                  "SEBELAS"},
        AnswerRow{"OrdinalShort", "1000", SEBUTANGKA_ORDINAL_SHORT, "Ke-1.000", "1.000", "",
                  "SERIBU"},
        AnswerRow{"OrdinalSentence", "5", SEBUTANGKA_ORDINAL_KE | SEBUTANGKA_CASE_SENTENCE,
                  "Kelima", "5", "", "LIMA"},
        AnswerRow{"OrdinalUpperStandard", "2.000.000.001",
                  SEBUTANGKA_ORDINAL_KE | SEBUTANGKA_CASE_UPPER | SEBUTANGKA_STANDARD,
                  "KEDUA MILIAR SATU", "2.000.000.001", "", "DUA MILIAR SATU"},
        AnswerRow{"OrdinalZero", "0", SEBUTANGKA_ORDINAL_KE, "", "",
                  "bukan bilangan urutan pada posisi 1 ('0'), diharapkan bilangan bulat mulai "
                  "dari 1",
                  ""},
        AnswerRow{"OrdinalNegative", "-5", SEBUTANGKA_ORDINAL_PERTAMA, "", "",
                  "bukan bilangan urutan pada posisi 1 ('-'), diharapkan bilangan bulat mulai "
                  "dari 1",
                  ""},
        AnswerRow{"OrdinalDecimals", "1,5", SEBUTANGKA_ORDINAL_SHORT, "", "",
                  "bukan bilangan urutan pada posisi 2 (','), diharapkan bilangan bulat mulai "
                  "dari 1",
                  ""},
        AnswerRow{"OrdinalZeroDecimals", "1,00", SEBUTANGKA_ORDINAL_KE, "", "",
                  "bukan bilangan urutan pada posisi 2 (','), diharapkan bilangan bulat mulai "
                  "dari 1",
                  ""}),
    table::RowName());

// ---------------------------------------------------------------------------
// Words back to a number: sebutangka_number() and its problem.

struct NumberRow : table::Row
{
    // The words to read back, the plain digits expected from them (a comma before any decimals, no
    // thousands separators) and the expected problem. Exactly one of the last two is non-empty.
    std::string words;
    std::string number;  // "" when the words are not a number's
    std::string problem; // "" for a number's words
};

using NumberTest = table::Test<NumberRow>;

TEST_P(NumberTest, GivesTheNumberOrSaysWhichWordIsWrong)
{
    const NumberRow &row = GetParam();
    // The options do not change the reading.
    for (unsigned options = 0; options <= SEBUTANGKA_OPTIONS_ALL; ++options) {
        const Answer number = AnswerOf(sebutangka_number, row.words, options);
        const Answer problem = AnswerOf(sebutangka_number_problem, row.words, options);
        EXPECT_EQ(number.text, row.number) << "options " << options;
        EXPECT_EQ(problem.text, row.problem) << "options " << options;
        // The number function returns the digits' length, or SEBUTANGKA_NOT_AN_AMOUNT when there
        // is a problem. The problem function always returns its message's length, which is 0 for
        // good words.
        EXPECT_EQ(number.result, row.problem.empty() ? static_cast<int>(row.number.size())
                                                     : SEBUTANGKA_NOT_AN_AMOUNT)
            << "options " << options;
        EXPECT_EQ(problem.result, static_cast<int>(row.problem.size())) << "options " << options;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Words, NumberTest,
    testing::Values(
        NumberRow{"RupiahAndSen", "Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen", "1500000,50",
                  ""},
        NumberRow{"MinusKoma", "Minus Tiga Koma Satu Empat", "-3,14", ""},
        NumberRow{"Seribu", "Seribu", "1000", ""},
        NumberRow{"SatuRibuLower", "satu ribu", "1000", ""},
        NumberRow{"MilyarUpper", "DUA MILYAR", "2000000000", ""},
        NumberRow{"MiliarMixedCase", "dua Miliar", "2000000000", ""},
        NumberRow{"OnlySen", "Tujuh Puluh Lima Sen", "0,75", ""},
        NumberRow{"SenAreTwoDecimals", "Seribu Rupiah Lima Sen", "1000,05", ""},
        NumberRow{"ZeroRupiah", "Nol Rupiah", "0", ""},
        NumberRow{"ZeroDecimalsKept", "Nol Koma Nol Nol", "0,00", ""},
        NumberRow{"MinusBelowOne", "Minus Nol Koma Nol Lima", "-0,05", ""},
        NumberRow{"MinusZeroIsZero", "Minus Nol", "0", ""},
        NumberRow{"Blanks", "  Seribu\tLima Ratus ", "1500", ""},
        NumberRow{"Sebelas", "Sepuluh Ribu Sebelas", "10011", ""},
        NumberRow{"Misspelt", "Seribu Lma Ratus", "", "kata tidak dikenal pada posisi 8 ('Lma')"},
        NumberRow{"ScaleFirst", "Ribu Lima", "", "kata salah tempat pada posisi 1 ('Ribu')"},
        NumberRow{"TwoSeribu", "Seribu Seribu", "", "kata salah tempat pada posisi 8 ('Seribu')"},
        NumberRow{"ScalesRising", "Seribu Juta", "", "kata salah tempat pada posisi 8 ('Juta')"},
        NumberRow{"RupiahAfterSen", "Lima Puluh Sen Rupiah", "",
                  "kata salah tempat pada posisi 16 ('Rupiah')"},
        NumberRow{"HundredSen", "Seratus Rupiah Seratus Sen", "",
                  "kata salah tempat pada posisi 24 ('Sen')"},
        NumberRow{"TensAfterKoma", "Satu Koma Dua Puluh", "",
                  "kata salah tempat pada posisi 15 ('Puluh')"},
        NumberRow{"KomaAtTheEnd", "Satu Koma", "",
                  "terputus pada posisi 10, diharapkan kata angka Nol sampai Sembilan"},
        NumberRow{"OnlyMinus", "Minus", "", "terputus pada posisi 6, diharapkan kata bilangan"},
        NumberRow{"Empty", "", "", "kosong"},
        // Ordinal words are not read back.
        NumberRow{"OrdinalKe", "Kedua Puluh Satu", "",
                  "kata tidak dikenal pada posisi 1 ('Kedua')"},
        NumberRow{"OrdinalShort", "Ke-21", "", "kata tidak dikenal pada posisi 1 ('Ke-21')"}),
    table::RowName());

// Amounts of every size, with and without decimals and minus, written as
// plain digits; their words read back give the same plain digits, and those
// give the same words again, under every options combination the words have.
TEST(Number, RoundTripsTheWordsOfGeneratedAmounts)
{
    // Fixed seeds make each of the 3000 generated amounts the same on every run, so a failure can
    // be reproduced.
    std::mt19937 random(1711);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> wholeDigits(1, 36);
    std::uniform_int_distribution<int> decimalDigits(0, 4);
    for (int i = 0; i < 3000; ++i) {
        std::string whole(wholeDigits(random), '0');
        for (char &c : whole) {
            c = static_cast<char>('0' + digit(random));
        }
        // Strips leading zeros but never the last digit: "0070" becomes "70", and "000" becomes
        // "0" because find_first_not_of returns npos and the minimum caps the erase at size - 1.
        whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
        std::string decimals(decimalDigits(random), '0');
        for (char &c : decimals) {
            c = static_cast<char>('0' + digit(random));
        }
        const bool negative = i % 3 == 0;
        for (unsigned options = 0; options <= SEBUTANGKA_OPTIONS_ALL; ++options) {
            // All strict combinations are skipped, so the loop only covers the options without
            // SEBUTANGKA_STRICT.
            if (options & SEBUTANGKA_STRICT) {
                continue; // refuses some of these texts ("1,000"): tested on its own
            }
            const bool rupiah = options & SEBUTANGKA_RUPIAH;
            std::string said = decimals;
            // With rupiah, the decimals are sen. "537" is cut to "53", a single "5" means tenths
            // and becomes "50", and "00" means no sen at all. The input text is built from this
            // same adjusted value.
            if (rupiah) { // one decimal is tenths, "00" no sen at all
                said = said.substr(0, 2);
                said = said.size() == 1 ? said + "0" : said;
                said = said == "00" ? "" : said;
            }
            // A zero amount has a whole part of "0" and decimals that are all zeros or empty. Its
            // words carry no minus, so the plain digits read back have none either; "-0,00" reads
            // back as "0,00".
            const bool zero = whole == "0" && said.find_first_not_of('0') == std::string::npos;
            const std::string plain =
                (negative && !zero ? "-" : "") + whole + (said.empty() ? "" : "," + said);
            const std::string text =
                (negative ? "-" : "") + whole + (said.empty() ? "" : "," + said);
            const Answer words = AnswerOf(sebutangka_words, text, options);
            // Ordinal options take only whole numbers from 1, so many of these texts are refused.
            // The ones that are spelt must fail to read back.
            if (options & SEBUTANGKA_ORDINAL_MASK) {
                // Ordinal words, of whole numbers from 1 only, are not read back.
                if (words.result >= 0) {
                    ASSERT_EQ(AnswerOf(sebutangka_number, words.text, options).result,
                              SEBUTANGKA_NOT_AN_AMOUNT)
                        << words.text;
                }
                continue;
            }
            // A non-ordinal amount always has words under these options. The words read back must
            // give the plain digits, and those digits must give the same words again, completing
            // the round trip in both directions.
            ASSERT_GT(words.result, 0) << text << " options " << options;
            const Answer number = AnswerOf(sebutangka_number, words.text, options);
            ASSERT_EQ(number.text, plain) << words.text << " options " << options;
            ASSERT_LT(number.result, SEBUTANGKA_NUMBER_MAX) << words.text;
            ASSERT_EQ(AnswerOf(sebutangka_words, number.text, options).text, words.text)
                << number.text << " options " << options;
        }
    }
}

TEST(Number, LongestNumberFitsNumberMax)
{
    // The longest text a number can read back as: a minus, 36 digits, a comma and 36 decimals, 74
    // bytes in all. It must come back unchanged and shorter than SEBUTANGKA_NUMBER_MAX.
    const std::string text = "-" + Nines36 + "," + Nines36;
    const Answer words = AnswerOf(sebutangka_words, text, 0);
    const Answer number = AnswerOf(sebutangka_number, words.text, 0);
    EXPECT_EQ(number.text, text);
    EXPECT_LT(number.result, SEBUTANGKA_NUMBER_MAX);
}

TEST(Options, UnknownBitsAreRefusedWithTheirOwnCode)
{
    for (const Function function :
         {sebutangka_words, sebutangka_nominal, sebutangka_recordings, sebutangka_number}) {
        // The buffer is pre-filled, so the test shows that a refusal overwrites it with an empty
        // string rather than leaving it untouched.
        char out[16] = "untouched";
        // Two unknown bits: OPTIONS_ALL + 1, the lowest bit outside the known set, and the top bit
        // of an unsigned value.
        EXPECT_EQ(function("5", 1, SEBUTANGKA_OPTIONS_ALL + 1, out, sizeof out),
                  SEBUTANGKA_UNKNOWN_OPTIONS);
        EXPECT_STREQ(out, "");
        EXPECT_EQ(function("5", 1, 0x80000000u, out, sizeof out), SEBUTANGKA_UNKNOWN_OPTIONS);
    }
    // This pins the known options to the bits below 0x80, so the loops from 0 through
    // SEBUTANGKA_OPTIONS_ALL cover 128 combinations.
    EXPECT_EQ(SEBUTANGKA_OPTIONS_ALL + 1, 0x80u);
    char out[16];
    // With every known bit set except rupiah, the ordinal bits are all set, and the answer is the
    // 4-byte "Ke-5".
    EXPECT_EQ(
        sebutangka_words("5", 1, SEBUTANGKA_OPTIONS_ALL & ~SEBUTANGKA_RUPIAH, out, sizeof out), 4);
    EXPECT_STREQ(out, "Ke-5");
    // With every known bit set except the ordinal ones, the answer is "Lima rupiah", 11 bytes.
    EXPECT_EQ(sebutangka_words("5", 1, SEBUTANGKA_OPTIONS_ALL & ~SEBUTANGKA_ORDINAL_MASK, out,
                               sizeof out),
              11);
    EXPECT_STREQ(out, "Lima rupiah");
    // The message names the options in hexadecimal. In both calls every set bit is unknown.
    EXPECT_EQ(AnswerOf(sebutangka_problem, "5", 0x80u).text, "opsi tidak dikenal: 0x80");
    EXPECT_EQ(AnswerOf(sebutangka_number_problem, "Lima", 0x180u).text,
              "opsi tidak dikenal: 0x180");
}

// An ordinal is no sum of money: every function that says an amount refuses
// the two together, as the tool does, and the problem says so; reading words
// back takes any known options.
TEST(Options, OrdinalWithRupiahIsRefused)
{
    for (const unsigned ordinal :
         {SEBUTANGKA_ORDINAL_KE, SEBUTANGKA_ORDINAL_PERTAMA, SEBUTANGKA_ORDINAL_SHORT}) {
        const unsigned options = ordinal | SEBUTANGKA_RUPIAH;
        for (const Function function :
             {sebutangka_words, sebutangka_nominal, sebutangka_recordings}) {
            // Each amount function must refuse ordinal with rupiah with SEBUTANGKA_UNKNOWN_OPTIONS
            // and leave an empty string, even though every bit is a known one.
            char out[16] = "untouched";
            EXPECT_EQ(function("21", 2, options, out, sizeof out), SEBUTANGKA_UNKNOWN_OPTIONS);
            EXPECT_STREQ(out, "");
        }
        EXPECT_EQ(AnswerOf(sebutangka_problem, "21", options).text,
                  "opsi tidak cocok: bilangan tingkat tidak berlaku dengan rupiah");
        // Reading words back ignores the clash, so the same options still give "21" with no
        // problem.
        EXPECT_EQ(AnswerOf(sebutangka_number, "Dua Puluh Satu", options).text, "21");
        EXPECT_EQ(AnswerOf(sebutangka_number_problem, "Dua Puluh Satu", options).text, "");
    }
}

// ---------------------------------------------------------------------------
// The problem as a program reads it: a reason code and a position.

TEST(ProblemAt, GivesTheReasonCodeAndPosition)
{
    using Read = int (*)(const char *, size_t, unsigned, size_t *);
    // One call to a problem_at function and the reason code and position it must give. Positions
    // start at 1, and 0 comes with SEBUTANGKA_REASON_NONE and SEBUTANGKA_REASON_OPTIONS.
    struct Row
    {
        const char *name;
        Read read;
        std::string text;
        unsigned options;
        int reason;
        std::size_t position;
    };
    // Positions are counted from 1. At the end of the text they are one past the last character: 3
    // for the two blanks and 4 for "1.5". Past a limit they point at the first digit over it: the
    // 37th digit, or in "0," plus 37 decimals the digit at position 39. In PositionInCharacters
    // the 'x' is byte 7 but position 5, because the three leading bytes count as one. Under
    // strict, the comma of "-1,000" is position 3.
    const Row rows[] = {
        {"Amount", sebutangka_problem_at, "Rp 1.500.000,50", SEBUTANGKA_RUPIAH,
         SEBUTANGKA_REASON_NONE, 0},
        {"Empty", sebutangka_problem_at, "  ", 0, SEBUTANGKA_REASON_EMPTY, 3},
        {"Letter", sebutangka_problem_at, "12x", 0, SEBUTANGKA_REASON_UNEXPECTED, 3},
        {"PositionInCharacters", sebutangka_problem_at,
         "\xe2\x88\x92"
         "1.5x",
         0, SEBUTANGKA_REASON_UNEXPECTED, 5},
        {"EndsEarly", sebutangka_problem_at, "1.5", 0, SEBUTANGKA_REASON_ENDS_EARLY, 4},
        {"TooManyDigits", sebutangka_problem_at, std::string(37, '1'), 0,
         SEBUTANGKA_REASON_TOO_MANY_DIGITS, 37},
        {"TooManyDecimals", sebutangka_problem_at, "0," + std::string(37, '1'), 0,
         SEBUTANGKA_REASON_TOO_MANY_DECIMALS, 39},
        {"TooManySen", sebutangka_problem_at, "1,505", SEBUTANGKA_RUPIAH,
         SEBUTANGKA_REASON_TOO_MANY_SEN, 5},
        {"NotAnOrdinal", sebutangka_problem_at, "0", SEBUTANGKA_ORDINAL_KE,
         SEBUTANGKA_REASON_NOT_AN_ORDINAL, 1},
        {"OrdinalWithRupiah", sebutangka_problem_at, "21",
         SEBUTANGKA_ORDINAL_KE | SEBUTANGKA_RUPIAH, SEBUTANGKA_REASON_OPTIONS, 0},
        {"UnknownBits", sebutangka_problem_at, "21", 0x80, SEBUTANGKA_REASON_OPTIONS, 0},
        {"CommaMayGroupThousands", sebutangka_problem_at, "-1,000", SEBUTANGKA_STRICT,
         SEBUTANGKA_REASON_COMMA_THOUSANDS, 3},
        {"CommaDecimalsWithoutStrict", sebutangka_problem_at, "-1,000", 0, SEBUTANGKA_REASON_NONE,
         0},
        {"Words", sebutangka_number_problem_at, "Seribu Lima Ratus", 0, SEBUTANGKA_REASON_NONE, 0},
        {"UnknownWord", sebutangka_number_problem_at, "Seribu Lma Ratus", 0,
         SEBUTANGKA_REASON_UNKNOWN_WORD, 8},
        {"MisplacedWord", sebutangka_number_problem_at, "Ribu Lima", 0,
         SEBUTANGKA_REASON_MISPLACED_WORD, 1},
        {"WordsEndEarly", sebutangka_number_problem_at, "Satu Koma", 0,
         SEBUTANGKA_REASON_ENDS_EARLY, 10},
        {"WordsWithAnyKnownOptions", sebutangka_number_problem_at, "Dua",
         SEBUTANGKA_ORDINAL_KE | SEBUTANGKA_RUPIAH, SEBUTANGKA_REASON_NONE, 0},
    };
    for (const Row &row : rows) {
        // The position starts at a value no row expects. This shows the function always writes it,
        // even to 0.
        std::size_t position = 12345;
        EXPECT_EQ(row.read(row.text.data(), row.text.size(), row.options, &position), row.reason)
            << row.name;
        EXPECT_EQ(position, row.position) << row.name;
        // A null position pointer must be accepted and must not change the reason code.
        EXPECT_EQ(row.read(row.text.data(), row.text.size(), row.options, nullptr), row.reason)
            << row.name;
    }
}

// The code and position are those the Indonesian message says.
TEST(ProblemAt, AgreesWithTheMessage)
{
    std::mt19937 random(29);
    // Characters are drawn one byte at a time, so the three bytes of the multibyte sequence appear
    // alone, out of order or cut short, as well as whole.
    const std::string alphabet = "0123456789.,- Rp\t\xe2\x88\x92x";
    std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
    std::uniform_int_distribution<int> length(0, 20);
    for (int i = 0; i < 5000; ++i) {
        std::string text(length(random), '\0');
        for (char &c : text) {
            c = alphabet[pick(random)];
        }
        // i % 64 covers the option values 0 through 63.
        const unsigned options = i % 64;
        std::size_t position = 0;
        const int reason = sebutangka_problem_at(text.data(), text.size(), options, &position);
        const std::string message = AnswerOf(sebutangka_problem, text, options).text;
        ASSERT_EQ(reason == SEBUTANGKA_REASON_NONE, message.empty()) << text;
        // The position is 0 exactly when there is no problem or the options themselves are
        // refused. Every other problem has a place in the text.
        ASSERT_EQ(position == 0,
                  reason == SEBUTANGKA_REASON_NONE || reason == SEBUTANGKA_REASON_OPTIONS)
            << text;
        // Only messages that name a position are checked. When one does, it must carry the same
        // number that sebutangka_problem_at returned.
        if (message.find("posisi ") != std::string::npos) {
            ASSERT_NE(message.find("posisi " + std::to_string(position)), std::string::npos)
                << text << ": " << message;
        }
    }
}

// ---------------------------------------------------------------------------
// The snprintf convention: the whole length always, at most `size` bytes
// written, the last a NUL.

TEST(Buffer, WritesAtMostSizeBytesAndReturnsTheWholeLength)
{
    // One function and input with its whole answer. The answers include a problem message, and so
    // does a refusal's problem.
    struct Case
    {
        const char *name;
        Function function;
        std::string_view text;
        unsigned options;
        std::string answer;
    };
    const std::vector<Case> cases = {
        {"words", sebutangka_words, "1.500", 0, "Seribu Lima Ratus"},
        {"ordinal", sebutangka_words, "21", SEBUTANGKA_ORDINAL_KE, "Kedua Puluh Satu"},
        {"problem", sebutangka_problem, "0", SEBUTANGKA_ORDINAL_KE,
         "bukan bilangan urutan pada posisi 1 ('0'), diharapkan bilangan bulat mulai dari 1"},
        {"number", sebutangka_number, "Minus Seribu Koma Lima", 0, "-1000,5"},
        {"number problem", sebutangka_number_problem, "Seribu Lma", 0,
         "kata tidak dikenal pada posisi 8 ('Lma')"},
    };
    for (const Case &c : cases) {
        // Sizes run from 0 up to two bytes more than the answer needs, which covers an empty
        // buffer, every cut point, the exact fit and room to spare.
        for (std::size_t size = 0; size <= c.answer.size() + 2; ++size) {
            // Eight guard bytes after `size` must stay '#'.
            std::string buffer(size + 8, '#');
            const int length =
                c.function(c.text.data(), c.text.size(), c.options, buffer.data(), size);
            EXPECT_EQ(length, static_cast<int>(c.answer.size())) << c.name << " size " << size;
            EXPECT_EQ(buffer.substr(size), std::string(8, '#'))
                << c.name << " written past size " << size;
            if (size > 0) {
                // The buffer holds the answer's first size - 1 bytes and a NUL. For example,
                // "Seribu Lima Ratus" (17 bytes) with size 5 gives "Seri" and then NUL at index 4.
                const std::size_t kept = std::min(c.answer.size(), size - 1);
                EXPECT_EQ(buffer.substr(0, kept), c.answer.substr(0, kept))
                    << c.name << " size " << size;
                EXPECT_EQ(buffer[kept], '\0') << c.name << " size " << size;
            }
        }
    }
}

// The answers are written piece by piece straight into the buffer, letter
// case and spelling applied on the way: a buffer of any size holds the start
// of the whole answer, whatever the options, and nothing past it.
TEST(Buffer, EverySizeHoldsTheStartOfTheWholeAnswer)
{
    // These three functions give their answers letter by letter with case and spelling applied.
    // This test checks that every cut point lands on the start of the same whole answer.
    const Function functions[] = {sebutangka_words, sebutangka_nominal, sebutangka_recordings};
    const std::string texts[] = {"-1.000.001.000,05", "Rp 21", "0,5"};
    for (const Function function : functions) {
        for (const std::string &text : texts) {
            for (unsigned options = 0; options <= SEBUTANGKA_OPTIONS_ALL; ++options) {
                const Answer whole = AnswerOf(function, text, options);
                // Some combinations refuse a text: ordinals refuse decimals and minus, and ordinal
                // with rupiah is refused outright.
                if (whole.result < 0) {
                    continue; // not an amount under these options
                }
                // Every size up to the whole answer's, and the room callers
                // usually give, where the words are written in place.
                std::vector<std::size_t> sizes(whole.text.size() + 1);
                std::iota(sizes.begin(), sizes.end(), 1);
                sizes.push_back(SEBUTANGKA_WORDS_MAX);
                for (const std::size_t size : sizes) {
                    std::string buffer(size + 1, '#');
                    EXPECT_EQ(function(text.data(), text.size(), options, buffer.data(), size),
                              whole.result);
                    // For example, a whole answer "Minus Lima" with size 4 leaves "Min" followed
                    // by NUL.
                    const std::size_t kept = std::min(size - 1, whole.text.size());
                    EXPECT_EQ(buffer.substr(0, kept + 1), whole.text.substr(0, kept) + '\0')
                        << text << " " << options << " size " << size;
                    // The buffer has one byte more than `size`, and that byte must still be '#'.
                    EXPECT_EQ(buffer[size], '#') << "written past size " << size;
                }
            }
        }
    }
}

// The C functions give what the core's C++ functions give for the same text.
TEST(Core, TheAnswersAreTheCoreFunctionsAnswers)
{
    std::mt19937 random(170);
    // Zeros and minus signs appear more than once, so they are drawn more often. Every character
    // here is one an amount text may contain.
    const std::string alphabet = "0000123456789.,-- Rp";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(1, 60);
    int amounts = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text(length(random), '\0');
        for (char &c : text) {
            // For two texts in three only the first ten characters are drawn, and those are all
            // digits. This keeps most texts parseable.
            c = i % 3 ? alphabet[pick(random) % 10] : alphabet[pick(random)]; // mostly digits
        }
        const unsigned options = i % (SEBUTANGKA_OPTIONS_ALL + 1);
        // Maps each C option bit to the core's SpellOptions. The case bits are shifted down by 2
        // and the ordinal bits by 4 to give the LetterCase and Ordinal values.
        terbilang::SpellOptions spell;
        spell.rupiah = (options & SEBUTANGKA_RUPIAH) != 0;
        spell.standardSpelling = (options & SEBUTANGKA_STANDARD) != 0;
        spell.letterCase =
            static_cast<terbilang::LetterCase>((options & SEBUTANGKA_CASE_MASK) >> 2);
        spell.ordinal = static_cast<terbilang::Ordinal>((options & SEBUTANGKA_ORDINAL_MASK) >> 4);
        spell.strict = (options & SEBUTANGKA_STRICT) != 0;
        const terbilang::AmountParse parse = terbilang::ParseAmount(text, spell);
        const Answer words = AnswerOf(sebutangka_words, text, options);
        // The C interface refuses ordinal with rupiah before parsing, so the core's parse is not
        // compared for those options.
        if (OptionsDisagree(options)) {
            ASSERT_EQ(words.result, SEBUTANGKA_UNKNOWN_OPTIONS) << text;
            continue;
        }
        // The C words fail exactly when the core's parse fails. When the parse succeeds, words,
        // nominal and recordings must each equal what the core builds.
        ASSERT_EQ(words.result >= 0, parse.ok()) << text;
        if (!parse.ok()) {
            continue;
        }
        ++amounts;
        ASSERT_EQ(words.text, terbilang::SpellAmount(*parse.amount, spell)) << text;
        ASSERT_EQ(AnswerOf(sebutangka_nominal, text, options).text,
                  terbilang::FormatAmountNominal(*parse.amount, spell))
            << text;
        // Recordings are the core's spoken words in upper case, joined by single spaces, whatever
        // letter case the options ask for.
        std::string recordings;
        spell.letterCase = terbilang::LetterCase::Upper;
        for (const std::string &word : terbilang::SpokenWords(*parse.amount, spell)) {
            recordings.append(recordings.empty() ? "" : " ").append(word);
        }
        ASSERT_EQ(AnswerOf(sebutangka_recordings, text, options).text, recordings) << text;
    }
    // Counts the texts that parsed. At least 4000 of the 20000 must do so, so the comparisons
    // above are made often enough to mean something.
    EXPECT_GT(amounts, 4000); // the texts are mostly amounts
}

TEST(Buffer, NullOutWithSizeZeroOnlyMeasures)
{
    // "1.234.567" is 9 bytes long.
    EXPECT_EQ(sebutangka_nominal("1234567", 7, 0, nullptr, 0), 9);
    // 82 is the length of the NotADigit row's message, so measuring works for the problem too.
    EXPECT_EQ(sebutangka_problem("12x", 3, 0, nullptr, 0), 82);
    EXPECT_EQ(sebutangka_words("12x", 3, 0, nullptr, 0), SEBUTANGKA_NOT_AN_AMOUNT);
    EXPECT_EQ(sebutangka_number("Seribu", 6, 0, nullptr, 0), 4);
    EXPECT_EQ(sebutangka_number("Seribux", 7, 0, nullptr, 0), SEBUTANGKA_NOT_AN_AMOUNT);
    // The whole token "Seribux" is quoted at position 1, and that message is 44 bytes long.
    EXPECT_EQ(sebutangka_number_problem("Seribux", 7, 0, nullptr, 0), 44);
}

TEST(Buffer, WordsMaxHoldsTheLongestWords)
{
    // The longest group is said at every place, the longest digit after the comma.
    std::string longestGroup = "100";
    // Finds the hundreds group with the longest words under options 0, taking the first of equal
    // length.
    for (int value = 100; value < 1000; ++value) {
        const std::string group = std::to_string(value);
        if (AnswerOf(sebutangka_words, group, 0).text.size() >
            AnswerOf(sebutangka_words, longestGroup, 0).text.size()) {
            longestGroup = group;
        }
    }
    // A minus and 12 of the longest groups, 36 digits in all, which is the most an amount may
    // have.
    std::string text = "-";
    for (int group = 0; group < 12; ++group) {
        text += longestGroup;
    }
    for (unsigned options = 0; options <= SEBUTANGKA_OPTIONS_ALL; ++options) {
        if (OptionsDisagree(options)) {
            continue;
        }
        // Rupiah takes at most two sen digits; otherwise all 36 decimals are used. Ordinals drop
        // the minus and the decimals, because they accept only whole numbers from 1.
        const std::size_t decimals = options & SEBUTANGKA_RUPIAH ? 2 : 36; // the sen, or any
        const std::string amount = options & SEBUTANGKA_ORDINAL_MASK
                                       ? text.substr(1) // ordinals are whole and positive
                                       : text + "," + std::string(decimals, '9');
        const int length = sebutangka_words(amount.data(), amount.size(), options, nullptr, 0);
        ASSERT_GT(length, 0) << options;
        // The longest answer under every accepted option combination must fit within
        // SEBUTANGKA_WORDS_MAX.
        EXPECT_LT(length, SEBUTANGKA_WORDS_MAX) << options;
    }
}

// ---------------------------------------------------------------------------
// The text: never read past `length`, any bytes, any length.

TEST(Text, IsReadOnlyUpToItsLength)
{
    // Only the first 3 bytes, "123", are read, even though the view's data continues.
    EXPECT_EQ(AnswerOf(sebutangka_words, std::string_view("1234567", 3), 0).text,
              "Seratus Dua Puluh Tiga");
    EXPECT_EQ(AnswerOf(sebutangka_problem, std::string_view(nullptr, 0), 0).text, "kosong");
    // A text that ends where readable memory ends, with no NUL after it.
    const long page = sysconf(_SC_PAGESIZE);
    // Two pages of memory with the second made unreadable. Each text is copied to end exactly at
    // the boundary with no NUL after it, so reading even one byte past its length would fault. The
    // results are not checked; the test passes if every call returns.
    auto *pages = static_cast<char *>(
        mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(pages, MAP_FAILED);
    ASSERT_EQ(mprotect(pages + page, page, PROT_NONE), 0);
    for (const std::string_view text : {"Rp 1.500", "1.23", "12", "-", "Rp", "Seribu", "Satu Koma",
                                        "Lima Sen", "Minus", "Rupiah", "Se"}) {
        char *at = pages + page - text.size();
        std::memcpy(at, text.data(), text.size());
        char out[SEBUTANGKA_WORDS_MAX];
        sebutangka_words(at, text.size(), SEBUTANGKA_RUPIAH, out, sizeof out);
        sebutangka_words(at, text.size(), SEBUTANGKA_ORDINAL_SHORT, out, sizeof out);
        sebutangka_nominal(at, text.size(), 0, out, sizeof out);
        sebutangka_problem(at, text.size(), SEBUTANGKA_ORDINAL_KE, out, sizeof out);
        sebutangka_recordings(at, text.size(), 0, out, sizeof out);
        sebutangka_number(at, text.size(), 0, out, sizeof out);
        sebutangka_number_problem(at, text.size(), 0, out, sizeof out);
    }
    munmap(pages, 2 * page);
}

TEST(Text, NullTextReadsAsEmpty)
{
    EXPECT_EQ(AnswerOf(sebutangka_problem, std::string_view(), 0).text, "kosong");
    EXPECT_EQ(AnswerOf(sebutangka_number_problem, std::string_view(), 0).text, "kosong");
    char out[8];
    // A null text counts as empty whatever length comes with it, so 100 here reads nothing.
    EXPECT_EQ(sebutangka_words(nullptr, 100, 0, out, sizeof out), SEBUTANGKA_NOT_AN_AMOUNT);
    EXPECT_EQ(sebutangka_number(nullptr, 100, 0, out, sizeof out), SEBUTANGKA_NOT_AN_AMOUNT);
}

TEST(Text, MegabytesGiveAnAnswer)
{
    // Three MiB of leading zeros do not count toward the 36-digit limit, so the amount after them
    // is still read.
    const std::string zeros = "Rp " + std::string(3 << 20, '0') + "1500000,50";
    EXPECT_EQ(AnswerOf(sebutangka_nominal, zeros, SEBUTANGKA_RUPIAH).text, "Rp1.500.000,50");
    const std::string blanks = std::string(1 << 20, ' ') + "-5" + std::string(1 << 20, '\t');
    EXPECT_EQ(AnswerOf(sebutangka_words, blanks, 0).text, "Minus Lima");
    const std::string letters(2 << 20, 'x');
    // A letter at position 1 expects only a digit, so this message is shorter than the one for a
    // letter after digits.
    EXPECT_EQ(AnswerOf(sebutangka_problem, letters, 0).text,
              "bukan angka pada posisi 1 ('x'), diharapkan angka");
    const std::string late = "1" + std::string(4 << 20, '5');
    // The limit is reported as soon as it is passed, even though four MiB of digits follow the
    // 37th.
    EXPECT_EQ(AnswerOf(sebutangka_problem, late, 0).text, "lebih dari 36 angka");
    const std::string spacedWords =
        std::string(1 << 20, ' ') + "Seribu" + std::string(1 << 20, '\t');
    EXPECT_EQ(AnswerOf(sebutangka_number, spacedWords, 0).text, "1000");
    std::string manyWords;
    while (manyWords.size() < (2u << 20)) {
        manyWords += "Satu ";
    }
    // Every word after the first "Satu" is out of place, so the problem names the second one, at
    // position 6.
    EXPECT_EQ(AnswerOf(sebutangka_number_problem, manyWords, 0).text,
              "kata salah tempat pada posisi 6 ('Satu')");
    const std::string oneLongWord(3 << 20, 'a');
    const Answer longWord = AnswerOf(sebutangka_number_problem, oneLongWord, 0);
    // Only the start of the message is checked. How the three-MiB word is quoted is not fixed
    // here.
    EXPECT_EQ(longWord.text.rfind("kata tidak dikenal pada posisi 1 ('", 0), 0u) << longWord.result;
}

TEST(Text, RandomBytesGiveAResultOrAProblem)
{
    std::mt19937 random(17);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 64);
    const std::string alphabet = "0123456789.,- Rp\t\xe2\x88\x92";
    for (int i = 0; i < 20000; ++i) {
        std::string text(length(random), '\0');
        for (char &c : text) {
            // Odd rounds use any byte and even rounds use only amount characters. The options
            // cycle through 0 to 63.
            c = i % 2 ? static_cast<char>(byte(random)) : alphabet[byte(random) % alphabet.size()];
        }
        const unsigned options = i % 64;
        const Answer words = AnswerOf(sebutangka_words, text, options);
        const Answer problem = AnswerOf(sebutangka_problem, text, options);
        // Compares the two conditions "words refused" and "problem non-empty": each must hold
        // exactly when the other does.
        ASSERT_EQ(words.result<0, problem.result> 0) << text;
        if (words.result < 0) {
            ASSERT_EQ(words.result, OptionsDisagree(options) ? SEBUTANGKA_UNKNOWN_OPTIONS
                                                             : SEBUTANGKA_NOT_AN_AMOUNT)
                << text;
        } else {
            ASSERT_FALSE(words.text.empty()) << text;
            ASSERT_LT(words.result, SEBUTANGKA_WORDS_MAX) << text;
        }
    }
}

TEST(Text, RandomWordsGiveANumberOrAProblem)
{
    // The list mixes good words in various cases with blanks, including a non-breaking space, an
    // ordinal and a misspelling. Up to 12 are drawn at a time.
    const std::vector<std::string> vocabulary = {
        "Nol",     "Satu",   "Dua",    "Sembilan", "Sebelas", "Belas",    "Puluh",    "Ratus",
        "Seratus", "Ribu",   "Seribu", "Juta",     "Milyar",  "miliar",   "Desiliun", "Koma",
        "Minus",   "Rupiah", "Sen",    "LIMA",     "Ke-2",    "\xc2\xa0", "\t",       "Lma"};
    std::mt19937 random(1717);
    std::uniform_int_distribution<std::size_t> word(0, vocabulary.size() - 1);
    std::uniform_int_distribution<int> count(0, 12);
    for (int i = 0; i < 20000; ++i) {
        std::string words;
        for (int n = count(random); n > 0; --n) {
            words += vocabulary[word(random)] + " ";
        }
        const Answer number = AnswerOf(sebutangka_number, words, i % 64);
        const Answer problem = AnswerOf(sebutangka_number_problem, words, i % 64);
        ASSERT_EQ(number.result<0, problem.result> 0) << words;
        if (number.result < 0) {
            ASSERT_EQ(number.result, SEBUTANGKA_NOT_AN_AMOUNT) << words;
            continue;
        }
        ASSERT_LT(number.result, SEBUTANGKA_NUMBER_MAX) << words;
        // A number read from words is one whose words are read back the same.
        const Answer again = AnswerOf(sebutangka_words, number.text, 0);
        ASSERT_GT(again.result, 0) << number.text;
        ASSERT_EQ(AnswerOf(sebutangka_number, again.text, 0).text, number.text) << words;
    }
}

// ---------------------------------------------------------------------------
// Threads: every call on its own, none sees another's answer.

TEST(Threads, ManyCallersAtOnceEachGetTheirOwnAnswer)
{
    struct Case
    {
        Function function;
        std::string text;
        unsigned options;
        std::string answer;
    };
    const std::string ninesWords = AnswerOf(sebutangka_words, Nines36, 0).text;
    const std::vector<Case> cases = {
        {sebutangka_words, "1234567", 0, AnswerOf(sebutangka_words, "1234567", 0).text},
        {sebutangka_words, "Rp 1.500.000,50", 0, "Satu Juta Lima Ratus Ribu Koma Lima Nol"},
        {sebutangka_words, Nines36, 0, ninesWords},
        {sebutangka_words, "7", 0, "Tujuh"},
        {sebutangka_words, "21", SEBUTANGKA_ORDINAL_KE, "Kedua Puluh Satu"},
        {sebutangka_words, "1", SEBUTANGKA_ORDINAL_PERTAMA, "Pertama"},
        {sebutangka_number, ninesWords, 0, Nines36},
        {sebutangka_number, "Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen", 0, "1500000,50"},
        {sebutangka_number_problem, "Seribu Lma", 0, "kata tidak dikenal pada posisi 8 ('Lma')"},
    };
    std::vector<std::thread> threads;
    // Each thread counts its wrong answers in its own slot. No counter is shared, and the counts
    // are only read after every join.
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 5000; ++i) {
                // Offsetting by t makes threads work on different cases at the same moment, so one
                // call's output would show up in another's if any state were shared.
                const Case &c = cases[(t + i) % cases.size()];
                char out[SEBUTANGKA_WORDS_MAX];
                const int length =
                    c.function(c.text.data(), c.text.size(), c.options, out, sizeof out);
                if (length != static_cast<int>(c.answer.size()) || c.answer != out) {
                    ++wrong[t];
                }
            }
        });
    }
    for (std::thread &thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong, std::vector<int>(8, 0));
}

TEST(Version, IsTheProjectVersion)
{
    EXPECT_STREQ(sebutangka_version(), SEBUTANGKA_VERSION);
    EXPECT_STREQ(sebutangka_version(), "1.3.0");
}

// The header's compile-time version is the release of the library it came
// with, in both forms.
TEST(Version, HeaderMacrosAreTheLibraryVersion)
{
    const std::string header = std::to_string(SEBUTANGKA_VERSION_MAJOR) + "." +
                               std::to_string(SEBUTANGKA_VERSION_MINOR) + "." +
                               std::to_string(SEBUTANGKA_VERSION_PATCH);
    EXPECT_EQ(header, sebutangka_version());
    // The number form is MAJOR * 1000000 + MINOR * 1000 + PATCH, so 1.3.0 gives 1003000. The #if
    // below checks that the macro is usable in the preprocessor.
    static_assert(SEBUTANGKA_VERSION_NUMBER == 1003000, "MAJOR * 1000000 + MINOR * 1000 + PATCH");
#if SEBUTANGKA_VERSION_NUMBER < 1001000
#error "usable in #if"
#endif
}

} // namespace
