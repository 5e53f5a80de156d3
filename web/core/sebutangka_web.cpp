/*
 * Puts the amount parser and speller behind C functions that take text and an options bit set and
 * return a C string. Each function turns the options into spell settings, parses the text with
 * them, and passes its output, or "" when the text cannot be read, to Return. Return moves that
 * output into one static string, so the returned pointer stays valid only until the next call of
 * any of these functions.
 */
#include "sebutangka_web.h"

#include "core/amount.h"
#include "core/terbilang.h"

#include <array>
#include <string>
#include <string_view>

namespace {

// Letter case of each value of the options' case bits.
constexpr std::array<terbilang::LetterCase, 4> Cases = {
    terbilang::LetterCase::Title,    // SebutangkaCaseTitle
    terbilang::LetterCase::Lower,    // SebutangkaCaseLower
    terbilang::LetterCase::Upper,    // SebutangkaCaseUpper
    terbilang::LetterCase::Sentence, // SebutangkaCaseSentence
};

// The one result buffer every function returns.
std::string &Result()
{
    static std::string result;
    return result;
}

const char *Return(std::string text)
{
    Result() = std::move(text);
    return Result().c_str();
}

terbilang::SpellOptions SpellOptionsOf(int options)
{
    terbilang::SpellOptions spell;
    spell.rupiah = (options & SebutangkaRupiah) != 0;
    spell.standardSpelling = (options & SebutangkaStandard) != 0;
    // Bits 2-3 pick the case, and the mask keeps the index within the four entries: options 9
    // (binary 1001) gives (9>>2)&3 = 2, which is Upper, with rupiah set.
    spell.letterCase = Cases[(options >> SebutangkaCaseShift) & 3];
    return spell;
}

} // namespace

extern "C" const char *sebutangka_words(const char *text, int options)
{
    const auto spell = SpellOptionsOf(options);
    const auto parsed = terbilang::ParseAmount(text, spell);
    return Return(parsed.ok() ? terbilang::SpellAmount(*parsed.amount, spell) : std::string());
}

extern "C" const char *sebutangka_nominal(const char *text, int options)
{
    const auto spell = SpellOptionsOf(options);
    const auto parsed = terbilang::ParseAmount(text, spell);
    return Return(parsed.ok() ? terbilang::FormatAmountNominal(*parsed.amount, spell)
                              : std::string());
}

// Parses again with the same settings, so the reason given matches what words and nominal refused
// for the same text and options.
extern "C" const char *sebutangka_problem(const char *text, int options)
{
    return Return(
        terbilang::DescribeAmountProblem(terbilang::ParseAmount(text, SpellOptionsOf(options))));
}

extern "C" const char *sebutangka_recordings(const char *text, int options)
{
    auto spell = SpellOptionsOf(options);
    const auto parsed = terbilang::ParseAmount(text, spell);
    if (!parsed.ok()) {
        return Return({});
    }
    // Set after ParseAmount, so parsing still sees the caller's case bits, but those bits never
    // reach the names.
    spell.letterCase = terbilang::LetterCase::Upper; // recordings are named in capitals
    std::string names;
    for (const std::string &word : terbilang::SpokenWords(*parsed.amount, spell)) {
        // Joins the words with single spaces and no leading space: SERIBU, LIMA, RATUS gives
        // "SERIBU LIMA RATUS".
        if (!names.empty()) {
            names.push_back(' ');
        }
        names.append(word);
    }
    return Return(std::move(names));
}
