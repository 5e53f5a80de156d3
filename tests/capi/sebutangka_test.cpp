// The C interface (sebutangka.h) as its callers meet it: the answers and their
// options, the snprintf convention, bounds on both sides, any bytes of any
// length, many threads at once, and the same answers as the core's C++
// functions.
#include "core/amount.h"
#include "sebutangka.h"
#include "sebutangka_version.h"

#include <cstring>
#include <gtest/gtest.h>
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
    int result;
    std::string text;
};

Answer AnswerOf(Function function, std::string_view text, unsigned options)
{
    const int length = function(text.data(), text.size(), options, nullptr, 0);
    std::string out(length > 0 ? length + 1 : 1, '#');
    const int again = function(text.data(), text.size(), options, out.data(), out.size());
    EXPECT_EQ(again, length) << "the same call twice";
    out.resize(std::strlen(out.c_str()));
    return {length, out};
}

// ---------------------------------------------------------------------------
// The four answers, as the rows' options ask.

struct AnswerRow
{
    const char *name;
    std::string text;
    unsigned options;
    std::string words;      // "" with a negative result
    std::string nominal;    // "" with a negative result
    std::string problem;    // "" for an amount
    std::string recordings; // "" with a negative result
};

void PrintTo(const AnswerRow &row, std::ostream *os)
{
    *os << row.name;
}

class AnswersTest : public testing::TestWithParam<AnswerRow>
{
};

TEST_P(AnswersTest, GivesTheWordsNominalProblemAndRecordings)
{
    const AnswerRow &row = GetParam();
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
        AnswerRow{"Blanks", "\t -5 ", 0, "Minus Lima", "-5", "", "MINUS LIMA"}),
    [](const testing::TestParamInfo<AnswerRow> &info) { return std::string(info.param.name); });

TEST(Options, UnknownBitsAreRefusedWithTheirOwnCode)
{
    char out[16] = "untouched";
    EXPECT_EQ(sebutangka_words("5", 1, SEBUTANGKA_OPTIONS_ALL + 1, out, sizeof out),
              SEBUTANGKA_UNKNOWN_OPTIONS);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(sebutangka_words("5", 1, SEBUTANGKA_OPTIONS_ALL, out, sizeof out), 11);
    EXPECT_STREQ(out, "Lima rupiah");
    EXPECT_EQ(AnswerOf(sebutangka_problem, "5", 0x30u).text, "opsi tidak dikenal: 0x30");
}

// ---------------------------------------------------------------------------
// The snprintf convention: the whole length always, at most `size` bytes
// written, the last a NUL.

TEST(Buffer, WritesAtMostSizeBytesAndReturnsTheWholeLength)
{
    const std::string words = "Seribu Lima Ratus";
    for (std::size_t size = 0; size <= words.size() + 2; ++size) {
        std::string buffer(size + 8, '#');
        const int length = sebutangka_words("1.500", 5, 0, buffer.data(), size);
        EXPECT_EQ(length, static_cast<int>(words.size())) << "size " << size;
        EXPECT_EQ(buffer.substr(size), std::string(8, '#')) << "written past size " << size;
        if (size > 0) {
            const std::size_t kept = std::min(words.size(), size - 1);
            EXPECT_EQ(buffer.substr(0, kept), words.substr(0, kept)) << "size " << size;
            EXPECT_EQ(buffer[kept], '\0') << "size " << size;
        }
    }
}

// The answers are written piece by piece straight into the buffer, letter
// case and spelling applied on the way: a buffer of any size holds the start
// of the whole answer, whatever the options, and nothing past it.
TEST(Buffer, EverySizeHoldsTheStartOfTheWholeAnswer)
{
    const Function functions[] = {sebutangka_words, sebutangka_nominal, sebutangka_recordings};
    const std::string texts[] = {"-1.000.001.000,05", "Rp 21", "0,5"};
    for (const Function function : functions) {
        for (const std::string &text : texts) {
            for (unsigned options = 0; options <= SEBUTANGKA_OPTIONS_ALL; ++options) {
                const Answer whole = AnswerOf(function, text, options);
                if (whole.result < 0) {
                    continue; // not an amount under these options
                }
                for (std::size_t size = 1; size <= whole.text.size() + 1; ++size) {
                    std::string buffer(size + 1, '#');
                    EXPECT_EQ(function(text.data(), text.size(), options, buffer.data(), size),
                              whole.result);
                    EXPECT_EQ(buffer.substr(0, size - 1) + '\0' + '#',
                              whole.text.substr(0, size - 1) + '\0' + '#')
                        << text << " " << options << " size " << size;
                }
            }
        }
    }
}

