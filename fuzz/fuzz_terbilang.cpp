// Any bytes into every function of the number conversion: no crash, no read
// out of bounds, no hang; and for digit texts, well-formed results.
#include "terbilang.h"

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

bool IsWellFormedWords(const std::string &words)
{
    if (words == terbilang::ZeroWord) {
        return true;
    }
    if (words.empty() || words.front() == ' ' || words.back() != ' ' ||
        words.find("  ") != std::string::npos) {
        return false;
    }
    for (std::size_t start = 0; start < words.size();) {
        const std::size_t end = words.find(' ', start);
        const std::string_view word(words.data() + start, end - start);
        bool known = false;
        for (std::string_view v : terbilang::Vocabulary) {
            known = known || v == word;
        }
        if (!known) {
            return false;
        }
        start = end + 1;
    }
    return true;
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
    return 0;
}
