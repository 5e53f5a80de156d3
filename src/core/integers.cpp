// Whole numbers of the built-in integer types as amounts: their exact
// decimal text, and the amount of a parse or the reason it failed, for the
// templates of amount.h.
#include "core/amount.h"

#include <stdexcept>

namespace terbilang {

namespace detail {

std::string DecimalText(bool negative, WidestUnsigned magnitude)
{
    char digits[48];
    char *start = digits + sizeof digits;
    // Wide division only for the digits beyond what 64 bits hold.
    while (magnitude > WidestUnsigned(~0ULL)) {
        *--start = static_cast<char>('0' + static_cast<unsigned>(magnitude % 10));
        magnitude /= 10;
    }
    auto narrow = static_cast<unsigned long long>(magnitude);
    do {
        *--start = static_cast<char>('0' + narrow % 10);
        narrow /= 10;
    } while (narrow != 0);
    if (negative) {
        *--start = '-';
    }
    return std::string(start, digits + sizeof digits);
}

const Amount &AmountOrThrow(const AmountParse &parse)
{
    if (!parse.ok()) {
        throw std::invalid_argument(DescribeAmountProblem(parse));
    }
    return *parse.amount;
}

} // namespace detail

} // namespace terbilang
