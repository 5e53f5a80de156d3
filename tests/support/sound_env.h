// Puts the test process (and the children it starts) in the environment of
// the test sound server whose runtime directory is SOUND_DIR, or of no sound
// server when nothing runs there. Call before anything touches the sound.
#pragma once

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/types.h>

namespace soundtest {

// The runtime directory of the test sound server a GoogleTest sound program
// plays on (a directory with no server in it: no sound at all). Each program
// defines it from its SOUND_DIR; their shared main (sound_main.cpp) puts the
// program in that server's environment.
extern const char SoundServerDir[];

inline void UseSoundServer(const std::string &dir)
{
    ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    ::setenv("PIPEWIRE_RUNTIME_DIR", dir.c_str(), 1);
    ::setenv("PULSE_SERVER", ("unix:" + dir + "/pulse/native").c_str(), 1);
    ::unsetenv("PIPEWIRE_REMOTE");
}

/// A test sound server of a test's own (scripts/sound-server.sh) in the
/// runtime directory `dir`, to stop, stall, kill and start again. Stopped
/// when it goes.
class OwnServer
{
public:
    OwnServer(std::string script, std::string dir)
        : script_(std::move(script)), dir_(std::move(dir))
    {}
    ~OwnServer() { stop(); }

    const std::string &dir() const { return dir_; }

    /// Starts it (again); true once it serves.
    bool start() { return std::system(("bash " + script_ + " start " + dir_).c_str()) == 0; }
    void stop() { std::system(("bash " + script_ + " stop " + dir_).c_str()); }

    /// Sends `signal` to its PulseAudio front end, the process clients talk
    /// to: SIGSTOP stalls it, SIGCONT lets it go on, SIGKILL ends it.
    bool signalPulse(int signal) const
    {
        pid_t pid = 0;
        std::ifstream(dir_ + "/pipewire-pulse.pid") >> pid;
        return pid > 0 && ::kill(pid, signal) == 0;
    }

    /// Kills its PulseAudio front end and starts a new one: to a client, the
    /// server went away and came back. True once the new one serves.
    bool restartPulse()
    {
        return std::system(("bash " + script_ + " restart-pulse " + dir_).c_str()) == 0;
    }

private:
    std::string script_;
    std::string dir_;
};

} // namespace soundtest
