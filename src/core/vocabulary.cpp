// The tables of words named in vocabulary.h.
#include "core/vocabulary.h"

namespace terbilang {

// Indexed by the value itself, so 10 and 11 get their own words "Sepuluh" and "Sebelas"; the empty
// word at 0 adds nothing, since TextSink::appendWords returns at once on empty words and writes no
// stray space.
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

// Index i is the scale 10^(3i), so 1 000 000 (group index 2) gets "Juta"; index 3 holds the common
// spelling "Milyar", not StandardBillionWord.
const std::array<std::string_view, 12> ScaleWords = {
    "",                // 10^0: the last group has no scale word
    "Ribu",            // 10^3
    "Juta",            // 10^6
    CommonBillionWord, // 10^9
    "Triliun",         // 10^12
    "Kuadriliun",      // 10^15
    "Kuintiliun",      // 10^18
    "Sekstiliun",      // 10^21
    "Septiliun",       // 10^24
    "Oktiliun",        // 10^27
    "Noniliun",        // 10^30
    "Desiliun",        // 10^33
};

// Its 28 entries are "Nol", the words of 1 to 11, the group pieces and the scale words from "Ribu"
// upward.
const std::array<std::string_view, 28> Vocabulary = {
    "Nol",        "Satu",       "Dua",        "Tiga",      "Empat",    "Lima",     "Enam",
    "Tujuh",      "Delapan",    "Sembilan",   "Sepuluh",   "Sebelas",  "Belas",    "Puluh",
    "Seratus",    "Ratus",      "Seribu",     "Ribu",      "Juta",     "Milyar",   "Triliun",
    "Kuadriliun", "Kuintiliun", "Sekstiliun", "Septiliun", "Oktiliun", "Noniliun", "Desiliun",
};

// Holds StandardBillionWord because Vocabulary holds only the common spelling "Milyar", not
// "Miliar".
const std::array<std::string_view, 5> AmountVocabulary = {
    CommaWord, MinusWord, RupiahWord, SenWord, StandardBillionWord,
};

} // namespace terbilang
