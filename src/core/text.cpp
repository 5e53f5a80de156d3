#include "core/text.h"

#include "core/terbilang.h"

#include <cstdint>
#include <cstring>

namespace terbilang {

namespace {

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::size_t DigitRunSize(std::string_view text)
{
    // Eight bytes at a time while they are all digits: every byte's high
    // nibble is 3, and adding 6 leaves it 3 (so the low one is at most 9).
    constexpr std::uint64_t HighNibbles = 0xF0F0F0F0F0F0F0F0;
    constexpr std::uint64_t Sixes = 0x0606060606060606;
    constexpr std::uint64_t Digits = 0x3333333333333333;
    std::size_t size = 0;
    for (; text.size() - size >= 8; size += 8) {
        std::uint64_t bytes;
        std::memcpy(&bytes, text.data() + size, 8);
        if (((bytes & HighNibbles) | ((bytes + Sixes) & HighNibbles) >> 4) != Digits) {
            break;
        }
    }
    while (size < text.size() && IsDigit(text[size])) {
        ++size;
    }
    return size;
}

std::size_t SpaceSize(std::string_view text)
{
    static constexpr std::string_view Spaces[] = {" ", "\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"};
    for (const std::string_view space : Spaces) {
        if (text.substr(0, space.size()) == space) {
            return space.size();
        }
    }
    return 0;
}

std::size_t CharacterSize(std::string_view text)
{
    if (text.empty()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    // The second byte's range for each lead byte, which excludes overlong
    // forms, surrogates and code points past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    std::size_t size = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (size == 1 || text.size() < size) {
        return 1;
    }
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < low || second > high) {
        return 1;
    }
    for (std::size_t i = 2; i < size; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[i]))) {
            return 1;
        }
    }
    return size;
}

std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += CharacterSize(text.substr(at))) {
        ++count;
    }
    return count;
}

std::string NameCharacter(std::string_view found)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    const auto lead = static_cast<unsigned char>(found.empty() ? '\0' : found.front());
    const std::size_t size = CharacterSize(found);
    if (size <= 1 && lead >= 0x80) {
        return std::string("(byte 0x") + Hex[lead >> 4] + Hex[lead & 0xf] + ")";
    }
    if (lead >= 0x20 && lead < 0x7f) {
        return std::string("('") + static_cast<char>(lead) + "')";
    }
    // The code point: the lead byte's payload, then six bits per byte.
    static constexpr unsigned char LeadMask[] = {0x7F, 0x7F, 0x1F, 0x0F, 0x07};
    unsigned codePoint = lead & LeadMask[size];
    for (std::size_t i = 1; i < size; ++i) {
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(found[i]) & 0x3F);
    }
    std::string code = "U+";
    int top = 12; // at least four hex digits, more only when needed
    while ((codePoint >> (top + 4)) != 0) {
        top += 4;
    }
    for (int shift = top; shift >= 0; shift -= 4) {
        code.push_back(Hex[(codePoint >> shift) & 0xF]);
    }
    // Control characters and the C1 range are named by their code only.
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0)) {
        return "(" + code + ")";
    }
    return "('" + std::string(found.substr(0, size)) + "', " + code + ")";
}
std::string UnexpectedCharacterText(std::size_t position, std::string_view found)
{
    const bool digit = CharacterSize(found) == 1 && IsDigit(found.front());
    return std::string(digit ? "angka berlebih" : "bukan angka") + " pada posisi " +
           std::to_string(position) + " " + NameCharacter(found);
}

std::string TooManyDigitsText()
{
    return "lebih dari " + std::to_string(MaxDigits) + " angka";
}

} // namespace terbilang
