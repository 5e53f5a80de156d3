// What the play lifecycle (player.h) needs of a sound system, so that the
// rules of a reading are written once and every backend only moves frames:
// a connection that opens one playback stream, asks for frames to play,
// reports how far its server has read and played them, and fails; and the
// clock every wait of the lifecycle is measured against.
//
// One backend is built into the programs (pulseconnection.cpp for libpulse,
// served by PulseAudio or PipeWire); the tests put a simulated server and a
// simulated clock in its place (tests/audio/player_test.cpp).
#pragma once

#include "audio/soundoutput.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string_view>

namespace soundoutput {

/// What a connection tells its player. Called on the connection's own thread
/// with the connection's lock held (Connection::Lock()), or inside one of the
/// connection's calls, which are made with it held too.
class ConnectionEvents
{
public:
    virtual ~ConnectionEvents() = default;

    /// The stream is open and takes frames.
    virtual void OnOpened() = 0;
    /// The connection or its stream failed, was refused or ended.
    virtual void OnFailed() = 0;
    /// The stream wants the next `frames` frames: the player mixes them into
    /// `out` (frames * BytesPerFrame bytes).
    virtual void OnFill(char *out, std::uint64_t frames) = 0;
    /// How many of the next `most` frames come before the nearest end of a
    /// sound; 0 when the next frame is silence. A stream that cannot write
    /// again what it has given (waveOut) ends a block at a sound's end and
    /// gives little silence ahead, so that the next word, given while that
    /// block plays, follows the sound sample for sample.
    virtual std::uint64_t FramesToSoundEnd(std::uint64_t most) = 0;
    /// The stream ran dry: the server played silence it was not given.
    virtual void OnUnderflow() = 0;
    /// The answer to Connection::RequestPosition(): `read` frames of the
    /// stream have been taken by the server, `heard` of them have left its
    /// output (`read` less the output's latency). `known` false: no answer.
    virtual void OnPosition(bool known, std::uint64_t read, std::uint64_t heard) = 0;
    /// Called about every IdleCheckEvery while the stream is open.
    virtual void OnIdleCheck() = 0;
};

/// How often an open connection calls OnIdleCheck().
inline constexpr std::chrono::milliseconds IdleCheckEvery{500};

/// One playback stream of Rate frames per second, BytesPerFrame bytes each,
/// on a sound server. All calls but Start() are made with Lock() held.
class Connection
{
public:
    virtual ~Connection() = default;

    /// Readies the sound system once (loads its library, starts its thread):
    /// Heard when it is ready, NoLibrary or NoServer when it cannot be.
    virtual Outcome Start() = 0;

    virtual void Lock() = 0;
    virtual void Unlock() = 0;

    /// Drops whatever is left of the last stream and starts opening a new
    /// one, reporting to `events` from now on: OnOpened() once it takes
    /// frames, OnFailed() when it cannot be opened (possibly before Open()
    /// returns).
    virtual void Open(ConnectionEvents &events) = 0;
    /// Drops the stream and the connection; no more events.
    virtual void Close() = 0;

    /// The first frame of the stream the server has surely not read yet,
    /// going by its last report and the time since, with a margin; frames
    /// from there on may still be written again (WriteAgain()). UINT64_MAX:
    /// not known, or the stream cannot be written again (a backend that only
    /// appends says so always).
    virtual std::uint64_t UnreadFrame() = 0;
    /// Replaces the last bytes.size() bytes given to the stream by `bytes`.
    /// Only called for frames from UnreadFrame() on.
    virtual void WriteAgain(std::string_view bytes) = 0;
    /// Asks the server where the stream is; OnPosition() answers. False if
    /// the question could not be asked (no answer will come).
    virtual bool RequestPosition() = 0;
};

/// The clock of the lifecycle's waits. The program's is the steady clock; a
/// test's moves only when the lifecycle waits, so no test sleeps.
class TimeSource
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~TimeSource() = default;
    virtual TimePoint Now() = 0;
    /// Waits on `changed` with `lock` held until it is notified or `until`
    /// has come; may return early. Whoever notifies holds `lock`'s mutex.
    virtual void WaitUntil(std::unique_lock<std::mutex> &lock, std::condition_variable &changed,
                           TimePoint until) = 0;
};

} // namespace soundoutput
