// The C interface of sebutangka.h over the core's amounts (core/amount.h):
// options bits to SpellOptions, the text read once in place, the answer
// written straight into the caller's buffer the way snprintf does, with no
// allocation. No state: every call works on its own locals.
#include "sebutangka.h"

#include "core/amount.h"
#include "core/terbilang.h"
#include "sebutangka_version.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace {

// Letter case of each value of the options' case bits, in bit order.
constexpr std::array<terbilang::LetterCase, 4> Cases = {
    terbilang::LetterCase::Title,    // SEBUTANGKA_CASE_TITLE
    terbilang::LetterCase::Lower,    // SEBUTANGKA_CASE_LOWER
    terbilang::LetterCase::Upper,    // SEBUTANGKA_CASE_UPPER
    terbilang::LetterCase::Sentence, // SEBUTANGKA_CASE_SENTENCE
};
constexpr unsigned CaseShift = 2; // the case bits' place in the options

constexpr bool OptionsKnown(unsigned options)
{
    return (options & ~SEBUTANGKA_OPTIONS_ALL) == 0;
}

terbilang::SpellOptions SpellOptionsOf(unsigned options)
{
    terbilang::SpellOptions spell;
    spell.rupiah = (options & SEBUTANGKA_RUPIAH) != 0;
    spell.standardSpelling = (options & SEBUTANGKA_STANDARD) != 0;
    spell.letterCase = Cases[(options & SEBUTANGKA_CASE_MASK) >> CaseShift];
    return spell;
}

std::string_view TextOf(const char *text, std::size_t length)
{
    return text ? std::string_view(text, length) : std::string_view();
}

// Copies as much of `result` as fits, and the NUL, into `out`; returns the
// whole length. A result never comes near INT_MAX: a problem names one
// position, the words hold at most 72 digits.
int Give(std::string_view result, char *out, std::size_t size)
{
    if (out && size > 0) {
        const std::size_t copied = std::min(result.size(), size - 1);
        if (copied > 0) { // an empty result may have no data at all
            std::memcpy(out, result.data(), copied);
        }
        out[copied] = '\0';
    }
    return static_cast<int>(result.size());
}

// Leaves "" in `out` and returns the negative `code`.
int Refuse(int code, char *out, std::size_t size)
{
    Give({}, out, size);
    return code;
}

// Writes the text of an amount that a function answers with into `out`,
// at most `capacity` bytes, and returns its whole size.
using Answer = std::size_t (*)(const terbilang::AmountDigits &, const terbilang::SpellOptions &,
                               char *out, std::size_t capacity);

// Runs `answer` for a readable amount, and turns every failure into its
// negative code: nothing is thrown across C.
int AnswerFor(const char *text, std::size_t length, unsigned options, char *out, std::size_t size,
              Answer answer)
{
    if (!OptionsKnown(options)) {
        return Refuse(SEBUTANGKA_UNKNOWN_OPTIONS, out, size);
    }
    try {
        const terbilang::SpellOptions spell = SpellOptionsOf(options);
        terbilang::AmountDigits amount;
        if (!terbilang::ReadAmount(TextOf(text, length), spell, amount)) {
            return Refuse(SEBUTANGKA_NOT_AN_AMOUNT, out, size);
        }
        // Room for the text and its NUL; a result never comes near INT_MAX.
        const std::size_t capacity = out && size > 0 ? size - 1 : 0;
        const std::size_t whole = answer(amount, spell, out, capacity);
        if (out && size > 0) {
            out[std::min(whole, capacity)] = '\0';
        }
        return static_cast<int>(whole);
    } catch (const std::bad_alloc &) {
        return Refuse(SEBUTANGKA_NO_MEMORY, out, size);
    }
}

// The recordings to play, one a word, named in capitals, one space between:
// the words themselves (single-spaced) in capitals, as there are no
// recordings of ordinals, said without the ordinal option.
std::size_t WriteRecordingNames(const terbilang::AmountDigits &amount,
                                const terbilang::SpellOptions &options, char *out,
                                std::size_t capacity)
{
    terbilang::SpellOptions upper = options;
    upper.letterCase = terbilang::LetterCase::Upper;
    upper.ordinal = terbilang::Ordinal::None;
    return terbilang::WriteAmountWords(amount, upper, out, capacity);
}

} // namespace

extern "C" int sebutangka_words(const char *text, std::size_t length, unsigned options, char *out,
                                std::size_t size)
{
    return AnswerFor(text, length, options, out, size, terbilang::WriteAmountWords);
}

extern "C" int sebutangka_nominal(const char *text, std::size_t length, unsigned options, char *out,
                                  std::size_t size)
{
    return AnswerFor(text, length, options, out, size, terbilang::WriteAmountNominal);
}

extern "C" int sebutangka_recordings(const char *text, std::size_t length, unsigned options,
                                     char *out, std::size_t size)
{
    return AnswerFor(text, length, options, out, size, WriteRecordingNames);
}

extern "C" int sebutangka_problem(const char *text, std::size_t length, unsigned options, char *out,
                                  std::size_t size)
{
    try {
        if (!OptionsKnown(options)) {
            char problem[64];
            std::snprintf(problem, sizeof problem, "opsi tidak dikenal: 0x%X",
                          options & ~SEBUTANGKA_OPTIONS_ALL);
            return Give(problem, out, size);
        }
        return Give(terbilang::DescribeAmountProblem(
                        terbilang::ParseAmount(TextOf(text, length), SpellOptionsOf(options))),
                    out, size);
    } catch (const std::bad_alloc &) {
        return Refuse(SEBUTANGKA_NO_MEMORY, out, size);
    }
}

extern "C" const char *sebutangka_version(void)
{
    return SEBUTANGKA_VERSION;
}
