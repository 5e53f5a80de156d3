/*
 * Tests how amount texts are read, refused, spelled and written back. Each case sends a text
 * through ParseAmount, using the same SpellOptions that later drive spelling, because rupiah,
 * strict and ordinal options change what the parser accepts. The result is an AmountParse that
 * holds either an Amount (sign, whole digits, decimals, rupiah sign) or a problem with a 1-based
 * character position, and DescribeAmountProblem turns the problem into its message. SpellAmount
 * and FormatAmountNominal then say and rewrite an accepted amount. Row tables feed parameterised
 * suites, while typed, random-property and every-byte tests check the integer overloads and
 * totality against the whole-number speller.
 */
#include "core/amount.h"
#include "core/terbilang.h"
#include "support/table.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// The spaces besides " " that a group separator or a blank may be, in UTF-8.
#define NBSP "\xC2\xA0"       // U+00A0 NO-BREAK SPACE
// Each space is a bare string literal so a row can splice it between adjacent literals, as in "1"
// NBSP "500", and the compiler joins them into one text.
#define NNBSP "\xE2\x80\xAF"  // U+202F NARROW NO-BREAK SPACE
#define THINSP "\xE2\x80\x89" // U+2009 THIN SPACE

// The hint of a text written with another convention's separators.
#define DOTS                                                                                       \
    "dalam bahasa Indonesia ribuan dipisah titik dan desimal dengan koma, misalnya 1.234.567,89"

namespace {

using terbilang::AmountProblem;
using terbilang::LetterCase;
using terbilang::Ordinal;
using terbilang::SpellOptions;

// Words text of a digit text as the whole-number speller gives it, without
// its trailing space.
std::string WholeNumberWords(const std::string &digits)
{
    // Gets the expected words straight from the whole-number speller, not from the amount parser,
    // so the property test compares two independent paths.
    std::string words = terbilang::SpellDigits(terbilang::PrepareDigits(digits));
    // Drops at most one trailing space, and only from a non-empty text. That makes the result
    // comparable with SpellAmount output, which the property test expects to match exactly.
    if (!words.empty() && words.back() == ' ') {
        words.pop_back();
    }
    return words;
}

// ---------------------------------------------------------------------------
// ParseAmount: the forms that are read.

struct AcceptRow : table::Row
{
    // The raw input; every field after it is compared with the same-named member of the parsed
    // amount.
    std::string text;
    bool negative;
    // Separators are removed and leading zeros dropped, but an all-zero whole part keeps a single
    // "0": "0000" and "-0" both give "0".
    std::string whole;
    // Kept exactly as written, leading and trailing zeros included ("0,050" gives "050"). It is
    // empty when there is no comma or when the text ends in a dash after the comma.
    std::string decimals;
    // Set when the text carries Rp or IDR in any letter case, with or without a following dot or
    // blank, before or after a minus.
    bool rupiahSign;
};

using ParseAcceptTest = table::Test<AcceptRow>;

TEST_P(ParseAcceptTest, ReadsTheDigitsSignAndCurrency)
{
    const AcceptRow &row = GetParam();
    const terbilang::AmountParse parse = terbilang::ParseAmount(row.text);
    // ASSERT rather than EXPECT, because the checks below dereference parse.amount, which only
    // holds a value when the parse succeeded.
    ASSERT_TRUE(parse.ok()) << terbilang::DescribeAmountProblem(parse);
    EXPECT_EQ(parse.amount->negative, row.negative);
    EXPECT_EQ(parse.amount->whole, row.whole);
    EXPECT_EQ(parse.amount->decimals, row.decimals);
    EXPECT_EQ(parse.amount->rupiahSign, row.rupiahSign);
}

// The first initializer of each row fills its table::Row base, and table::RowName hands it to
// gtest as the case name. Every later value maps in order onto the struct's own fields.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParseAcceptTest,
    testing::Values(
        AcceptRow{"BareDigits", "1234567", false, "1234567", "", false},
        AcceptRow{"Zero", "0", false, "0", "", false},
        AcceptRow{"ManyZeros", "0000", false, "0", "", false},
        // Leading zeros do not count towards the 36 digits.
        AcceptRow{"LeadingZerosBeyond36", std::string(40, '0') + std::string(36, '9'), false,
                  std::string(36, '9'), "", false},
        AcceptRow{"DotGroups", "1.234.567", false, "1234567", "", false},
        AcceptRow{"SpaceGroups", "1 234 567", false, "1234567", "", false},
        AcceptRow{"OneThousandIsNotADecimal", "1.234", false, "1234", "", false},
        AcceptRow{"ThreeDigitFirstGroup", "123.456", false, "123456", "", false},
        AcceptRow{"ZeroGroups", "0.000.001", false, "1", "", false},
        AcceptRow{"Decimals", "3,14", false, "3", "14", false},
        AcceptRow{"DecimalsKeepTheirZeros", "0,050", false, "0", "050", false},
        AcceptRow{"GroupsAndDecimals", "1.234.567,89", false, "1234567", "89", false},
        AcceptRow{"DashEnding", "1.500,-", false, "1500", "", false},
        AcceptRow{"Minus", "-1.500", true, "1500", "", false},
        AcceptRow{"UnicodeMinus",
                  "\xE2\x88\x92"
                  "5",
                  true, "5", "", false},
        AcceptRow{"MinusZero", "-0", true, "0", "", false},
        AcceptRow{"RupiahNoSpace", "Rp1.500", false, "1500", "", true},
        AcceptRow{"RupiahSpace", "Rp 1.500.000,00", false, "1500000", "00", true},
        AcceptRow{"RupiahDot", "Rp.5", false, "5", "", true},
        AcceptRow{"RupiahDotSpace", "Rp. 5,-", false, "5", "", true},
        AcceptRow{"RupiahUpperCase", "RP 5", false, "5", "", true},
        AcceptRow{"MinusBeforeRupiah", "-Rp 5", true, "5", "", true},
        AcceptRow{"MinusAfterRupiah", "Rp -5", true, "5", "", true},
        AcceptRow{"BlanksAround", " \t 12 \t", false, "12", "", false},
        AcceptRow{"LongBlanksAround", std::string(5000, ' ') + "7" + std::string(5000, '\t'), false,
                  "7", "", false},
        AcceptRow{"SpaceGroupsThenBlanks", "1 234  ", false, "1234", "", false},
        AcceptRow{"ThirtySixDigitsGrouped", "999.999.999.999.999.999.999.999.999.999.999.999",
                  false, std::string(36, '9'), "", false},
        AcceptRow{"ThirtySixDecimals", "0," + std::string(36, '1'), false, "0",
                  std::string(36, '1'), false},
        // The spaces number formatters and spreadsheets write,
        // between groups and around the amount.
        AcceptRow{"NoBreakSpaceGroups", "1" NBSP "500" NBSP "000", false, "1500000", "", false},
        AcceptRow{"NarrowNoBreakSpaceGroups", "1" NNBSP "500" NNBSP "000", false, "1500000", "",
                  false},
        AcceptRow{"ThinSpaceGroups", "1" THINSP "500", false, "1500", "", false},
        AcceptRow{"SpacesOfTwoKindsAlike", "1 500" NBSP "000", false, "1500000", "", false},
        AcceptRow{"IntlCurrency", "Rp" NBSP "1.500.000", false, "1500000", "", true},
        AcceptRow{"UnusualBlanksAround", NBSP "\t " NNBSP "5" THINSP NBSP, false, "5", "", false},
        AcceptRow{"EnDashEnding", "5,\xE2\x80\x93", false, "5", "", false},
        AcceptRow{"EmDashEnding", "Rp 1.500,\xE2\x80\x94", false, "1500", "", true},
        AcceptRow{"IdrCode", "IDR" NBSP "1.500.000,00", false, "1500000", "00", true},
        AcceptRow{"IdrLowerCaseNoSpace", "idr5", false, "5", "", true},
        AcceptRow{"MinusBeforeIdr", "-IDR 5", true, "5", "", true},
        // A cell or a pasted line may end in a line break, as in a blank.
        AcceptRow{"LineBreakAfter", "1500\n", false, "1500", "", false},
        AcceptRow{"WindowsLineBreaksAround", "\r\n Rp 5\r\n", false, "5", "", true}),
    table::RowName());

