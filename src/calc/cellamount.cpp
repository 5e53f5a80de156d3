/*
 * Turns a spreadsheet value into the amount text the core parser reads, and picks the answer a
 * function gives for it. NumberAmountText lets Calc's own formatter round to 15 significant digits
 * in scientific form. It then pulls the digit string and exponent out of that text, trims trailing
 * zeros and places the decimal comma by the exponent. AnswerFor parses the text once and hands the
 * result to the word, nominal or problem writer.
 */
#include "cellamount.h"

#include <cmath>
#include <rtl/math.hxx>
#include <rtl/ustring.hxx>

namespace calc {

std::string NumberAmountText(double value, bool rupiah)
{
    if (!std::isfinite(value)) {
        return {};
    }
    if (rupiah) {
        value = rtl::math::round(value, 2, rtl_math_RoundingMode_Corrected);
    }
    // "d.ddddddddddddddE+x": the 15 significant digits Calc shows, rounded by
    // Calc's own routine, then the power of ten they start at.
    const rtl::OUString scientific = rtl::math::doubleToUString(
        std::fabs(value), rtl_math_StringFormat_E, NumberDigits - 1, '.', false);
    std::string digits;
    int exponent = 0;
    bool inExponent = false;
    bool negativeExponent = false;
    // The mantissa's '.' and the exponent's '+' are skipped. For example, 1500000.5 gives digits
    // "150000050000000" and exponent 6.
    for (sal_Int32 i = 0; i < scientific.getLength(); ++i) {
        const sal_Unicode c = scientific[i];
        if (c == 'E' || c == 'e') {
            inExponent = true;
        } else if (inExponent && c == '-') {
            negativeExponent = true;
        } else if (c >= '0' && c <= '9') {
            if (inExponent) {
                exponent = exponent * 10 + (c - '0');
            } else {
                digits.push_back(static_cast<char>(c));
            }
        }
    }
    if (negativeExponent) {
        exponent = -exponent;
    }
    const std::size_t significant = digits.find_last_not_of('0');
    // Zero gives "0" without a minus, since the sign is only written after this point. That
    // includes -0 and values rounded to zero sen.
    if (significant == std::string::npos) {
        return "0";
    }
    digits.resize(significant + 1);

    // digits[0] stands for 10^exponent.
    const int wholeDigits = exponent + 1;
    std::string text = value < 0 ? "-" : "";
    // Below 1: 0.05 has digits "5" and exponent -2, so one zero follows "0," to give "0,05".
    if (wholeDigits <= 0) {
        text.append("0,").append(static_cast<std::size_t>(-wholeDigits), '0').append(digits);
    } else if (static_cast<std::size_t>(wholeDigits) >= digits.size()) {
        text.append(digits).append(static_cast<std::size_t>(wholeDigits) - digits.size(), '0');
    } else {
        // 1500000.5 has digits "15000005" and 7 whole digits, so the text is "1500000", then ",",
        // then "5".
        text.append(digits, 0, static_cast<std::size_t>(wholeDigits))
            .append(",")
            .append(digits, static_cast<std::size_t>(wholeDigits));
    }
    return text;
}

std::optional<std::string> AnswerFor(std::string_view text, Answer answer,
                                     const terbilang::SpellOptions &options)
{
    // The text is parsed once for all three answers. The problem answer is described from this
    // parse whether or not it succeeded.
    const terbilang::AmountParse parse = terbilang::ParseAmount(text, options);
    switch (answer) {
    case Answer::Problem:
        return terbilang::DescribeAmountProblem(parse);
    case Answer::Words:
        return parse.ok() ? std::optional(terbilang::SpellAmount(*parse.amount, options))
                          : std::nullopt;
    case Answer::Nominal:
        return parse.ok() ? std::optional(terbilang::FormatAmountNominal(*parse.amount, options))
                          : std::nullopt;
    }
    return std::nullopt;
}

} // namespace calc
