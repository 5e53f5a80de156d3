// Any bytes into every function of the number conversion: no crash, no read
// out of bounds, no hang; and for digit texts, well-formed results.
#include "core/amount.h"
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

bool IsWellFormedWords(const std::string &words)
{
    if (words == terbilang::ZeroWord) {
        return true;
    }
    if (words.empty() || words.front() == ' ' || words.back() != ' ' ||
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

bool IsWellFormedAmountWords(const std::string &words)
{
    if (words.empty() || words.front() == ' ' || words.back() == ' ' ||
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

// Every amount text is parsed or refused with a reason; a parsed one is said
// and written in every mode.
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
        Require(IsWellFormedAmountWords(terbilang::SpellAmount(*parse.amount, options)));
        const std::string nominal = terbilang::FormatAmountNominal(*parse.amount, options);
        // The nominal reads back as the same amount.
        const terbilang::AmountParse again = terbilang::ParseAmount(nominal);
        Require(again.ok());
        Require(terbilang::SpellAmount(*again.amount, options) ==
                terbilang::SpellAmount(*parse.amount, options));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::string prepared = terbilang::PrepareDigits(text);
    const std::string words = terbilang::SpellDigits(prepared);
    const std::string nominal = terbilang::FormatNominal(text);
    std::string appended;
    terbilang::AppendWords(appended, text);
    Require(appended == words);
    (void)terbilang::SpellSmall(size > 0 ? static_cast<int>(data[0]) * 16 - 100 : 0);

    const terbilang::DigitTextCheck check = terbilang::CheckDigitText(text);
    Require(check.ok() == terbilang::DescribeProblem(check).empty());
    if (check.ok()) {
        Require(IsWellFormedWords(words));
        Require(!nominal.empty() && nominal.front() != '.' && nominal.back() != '.');
    }
    CheckAmount(text);
    return 0;
}
