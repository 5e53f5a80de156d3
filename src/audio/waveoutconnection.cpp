// The waveOut backend: the stream's blocks, its position and its failures.
// A block once given to waveOut cannot be written again, so the connection
// only appends (UnreadFrame() is UINT64_MAX) and a new sound starts where the
// blocks given so far end: the ring is kept short, BlocksAhead blocks of
// 10 ms, which is the most a sound started from silence waits.
#include "audio/waveoutconnection.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

// mmsystem.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
// clang-format on

namespace soundoutput {

namespace {

// Frames in one block given to waveOut, and how many blocks are given ahead
// of what is playing: fewer starve the device on a busy machine (with 4, a
// reading came out chopped while the machine built software), more delay a
// sound started from silence. They also decide the joins: Play() returns
// ReturnLead (80 ms) before a word's end, and the next word is placed right
// at that end only if the block holding it has not been given yet. With 8
// blocks (80 ms) it mostly has, and a reading's words come about 8 ms apart
// (bench-windows-window.sh); fewer blocks join them, more risk running dry.
constexpr unsigned BlockFrames = Rate / 100; // 10 ms
constexpr std::size_t BlocksAhead = 8;
constexpr std::size_t RingBlocks = 16;
// How often the feeding thread looks at the ring when the device says nothing.
constexpr DWORD FeedEveryMs = 5;

class WaveOutConnection final : public Connection
{
public:
    ~WaveOutConnection() override
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            quit_ = true;
            CloseDevice();
        }
        if (thread_.joinable()) {
            ::SetEvent(wake_);
            thread_.join();
        }
        if (wake_ != nullptr) {
            ::CloseHandle(wake_);
        }
    }

    Outcome Start() override
    {
        wake_ = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (wake_ == nullptr) {
            return Outcome::NoServer;
        }
        thread_ = std::thread([this] { Feed(); });
        return Outcome::Heard;
    }

    void Lock() override { mutex_.lock(); }
    void Unlock() override { mutex_.unlock(); }

    void Open(ConnectionEvents &events) override
    {
        CloseDevice();
        events_ = &events;
        WAVEFORMATEX format = {};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = Channels;
        format.nSamplesPerSec = Rate;
        format.wBitsPerSample = 16;
        format.nBlockAlign = BytesPerFrame;
        format.nAvgBytesPerSec = Rate * BytesPerFrame;
        HWAVEOUT wave = nullptr;
        if (::waveOutOpen(&wave, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(wake_), 0,
                          CALLBACK_EVENT) != MMSYSERR_NOERROR) {
            events.OnFailed(); // no device, or none that plays this
            return;
        }
        wave_ = wave;
        given_ = 0;
        returned_ = 0;
        for (std::size_t i = 0; i < RingBlocks; ++i) {
            blocks_[i].assign(BlockFrames * BytesPerFrame, '\0');
            headers_[i] = WAVEHDR{};
            headers_[i].lpData = blocks_[i].data();
            headers_[i].dwBufferLength = static_cast<DWORD>(blocks_[i].size());
            ::waveOutPrepareHeader(wave_, &headers_[i], sizeof headers_[i]);
        }
        nextIdleCheck_ = std::chrono::steady_clock::now() + IdleCheckEvery;
        events.OnOpened();
        ::SetEvent(wake_); // the first blocks at once
    }

    void Close() override { CloseDevice(); }

    std::uint64_t UnreadFrame() override { return UINT64_MAX; }
    void WriteAgain(std::string_view) override {}

    bool RequestPosition() override
    {
        if (wave_ == nullptr) {
            return false;
        }
        MMTIME time = {};
        time.wType = TIME_SAMPLES;
        const bool known = ::waveOutGetPosition(wave_, &time, sizeof time) == MMSYSERR_NOERROR &&
                           (time.wType == TIME_SAMPLES || time.wType == TIME_BYTES);
        const std::uint64_t heard = !known                     ? 0
                                    : time.wType == TIME_BYTES ? time.u.cb / BytesPerFrame
                                                               : time.u.sample;
        // Frames once given cannot be written again, so what the device
        // has played is what counts as read: the player then returns a word
        // while the ring still holds its end, and the next word follows it
        // sample for sample.
        events_->OnPosition(known, heard, heard);
        return true;
    }

private:
    // With mutex_ held: gives the device up; no more events.
    void CloseDevice()
    {
        if (wave_ == nullptr) {
            return;
        }
        ::waveOutReset(wave_);
        for (std::size_t i = 0; i < RingBlocks; ++i) {
            ::waveOutUnprepareHeader(wave_, &headers_[i], sizeof headers_[i]);
        }
        ::waveOutClose(wave_);
        wave_ = nullptr;
        events_ = nullptr;
    }

    // The feeding thread: keeps BlocksAhead blocks of the mixer's frames
    // given to the device, tells the player when the device fails, and asks
    // it about every IdleCheckEvery whether the stream is idle.
    void Feed()
    {
        // Sound is the one thing here that cannot wait for a busy machine;
        // without the right to raise it, the thread keeps its priority.
        ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
        for (;;) {
            ::WaitForSingleObject(wake_, FeedEveryMs);
            std::lock_guard<std::mutex> lock(mutex_);
            if (quit_) {
                return;
            }
            if (wave_ == nullptr) {
                continue;
            }
            while (returned_ < given_ && (headers_[returned_ % RingBlocks].dwFlags & WHDR_DONE)) {
                ++returned_;
            }
            if (returned_ == given_ && given_ > 0) {
                events_->OnUnderflow(); // the device played everything it had
            }
            while (wave_ != nullptr && given_ - returned_ < BlocksAhead) {
                WAVEHDR &header = headers_[given_ % RingBlocks];
                events_->OnFill(header.lpData, BlockFrames);
                header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
                if (::waveOutWrite(wave_, &header, sizeof header) != MMSYSERR_NOERROR) {
                    ConnectionEvents *events = events_;
                    CloseDevice(); // the device went away
                    events->OnFailed();
                    break;
                }
                ++given_;
            }
            if (wave_ != nullptr && std::chrono::steady_clock::now() >= nextIdleCheck_) {
                nextIdleCheck_ = std::chrono::steady_clock::now() + IdleCheckEvery;
                events_->OnIdleCheck();
            }
        }
    }

    std::mutex mutex_;      // the connection's lock (Lock())
    HANDLE wake_ = nullptr; // set by waveOut as each block comes back
    std::thread thread_;
    bool quit_ = false;
    ConnectionEvents *events_ = nullptr;
    HWAVEOUT wave_ = nullptr;
    std::array<std::string, RingBlocks> blocks_;
    std::array<WAVEHDR, RingBlocks> headers_{};
    std::uint64_t given_ = 0;    // blocks given to the device
    std::uint64_t returned_ = 0; // blocks it has given back, played
    std::chrono::steady_clock::time_point nextIdleCheck_;
};

} // namespace

std::unique_ptr<Connection> NewWaveOutConnection()
{
    return std::make_unique<WaveOutConnection>();
}

} // namespace soundoutput
