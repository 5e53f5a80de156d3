// The C interface of sebutangka.h over the core's amounts (core/amount.h)
// and their words (core/fromwords.h): options bits to SpellOptions, the text
// read once in place, the answer written straight into the caller's buffer
// the way snprintf does, with no allocation for an amount's answers. No
// state: every call works on its own locals.
#include "sebutangka.h"

#include "core/amount.h"
#include "core/fromwords.h"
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

// Ordinal of each value of the options' ordinal bits, in bit order.
constexpr std::array<terbilang::Ordinal, 4> Ordinals = {
    terbilang::Ordinal::None,    // no ordinal bit
    terbilang::Ordinal::Ke,      // SEBUTANGKA_ORDINAL_KE
    terbilang::Ordinal::Pertama, // SEBUTANGKA_ORDINAL_PERTAMA
    terbilang::Ordinal::Short,   // SEBUTANGKA_ORDINAL_SHORT
};
constexpr unsigned OrdinalShift = 4; // the ordinal bits' place in the options

constexpr bool OptionsKnown(unsigned options)
{
    return (options & ~SEBUTANGKA_OPTIONS_ALL) == 0;
}

// Whether the options can be said together: an ordinal has no rupiah.
constexpr bool OptionsAgree(unsigned options)
{
    return !((options & SEBUTANGKA_RUPIAH) && (options & SEBUTANGKA_ORDINAL_MASK));
}

terbilang::SpellOptions SpellOptionsOf(unsigned options)
{
    terbilang::SpellOptions spell;
    spell.rupiah = (options & SEBUTANGKA_RUPIAH) != 0;
    spell.standardSpelling = (options & SEBUTANGKA_STANDARD) != 0;
    spell.letterCase = Cases[(options & SEBUTANGKA_CASE_MASK) >> CaseShift];
    spell.ordinal = Ordinals[(options & SEBUTANGKA_ORDINAL_MASK) >> OrdinalShift];
    spell.strict = (options & SEBUTANGKA_STRICT) != 0;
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
    if (!OptionsKnown(options) || !OptionsAgree(options)) {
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

// Reads a text under the options: an amount's text, or a number's words.
using Read = terbilang::AmountParse (*)(std::string_view, const terbilang::SpellOptions &);

terbilang::AmountParse ParsedAmountText(std::string_view text,
                                        const terbilang::SpellOptions &options)
{
    return terbilang::ParseAmount(text, options);
}

terbilang::AmountParse ParsedNumberWords(std::string_view words, const terbilang::SpellOptions &)
{
    return terbilang::ParseWords(words);
}

// Why `read` finds no amount in the text, or why the options are not known
// (or, where `spoken`, cannot be said together); "" when it finds one.
int ProblemFor(const char *text, std::size_t length, unsigned options, char *out, std::size_t size,
               Read read, bool spoken)
{
    try {
        if (!OptionsKnown(options)) {
            char problem[64];
            std::snprintf(problem, sizeof problem, "opsi tidak dikenal: 0x%X",
                          options & ~SEBUTANGKA_OPTIONS_ALL);
            return Give(problem, out, size);
        }
        if (spoken && !OptionsAgree(options)) {
            return Give("opsi tidak cocok: bilangan tingkat tidak berlaku dengan rupiah", out,
                        size);
        }
        return Give(
            terbilang::DescribeAmountProblem(read(TextOf(text, length), SpellOptionsOf(options))),
            out, size);
    } catch (const std::bad_alloc &) {
        return Refuse(SEBUTANGKA_NO_MEMORY, out, size);
    }
}

// The reason code of each of the core's problems, in the order of
// terbilang::AmountProblem.
constexpr std::array<int, 11> ReasonCodes = {
    SEBUTANGKA_REASON_NONE,
    SEBUTANGKA_REASON_EMPTY,
    SEBUTANGKA_REASON_UNEXPECTED,
    SEBUTANGKA_REASON_ENDS_EARLY,
    SEBUTANGKA_REASON_TOO_MANY_DIGITS,
    SEBUTANGKA_REASON_TOO_MANY_DECIMALS,
    SEBUTANGKA_REASON_TOO_MANY_SEN,
    SEBUTANGKA_REASON_NOT_AN_ORDINAL,
    SEBUTANGKA_REASON_UNKNOWN_WORD,
    SEBUTANGKA_REASON_MISPLACED_WORD,
    SEBUTANGKA_REASON_COMMA_THOUSANDS,
};
static_assert(static_cast<std::size_t>(terbilang::AmountProblem::CommaMayGroupThousands) + 1 ==
              ReasonCodes.size());

// The reason code of what `read` finds wrong, and its position; the options'
// refusal as ProblemFor() gives it.
int ReasonFor(const char *text, std::size_t length, unsigned options, std::size_t *position,
              Read read, bool spoken)
{
    if (position) {
        *position = 0;
    }
    if (!OptionsKnown(options) || (spoken && !OptionsAgree(options))) {
        return SEBUTANGKA_REASON_OPTIONS;
    }
    try {
        const terbilang::AmountParse parsed = read(TextOf(text, length), SpellOptionsOf(options));
        if (position && !parsed.ok()) {
            *position = parsed.position;
        }
        return ReasonCodes[static_cast<std::size_t>(parsed.problem)];
    } catch (const std::bad_alloc &) {
        return SEBUTANGKA_NO_MEMORY;
    }
}

// The number as plain digits: "-" when its minus is said, the whole part,
// "," and the decimals when there are any: "-3,14", "1500000,50", "0".
std::string PlainNumber(const terbilang::Amount &amount)
{
    std::string number = terbilang::ShowsMinus(amount, {}) ? "-" : "";
    number += amount.whole;
    if (!amount.decimals.empty()) {
        number.append(",").append(amount.decimals);
    }
    return number;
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
    return ProblemFor(text, length, options, out, size, ParsedAmountText, true);
}

extern "C" int sebutangka_number(const char *words, std::size_t length, unsigned options, char *out,
                                 std::size_t size)
{
    if (!OptionsKnown(options)) {
        return Refuse(SEBUTANGKA_UNKNOWN_OPTIONS, out, size);
    }
    try {
        const terbilang::AmountParse parsed = terbilang::ParseWords(TextOf(words, length));
        if (!parsed.ok()) {
            return Refuse(SEBUTANGKA_NOT_AN_AMOUNT, out, size);
        }
        return Give(PlainNumber(*parsed.amount), out, size);
    } catch (const std::bad_alloc &) {
        return Refuse(SEBUTANGKA_NO_MEMORY, out, size);
    }
}

extern "C" int sebutangka_number_problem(const char *words, std::size_t length, unsigned options,
                                         char *out, std::size_t size)
{
    return ProblemFor(words, length, options, out, size, ParsedNumberWords, false);
}

extern "C" int sebutangka_problem_at(const char *text, std::size_t length, unsigned options,
                                     std::size_t *position)
{
    return ReasonFor(text, length, options, position, ParsedAmountText, true);
}

extern "C" int sebutangka_number_problem_at(const char *words, std::size_t length, unsigned options,
                                            std::size_t *position)
{
    return ReasonFor(words, length, options, position, ParsedNumberWords, false);
}

extern "C" const char *sebutangka_version(void)
{
    return SEBUTANGKA_VERSION;
}
