// What a spreadsheet value says as an amount: a number cell as Calc shows it,
// a text cell as the `terbilang` tool reads it, and the library's answer for
// it (the words, the nominal or the problem).
#pragma once

#include "core/amount.h"

#include <optional>
#include <string>
#include <string_view>

namespace calc {

// The most significant digits a number cell holds, and so the most a number
// is read with: 0.1+0.2 is read as "0,3".
inline constexpr int NumberDigits = 15;

/// The amount text of a number cell: its value rounded to 15 significant
/// digits (rounding as Calc does), written with a decimal comma, no grouping
/// and no exponent: 1500000.5 -> "1500000,5", 0.1+0.2 -> "0,3", -1e20 ->
/// "-100000000000000000000". With `rupiah` the value is first rounded to whole
/// sen, half away from zero, as Calc's ROUND(value; 2) does. Infinite or NaN
/// values give "" (no amount).
std::string NumberAmountText(double value, bool rupiah);

// What a function answers for one value.
enum class Answer {
    Words,   // TERBILANG: the words
    Nominal, // TERBILANG.NOMINAL: the normalised nominal
    Problem, // TERBILANG.MASALAH: why it cannot be read, "" when it can
};

/// The answer for an amount text under `options`, or nothing when the text is
/// not an amount and the answer is the words or the nominal (an error value).
/// In rupiah, more than two decimals are a problem, as in the tool.
std::optional<std::string> AnswerFor(std::string_view text, Answer answer,
                                     const terbilang::SpellOptions &options);

} // namespace calc
