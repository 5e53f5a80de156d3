#include "core/terbilang.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>

namespace {

using terbilang::DigitTextProblem;

struct Row
{
    const char *name;
    std::string input;
    std::string expected;
};

std::string RowName(const testing::TestParamInfo<Row> &info)
{
    return info.param.name;
}

// Rows print as their names in test logs.
template <typename AnyRow> void PrintRow(const AnyRow &row, std::ostream *os)
{
    *os << row.name;
}
void PrintTo(const Row &row, std::ostream *os)
{
    PrintRow(row, os);
}

std::string Repeat(char c, std::size_t n)
{
    return std::string(n, c);
}

// 36 nines: twelve "Sembilan Ratus Sembilan Puluh Sembilan", each followed by
// its scale word from Desiliun down to Ribu, none after the last group.
std::string ThirtySixNinesWords()
{
    std::string words;
    for (std::size_t k = 12; k-- > 0;) {
        words += "Sembilan Ratus Sembilan Puluh Sembilan ";
        if (k > 0) {
            words += std::string(terbilang::ScaleWords[k]) + " ";
        }
    }
    return words;
}

// ---------------------------------------------------------------------------
// SpellDigits(PrepareDigits(text)): the words text.

class WordsTest : public testing::TestWithParam<Row>
{
};

TEST_P(WordsTest, SpellsThePreparedDigits)
{
    const Row &row = GetParam();
    EXPECT_EQ(terbilang::SpellDigits(terbilang::PrepareDigits(row.input)), row.expected);
    std::string appended = "x";
    terbilang::AppendWords(appended, row.input);
    EXPECT_EQ(appended, "x" + row.expected) << "AppendWords must give the same text";
}

INSTANTIATE_TEST_SUITE_P(Zero, WordsTest,
                         testing::Values(Row{"Zero", "0", "Nol"}, Row{"TwoZeros", "00", "Nol"},
                                         Row{"SixZeros", "000000", "Nol"},
                                         Row{"ThirtySixZeros", Repeat('0', 36), "Nol"}),
                         RowName);

INSTANTIATE_TEST_SUITE_P(
    OneGroup, WordsTest,
    testing::Values(Row{"Seven", "7", "Tujuh "}, Row{"SevenLeadingZero", "07", "Tujuh "},
                    Row{"SevenThreeLeadingZeros", "0007", "Tujuh "}, Row{"Ten", "10", "Sepuluh "},
                    Row{"Eleven", "11", "Sebelas "}, Row{"Twelve", "12", "Dua Belas "},
                    Row{"Nineteen", "19", "Sembilan Belas "}, Row{"Twenty", "20", "Dua Puluh "},
                    Row{"TwentyOne", "21", "Dua Puluh Satu "},
                    Row{"NinetyNine", "99", "Sembilan Puluh Sembilan "},
                    Row{"Hundred", "100", "Seratus "}, Row{"HundredOne", "101", "Seratus Satu "},
                    Row{"HundredTen", "110", "Seratus Sepuluh "},
                    Row{"HundredFifteen", "115", "Seratus Lima Belas "},
                    Row{"TwoHundred", "200", "Dua Ratus "},
                    Row{"TwoHundredEleven", "211", "Dua Ratus Sebelas "},
                    Row{"NineHundredNinetyNine", "999", "Sembilan Ratus Sembilan Puluh Sembilan "},
                    Row{"HundredTwentyThree", "123", "Seratus Dua Puluh Tiga "},
                    Row{"HundredTwentyThreeOneZero", "0123", "Seratus Dua Puluh Tiga "},
                    Row{"HundredTwentyThreeTwoZeros", "00123", "Seratus Dua Puluh Tiga "}),
    RowName);

INSTANTIATE_TEST_SUITE_P(
    Scales, WordsTest,
    testing::Values(Row{"TwoThousand", "2000", "Dua Ribu "},
                    Row{"TwelveThousand", "12000", "Dua Belas Ribu "},
                    Row{"HundredThousand", "100000", "Seratus Ribu "},
                    Row{"Million", "1000000", "Satu Juta "},
                    Row{"Billion", "1000000000", "Satu Milyar "},
                    Row{"Trillion", "1" + Repeat('0', 12), "Satu Triliun "},
                    Row{"MillionAndSeven", "1000007", "Satu Juta Tujuh "},
                    Row{"OneTwoThreeFourFiveSixSeven", "1234567",
                        "Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh "},
                    Row{"HundredDecillion", "1" + Repeat('0', 35), "Seratus Desiliun "},
                    Row{"ThirtySixNines", Repeat('9', 36), ThirtySixNinesWords()}),
    RowName);

// One thousand is "Seribu"; only the thousands group of value 1 says it.
INSTANTIATE_TEST_SUITE_P(
    Seribu, WordsTest,
    testing::Values(Row{"OneThousand", "1000", "Seribu "},
                    Row{"OneThousandLeadingZeros", "0001000", "Seribu "},
                    Row{"OneThousandNineHundredNinetyNine", "1999",
                        "Seribu Sembilan Ratus Sembilan Puluh Sembilan "},
                    Row{"OneThousandOne", "1001", "Seribu Satu "},
                    Row{"MillionAndOneThousand", "1001000", "Satu Juta Seribu "},
                    Row{"HundredOneThousand", "101000", "Seratus Satu Ribu "},
                    Row{"TwentyOneThousand", "21000", "Dua Puluh Satu Ribu "},
                    Row{"ElevenThousand", "11000", "Sebelas Ribu "},
                    Row{"OneMillionStaysSatu", "1000000", "Satu Juta "},
                    Row{"OneBillionOneThousand", "1000001000", "Satu Milyar Seribu "}),
    RowName);

// ---------------------------------------------------------------------------
// FormatNominal.

class NominalTest : public testing::TestWithParam<Row>
{
};

TEST_P(NominalTest, GroupsDigitsInThrees)
{
    EXPECT_EQ(terbilang::FormatNominal(GetParam().input), GetParam().expected);
}

std::string ThirtySixNinesNominal()
{
    std::string nominal = "999";
    for (int i = 0; i < 11; ++i) {
        nominal += ".999";
    }
    return nominal;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NominalTest,
    testing::Values(
        Row{"Zero", "0", "0"}, Row{"TwoZeros", "00", "0"}, Row{"ThreeZeros", "000", "0"},
        Row{"Seven", "7", "7"}, Row{"SevenLeadingZeros", "0007", "7"},
        Row{"NineHundredNinetyNine", "999", "999"}, Row{"Thousand", "1000", "1.000"},
        Row{"TwelveThousand", "12000", "12.000"}, Row{"HundredThousand", "100000", "100.000"},
        Row{"LeadingZeroThreeDigits", "0123", "123"},
        Row{"LeadingZeroFourDigits", "01234", "1.234"}, Row{"Million", "1234567", "1.234.567"},
        Row{"ThirtySixNines", Repeat('9', 36), ThirtySixNinesNominal()}),
    RowName);

TEST(NominalTest, ThirtySixNinesIsFortySevenCharacters)
{
    EXPECT_EQ(terbilang::FormatNominal(Repeat('9', 36)).size(), 47u);
}

// ---------------------------------------------------------------------------
// PrepareDigits and SpellSmall, the steps callers chain.

class PrepareTest : public testing::TestWithParam<Row>
{
};

TEST_P(PrepareTest, StripsZerosAndPadsToGroups)
{
    EXPECT_EQ(terbilang::PrepareDigits(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, PrepareTest,
                         testing::Values(Row{"Empty", "", "0"}, Row{"Zero", "0", "-1"},
                                         Row{"Zeros", "0000", "-1"}, Row{"OneDigit", "7", "007"},
                                         Row{"LeadingZeros", "0007", "007"},
                                         Row{"WholeGroup", "123", "123"},
                                         Row{"FourDigits", "1234", "001234"},
                                         Row{"FiveDigitsLeadingZero", "012345", "012345"},
                                         Row{"ThirtySixDigits", Repeat('9', 36), Repeat('9', 36)}),
                         RowName);

struct SmallRow
{
    const char *name;
    int value;
    std::string expected;
};

void PrintTo(const SmallRow &row, std::ostream *os)
{
    PrintRow(row, os);
}

class SpellSmallTest : public testing::TestWithParam<SmallRow>
{
};

TEST_P(SpellSmallTest, SpellsOneGroupValue)
{
    EXPECT_EQ(terbilang::SpellSmall(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SpellSmallTest,
    testing::Values(SmallRow{"Zero", 0, ""}, SmallRow{"One", 1, "Satu"},
                    SmallRow{"Eleven", 11, "Sebelas"}, SmallRow{"Twelve", 12, "Dua Belas"},
                    SmallRow{"Twenty", 20, "Dua Puluh "},
                    SmallRow{"TwentyOne", 21, "Dua Puluh Satu"},
                    SmallRow{"Hundred", 100, "Seratus "},
                    SmallRow{"HundredTwenty", 120, "Seratus Dua Puluh "},
                    SmallRow{"TwoHundred", 200, "Dua Ratus "},
                    SmallRow{"TwoHundredTwelve", 212, "Dua Ratus Dua Belas"},
                    SmallRow{"Thousand", 1000, "Seribu "},
                    SmallRow{"ThousandFiveHundred", 1500, "Seribu Lima Ratus "},
                    SmallRow{"Negative", -1, ""}, SmallRow{"TooLarge", 2000, ""}),
    [](const testing::TestParamInfo<SmallRow> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Property over random digit texts: the fast speller gives what the
// step-by-step joining and space tidying gives, and every text is well formed.

// The words text built the long way: group by group from the right, each joined
// as words + " " + scale + " " + the result so far, then double spaces folded.
std::string SpellDigitsByJoining(const std::string &prepared)
{
    if (prepared == "-1" || prepared == "0") {
        return "Nol";
    }
    std::string result;
    const std::size_t groups = prepared.size() / 3;
    for (std::size_t k = 0; k < groups; ++k) {
        const int value = std::stoi(prepared.substr(prepared.size() - 3 * (k + 1), 3));
        if (value == 0) {
            continue;
        }
        if (k == 1 && value == 1) {
            result = "Seribu " + result;
        } else {
            result = terbilang::SpellSmall(value) + " " + std::string(terbilang::ScaleWords[k]) +
                     " " + result;
        }
    }
    for (std::size_t at; (at = result.find("  ")) != std::string::npos;) {
        result.replace(at, 2, " ");
    }
    return result;
}

std::string RandomDigitText(std::mt19937_64 &rng)
{
    std::uniform_int_distribution<std::size_t> length(1, terbilang::MaxDigits);
    // Zeros are common in real numbers and exercise the empty groups.
    std::discrete_distribution<int> digit({6, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    std::string text(length(rng), '0');
    for (char &c : text) {
        c = static_cast<char>('0' + digit(rng));
    }
    return text;
}

TEST(WordsProperty, RandomDigitTextsAreWellFormedAndAgreeWithJoining)
{
    const std::set<std::string> vocabulary(terbilang::Vocabulary.begin(),
                                           terbilang::Vocabulary.end());
    std::mt19937_64 rng(20261212);
    for (int i = 0; i < 20000; ++i) {
        const std::string text = RandomDigitText(rng);
        const std::string prepared = terbilang::PrepareDigits(text);
        const std::string words = terbilang::SpellDigits(prepared);
        SCOPED_TRACE(text);
        ASSERT_EQ(words, SpellDigitsByJoining(prepared));
        if (words == "Nol") {
            ASSERT_EQ(text.find_first_not_of('0'), std::string::npos);
            continue;
        }
        ASSERT_EQ(words.find("  "), std::string::npos);
        ASSERT_NE(words.front(), ' ');
        ASSERT_EQ(words.back(), ' ');
        for (const std::string_view word : terbilang::SplitWords(words)) {
            ASSERT_EQ(vocabulary.count(std::string(word)), 1u) << "word '" << word << "'";
        }
    }
}

TEST(NominalProperty, RandomDigitTextsGroupInThreesFromTheRight)
{
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        const std::string text = RandomDigitText(rng);
        const std::string nominal = terbilang::FormatNominal(text);
        SCOPED_TRACE(text);
        std::string digits = nominal;
        digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
        const auto first = text.find_first_not_of('0');
        ASSERT_EQ(digits, first == std::string::npos ? "0" : text.substr(first));
        // Every group after a dot has exactly three digits; the first has 1 to 3.
        const std::size_t firstDot = std::min(nominal.find('.'), nominal.size());
        ASSERT_GE(firstDot, 1u);
        ASSERT_LE(firstDot, 3u);
        for (std::size_t at = firstDot; at < nominal.size(); at += 4) {
            ASSERT_EQ(nominal[at], '.');
            ASSERT_LE(at + 4, nominal.size());
        }
    }
}

// ---------------------------------------------------------------------------
// Text from outside: checked, and never a crash.

struct CheckRow
{
    const char *name;
    std::string text;
    DigitTextProblem problem;
    std::string reason;
};

void PrintTo(const CheckRow &row, std::ostream *os)
{
    PrintRow(row, os);
}

class CheckDigitTextTest : public testing::TestWithParam<CheckRow>
{
};

TEST_P(CheckDigitTextTest, SaysWhyATextIsNotADigitText)
{
    const CheckRow &row = GetParam();
    const terbilang::DigitTextCheck check = terbilang::CheckDigitText(row.text);
    EXPECT_EQ(check.problem, row.problem);
    EXPECT_EQ(check.ok(), row.problem == DigitTextProblem::None);
    EXPECT_EQ(terbilang::DescribeProblem(check), row.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CheckDigitTextTest,
    testing::Values(
        CheckRow{"OneDigit", "7", DigitTextProblem::None, ""},
        CheckRow{"LeadingZeros", "0007", DigitTextProblem::None, ""},
        CheckRow{"ThirtySixDigits", Repeat('9', 36), DigitTextProblem::None, ""},
        CheckRow{"Empty", "", DigitTextProblem::Empty, "kosong"},
        CheckRow{"Letter", "12x4", DigitTextProblem::NotADigit, "bukan angka pada posisi 3 ('x')"},
        CheckRow{"Sign", "-5", DigitTextProblem::NotADigit, "bukan angka pada posisi 1 ('-')"},
        CheckRow{"DecimalMark", "1,5", DigitTextProblem::NotADigit,
                 "bukan angka pada posisi 2 (',')"},
        CheckRow{"InnerSpace", "1 000", DigitTextProblem::NotADigit,
                 "bukan angka pada posisi 2 (' ')"},
        CheckRow{"Utf8Digit", "1\xd9\xa3", DigitTextProblem::NotADigit,
                 "bukan angka pada posisi 2 ('\xd9\xa3', U+0663)"},
        CheckRow{"NulByte", std::string("12\0", 3), DigitTextProblem::NotADigit,
                 "bukan angka pada posisi 3 (U+0000)"},
        CheckRow{"NotUtf8", "1\xff", DigitTextProblem::NotADigit,
                 "bukan angka pada posisi 2 (byte 0xFF)"},
        CheckRow{"PositionInCharacters",
                 "\xc2\xa0"
                 "1x",
                 DigitTextProblem::NotADigit, "bukan angka pada posisi 1 ('\xc2\xa0', U+00A0)"},
        CheckRow{"ThirtySevenDigits", Repeat('1', 37), DigitTextProblem::TooManyDigits,
                 "lebih dari 36 angka"},
        CheckRow{"LetterBeyondLength", Repeat('1', 40) + "x", DigitTextProblem::NotADigit,
                 "bukan angka pada posisi 41 ('x')"}),
    [](const testing::TestParamInfo<CheckRow> &info) { return std::string(info.param.name); });

// The entry guarantees digit texts, but the functions stay total on anything.
TEST(OutsideTheContract, AnyBytesGiveAResultWithoutWordsForNonDigits)
{
    const std::string cases[] = {
        "x",
        "12a",
        "-1-",
        "\xff\xfe",
        Repeat('9', 37),
        Repeat('9', 100000),
        "0000" + Repeat('9', 37),
        std::string("\0\0\0", 3),
        "9 9",
        "999,999",
    };
    for (const std::string &text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        const std::string prepared = terbilang::PrepareDigits(text);
        EXPECT_EQ(terbilang::SpellDigits(prepared), "");
        EXPECT_FALSE(terbilang::FormatNominal(text).empty());
    }
    // More than 36 characters of which only 36 or fewer are significant is
    // still a number the speller can say.
    EXPECT_EQ(terbilang::SpellDigits(Repeat('0', 40) + "5"), "Lima ");
    // Unpadded digits are spelled as if padded.
    EXPECT_EQ(terbilang::SpellDigits("1234"), "Seribu Dua Ratus Tiga Puluh Empat ");
    EXPECT_EQ(terbilang::SpellDigits(""), "");
}

TEST(OutsideTheContract, EveryByteInEveryPositionIsSafe)
{
    for (int byte = 0; byte < 256; ++byte) {
        for (const std::string &base : {std::string("1234"), Repeat('9', 36), std::string()}) {
            for (std::size_t at = 0; at <= base.size(); at += 3) {
                std::string text = base;
                text.insert(at, 1, static_cast<char>(byte));
                const bool digit = byte >= '0' && byte <= '9';
                const std::string words = terbilang::SpellDigits(terbilang::PrepareDigits(text));
                // A digit in front of 36 nines makes 37 significant digits,
                // unless it is a leading zero.
                const bool tooLong =
                    base.size() == terbilang::MaxDigits && !(byte == '0' && at == 0);
                EXPECT_EQ(words.empty(), !digit || tooLong) << "byte " << byte << " at " << at;
                (void)terbilang::FormatNominal(text);
            }
        }
    }
}

} // namespace
