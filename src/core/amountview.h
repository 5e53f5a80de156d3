// What the amounts' words and nominal share: a view of the digits of an
// Amount or of AmountDigits, and the rules both apply to it (the minus, the
// sen, whether it is said as an ordinal). Inside the core only.
#pragma once

#include "core/amount.h"
#include "core/textsink.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace terbilang::detail {

// The parts of an amount that are said and written: a view of an Amount or
// of AmountDigits.
struct AmountView
{
    bool negative = false;
    std::string_view whole;    // significant digits, "0" for zero
    std::string_view decimals; // as written, may be empty
    // Whether the digits were read by ParseAmount() or ReadAmount(), so they
    // are digits within the limits; an Amount made by hand may hold anything.
    bool read = false;
};

inline AmountView ViewOf(const Amount &amount)
{
    return {amount.negative, amount.whole, amount.decimals, false};
}

inline AmountView ViewOf(const AmountDigits &amount)
{
    return {amount.negative, std::string_view(amount.whole, amount.wholeSize),
            std::string_view(amount.decimals, amount.decimalsSize), true};
}

// The value of the sen, two digits: one decimal digit is tenths ("5" -> "50").
inline std::array<char, MaxSenDigits> SenDigits(std::string_view decimals)
{
    std::array<char, MaxSenDigits> sen;
    sen.fill('0');
    decimals.substr(0, MaxSenDigits).copy(sen.data(), MaxSenDigits);
    return sen;
}

inline std::string_view ViewOf(const std::array<char, MaxSenDigits> &sen)
{
    return std::string_view(sen.data(), sen.size());
}

inline bool AllZeros(std::string_view digits)
{
    return digits.find_first_not_of('0') == std::string_view::npos;
}

inline bool ShowsMinus(const AmountView &amount, const SpellOptions &options)
{
    return amount.negative &&
           !(AllZeros(amount.whole) &&
             AllZeros(options.rupiah ? ViewOf(SenDigits(amount.decimals)) : amount.decimals));
}

// Appends the nominal of a digit text (nominal.cpp): the ordinal "Ke-21"
// and the amount's nominal write it.
void AppendNominal(TextSink &out, std::string_view digits);

// Whether the amount is said as an ordinal: the option, and a whole number
// from 1.
inline bool SaysOrdinal(const AmountView &amount, const SpellOptions &options)
{
    return options.ordinal != Ordinal::None && !amount.negative && amount.decimals.empty() &&
           !AllZeros(amount.whole);
}

// The text a Write function gives, as a std::string: written into room for
// `expected` bytes, and once more if it turns out longer.
template <typename Write> std::string TextWritten(std::size_t expected, Write write)
{
    std::string text(expected, '\0');
    const std::size_t size = write(text.data(), text.size());
    if (size > text.size()) {
        text.resize(size);
        write(text.data(), size);
    }
    text.resize(size);
    return text;
}

} // namespace terbilang::detail
