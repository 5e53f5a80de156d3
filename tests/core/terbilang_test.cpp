/*
 * Tests the digit side of terbilang. PrepareDigits strips leading zeros and left-pads the digits
 * to whole groups of three, SpellDigits turns the prepared text into Indonesian words,
 * FormatNominal writes the same digits grouped by dots, and SpellSmall spells one group value.
 * Table tests pin exact outputs, and the appending and buffer writers in detail, as well as the
 * deprecated public names, must give the same text as the plain functions. Random property tests
 * check SpellDigits against a slow joining reference and FormatNominal against its own digits.
 * CheckDigitText says why outside text is refused, and the last tests feed any byte and over-long
 * texts to show every function still returns a result.
 */
#include "core/terbilang.h"
#include "support/table.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>

namespace {

using terbilang::AmountProblem;

// An input text and its expected output, shared by the words, nominal and prepare tables.
struct DigitsRow : table::Row
{
    std::string input;
    std::string expected;
};

std::string Repeat(char c, std::size_t n)
{
    return std::string(n, c);
}

// 36 nines: twelve "Sembilan Ratus Sembilan Puluh Sembilan", each followed by
// its scale word from Desiliun down to Ribu, none after the last group.
std::string ThirtySixNinesWords()
{
    std::string words;
    // k-- > 0 tests before it decrements, so the body runs for k = 11 down to 0. ScaleWords[11]
    // comes first, and group 0 gets no scale word. The text ends with a space, like nonzero
    // SpellDigits output.
    for (std::size_t k = 12; k-- > 0;) {
        words += "Sembilan Ratus Sembilan Puluh Sembilan ";
        if (k > 0) {
            words += std::string(terbilang::ScaleWords[k]) + " ";
        }
    }
    return words;
}

// ---------------------------------------------------------------------------
// SpellDigits(PrepareDigits(text)): the words text; detail::AppendWords(), the
// writer the tool appends its records with, gives the same after what is there.

using WordsTest = table::Test<DigitsRow>;

// SpellDigits gets prepared digits, but detail::AppendWords gets the raw input. Rows such as
// "0007" therefore also check its own zero stripping and padding, and the leading "x" shows it
// appends rather than overwrites.
TEST_P(WordsTest, SpellsThePreparedDigits)
{
    const DigitsRow &row = GetParam();
    EXPECT_EQ(terbilang::SpellDigits(terbilang::PrepareDigits(row.input)), row.expected);
    std::string appended = "x";
    terbilang::detail::AppendWords(appended, row.input);
    EXPECT_EQ(appended, "x" + row.expected) << "detail::AppendWords must give the same text";
}

// Any all-zero input, up to 36 digits, gives "Nol" without the trailing space that every other row
// has.
INSTANTIATE_TEST_SUITE_P(Zero, WordsTest,
                         testing::Values(DigitsRow{"Zero", "0", "Nol"},
                                         DigitsRow{"TwoZeros", "00", "Nol"},
                                         DigitsRow{"SixZeros", "000000", "Nol"},
                                         DigitsRow{"ThirtySixZeros", Repeat('0', 36), "Nol"}),
                         table::RowName());

// Each nonzero result ends with exactly one space. Extra leading zeros ("0007", "00123") do not
// change the words.
INSTANTIATE_TEST_SUITE_P(
    OneGroup, WordsTest,
    testing::Values(
        DigitsRow{"Seven", "7", "Tujuh "}, DigitsRow{"SevenLeadingZero", "07", "Tujuh "},
        DigitsRow{"SevenThreeLeadingZeros", "0007", "Tujuh "}, DigitsRow{"Ten", "10", "Sepuluh "},
        DigitsRow{"Eleven", "11", "Sebelas "}, DigitsRow{"Twelve", "12", "Dua Belas "},
        DigitsRow{"Nineteen", "19", "Sembilan Belas "}, DigitsRow{"Twenty", "20", "Dua Puluh "},
        DigitsRow{"TwentyOne", "21", "Dua Puluh Satu "},
        DigitsRow{"NinetyNine", "99", "Sembilan Puluh Sembilan "},
        DigitsRow{"Hundred", "100", "Seratus "}, DigitsRow{"HundredOne", "101", "Seratus Satu "},
        DigitsRow{"HundredTen", "110", "Seratus Sepuluh "},
        DigitsRow{"HundredFifteen", "115", "Seratus Lima Belas "},
        DigitsRow{"TwoHundred", "200", "Dua Ratus "},
        DigitsRow{"TwoHundredEleven", "211", "Dua Ratus Sebelas "},
        DigitsRow{"NineHundredNinetyNine", "999", "Sembilan Ratus Sembilan Puluh Sembilan "},
        DigitsRow{"HundredTwentyThree", "123", "Seratus Dua Puluh Tiga "},
        DigitsRow{"HundredTwentyThreeOneZero", "0123", "Seratus Dua Puluh Tiga "},
        DigitsRow{"HundredTwentyThreeTwoZeros", "00123", "Seratus Dua Puluh Tiga "}),
    table::RowName());

// HundredDecillion is 1 followed by 35 zeros: the leading group "100" and eleven zero groups. Only
// the leading group and its scale word are spoken.
INSTANTIATE_TEST_SUITE_P(
    Scales, WordsTest,
    testing::Values(DigitsRow{"TwoThousand", "2000", "Dua Ribu "},
                    DigitsRow{"TwelveThousand", "12000", "Dua Belas Ribu "},
                    DigitsRow{"HundredThousand", "100000", "Seratus Ribu "},
                    DigitsRow{"Million", "1000000", "Satu Juta "},
                    DigitsRow{"Billion", "1000000000", "Satu Milyar "},
                    DigitsRow{"Trillion", "1" + Repeat('0', 12), "Satu Triliun "},
                    DigitsRow{"MillionAndSeven", "1000007", "Satu Juta Tujuh "},
                    DigitsRow{
                        "OneTwoThreeFourFiveSixSeven", "1234567",
                        "Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh "},
                    DigitsRow{"HundredDecillion", "1" + Repeat('0', 35), "Seratus Desiliun "},
                    DigitsRow{"ThirtySixNines", Repeat('9', 36), ThirtySixNinesWords()}),
    table::RowName());

// One thousand is "Seribu"; only the thousands group of value 1 says it.
INSTANTIATE_TEST_SUITE_P(
    Seribu, WordsTest,
    testing::Values(DigitsRow{"OneThousand", "1000", "Seribu "},
                    DigitsRow{"OneThousandLeadingZeros", "0001000", "Seribu "},
                    DigitsRow{"OneThousandNineHundredNinetyNine", "1999",
                              "Seribu Sembilan Ratus Sembilan Puluh Sembilan "},
                    DigitsRow{"OneThousandOne", "1001", "Seribu Satu "},
                    DigitsRow{"MillionAndOneThousand", "1001000", "Satu Juta Seribu "},
                    DigitsRow{"HundredOneThousand", "101000", "Seratus Satu Ribu "},
                    DigitsRow{"TwentyOneThousand", "21000", "Dua Puluh Satu Ribu "},
                    DigitsRow{"ElevenThousand", "11000", "Sebelas Ribu "},
                    DigitsRow{"OneMillionStaysSatu", "1000000", "Satu Juta "},
                    DigitsRow{"OneBillionOneThousand", "1000001000", "Satu Milyar Seribu "}),
    table::RowName());

// ---------------------------------------------------------------------------
// FormatNominal; detail::AppendNominal() and detail::WriteNominal() give the
// same.

using NominalTest = table::Test<DigitsRow>;

// All three writers take the raw input. WriteNominal fills a caller buffer of NominalBufferSize
// chars and returns the count. The string is built from the buffer and that count, so no
// terminator is relied on.
TEST_P(NominalTest, GroupsDigitsInThrees)
{
    const DigitsRow &row = GetParam();
    EXPECT_EQ(terbilang::FormatNominal(row.input), row.expected);
    std::string appended = "x";
    terbilang::detail::AppendNominal(appended, row.input);
    EXPECT_EQ(appended, "x" + row.expected) << "detail::AppendNominal must give the same text";
    char buffer[terbilang::detail::NominalBufferSize];
    EXPECT_EQ(std::string(buffer, terbilang::detail::WriteNominal(buffer, row.input)), row.expected)
        << "detail::WriteNominal must give the same text";
}

std::string ThirtySixNinesNominal()
{
    // Twelve "999" groups joined by eleven dots: 36 digits plus 11 dots make 47 characters, the
    // length the next test checks.
    std::string nominal = "999";
    for (int i = 0; i < 11; ++i) {
        nominal += ".999";
    }
    return nominal;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NominalTest,
    testing::Values(DigitsRow{"Zero", "0", "0"}, DigitsRow{"TwoZeros", "00", "0"},
                    DigitsRow{"ThreeZeros", "000", "0"}, DigitsRow{"Seven", "7", "7"},
                    DigitsRow{"SevenLeadingZeros", "0007", "7"},
                    DigitsRow{"NineHundredNinetyNine", "999", "999"},
                    DigitsRow{"Thousand", "1000", "1.000"},
                    DigitsRow{"TwelveThousand", "12000", "12.000"},
                    DigitsRow{"HundredThousand", "100000", "100.000"},
                    DigitsRow{"LeadingZeroThreeDigits", "0123", "123"},
                    DigitsRow{"LeadingZeroFourDigits", "01234", "1.234"},
                    DigitsRow{"Million", "1234567", "1.234.567"},
                    DigitsRow{"ThirtySixNines", Repeat('9', 36), ThirtySixNinesNominal()}),
    table::RowName());

TEST(NominalTest, ThirtySixNinesIsFortySevenCharacters)
{
    EXPECT_EQ(terbilang::FormatNominal(Repeat('9', 36)).size(), 47u);
}

// ---------------------------------------------------------------------------
// The former public names of the appending writers: programs written against
// earlier releases still compile (with a deprecation warning) and get the same
// text.

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
TEST(FormerNames, AppendWordsAndAppendNominalGiveTheSameText)
{
    for (const std::string &digits :
         {std::string("000"), std::string("1000"), std::string("001234567"), Repeat('9', 36)}) {
        SCOPED_TRACE(digits);
        std::string words = "x";
        terbilang::AppendWords(words, digits);
        EXPECT_EQ(words, "x" + terbilang::SpellDigits(terbilang::PrepareDigits(digits)));
        std::string nominal = "x";
        terbilang::AppendNominal(nominal, digits);
        EXPECT_EQ(nominal, "x" + terbilang::FormatNominal(digits));
    }
}
#pragma GCC diagnostic pop

// ---------------------------------------------------------------------------
// PrepareDigits and SpellSmall, the steps callers chain.

using PrepareTest = table::Test<DigitsRow>;

// The rows show two sentinels: "0" for an empty input and "-1" for all zeros. Otherwise the
// significant digits are left-padded to a multiple of three, so "1234" becomes "001234" and
// "012345" stays six digits.
TEST_P(PrepareTest, StripsZerosAndPadsToGroups)
{
    EXPECT_EQ(terbilang::PrepareDigits(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PrepareTest,
    testing::Values(DigitsRow{"Empty", "", "0"}, DigitsRow{"Zero", "0", "-1"},
                    DigitsRow{"Zeros", "0000", "-1"}, DigitsRow{"OneDigit", "7", "007"},
                    DigitsRow{"LeadingZeros", "0007", "007"}, DigitsRow{"WholeGroup", "123", "123"},
                    DigitsRow{"FourDigits", "1234", "001234"},
                    DigitsRow{"FiveDigitsLeadingZero", "012345", "012345"},
                    DigitsRow{"ThirtySixDigits", Repeat('9', 36), Repeat('9', 36)}),
    table::RowName());

struct SmallRow : table::Row
{
    int value;
    std::string expected;
};

using SpellSmallTest = table::Test<SmallRow>;

// The rows show when a trailing space is written. It is left out after a unit or teen word ("Dua
// Puluh Satu") but kept after Puluh, Ratus or Seribu ("Dua Puluh "). 0, -1 and 2000 give an empty
// string, while 1000 and 1500 start with Seribu.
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
    table::RowName());

// ---------------------------------------------------------------------------
// Property over random digit texts: the fast speller gives what the
// step-by-step joining and space tidying gives, and every text is well formed.

// The words text built the long way: group by group from the right, each joined
// as words + " " + scale + " " + the result so far, then double spaces folded.
std::string SpellDigitsByJoining(const std::string &prepared)
{
    // Both PrepareDigits sentinels, "-1" for all zeros and "0" for empty input, read as Nol in
    // this reference.
    if (prepared == "-1" || prepared == "0") {
        return "Nol";
    }
    std::string result;
    // prepared has a multiple of three characters, so groups counts every group. k = 0 is the
    // rightmost group.
    const std::size_t groups = prepared.size() / 3;
    for (std::size_t k = 0; k < groups; ++k) {
        // Group k is the three characters ending 3k from the right: for "001234", k = 0 reads 234
        // and k = 1 reads 1.
        const int value = std::stoi(prepared.substr(prepared.size() - 3 * (k + 1), 3));
        if (value == 0) {
            continue;
        }
        // Only the thousands group with value 1 becomes Seribu, written without SpellSmall or a
        // scale word.
        if (k == 1 && value == 1) {
            result = "Seribu " + result;
        } else {
            // Prepending builds the text from the right. SpellSmall's own trailing space after
            // Puluh or Ratus can meet the added separators, giving double spaces that are folded
            // below.
            result = terbilang::SpellSmall(value) + " " + std::string(terbilang::ScaleWords[k]) +
                     " " + result;
        }
    }
    // Replaces each double space with one until none remain. The single trailing space stays.
    for (std::size_t at; (at = result.find("  ")) != std::string::npos;) {
        result.replace(at, 2, " ");
    }
    return result;
}

std::string RandomDigitText(std::mt19937_64 &rng)
{
    // Lengths run from 1 to MaxDigits, so no text is empty or over the speller's limit.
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
    // Every word the speller may write. Each word of each output must be found in this set.
    const std::set<std::string> vocabulary(terbilang::Vocabulary.begin(),
                                           terbilang::Vocabulary.end());
    // A fixed seed keeps the 20000 texts the same on every run.
    std::mt19937_64 rng(20261212);
    for (int i = 0; i < 20000; ++i) {
        const std::string text = RandomDigitText(rng);
        const std::string prepared = terbilang::PrepareDigits(text);
        const std::string words = terbilang::SpellDigits(prepared);
        SCOPED_TRACE(text);
        ASSERT_EQ(words, SpellDigitsByJoining(prepared));
        // Nol must come only from all-zero input, and it has no trailing space, so the shape
        // checks below are skipped for it.
        if (words == "Nol") {
            ASSERT_EQ(text.find_first_not_of('0'), std::string::npos);
            continue;
        }
        // For nonzero results: single spaces only, no leading space and exactly one trailing
        // space.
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
        // With the dots removed, the text must equal the input without leading zeros, or "0" when
        // the input is all zeros.
        std::string digits = nominal;
        digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
        const auto first = text.find_first_not_of('0');
        ASSERT_EQ(digits, first == std::string::npos ? "0" : text.substr(first));
        // Every group after a dot has exactly three digits; the first has 1 to 3.
        const std::size_t firstDot = std::min(nominal.find('.'), nominal.size());
        ASSERT_GE(firstDot, 1u);
        ASSERT_LE(firstDot, 3u);
        // Dots sit every four characters from the first one, and at + 4 <= size makes sure three
        // digits follow each dot. For "1.234.567" the dots are at 1 and 5, and 5 + 4 equals the
        // length 9.
        for (std::size_t at = firstDot; at < nominal.size(); at += 4) {
            ASSERT_EQ(nominal[at], '.');
            ASSERT_LE(at + 4, nominal.size());
        }
    }
}

// ---------------------------------------------------------------------------
// Text from outside: checked, and never a crash.

struct CheckRow : table::Row
{
    // reason is the DescribeAmountProblem text, which is empty when the text is accepted.
    std::string text;
    AmountProblem problem;
    std::string reason;
};

using CheckDigitTextTest = table::Test<CheckRow>;

TEST_P(CheckDigitTextTest, SaysWhyATextIsNotADigitText)
{
    const CheckRow &row = GetParam();
    // CheckDigitText returns a ProblemReport, which DescribeAmountProblem describes just as it
    // does an AmountParse.
    const terbilang::ProblemReport check = terbilang::detail::CheckDigitText(row.text);
    EXPECT_EQ(check.problem, row.problem);
    EXPECT_EQ(check.ok(), row.problem == AmountProblem::None);
    EXPECT_EQ(terbilang::DescribeAmountProblem(check), row.reason);
}

// Positions count characters from 1. A non-ASCII character is quoted with its code point, NUL
// appears only as U+0000, and a byte that is not UTF-8 appears as its hex value.
// LetterBeyondLength shows a bad character is reported before the length limit: the 'x' is blamed
// in a 41-character text.
INSTANTIATE_TEST_SUITE_P(
    Rows, CheckDigitTextTest,
    testing::Values(
        CheckRow{"OneDigit", "7", AmountProblem::None, ""},
        CheckRow{"LeadingZeros", "0007", AmountProblem::None, ""},
        CheckRow{"ThirtySixDigits", Repeat('9', 36), AmountProblem::None, ""},
        CheckRow{"Empty", "", AmountProblem::Empty, "kosong"},
        CheckRow{"Letter", "12x4", AmountProblem::Unexpected, "bukan angka pada posisi 3 ('x')"},
        CheckRow{"Sign", "-5", AmountProblem::Unexpected, "bukan angka pada posisi 1 ('-')"},
        CheckRow{"DecimalMark", "1,5", AmountProblem::Unexpected,
                 "bukan angka pada posisi 2 (',')"},
        CheckRow{"InnerSpace", "1 000", AmountProblem::Unexpected,
                 "bukan angka pada posisi 2 (' ')"},
        CheckRow{"Utf8Digit", "1\xd9\xa3", AmountProblem::Unexpected,
                 "bukan angka pada posisi 2 ('\xd9\xa3', U+0663)"},
        CheckRow{"NulByte", std::string("12\0", 3), AmountProblem::Unexpected,
                 "bukan angka pada posisi 3 (U+0000)"},
        CheckRow{"NotUtf8", "1\xff", AmountProblem::Unexpected,
                 "bukan angka pada posisi 2 (byte 0xFF)"},
        CheckRow{"PositionInCharacters",
                 "\xc2\xa0"
                 "1x",
                 AmountProblem::Unexpected, "bukan angka pada posisi 1 ('\xc2\xa0', U+00A0)"},
        CheckRow{"ThirtySevenDigits", Repeat('1', 37), AmountProblem::TooManyDigits,
                 "lebih dari 36 angka"},
        CheckRow{"LetterBeyondLength", Repeat('1', 40) + "x", AmountProblem::Unexpected,
                 "bukan angka pada posisi 41 ('x')"}),
    table::RowName());

// The entry guarantees digit texts, but the functions stay total on anything.
TEST(OutsideTheContract, AnyBytesGiveAResultWithoutWordsForNonDigits)
{
    // Each case either contains a non-digit or has more than 36 significant digits. That includes
    // 100000 nines and 37 nines behind four zeros.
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
        // Only the first 40 characters are traced, which keeps the output short for the
        // 100000-digit case.
        SCOPED_TRACE(text.substr(0, 40));
        const std::string prepared = terbilang::PrepareDigits(text);
        // None of these gives words, yet FormatNominal still returns a nonempty text.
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
    // Each of the 256 byte values is inserted into three base texts, and every result must be
    // spelled or refused as expected.
    for (int byte = 0; byte < 256; ++byte) {
        for (const std::string &base : {std::string("1234"), Repeat('9', 36), std::string()}) {
            // Insertion points fall every third position: 0 and 3 for "1234", 0 to 36 for the
            // nines, and only 0 for the empty base.
            for (std::size_t at = 0; at <= base.size(); at += 3) {
                std::string text = base;
                text.insert(at, 1, static_cast<char>(byte));
                const bool digit = byte >= '0' && byte <= '9';
                const std::string words = terbilang::SpellDigits(terbilang::PrepareDigits(text));
                // A digit in front of 36 nines makes 37 significant digits,
                // unless it is a leading zero.
                const bool tooLong =
                    base.size() == terbilang::MaxDigits && !(byte == '0' && at == 0);
                // Words are empty exactly when the inserted byte is not a digit or the text has
                // too many significant digits. A lone digit from the empty base is spelled, for
                // example "0" gives Nol.
                EXPECT_EQ(words.empty(), !digit || tooLong) << "byte " << byte << " at " << at;
                (void)terbilang::FormatNominal(text);
            }
        }
    }
}

} // namespace
