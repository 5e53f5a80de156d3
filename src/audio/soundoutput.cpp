// The libpulse stream behind the mixer (mixer.h) and its connection's state
// machine: connecting on the first sound, waiting for the server within the
// program's own limits, following the stream's playback position until a
// sound has been heard, writing the mixer's frames when the server asks for
// them, and closing again when idle.
#include "audio/soundoutput.h"

#include "audio/mixer.h"
#include "audio/pulselibrary.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace soundoutput {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How much sound the stream keeps queued ahead of what is being heard, the
// server's output latency included, and how often the server asks for more,
// as a part of it. A new word does not wait behind what is queued (see
// Queue()), only behind the part the server has already taken, so a deep
// queue costs no gap; it lets the stream ride out a busy machine. Measured
// with scripts/bench-load.sh (two busy loops): at 40 ms the server ran dry
// now and then and a word came out with a hole and a jump (68-70 of 71
// clean); at 200 ms, asked for more every 10 ms, 71 of 71 in every run, as
// paplay of the same reading.
constexpr unsigned TargetLatencyUs = 200000;
constexpr unsigned RequestsPerLatency = 20;
// A new sound is mixed into what the stream has been given but the server
// has not read yet, this far ahead of where the server was last seen
// reading (advanced by the time since), so its start is not cut. Every
// millisecond here is one more between the words of a reading
// (scripts/bench-speak.sh: 1.021 of the recordings' length at 4 ms, 1.032
// at 8 ms), and 4 ms cut no word's start in the runs above.
constexpr pa_usec_t RewriteMarginUs = 4000;

// Longest wait for a sound server to accept the connection and the stream.
constexpr milliseconds OpenLimit{3000};
// The same once the server has not answered an earlier sound of the same
// reading (Patience::Brief): a server that answers again is back in this.
constexpr milliseconds BriefOpenLimit{50};
// A refused connection is tried again this often, until the limit above,
// while the server had opened a stream within the last minute.
constexpr milliseconds RetryEvery{200};
constexpr std::chrono::seconds RetryWhileRecent{60};
// Longest wait for a sound beyond its own length: the server may start a
// stream late or be busy for a moment. Past it the server counts as stalled.
constexpr milliseconds PlayMargin{3000};
// How old the stream's position may grow while a sound waits for its end
// before the server is asked again.
constexpr milliseconds PositionRefresh{100};
// The stream is closed once no sound has played for this long, so an idle
// program shows no stream and does not keep the output device awake.
constexpr milliseconds IdleClose{2000};
// How often an open stream checks whether it has become idle.
constexpr pa_usec_t IdleCheckUs = 500000;

constexpr char ApplicationName[] = "Sebutangka";
constexpr char StreamName[] = "Bacaan";

// Set by tests only (SetPlayHook()).
std::atomic<PlayHook> playHook{nullptr};

void Pause(PlayPoint point)
{
    if (const PlayHook hook = playHook.load()) {
        hook(point);
    }
}

std::int64_t FramesToUs(std::uint64_t frames)
{
    return static_cast<std::int64_t>(frames * 1000000u / Rate);
}

// The process's sound output. The PulseAudio objects belong to the threaded
// main loop and are touched only with its lock held; the mixer and the
// connection's state are guarded by `mutex_`, taken after the loop's lock
// where both are needed and never the other way round, so callers wait on
// `changed_` without holding the loop.
class Output
{
public:
    static Output &Instance()
    {
        static Output output;
        return output;
    }

    ~Output()
    {
        pa_threaded_mainloop *loop = loop_.load();
        if (loop == nullptr) {
            return;
        }
        lib_->pa_threaded_mainloop_lock(loop);
        Close();
        lib_->pa_threaded_mainloop_unlock(loop);
        lib_->pa_threaded_mainloop_stop(loop);
        lib_->pa_threaded_mainloop_free(loop);
    }

    unsigned StopCount()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return stopCount_;
    }

    void StopAll();
    Outcome Play(std::string_view samples, unsigned stopCount, Patience patience);

