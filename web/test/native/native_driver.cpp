// Reads lines "OPTIONS<TAB>TEXT" and writes, for each, the line
// "NOMINAL<TAB>WORDS<TAB>PROBLEM" as the C library (sebutangka.h) gives them,
// so that the WebAssembly build's and the Python module's answers can be
// compared with the native ones. OPTIONS is the library's options number,
// passed as it is; options it refuses give "OPTIONS REFUSED". A line "N<TAB>WORDS" asks for the
// number the words say: "NUMBER<TAB>PROBLEM" (sebutangka_number and its problem).
#include "sebutangka.h"

#include <cstddef>
#include <iostream>
#include <string>

namespace {

using Function = int (*)(const char *, size_t, unsigned, char *, size_t);

// The name of each reason code (SEBUTANGKA_REASON_*), as the drivers write it.
constexpr const char *ReasonNames[] = {
    "none",           "empty",           "unexpected",
    "ends_early",     "too_many_digits", "too_many_decimals",
    "too_many_sen",   "not_an_ordinal",  "unknown_word",
    "misplaced_word", "options",         "comma_thousands",
};

// Appends "<TAB>REASON POSITION", the problem as a program reads it.
void AppendReason(std::string &out, int reason, std::size_t position)
{
    out += '\t';
    out += reason >= 0 && reason <= SEBUTANGKA_REASON_COMMA_THOUSANDS ? ReasonNames[reason] : "?";
    out += ' ';
    out += std::to_string(position);
}

// The line for options the library refuses (an ordinal with rupiah).
constexpr char RefusedOptions[] = "OPTIONS REFUSED";

// Appends the whole answer of `function` (nothing for a negative result).
void AppendAnswer(std::string &out, Function function, const std::string &text, unsigned options)
{
    char buffer[SEBUTANGKA_WORDS_MAX];
    const int length = function(text.data(), text.size(), options, buffer, sizeof buffer);
    if (length < static_cast<int>(sizeof buffer)) {
        out.append(buffer, length > 0 ? length : 0);
        return;
    }
    std::string whole(length + 1, '\0');
    function(text.data(), text.size(), options, whole.data(), whole.size());
    out.append(whole, 0, length);
}

} // namespace

int main()
{
    std::ios::sync_with_stdio(false);
    std::string line;
    std::string out;
    while (std::getline(std::cin, line)) {
        const auto tab = line.find('\t');
        const std::string text = line.substr(tab + 1);
        if (line.compare(0, tab, "N") == 0) {
            AppendAnswer(out, sebutangka_number, text, 0);
            out += '\t';
            AppendAnswer(out, sebutangka_number_problem, text, 0);
            std::size_t at = 0;
            const int reason = sebutangka_number_problem_at(text.data(), text.size(), 0, &at);
            AppendReason(out, reason, at);
            out += '\n';
            continue;
        }
        const auto options = static_cast<unsigned>(std::stoul(line.substr(0, tab)));
        if (sebutangka_words(text.data(), text.size(), options, nullptr, 0) ==
            SEBUTANGKA_UNKNOWN_OPTIONS) {
            out += RefusedOptions;
            out += '\n';
            continue;
        }
        AppendAnswer(out, sebutangka_nominal, text, options);
        out += '\t';
        AppendAnswer(out, sebutangka_words, text, options);
        out += '\t';
        AppendAnswer(out, sebutangka_problem, text, options);
        std::size_t at = 0;
        const int reason = sebutangka_problem_at(text.data(), text.size(), options, &at);
        AppendReason(out, reason, at);
        out += '\n';
    }
    std::cout << out;
    return 0;
}
