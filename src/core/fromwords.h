// Words back to an amount: "Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen"
// is 1.500.000,50. Reads what SpellAmount() writes, in any letter case and
// either spelling, so the words on a receipt can be checked against its
// amount, and every amount can be read back from its words.
//
// Plain C++17 on top of amount.h. Total: any bytes give an amount or a
// stated problem naming the word and its position.
#pragma once

#include "core/amount.h"

#include <string_view>

namespace terbilang {

/// Reads the words of an amount, separated by blanks (spaces, tabs, the
/// no-break and thin spaces), each word in any letter case:
///   - an optional "Minus";
///   - a number: "Nol", or groups of one to three digits' words, each with
///     its scale word, the scales falling ("Dua Juta Tiga Ratus Ribu Lima");
///     "Seribu" or "Satu Ribu", "Seratus" or "Satu Ratus", "Milyar" or
///     "Miliar";
///   - then optionally "Koma" and one word "Nol" to "Sembilan" per decimal,
///     or "Rupiah" and optionally a number of sen 0..99 and "Sen", or only
///     a number of sen and "Sen" ("Tujuh Puluh Lima Sen" is 0,75).
/// Sen are two decimals: "Seribu Rupiah Lima Sen" is 1.000,05.
///   ParseWords("satu juta lima ratus ribu rupiah lima puluh sen") gives
///   whole "1500000", decimals "50", rupiahSign.
/// A word that is no number's word is UnknownWord, one that cannot stand
/// where it is MisplacedWord, both with the word in `found` and its
/// character position; words cut short are EndsTooEarly.
AmountParse ParseWords(std::string_view words);

/// Whether two amounts are the same number: the same sign (zero has none),
/// the same whole part and the same decimals, trailing zeros aside
/// ("1,50" and "1,5" are the same; "-0" and "0" too).
bool SameValue(const Amount &a, const Amount &b);

} // namespace terbilang
