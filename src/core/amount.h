// Amounts as Indonesians write them: "Rp 1.500.000,50", "-1 234", "3,14",
// "1.500,-". ParseAmount() reads such a text into an Amount; SpellAmount()
// writes its words with options (rupiah and sen, spelling, letter case) and
// FormatAmountNominal() writes it back normalised.
//
// Plain C++17 on top of the whole-number conversion in terbilang.h. Every
// function is total: any bytes give a result or a stated problem (problems.h).
// Reading is in parse.cpp, the words in amountwords.cpp, the nominal in
// nominal.cpp, the integer types in integers.cpp.
#pragma once

// Beside this header, here and where the static library installs it.
#include "problems.h"
#include "terbilang.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace terbilang {

// The most digits after the comma an amount may have.
inline constexpr std::size_t MaxDecimals = 36;

// The most digits after the comma an amount in rupiah may have: two, the sen.
inline constexpr std::size_t MaxSenDigits = 2;

// How the letters of the words are cased.
enum class LetterCase {
    Title,    // "Seribu Lima Ratus": every word capitalised (the default)
    Lower,    // "seribu lima ratus"
    Upper,    // "SERIBU LIMA RATUS"
    Sentence, // "Seribu lima ratus": only the first word capitalised
};

// Whether and how a whole number is said as an ordinal (bilangan tingkat).
enum class Ordinal {
    None,    // "Dua Puluh Satu": the number itself (the default)
    Ke,      // "Kesatu", "Kedua", "Kedua Puluh Satu": "ke" before the words
    Pertama, // as Ke, but one is "Pertama" ("Kedua", "Kesebelas" as with Ke)
    Short,   // "Ke-21", "Ke-1.000": "ke-" before the nominal
};

struct SpellOptions
{
    bool rupiah = false;           // "... Rupiah ... Sen" instead of "Koma"
    bool standardSpelling = false; // "Miliar" (the dictionary's) instead of "Milyar"
    LetterCase letterCase = LetterCase::Title;
    Ordinal ordinal = Ordinal::None; // ordinals are whole numbers from 1; rupiah says nothing then
    bool strict = false; // refuse "1,000": a comma that may group thousands the English way
};

/// A parsed amount. Only the digits matter to the words; how it was grouped
/// and whether it carried "Rp" or ",-" is kept for callers that care.
struct Amount
{
    bool negative = false;   // "-" or U+2212 before the number (also for zero)
    std::string whole = "0"; // significant digits of the whole part; "0" for zero
    std::string decimals;    // the digits after the comma as written; may be ""
    bool rupiahSign = false; // "Rp", "Rp." or "IDR" was written before the number
    bool dashEnding = false; // closed by ",-" or ",–" (no decimals)
};

/// The outcome of ParseAmount(): the amount, or the first problem found and
/// no amount at all, so a failed parse cannot be said by mistake.
struct [[nodiscard]] AmountParse : ProblemReport
{
    std::optional<Amount> amount; // set exactly when ok()
};

