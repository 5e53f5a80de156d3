// The word recordings carried in the program, found by name without regard to
// letter case, and played on the program's sound output. Plain C++17, no Qt:
// the command-line tool and the window's Qt layer (putarwav.h) both use it.
#pragma once

#include "audio/soundoutput.h"

#include <optional>
#include <string_view>

namespace wordsound {

// Longest name a recording can have: word names are 1 to this many ASCII
// letters ("KUADRILIUN" has 10).
inline constexpr std::size_t LongestName = 16;

/// The RIFF WAVE file of the recording named `name`, matched without regard
/// to letter case: RecordingImage("Satu") and RecordingImage("SATU") are the
/// bytes of res/words/SATU.wav. Empty for a name that is not 1 to 16 ASCII
/// letters or has no recording ("", "Satu Dua", "../SATU", "Sepuluhan").
/// The bytes live as long as the program. Thread-safe.
std::string_view RecordingImage(std::string_view name);

/// The samples of the recording named `name` (matched as RecordingImage()
/// matches it), in wavefile::RecordingFormat; nullopt for a name without a
/// recording or one that is not a readable WAVE file in that format. The
/// bytes live as long as the program.
std::optional<std::string_view> RecordingSamples(std::string_view name);

/// Plays the recording named `name` and returns when it has been heard, or
/// why not: Heard; Nothing for a name without a (readable) recording;
/// NoServer, Lost, Stopped or NoLibrary as soundoutput::Play() says.
/// `stopCount` is soundoutput::StopCount() taken when the caller decided to
/// play; `patience` is how long to wait for a server that does not answer.
soundoutput::Outcome PlayRecording(std::string_view name, unsigned stopCount,
                                   soundoutput::Patience patience = soundoutput::Patience::Full);

} // namespace wordsound
