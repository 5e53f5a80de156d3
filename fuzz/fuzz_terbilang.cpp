// Any bytes into every function of the number conversion: no crash, no read
// out of bounds, no hang; and for digit texts, well-formed results.
#include "core/amount.h"
#include "core/fromwords.h"
#include "core/terbilang.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

bool IsKnownWord(std::string_view word)
{
    for (std::string_view v : terbilang::Vocabulary) {
        if (v == word) {
            return true;
        }
    }
    for (std::string_view v : terbilang::AmountVocabulary) {
        if (v == word) {
            return true;
        }
    }
    return false;
}

// Single-spaced known words, nothing before the first; after the last,
// exactly one space in a words text (`trailingSpace`: SpellDigits(),
// detail::AppendWords()) and none in an amount's words (SpellAmount()). A words
// text of zero is "Nol" alone, without its space.
bool IsWellFormedWords(const std::string &words, bool trailingSpace)
{
    if (trailingSpace && words == terbilang::ZeroWord) {
        return true;
    }
    if (words.empty() || words.front() == ' ' || (words.back() == ' ') != trailingSpace ||
        words.find("  ") != std::string::npos) {
        return false;
    }
    for (const std::string_view word : terbilang::SplitWords(words)) {
        if (!IsKnownWord(word)) {
            return false;
        }
    }
    return true;
}

// An amount said as an ordinal: refused exactly when it is no whole number
// from 1, else "Ke..." or "Pertama" in words and "Ke-" with the nominal.
void CheckOrdinals(std::string_view text, const terbilang::Amount &amount)
{
    const bool wholeFromOne = !amount.negative && amount.decimals.empty() && amount.whole != "0";
    for (const auto ordinal :
         {terbilang::Ordinal::Ke, terbilang::Ordinal::Pertama, terbilang::Ordinal::Short}) {
        const terbilang::SpellOptions options{false, false, terbilang::LetterCase::Title, ordinal};
        const terbilang::AmountParse parse = terbilang::ParseAmount(text, options);
        Require(parse.ok() == wholeFromOne);
        Require(parse.ok() == terbilang::DescribeAmountProblem(parse).empty());
        if (!parse.ok()) {
            Require(parse.problem == terbilang::AmountProblem::NotAnOrdinal);
            continue;
        }
        const std::string words = terbilang::SpellAmount(*parse.amount, options);
        Require(words.rfind("Ke", 0) == 0 || words == "Pertama");
        Require(words.find("  ") == std::string::npos && words.back() != ' ');
    }
}

// Any text is read as words or refused with a reason; words that are read
// are said again as the same amount, and read back once more unchanged.
void CheckWords(std::string_view text)
{
    const terbilang::AmountParse parse = terbilang::ParseWords(text);
    Require(parse.ok() == terbilang::DescribeAmountProblem(parse).empty());
    if (!parse.ok()) {
        Require(parse.position >= 1 && parse.position <= text.size() + 1);
        return;
    }
    const terbilang::Amount &amount = *parse.amount;
    Require(!amount.whole.empty() && amount.whole.size() <= terbilang::MaxDigits);
    Require(amount.decimals.size() <= terbilang::MaxDecimals);
    const std::string words = terbilang::SpellAmount(amount, {});
    const terbilang::AmountParse again = terbilang::ParseWords(words);
    Require(again.ok() && terbilang::SameValue(*again.amount, amount));
}

// Every amount text is parsed or refused with a reason; a parsed one is said
// and written in every mode, and its words read back as the same amount.
void CheckAmount(std::string_view text)
{
    terbilang::AmountParse parse = terbilang::ParseAmount(text);
    Require(parse.ok() == terbilang::DescribeAmountProblem(parse).empty());
    if (!parse.ok()) {
        Require(parse.position >= 1 && parse.position <= text.size() + 1);
        return;
    }
    Require(!parse.amount->whole.empty() && parse.amount->whole.size() <= terbilang::MaxDigits);
    Require(parse.amount->decimals.size() <= terbilang::MaxDecimals);
    for (const bool rupiah : {false, true}) {
        const terbilang::SpellOptions options{rupiah, false, terbilang::LetterCase::Title};
        if (rupiah) {
            const terbilang::AmountParse inRupiah = terbilang::ParseAmount(text, options);
            Require(inRupiah.ok() == (parse.amount->decimals.size() <= terbilang::MaxSenDigits));
            if (!inRupiah.ok()) {
                continue;
            }
        }
        const std::string words = terbilang::SpellAmount(*parse.amount, options);
        Require(IsWellFormedWords(words, false));
        const terbilang::AmountParse back = terbilang::ParseWords(words);
        Require(back.ok() && terbilang::SameValue(*back.amount, *parse.amount));
        const std::string nominal = terbilang::FormatAmountNominal(*parse.amount, options);
        // The nominal reads back as the same amount.
        const terbilang::AmountParse again = terbilang::ParseAmount(nominal);
        Require(again.ok());
        Require(terbilang::SpellAmount(*again.amount, options) == words);
    }
    CheckOrdinals(text, *parse.amount);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::string prepared = terbilang::PrepareDigits(text);
    const std::string words = terbilang::SpellDigits(prepared);
    const std::string nominal = terbilang::FormatNominal(text);
    std::string appended;
    terbilang::detail::AppendWords(appended, text);
    Require(appended == words);
    (void)terbilang::SpellSmall(size > 0 ? static_cast<int>(data[0]) * 16 - 100 : 0);

    const terbilang::ProblemReport check = terbilang::detail::CheckDigitText(text);
    Require(check.ok() == terbilang::DescribeAmountProblem(check).empty());
    if (check.ok()) {
        Require(IsWellFormedWords(words, true));
        Require(!nominal.empty() && nominal.front() != '.' && nominal.back() != '.');
    }
    CheckAmount(text);
    CheckWords(text);
    return 0;
}
