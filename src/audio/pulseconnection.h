// The libpulse backend of the sound output (connection.h): one playback
// stream on a PulseAudio server, or PipeWire through pipewire-pulse, run by
// libpulse's threaded main loop, with libpulse loaded when the first sound
// plays (pulselibrary.h).
#pragma once

#include "audio/connection.h"

#include <memory>

namespace soundoutput {

/// A new libpulse connection; nothing is loaded or started until Start().
std::unique_ptr<Connection> NewPulseConnection();

} // namespace soundoutput