// ---------------------------------------------------------------------------
// ParseAmount: what is refused, where, and the message that says why.

struct RefuseRow : table::Row
{
    // The text to parse; the rows cover empty and blank input, letters, wrong separators, digit
    // limits and non-ASCII bytes.
    std::string text;
    // The kind of fault. Unexpected means a character stood where it could not; EndsTooEarly means
    // the text stopped before a required part.
    AmountProblem problem;
    // The 1-based position counts characters, not bytes, so a multi-byte character counts once. At
    // end of text it is one past the last character: " \t " ends too early at 4.
    std::size_t position;
    // The full text from DescribeAmountProblem: the position, the character or byte found, the
    // expected alternatives, and sometimes a hint.
    std::string message;
};

using ParseRefuseTest = table::Test<RefuseRow>;

TEST_P(ParseRefuseTest, NamesThePositionAndWhatWasExpected)
{
    const RefuseRow &row = GetParam();
    const terbilang::AmountParse parse = terbilang::ParseAmount(row.text);
    // Checks the problem kind before ok(), so a wrong kind is reported even when the parse also
    // fails as expected.
    EXPECT_EQ(parse.problem, row.problem);
    EXPECT_FALSE(parse.ok());
    EXPECT_EQ(parse.position, row.position);
    EXPECT_EQ(terbilang::DescribeAmountProblem(parse), row.message);
}

