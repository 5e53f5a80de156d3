// The libpulse stream behind the player (pulseconnection.h) and its
// connection's state machine: the context and the stream opened, the
// server's requests for frames, its timing reports and the idle timer, all
// on libpulse's threaded main loop, whose lock is the connection's lock.
#include "audio/pulseconnection.h"

#include "audio/pulselibrary.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace soundoutput {

namespace {

// How much sound the stream keeps queued ahead of what is being heard, the
// server's output latency included, and how often the server asks for more,
// as a part of it. A new word does not wait behind what is queued (it is
// written over the unread part, see UnreadFrame()), so a deep queue costs no
// gap; it lets the stream ride out a busy machine. PipeWire keeps about half
// of it as its own latency and asks for the rest in blocks of two quanta
// (43 ms at 48 kHz). Measured with two busy loops beside the window's reading
// (scripts/bench-reading.sh): the server's requests now and then come 80 to
// 100 ms late, and at 150 ms (80 ms left in the stream) the stream ran dry in
// 3 of 10 readings, twice with a hole in a word; at 250 ms (130 ms in the
// stream), never in 20. The cost is the first word of a new stream: `terbilang
// --speak 1` sounds about 155 ms after its start, against 105 ms at 150 ms
// (scripts/bench-speak.sh).
constexpr unsigned TargetLatencyUs = 250000;
constexpr unsigned RequestsPerLatency = 20;
// A new sound is mixed into what the stream has been given but the server
// has not read yet, this far ahead of where the server was last seen
// reading (advanced by the time since), so its start is not cut. The server
// reads a quantum of its graph at a time (1024 frames at 48 kHz, 21 ms, by
// default on PipeWire), and on a busy machine its report of where it reads
// may lag behind its reading: with 25 ms, 2 of 10 busy readings had a word
// whose start was written where the server had already read (a hole 20 ms
// into the word); with 60 ms, 1 of 30. A word in time goes at the end of
// the one before whatever this is (the player leaves it ReturnLead for that);
// the margin only delays a late one.
constexpr pa_usec_t RewriteMarginUs = 60000;

constexpr char ApplicationName[] = "Sebutangka";
constexpr char StreamName[] = "Bacaan";

class PulseConnection final : public Connection
{
public:
    ~PulseConnection() override
    {
        pa_threaded_mainloop *loop = loop_;
        if (loop == nullptr) {
            return;
        }
        lib_->pa_threaded_mainloop_lock(loop);
        Close();
        lib_->pa_threaded_mainloop_unlock(loop);
        lib_->pa_threaded_mainloop_stop(loop);
        lib_->pa_threaded_mainloop_free(loop);
    }

    // Called once, by the player.
    Outcome Start() override
    {
        lib_ = LoadedPulseLibrary();
        if (lib_ == nullptr) {
            return Outcome::NoLibrary;
        }
        pa_threaded_mainloop *loop = lib_->pa_threaded_mainloop_new();
        if (loop != nullptr && lib_->pa_threaded_mainloop_start(loop) < 0) {
            lib_->pa_threaded_mainloop_free(loop);
            loop = nullptr;
        }
        if (loop == nullptr) {
            return Outcome::NoServer;
        }
        lib_->pa_threaded_mainloop_set_name(loop, "sound output");
        loop_ = loop;
        return Outcome::Heard;
    }

    void Lock() override { lib_->pa_threaded_mainloop_lock(loop_); }
    void Unlock() override { lib_->pa_threaded_mainloop_unlock(loop_); }

    void Open(ConnectionEvents &events) override
    {
        Close();
        events_ = &events;
        pa_mainloop_api *api = lib_->pa_threaded_mainloop_get_api(loop_);
        context_ = lib_->pa_context_new(api, ApplicationName);
        if (context_ == nullptr) {
            events.OnFailed();
            return;
        }
        // The state callback may run inside pa_context_connect() already.
        lib_->pa_context_set_state_callback(context_, &PulseConnection::OnContextState, this);
        if (lib_->pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            events.OnFailed();
        }
    }

