#include "core/terbilang.h"

#include "core/text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace terbilang {

const std::array<std::string_view, 12> OnesWords = {
    "",         // 0: no word, a zero digit is simply not said
    "Satu",     // 1
    "Dua",      // 2
    "Tiga",     // 3
    "Empat",    // 4
    "Lima",     // 5
    "Enam",     // 6
    "Tujuh",    // 7
    "Delapan",  // 8
    "Sembilan", // 9
    "Sepuluh",  // 10
    "Sebelas",  // 11
};

const std::array<std::string_view, 12> ScaleWords = {
    "",           // 10^0: the last group has no scale word
    "Ribu",       // 10^3
    "Juta",       // 10^6
    "Milyar",     // 10^9
    "Triliun",    // 10^12
    "Kuadriliun", // 10^15
    "Kuintiliun", // 10^18
    "Sekstiliun", // 10^21
    "Septiliun",  // 10^24
    "Oktiliun",   // 10^27
    "Noniliun",   // 10^30
    "Desiliun",   // 10^33
};

const std::array<std::string_view, 28> Vocabulary = {
    "Nol",        "Satu",       "Dua",        "Tiga",      "Empat",    "Lima",     "Enam",
    "Tujuh",      "Delapan",    "Sembilan",   "Sepuluh",   "Sebelas",  "Belas",    "Puluh",
    "Seratus",    "Ratus",      "Seribu",     "Ribu",      "Juta",     "Milyar",   "Triliun",
    "Kuadriliun", "Kuintiliun", "Sekstiliun", "Septiliun", "Oktiliun", "Noniliun", "Desiliun",
};

namespace {

std::string_view WithoutLeadingZeros(std::string_view digits)
{
    const auto first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
}

// The words after which SpellSmall() keeps its trailing space.
constexpr std::string_view OpenEndings[] = {"Puluh", "Ratus", "Seratus", "Seribu"};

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
        AppendWord(out, "Seratus");
    } else if (hundreds > 1) {
        AppendWord(out, OnesWords[hundreds]);
        AppendWord(out, "Ratus");
    }
    if (rest == 0) {
        return;
    }
    if (rest < 12) {
        AppendWord(out, OnesWords[rest]);
    } else if (rest < 20) {
        AppendWord(out, OnesWords[rest - 10]);
        AppendWord(out, "Belas");
    } else {
        AppendWord(out, OnesWords[rest / 10]);
        AppendWord(out, "Puluh");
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
    static_assert(WordsBufferSize >=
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
        if (k == 1 && value == 1) {
            std::memcpy(buffer + size, "Seribu ", 7); // one thousand, not "Satu Ribu"
            size += 7;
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
        AppendWord(words, "Seribu");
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
    AppendWords(words, prepared);
    return words;
}

namespace {

// The size of the nominal of significant digits (at least one).
std::size_t GroupedSize(std::string_view significant)
{
    return significant.size() + (significant.size() - 1) / 3;
}

// Writes significant digits (at least one) with "." before every group of
// three counted from the right: GroupedSize() bytes.
void WriteGrouped(char *dest, std::string_view significant)
{
    const std::size_t size = significant.size();
    // The first group holds the digits that do not fill a whole group; every
    // later group is three digits after a ".".
    const std::size_t width = size % 3 == 0 ? 3 : size % 3;
    std::memcpy(dest, significant.data(), width);
    dest += width;
    for (std::size_t pos = width; pos < size; pos += 3) {
        *dest++ = '.';
        std::memcpy(dest, significant.data() + pos, 3);
        dest += 3;
    }
}

} // namespace

std::size_t WriteNominal(char *buffer, std::string_view digits)
{
    const std::string_view significant = WithoutLeadingZeros(digits).substr(0, MaxDigits);
    if (significant.empty()) {
        buffer[0] = '0';
        return 1;
    }
    WriteGrouped(buffer, significant);
    return GroupedSize(significant);
}

void AppendNominal(std::string &out, std::string_view digits)
{
    const std::string_view significant = WithoutLeadingZeros(digits);
    if (significant.empty()) {
        out.push_back('0');
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + GroupedSize(significant));
    WriteGrouped(out.data() + start, significant);
}

std::string FormatNominal(std::string_view digits)
{
    std::string nominal;
    AppendNominal(nominal, digits);
    return nominal;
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

DigitTextCheck CheckDigitText(std::string_view text)
{
    if (text.empty()) {
        return {DigitTextProblem::Empty, 0, {}};
    }
    const auto bad = std::find_if_not(text.begin(), text.end(), IsDigit);
    if (bad != text.end()) {
        const auto at = static_cast<std::size_t>(bad - text.begin());
        const std::string_view rest = text.substr(at);
        return {DigitTextProblem::NotADigit, CharacterCount(text.substr(0, at)) + 1,
                std::string(rest.substr(0, CharacterSize(rest)))};
    }
    if (text.size() > MaxDigits) {
        return {DigitTextProblem::TooManyDigits, 0, {}};
    }
    return {};
}

std::string DescribeProblem(const DigitTextCheck &check)
{
    switch (check.problem) {
    case DigitTextProblem::None:
        return {};
    case DigitTextProblem::Empty:
        return "kosong";
    case DigitTextProblem::NotADigit:
        return UnexpectedCharacterText(check.position, check.found);
    case DigitTextProblem::TooManyDigits:
        return TooManyDigitsText();
    }
    return {};
}

} // namespace terbilang
