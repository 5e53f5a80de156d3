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

/// How a message names the character `found` starts with, in parentheses:
/// "('x')" for printable ASCII, "(byte 0xC3)" otherwise.
std::string NameCharacter(std::string_view found);

/// A character refused where a number was read, with its 1-based position:
/// "bukan angka pada posisi 3 ('x')", or for a digit too many "angka berlebih
/// pada posisi 6 ('5')".
std::string UnexpectedCharacterText(std::size_t position, std::string_view found);

/// A number longer than the conversion says: "lebih dari 36 angka".
std::string TooManyDigitsText();

} // namespace terbilang