// The C functions give what the core's C++ functions give for the same text.
TEST(Core, TheAnswersAreTheCoreFunctionsAnswers)
{
    std::mt19937 random(170);
    const std::string alphabet = "0000123456789.,-- Rp";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(1, 60);
    int amounts = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text(length(random), '\0');
        for (char &c : text) {
            c = i % 3 ? alphabet[pick(random) % 10] : alphabet[pick(random)]; // mostly digits
        }
        // Rupiah, spelling and letter case, the options SpellOptions has here.
        const unsigned options =
            i & (SEBUTANGKA_RUPIAH | SEBUTANGKA_STANDARD | SEBUTANGKA_CASE_MASK);
        terbilang::SpellOptions spell;
        spell.rupiah = (options & SEBUTANGKA_RUPIAH) != 0;
        spell.standardSpelling = (options & SEBUTANGKA_STANDARD) != 0;
        spell.letterCase =
            static_cast<terbilang::LetterCase>((options & SEBUTANGKA_CASE_MASK) >> 2);
        const terbilang::AmountParse parse = terbilang::ParseAmount(text, spell);
        const Answer words = AnswerOf(sebutangka_words, text, options);
        ASSERT_EQ(words.result >= 0, parse.ok()) << text;
        if (!parse.ok()) {
            continue;
        }
        ++amounts;
        ASSERT_EQ(words.text, terbilang::SpellAmount(*parse.amount, spell)) << text;
        ASSERT_EQ(AnswerOf(sebutangka_nominal, text, options).text,
                  terbilang::FormatAmountNominal(*parse.amount, spell))
            << text;
        std::string recordings;
        spell.letterCase = terbilang::LetterCase::Upper;
        for (const std::string &word : terbilang::SpokenWords(*parse.amount, spell)) {
            recordings.append(recordings.empty() ? "" : " ").append(word);
        }
        ASSERT_EQ(AnswerOf(sebutangka_recordings, text, options).text, recordings) << text;
    }
    EXPECT_GT(amounts, 5000); // the texts are mostly amounts
}

TEST(Buffer, NullOutWithSizeZeroOnlyMeasures)
{
    EXPECT_EQ(sebutangka_nominal("1234567", 7, 0, nullptr, 0), 9);
    EXPECT_EQ(sebutangka_problem("12x", 3, 0, nullptr, 0), 82);
    EXPECT_EQ(sebutangka_words("12x", 3, 0, nullptr, 0), SEBUTANGKA_NOT_AN_AMOUNT);
}

TEST(Buffer, WordsMaxHoldsTheLongestWords)
{
    // The longest group is said at every place, the longest digit after the comma.
    std::string longestGroup = "100";
    for (int value = 100; value < 1000; ++value) {
        const std::string group = std::to_string(value);
        if (AnswerOf(sebutangka_words, group, 0).text.size() >
            AnswerOf(sebutangka_words, longestGroup, 0).text.size()) {
            longestGroup = group;
        }
    }
    std::string text = "-";
    for (int group = 0; group < 12; ++group) {
        text += longestGroup;
    }
    for (unsigned options = 0; options <= SEBUTANGKA_OPTIONS_ALL; ++options) {
        const std::size_t decimals = options & SEBUTANGKA_RUPIAH ? 2 : 36; // the sen, or any
        const std::string amount = text + "," + std::string(decimals, '9');
        const int length = sebutangka_words(amount.data(), amount.size(), options, nullptr, 0);
        ASSERT_GT(length, 0) << options;
        EXPECT_LT(length, SEBUTANGKA_WORDS_MAX) << options;
    }
}

// ---------------------------------------------------------------------------
// The text: never read past `length`, any bytes, any length.