private:
    enum class Link { None, Connecting, Ready, Failed };

    Output() = default;

    // Starts the main loop thread once: NoLibrary without libpulse,
    // NoServer when the loop cannot run, Heard when it runs.
    Outcome StartLoop()
    {
        std::call_once(loopStarted_, [this] {
            lib_ = LoadedPulseLibrary();
            if (lib_ == nullptr) {
                return;
            }
            pa_threaded_mainloop *loop = lib_->pa_threaded_mainloop_new();
            if (loop != nullptr && lib_->pa_threaded_mainloop_start(loop) < 0) {
                lib_->pa_threaded_mainloop_free(loop);
                loop = nullptr;
            }
            if (loop != nullptr) {
                lib_->pa_threaded_mainloop_set_name(loop, "sound output");
            }
            loop_.store(loop);
        });
        if (lib_ == nullptr) {
            return Outcome::NoLibrary;
        }
        return loop_.load() != nullptr ? Outcome::Heard : Outcome::NoServer;
    }

    void LockLoop() { lib_->pa_threaded_mainloop_lock(loop_.load()); }
    void UnlockLoop() { lib_->pa_threaded_mainloop_unlock(loop_.load()); }

    Outcome AwaitStream(unsigned stopCount, Patience patience, std::uint64_t &link);
    Outcome Queue(Voice &voice, std::uint64_t link, unsigned stopCount);
    Outcome AwaitEnd(const Voice &voice, std::uint64_t link, std::unique_lock<std::mutex> &lock);

    // With the loop locked: a fresh connection, replacing whatever is left
    // of the last one, with an empty timeline.
    void Connect()
    {
        Close();
        pa_mainloop_api *api = lib_->pa_threaded_mainloop_get_api(loop_.load());
        context_ = lib_->pa_context_new(api, ApplicationName);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++linkId_;
            mixer_.Reset();
            underflowed_ = false;
            playedUs_ = 0;
            playedAt_ = Clock::now();
            updating_ = false;
            lastSound_ = Clock::now();
            link_ = context_ != nullptr ? Link::Connecting : Link::Failed;
            changed_.notify_all();
        }
        // The state callback may run inside pa_context_connect() already.
        if (context_ != nullptr) {
            lib_->pa_context_set_state_callback(context_, &Output::OnContextState, this);
            if (lib_->pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
                SetLink(Link::Failed);
            }
        }
    }

    // With the loop locked: drops the stream and the connection.
    void Close()
    {
        if (idleCheck_ != nullptr) {
            lib_->pa_threaded_mainloop_get_api(loop_.load())->time_free(idleCheck_);
            idleCheck_ = nullptr;
        }
        if (stream_ != nullptr) {
            lib_->pa_stream_set_state_callback(stream_, nullptr, nullptr);
            lib_->pa_stream_set_write_callback(stream_, nullptr, nullptr);
            lib_->pa_stream_set_underflow_callback(stream_, nullptr, nullptr);
            lib_->pa_stream_disconnect(stream_);
            lib_->pa_stream_unref(stream_);
            stream_ = nullptr;
        }
        if (context_ != nullptr) {
            lib_->pa_context_set_state_callback(context_, nullptr, nullptr);
            lib_->pa_context_disconnect(context_);
            lib_->pa_context_unref(context_);
            context_ = nullptr;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        if (link_ != Link::None) {
            link_ = Link::Failed;
        }
        updating_ = false;
        changed_.notify_all();
    }

    // Whether `link` is still the current connection; with the loop locked,
    // the answer holds until it is unlocked.
    bool IsCurrent(std::uint64_t link)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return linkId_ == link;
    }

    // Drops connection `link` if it is still the current one: the server
    // did not answer in time.
    void Drop(std::uint64_t link)
    {
        LockLoop();
        if (IsCurrent(link)) {
            Close();
        }
        UnlockLoop();
    }

    void SetLink(Link link)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        link_ = link;
        if (link == Link::Ready) {
            wasReady_ = true;
            lastReady_ = Clock::now();
        }
        changed_.notify_all();
    }

    // With the loop locked: writes `rewrite` over the end of what the
    // stream was given.
    void WriteAgain(const Rewrite &rewrite)
    {
        if (!rewrite.bytes.empty() && stream_ != nullptr) {
            // Back over what is written again, then forward to where it was.
            lib_->pa_stream_write(stream_, rewrite.bytes.data(), rewrite.bytes.size(), nullptr,
                                  -static_cast<std::int64_t>(rewrite.bytes.size()),
                                  PA_SEEK_RELATIVE);
        }
    }

    // Asks the server where the stream's playback is; OnTiming() notes it.
    void RequestPosition(std::uint64_t link)
    {
        LockLoop();
        pa_operation *op =
            IsCurrent(link) && stream_ != nullptr
                ? lib_->pa_stream_update_timing_info(stream_, &Output::OnTiming, this)
                : nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            updating_ = op != nullptr;
        }
        if (op != nullptr) {
            lib_->pa_operation_unref(op);
        }
        UnlockLoop();
    }

    // With the loop and mutex_ locked: the first frame the server will
    // surely not have read yet, going by its last timing report and the time
    // since; past the end of the timeline when that is not known.
    std::uint64_t UnreadFrame() const
    {
        const pa_timing_info *timing =
            stream_ != nullptr ? lib_->pa_stream_get_timing_info(stream_) : nullptr;
        // Not after an underrun: the server may then have moved its write
        // position, and writing back would land elsewhere than meant.
        if (underflowed_ || timing == nullptr || timing->read_index_corrupt ||
            timing->read_index < 0) {
            return UINT64_MAX;
        }
        const pa_usec_t ahead = lib_->pa_timeval_age(&timing->timestamp) + RewriteMarginUs;
        return static_cast<std::uint64_t>(timing->read_index) / BytesPerFrame +
               ahead * Rate / 1000000u;
    }

    static void OnContextState(pa_context *context, void *self)
    {
        auto *output = static_cast<Output *>(self);
        switch (output->lib_->pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            output->OpenStream();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            output->SetLink(Link::Failed);
            break;
        default:
            break;
        }
    }

    // With the loop locked, once connected: the playback stream.
    void OpenStream()
    {
        const pa_sample_spec format{PA_SAMPLE_S16LE, Rate, static_cast<std::uint8_t>(Channels)};
        stream_ = lib_->pa_stream_new(context_, StreamName, &format, nullptr);
        if (stream_ == nullptr) {
            SetLink(Link::Failed);
            return;
        }
        const auto latency =
            static_cast<std::uint32_t>(lib_->pa_usec_to_bytes(TargetLatencyUs, &format));
        pa_buffer_attr attr;
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.tlength = latency;
        attr.prebuf = static_cast<std::uint32_t>(-1);
        attr.minreq = latency / RequestsPerLatency;
        attr.fragsize = static_cast<std::uint32_t>(-1);
        lib_->pa_stream_set_state_callback(stream_, &Output::OnStreamState, this);
        lib_->pa_stream_set_write_callback(stream_, &Output::OnWrite, this);
        lib_->pa_stream_set_underflow_callback(stream_, &Output::OnUnderflow, this);
        if (lib_->pa_stream_connect_playback(stream_, nullptr, &attr, PA_STREAM_ADJUST_LATENCY,
                                             nullptr, nullptr) < 0) {
            SetLink(Link::Failed);
        }
    }

    static void OnStreamState(pa_stream *stream, void *self)
    {
        auto *output = static_cast<Output *>(self);
        switch (output->lib_->pa_stream_get_state(stream)) {
        case PA_STREAM_READY:
            output->SetLink(Link::Ready);
            output->ScheduleIdleCheck();
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            output->SetLink(Link::Failed);
            break;
        default:
            break;
        }
    }

    // With the loop locked: the server wants `bytes` more.
    static void OnWrite(pa_stream *stream, std::size_t bytes, void *self)
    {
        auto *output = static_cast<Output *>(self);
        const PulseLibrary &lib = *output->lib_;
        void *data = nullptr;
        if (lib.pa_stream_begin_write(stream, &data, &bytes) < 0 || data == nullptr) {
            return;
        }
        bytes -= bytes % BytesPerFrame;
        if (bytes == 0) {
            lib.pa_stream_cancel_write(stream);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(output->mutex_);
            output->mixer_.Mix(static_cast<char *>(data), bytes / BytesPerFrame);
        }
        lib.pa_stream_write(stream, data, bytes, nullptr, 0, PA_SEEK_RELATIVE);
    }

    static void OnUnderflow(pa_stream *, void *self)
    {
        auto *output = static_cast<Output *>(self);
        std::lock_guard<std::mutex> lock(output->mutex_);
        output->underflowed_ = true;
    }

    static void OnTiming(pa_stream *stream, int success, void *self)
    {
        auto *output = static_cast<Output *>(self);
        pa_usec_t position = 0;
        const bool known = success != 0 && output->lib_->pa_stream_get_time(stream, &position) == 0;
        std::lock_guard<std::mutex> lock(output->mutex_);
        output->updating_ = false;
        if (known && stream == output->stream_) {
            output->playedUs_ = std::max(output->playedUs_, static_cast<std::int64_t>(position));
            output->playedAt_ = Clock::now();
        }
        output->changed_.notify_all();
    }

    void ScheduleIdleCheck()
    {
        pa_mainloop_api *api = lib_->pa_threaded_mainloop_get_api(loop_.load());
        timeval when;
        lib_->pa_timeval_add(lib_->pa_gettimeofday(&when), IdleCheckUs);
        if (idleCheck_ == nullptr) {
            idleCheck_ = api->time_new(api, &when, &Output::OnIdleCheck, this);
        } else {
            api->time_restart(idleCheck_, &when);
        }
    }

    // Closes the stream when no sound is on it, none is on its way to it,
    // and none has been for a while.
    static void OnIdleCheck(pa_mainloop_api *, pa_time_event *, const timeval *, void *self)
    {
        auto *output = static_cast<Output *>(self);
        bool idle;
        {
            std::lock_guard<std::mutex> lock(output->mutex_);
            idle = !output->mixer_.HasVoices() && output->starting_ == 0 &&
                   Clock::now() - output->lastSound_ >= IdleClose;
        }
        if (idle) {
            output->Close();
            std::lock_guard<std::mutex> lock(output->mutex_);
            output->link_ = Link::None;
        } else {
            output->ScheduleIdleCheck();
        }
    }

    std::once_flag loopStarted_;
    const PulseLibrary *lib_ = nullptr; // set once by StartLoop()
    std::atomic<pa_threaded_mainloop *> loop_{nullptr};

    // Under the loop's lock.
    pa_context *context_ = nullptr;
    pa_stream *stream_ = nullptr;
    pa_time_event *idleCheck_ = nullptr;

    // Under mutex_.
    std::mutex mutex_;
    std::condition_variable changed_; // link, position, voices or stop changed
    Link link_ = Link::None;
    std::uint64_t linkId_ = 0; // raised by every new connection
    Mixer mixer_;
    unsigned starting_ = 0;       // Play() calls not yet on the timeline nor given up
    bool underflowed_ = false;    // the stream ran dry: no writing back
    bool wasReady_ = false;       // a stream has opened in this run
    Clock::time_point lastReady_; // when a stream last opened
    std::int64_t playedUs_ = 0;   // the stream's playback position, last known
    Clock::time_point playedAt_;  // when it was learnt
    bool updating_ = false;       // a position request is on its way
    Clock::time_point lastSound_; // when a sound last played, for closing
    unsigned stopCount_ = 0;      // StopAll() calls
};

