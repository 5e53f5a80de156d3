// Characters of a text as the conversion reads them: ASCII digits, blanks and
// letter case, and how a message names a character it refuses. One home for
// these rules, shared by the core, the tool and the recordings' lookup.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace terbilang {

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A space or a tab, the blanks around a line's amount.
constexpr bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

constexpr bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr char ToLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char ToUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether `a` and `b` are the same text but for the case of ASCII letters.
constexpr bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ToLower(a[i]) != ToLower(b[i])) {
            return false;
        }
    }
    return true;
}

/// How many ASCII digits `text` starts with: DigitRunSize("123,4") == 3.
std::size_t DigitRunSize(std::string_view text);

/// The size in bytes of the space `text` starts with: " " or one of the
/// spaces number formatters and spreadsheets write, the no-break (U+00A0),
/// narrow no-break (U+202F) and thin (U+2009) spaces; 0 for anything else.
std::size_t SpaceSize(std::string_view text);

/// The size in bytes of the UTF-8 character `text` starts with: 1 to 4, or 1
/// for a byte that starts no valid character; 0 for an empty text.
std::size_t CharacterSize(std::string_view text);

/// How many characters `text` holds, each byte that starts no valid UTF-8
/// character counted as one. CharacterCount("\xE2\x88\x92" "5") == 2.
std::size_t CharacterCount(std::string_view text);

/// How a message names the character `found` starts with, in parentheses:
/// itself when it can be shown, with its code point when not ASCII.
/// "('x')"; "('\u0661', U+0661)" for an Arabic-Indic one; "(U+0009)" for a
/// control character; "(byte 0xC3)" for a byte that is not UTF-8.
std::string NameCharacter(std::string_view found);

/// A character refused where a number was read, with its 1-based position:
/// "bukan angka pada posisi 3 ('x')", or for a digit too many "angka berlebih
/// pada posisi 6 ('5')".
std::string UnexpectedCharacterText(std::size_t position, std::string_view found);

/// A number longer than the conversion says: "lebih dari 36 angka".
std::string TooManyDigitsText();

} // namespace terbilang
