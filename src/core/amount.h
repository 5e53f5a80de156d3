// Amounts as Indonesians write them: "Rp 1.500.000,50", "-1 234", "3,14",
// "1.500,-". ParseAmount() reads such a text into an Amount; SpellAmount()
// writes its words with options (rupiah and sen, spelling, letter case) and
// FormatAmountNominal() writes it back normalised.
//
// Plain C++17 on top of the whole-number conversion in terbilang.h. Every
// function is total: any bytes give a result or a stated problem.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace terbilang {

// The most digits after the comma an amount may have.
inline constexpr std::size_t MaxDecimals = 36;

// The most digits after the comma an amount in rupiah may have: two, the sen.
inline constexpr std::size_t MaxSenDigits = 2;

// Words an amount text adds to those of the whole numbers (Vocabulary).
extern const std::array<std::string_view, 5> AmountVocabulary;

/// A parsed amount. Only the digits matter to the words; how it was grouped
/// and whether it carried "Rp" or ",-" is kept for callers that care.
struct Amount
{
    bool negative = false;            // "-" or U+2212 before the number (also for zero)
    std::string whole = "0";          // significant digits of the whole part; "0" for zero
    std::string decimals;             // the digits after the comma as written; may be ""
    bool rupiahSign = false;          // "Rp" or "Rp." was written before the number
    bool dashEnding = false;          // closed by ",-" (no decimals)
    std::size_t decimalsPosition = 0; // 1-based position of the first decimal digit
};

// Why a text is not an amount.
enum class AmountProblem {
    None,            // an amount
    Empty,           // nothing but blanks
    Unexpected,      // a character that cannot stand at `position`
    EndsTooEarly,    // the text ends at `position` where more was required
    TooManyDigits,   // more than MaxDigits significant digits before the comma
    TooManyDecimals, // more than MaxDecimals digits after the comma
    TooManySen,      // (rupiah only) more than MaxSenDigits digits after the comma
};

// What the parser would have taken at the place of a problem.
enum class AmountExpectation {
    Nothing,             // no expectation (Empty, the digit limits)
    Number,              // a digit, after an optional sign and "Rp"
    DigitOrGrouping,     // a digit, a thousands separator, a comma or the end
    DigitCommaOrEnd,     // a digit, a comma or the end (after four digits or more)
    GroupDigit,          // a digit of a three-digit group after a separator
    SeparatorCommaOrEnd, // the same separator, a comma or the end
    DecimalOrDash,       // a digit or "-" just after the comma
    DecimalOrEnd,        // a digit after the comma, or the end
    End,                 // nothing but blanks
};

/// The outcome of ParseAmount(): the amount, or the first problem found.
struct AmountParse
{
    Amount amount;
    AmountProblem problem = AmountProblem::None;
    std::size_t position = 0; // 1-based byte position in the text parsed
    char found = '\0';        // the byte at `position`, for Unexpected
    AmountExpectation expected = AmountExpectation::Nothing;

    bool ok() const { return problem == AmountProblem::None; }
};

/// Reads an amount. Accepted, with blanks (spaces and tabs) of any length
/// before and after it:
///   - an optional minus, "-" or U+2212 "−", before or after an optional
///     "Rp" or "Rp." (any letter case), which may be followed by one space:
///     "-Rp 5", "Rp-5", "Rp.5";
///   - the whole part: bare digits with any number of leading zeros
///     ("0001234"), or Indonesian groups, the first of one to three digits and
///     every later one exactly three, all after "." or all after " "
///     ("1.234.567", "1 234 567"). "1.234" is one thousand two hundred
///     thirty-four;
///   - optionally a comma and then either decimals ("3,14") or "-" ("1.500,-").
/// At most 36 significant whole digits and 36 decimals. The first fault is
/// reported with its position and what was expected there:
/// ParseAmount("1.23.456") fails at 5 ('.') expecting a group digit;
/// ParseAmount("Rp 1.500.000,50") gives whole "1500000", decimals "50".
AmountParse ParseAmount(std::string_view text);

/// Checks that a parsed amount can be said in rupiah: at most two decimals.
/// Returns `parsed` unchanged, or with problem TooManySen at the third decimal.
AmountParse CheckRupiahAmount(const AmountParse &parsed);

/// The reason of a failed parse in Indonesian, for messages to the user; empty
/// for a parse that succeeded. The position and what was expected there:
/// "kosong";
/// "bukan angka pada posisi 3 ('x'), diharapkan angka, pemisah ribuan, koma
/// atau akhir" (for "12x4");
/// "angka berlebih pada posisi 6 ('5'), diharapkan pemisah ribuan yang sama,
/// koma atau akhir" (for "1.2345");
/// "terputus pada posisi 5, diharapkan angka kelompok ribuan (tiga angka
/// setelah pemisah)" (for "1.23");
/// "lebih dari 36 angka"; "lebih dari 2 angka sen pada posisi 6 ('9')".
std::string DescribeAmountProblem(const AmountParse &parse);

// How the letters of the words are cased.
enum class LetterCase {
    Title,    // "Seribu Lima Ratus": every word capitalised (the default)
    Lower,    // "seribu lima ratus"
    Upper,    // "SERIBU LIMA RATUS"
    Sentence, // "Seribu lima ratus": only the first word capitalised
};

struct SpellOptions
{
    bool rupiah = false;           // "... Rupiah ... Sen" instead of "Koma"
    bool standardSpelling = false; // "Miliar" (the dictionary's) instead of "Milyar"
    LetterCase letterCase = LetterCase::Title;
};

/// The words of an amount, single-spaced, without a trailing space. Whole
/// numbers read exactly as SpellDigits() says them; decimals follow "Koma"
/// digit by digit; a negative amount starts with "Minus", except zero.
///   "3,14"  -> "Tiga Koma Satu Empat";   "0,05" -> "Nol Koma Nol Lima"
///   "-1.500" -> "Minus Seribu Lima Ratus"; "-0" -> "Nol"
/// With `rupiah`: the whole part and "Rupiah", then the sen and "Sen" when
/// there are any. One decimal digit is tenths of a rupiah (",5" is 50 sen);
/// zero sen (",00", ",-" or none) adds nothing; a zero whole part with sen
/// says only the sen. Call CheckRupiahAmount() first: a third decimal digit
/// is not said.
///   "1.500.000,50" -> "Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen"
///   "0,75" -> "Tujuh Puluh Lima Sen";    "0" -> "Nol Rupiah"
std::string SpellAmount(const Amount &amount, const SpellOptions &options);

/// The amount written back normalised: Indonesian groups with ".", the
/// decimals after "," as written, "-" in front of a negative (non-zero) amount.
/// With `rupiah`: "Rp" (no space) in front, and the sen as two digits only
/// when there are any.
///   "01234567,89" -> "1.234.567,89";  "-1 500,-" -> "-1.500"
///   rupiah: "1.500.000,5" -> "Rp1.500.000,50"; "Rp 1.500,00" -> "Rp1.500"
std::string FormatAmountNominal(const Amount &amount, const SpellOptions &options);

} // namespace terbilang
