// Writes each amount given on the command line in Indonesian words, in lower
// case with "Miliar", through the core's C++ interface (static library):
//     $ ./terbilang_cpp 2.500.000.000
//     2.500.000.000: dua miliar lima ratus juta
// Build: c++ -std=c++17 terbilang.cpp $(pkg-config --cflags --libs sebutangka-static)
#include <iostream>
#include <sebutangka/amount.h>

int main(int argc, char **argv)
{
    terbilang::SpellOptions options;
    options.standardSpelling = true;
    options.letterCase = terbilang::LetterCase::Lower;
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const terbilang::AmountParse parsed = terbilang::ParseAmount(argv[i], options);
        if (!parsed.ok()) {
            std::cerr << argv[i] << ": " << terbilang::DescribeAmountProblem(parsed) << '\n';
            status = 1;
            continue;
        }
        std::cout << terbilang::FormatAmountNominal(*parsed.amount, options) << ": "
                  << terbilang::SpellAmount(*parsed.amount, options) << '\n';
    }
    return status;
}