void Output::StopAll()
{
    // The stream too, when there is one: what it has been given but not yet
    // played is written again without the cut sounds.
    const bool loopRuns = loop_.load() != nullptr;
    if (loopRuns) {
        LockLoop();
    }
    Rewrite rewrite;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++stopCount_;
        rewrite = mixer_.CutAll(loopRuns && link_ == Link::Ready ? UnreadFrame() : UINT64_MAX);
        changed_.notify_all();
    }
    if (loopRuns) {
        WriteAgain(rewrite);
        UnlockLoop();
    }
}

// A connection whose stream is ready in `link`: the one that is open, one
// being opened, or a new one. A refused connection is tried again until the
// limit while the server was there a moment ago (it may be busy coming back
// from a stall); otherwise there is no server and the sound gives up at once.
Outcome Output::AwaitStream(unsigned stopCount, Patience patience, std::uint64_t &link)
{
    const bool brief = patience == Patience::Brief;
    const Clock::time_point openBy = Clock::now() + (brief ? BriefOpenLimit : OpenLimit);
    std::unique_lock<std::mutex> lock(mutex_, std::defer_lock);
    for (;;) {
        LockLoop();
        bool connect;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            connect = link_ == Link::None || link_ == Link::Failed;
        }
        if (connect) {
            Connect();
        }
        UnlockLoop();

        lock.lock();
        link = linkId_;
        changed_.wait_until(lock, openBy, [&] {
            return link_ != Link::Connecting || linkId_ != link || stopCount_ != stopCount;
        });
        if (stopCount_ != stopCount) {
            return Outcome::Stopped;
        }
        if (link_ == Link::Ready && linkId_ == link) {
            return Outcome::Heard;
        }
        const bool hung = link_ == Link::Connecting && linkId_ == link;
        const bool retry = !hung && !brief && wasReady_ &&
                           Clock::now() - lastReady_ < RetryWhileRecent &&
                           Clock::now() + RetryEvery < openBy;
        if (retry) {
            changed_.wait_for(lock, RetryEvery, [&] { return stopCount_ != stopCount; });
            lock.unlock();
            continue;
        }
        lock.unlock();
        // The server never answered: the next sound starts afresh. A brief
        // wait leaves the connection to answer later instead.
        if (hung && !brief) {
            Drop(link);
        }
        return Outcome::NoServer;
    }
}

