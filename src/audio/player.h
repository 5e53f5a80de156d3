// Each sound's life on the program's one stream, whatever carries it: waiting
// for a stream within the caller's patience, putting the sound on the
// mixer's timeline (mixer.h), waiting until it has been heard, and closing
// the stream when idle. The backend (connection.h) only moves frames; every
// rule of time is here, measured on the clock the player is given, so tests
// run it against a simulated server and clock.
#pragma once

#include "audio/connection.h"
#include "audio/mixer.h"
#include "audio/soundoutput.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string_view>

namespace soundoutput {

// Longest wait for a sound server to accept the connection and the stream.
inline constexpr std::chrono::milliseconds OpenLimit{3000};
// The same once the server has not answered an earlier sound of the same
// reading (Patience::Brief): a server that answers again is back in this.
inline constexpr std::chrono::milliseconds BriefOpenLimit{50};
// A refused connection is tried again this often, until the limit above,
// while the server had opened a stream within the last minute.
inline constexpr std::chrono::milliseconds RetryEvery{200};
inline constexpr std::chrono::seconds RetryWhileRecent{60};
// Longest wait for a sound beyond its own length: the server may start a
// stream late or be busy for a moment. Past it the server counts as stalled.
inline constexpr std::chrono::milliseconds PlayMargin{3000};
// How old the stream's position may grow while a sound waits for its end
// before the server is asked again; also how far the player reckons the
// server's reading on from its last answer.
inline constexpr std::chrono::milliseconds PositionRefresh{100};
// The stream is closed once no sound has played for this long, so an idle
// program shows no stream and does not keep the output device awake.
inline constexpr std::chrono::milliseconds IdleClose{2000};

class Player : private ConnectionEvents
{
public:
    Player(Connection &connection, TimeSource &time) : connection_(connection), time_(time) {}
    ~Player() override;
    Player(const Player &) = delete;
    Player &operator=(const Player &) = delete;

    void Prepare() { Started(); }
    unsigned StopCount();
    void StopAll();
    Outcome Play(std::string_view samples, unsigned stopCount, Patience patience);
    Outcome AwaitHeard(unsigned stopCount);
    void SetPlayHook(PlayHook hook);

private:
    enum class Link { None, Connecting, Ready, Failed };

    bool Started();
    Outcome AwaitStream(unsigned stopCount, Patience patience, std::uint64_t &link);
    Outcome Queue(Voice &voice, std::uint64_t link, unsigned stopCount);
    Outcome AwaitEnd(const Voice &voice, std::uint64_t link, std::unique_lock<std::mutex> &lock);
    void Connect();
    void CloseLink();
    void Drop(std::uint64_t link);
    void RequestPosition(std::uint64_t link);
    std::uint64_t UnreadFrame();
    std::uint64_t ReadFrameBy(TimeSource::TimePoint now) const;
    void Pause(PlayPoint point);

    // With the loop locked, on the connection's thread.
    void OnOpened() override;
    void OnFailed() override;
    void OnFill(char *out, std::uint64_t frames) override;
    std::uint64_t FramesToSoundEnd(std::uint64_t most) override;
    void OnUnderflow() override;
    void OnPosition(bool known, std::uint64_t read, std::uint64_t heard) override;
    void OnIdleCheck() override;

    Connection &connection_;
    TimeSource &time_;
    std::once_flag started_;
    Outcome start_ = Outcome::NoServer;
    std::atomic<bool> running_{false}; // Start() succeeded
    std::atomic<PlayHook> hook_{nullptr};

    // Under mutex_, taken after the connection's lock where both are needed
    // and never the other way round, so callers wait on `changed_` without
    // holding the connection.
    std::mutex mutex_;
    std::condition_variable changed_; // link, position, voices or stop changed
    Link link_ = Link::None;
    std::uint64_t linkId_ = 0; // raised by every new connection
    Mixer mixer_;
    unsigned starting_ = 0;            // Play() calls not yet on the timeline nor given up
    bool underflowed_ = false;         // the stream ran dry: no writing back
    bool wasReady_ = false;            // a stream has opened in this run
    TimeSource::TimePoint lastReady_;  // when a stream last opened
    bool positionKnown_ = false;       // a position has been reported on this link
    std::uint64_t readFrame_ = 0;      // frames the server had read, last reported
    std::uint64_t heardFrame_ = 0;     // frames it had played, last reported
    TimeSource::TimePoint positionAt_; // when that was learnt
    bool updating_ = false;            // a position request is on its way
    bool positionAnswered_ = false;    // OnPosition() came since the last request
    TimeSource::TimePoint lastSound_;  // when a sound last played, for closing
    unsigned stopCount_ = 0;           // StopAll() calls
};

} // namespace soundoutput
