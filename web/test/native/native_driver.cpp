// Reads lines "OPTIONS<TAB>TEXT" and writes, for each, the line
// "NOMINAL<TAB>WORDS<TAB>PROBLEM" as the conversion library gives them, so
// that the WebAssembly build's answers can be compared with the native ones.
// OPTIONS is the web interface's options number (bit 0 rupiah, bit 1 standard
// spelling, bits 2-3 letter case).
#include <iostream>
#include <string>

#include "terbilang.h"

namespace {

std::string WithoutTrailingSpaces(std::string text)
{
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

} // namespace

int main()
{
    std::ios::sync_with_stdio(false);
    std::string line;
    std::string out;
    while (std::getline(std::cin, line)) {
        const auto tab = line.find('\t');
        const std::string text = tab == std::string::npos ? line : line.substr(tab + 1);
        const auto check = terbilang::CheckDigitText(text);
        if (check.ok()) {
            out += terbilang::FormatNominal(text) + '\t' +
                   WithoutTrailingSpaces(terbilang::SpellDigits(terbilang::PrepareDigits(text))) +
                   "\t\n";
        } else {
            out += "\t\t" + terbilang::DescribeProblem(check) + '\n';
        }
    }
    std::cout << out;
    return 0;
}
