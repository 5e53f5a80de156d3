// The words of an amount: the whole number, then "Koma" and the decimals
// digit by digit, or rupiah and sen; "Minus" before a negative amount; an
// ordinal ("Kedua Puluh Satu", "Pertama", "Ke-21") when the options ask for
// one. Written once, through the TextSink, for SpellAmount(), SpokenWords()
// and the C interface's WriteAmountWords().
#include "core/amount.h"
#include "core/amountview.h"
#include "core/text.h"
#include "core/textsink.h"

#include <algorithm>

namespace terbilang {

// The writing works on an AmountView, beside what it shares with the nominal
// (amountview.h); the entries after it take an Amount or AmountDigits.
namespace detail {
namespace {

// The words text of a digit text, in `buffer`, without its trailing space and
// in the options' spelling of 10^9. `buffer` has room for WordsBufferSize
// bytes. Digits that were `read` are not checked again.
std::string_view NumberWords(char *buffer, std::string_view digits, bool read,
                             const SpellOptions &options)
{
    std::size_t size = read ? WriteDigitWords(buffer, digits) : WriteWords(buffer, digits);
    while (size > 0 && buffer[size - 1] == ' ') { // the words text's trailing space
        --size;
    }
    const std::string_view words(buffer, size);
    if (options.standardSpelling) {
        for (std::size_t at = 0; (at = words.find(CommonBillionWord, at)) != std::string_view::npos;
             at += StandardBillionWord.size()) {
            StandardBillionWord.copy(buffer + at, StandardBillionWord.size());
        }
    }
    return words;
}

void AppendNumberWords(TextSink &out, std::string_view digits, bool read,
                       const SpellOptions &options)
{
    // Written in place when the output has room, after the space before them.
    char local[WordsBufferSize];
    const std::size_t space = out.size() > 0 ? 1 : 0;
    char *room = out.room(space + WordsBufferSize);
    out.appendWords(NumberWords(room ? room + space : local, digits, read, options));
}

// Appends the ordinal of significant digits: "Kedua Puluh Satu", "Pertama",
// "Ke-21".
void AppendOrdinalWords(TextSink &out, const AmountView &amount, const SpellOptions &options)
{
    std::string_view whole = amount.whole;
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    if (options.ordinal == Ordinal::Short) {
        out.append(OrdinalPrefix);
        out.append("-");
        AppendNominal(out, whole);
        return;
    }
    if (options.ordinal == Ordinal::Pertama && whole == "1") {
        out.append(FirstOrdinalWord);
        return;
    }
    char buffer[WordsBufferSize];
    const std::string_view words = NumberWords(buffer, whole, amount.read, options);
    buffer[0] = ToLower(buffer[0]); // "Ke" + "dua puluh ..."
    out.append(OrdinalPrefix);
    out.append(words);
}

// Appends the words of the amount as a number, with its minus, its decimals
// or its rupiah and sen.
void AppendCardinalWords(TextSink &words, const AmountView &amount, const SpellOptions &options)
{
    if (ShowsMinus(amount, options)) {
        words.appendWords(MinusWord);
    }
    if (options.rupiah) {
        const auto sen = SenDigits(amount.decimals);
        const bool hasSen = !AllZeros(ViewOf(sen));
        if (!AllZeros(amount.whole) || !hasSen) {
            AppendNumberWords(words, amount.whole, amount.read, options);
            words.appendWords(RupiahWord);
        }
        if (hasSen) {
            AppendNumberWords(words, ViewOf(sen), amount.read, options);
            words.appendWords(SenWord);
        }
    } else {
        AppendNumberWords(words, amount.whole, amount.read, options);
        if (!amount.decimals.empty()) {
            words.appendWords(CommaWord);
            for (const char digit : amount.decimals) {
                AppendNumberWords(words, std::string_view(&digit, 1), amount.read, options);
            }
        }
    }
}

std::size_t WriteWordsOf(const AmountView &amount, const SpellOptions &options, char *out,
                         std::size_t capacity)
{
    TextSink words(out, capacity, options.letterCase);
    if (SaysOrdinal(amount, options)) {
        AppendOrdinalWords(words, amount, options);
    } else {
        AppendCardinalWords(words, amount, options);
    }
    return words.size();
}

} // namespace
} // namespace detail

bool ShowsMinus(const Amount &amount, const SpellOptions &options)
{
    return detail::ShowsMinus(detail::ViewOf(amount), options);
}

std::size_t WriteAmountWords(const AmountDigits &amount, const SpellOptions &options, char *out,
                             std::size_t capacity)
{
    return detail::WriteWordsOf(detail::ViewOf(amount), options, out, capacity);
}

std::string SpellAmount(const Amount &amount, const SpellOptions &options)
{
    // The longest group with its scale word takes 52 characters, a decimal
    // digit's word 9; room for "Minus", "Koma", "Rupiah" and "Sen" besides.
    const std::size_t expected =
        52 * (amount.whole.size() / 3 + 1) + 9 * amount.decimals.size() + 32;
    return detail::TextWritten(expected, [&](char *out, std::size_t capacity) {
        return detail::WriteWordsOf(detail::ViewOf(amount), options, out, capacity);
    });
}

std::vector<std::string> SpokenWords(const Amount &amount, const SpellOptions &options)
{
    SpellOptions withoutOrdinal = options;
    withoutOrdinal.ordinal = Ordinal::None; // no recordings of ordinal words
    const std::string words = SpellAmount(amount, withoutOrdinal);
    std::vector<std::string> spoken;
    for (const std::string_view word : SplitWords(words)) {
        spoken.emplace_back(word);
    }
    return spoken;
}

} // namespace terbilang