// Puts `voice` on the timeline of connection `link`, as early as the server
// lets the stream be changed (see Mixer::Add()). Heard when it is on it;
// Stopped after a StopAll() since `stopCount`; Lost when the connection is
// gone. Either way the Play() is no longer starting.
Outcome Output::Queue(Voice &voice, std::uint64_t link, unsigned stopCount)
{
    LockLoop();
    Outcome outcome = Outcome::Lost;
    Rewrite rewrite;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        --starting_;
        lastSound_ = Clock::now();
        if (stopCount_ != stopCount) {
            outcome = Outcome::Stopped;
        } else if (linkId_ == link && link_ == Link::Ready && stream_ != nullptr) {
            outcome = Outcome::Heard;
            rewrite = mixer_.Add(voice, UnreadFrame());
        }
    }
    WriteAgain(rewrite);
    UnlockLoop();
    return outcome;
}

// With `lock` held on mutex_: waits until `voice`, on the timeline of
// connection `link`, has been heard, cut, or lost with its server.
Outcome Output::AwaitEnd(const Voice &voice, std::uint64_t link, std::unique_lock<std::mutex> &lock)
{
    const std::int64_t endUs = FramesToUs(voice.start + voice.frames);
    const Clock::time_point limit =
        Clock::now() + std::chrono::microseconds(FramesToUs(voice.frames)) + PlayMargin;
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (voice.cut) {
            return Outcome::Stopped;
        }
        if (linkId_ != link || link_ != Link::Ready) {
            return Outcome::Lost;
        }
        if (playedUs_ >= endUs) {
            return Outcome::Heard;
        }
        if (now >= limit) {
            return Outcome::Lost;
        }
        // When the end should be heard, going by the last known position.
        const Clock::time_point expected = playedAt_ + std::chrono::microseconds(endUs - playedUs_);
        if (!updating_ && (now >= expected || now - playedAt_ >= PositionRefresh)) {
            lock.unlock();
            RequestPosition(link);
            lock.lock();
            continue;
        }
        // Until the answer to a request on its way (or a while, if the
        // server is slow), else until the end is due or the position is old.
        const Clock::time_point wake =
            updating_ ? std::min(limit, now + PositionRefresh)
                      : std::min({limit, expected, playedAt_ + PositionRefresh});
        changed_.wait_until(lock, wake);
    }
}