// Worked positions: in "1,234,567" the first comma opens decimals, so the second comma stands at
// 6. In the grouped 37 ones, "1" plus twelve ".111" groups make 49 characters, and the 37th digit
// is the last. In "0," plus 37 fives, the 37th decimal is at 2 + 37 = 39.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParseRefuseTest,
    testing::Values(
        RefuseRow{"Empty", "", AmountProblem::Empty, 1, "kosong"},
        RefuseRow{"OnlyBlanks", " \t ", AmountProblem::Empty, 4, "kosong"},
        RefuseRow{"Letter", "12x4", AmountProblem::Unexpected, 3,
                  "bukan angka pada posisi 3 ('x'), diharapkan angka, pemisah ribuan, koma "
                  "atau akhir"},
        RefuseRow{"LetterAfterLongRun", "12345x", AmountProblem::Unexpected, 6,
                  "bukan angka pada posisi 6 ('x'), diharapkan angka, koma atau akhir"},
        RefuseRow{"Plus", "+5", AmountProblem::Unexpected, 1,
                  "bukan angka pada posisi 1 ('+'), diharapkan angka"},
        RefuseRow{"LetterAfterBlanks", "   x", AmountProblem::Unexpected, 4,
                  "bukan angka pada posisi 4 ('x'), diharapkan angka"},
        RefuseRow{"ShortInnerGroup", "1.23.456", AmountProblem::Unexpected, 5,
                  "bukan angka pada posisi 5 ('.'), diharapkan angka kelompok ribuan (tiga "
                  "angka setelah pemisah)"},
        RefuseRow{"DoubleDot", "1..2", AmountProblem::Unexpected, 3,
                  "bukan angka pada posisi 3 ('.'), diharapkan angka kelompok ribuan (tiga "
                  "angka setelah pemisah)"},
        RefuseRow{"EnglishGrouping", "1,234,567", AmountProblem::Unexpected, 6,
                  "bukan angka pada posisi 6 (','), diharapkan angka desimal atau akhir; " DOTS},
        RefuseRow{"EnglishDecimalPoint", "1,234.5", AmountProblem::Unexpected, 6,
                  "bukan angka pada posisi 6 ('.'), diharapkan angka desimal atau akhir; " DOTS},
        RefuseRow{"DecimalPoint", "1.5", AmountProblem::EndsTooEarly, 4,
                  "terputus pada posisi 4, diharapkan angka kelompok ribuan (tiga angka "
                  "setelah pemisah); " DOTS},
        RefuseRow{"Brackets", "(1.000)", AmountProblem::Unexpected, 1,
                  "bukan angka pada posisi 1 ('('), diharapkan angka; minus ditulis dengan '-', "
                  "misalnya -1.000"},
        // Characters are named as themselves and counted as one each.
        RefuseRow{"ArabicIndicDigit", "1\xD9\xA1", AmountProblem::Unexpected, 2,
                  "bukan angka pada posisi 2 ('\xD9\xA1', U+0661), diharapkan angka, pemisah "
                  "ribuan, koma atau akhir"},
        RefuseRow{"FullWidthDigit", "Rp \xEF\xBC\x91", AmountProblem::Unexpected, 4,
                  "bukan angka pada posisi 4 ('\xEF\xBC\x91', U+FF11), diharapkan angka"},
        RefuseRow{"PositionAfterUnicodeMinus",
                  "\xE2\x88\x92"
                  "5x",
                  AmountProblem::Unexpected, 3,
                  "bukan angka pada posisi 3 ('x'), diharapkan angka, pemisah ribuan, koma atau "
                  "akhir"},
        RefuseRow{"PositionAfterNoBreakSpaces", NBSP "1" NBSP "234" NBSP "56",
                  AmountProblem::EndsTooEarly, 10,
                  "terputus pada posisi 10, diharapkan angka kelompok ribuan (tiga angka setelah "
                  "pemisah)"},
        RefuseRow{"NoBreakSpaceThenDot", "1" NBSP "234.567", AmountProblem::Unexpected, 6,
                  "bukan angka pada posisi 6 ('.'), diharapkan pemisah ribuan yang sama, koma "
                  "atau akhir"},
        RefuseRow{"ControlCharacter", "5\x01", AmountProblem::Unexpected, 2,
                  "bukan angka pada posisi 2 (U+0001), diharapkan angka, pemisah ribuan, koma "
                  "atau akhir"},
        RefuseRow{"SomethingAfterEnDash", "5,\xE2\x80\x93x", AmountProblem::Unexpected, 4,
                  "bukan angka pada posisi 4 ('x'), diharapkan akhir"},
        RefuseRow{"IdrWithDot", "IDR.5", AmountProblem::Unexpected, 4,
                  "bukan angka pada posisi 4 ('.'), diharapkan angka"},
        RefuseRow{"LongGroup", "1.2345", AmountProblem::Unexpected, 6,
                  "angka berlebih pada posisi 6 ('5'), diharapkan pemisah ribuan yang sama, "
                  "koma atau akhir"},
        RefuseRow{"FirstGroupTooLong", "1234.567", AmountProblem::Unexpected, 5,
                  "bukan angka pada posisi 5 ('.'), diharapkan angka, koma atau akhir; " DOTS},
        // Bank exports write a decimal point after bare digits.
        RefuseRow{"BankDecimalPoint", "1500000.50", AmountProblem::Unexpected, 8,
                  "bukan angka pada posisi 8 ('.'), diharapkan angka, koma atau akhir; " DOTS},
        RefuseRow{"LineBreakInside", "15\n00", AmountProblem::Unexpected, 4,
                  "angka berlebih pada posisi 4 ('0'), diharapkan akhir"},
        RefuseRow{"MixedSeparators", "1.234 567", AmountProblem::Unexpected, 6,
                  "bukan angka pada posisi 6 (' '), diharapkan pemisah ribuan yang sama, koma "
                  "atau akhir"},
        RefuseRow{"GroupCutShort", "1.23", AmountProblem::EndsTooEarly, 5,
                  "terputus pada posisi 5, diharapkan angka kelompok ribuan (tiga angka "
                  "setelah pemisah); " DOTS},
        RefuseRow{"TrailingDot", "12.", AmountProblem::EndsTooEarly, 4,
                  "terputus pada posisi 4, diharapkan angka kelompok ribuan (tiga angka "
                  "setelah pemisah)"},
        RefuseRow{"CommaAlone", "5,", AmountProblem::EndsTooEarly, 3,
                  "terputus pada posisi 3, diharapkan angka desimal atau '-'"},
        RefuseRow{"CommaLetter", "5,x", AmountProblem::Unexpected, 3,
                  "bukan angka pada posisi 3 ('x'), diharapkan angka desimal atau '-'"},
        RefuseRow{"MinusAlone", "-", AmountProblem::EndsTooEarly, 2,
                  "terputus pada posisi 2, diharapkan angka"},
        RefuseRow{"RupiahAlone", "Rp", AmountProblem::EndsTooEarly, 3,
                  "terputus pada posisi 3, diharapkan angka"},
        RefuseRow{"TwoMinuses", "--5", AmountProblem::Unexpected, 2,
                  "bukan angka pada posisi 2 ('-'), diharapkan angka"},
        RefuseRow{"TwoSpacesAfterRupiah", "Rp  5", AmountProblem::Unexpected, 4,
                  "bukan angka pada posisi 4 (' '), diharapkan angka"},
        RefuseRow{"SomethingAfterDash", "5,-x", AmountProblem::Unexpected, 4,
                  "bukan angka pada posisi 4 ('x'), diharapkan akhir"},
        RefuseRow{"WordAfterBlank", "12 x", AmountProblem::Unexpected, 4,
                  "bukan angka pada posisi 4 ('x'), diharapkan akhir"},
        RefuseRow{"TwoNumbers", "12  34", AmountProblem::Unexpected, 5,
                  "angka berlebih pada posisi 5 ('3'), diharapkan akhir"},
        RefuseRow{"NonAsciiLetter", "1\xC3\xA9", AmountProblem::Unexpected, 2,
                  "bukan angka pada posisi 2 ('\xC3\xA9', U+00E9), diharapkan angka, pemisah "
                  "ribuan, koma atau akhir"},
        // A byte that is no UTF-8 character can only be named as a byte.
        RefuseRow{"NotUtf8", "1\xC3(", AmountProblem::Unexpected, 2,
                  "bukan angka pada posisi 2 (byte 0xC3), diharapkan angka, pemisah ribuan, "
                  "koma atau akhir"},
        RefuseRow{"ThirtySevenDigits", std::string(37, '1'), AmountProblem::TooManyDigits, 37,
                  "lebih dari 36 angka"},
        // The first fault wins: the 37th digit comes before the letter.
        RefuseRow{"ThirtySevenDigitsThenLetter", std::string(40, '1') + "x",
                  AmountProblem::TooManyDigits, 37, "lebih dari 36 angka"},
        RefuseRow{"ThirtySevenDigitsGrouped", "1.111.111.111.111.111.111.111.111.111.111.111.111",
                  AmountProblem::TooManyDigits, 49, "lebih dari 36 angka"},
        RefuseRow{"ThirtySevenDecimals", "0," + std::string(37, '5'),
                  AmountProblem::TooManyDecimals, 39, "lebih dari 36 angka desimal"}),
    table::RowName());

