// Puts the test process (and the children it starts) in the environment of
// the test sound server whose runtime directory is SOUND_DIR, or of no sound
// server when nothing runs there. Call before anything touches the sound.
#pragma once

#include <cstdlib>
#include <string>

namespace soundtest {

inline void UseSoundServer(const std::string &dir)
{
    ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    ::setenv("PIPEWIRE_RUNTIME_DIR", dir.c_str(), 1);
    ::setenv("PULSE_SERVER", ("unix:" + dir + "/pulse/native").c_str(), 1);
    ::unsetenv("PIPEWIRE_REMOTE");
}

} // namespace soundtest
