// The words the core writes, each named once: the whole numbers' words
// (OnesWords, ScaleWords and the pieces between them) and those an amount
// adds (minus, decimals, rupiah, ordinals). Every text the spellers and the
// words reader use comes from here; each has a recording (res/words).
#pragma once

#include <array>
#include <string_view>

namespace terbilang {

// The word for zero, the whole words text of a number that is 0.
inline constexpr std::string_view ZeroWord = "Nol";

// Word of each value 0 to 11 (index = value); 0 has no word of its own.
extern const std::array<std::string_view, 12> OnesWords;

// Scale word of a group of three digits by its position counted from the right
// (0 = the last three digits, 11 = 10^33).
extern const std::array<std::string_view, 12> ScaleWords;

// The pieces of a group's words: "Dua Belas", "Dua Puluh", "Dua Ratus",
// "Seratus" (one hundred), and "Seribu" (one thousand, never "Satu Ribu").
inline constexpr std::string_view TeensWord = "Belas";
inline constexpr std::string_view TensWord = "Puluh";
inline constexpr std::string_view HundredsWord = "Ratus";
inline constexpr std::string_view OneHundredWord = "Seratus";
inline constexpr std::string_view OneThousandWord = "Seribu";

// Every word a words text can hold, "Nol" and "Seribu" included.
extern const std::array<std::string_view, 28> Vocabulary;

// The words an amount adds to those of its whole numbers.
inline constexpr std::string_view CommaWord = "Koma";    // before the decimals
inline constexpr std::string_view MinusWord = "Minus";   // before a negative amount
inline constexpr std::string_view RupiahWord = "Rupiah"; // after the whole part in rupiah
inline constexpr std::string_view SenWord = "Sen";       // after the sen in rupiah

// The spelling of 10^9 the dictionary has (the standard spelling), and the
// one the words text has by default (ScaleWords[3]).
inline constexpr std::string_view StandardBillionWord = "Miliar";
inline constexpr std::string_view CommonBillionWord = "Milyar";

// Words an amount text adds to those of the whole numbers (Vocabulary):
// CommaWord, MinusWord, RupiahWord, SenWord and StandardBillionWord.
extern const std::array<std::string_view, 5> AmountVocabulary;

// What an ordinal starts with ("Kedua", "Ke-2"), and the ordinal of one that
// Ordinal::Pertama says. Ordinals are written, never read aloud.
inline constexpr std::string_view OrdinalPrefix = "Ke";
inline constexpr std::string_view FirstOrdinalWord = "Pertama";

} // namespace terbilang