// More than two decimals cannot be said in rupiah and sen: given the rupiah
// option, the parser refuses the third, and a failed parse has no amount.
TEST(RupiahParse, RefusesAThirdDecimalAtItsPosition)
{
    // Positional options; the first field turns rupiah on and the third keeps Title case.
    constexpr SpellOptions InRupiah{true, false, LetterCase::Title};
    // Characters R, p, blank, 1, comma, 5, 0, 9 put the third decimal '9' at position 8, which is
    // the position the message names.
    const terbilang::AmountParse three = terbilang::ParseAmount("Rp 1,509", InRupiah);
    EXPECT_EQ(three.problem, AmountProblem::TooManySen);
    EXPECT_FALSE(three.amount.has_value());
    EXPECT_EQ(terbilang::DescribeAmountProblem(three),
              "lebih dari 2 angka sen pada posisi 8 ('9')");
    // "1,999" would otherwise be said as 1 rupiah 99 sen.
    EXPECT_FALSE(terbilang::ParseAmount("1,999", InRupiah).amount.has_value());
    // Up to two decimals and a dash ending all stay within sen, so each of these texts parses in
    // rupiah.
    for (const char *text : {"Rp 1,50", "1,5", "1", "1,-"}) {
        EXPECT_TRUE(terbilang::ParseAmount(text, InRupiah).ok()) << text;
    }
    // Without rupiah the decimals are digits, any number of them.
    EXPECT_EQ(terbilang::ParseAmount("1,999").amount->decimals, "999");
    // An earlier fault is the one reported.
    EXPECT_EQ(terbilang::ParseAmount("x,999", InRupiah).problem, AmountProblem::Unexpected);
}

// In rupiah, three digits after the comma and another separator are English
// grouping: the message names that fault as it does without rupiah, not a
// third sen.
TEST(RupiahParse, NamesEnglishGroupingAsTheFault)
{
    // The same rupiah options as the previous test; parse problems decide which fault wins when
    // rupiah and English grouping both apply.
    constexpr SpellOptions InRupiah{true, false, LetterCase::Title};
    // Each row pairs a text with the problem, the 1-based position and the full message it must
    // give in rupiah.
    const struct
    {
        const char *text;
        AmountProblem problem;
        std::size_t position;
        std::string message;
    } rows[] = {
        {"1,500,000.50", AmountProblem::Unexpected, 6,
         "bukan angka pada posisi 6 (','), diharapkan angka desimal atau akhir; " DOTS},
        {"Rp 1,500.50", AmountProblem::Unexpected, 9,
         "bukan angka pada posisi 9 ('.'), diharapkan angka desimal atau akhir; " DOTS},
        // Without a separator after them, three decimals are too many sen,
        // as are four.
        {"1,500", AmountProblem::TooManySen, 5, "lebih dari 2 angka sen pada posisi 5 ('0')"},
        {"1,5000.5", AmountProblem::TooManySen, 5, "lebih dari 2 angka sen pada posisi 5 ('0')"},
    };
    // Each check streams row.text, so a failure names the text that caused it.
    for (const auto &row : rows) {
        // In "1,500,000.50" the parser reaches the second comma at 6 before it would count a third
        // sen, so Unexpected wins. In "1,5000.5" no separator follows the third decimal, so
        // TooManySen is reported at that decimal, position 5.
        const terbilang::AmountParse parse = terbilang::ParseAmount(row.text, InRupiah);
        EXPECT_EQ(parse.problem, row.problem) << row.text;
        EXPECT_EQ(parse.position, row.position) << row.text;
        EXPECT_EQ(terbilang::DescribeAmountProblem(parse), row.message) << row.text;
    }
}

// ---------------------------------------------------------------------------
// SpellAmount and FormatAmountNominal with every option.

struct SpellRow : table::Row
{
    // Parsed with the row's own options, because those options also decide what the parser
    // accepts.
    std::string text;
    // The same options drive parsing, spelling and nominal formatting.
    SpellOptions options;
    // Expected SpellAmount output, in the row's letter case and ordinal form.
    std::string words;
    // Expected FormatAmountNominal output. In rupiah it gets an "Rp" prefix, sen padded to two
    // digits ("2,5" gives "Rp2,50"), and zero sen dropped. A zero amount loses its minus.
    std::string nominal;
};

using SpellAmountTest = table::Test<SpellRow>;

// Each instantiation below shares this body and differs only in its rows and options.
TEST_P(SpellAmountTest, SaysAndWritesTheAmount)
{
    const SpellRow &row = GetParam();
    const terbilang::AmountParse parse = terbilang::ParseAmount(row.text, row.options);
    // Stops before dereferencing an absent amount and shows why the parse failed.
    ASSERT_TRUE(parse.ok()) << terbilang::DescribeAmountProblem(parse);
    EXPECT_EQ(terbilang::SpellAmount(*parse.amount, row.options), row.words);
    EXPECT_EQ(terbilang::FormatAmountNominal(*parse.amount, row.options), row.nominal);
}

// Value-initialised: no rupiah words, "Milyar" for 10^9 as the CommonBillion row shows, and Title
// case.
constexpr SpellOptions Plain{};
// Turns on rupiah and sen words and the "Rp" nominal.
constexpr SpellOptions Rupiah{true, false, LetterCase::Title};
// The second field chooses "Miliar" over "Milyar", as StandardBillion shows against CommonBillion.
constexpr SpellOptions Standard{false, true, LetterCase::Title};

// Without rupiah, decimals are said digit by digit after "Koma" and written as given. A minus is
// dropped only when the whole value is zero, so "-0,5" keeps it while "-0,00" does not.
INSTANTIATE_TEST_SUITE_P(
    Plain, SpellAmountTest,
    testing::Values(
        SpellRow{"Whole", "1.234.567", Plain,
                 "Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh",
                 "1.234.567"},
        SpellRow{"Zero", "000", Plain, "Nol", "0"},
        SpellRow{"Pi", "3,14", Plain, "Tiga Koma Satu Empat", "3,14"},
        SpellRow{"ZeroDecimals", "0,05", Plain, "Nol Koma Nol Lima", "0,05"},
        SpellRow{"DecimalsAsWritten", "1 500,00", Plain, "Seribu Lima Ratus Koma Nol Nol",
                 "1.500,00"},
        SpellRow{"DashEndingSaysNothing", "1.500,-", Plain, "Seribu Lima Ratus", "1.500"},
        SpellRow{"Minus", "-1.500", Plain, "Minus Seribu Lima Ratus", "-1.500"},
        SpellRow{"UnicodeMinus",
                 "\xE2\x88\x92"
                 "7",
                 Plain, "Minus Tujuh", "-7"},
        SpellRow{"MinusZero", "-0", Plain, "Nol", "0"},
        SpellRow{"MinusZeroWithZeroDecimals", "-0,00", Plain, "Nol Koma Nol Nol", "0,00"},
        SpellRow{"MinusBelowOne", "-0,5", Plain, "Minus Nol Koma Lima", "-0,5"},
        SpellRow{"RupiahSignAloneChangesNothing", "Rp 1.000", Plain, "Seribu", "1.000"},
        SpellRow{"CommonBillion", "1.000.000.000", Plain, "Satu Milyar", "1.000.000.000"},
        SpellRow{"StandardBillion", "2.500.000.000", Standard, "Dua Miliar Lima Ratus Juta",
                 "2.500.000.000"}),
    table::RowName());

