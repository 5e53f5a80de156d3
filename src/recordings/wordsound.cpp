#include "recordings/wordsound.h"

#include "audio/wavefile.h"
#include "core/text.h"
#include "recordings_data.h"

#include <optional>

namespace wordsound {

std::string_view RecordingImage(std::string_view name)
{
    if (name.empty() || name.size() > LongestName) {
        return {};
    }
    char upper[LongestName];
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (!terbilang::IsAsciiLetter(name[i])) {
            return {};
        }
        upper[i] = terbilang::ToUpper(name[i]);
    }
    const std::string_view wanted(upper, name.size());
    for (std::size_t i = 0; i < data::RecordingCount; ++i) {
        const data::Recording &recording = data::Recordings[i];
        if (wanted == recording.name) {
            return std::string_view(recording.begin,
                                    static_cast<std::size_t>(recording.end - recording.begin));
        }
    }
    return {};
}

soundoutput::Outcome PlayRecording(std::string_view name, unsigned stopCount)
{
    const std::optional<wavefile::Wave> wave = wavefile::ReadWave(RecordingImage(name));
    if (!wave || wave->format != wavefile::RecordingFormat) {
        return soundoutput::Outcome::Nothing;
    }
    return soundoutput::Play(wave->samples, stopCount);
}

} // namespace wordsound
