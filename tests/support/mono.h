// Sound as the tests compare it: 16-bit little-endian stereo frames (the
// recordings' and the capture's layout) mixed to mono samples from -1 to 1.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace soundtest {

/// The frames of `stereo` as mono samples, left and right averaged; a
/// trailing partial frame is left out.
inline std::vector<float> MonoOf(std::string_view stereo)
{
    const auto sample = [&](std::size_t at) {
        return static_cast<float>(static_cast<std::int16_t>(static_cast<std::uint16_t>(
            static_cast<unsigned char>(stereo[at]) |
            static_cast<unsigned>(static_cast<unsigned char>(stereo[at + 1])) << 8)));
    };
    std::vector<float> mono(stereo.size() / 4);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        mono[i] = (sample(4 * i) + sample(4 * i + 2)) / 65536.0f;
    }
    return mono;
}

} // namespace soundtest