    void Close() override
    {
        if (idleCheck_ != nullptr) {
            lib_->pa_threaded_mainloop_get_api(loop_)->time_free(idleCheck_);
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
        events_ = nullptr;
    }

    std::uint64_t UnreadFrame() override
    {
        const pa_timing_info *timing =
            stream_ != nullptr ? lib_->pa_stream_get_timing_info(stream_) : nullptr;
        if (timing == nullptr || timing->read_index_corrupt || timing->read_index < 0) {
            return UINT64_MAX;
        }
        const pa_usec_t ahead = lib_->pa_timeval_age(&timing->timestamp) + RewriteMarginUs;
        return static_cast<std::uint64_t>(timing->read_index) / BytesPerFrame +
               ahead * Rate / 1000000u;
    }

    void WriteAgain(std::string_view bytes) override
    {
        if (!bytes.empty() && stream_ != nullptr) {
            // Back over what is written again, then forward to where it was.
            lib_->pa_stream_write(stream_, bytes.data(), bytes.size(), nullptr,
                                  -static_cast<std::int64_t>(bytes.size()), PA_SEEK_RELATIVE);
        }
    }

    bool RequestPosition() override
    {
        pa_operation *op =
            stream_ != nullptr
                ? lib_->pa_stream_update_timing_info(stream_, &PulseConnection::OnTiming, this)
                : nullptr;
        if (op == nullptr) {
            return false;
        }
        lib_->pa_operation_unref(op);
        return true;
    }

private:
    static void OnContextState(pa_context *context, void *self)
    {
        auto *connection = static_cast<PulseConnection *>(self);
        switch (connection->lib_->pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            connection->OpenStream();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            connection->Failed();
            break;
        default:
            break;
        }
    }

    void Failed()
    {
        if (events_ != nullptr) {
            events_->OnFailed();
        }
    }

    // Once connected: the playback stream.
    void OpenStream()
    {
        const pa_sample_spec format{PA_SAMPLE_S16LE, Rate, static_cast<std::uint8_t>(Channels)};
        stream_ = lib_->pa_stream_new(context_, StreamName, &format, nullptr);
        if (stream_ == nullptr) {
            Failed();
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
        lib_->pa_stream_set_state_callback(stream_, &PulseConnection::OnStreamState, this);
        lib_->pa_stream_set_write_callback(stream_, &PulseConnection::OnWrite, this);
        lib_->pa_stream_set_underflow_callback(stream_, &PulseConnection::OnUnderflow, this);
        if (lib_->pa_stream_connect_playback(stream_, nullptr, &attr, PA_STREAM_ADJUST_LATENCY,
                                             nullptr, nullptr) < 0) {
            Failed();
        }
    }

    static void OnStreamState(pa_stream *stream, void *self)
    {
        auto *connection = static_cast<PulseConnection *>(self);
        switch (connection->lib_->pa_stream_get_state(stream)) {
        case PA_STREAM_READY:
            connection->ScheduleIdleCheck();
            if (connection->events_ != nullptr) {
                connection->events_->OnOpened();
            }
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            connection->Failed();
            break;
        default:
            break;
        }
    }

    // The server wants `bytes` more.
    static void OnWrite(pa_stream *stream, std::size_t bytes, void *self)
    {
        auto *connection = static_cast<PulseConnection *>(self);
        const PulseLibrary &lib = *connection->lib_;
        void *data = nullptr;
        if (connection->events_ == nullptr ||
            lib.pa_stream_begin_write(stream, &data, &bytes) < 0 || data == nullptr) {
            return;
        }
        bytes -= bytes % BytesPerFrame;
        if (bytes == 0) {
            lib.pa_stream_cancel_write(stream);
            return;
        }
        connection->events_->OnFill(static_cast<char *>(data), bytes / BytesPerFrame);
        lib.pa_stream_write(stream, data, bytes, nullptr, 0, PA_SEEK_RELATIVE);
    }

    static void OnUnderflow(pa_stream *, void *self)
    {
        auto *connection = static_cast<PulseConnection *>(self);
        if (connection->events_ != nullptr) {
            connection->events_->OnUnderflow();
        }
    }

    static void OnTiming(pa_stream *stream, int success, void *self)
    {
        auto *connection = static_cast<PulseConnection *>(self);
        if (stream != connection->stream_ || connection->events_ == nullptr) {
            return; // an answer about a stream that has gone
        }
        const PulseLibrary &lib = *connection->lib_;
        pa_usec_t heardUs = 0;
        const pa_timing_info *timing = lib.pa_stream_get_timing_info(stream);
        const bool known = success != 0 && timing != nullptr && !timing->read_index_corrupt &&
                           timing->read_index >= 0 && lib.pa_stream_get_time(stream, &heardUs) == 0;
        const std::uint64_t read =
            known ? static_cast<std::uint64_t>(timing->read_index) / BytesPerFrame : 0;
        const std::uint64_t heard = known ? heardUs * Rate / 1000000u : 0;
        connection->events_->OnPosition(known, read, heard);
    }

    void ScheduleIdleCheck()
    {
        pa_mainloop_api *api = lib_->pa_threaded_mainloop_get_api(loop_);
        timeval when;
        lib_->pa_timeval_add(lib_->pa_gettimeofday(&when),
                             static_cast<pa_usec_t>(IdleCheckEvery.count()) * 1000u);
        if (idleCheck_ == nullptr) {
            idleCheck_ = api->time_new(api, &when, &PulseConnection::OnIdleCheck, this);
        } else {
            api->time_restart(idleCheck_, &when);
        }
    }

    // Asks the player whether to close; it calls Close() if so, which frees
    // this timer, else the timer goes again.
    static void OnIdleCheck(pa_mainloop_api *, pa_time_event *, const timeval *, void *self)
    {
        auto *connection = static_cast<PulseConnection *>(self);
        if (connection->events_ != nullptr) {
            connection->events_->OnIdleCheck();
        }
        if (connection->idleCheck_ != nullptr) {
            connection->ScheduleIdleCheck();
        }
    }

    const PulseLibrary *lib_ = nullptr;
    pa_threaded_mainloop *loop_ = nullptr;
    // Under the loop's lock.
    ConnectionEvents *events_ = nullptr;
    pa_context *context_ = nullptr;
    pa_stream *stream_ = nullptr;
    pa_time_event *idleCheck_ = nullptr;
};

} // namespace

std::unique_ptr<Connection> NewPulseConnection()
{
    return std::make_unique<PulseConnection>();
}

} // namespace soundoutput
