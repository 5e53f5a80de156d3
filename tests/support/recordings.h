// The word recordings as the capture of the test sound server holds them.
#pragma once

#include "audio/wavefile.h"
#include "putarwav/putarwav.h"
#include "support/mono.h"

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
    return wave ? MonoOf(wave->samples) : std::vector<float>();
}

} // namespace soundtest
