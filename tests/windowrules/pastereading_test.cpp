// Reading pasted text for the entry: which digits enter, within the room
// left, and what the note says was left out.
#include "support/table.h"
#include "windowrules/pastereading.h"

#include <gtest/gtest.h>

using windowrules::Text;

namespace {

const Text Out = u"Tidak ikut dimasukkan: ";

struct PasteRow : table::Row
{
    Text text;
    // How many digits the entry still takes; the note speaks of the 36-digit limit even when the
    // room is smaller.
    int room;
    Text digits;
    Text note; // what the window says above the result
};

using ReadPasteTest = table::Test<PasteRow>;

// PasteNote turns what ReadPaste left out into the window's note; an empty note means nothing was
// worth telling.
TEST_P(ReadPasteTest, TakesTheDigitsAndNotesTheRest)
{
    const PasteRow &row = GetParam();
    // Called without sen digits, so decimals are left out, and noted unless they are zeros.
    const windowrules::PastedDigits pasted = windowrules::ReadPaste(row.text, row.room);
    EXPECT_EQ(pasted.digits, row.digits);
    EXPECT_EQ(windowrules::PasteNote(pasted), row.note);
}

// Dots group digits in threes, and a comma starts decimals. Spaces between groups join them too,
// so "+62 812-3456-7890" takes 62812 and the hyphen ends the number, while "12.34.5" stops at 12.
// When more numbers follow, the note names the taken one grouped, then lists the rest: three by
// name and a count of the others. A number of more than 20 digits is cut to 20 with an ellipsis.
// With 1691263 fives, 36 enter and 1691263 - 36 = 1691227 are counted beyond the limit.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReadPasteTest,
    testing::Values(
        // A bare number, or one amount as Indonesians write it.
        PasteRow{"Digits", u"1234567", 36, u"1234567", u""},
        PasteRow{"SpreadsheetCell", u"  1 234 567\n", 36, u"1234567", u""},
        PasteRow{"RupiahWithSen", u"Rp 1.500.000,50", 36, u"1500000", Out + u"desimal ,50."},
        PasteRow{"ZeroDecimalsQuietly", u"1.500.000,00", 36, u"1500000", u""},
        PasteRow{"DashEndingQuietly", u"Rp 1.500,-", 36, u"1500", u""},
        PasteRow{"Minus", u"-500", 36, u"500", Out + u"tanda minus."},
        PasteRow{"MinusZeroQuietly", u"-0,00", 36, u"0", u""},
        PasteRow{"MinusHalfARupiah", u"-0,50", 36, u"0", Out + u"tanda minus, desimal ,50."},
        PasteRow{"DecimalsAndAWord", u"1,5 juta", 36, u"1",
                 Out + u"desimal ,5, kata \u201Cjuta\u201D."},
        PasteRow{"AWordAfterANoBreakSpace", u"2.000\u00A0rupiah", 36, u"2000",
                 Out + u"kata \u201Crupiah\u201D."},
        PasteRow{"AnAmountAfterLongBlanks", Text(300, u' ') + u"-5", 36, u"5",
                 Out + u"tanda minus."},
        // Text that is not one amount: its first number, and a word on the rest.
        PasteRow{"TwoAmountsOnTwoLines", u"1.000\n2.000", 36, u"1000",
                 u"Diambil 1.000 saja. " + Out + u"2.000."},
        PasteRow{"ATelephoneNumber", u"+62 812-3456-7890", 36, u"62812",
                 u"Diambil 62 812 saja. " + Out + u"3456, 7890."},
        PasteRow{"AnExponent", u"1e6", 36, u"1", u"Diambil 1 saja. " + Out + u"6."},
        PasteRow{"ArabicIndicDigitsFirst", u"١٢٣ 456", 36, u"456",
                 u"Diambil 456 saja. " + Out + u"١٢٣."},
        PasteRow{"FullWidthDigitsAfter", u"12 \uFF13\uFF14", 36, u"12",
                 u"Diambil 12 saja. " + Out + u"\uFF13\uFF14."},
        PasteRow{"TwoAmountsInASentence", u"Rp 1.000 dan 2.000,50", 36, u"1000",
                 u"Diambil 1.000 saja. " + Out + u"2.000,50."},
        PasteRow{"TheOnlyNumberInASentence", u"Total: 1.500,75 (lunas)", 36, u"1500",
                 Out + u"desimal ,75."},
        PasteRow{"ACurrencySignIsNoWord", u"1.000 \u20AC", 36, u"1000", u""},
        PasteRow{"NotGroupedInThrees", u"12.34.5", 36, u"12",
                 u"Diambil 12 saja. " + Out + u"34, 5."},
        PasteRow{"ManyNumbersTheFirstFewNamed", u"1 2 3 4 5 6", 36, u"1",
                 u"Diambil 1 saja. " + Out + u"2, 3, 4 dan 2 angka lain."},
        PasteRow{"ALongNumberNamedShort", u"7 x " + Text(30, u'8'), 36, u"7",
                 u"Diambil 7 saja. " + Out + Text(20, u'8') + u"\u2026."},
        // No digits to take: nothing enters.
        PasteRow{"LettersOnly", u"abc def", 36, u"", Out + u"teks tanpa angka."},
        PasteRow{"DigitsOfAnotherScriptOnly", u"١٢٣", 36, u"",
                 Out + u"angka ١٢٣ (bukan angka 0-9)."},
        PasteRow{"Blank", u" \n", 36, u"", u""},
        // The room left in the entry.
        PasteRow{"OnlyTheRoomLeft", u"789", 2, u"78", Out + u"1 angka di luar batas 36 angka."},
        PasteRow{"NoRoom", u"99", 0, u"", Out + u"2 angka di luar batas 36 angka."},
        PasteRow{"FortyDigits", Text(40, u'7'), 36, Text(36, u'7'),
                 Out + u"4 angka di luar batas 36 angka."},
        PasteRow{"GroupedAmountBeyondTheRoom",
                 u"Rp 123.456.789.012.345.678.901.234.567.890.123.456.789,-", 36,
                 u"123456789012345678901234567890123456", Out + u"3 angka di luar batas 36 angka."},
        PasteRow{"AMillionDigitsBeyondTheCountGrouped", Text(1691263, u'5'), 36, Text(36, u'5'),
                 Out + u"1.691.227 angka di luar batas 36 angka."},
        PasteRow{"AMegabyteOfLettersDigitsAtTheEnd", Text(1 << 20, u'x') + u"42", 36, u"42", u""}),
    table::RowName());