// Rupiah rows: one decimal is tenths, so "2,5" is fifty sen. Zero sen says nothing. A zero whole
// part with non-zero sen says only the sen, yet "0" alone still says "Nol Rupiah".
INSTANTIATE_TEST_SUITE_P(
    Rupiah, SpellAmountTest,
    testing::Values(
        SpellRow{"RupiahAndSen", "1.500.000,50", Rupiah,
                 "Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen", "Rp1.500.000,50"},
        SpellRow{"NoSen", "Rp 1.500.000", Rupiah, "Satu Juta Lima Ratus Ribu Rupiah",
                 "Rp1.500.000"},
        SpellRow{"ZeroSen", "Rp1.500.000,00", Rupiah, "Satu Juta Lima Ratus Ribu Rupiah",
                 "Rp1.500.000"},
        SpellRow{"DashSen", "Rp 1.500,-", Rupiah, "Seribu Lima Ratus Rupiah", "Rp1.500"},
        SpellRow{"OnlySen", "0,75", Rupiah, "Tujuh Puluh Lima Sen", "Rp0,75"},
        SpellRow{"OneDecimalIsTenths", "2,5", Rupiah, "Dua Rupiah Lima Puluh Sen", "Rp2,50"},
        SpellRow{"LeadingZeroSen", "2,05", Rupiah, "Dua Rupiah Lima Sen", "Rp2,05"},
        SpellRow{"OneSen", "0,01", Rupiah, "Satu Sen", "Rp0,01"},
        SpellRow{"ZeroRupiah", "0", Rupiah, "Nol Rupiah", "Rp0"},
        SpellRow{"NegativeRupiah", "-Rp 1.000,25", Rupiah, "Minus Seribu Rupiah Dua Puluh Lima Sen",
                 "-Rp1.000,25"},
        SpellRow{"MinusZeroRupiah", "-Rp 0,00", Rupiah, "Nol Rupiah", "Rp0"},
        SpellRow{"StandardBillionInRupiah",
                 "1.000.000.000",
                 {true, true, LetterCase::Title},
                 "Satu Miliar Rupiah",
                 "Rp1.000.000.000"}),
    table::RowName());

// Lower and Upper change every letter. Sentence capitalises only the first word, including
// "Minus".
INSTANTIATE_TEST_SUITE_P(
    LetterCases, SpellAmountTest,
    testing::Values(
        SpellRow{"Lower",
                 "-1.500,5",
                 {false, false, LetterCase::Lower},
                 "minus seribu lima ratus koma lima",
                 "-1.500,5"},
        SpellRow{"Upper",
                 "1.000.000.000",
                 {false, true, LetterCase::Upper},
                 "SATU MILIAR",
                 "1.000.000.000"},
        SpellRow{"Sentence",
                 "1.250,75",
                 {true, false, LetterCase::Sentence},
                 "Seribu dua ratus lima puluh rupiah tujuh puluh lima sen",
                 "Rp1.250,75"},
        SpellRow{"SentenceMinus", "-3", {false, false, LetterCase::Sentence}, "Minus tiga", "-3"},
        SpellRow{"SentenceZero", "0", {false, false, LetterCase::Sentence}, "Nol", "0"}),
    table::RowName());

// The fourth field picks the ordinal form: "Ke" joined to the cardinal words.
constexpr SpellOptions Ke{false, false, LetterCase::Title, Ordinal::Ke};
// Like Ke, except that exactly one becomes "Pertama".
constexpr SpellOptions Pertama{false, false, LetterCase::Title, Ordinal::Pertama};
// "Ke-" followed by the nominal digits rather than the words.
constexpr SpellOptions Short{false, false, LetterCase::Title, Ordinal::Short};

// Ordinals: "ke" before the number's words, or before its nominal.
INSTANTIATE_TEST_SUITE_P(
    Ordinals, SpellAmountTest,
    testing::Values(
        SpellRow{"One", "1", Ke, "Kesatu", "1"},
        SpellRow{"OneAsPertama", "1", Pertama, "Pertama", "1"},
        SpellRow{"TwoAsPertamaIsKedua", "2", Pertama, "Kedua", "2"},
        SpellRow{"TwentyOne", "21", Ke, "Kedua Puluh Satu", "21"},
        // Only one itself is "Pertama"; twenty-one is not "dua puluh pertama".
        SpellRow{"TwentyOneAsPertama", "21", Pertama, "Kedua Puluh Satu", "21"},
        SpellRow{"Ten", "10", Ke, "Kesepuluh", "10"},
        SpellRow{"Eleven", "11", Pertama, "Kesebelas", "11"},
        SpellRow{"Hundred", "100", Ke, "Keseratus", "100"},
        SpellRow{"Thousand", "1.000", Ke, "Keseribu", "1.000"},
        SpellRow{"LeadingZeros", "007", Pertama, "Ketujuh", "7"},
        SpellRow{"DashEndingIsWhole", "3,-", Ke, "Ketiga", "3"},
        SpellRow{"Billion",
                 "1.000.000.000",
                 {false, true, LetterCase::Title, Ordinal::Ke},
                 "Kesatu Miliar",
                 "1.000.000.000"},
        SpellRow{"Short", "21", Short, "Ke-21", "21"},
        SpellRow{"ShortGrouped", "0001000000", Short, "Ke-1.000.000", "1.000.000"},
        SpellRow{"Lower",
                 "21",
                 {false, false, LetterCase::Lower, Ordinal::Ke},
                 "kedua puluh satu",
                 "21"},
        SpellRow{"Upper", "1", {false, false, LetterCase::Upper, Ordinal::Pertama}, "PERTAMA", "1"},
        SpellRow{"Sentence",
                 "21",
                 {false, false, LetterCase::Sentence, Ordinal::Ke},
                 "Kedua puluh satu",
                 "21"},
        SpellRow{"ShortLower", "5", {false, false, LetterCase::Lower, Ordinal::Short}, "ke-5", "5"},
        SpellRow{"ShortUpper", "5", {false, false, LetterCase::Upper, Ordinal::Short}, "KE-5", "5"},
        // An ordinal is no sum of money: rupiah says nothing.
        SpellRow{"RupiahSaysNothing",
                 "Rp 3",
                 {true, false, LetterCase::Title, Ordinal::Ke},
                 "Ketiga",
                 "3"}),
    table::RowName());

