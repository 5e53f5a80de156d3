// The words text of a whole number: PrepareDigits(), SpellSmall(),
// SpellDigits() and SplitWords(), and the writers under them (detail) that
// spell up to 36 digits from pieces spelled once (a group's words, a scale
// word).
#include "core/terbilang.h"

#include "core/text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace terbilang {

namespace {

// The words after which SpellSmall() keeps its trailing space.
constexpr std::string_view OpenEndings[] = {TensWord, HundredsWord, OneHundredWord,
                                            OneThousandWord};

// Appends one word and the space that follows every word of a words text.
void AppendWord(std::string &out, std::string_view word)
{
    out.append(word);
    out.push_back(' ');
}

// Appends the words of a group value 0..999, each followed by one space.
void AppendGroupWords(std::string &out, unsigned value)
{
    const unsigned hundreds = value / 100;
    const unsigned rest = value % 100;
    if (hundreds == 1) {
        AppendWord(out, OneHundredWord);
    } else if (hundreds > 1) {
        AppendWord(out, OnesWords[hundreds]);
        AppendWord(out, HundredsWord);
    }
    if (rest == 0) {
        return;
    }
    if (rest < 12) {
        AppendWord(out, OnesWords[rest]);
    } else if (rest < 20) {
        AppendWord(out, OnesWords[rest - 10]);
        AppendWord(out, TeensWord);
    } else {
        AppendWord(out, OnesWords[rest / 10]);
        AppendWord(out, TensWord);
        if (rest % 10 != 0) {
            AppendWord(out, OnesWords[rest % 10]);
        }
    }
}

// Texts that stand in a words text spelled once, each word followed by one
// space, in fixed-size slots so that copying one is a few wide moves:
// group[v] is the words of a group value v (1..999), scale[k] the scale word
// of group position k.
struct Pieces
{
    static constexpr std::size_t GroupSlot = 40; // longest: 39, "Sembilan Ratus ... Sembilan "
    static constexpr std::size_t ScaleSlot = 16; // longest: 11, "Kuadriliun "

    char group[1000][GroupSlot] = {};
    std::uint8_t groupSize[1000] = {};
    char scale[12][ScaleSlot] = {};
    std::uint8_t scaleSize[12] = {};

    Pieces()
    {
        std::string text;
        for (unsigned value = 1; value < 1000; ++value) {
            text.clear();
            AppendGroupWords(text, value);
            text.copy(group[value], GroupSlot);
            groupSize[value] = static_cast<std::uint8_t>(text.size());
        }
        for (std::size_t k = 1; k < 12; ++k) {
            text.clear();
            AppendWord(text, ScaleWords[k]);
            text.copy(scale[k], ScaleSlot);
            scaleSize[k] = static_cast<std::uint8_t>(text.size());
        }
    }
};

const Pieces &SpelledPieces()
{
    static const Pieces pieces;
    return pieces;
}

// Writes the words of significant digits (no leading zero, 1..36 of them)
// into `buffer`; returns their size.
std::size_t WriteSignificantWords(char *buffer, std::string_view digits)
{
    const Pieces &pieces = SpelledPieces();
    // The buffer holds the longest words text plus the slack of one whole
    // slot, as every copy moves a whole slot and only the next copy's start
    // advances by the piece's real size.
    static_assert(detail::WordsBufferSize >=
                  12 * (Pieces::GroupSlot + Pieces::ScaleSlot) + Pieces::GroupSlot);
    std::size_t size = 0;
    const std::size_t groupCount = (digits.size() + 2) / 3;
    std::size_t pos = 0;
    // The first group takes the digits that do not fill a whole group.
    std::size_t width = digits.size() - (groupCount - 1) * 3;
    for (std::size_t k = groupCount; k-- > 0;) {
        unsigned value = 0;
        for (const std::size_t end = pos + width; pos < end; ++pos) {
            value = value * 10 + static_cast<unsigned>(digits[pos] - '0');
        }
        width = 3;
        if (value == 0) {
            continue; // a group of zeros says nothing, not even its scale word
        }
        if (k == 1 && value == 1) { // one thousand, not "Satu Ribu"
            OneThousandWord.copy(buffer + size, OneThousandWord.size());
            size += OneThousandWord.size();
            buffer[size++] = ' ';
            continue;
        }
        std::memcpy(buffer + size, pieces.group[value], Pieces::GroupSlot);
        size += pieces.groupSize[value];
        std::memcpy(buffer + size, pieces.scale[k], Pieces::ScaleSlot);
        size += pieces.scaleSize[k];
    }
    return size;
}

} // namespace

std::string PrepareDigits(std::string_view digits)
{
    if (digits.empty()) {
        return "0";
    }
    const std::string_view significant = WithoutLeadingZeros(digits);
    if (significant.empty()) {
        return std::string(ZeroMarker);
    }
    const std::size_t padding = (3 - significant.size() % 3) % 3;
    std::string prepared(padding, '0');
    prepared.append(significant);
    return prepared;
}

std::string SpellSmall(int n)
{
    if (n < 0 || n > 1999) {
        return {};
    }
    std::string words;
    if (n >= 1000) {
        AppendWord(words, OneThousandWord);
    }
    AppendGroupWords(words, static_cast<unsigned>(n % 1000));
    // A space stays after the words that wait for more (SpellSmall(120) ==
    // "Seratus Dua Puluh "); a ones word or "Belas" closes the words.
    const std::vector<std::string_view> split = SplitWords(words);
    if (!split.empty() && std::find(std::begin(OpenEndings), std::end(OpenEndings), split.back()) ==
                              std::end(OpenEndings)) {
        words.pop_back();
    }
    return words;
}

namespace detail {

std::size_t WriteDigitWords(char *buffer, std::string_view digits)
{
    const std::string_view significant = WithoutLeadingZeros(digits);
    if (significant.empty()) {
        return ZeroWord.copy(buffer, ZeroWord.size());
    }
    return WriteSignificantWords(buffer, significant);
}

std::size_t WriteWords(char *buffer, std::string_view digits)
{
    const std::string_view significant = WithoutLeadingZeros(digits);
    if (significant.size() > MaxDigits ||
        !std::all_of(significant.begin(), significant.end(), IsDigit)) {
        return 0;
    }
    return WriteDigitWords(buffer, significant);
}

void AppendWords(std::string &out, std::string_view digits)
{
    char buffer[WordsBufferSize];
    out.append(buffer, WriteWords(buffer, digits));
}

} // namespace detail

std::string SpellDigits(std::string_view prepared)
{
    if (prepared == ZeroMarker) {
        return std::string(ZeroWord);
    }
    if (prepared.empty()) {
        return {};
    }
    // The longest group with its scale word ("Sembilan Ratus Sembilan Puluh
    // Sembilan Kuadriliun ") takes 52 characters.
    const std::size_t groups = std::min(prepared.size(), MaxDigits) / 3 + 1;
    std::string words;
    words.reserve(52 * groups);
    detail::AppendWords(words, prepared);
    return words;
}

std::vector<std::string_view> SplitWords(std::string_view words)
{
    std::vector<std::string_view> split;
    split.reserve(static_cast<std::size_t>(std::count(words.begin(), words.end(), ' ')) + 1);
    std::size_t start = 0;
    while ((start = words.find_first_not_of(' ', start)) != std::string_view::npos) {
        const std::size_t end = std::min(words.find(' ', start), words.size());
        split.push_back(words.substr(start, end - start));
        start = end;
    }
    return split;
}

} // namespace terbilang
