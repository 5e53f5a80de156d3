// What the entry takes: typed keys, each change of its text filtered to 1 to
// 36 digits (or an amount with sen), a paste planned and announced.
#include "support/table.h"
#include "windowrules/entryrules.h"

#include <gtest/gtest.h>

using namespace windowrules;

namespace {

// One typed key: its text, whether it came as a shortcut, whether the entry takes a comma (sen
// on), and whether TypedKeyRefused should refuse it.
struct KeyRow : table::Row
{
    Text text;
    bool shortcut;
    bool commaAllowed;
    bool refused;
};

using TypedKeyTest = table::Test<KeyRow>;

// Only the ASCII digits 0-9 pass by typing. Letters, space, dot and digits of other scripts are
// refused, and so is a comma unless the entry takes sen. Text of several characters is refused
// when it holds a letter. Shortcuts, backspace, Enter, Esc and empty text are not refused.
TEST_P(TypedKeyTest, RefusesPrintableNonDigits)
{
    const KeyRow &row = GetParam();
    EXPECT_EQ(TypedKeyRefused(row.text, row.shortcut, row.commaAllowed), row.refused);
}

INSTANTIATE_TEST_SUITE_P(Rows, TypedKeyTest,
                         testing::Values(KeyRow{"Digit", u"7", false, false, false},
                                         KeyRow{"Letter", u"a", false, false, true},
                                         KeyRow{"Space", u" ", false, false, true},
                                         KeyRow{"Dot", u".", false, false, true},
                                         KeyRow{"ArabicIndicDigit", u"\u0663", false, false, true},
                                         KeyRow{"FullWidthDigit", u"\uFF13", false, false, true},
                                         KeyRow{"CommaWithoutSen", u",", false, false, true},
                                         KeyRow{"CommaWithSen", u",", false, true, false},
                                         KeyRow{"CtrlVIsAShortcut", u"v", true, false, false},
                                         KeyRow{"Backspace", u"\b", false, false, false},
                                         KeyRow{"Enter", u"\r", false, false, false},
                                         KeyRow{"Escape", u"\x1B", false, false, false},
                                         KeyRow{"NoText", u"", false, false, false},
                                         KeyRow{"DigitsAndALetter", u"12a", false, false, true}),
                         table::RowName());

// One change of the entry: from `before` the view's edit left `input` with
// the caret at `caret`.
struct ChangeRow : table::Row
{
    int senDigits;
    Text before;
    Text input;
    // Where the view left the caret, as an index into `input`.
    int caret;
    bool accepted;
    Text text; // the entry's text after the change
    // Compared only when the change is accepted; refused rows carry 0.
    int caretAfter;
    // How many digits went beyond the 36-digit limit, counted even when the whole change is
    // refused, as in The37thDigitOfAnAmount.
    int refused;
    // Set when the change emptied the entry and the filter put a zero back.
    bool refilled;
};

using EntryFilterTest = table::Test<ChangeRow>;

TEST_P(EntryFilterTest, KeepsDigitsWithinTheRoom)
{
    const ChangeRow &row = GetParam();
    EntryFilter filter;
    filter.setSenDigits(row.senDigits);
    // Priming the filter with `before`, caret at its end, makes the second call a change from that
    // text. It also makes a refused change leave `before` as what accepted() holds.
    ASSERT_TRUE(filter.filter(row.before, static_cast<std::ptrdiff_t>(row.before.size())).accepted);
    const EntryFilter::Outcome outcome = filter.filter(row.input, row.caret);
    EXPECT_EQ(outcome.accepted, row.accepted);
    EXPECT_EQ(outcome.refused, row.refused);
    EXPECT_EQ(outcome.refilled, row.refilled);
    // Text and caret are compared only for an accepted change; for a refused one, only the held
    // text is checked below.
    if (row.accepted) {
        EXPECT_EQ(outcome.text, row.text);
        EXPECT_EQ(outcome.caret, row.caretAfter);
    }
    // What the entry holds now: the new text, or the old one when refused.
    EXPECT_EQ(filter.accepted(), row.text);
}

// 36 nines: an entry already at the digit limit.
const Text Full(36, u'9');

// In LettersInAPieceGo the a before the caret goes, so the caret moves from 3 to 2. Pasting "Rp
// 1.000,-" drops six non-digits and moves the caret from 10 to 4. A full entry keeps its 36 digits
// and counts one refused, whether the extra digit comes at the end or in the middle.
// ACaretElsewhere has its caret at 0, away from the change, and ends with the caret at 1, after
// the kept 1. With sen, ",5" becomes "0,5" and the caret moves from 2 to 3 for the added zero.
INSTANTIATE_TEST_SUITE_P(
    Rows, EntryFilterTest,
    testing::Values(
        ChangeRow{"ADigitTyped", 0, u"12", u"123", 3, true, u"123", 3, 0, false},
        ChangeRow{"LettersInAPieceGo", 0, u"12", u"1a52", 3, true, u"152", 2, 0, false},
        ChangeRow{"APasteKeepsItsDigits", 0, u"0", u"Rp 1.000,-", 10, true, u"1000", 4, 0, false},
        ChangeRow{"TheSameTextPasses", 0, u"42", u"42", 1, true, u"42", 1, 0, false},
        ChangeRow{"EmptiedHoldsZero", 0, u"5", u"", 0, true, u"0", 0, 0, true},
        ChangeRow{"The37thDigitRefusedTheOthersKept", 0, Full, Full + u"1", 37, true, Full, 36, 1,
                  false},
        ChangeRow{"ADigitInTheMiddleOfAFullEntry", 0, Full, u"9" + Text(u"5") + Text(35, u'9'), 2,
                  true, Full, 1, 1, false},
        ChangeRow{"ACaretElsewhereTakesTheLongestUnchangedEnd", 0, u"123", u"1x23", 0, true, u"123",
                  1, 0, false},
        // With sen (rupiah): the whole text is an amount, or refused whole.
        ChangeRow{"SenTyped", 2, u"15", u"15,5", 4, true, u"15,5", 4, 0, false},
        ChangeRow{"AThirdSenDigitRefused", 2, u"15,50", u"15,505", 6, false, u"15,50", 0, 0, false},
        ChangeRow{"ALeadingCommaGetsItsZero", 2, u"0", u",5", 2, true, u"0,5", 3, 0, false},
        ChangeRow{"ALetterRefusedWhole", 2, u"15", u"15a", 3, false, u"15", 0, 0, false},
        ChangeRow{"TwoCommasRefused", 2, u"1,5", u"1,5,", 4, false, u"1,5", 0, 0, false},
        ChangeRow{"EmptiedAmountHoldsZero", 2, u"1,5", u"", 0, true, u"0", 1, 0, true},
        ChangeRow{"The37thDigitOfAnAmount", 2, Full, Full + u"1", 37, false, Full, 0, 1, false}),
    table::RowName());

// The count is written with dots between groups of three digits: 1691227 becomes 1.691.227.
TEST(RefusedDigitsNoteTest, SaysHowManyDigitsWentBeyondTheLimit)
{
    EXPECT_EQ(RefusedDigitsNote(1), u"Tidak ikut dimasukkan: 1 angka di luar batas 36 angka.");
    EXPECT_EQ(RefusedDigitsNote(1691227),
              u"Tidak ikut dimasukkan: 1.691.227 angka di luar batas 36 angka.");
}

// The comma and everything after it go, even when nothing follows the comma; text without a comma
// comes back unchanged.
TEST(WithoutSenTest, DropsTheCommaAndTheSen)
{
    EXPECT_EQ(WithoutSen(u"1500,50"), u"1500");
    EXPECT_EQ(WithoutSen(u"1500,"), u"1500");
    EXPECT_EQ(WithoutSen(u"1500"), u"1500");
}

// A paste into the entry as it stands: the room is what the digits that stay
// beside the selection leave.
struct PasteRow : table::Row
{
    bool rupiah;
    Text entry;
    int selectionStart;
    int selectionLength;
    Text text;
    bool replaceWhole;
    Text digits;
    Text note;
};

using PlanPasteTest = table::Test<PasteRow>;

// The room is 36 less the digits outside the selection. Thirty ones with the caret at the end
// leave 6; 36 ones with 10 selected leave 10.
TEST_P(PlanPasteTest, TakesWhatTheRoomAllows)
{
    const PasteRow &row = GetParam();
    // Only the rupiah option is set; the rest of SpellOptions keeps its defaults.
    terbilang::SpellOptions options;
    options.rupiah = row.rupiah;
    const PastePlan plan =
        PlanPaste(row.entry, row.selectionStart, row.selectionLength, row.text, options);
    EXPECT_EQ(plan.replaceWhole, row.replaceWhole);
    EXPECT_EQ(plan.pasted.digits, row.digits);
    EXPECT_EQ(PasteNote(plan.pasted), row.note);
}

const Text Out = u"Tidak ikut dimasukkan: ";

// With rupiah on, an amount with sen pasted after "12" takes the whole entry's place. With only 6
// digits of room, 1500000 loses its last digit and its sen, and the note names both. Without
// rupiah the sen is left out and noted. A plain digit pasted after the entry's own sen goes in as
// is.
INSTANTIATE_TEST_SUITE_P(
    Rows, PlanPasteTest,
    testing::Values(
        PasteRow{"OverTheSelectedZero", false, u"0", 0, 1, u"Rp 5.000,-", false, u"5000", u""},
        PasteRow{"BesideDigitsThatStay", false, Text(30, u'1'), 30, 0, u"12345678", false,
                 u"123456", Out + u"2 angka di luar batas 36 angka."},
        PasteRow{"OverASelectionTheRoomGrows", false, Text(36, u'1'), 0, 10, u"2222222222", false,
                 u"2222222222", u""},
        PasteRow{"SenLeftOutWithoutRupiah", false, u"0", 0, 1, u"Rp 1.500.000,50", false,
                 u"1500000", Out + u"desimal ,50."},
        PasteRow{"AnAmountWithSenTakesTheEntrysPlace", true, u"12", 2, 0, u"Rp 1.500.000,50", true,
                 u"1500000,50", u""},
        PasteRow{"AnAmountCutShortKeepsNoSen", true, Text(30, u'1'), 30, 0, u"Rp 1.500.000,50",
                 false, u"150000", Out + u"1 angka di luar batas 36 angka, desimal ,50."},
        PasteRow{"SenBesideTheEntrysOwnSen", true, u"12,5", 4, 0, u"7", false, u"7", u""}),
    table::RowName());

TEST(PasteAnnouncementTest, SaysTheNumberThenTheNote)
{
    // The pasted result is built from its digits and the items left out; each item becomes part of
    // the note.
    const PasteOutcome noted = PasteAnnouncement({u"500", {u"tanda minus"}, u""}, false, u"500");
    EXPECT_EQ(noted.note, Out + u"tanda minus.");
    EXPECT_EQ(noted.said, u"500. " + Out + u"tanda minus.");
    // With nothing left out there is no note, and only the number is said.
    const PasteOutcome quiet = PasteAnnouncement({u"42", {}, u""}, false, u"42");
    EXPECT_EQ(quiet.note, u"");
    EXPECT_EQ(quiet.said, u"42");
}

// Digits the entry refused whole are never lost silently: the note names them.
TEST(PasteAnnouncementTest, NamesDigitsTheEntryRefused)
{
    // With refused set, the entry kept "12,50", so the pasted 7 is named in the note and the
    // entry's own text is said first.
    const PasteOutcome refused = PasteAnnouncement({u"7", {}, u""}, true, u"12,50");
    EXPECT_EQ(refused.note, Out + u"7.");
    EXPECT_EQ(refused.said, u"12,50. " + Out + u"7.");
}

} // namespace