/// Reads an amount. Accepted, with blanks of any length before and after it
/// (spaces, tabs, line breaks, and the no-break U+00A0, narrow no-break U+202F
/// and thin U+2009 spaces that number formatters and spreadsheets write):
///   - an optional minus, "-" or U+2212 "−", before or after an optional
///     "Rp", "Rp." or "IDR" (any letter case), which may be followed by one
///     space: "-Rp 5", "Rp-5", "Rp.5", "IDR 5";
///   - the whole part: bare digits with any number of leading zeros
///     ("0001234"), or Indonesian groups, the first of one to three digits and
///     every later one exactly three, all after "." or all after a space
///     ("1.234.567", "1 234 567"). "1.234" is one thousand two hundred
///     thirty-four;
///   - optionally a comma and then either decimals ("3,14") or a dash: "-",
///     an en dash or an em dash ("1.500,-", "1.500,–").
/// At most 36 significant whole digits and 36 decimals. The first fault is
/// reported with its position in characters, the character itself and what
/// was expected there, and a hint where the text looks written in another
/// convention ("1,234,567", "1500000.50", "(1.000)"):
/// ParseAmount("1.23.456") fails at 5 ('.') expecting a group digit;
/// ParseAmount("Rp 1.500.000,50") gives whole "1500000", decimals "50".
/// The options say how the amount will be said, and the parse refuses what
/// they cannot say: with `rupiah`, a third decimal (TooManySen at its
/// position), as sen are two digits; with an ordinal, a minus, decimals or
/// zero (NotAnOrdinal), as ordinals are whole numbers from 1. With `strict`,
/// a whole part of one to three digits (not zero-led, no groups) and a comma
/// with exactly three decimals ("1,000", "-12,500") is refused
/// (CommaMayGroupThousands at the comma): Indonesian reads it as decimals,
/// but English writes a thousand so.
AmountParse ParseAmount(std::string_view text, const SpellOptions &options = {});

/// Whether the amount is said and written with its minus: a negative amount
/// is, unless every digit that is said is zero ("-0", "-0,00", and in rupiah
/// "-0,001").
bool ShowsMinus(const Amount &amount, const SpellOptions &options);

/// The words of an amount, single-spaced, without a trailing space. Whole
/// numbers read exactly as SpellDigits() says them; decimals follow "Koma"
/// digit by digit; a negative amount starts with "Minus", except zero.
///   "3,14"  -> "Tiga Koma Satu Empat";   "0,05" -> "Nol Koma Nol Lima"
///   "-1.500" -> "Minus Seribu Lima Ratus"; "-0" -> "Nol"
/// With an ordinal, a whole number from 1 is said as one (rupiah says nothing):
///   Ke: "21" -> "Kedua Puluh Satu", "1" -> "Kesatu", "1000" -> "Keseribu";
///   Pertama: "1" -> "Pertama", "21" -> "Kedua Puluh Satu";
///   Short: "21" -> "Ke-21", "1000" -> "Ke-1.000";
/// any other amount is said as without the option.
/// With `rupiah`: the whole part and "Rupiah", then the sen and "Sen" when
/// there are any. One decimal digit is tenths of a rupiah (",5" is 50 sen);
/// zero sen (",00", ",-" or none) adds nothing; a zero whole part with sen
/// says only the sen. Give the same options to ParseAmount(), which refuses a
/// third decimal digit: it is not said.
///   "1.500.000,50" -> "Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen"
///   "0,75" -> "Tujuh Puluh Lima Sen";    "0" -> "Nol Rupiah"
std::string SpellAmount(const Amount &amount, const SpellOptions &options);

/// The amount written back normalised: Indonesian groups with ".", the
/// decimals after "," as written, "-" in front of a negative (non-zero) amount.
/// With `rupiah`: "Rp" (no space) in front, and the sen as two digits only
/// when there are any; not for an amount said as an ordinal.
///   "01234567,89" -> "1.234.567,89";  "-1 500,-" -> "-1.500"
///   rupiah: "1.500.000,5" -> "Rp1.500.000,50"; "Rp 1.500,00" -> "Rp1.500"
std::string FormatAmountNominal(const Amount &amount, const SpellOptions &options);

/// The words to play for an amount, one recording each, in reading order: the
/// words of SpellAmount() one by one, in the options' letter case (recordings
/// are found whatever the case). There are no recordings of ordinals: an
/// ordinal option is not applied.
///   "1.500" -> {"Seribu", "Lima", "Ratus"}
std::vector<std::string> SpokenWords(const Amount &amount, const SpellOptions &options);

/// An amount read in place: what ParseAmount() reads, in fixed storage, for
/// callers that say amounts into their own buffers (the C interface), so that
/// reading and saying an amount allocates nothing.
struct AmountDigits
{
    bool negative = false;
    bool rupiahSign = false;
    bool dashEnding = false;
    std::size_t wholeSize = 0;    // significant whole digits, one ("0") for zero
    std::size_t decimalsSize = 0; // the digits after the comma as written
    char whole[MaxDigits];
    char decimals[MaxDecimals];
};

