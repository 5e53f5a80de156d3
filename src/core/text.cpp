#include "core/text.h"

#include "core/terbilang.h"

namespace terbilang {

std::string NameCharacter(std::string_view found)
{
    const auto byte = static_cast<unsigned char>(found.empty() ? '\0' : found.front());
    if (byte >= 0x20 && byte < 0x7f) {
        return std::string("('") + static_cast<char>(byte) + "')";
    }
    static constexpr char Hex[] = "0123456789ABCDEF";
    return std::string("(byte 0x") + Hex[byte >> 4] + Hex[byte & 0xf] + ")";
}

std::string UnexpectedCharacterText(std::size_t position, std::string_view found)
{
    const bool digit = !found.empty() && IsDigit(found.front());
    return std::string(digit ? "angka berlebih" : "bukan angka") + " pada posisi " +
           std::to_string(position) + " " + NameCharacter(found);
}

std::string TooManyDigitsText()
{
    return "lebih dari " + std::to_string(MaxDigits) + " angka";
}

} // namespace terbilang
