// --check: CheckWords().
#include "cli/check.h"

#include "cli/messages.h"
#include "core/amount.h"
#include "core/fromwords.h"
#include "core/text.h"

#include <string>
#include <vector>

namespace cli {

namespace {

// A word of a text and the 1-based character position it starts at.
struct PlacedWord
{
    std::string_view word;
    // Counted with CharacterCount over all the text before the word, plus one, so a multibyte
    // letter earlier in the text moves it by one rather than by its byte length.
    std::size_t position;
};

// The words of `text` between blanks, with their positions.
std::vector<PlacedWord> PlacedWords(std::string_view text)
{
    std::vector<PlacedWord> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && terbilang::IsBlank(text[at])) {
            ++at;
        }
        std::size_t end = at;
        while (end < text.size() && !terbilang::IsBlank(text[end])) {
            ++end;
        }
        // False only when the text ends in blanks, so no empty word is pushed.
        if (end > at) {
            words.push_back(
                {text.substr(at, end - at), terbilang::CharacterCount(text.substr(0, at)) + 1});
        }
        at = end;
    }
    return words;
}

// Where `given` first departs from the words `amount` is said in, spelt as
// `given` spells it: "kata ke-4 'Enam' pada posisi 19 tidak cocok".
std::string FirstWrongWord(std::string_view given, const terbilang::Amount &amount,
                           const terbilang::Amount &read, const Settings &settings)
{
    terbilang::SpellOptions options = settings.spell;
    // When the words being checked carry the rupiah sign, the expected wording says it too, so the
    // sign alone does not make the first word differ.
    options.rupiah = options.rupiah || read.rupiahSign;
    const std::vector<PlacedWord> words = PlacedWords(given);
    for (const PlacedWord &word : words) {
        // One "Miliar" anywhere in the given words switches to that spelling, so the expected
        // words are spelt as the writer spelt them.
        options.standardSpelling =
            options.standardSpelling || terbilang::EqualIgnoringCase(word.word, "Miliar");
    }
    const std::string expected = terbilang::SpellAmount(amount, options);
    const std::vector<PlacedWord> said = PlacedWords(expected);
    const std::string reading =
        terbilang::FormatAmountNominal(amount, options) + " dibaca " + expected;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // A given word beyond the last expected word also fails here, through i >= said.size().
        if (i >= said.size() || !terbilang::EqualIgnoringCase(words[i].word, said[i].word)) {
            return "kata ke-" + std::to_string(i + 1) + " '" + std::string(words[i].word) +
                   "' pada posisi " + std::to_string(words[i].position) + " tidak cocok; " +
                   reading;
        }
    }
    // Reached when every given word matches the start of the expected words: "Satu Juta" for
    // 1.500.000 stops after word 2.
    return "kata-kata berhenti setelah kata ke-" + std::to_string(words.size()) + "; " + reading;
}

} // namespace

int CheckWords(std::string_view amount, std::string_view words, const Settings &settings)
{
    const terbilang::AmountParse number = terbilang::ParseAmount(amount, settings.spell);
    if (!number.ok()) {
        Report("argumen 1", terbilang::DescribeAmountProblem(number));
        return 1;
    }
    const terbilang::AmountParse read = terbilang::ParseWords(words);
    if (!read.ok()) {
        Report("argumen 2", terbilang::DescribeAmountProblem(read));
        return 1;
    }
    // Values are compared, not wording, so "Seribu" and "Satu Ribu" both pass for 1.000 and any
    // letter case does.
    if (terbilang::SameValue(*number.amount, *read.amount)) {
        return 0;
    }
    Report("argumen 2", FirstWrongWord(words, *number.amount, *read.amount, settings));
    return 1;
}

} // namespace cli
