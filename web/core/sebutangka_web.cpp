#include "sebutangka_web.h"

#include <string>
#include <string_view>

#include "terbilang.h"

namespace {

// The one result buffer every function returns.
std::string &Result()
{
    static std::string result;
    return result;
}

const char *Return(std::string text)
{
    Result() = std::move(text);
    return Result().c_str();
}

// The words of a digit text without the space the library ends words with.
std::string WordsOf(std::string_view text)
{
    if (!terbilang::CheckDigitText(text).ok()) {
        return {};
    }
    std::string words = terbilang::SpellDigits(terbilang::PrepareDigits(text));
    while (!words.empty() && words.back() == ' ') {
        words.pop_back();
    }
    return words;
}

} // namespace

extern "C" const char *sebutangka_words(const char *text, int /*options*/)
{
    return Return(WordsOf(text));
}

extern "C" const char *sebutangka_nominal(const char *text, int /*options*/)
{
    const std::string_view digits = text;
    if (!terbilang::CheckDigitText(digits).ok()) {
        return Return({});
    }
    return Return(terbilang::FormatNominal(digits));
}

extern "C" const char *sebutangka_problem(const char *text, int /*options*/)
{
    return Return(terbilang::DescribeProblem(terbilang::CheckDigitText(text)));
}

extern "C" const char *sebutangka_recordings(const char *text, int options)
{
    std::string names = WordsOf(text);
    (void)options;
    for (char &c : names) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return Return(std::move(names));
}
