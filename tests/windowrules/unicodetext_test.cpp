// The window's UTF-16 text: the character classes pastes are read with, and
// the conversions to and from the core's UTF-8.
#include "support/table.h"
#include "windowrules/unicodetext.h"

#include <gtest/gtest.h>

using namespace windowrules;

namespace {

// A character and the classes it should fall in; at most one is true in each row.
struct ClassRow : table::Row
{
    char16_t c;
    bool digit;
    bool letter;
    bool space;
};

using CharacterClassTest = table::Test<ClassRow>;

// IsAnyDigit takes digits of any script, not only 0-9. Signs, punctuation, quotes and the euro
// sign fall in none of the three classes.
TEST_P(CharacterClassTest, SortsTheCharacter)
{
    const ClassRow &row = GetParam();
    EXPECT_EQ(IsAnyDigit(row.c), row.digit);
    EXPECT_EQ(IsLetter(row.c), row.letter);
    EXPECT_EQ(IsSpace(row.c), row.space);
}

// The rows just after a digit range check where it ends: U+0971 counts as a letter, and U+FF1A as
// nothing. The zero width space, the break mark of the result text, is not a space.
INSTANTIATE_TEST_SUITE_P(
    Rows, CharacterClassTest,
    testing::Values(ClassRow{"AsciiZero", u'0', true, false, false},
                    ClassRow{"AsciiNine", u'9', true, false, false},
                    ClassRow{"ArabicIndicFive", u'\u0665', true, false, false},
                    ClassRow{"FullWidthNine", u'\uFF19', true, false, false},
                    ClassRow{"DevanagariZero", u'\u0966', true, false, false},
                    ClassRow{"AfterDevanagariDigits", u'\u0971', false, true, false},
                    ClassRow{"AfterFullWidthDigits", u'\uFF1A', false, false, false},
                    ClassRow{"AsciiLetter", u'j', false, true, false},
                    ClassRow{"LatinOneLetter", u'\u00E9', false, true, false},
                    ClassRow{"Cyrillic", u'\u0436', false, true, false},
                    ClassRow{"Hiragana", u'\u3042', false, true, false},
                    ClassRow{"Comma", u',', false, false, false},
                    ClassRow{"MultiplicationSign", u'\u00D7', false, false, false},
                    ClassRow{"EuroSign", u'\u20AC', false, false, false},
                    ClassRow{"LeftQuote", u'\u201C', false, false, false},
                    ClassRow{"Tab", u'\t', false, false, true},
                    ClassRow{"NoBreakSpace", u'\u00A0', false, false, true},
                    ClassRow{"NarrowNoBreakSpace", u'\u202F', false, false, true},
                    ClassRow{"IdeographicSpace", u'\u3000', false, false, true},
                    ClassRow{"ZeroWidthSpaceIsNoSpace", u'\u200B', false, false, false}),
    table::RowName());

TEST(TrimmedTest, TakesUnicodeSpaceFromBothEnds)
{
    // Unicode spaces such as the no-break and ideographic space go from both ends, while the space
    // inside stays.
    EXPECT_EQ(Trimmed(u"\u00A0 12 3\n\u3000"), u"12 3");
    // All-blank text trims to empty.
    EXPECT_EQ(Trimmed(u" \n"), u"");
}

struct ConversionRow : table::Row
{
    std::string utf8;
    Text utf16;
};

using ConversionTest = table::Test<ConversionRow>;

TEST_P(ConversionTest, GoesBothWays)
{
    // Each row is checked both ways, so the two conversions must undo each other on valid text.
    EXPECT_EQ(Utf16(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(Utf8(GetParam().utf16), GetParam().utf8);
}

// Characters of one to four UTF-8 bytes; the four-byte one becomes a surrogate pair, two UTF-16
// units.
INSTANTIATE_TEST_SUITE_P(Rows, ConversionTest,
                         testing::Values(ConversionRow{"Ascii", "Rp1.500", u"Rp1.500"},
                                         ConversionRow{"TwoBytes", "caf\xC3\xA9", u"caf\u00E9"},
                                         ConversionRow{"ThreeBytes", "\xE2\x80\x9Cjuta\xE2\x80\x9D",
                                                       u"\u201Cjuta\u201D"},
                                         ConversionRow{"FourBytesASurrogatePair",
                                                       "\xF0\x9F\x98\x80", u"\U0001F600"},
                                         ConversionRow{"Empty", "", u""}),
                         table::RowName());

// What is not UTF-8 (or a lone surrogate) becomes one U+FFFD per bad byte,
// and the rest of the text is kept.
TEST(ConversionTest, ReplacesWhatIsNotUnicode)
{
    // A sequence cut short at the end gives one replacement for its lone byte, and the a before it
    // is kept.
    EXPECT_EQ(Utf16("a\xC3"), u"a\uFFFD");
    // Neither byte of the overlong form is taken, giving two replacements, and the 1 after them
    // survives.
    EXPECT_EQ(Utf16("\xC0\xAF"
                    "1"),
              u"\uFFFD\uFFFD1");                             // an overlong "/"
    EXPECT_EQ(Utf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD"); // a surrogate written in UTF-8
    EXPECT_EQ(Utf16("\xF4\x90\x80\x80"), u"\uFFFD\uFFFD\uFFFD\uFFFD"); // beyond U+10FFFF
    // In the other direction, a lone high surrogate becomes the UTF-8 form of U+FFFD, and the 2
    // after it is kept.
    EXPECT_EQ(Utf8(Text{u'1', char16_t(0xD800), u'2'}), "1\xEF\xBF\xBD"
                                                        "2");
}

} // namespace
