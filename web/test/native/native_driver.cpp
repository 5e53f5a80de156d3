// Reads lines "OPTIONS<TAB>TEXT" and writes, for each, the line
// "NOMINAL<TAB>WORDS<TAB>PROBLEM" as the conversion library gives them, so
// that the WebAssembly build's answers can be compared with the native ones.
// OPTIONS is the web interface's options number: bit 0 rupiah, bit 1 standard
// spelling, bits 2-3 letter case (title, lower, upper, sentence).
#include "core/amount.h"

#include <iostream>
#include <string>

namespace {

terbilang::SpellOptions SpellOptionsOf(unsigned options)
{
    terbilang::SpellOptions spell;
    spell.rupiah = options & 1;
    spell.standardSpelling = options & 2;
    switch ((options >> 2) & 3) {
    case 1:
        spell.letterCase = terbilang::LetterCase::Lower;
        break;
    case 2:
        spell.letterCase = terbilang::LetterCase::Upper;
        break;
    case 3:
        spell.letterCase = terbilang::LetterCase::Sentence;
        break;
    default:
        spell.letterCase = terbilang::LetterCase::Title;
    }
    return spell;
}

} // namespace

int main()
{
    std::ios::sync_with_stdio(false);
    std::string line;
    std::string out;
    while (std::getline(std::cin, line)) {
        const auto tab = line.find('\t');
        const auto spell = SpellOptionsOf(std::stoul(line.substr(0, tab)));
        const auto parsed = terbilang::ParseAmount(line.substr(tab + 1), spell);
        if (parsed.ok()) {
            out += terbilang::FormatAmountNominal(*parsed.amount, spell) + '\t' +
                   terbilang::SpellAmount(*parsed.amount, spell) + "\t\n";
        } else {
            out += "\t\t" + terbilang::DescribeAmountProblem(parsed) + '\n';
        }
    }
    std::cout << out;
    return 0;
}
