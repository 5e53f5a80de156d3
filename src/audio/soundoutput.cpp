#include "audio/soundoutput.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <list>
#include <mutex>
#include <pulse/pulseaudio.h>
#include <vector>

namespace soundoutput {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How much sound the stream keeps queued ahead of what is being heard, the
// server's output latency included: enough to ride out a busy machine. A new
// word does not wait behind it (see Queue()), only behind its last part that
// the server has already taken.
constexpr unsigned TargetLatencyUs = 40000;
// How often the server asks for more, as a part of the latency above.
constexpr unsigned RequestsPerLatency = 4;
// A new sound is mixed into what the stream has been given but the server
// has not read yet, this far ahead of where the server was last seen
// reading (advanced by the time since), so its start is not cut.
constexpr pa_usec_t RewriteMarginUs = 8000;

// Longest wait for a sound server to accept the connection and the stream.
constexpr milliseconds OpenLimit{3000};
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

// The libpulse functions used here. The library is loaded when the first
// sound plays, not when the program starts: it brings some thirty shared
// libraries with it, which would slow the start of every program (the tool
// converting numbers among them) that never plays a sound.
#define SOUNDOUTPUT_PULSE_FUNCTIONS(X)                                                             \
    X(pa_context_connect)                                                                          \
    X(pa_context_disconnect)                                                                       \
    X(pa_context_get_state)                                                                        \
    X(pa_context_new)                                                                              \
    X(pa_context_set_state_callback)                                                               \
    X(pa_context_unref)                                                                            \
    X(pa_gettimeofday)                                                                             \
    X(pa_operation_unref)                                                                          \
    X(pa_stream_begin_write)                                                                       \
    X(pa_stream_cancel_write)                                                                      \
    X(pa_stream_connect_playback)                                                                  \
    X(pa_stream_disconnect)                                                                        \
    X(pa_stream_get_state)                                                                         \
    X(pa_stream_get_time)                                                                          \
    X(pa_stream_get_timing_info)                                                                   \
    X(pa_stream_new)                                                                               \
    X(pa_stream_set_state_callback)                                                                \
    X(pa_stream_set_underflow_callback)                                                            \
    X(pa_stream_set_write_callback)                                                                \
    X(pa_stream_unref)                                                                             \
    X(pa_stream_update_timing_info)                                                                \
    X(pa_stream_write)                                                                             \
    X(pa_threaded_mainloop_free)                                                                   \
    X(pa_threaded_mainloop_get_api)                                                                \
    X(pa_threaded_mainloop_lock)                                                                   \
    X(pa_threaded_mainloop_new)                                                                    \
    X(pa_threaded_mainloop_set_name)                                                               \
    X(pa_threaded_mainloop_start)                                                                  \
    X(pa_threaded_mainloop_stop)                                                                   \
    X(pa_threaded_mainloop_unlock)                                                                 \
    X(pa_timeval_add)                                                                              \
    X(pa_timeval_age)                                                                              \
    X(pa_usec_to_bytes)

struct PulseLibrary
{
#define SOUNDOUTPUT_DECLARE(name) decltype(&::name) name = nullptr;
    SOUNDOUTPUT_PULSE_FUNCTIONS(SOUNDOUTPUT_DECLARE)
#undef SOUNDOUTPUT_DECLARE

    // Loads the library and finds every function; false if any is missing.
    bool Load()
    {
        void *handle = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            return false;
        }
        bool all = true;
#define SOUNDOUTPUT_FIND(name)                                                                     \
    name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                              \
    all = all && name != nullptr;
        SOUNDOUTPUT_PULSE_FUNCTIONS(SOUNDOUTPUT_FIND)
#undef SOUNDOUTPUT_FIND
        return all; // the library stays loaded for the rest of the run
    }

    // The library's name with its ABI version, as Debian's libpulse0 has it.
    static constexpr char LibraryName[] = "libpulse.so.0";
};

// Filled by the first StartLoop(), read-only afterwards.
PulseLibrary lib;

// One sound on the stream's timeline. It lives on the stack of its Play()
// call, which takes it out of the mixer before returning.
struct Voice
{
    std::string_view samples;
    std::uint64_t start = 0;  // first frame on the stream's timeline
    std::uint64_t frames = 0; // length in frames
    bool cut = false;         // StopAll() silenced it
};

std::int64_t FramesToUs(std::uint64_t frames)
{
    return static_cast<std::int64_t>(frames * 1000000u / Rate);
}

std::int16_t SampleAt(const char *p)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(
        static_cast<unsigned char>(p[0]) | (static_cast<unsigned>(p[1]) << 8)));
}

