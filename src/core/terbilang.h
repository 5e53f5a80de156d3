// Whole numbers: a digit text of up to 36 digits written out in Indonesian
// words (its terbilang, terbilang.cpp) and as a dot-grouped nominal
// (nominal.cpp). The words themselves are in vocabulary.h.
//
// One public entry for each idea:
//   prepare       PrepareDigits()  a digit text cleaned and padded for spelling
//   spell small   SpellSmall()     the words of a value from 0 to 1999
//   spell digits  SpellDigits()    the words text of prepared digits
//   nominal       FormatNominal()  the digits grouped by dots, "1.234.567"
//   split words   SplitWords()     a words text as its words
// These take digit texts. Text from outside (what a user types, a file's
// line, "Rp 1.500.000,50", "-12", "3,14") is read with ParseAmount() in
// amount.h, whose SpellAmount() and FormatAmountNominal() then write it.
// terbilang::detail, at the end, holds the writers under these entries, for
// callers that convert many numbers into memory of their own.
//
// Plain C++17, no dependencies beyond the standard library. Every function is
// pure and total: any input, digits or not, gives a result without reading out
// of bounds. The results are only meaningful for digit texts.
#pragma once

// Beside this header, here and where the static library installs it.
#include "problems.h"
#include "vocabulary.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace terbilang {

// The longest digit text the conversion accepts: twelve groups of three.
inline constexpr std::size_t MaxDigits = 36;

// What PrepareDigits() returns for a text of zeros only.
inline constexpr std::string_view ZeroMarker = "-1";

/// Cleans a digit text for SpellDigits(): leading zeros removed, then
/// left-padded with "0" to a multiple of three digits.
/// PrepareDigits("1234") == "001234"; PrepareDigits("000") == "-1" (ZeroMarker);
/// PrepareDigits("") == "0".
std::string PrepareDigits(std::string_view digits);

/// The words of a small value, single-spaced, possibly ending in one space.
/// SpellSmall(21) == "Dua Puluh Satu"; SpellSmall(120) == "Seratus Dua Puluh ";
/// SpellSmall(1500) == "Seribu Lima Ratus "; SpellSmall(0) == "".
/// Defined for 0 to 1999; any other value gives "".
std::string SpellSmall(int n);

/// The words text of prepared digits: capitalised words, each followed by one
/// space, or exactly "Nol" for zero.
/// SpellDigits("001234") == "Seribu Dua Ratus Tiga Puluh Empat ";
/// SpellDigits("-1") == "Nol".
/// Also accepts unpadded digits. A text holding a non-digit, or more than 36
/// digits after its leading zeros, has no words: the result is "".
std::string SpellDigits(std::string_view prepared);

/// The nominal of a digit text: leading zeros removed, "." before every group
/// of three counted from the right.
/// FormatNominal("01234567") == "1.234.567"; FormatNominal("000") == "0".
std::string FormatNominal(std::string_view digits);

/// The words of a words text (or of any words separated by spaces), in order,
/// as views into `words`; runs of spaces and a trailing space give no word.
/// SplitWords("Seribu Lima Ratus ") == {"Seribu", "Lima", "Ratus"};
/// SplitWords("Nol") == {"Nol"}; SplitWords("") == {}.
std::vector<std::string_view> SplitWords(std::string_view words);

namespace detail {

// The writers under the whole-number entries above, for callers that convert
// many numbers: appended to a string they reuse (the tool's records), or into
// memory of their own (the amounts' spellers of amount.h, which the C library
// calls).
// They give the same text as the entries; only where it goes differs.

// Appends the words text of a digit text to `out`, as
// SpellDigits(PrepareDigits(digits)) gives it, without building the
// intermediate strings.
void AppendWords(std::string &out, std::string_view digits);

// Appends the nominal of a digit text to `out`, as FormatNominal() gives it.
void AppendNominal(std::string &out, std::string_view digits);

// Room WriteWords() needs, the longest words text and the slack of its copies.
inline constexpr std::size_t WordsBufferSize = 816;

// Writes the words text AppendWords() appends into `buffer` (at least
// WordsBufferSize bytes, no NUL); returns its size. The one speller of whole
// numbers, for callers that write into their own memory.
std::size_t WriteWords(char *buffer, std::string_view digits);

// As WriteWords(), for a text known to hold only digits, at most 36 of them
// after its leading zeros: the check is left out.
std::size_t WriteDigitWords(char *buffer, std::string_view digits);

// Room WriteNominal() needs: 36 digits and 11 dots.
inline constexpr std::size_t NominalBufferSize = 48;

// Writes the nominal of a digit text into `buffer` (at least
// NominalBufferSize bytes, no NUL) as FormatNominal() gives it, of its
// first 36 significant digits; returns its size.
std::size_t WriteNominal(char *buffer, std::string_view digits);

// The check of a digit text: 1 to 36 characters, each "0" to "9". A
// non-digit is reported (Unexpected, at its position, nothing expected in
// its place) before the length (TooManyDigits); an empty text is Empty.
// DescribeAmountProblem() says the reason. For the tests and the fuzz
// targets, which hold the whole-number entries to digit texts.
ProblemReport CheckDigitText(std::string_view text);

} // namespace detail

// The appending writers' former public names, kept so that programs written
// against earlier releases still compile.

[[deprecated("use SpellDigits(PrepareDigits(digits)); terbilang::detail::AppendWords appends "
             "without allocating")]] inline void
AppendWords(std::string &out, std::string_view digits)
{
    detail::AppendWords(out, digits);
}

[[deprecated("use FormatNominal(digits); terbilang::detail::AppendNominal appends without "
             "allocating")]] inline void
AppendNominal(std::string &out, std::string_view digits)
{
    detail::AppendNominal(out, digits);
}

} // namespace terbilang
