// The window's UTF-16 text: character classes and conversions to UTF-8.
#include "windowrules/unicodetext.h"

#include <algorithm>
#include <iterator>

namespace windowrules {

namespace {

// The zeros of the runs of ten decimal digits (Unicode category Nd) in the
// Basic Multilingual Plane, ascending.
constexpr char16_t DigitZeros[] = {
    0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6,
    0x0C66, 0x0CE6, 0x0D66, 0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0,
    0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50, 0x1BB0, 0x1C40, 0x1C50, 0xA620,
    0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10,
};

// Ranges that hold no letters: ASCII and Latin-1 signs, punctuation,
// symbols, marks, the surrogates and private use.
struct Range
{
    // Both ends are inclusive, so a one-character range such as the multiplication sign has first
    // equal to last.
    char16_t first;
    char16_t last;
};
constexpr Range NonLetters[] = {
    {0x0000, 0x0040}, {0x005B, 0x0060}, {0x007B, 0x00A9}, {0x00AB, 0x00B4},
    {0x00B6, 0x00B9}, {0x00BB, 0x00BF}, {0x00D7, 0x00D7}, {0x00F7, 0x00F7},
    {0x02C2, 0x02C5}, {0x02D2, 0x02DF}, {0x0300, 0x036F}, // modifier signs, combining marks
    {0x2000, 0x206F},                                     // general punctuation
    {0x20A0, 0x20FF},                                     // currency signs, combining marks
    {0x2190, 0x2BFF}, // arrows, mathematical and technical signs, box drawing, shapes
    {0x3000, 0x3004}, {0x3008, 0x3020},                   // CJK punctuation
    {0xD800, 0xF8FF},                                     // surrogates, private use
    {0xFE10, 0xFE6F},                                     // vertical forms, small forms
    {0xFF00, 0xFF20}, {0xFF3B, 0xFF40}, {0xFF5B, 0xFF65}, // full-width signs
    {0xFFF0, 0xFFFF},
};

// The replacement character stands in for any UTF-8 sequence that cannot be decoded and for any
// unpaired surrogate.
constexpr char16_t Replacement = 0xFFFD;

// The encoder writes one to four bytes by the code point's range; callers pass at most 0x10FFFF
// and no surrogates. The two-byte form, for example, keeps five bits in the lead byte and six in
// the continuation byte.
void AppendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A code point above 0xFFFF becomes a surrogate pair. For example, 0x1F600 minus 0x10000 is
// 0xF600; its high ten bits give 0xD83D and its low ten bits give 0xDE00.
void AppendUtf16(Text &out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 | (c >> 10));
        out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
}

} // namespace

bool IsAnyDigit(char16_t c)
{
    const auto *after = std::upper_bound(std::begin(DigitZeros), std::end(DigitZeros), c);
    // upper_bound finds the first zero above c, so the entry before it is the nearest zero at or
    // below c. For example, '5' (0x35) falls after 0x0030 and 0x35 - 0x30 = 5 < 10, so it is a
    // digit.
    return after != std::begin(DigitZeros) && c - *(after - 1) < 10;
}

// The test is negative: any code unit that is not a digit, not a space and not in NonLetters
// counts as a letter.
bool IsLetter(char16_t c)
{
    if (IsAnyDigit(c) || IsSpace(c)) {
        return false;
    }
    return std::none_of(std::begin(NonLetters), std::end(NonLetters),
                        [c](const Range &r) { return c >= r.first && c <= r.last; });
}

bool IsSpace(char16_t c)
{
    return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// The result is a view into `text`, so it lives only as long as that text; text made only of
// spaces gives an empty view.
TextView Trimmed(TextView text)
{
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && IsSpace(text[start])) {
        ++start;
    }
    while (end > start && IsSpace(text[end - 1])) {
        --end;
    }
    return text.substr(start, end - start);
}

Text Utf16(std::string_view utf8)
{
    Text out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // A byte that cannot start a sequence, such as a stray continuation byte, gets size 0 and
        // is then rejected.
        const std::size_t size = lead < 0x80           ? 1
                                 : (lead >> 5) == 0x6  ? 2
                                 : (lead >> 4) == 0xE  ? 3
                                 : (lead >> 3) == 0x1E ? 4
                                                       : 0;
        char32_t c = size == 1   ? lead
                     : size == 2 ? (lead & 0x1F)
                     : size == 3 ? (lead & 0x0F)
                                 : (lead & 0x07);
        bool valid = size != 0 && i + size <= utf8.size();
        for (std::size_t k = 1; valid && k < size; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
        static constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
        // Least is indexed by the sequence length. For example, "\xC0\x80" decodes to 0, which is
        // below Least[2] = 0x80, so it is rejected.
        valid = valid && c >= Least[size] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        // An invalid sequence costs one replacement and an advance of a single byte, so the
        // following bytes are read again as new leads; "\xC0\x80" gives two replacements.
        if (!valid) {
            out += Replacement;
            ++i;
            continue;
        }
        AppendUtf16(out, c);
        i += size;
    }
    return out;
}

std::string Utf8(TextView utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        // A high surrogate joins only an immediately following low surrogate.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A lone surrogate of either half is written as U+FFFD, which takes three bytes.
            c = Replacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

} // namespace windowrules