Outcome Output::Play(std::string_view samples, unsigned stopCount, Patience patience)
{
    Voice voice;
    voice.samples = samples;
    voice.frames = samples.size() / BytesPerFrame;
    if (voice.frames == 0) {
        return Outcome::Nothing;
    }
    if (const Outcome loop = StartLoop(); loop != Outcome::Heard) {
        return loop;
    }
    {
        // From here until it is queued or gives up, the sound keeps the
        // stream from being closed as idle.
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopCount_ != stopCount) {
            return Outcome::Stopped;
        }
        ++starting_;
    }
    std::uint64_t link = 0;
    if (const Outcome ready = AwaitStream(stopCount, patience, link); ready != Outcome::Heard) {
        std::lock_guard<std::mutex> lock(mutex_);
        --starting_;
        lastSound_ = Clock::now();
        return ready;
    }
    Pause(PlayPoint::Ready);
    if (const Outcome queued = Queue(voice, link, stopCount); queued != Outcome::Heard) {
        return queued;
    }

    std::unique_lock<std::mutex> lock(mutex_);
    const Outcome outcome = AwaitEnd(voice, link, lock);
    const bool stalled = outcome == Outcome::Lost && linkId_ == link && link_ == Link::Ready;
    lock.unlock();
    Pause(PlayPoint::Ending);
    lock.lock();
    mixer_.Remove(voice, outcome == Outcome::Heard);
    lastSound_ = Clock::now();
    lock.unlock();
    if (stalled) {
        Drop(link);
    }
    return outcome;
}

} // namespace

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

unsigned StopCount()
{
    return Output::Instance().StopCount();
}

Outcome Play(std::string_view samples, unsigned stopCount, Patience patience)
{
    return Output::Instance().Play(samples, stopCount, patience);
}

void StopAll()
{
    Output::Instance().StopAll();
}

void SetPlayHook(PlayHook hook)
{
    playHook.store(hook);
}

} // namespace soundoutput
