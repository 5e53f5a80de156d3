// Characters of a text as the conversion reads them: ASCII digits, blanks,
// letter case and UTF-8 characters. One home for these rules, shared by the
// core, the tool and the recordings' lookup (how a message names a character
// is in problems.h).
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

/// The digits after the leading zeros: WithoutLeadingZeros("0012") == "12";
/// empty for a text of zeros only.
constexpr std::string_view WithoutLeadingZeros(std::string_view digits)
{
    const auto first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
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

} // namespace terbilang
