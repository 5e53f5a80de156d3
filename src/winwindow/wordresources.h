// The word recordings carried in Sebutangka.exe as WAVE resources, found by
// name without regard to letter case, and played on the sound output.
#pragma once

#include "audio/soundoutput.h"

#include <string_view>

namespace wordresources {

/// The RIFF WAVE file of the recording named `name` ("SATU", "Satu" and
/// "satu" alike); empty for a name that is not 1 to 16 ASCII letters or has
/// no recording. The bytes live as long as the program.
std::string_view RecordingImage(std::string_view name);

/// Plays the recording named `name` and returns once it has been heard, or
/// why not (soundoutput::Play()); Nothing for a name without a readable
/// recording in the recordings' format.
soundoutput::Outcome PlayRecording(std::string_view name, unsigned stopCount,
                                   soundoutput::Patience patience = soundoutput::Patience::Full);

} // namespace wordresources