// Ordinals are whole numbers from one: the parser refuses the rest where it is.
TEST(OrdinalParse, RefusesMinusDecimalsAndZeroWhereTheyStand)
{
    // Each row gives an ordinal-refusing text with the 1-based position of the offending character
    // and its message.
    const struct
    {
        const char *text;
        std::size_t position;
        std::string message;
    } rows[] = {
        {"-5", 1,
         "bukan bilangan urutan pada posisi 1 ('-'), diharapkan bilangan bulat mulai dari 1"},
        {"Rp \xE2\x88\x92"
         "5",
         4,
         "bukan bilangan urutan pada posisi 4 ('\xE2\x88\x92', U+2212), diharapkan bilangan "
         "bulat mulai dari 1"},
        {"1.500,25", 6,
         "bukan bilangan urutan pada posisi 6 (','), diharapkan bilangan bulat mulai dari 1"},
        {"  000", 3,
         "bukan bilangan urutan pada posisi 3 ('0'), diharapkan bilangan bulat mulai dari 1"},
    };
    // Every row must be refused the same way under each of the three ordinal forms.
    for (const Ordinal ordinal : {Ordinal::Ke, Ordinal::Pertama, Ordinal::Short}) {
        const SpellOptions options{false, false, LetterCase::Title, ordinal};
        for (const auto &row : rows) {
            const terbilang::AmountParse parse = terbilang::ParseAmount(row.text, options);
            EXPECT_EQ(parse.problem, AmountProblem::NotAnOrdinal) << row.text;
            EXPECT_FALSE(parse.amount.has_value());
            EXPECT_EQ(parse.position, row.position) << row.text;
            // "  000" is refused at 3, the first zero after two blanks. The Unicode minus counts
            // once, so in "Rp −5" it stands at 4.
            EXPECT_EQ(terbilang::DescribeAmountProblem(parse), row.message);
        }
        // Other faults are the parser's own, found first.
        EXPECT_EQ(terbilang::ParseAmount("1x", options).problem, AmountProblem::Unexpected);
    }
    // An amount given without the parser is said as a number when it is no
    // ordinal: SpellAmount stays total.
    terbilang::Amount negative;
    // Built by hand, so the ordinal check the parser applies never runs. Spelling with Ke then
    // falls back to cardinal words, "Minus Lima".
    negative.negative = true;
    negative.whole = "5";
    EXPECT_EQ(terbilang::SpellAmount(negative, Ke), "Minus Lima");
}

// "1,000" is Indonesian for one and three decimals; strict refuses exactly the
// texts English number formatting writes for a thousand or more, at the comma.
TEST(StrictParse, RefusesACommaThatMayGroupThousands)
{
    // Default options with only strict turned on; rupiah is added at the end of the test.
    SpellOptions strict;
    strict.strict = true;
    const struct
    {
        const char *text;
        // Positions count characters: " −999,999 " has a blank at 1, the minus at 2 and the digits
        // at 3 to 5, so the comma is at 6.
        std::size_t position; // of the comma; 0: read as without strict
    } rows[] = {
        {"1,000", 2},
        {"-12,500", 4},
        {" \xE2\x88\x92"
         "999,999 ",
         6}, // U+2212 and blanks around it
        {"Rp 5,000", 5},
        {"1,00", 0},      // two decimals: no group
        {"1,0000", 0},    // four
        {"1234,567", 0},  // four digits before the comma: no English group either
        {"0,500", 0},     // a zero whole part is decimals
        {"012,500", 0},   // zero-led
        {"1.234,567", 0}, // Indonesian groups: the comma is decimal
        {"1 234,567", 0},
        {"1,-", 0},
        {"5", 0},
    };
    // Rows with position 0 must parse under strict. The others must fail at the comma with the
    // fixed message, parse without strict, and be rejected by ReadAmount too.
    for (const auto &row : rows) {
        const terbilang::AmountParse parse = terbilang::ParseAmount(row.text, strict);
        // A zero position marks a text strict must accept as it is accepted without strict.
        if (row.position == 0) {
            EXPECT_TRUE(parse.ok()) << row.text;
            continue;
        }
        EXPECT_EQ(parse.problem, AmountProblem::CommaMayGroupThousands) << row.text;
        EXPECT_EQ(parse.position, row.position) << row.text;
        EXPECT_EQ(terbilang::DescribeAmountProblem(parse),
                  "koma pada posisi " + std::to_string(row.position) +
                      " diikuti tepat tiga angka, mungkin pemisah ribuan cara Inggris; " DOTS)
            << row.text;
        // Confirms each refused text is valid Indonesian without strict, so strict alone causes
        // the refusal.
        EXPECT_TRUE(terbilang::ParseAmount(row.text).ok()) << row.text << " without strict";
        // ReadAmount takes the same strict options and must also reject the text.
        terbilang::AmountDigits digits;
        EXPECT_FALSE(terbilang::ReadAmount(row.text, strict, digits)) << row.text;
    }
    // Other faults are found first; rupiah refuses the third decimal as sen.
    EXPECT_EQ(terbilang::ParseAmount("1,00x", strict).problem, AmountProblem::Unexpected);
    // With both rupiah and strict on, the third decimal is reported as too many sen rather than as
    // a possible thousands group.
    strict.rupiah = true;
    EXPECT_EQ(terbilang::ParseAmount("1,000", strict).problem, AmountProblem::TooManySen);
}

// ---------------------------------------------------------------------------
// Integers of every built-in type, exactly.

template <typename Integer> class IntegerTest : public testing::Test
{
};

using IntegerTypes =
    testing::Types<signed char, unsigned char, short, unsigned short, int, unsigned, long,
                   unsigned long, long long, unsigned long long, std::int8_t, std::uint64_t
#ifdef __SIZEOF_INT128__
                   ,
                   __int128, unsigned __int128
#endif
                   >;