/// Reads `text` as ParseAmount() does, into `digits`; false when it is not
/// an amount (ParseAmount() says why).
bool ReadAmount(std::string_view text, const SpellOptions &options, AmountDigits &digits);

/// The words SpellAmount() gives and the nominal FormatAmountNominal() gives,
/// written the way snprintf writes: the first `capacity` bytes at `out` take
/// as much as fits (no NUL is added); the size of the whole text is returned.
std::size_t WriteAmountWords(const AmountDigits &amount, const SpellOptions &options, char *out,
                             std::size_t capacity);
std::size_t WriteAmountNominal(const AmountDigits &amount, const SpellOptions &options, char *out,
                               std::size_t capacity);

// Whole numbers of the built-in integer types, exactly: no floating point on
// the way. Every integer type but bool and the character types (char,
// wchar_t, char16_t, char32_t) is taken, __int128 included where the
// compiler has it. Exact decimals are given as text to ParseAmount().

namespace detail {

#ifdef __SIZEOF_INT128__
using WidestUnsigned = unsigned __int128;
#else
using WidestUnsigned = unsigned long long;
#endif

template <typename T>
inline constexpr bool
    IsWholeNumberType = (std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                         !std::is_same_v<T, char> && !std::is_same_v<T, wchar_t> &&
                         !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>)
#ifdef __SIZEOF_INT128__
                        || std::is_same_v<T, __int128> || std::is_same_v<T, unsigned __int128>
#endif
    ;

// The decimal text of a number given as its sign and magnitude: "-1500".
std::string DecimalText(bool negative, WidestUnsigned magnitude);

// The amount of a parse that succeeded; throws std::invalid_argument with
// the reason when it failed.
const Amount &AmountOrThrow(const AmountParse &parse);

} // namespace detail

template <typename Integer>
using IfWholeNumber = std::enable_if_t<detail::IsWholeNumberType<Integer>, int>;

/// The decimal text of an integer: DecimalText(-1500) == "-1500".
template <typename Integer, IfWholeNumber<Integer> = 0> std::string DecimalText(Integer value)
{
    bool negative = false;
    if constexpr (Integer(-1) < Integer(0)) {
        negative = value < 0;
    }
    // Modular conversion: exact for every value, the most negative included.
    const auto magnitude = static_cast<detail::WidestUnsigned>(value);
    return detail::DecimalText(negative,
                               negative ? detail::WidestUnsigned(0) - magnitude : magnitude);
}

/// An integer as an amount, under the options as ParseAmount() reads text:
/// more than 36 digits (only 128-bit integers have them) is TooManyDigits,
/// zero or a negative number with an ordinal is NotAnOrdinal.
template <typename Integer, IfWholeNumber<Integer> = 0>
AmountParse ParseAmount(Integer value, const SpellOptions &options = {})
{
    return ParseAmount(DecimalText(value), options);
}

/// The words of an integer: SpellAmount(-1500) == "Minus Seribu Lima Ratus".
/// Throws std::invalid_argument where ParseAmount(value, options) fails.
template <typename Integer, IfWholeNumber<Integer> = 0>
std::string SpellAmount(Integer value, const SpellOptions &options = {})
{
    return SpellAmount(detail::AmountOrThrow(ParseAmount(value, options)), options);
}

/// The nominal of an integer: FormatAmountNominal(1500000) == "1.500.000".
/// Throws std::invalid_argument where ParseAmount(value, options) fails.
template <typename Integer, IfWholeNumber<Integer> = 0>
std::string FormatAmountNominal(Integer value, const SpellOptions &options = {})
{
    return FormatAmountNominal(detail::AmountOrThrow(ParseAmount(value, options)), options);
}

} // namespace terbilang