// The process's sound output. The PulseAudio objects belong to the threaded
// main loop and are touched only with its lock held; the mixer's state is
// guarded by `mutex_`, taken after the loop's lock where both are needed and
// never the other way round, so callers wait on `changed_` without holding
// the loop.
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
        if (loop_ == nullptr) {
            return;
        }
        lib.pa_threaded_mainloop_lock(loop_);
        Close();
        lib.pa_threaded_mainloop_unlock(loop_);
        lib.pa_threaded_mainloop_stop(loop_);
        lib.pa_threaded_mainloop_free(loop_);
    }

    unsigned StopCount()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return stopCount_;
    }

    void StopAll()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++stopCount_;
        for (Voice *voice : voices_) {
            voice->cut = true;
        }
        changed_.notify_all();
    }

    Outcome Play(std::string_view samples, unsigned stopCount);

private:
    enum class Link { None, Connecting, Ready, Failed };

    Output() = default;

    // Starts the main loop thread once; false when it cannot run.
    bool StartLoop()
    {
        std::call_once(loopStarted_, [this] {
            if (!lib.Load()) {
                return;
            }
            pa_threaded_mainloop *loop = lib.pa_threaded_mainloop_new();
            if (loop != nullptr && lib.pa_threaded_mainloop_start(loop) < 0) {
                lib.pa_threaded_mainloop_free(loop);
                loop = nullptr;
            }
            if (loop != nullptr) {
                lib.pa_threaded_mainloop_set_name(loop, "sound output");
            }
            loop_ = loop;
        });
        return loop_ != nullptr;
    }

    // With the loop locked: a fresh connection, replacing whatever is left
    // of the last one.
    void Connect()
    {
        Close();
        pa_mainloop_api *api = lib.pa_threaded_mainloop_get_api(loop_);
        context_ = lib.pa_context_new(api, ApplicationName);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++linkId_;
            written_ = 0;
            heardEnd_ = 0;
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
            lib.pa_context_set_state_callback(context_, &Output::OnContextState, this);
            if (lib.pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
                SetLink(Link::Failed);
            }
        }
    }

    // With the loop locked: drops the stream and the connection.
    void Close()
    {
        if (idleCheck_ != nullptr) {
            lib.pa_threaded_mainloop_get_api(loop_)->time_free(idleCheck_);
            idleCheck_ = nullptr;
        }
        if (stream_ != nullptr) {
            lib.pa_stream_set_state_callback(stream_, nullptr, nullptr);
            lib.pa_stream_set_write_callback(stream_, nullptr, nullptr);
            lib.pa_stream_set_underflow_callback(stream_, nullptr, nullptr);
            lib.pa_stream_disconnect(stream_);
            lib.pa_stream_unref(stream_);
            stream_ = nullptr;
        }
        if (context_ != nullptr) {
            lib.pa_context_set_state_callback(context_, nullptr, nullptr);
            lib.pa_context_disconnect(context_);
            lib.pa_context_unref(context_);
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
        lib.pa_threaded_mainloop_lock(loop_);
        if (IsCurrent(link)) {
            Close();
        }
        lib.pa_threaded_mainloop_unlock(loop_);
    }

    void NoteReady()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wasReady_ = true;
        lastReady_ = Clock::now();
    }

    void SetLink(Link link)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        link_ = link;
        changed_.notify_all();
    }

    // Asks the server where the stream's playback is; OnTiming() notes it.
    void RequestPosition(std::uint64_t link)
    {
        lib.pa_threaded_mainloop_lock(loop_);
        pa_operation *op = IsCurrent(link) && stream_ != nullptr
                               ? lib.pa_stream_update_timing_info(stream_, &Output::OnTiming, this)
                               : nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            updating_ = op != nullptr;
        }
        if (op != nullptr) {
            lib.pa_operation_unref(op);
        }
        lib.pa_threaded_mainloop_unlock(loop_);
    }

    // Mixes the next `frames` frames of the timeline into `out`, with the
    // mixer locked.
    void Mix(char *out, std::size_t frames)
    {
        mix_.assign(frames * Channels, 0);
        const std::uint64_t begin = written_;
        const std::uint64_t end = written_ + frames;
        for (const Voice *voice : voices_) {
            const std::uint64_t from = std::max(begin, voice->start);
            const std::uint64_t to = std::min(end, voice->start + voice->frames);
            if (voice->cut || from >= to) {
                continue;
            }
            const char *in = voice->samples.data() + (from - voice->start) * BytesPerFrame;
            std::int32_t *acc = mix_.data() + (from - begin) * Channels;
            for (std::uint64_t i = 0; i < (to - from) * Channels; ++i) {
                acc[i] += SampleAt(in + 2 * i);
            }
        }
        for (std::size_t i = 0; i < mix_.size(); ++i) {
            const std::int32_t v = std::clamp<std::int32_t>(mix_[i], INT16_MIN, INT16_MAX);
            const auto u = static_cast<std::uint16_t>(v);
            out[2 * i] = static_cast<char>(u & 0xff);
            out[2 * i + 1] = static_cast<char>(u >> 8);
        }
        written_ = end;
    }

    // Puts `voice` on the timeline of connection `link`, as early as the
    // server lets the stream be changed: at the first frame it has not read
    // yet (with a margin), where the sound it was given is written again with
    // the voice mixed in; or after everything given so far. False when the
    // connection is gone.
    bool Queue(Voice &voice, std::uint64_t link)
    {
        lib.pa_threaded_mainloop_lock(loop_);
        std::vector<char> again;
        bool queued = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (linkId_ == link && link_ == Link::Ready && stream_ != nullptr) {
                queued = true;
                // Never before the end of a sound that has been heard, so
                // words played one after the other cannot overlap.
                voice.start = std::min(written_, std::max(heardEnd_, UnreadFrame()));
                voices_.push_back(&voice);
                lastSound_ = Clock::now();
                if (voice.start < written_) {
                    const std::uint64_t end = written_;
                    again.resize((end - voice.start) * BytesPerFrame);
                    written_ = voice.start;
                    Mix(again.data(), end - voice.start);
                }
            }
        }
        if (!again.empty()) {
            // Back over what is written again, then forward to where it was.
            lib.pa_stream_write(stream_, again.data(), again.size(), nullptr,
                                -static_cast<std::int64_t>(again.size()), PA_SEEK_RELATIVE);
        }
        lib.pa_threaded_mainloop_unlock(loop_);
        return queued;
    }

    // With the loop locked: the first frame the server will surely not have
    // read yet, going by its last timing report and the time since; past the
    // end of the timeline when that is not known.
    std::uint64_t UnreadFrame() const
    {
        const pa_timing_info *timing = lib.pa_stream_get_timing_info(stream_);
        // Not after an underrun: the server may then have moved its write
        // position, and writing back would land elsewhere than meant.
        if (underflowed_ || timing == nullptr || timing->read_index_corrupt ||
            timing->read_index < 0) {
            return UINT64_MAX;
        }
        const pa_usec_t ahead = lib.pa_timeval_age(&timing->timestamp) + RewriteMarginUs;
        return static_cast<std::uint64_t>(timing->read_index) / BytesPerFrame +
               ahead * Rate / 1000000u;
    }

    static void OnContextState(pa_context *context, void *self)
    {
        auto *output = static_cast<Output *>(self);
        switch (lib.pa_context_get_state(context)) {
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
        stream_ = lib.pa_stream_new(context_, StreamName, &format, nullptr);
        if (stream_ == nullptr) {
            SetLink(Link::Failed);
            return;
        }
        const auto latency =
            static_cast<std::uint32_t>(lib.pa_usec_to_bytes(TargetLatencyUs, &format));
        pa_buffer_attr attr;
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.tlength = latency;
        attr.prebuf = static_cast<std::uint32_t>(-1);
        attr.minreq = latency / RequestsPerLatency;
        attr.fragsize = static_cast<std::uint32_t>(-1);
        lib.pa_stream_set_state_callback(stream_, &Output::OnStreamState, this);
        lib.pa_stream_set_write_callback(stream_, &Output::OnWrite, this);
        lib.pa_stream_set_underflow_callback(stream_, &Output::OnUnderflow, this);
        if (lib.pa_stream_connect_playback(stream_, nullptr, &attr, PA_STREAM_ADJUST_LATENCY,
                                           nullptr, nullptr) < 0) {
            SetLink(Link::Failed);
        }
    }

    static void OnStreamState(pa_stream *stream, void *self)
    {
        auto *output = static_cast<Output *>(self);
        switch (lib.pa_stream_get_state(stream)) {
        case PA_STREAM_READY:
            output->SetLink(Link::Ready);
            output->NoteReady();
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
            output->Mix(static_cast<char *>(data), bytes / BytesPerFrame);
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
        const bool known = success != 0 && lib.pa_stream_get_time(stream, &position) == 0;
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
        pa_mainloop_api *api = lib.pa_threaded_mainloop_get_api(loop_);
        timeval when;
        lib.pa_timeval_add(lib.pa_gettimeofday(&when), IdleCheckUs);
        if (idleCheck_ == nullptr) {
            idleCheck_ = api->time_new(api, &when, &Output::OnIdleCheck, this);
        } else {
            api->time_restart(idleCheck_, &when);
        }
    }

    static void OnIdleCheck(pa_mainloop_api *, pa_time_event *, const timeval *, void *self)
    {
        auto *output = static_cast<Output *>(self);
        bool idle;
        {
            std::lock_guard<std::mutex> lock(output->mutex_);
            idle = output->voices_.empty() && Clock::now() - output->lastSound_ >= IdleClose;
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
    pa_threaded_mainloop *loop_ = nullptr;

    // Under the loop's lock.
    pa_context *context_ = nullptr;
    pa_stream *stream_ = nullptr;
    pa_time_event *idleCheck_ = nullptr;

    // Under mutex_.
    std::mutex mutex_;
    std::condition_variable changed_; // link, position, voices or stop changed
    Link link_ = Link::None;
    std::uint64_t linkId_ = 0; // raised by every new connection
    std::list<Voice *> voices_;
    std::uint64_t written_ = 0;     // frames handed to the stream so far
    std::uint64_t heardEnd_ = 0;    // end of the latest sound heard
    bool underflowed_ = false;      // the stream ran dry: no writing back
    bool wasReady_ = false;         // a stream has opened in this run
    Clock::time_point lastReady_;   // when a stream last opened
    std::int64_t playedUs_ = 0;     // the stream's playback position, last known
    Clock::time_point playedAt_;    // when it was learnt
    bool updating_ = false;         // a position request is on its way
    Clock::time_point lastSound_;   // when a sound last played, for closing
    unsigned stopCount_ = 0;        // StopAll() calls
    std::vector<std::int32_t> mix_; // Mix()'s sums, kept to save allocations
};

Outcome Output::Play(std::string_view samples, unsigned stopCount)
{
    Voice voice;
    voice.samples = samples;
    voice.frames = samples.size() / BytesPerFrame;
    if (voice.frames == 0) {
        return Outcome::Nothing;
    }
    if (!StartLoop()) {
        return Outcome::NoServer;
    }

    // A connection: the one that is open, one being opened, or a new one.
    // A refused connection is tried again until the limit while the server
    // was there a moment ago (it may be busy coming back from a stall);
    // otherwise there is no server and the sound gives up at once.
    const Clock::time_point openBy = Clock::now() + OpenLimit;
    std::unique_lock<std::mutex> lock(mutex_, std::defer_lock);
    std::uint64_t link = 0;
    for (;;) {
        lib.pa_threaded_mainloop_lock(loop_);
        bool connect;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            connect = link_ == Link::None || link_ == Link::Failed;
        }
        if (connect) {
            Connect();
        }
        lib.pa_threaded_mainloop_unlock(loop_);

        lock.lock();
        link = linkId_;
        changed_.wait_until(lock, openBy, [&] {
            return link_ != Link::Connecting || linkId_ != link || stopCount_ != stopCount;
        });
        if (stopCount_ != stopCount) {
            return Outcome::Stopped;
        }
        if (link_ == Link::Ready && linkId_ == link) {
            break;
        }
        const bool hung = link_ == Link::Connecting && linkId_ == link;
        const bool retry = !hung && wasReady_ && Clock::now() - lastReady_ < RetryWhileRecent &&
                           Clock::now() + RetryEvery < openBy;
        if (retry) {
            changed_.wait_for(lock, RetryEvery, [&] { return stopCount_ != stopCount; });
            lock.unlock();
            continue;
        }
        lock.unlock();
        if (hung) {
            Drop(link); // the server never answered; the next sound starts afresh
        }
        return Outcome::NoServer;
    }

    lock.unlock();
    if (!Queue(voice, link)) {
        return Outcome::Lost;
    }
    lock.lock();
    const std::int64_t endUs = FramesToUs(voice.start + voice.frames);
    const Clock::time_point limit =
        Clock::now() + std::chrono::microseconds(FramesToUs(voice.frames)) + PlayMargin;

    Outcome outcome;
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (voice.cut) {
            outcome = Outcome::Stopped;
            break;
        }
        if (linkId_ != link || link_ != Link::Ready) {
            outcome = Outcome::Lost;
            break;
        }
        if (playedUs_ >= endUs) {
            outcome = Outcome::Heard;
            break;
        }
        if (now >= limit) {
            outcome = Outcome::Lost;
            break;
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
    voices_.remove(&voice);
    lastSound_ = Clock::now();
    if (outcome == Outcome::Heard) {
        heardEnd_ = std::max(heardEnd_, voice.start + voice.frames);
    }
    const bool stalled = outcome == Outcome::Lost && linkId_ == link && link_ == Link::Ready;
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
    }
    return "?";
}

unsigned StopCount()
{
    return Output::Instance().StopCount();
}

Outcome Play(std::string_view samples, unsigned stopCount)
{
    return Output::Instance().Play(samples, stopCount);
}

void StopAll()
{
    Output::Instance().StopAll();
}

} // namespace soundoutput