// The fixed-width aliases may name the same types as the plain ones; the 128-bit types join only
// where the compiler defines __SIZEOF_INT128__.
TYPED_TEST_SUITE(IntegerTest, IntegerTypes);

// The smallest and the largest value of each type read as their decimal text
// does; nothing goes through floating point.
TYPED_TEST(IntegerTest, ExtremesReadAsTheirDecimalText)
{
    using Limits = std::numeric_limits<TypeParam>;
    // For unsigned types min() is zero, so zero is checked twice; that does no harm.
    for (const TypeParam value : {Limits::min(), TypeParam(0), TypeParam(1), Limits::max()}) {
        // The integer's exact decimal text becomes the reference input for the text parser.
        const std::string text = terbilang::DecimalText(value);
        const terbilang::AmountParse fromText = terbilang::ParseAmount(text);
        if (!fromText.ok()) {
            // Only 128-bit integers have more than 36 digits.
            EXPECT_EQ(fromText.problem, AmountProblem::TooManyDigits) << text;
            // Where the text parse reports too many digits, the integer overload throws
            // std::invalid_argument instead of returning words.
            EXPECT_THROW(terbilang::SpellAmount(value), std::invalid_argument) << text;
            continue;
        }
        // The integer overloads must agree with parsing the value's own decimal text, both in
        // words and in the rupiah nominal.
        EXPECT_EQ(terbilang::SpellAmount(value), terbilang::SpellAmount(*fromText.amount, {}))
            << text;
        EXPECT_EQ(terbilang::FormatAmountNominal(value, Rupiah),
                  terbilang::FormatAmountNominal(*fromText.amount, Rupiah))
            << text;
    }
}

TEST(Integers, AreExactBeyondWhatADoubleHolds)
{
    // The magnitude of the smallest long long is one more than the largest, so negating it as a
    // long long would overflow; the text must still be exact.
    EXPECT_EQ(terbilang::DecimalText(std::numeric_limits<long long>::min()),
              "-9223372036854775808");
    // 9007199254740993 is 2^53 + 1, the first integer a double cannot hold, so a route through
    // floating point would show ...992.
    EXPECT_EQ(terbilang::FormatAmountNominal(9007199254740993ULL), "9.007.199.254.740.993");
    EXPECT_EQ(terbilang::SpellAmount(9007199254740993LL),
              "Sembilan Kuadriliun Tujuh Triliun Seratus Sembilan Puluh Sembilan Milyar Dua "
              "Ratus Lima Puluh Empat Juta Tujuh Ratus Empat Puluh Ribu Sembilan Ratus Sembilan "
              "Puluh Tiga");
    EXPECT_EQ(terbilang::SpellAmount(-1500, Rupiah), "Minus Seribu Lima Ratus Rupiah");
    // Integer overloads take options: Pertama turns 21 into "Kedua Puluh Satu".
    EXPECT_EQ(terbilang::SpellAmount(21u, Pertama), "Kedua Puluh Satu");
    // The integer overload of ParseAmount applies the ordinal rule, so zero is refused under
    // Short.
    EXPECT_EQ(terbilang::ParseAmount(0, Short).problem, AmountProblem::NotAnOrdinal);
    // Unlike the Amount overload, which falls back to "Minus Lima", the integer overload throws
    // for a negative ordinal.
    EXPECT_THROW(terbilang::SpellAmount(-1, Ke), std::invalid_argument);
#ifdef __SIZEOF_INT128__
    // 10^36 - 1 fits; 10^36 does not.
    unsigned __int128 nines = 0;
    // Builds 10^36 - 1 by thirty-six steps of times ten plus nine, the largest value with 36
    // digits.
    for (int i = 0; i < 36; ++i) {
        nines = nines * 10 + 9;
    }
    EXPECT_EQ(terbilang::FormatAmountNominal(nines),
              "999.999.999.999.999.999.999.999.999.999.999.999");
    // Adding one gives 10^36, which has 37 digits.
    EXPECT_EQ(terbilang::ParseAmount(nines + 1).problem, AmountProblem::TooManyDigits);
#endif
}