// With rupiah on, the entry takes two decimals, the sen.
using ReadPasteWithSenTest = table::Test<PasteRow>;

TEST_P(ReadPasteWithSenTest, KeepsTheSen)
{
    const PasteRow &row = GetParam();
    // The third argument lets up to two sen digits through after the comma.
    const windowrules::PastedDigits pasted = windowrules::ReadPaste(row.text, row.room, 2);
    EXPECT_EQ(pasted.digits, row.digits);
    EXPECT_EQ(windowrules::PasteNote(pasted), row.note);
}

// A third decimal is cut off, and noted unless it is zero. When the whole part is cut to the room,
// the sen goes too: 1.234,56 with room 2 gives 12. With two numbers, the first keeps its sen,
// though the note names it without.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReadPasteWithSenTest,
    testing::Values(
        PasteRow{"AnAmountKeepsItsSen", u"Rp 1.500.000,50", 36, u"1500000,50", u""},
        PasteRow{"OneDecimal", u"7,5", 36, u"7,5", u""},
        PasteRow{"AThirdDecimalNoted", u"1,505", 36, u"1,50", Out + u"desimal 5 setelah sen."},
        PasteRow{"AZeroThirdDecimalQuietly", u"1,500", 36, u"1,50", u""},
        PasteRow{"MinusNotedSenKept", u"-Rp 2.000,25", 36, u"2000,25", Out + u"tanda minus."},
        PasteRow{"WholePartCutNoSen", u"1.234,56", 2, u"12",
                 Out + u"2 angka di luar batas 36 angka, desimal ,56."},
        PasteRow{"FirstOfTwoNumbers", u"1.000,50\n2.000", 36, u"1000,50",
                 u"Diambil 1.000 saja. " + Out + u"2.000."},
        PasteRow{"DashEnding", u"Rp 1.500,-", 36, u"1500", u""}),
    table::RowName());

} // namespace
