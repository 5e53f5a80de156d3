// The tool's voice: --speak reads amounts aloud on the sound output, and
// --wav writes the reading of one amount as a WAV file (or to standard
// output).
#pragma once

#include "cli/options.h"

#include <string>
#include <string_view>
#include <vector>

namespace cli {

/// --speak: reads each amount aloud, word after word; a bad amount is
/// reported and skipped. The first word that is not heard ends the reading
/// with a message naming it. Returns the exit status.
int Speak(const std::vector<std::string_view> &amounts, const Settings &settings);

/// --wav: writes the reading of `amount` as one WAV file, the recordings of
/// its words back to back, to settings.wavFile whole or not at all, or to
/// standard output for "-". Returns the exit status.
int WriteReading(std::string_view amount, const Settings &settings);

} // namespace cli
