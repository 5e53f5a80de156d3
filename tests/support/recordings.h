// The word recordings as the capture of the test sound server holds them.
#pragma once

#include "audio/wavefile.h"
#include "putarwav/putarwav.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace soundtest {

// How closely a found word must match its recording's envelope.
inline constexpr double Heard = 0.8;

/// The recording of `name` as mono samples, as the capture holds them.
inline std::vector<float> Recording(const QString &name)
{
    const QByteArray image = WordRecording(name);
    const auto wave = wavefile::ReadWave(
        std::string_view(image.constData(), static_cast<std::size_t>(image.size())));
    std::vector<float> mono;
    if (!wave) {
        return mono;
    }
    for (std::size_t i = 0; i + 3 < wave->samples.size(); i += 4) {
        std::int16_t l, r;
        std::memcpy(&l, wave->samples.data() + i, 2);
        std::memcpy(&r, wave->samples.data() + i + 2, 2);
        mono.push_back((static_cast<float>(l) + static_cast<float>(r)) / 65536.0f);
    }
    return mono;
}

} // namespace soundtest
