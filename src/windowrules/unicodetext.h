// The window's text: UTF-16, as both windows hold it (a Qt entry and a
// Windows edit control count their caret and selection in UTF-16 code
// units), the character classes the rules ask about, and the conversions to
// and from the core's UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace windowrules {

/// The window's text type: UTF-16 code units.
using Text = std::u16string;
using TextView = std::u16string_view;

/// Whether `c` is an ASCII digit "0"-"9".
constexpr bool IsAsciiDigit(char16_t c)
{
    return static_cast<unsigned>(c - u'0') <= 9U;
}

/// Whether the code unit `c` is a decimal digit of any script (Unicode
/// category Nd in the Basic Multilingual Plane): "5", "٥", "５".
bool IsAnyDigit(char16_t c);

/// Whether the code unit `c` is a letter of any script: "a", "é", "ж", "あ".
/// Digits, blanks, punctuation and symbols are not (a table of the blocks and
/// Latin-1 signs that hold no letters; everything else is taken as letters).
bool IsLetter(char16_t c);

/// Whether the code unit `c` is white space: the ASCII blanks and line
/// breaks, NEL, and Unicode's space separators (U+00A0, U+2000-U+200A,
/// U+202F, U+3000, …) and line and paragraph separators.
bool IsSpace(char16_t c);

/// `text` without the white space at its start and end.
TextView Trimmed(TextView text);

/// The UTF-16 of a UTF-8 text; a byte that starts no valid character becomes
/// U+FFFD. Utf16("Rp1.500") == u"Rp1.500".
Text Utf16(std::string_view utf8);

/// The UTF-8 of a UTF-16 text; a lone surrogate becomes U+FFFD.
std::string Utf8(TextView utf16);

} // namespace windowrules
