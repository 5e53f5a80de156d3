// The one catalogue of what the core refuses and how it says so: why a text
// is not an amount (or a digit text, or an amount's words), where, what was
// expected there and what it seems written in instead, and the Indonesian
// message for each (messages.cpp). Every reader of the core reports its
// faults here; every front end shows DescribeAmountProblem().
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace terbilang {

// Why a text is not an amount.
enum class AmountProblem {
    None,                   // an amount
    Empty,                  // nothing but blanks
    Unexpected,             // a character that cannot stand at `position`
    EndsTooEarly,           // the text ends at `position` where more was required
    TooManyDigits,          // more than MaxDigits significant digits before the comma
    TooManyDecimals,        // more than MaxDecimals digits after the comma
    TooManySen,             // (rupiah) more than MaxSenDigits digits after the comma
    NotAnOrdinal,           // (ordinal) a minus, decimals or zero, at `position`
    UnknownWord,            // (words) `found` is no word of a number, at `position`
    MisplacedWord,          // (words) `found` is a number's word that cannot stand there
    CommaMayGroupThousands, // (strict) "1,000": the comma at `position` may group thousands
};

// What the parser would have taken at the place of a problem.
enum class AmountExpectation {
    Nothing,             // no expectation (Empty, the digit limits, a digit text)
    Number,              // a digit, after an optional sign and "Rp"
    DigitOrGrouping,     // a digit, a thousands separator, a comma or the end
    DigitCommaOrEnd,     // a digit, a comma or the end (after four digits or more)
    GroupDigit,          // a digit of a three-digit group after a separator
    SeparatorCommaOrEnd, // the same separator, a comma or the end
    DecimalOrDash,       // a digit or "-" just after the comma
    DecimalOrEnd,        // a digit after the comma, or the end
    End,                 // nothing but blanks
    WholeFromOne,        // (ordinal) a whole number from 1
    NumberWord,          // (words) a word of a number
    DigitWord,           // (words) "Nol" to "Sembilan", a decimal after "Koma"
    SenWord,             // (words) "Sen" after a number of sen
};

// What a refused text seems to be written in instead, for a hint.
enum class AmountHint {
    None,
    DotsForThousands, // "1,234,567", "1.5": another convention's separators
    MinusWithDash,    // "(1.000)": a negative amount in brackets
};

// The first problem a reader found in a text, or none.
struct ProblemReport
{
    AmountProblem problem = AmountProblem::None;
    std::size_t position = 0; // 1-based character position in the text read
    std::string found;        // the character (UTF-8) or word at `position`, if any
    AmountExpectation expected = AmountExpectation::Nothing;
    AmountHint hint = AmountHint::None;

    bool ok() const { return problem == AmountProblem::None; }
};

/// The reason of a problem in Indonesian, for messages to the user; empty
/// when there is none. The position and what was expected there:
/// "kosong";
/// "bukan angka pada posisi 3 ('x'), diharapkan angka, pemisah ribuan, koma
/// atau akhir" (for "12x4");
/// "angka berlebih pada posisi 6 ('5'), diharapkan pemisah ribuan yang sama,
/// koma atau akhir" (for "1.2345");
/// "terputus pada posisi 5, diharapkan angka kelompok ribuan (tiga angka
/// setelah pemisah)" (for "1.23");
/// "lebih dari 36 angka"; "lebih dari 2 angka sen pada posisi 6 ('9')";
/// "bukan angka pada posisi 6 (','), diharapkan angka desimal atau akhir;
/// dalam bahasa Indonesia ribuan dipisah titik dan desimal dengan koma,
/// misalnya 1.234.567,89" (for "1,234,567").
/// A character refused with nothing expected in its place (a digit text)
/// says only the character: "bukan angka pada posisi 2 ('\u0663', U+0663)".
std::string DescribeAmountProblem(const ProblemReport &report);

/// How a message names the character `found` starts with, in parentheses:
/// itself when it can be shown, with its code point when not ASCII.
/// "('x')"; "('\u0661', U+0661)" for an Arabic-Indic one; "(U+0009)" for a
/// control character; "(byte 0xC3)" for a byte that is not UTF-8.
std::string NameCharacter(std::string_view found);

} // namespace terbilang
