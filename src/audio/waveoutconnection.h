// The Windows backend of the sound output (connection.h): one waveOut stream
// on the default device (WAVE_MAPPER), fed from the player's mixer through a
// short ring of blocks by a thread of its own.
#pragma once

#include "audio/connection.h"

#include <memory>

namespace soundoutput {

/// A new waveOut connection; its thread starts with Start().
std::unique_ptr<Connection> NewWaveOutConnection();

} // namespace soundoutput
