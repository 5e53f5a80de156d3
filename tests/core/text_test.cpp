// Characters as the messages count and name them: UTF-8 read strictly, a byte
// that starts no character counted and named as one byte.
#include "core/problems.h"
#include "core/text.h"
#include "support/table.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct CharacterRow : table::Row
{
    std::string text;
    std::size_t count; // CharacterCount(text)
    std::string named; // NameCharacter(text)
};

using CharacterTest = table::Test<CharacterRow>;

TEST_P(CharacterTest, CountsAndNamesCharacters)
{
    const CharacterRow &row = GetParam();
    EXPECT_EQ(terbilang::CharacterCount(row.text), row.count);
    EXPECT_EQ(terbilang::NameCharacter(row.text), row.named);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CharacterTest,
    testing::Values(CharacterRow{"Ascii", "x1", 2, "('x')"},
                    CharacterRow{"Tab", "\t", 1, "(U+0009)"},
                    CharacterRow{"Delete", "\x7f", 1, "(U+007F)"},
                    CharacterRow{"TwoBytes", "\xC3\xA9", 1, "('\xC3\xA9', U+00E9)"},
                    CharacterRow{"C1Control", "\xC2\x85", 1, "(U+0085)"},
                    CharacterRow{"ThreeBytes",
                                 "\xE2\x88\x92"
                                 "5",
                                 2, "('\xE2\x88\x92', U+2212)"},
                    CharacterRow{"FourBytes", "\xF0\x9F\x98\x80", 1,
                                 "('\xF0\x9F\x98\x80', U+1F600)"},
                    // Not UTF-8: every byte is one character, named as a byte.
                    CharacterRow{"Continuation", "\x80\x80", 2, "(byte 0x80)"},
                    CharacterRow{"CutShort", "\xE2\x88", 2, "(byte 0xE2)"},
                    CharacterRow{"Overlong", "\xC0\xAF", 2, "(byte 0xC0)"},
                    CharacterRow{"OverlongThreeBytes", "\xE0\x80\xAF", 3, "(byte 0xE0)"},
                    CharacterRow{"Surrogate", "\xED\xA0\x80", 3, "(byte 0xED)"},
                    CharacterRow{"BeyondUnicode", "\xF4\x90\x80\x80", 4, "(byte 0xF4)"},
                    CharacterRow{"Empty", "", 0, "(U+0000)"}),
    table::RowName());

// Option values and a receipt's words are matched whatever their letter case;
// only ASCII letters have one here.
TEST(EqualIgnoringCase, IgnoresOnlyTheCaseOfAsciiLetters)
{
    EXPECT_TRUE(terbilang::EqualIgnoringCase("MiLiAr", "miliar"));
    EXPECT_TRUE(terbilang::EqualIgnoringCase("", ""));
    EXPECT_FALSE(terbilang::EqualIgnoringCase("miliar", "milyar"));
    EXPECT_FALSE(terbilang::EqualIgnoringCase("satu", "satu "));
    EXPECT_FALSE(terbilang::EqualIgnoringCase("\xC3\x89", "\xC3\xA9")); // É and é
}

// Digits are found eight bytes at a time: every byte just outside '0'..'9',
// and every place in and after a block of eight, must stop the run.
TEST(DigitRunSize, StopsAtTheFirstByteThatIsNoDigit)
{
    const std::string stops = std::string("/:\x00 \x80\xB9\xFA\xFF*", 9) + "\x29\x3A\x40";
    for (std::size_t length = 0; length <= 20; ++length) {
        const std::string digits = std::string("0123456789012345678901", length);
        EXPECT_EQ(terbilang::DigitRunSize(digits), length);
        for (const char stop : stops) {
            EXPECT_EQ(terbilang::DigitRunSize(digits + stop + "999999999"), length)
                << length << " then byte " << static_cast<int>(static_cast<unsigned char>(stop));
        }
    }
}

} // namespace
