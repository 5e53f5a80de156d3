/*
 * Finds a compiled-in recording by uppercasing the asked name and scanning the generated table for
 * an equal name. The sample reader parses that image as a WAVE file and keeps it only in
 * RecordingFormat, and the player hands those samples to soundoutput::Play. Each function builds
 * on the one before, so an unknown name or an unreadable file ends as Outcome::Nothing, with
 * nothing played.
 */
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
    // A fixed buffer of LongestName bytes is enough because longer names were already turned away.
    char upper[LongestName];
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Any byte that is not an ASCII letter ends the lookup, so "../SATU" or "Satu Dua" never
        // reach the table.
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

std::optional<std::string_view> RecordingSamples(std::string_view name)
{
    const std::optional<wavefile::Wave> wave = wavefile::ReadWave(RecordingImage(name));
    if (!wave || wave->format != wavefile::RecordingFormat) {
        return std::nullopt;
    }
    return wave->samples;
}

soundoutput::Outcome PlayRecording(std::string_view name, unsigned stopCount,
                                   soundoutput::Patience patience)
{
    const std::optional<std::string_view> samples = RecordingSamples(name);
    if (!samples) {
        return soundoutput::Outcome::Nothing;
    }
    return soundoutput::Play(*samples, stopCount, patience);
}

} // namespace wordsound
