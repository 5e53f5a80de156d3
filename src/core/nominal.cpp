// The nominal: digits with "." before every group of three counted from the
// right ("1.234.567"), of a digit text (FormatNominal()) and of an amount
// with its minus, decimals or rupiah and sen (FormatAmountNominal()).
#include "core/amount.h"
#include "core/amountview.h"
#include "core/text.h"
#include "core/textsink.h"

#include <cstring>

namespace terbilang {

// The writing, of digits and of an AmountView, beside what the nominal
// shares with the amount's words (amountview.h); the entries after it take a
// digit text, an Amount or AmountDigits.
namespace detail {
namespace {

// The size of the nominal of significant digits (at least one).
std::size_t GroupedSize(std::string_view significant)
{
    return significant.size() + (significant.size() - 1) / 3;
}

// Writes significant digits (at least one) with "." before every group of
// three counted from the right: GroupedSize() bytes.
void WriteGrouped(char *dest, std::string_view significant)
{
    const std::size_t size = significant.size();
    // The first group holds the digits that do not fill a whole group; every
    // later group is three digits after a ".".
    const std::size_t width = size % 3 == 0 ? 3 : size % 3;
    std::memcpy(dest, significant.data(), width);
    dest += width;
    for (std::size_t pos = width; pos < size; pos += 3) {
        *dest++ = '.';
        std::memcpy(dest, significant.data() + pos, 3);
        dest += 3;
    }
}

} // namespace

std::size_t WriteNominal(char *buffer, std::string_view digits)
{
    const std::string_view significant = WithoutLeadingZeros(digits).substr(0, MaxDigits);
    if (significant.empty()) {
        buffer[0] = '0';
        return 1;
    }
    WriteGrouped(buffer, significant);
    return GroupedSize(significant);
}

void AppendNominal(std::string &out, std::string_view digits)
{
    const std::string_view significant = WithoutLeadingZeros(digits);
    if (significant.empty()) {
        out.push_back('0');
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + GroupedSize(significant));
    WriteGrouped(out.data() + start, significant);
}

void AppendNominal(TextSink &out, std::string_view digits)
{
    if (digits.size() > MaxDigits) { // only in an Amount made by hand
        std::string nominal;
        AppendNominal(nominal, digits);
        out.append(nominal);
        return;
    }
    char buffer[NominalBufferSize];
    out.append(std::string_view(buffer, WriteNominal(buffer, digits)));
}

namespace {

std::size_t WriteNominalOf(const AmountView &amount, const SpellOptions &options, char *out,
                           std::size_t capacity)
{
    TextSink nominal(out, capacity);
    if (ShowsMinus(amount, options)) {
        nominal.append("-");
    }
    const bool rupiah = options.rupiah && !SaysOrdinal(amount, options);
    if (rupiah) {
        nominal.append("Rp");
    }
    AppendNominal(nominal, amount.whole);
    if (rupiah) {
        const auto sen = SenDigits(amount.decimals);
        if (!AllZeros(ViewOf(sen))) {
            nominal.append(",");
            nominal.append(ViewOf(sen));
        }
    } else if (!amount.decimals.empty()) {
        nominal.append(",");
        nominal.append(amount.decimals);
    }
    return nominal.size();
}

} // namespace
} // namespace detail

std::string FormatNominal(std::string_view digits)
{
    std::string nominal;
    detail::AppendNominal(nominal, digits);
    return nominal;
}

std::size_t WriteAmountNominal(const AmountDigits &amount, const SpellOptions &options, char *out,
                               std::size_t capacity)
{
    return detail::WriteNominalOf(detail::ViewOf(amount), options, out, capacity);
}

std::string FormatAmountNominal(const Amount &amount, const SpellOptions &options)
{
    // The digits, a dot for every three, "-", "Rp" and the comma.
    const std::size_t expected = amount.whole.size() * 4 / 3 + amount.decimals.size() + 8;
    return detail::TextWritten(expected, [&](char *out, std::size_t capacity) {
        return detail::WriteNominalOf(detail::ViewOf(amount), options, out, capacity);
    });
}

} // namespace terbilang