// Every word an amount can say has a recording: the whole-number vocabulary
// and the amount words.
TEST(AmountWords, EveryWordIsInTheVocabulary)
{
    // The two vocabularies are merged into one set, so each spelled word is looked up once.
    std::set<std::string> known(terbilang::Vocabulary.begin(), terbilang::Vocabulary.end());
    known.insert(terbilang::AmountVocabulary.begin(), terbilang::AmountVocabulary.end());
    // These texts bring in minus, koma, rupiah, sen, a 10^9 scale word and long decimals.
    const char *texts[] = {"-Rp 999.999.999.999,99", "-0,0123456789", "-1.000.000.000,5"};
    for (const char *text : texts) {
        // The nested loops try all four combinations of rupiah and billion spelling for each text.
        for (const bool rupiah : {false, true}) {
            for (const bool standard : {false, true}) {
                // Parsed without options, so the ten decimals of the second text are not refused
                // as sen; rupiah applies only in the spelling.
                terbilang::AmountParse parse = terbilang::ParseAmount(text);
                ASSERT_TRUE(parse.ok()) << text;
                const std::string words =
                    terbilang::SpellAmount(*parse.amount, {rupiah, standard, LetterCase::Title});
                for (const std::string_view word : terbilang::SplitWords(words)) {
                    // Each word must be found exactly once in the merged set.
                    EXPECT_EQ(known.count(std::string(word)), 1u) << word << " in " << words;
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Property: every way of writing an integer reads exactly as the whole-number
// speller says it, and normalises to its nominal.

std::string Grouped(const std::string &digits, char separator)
{
    // Inserts a separator before every group of three, counting from the right. Example: "1234567"
    // has 7 % 3 = 1 lead digit, giving "1.234.567"; a length divisible by three gets a full first
    // group.
    std::string grouped;
    // A remainder of zero means the first group is a full three digits, not an empty one.
    const std::size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    grouped = digits.substr(0, first);
    // append with a count copies fewer than three only if the string runs out; since first fixes
    // the remainder, every later group is a full three.
    for (std::size_t at = first; at < digits.size(); at += 3) {
        grouped.push_back(separator);
        grouped.append(digits, at, 3);
    }
    return grouped;
}

TEST(AmountProperty, EveryWritingOfAnIntegerSpellsAsTheWholeNumberSpeller)
{
    // A fixed seed, so any failure repeats with the same texts.
    std::mt19937_64 rng(20261213);
    // Lengths run from one digit up to the parser's digit limit.
    std::uniform_int_distribution<std::size_t> length(1, terbilang::MaxDigits);
    // '0' has weight 6 of 15, a chance of 0.4 per digit, so zero runs, zero groups and all-zero
    // numbers come up often.
    std::discrete_distribution<int> digit({6, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    // Up to three extra leading zeros, which the parser must drop without counting them towards
    // the limit.
    std::uniform_int_distribution<int> zeros(0, 3);
    for (int i = 0; i < 5000; ++i) {
        std::string digits(length(rng), '0');
        for (char &c : digits) {
            c = static_cast<char>('0' + digit(rng));
        }
        // For an all-zero string, find_first_not_of gives npos and substr would throw, so that
        // case is set to "0" through FormatNominal.
        const std::string significant = terbilang::FormatNominal(digits) == "0"
                                            ? std::string("0")
                                            : digits.substr(digits.find_first_not_of('0'));
        // Both expectations come from the raw digits, leading zeros included, so the parser must
        // drop those zeros to match.
        const std::string expectedWords = WholeNumberWords(digits);
        const std::string expectedNominal = terbilang::FormatNominal(digits);
        // Six writings of one value: zero-padded, dot groups, space groups, with an "Rp" prefix,
        // with "Rp. " and a ",-" ending, and with blanks around an "Rp" and space groups.
        const std::vector<std::string> writings = {
            std::string(static_cast<std::size_t>(zeros(rng)), '0') + digits,
            Grouped(significant, '.'),
            Grouped(significant, ' '),
            "Rp" + Grouped(significant, '.'),
            "Rp. " + Grouped(significant, '.') + ",-",
            " Rp " + Grouped(significant, ' ') + "\t",
        };
        for (const std::string &text : writings) {
            // Names the failing writing in every assertion message within this iteration.
            SCOPED_TRACE(text);
            const terbilang::AmountParse parse = terbilang::ParseAmount(text);
            // ASSERT ends the test at the first failing writing, so a bad seed run does not flood
            // the output.
            ASSERT_TRUE(parse.ok()) << terbilang::DescribeAmountProblem(parse);
            ASSERT_EQ(terbilang::SpellAmount(*parse.amount, {}), expectedWords);
            ASSERT_EQ(terbilang::FormatAmountNominal(*parse.amount, {}), expectedNominal);
            // In rupiah, an integer is the same words followed by "Rupiah".
            ASSERT_EQ(terbilang::SpellAmount(*parse.amount, Rupiah), expectedWords + " Rupiah");
        }
    }
}

// ---------------------------------------------------------------------------
// SpokenWords: one recording per word, as the tool and the page play them.

TEST(SpokenWords, AreTheWordsOfTheAmountOneByOne)
{
    // Parses the text and passes the same options to SpokenWords, so parse rules and spelling stay
    // consistent.
    const auto spoken = [](const char *text, SpellOptions options) {
        return terbilang::SpokenWords(*terbilang::ParseAmount(text, options).amount, options);
    };
    using Words = std::vector<std::string>;
    // Seribu stays one word while the remaining parts are split into single words.
    EXPECT_EQ(spoken("1.500", {}), (Words{"Seribu", "Lima", "Ratus"}));
    EXPECT_EQ(spoken("-0,5", {}), (Words{"Minus", "Nol", "Koma", "Lima"}));
    // A minus zero drops "Minus" here too, as it does in SpellAmount.
    EXPECT_EQ(spoken("-0", {}), (Words{"Nol"}));
    // With rupiah, Miliar and Upper together, zero sen "05" says only "LIMA SEN" after "RUPIAH".
    EXPECT_EQ(spoken("Rp 2.000.000.000,05", {true, true, LetterCase::Upper}),
              (Words{"DUA", "MILIAR", "RUPIAH", "LIMA", "SEN"}));
}

// ---------------------------------------------------------------------------
// SplitWords.

TEST(SplitWords, GivesTheWordsOfAWordsText)
{
    using Words = std::vector<std::string_view>;
    // A trailing space gives no empty final word.
    EXPECT_EQ(terbilang::SplitWords("Seribu Lima Ratus "), (Words{"Seribu", "Lima", "Ratus"}));
    EXPECT_EQ(terbilang::SplitWords("Nol"), (Words{"Nol"}));
    // Empty and all-blank texts give no words at all.
    EXPECT_EQ(terbilang::SplitWords(""), Words{});
    EXPECT_EQ(terbilang::SplitWords("   "), Words{});
    // Leading and repeated spaces are skipped, not returned as empty words.
    EXPECT_EQ(terbilang::SplitWords("  Dua  Puluh"), (Words{"Dua", "Puluh"}));
    // The words of 36 nines: twelve groups of five words and eleven scale words.
    EXPECT_EQ(terbilang::SplitWords(terbilang::SpellDigits(std::string(36, '9'))).size(), 71u);
}

// The functions are total on any bytes: a parse either succeeds with digits
// only, or fails with a position inside the text or just after it.
TEST(AmountOutsideTheContract, EveryByteInEveryPositionIsSafe)
{
    // The bases cover a full rupiah text, space groups with a minus, a text at the 36-digit limit
    // with a decimal, and the empty text.
    const std::string bases[] = {"Rp 1.234,56", "-1 234", std::string(36, '9') + ",5", ""};
    // All 256 byte values, including NUL and bytes that start or break UTF-8 sequences.
    for (int byte = 0; byte < 256; ++byte) {
        for (const std::string &base : bases) {
            // at runs up to base.size(), so the byte is also appended after the last character.
            for (std::size_t at = 0; at <= base.size(); ++at) {
                std::string text = base;
                text.insert(at, 1, static_cast<char>(byte));
                const terbilang::AmountParse parse = terbilang::ParseAmount(text);
                if (!parse.ok()) {
                    // Positions are 1-based and may point just past the end. Since the character
                    // count never exceeds the byte count, text.size() + 1 is an upper bound.
                    EXPECT_LE(parse.position, text.size() + 1);
                    EXPECT_FALSE(terbilang::DescribeAmountProblem(parse).empty());
                    continue;
                }
                // A successful parse must hold only ASCII digits in the whole part, whatever bytes
                // surrounded them.
                EXPECT_EQ(parse.amount->whole.find_first_not_of("0123456789"), std::string::npos);
                // Any accepted amount must spell to some words in rupiah.
                EXPECT_FALSE(terbilang::SpellAmount(*parse.amount, Rupiah).empty());
            }
        }
    }
}

} // namespace
