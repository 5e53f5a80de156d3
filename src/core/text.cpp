#include "core/text.h"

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

} // namespace terbilang