TEST(Text, IsReadOnlyUpToItsLength)
{
    EXPECT_EQ(AnswerOf(sebutangka_words, std::string_view("1234567", 3), 0).text,
              "Seratus Dua Puluh Tiga");
    EXPECT_EQ(AnswerOf(sebutangka_problem, std::string_view(nullptr, 0), 0).text, "kosong");
    // A text that ends where readable memory ends, with no NUL after it.
    const long page = sysconf(_SC_PAGESIZE);
    auto *pages = static_cast<char *>(
        mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(pages, MAP_FAILED);
    ASSERT_EQ(mprotect(pages + page, page, PROT_NONE), 0);
    for (const std::string_view text : {"Rp 1.500", "1.23", "12", "-", "Rp"}) {
        char *at = pages + page - text.size();
        std::memcpy(at, text.data(), text.size());
        char out[SEBUTANGKA_WORDS_MAX];
        sebutangka_words(at, text.size(), SEBUTANGKA_RUPIAH, out, sizeof out);
        sebutangka_nominal(at, text.size(), 0, out, sizeof out);
        sebutangka_problem(at, text.size(), 0, out, sizeof out);
        sebutangka_recordings(at, text.size(), 0, out, sizeof out);
    }
    munmap(pages, 2 * page);
}

TEST(Text, NullTextReadsAsEmpty)
{
    EXPECT_EQ(AnswerOf(sebutangka_problem, std::string_view(), 0).text, "kosong");
    char out[8];
    EXPECT_EQ(sebutangka_words(nullptr, 100, 0, out, sizeof out), SEBUTANGKA_NOT_AN_AMOUNT);
}

TEST(Text, MegabytesGiveAnAnswer)
{
    const std::string zeros = "Rp " + std::string(3 << 20, '0') + "1500000,50";
    EXPECT_EQ(AnswerOf(sebutangka_nominal, zeros, SEBUTANGKA_RUPIAH).text, "Rp1.500.000,50");
    const std::string blanks = std::string(1 << 20, ' ') + "-5" + std::string(1 << 20, '\t');
    EXPECT_EQ(AnswerOf(sebutangka_words, blanks, 0).text, "Minus Lima");
    const std::string letters(2 << 20, 'x');
    EXPECT_EQ(AnswerOf(sebutangka_problem, letters, 0).text,
              "bukan angka pada posisi 1 ('x'), diharapkan angka");
    const std::string late = "1" + std::string(4 << 20, '5');
    EXPECT_EQ(AnswerOf(sebutangka_problem, late, 0).text, "lebih dari 36 angka");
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
            c = i % 2 ? static_cast<char>(byte(random)) : alphabet[byte(random) % alphabet.size()];
        }
        const unsigned options = i % 16;
        const Answer words = AnswerOf(sebutangka_words, text, options);
        const Answer problem = AnswerOf(sebutangka_problem, text, options);
        ASSERT_EQ(words.result<0, problem.result> 0) << text;
        if (words.result < 0) {
            ASSERT_EQ(words.result, SEBUTANGKA_NOT_AN_AMOUNT) << text;
        } else {
            ASSERT_FALSE(words.text.empty()) << text;
            ASSERT_LT(words.result, SEBUTANGKA_WORDS_MAX) << text;
        }
    }
}

// ---------------------------------------------------------------------------
// Threads: every call on its own, none sees another's answer.

TEST(Threads, ManyCallersAtOnceEachGetTheirOwnAnswer)
{
    struct Case
    {
        std::string text;
        std::string words;
    };
    const std::vector<Case> cases = {
        {"1234567", AnswerOf(sebutangka_words, "1234567", 0).text},
        {"Rp 1.500.000,50", "Satu Juta Lima Ratus Ribu Koma Lima Nol"},
        {Nines36, AnswerOf(sebutangka_words, Nines36, 0).text},
        {"7", "Tujuh"},
    };
    std::vector<std::thread> threads;
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 5000; ++i) {
                const Case &c = cases[(t + i) % cases.size()];
                char out[SEBUTANGKA_WORDS_MAX];
                const int length =
                    sebutangka_words(c.text.data(), c.text.size(), 0, out, sizeof out);
                if (length != static_cast<int>(c.words.size()) || c.words != out) {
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
    EXPECT_STREQ(sebutangka_version(), "1.0.0");
}

} // namespace
