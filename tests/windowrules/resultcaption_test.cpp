// The result's texts: built from the nominal and the words, with the line
// breaks of the clipboard and of the window, and where a long nominal breaks.
#include "support/table.h"
#include "windowrules/resultcaption.h"

#include <gtest/gtest.h>

using windowrules::Text;
using windowrules::TextView;

namespace {

struct CaptionRow : table::Row
{
    Text nominal;
    Text words;
    Text expected;
};

using ResultTextTest = table::Test<CaptionRow>;

// The heading, the nominal, an empty line, the second heading and the words are joined by single
// CRs, and the words keep their trailing space.
TEST_P(ResultTextTest, PutsEachUnderItsHeading)
{
    EXPECT_EQ(windowrules::BuildResultText(GetParam().nominal, GetParam().words),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ResultTextTest,
    testing::Values(CaptionRow{"Zero", u"0", u"Nol", u"Nominal :\r0\r\rTerbilang :\rNol"},
                    CaptionRow{"WordsWithTrailingSpace", u"1.234",
                               u"Seribu Dua Ratus Tiga Puluh Empat ",
                               u"Nominal :\r1.234\r\rTerbilang :\rSeribu Dua Ratus Tiga Puluh "
                               u"Empat "}),
    table::RowName());

struct BreakRow : table::Row
{
    Text caption;
    Text clipboard;
    Text displayed;
};

using LineBreaksTest = table::Test<BreakRow>;

// Every break, whether CR, LF or CRLF, becomes CRLF for the clipboard and LF for the window. LF
// then CR counts as two breaks, not as one reversed pair.
TEST_P(LineBreaksTest, WritesEveryBreakOneWay)
{
    EXPECT_EQ(windowrules::ClipboardText(GetParam().caption), GetParam().clipboard);
    EXPECT_EQ(windowrules::DisplayedText(GetParam().caption), GetParam().displayed);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LineBreaksTest,
    testing::Values(BreakRow{"CR", u"a\rb\r\rc", u"a\r\nb\r\n\r\nc", u"a\nb\n\nc"},
                    BreakRow{"LF", u"a\nb", u"a\r\nb", u"a\nb"},
                    BreakRow{"CRLF", u"a\r\n\r\nb", u"a\r\n\r\nb", u"a\n\nb"},
                    BreakRow{"LFCRIsTwoBreaks", u"a\n\rb", u"a\r\n\r\nb", u"a\n\nb"},
                    BreakRow{"BreakAtTheEnd", u"a\r", u"a\r\n", u"a\n"},
                    BreakRow{"NoBreakTrailingSpace", u"Lima ", u"Lima ", u"Lima "}),
    table::RowName());

TEST(InitialResultTextTest, ShowsZeroAsNol)
{
    // The starting result is the one for zero, with the words Nol.
    EXPECT_EQ(windowrules::DisplayedText(windowrules::InitialResultText()),
              u"Nominal :\n0\n\nTerbilang :\nNol");
}

// A nominal breaks only at the dots between digits, and the marks go again
// for what screen readers read.
TEST(BreakMarksTest, OnlyBetweenDigitsAndTakenAwayAgain)
{
    const Text shown = u"Nominal :\n1.234.567\n\nTerbilang :\nSatu Juta. Dua.";
    // A zero width space goes after each dot that has digits on both sides; the dots after Juta
    // and Dua stay as they are.
    const Text breakable = windowrules::BreakableAtDots(shown);
    EXPECT_EQ(breakable, u"Nominal :\n1.\u200B234.\u200B567\n\nTerbilang :\nSatu Juta. Dua.");
    // ShownWithoutBreaks removes exactly those marks, giving back the text as shown.
    EXPECT_EQ(windowrules::ShownWithoutBreaks(breakable), shown);
}

TEST(UnbreakablePiecesTest, SplitsAtSpacesLineBreaksAndMarks)
{
    const Text shown = u"a bc\n\n1.\u200B000  x";
    const std::vector<TextView> expected{u"a", u"bc", u"1.", u"000", u"x"};
    // Runs of spaces, line breaks and zero width spaces give no empty pieces, and a dot stays with
    // the digits before it.
    EXPECT_EQ(windowrules::UnbreakablePieces(shown), expected);
    // Text of separators only gives no pieces.
    EXPECT_TRUE(windowrules::UnbreakablePieces(u" \n").empty());
}

} // namespace
