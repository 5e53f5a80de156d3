// The program's one sound output (soundoutput.h): a player (player.h) on the
// system's backend (pulseconnection.h, on Windows waveoutconnection.h),
// timed by the steady clock.
#include "audio/soundoutput.h"

#include "audio/player.h"
#ifdef _WIN32
#include "audio/waveoutconnection.h"
#else
#include "audio/pulseconnection.h"
#endif

namespace soundoutput {

namespace {

class SteadyTime final : public TimeSource
{
public:
    TimePoint Now() override { return std::chrono::steady_clock::now(); }
    void WaitUntil(std::unique_lock<std::mutex> &lock, std::condition_variable &changed,
                   TimePoint until) override
    {
        changed.wait_until(lock, until);
    }
};

// Made on the first call, gone at the program's end: the player first, then
// the connection, whose thread it stops.
struct Output
{
#ifdef _WIN32
    std::unique_ptr<Connection> connection = NewWaveOutConnection();
#else
    std::unique_ptr<Connection> connection = NewPulseConnection();
#endif
    SteadyTime time;
    Player player{*connection, time};
};

Player &ThePlayer()
{
    static Output output;
    return output.player;
}

} // namespace

Patience PatienceAfter(Outcome last)
{
    return last == Outcome::NoServer ? Patience::Brief : Patience::Full;
}

const char *OutcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Heard:
        return "heard";
    case Outcome::Nothing:
        return "nothing";
    case Outcome::NoServer:
        return "no server";
    case Outcome::Lost:
        return "lost";
    case Outcome::Stopped:
        return "stopped";
    case Outcome::NoLibrary:
        return "no sound library";
    }
    return "?";
}

void Prepare()
{
    ThePlayer().Prepare();
}

unsigned StopCount()
{
    return ThePlayer().StopCount();
}

Outcome Play(std::string_view samples, unsigned stopCount, Patience patience)
{
    return ThePlayer().Play(samples, stopCount, patience);
}

Outcome AwaitHeard(unsigned stopCount)
{
    return ThePlayer().AwaitHeard(stopCount);
}

void StopAll()
{
    ThePlayer().StopAll();
}

void SetPlayHook(PlayHook hook)
{
    ThePlayer().SetPlayHook(hook);
}

} // namespace soundoutput
