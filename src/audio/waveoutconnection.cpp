// The waveOut backend: the stream's blocks, its position and its failures.
// A block once given to waveOut cannot be written again, so the connection
// only appends (UnreadFrame() is UINT64_MAX) and a new sound starts where the
// blocks given so far end. Words still join sample for sample: a block ends
// where a word ends, and silence is given only as the device is about to run
// out, so the next word, asked for as its last block is given, finds the
// timeline still at that word's end.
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

// Frames in one block given to waveOut, and how many blocks of sound are
// given ahead of what is playing: fewer starve the device on a busy machine
// (with 4 and a thread of normal priority, a reading came out chopped while
// the machine built software), more delay Esc. Of silence, one block: a
// sound started from silence then waits at most 10 ms, and the next word of
// a reading has the time of BlocksAhead - 1 blocks to come after its last
// word's end was given (bench-windows-window.sh: the words of 36 nines come
// joined, with and without two busy loops beside it).
constexpr unsigned BlockFrames = Rate / 100; // 10 ms
constexpr std::size_t BlocksAhead = 8;
constexpr std::size_t SilenceBlocksAhead = 1;
constexpr std::size_t RingBlocks = 16;
// How long a device may play after the position it reports: 150 ms.
constexpr std::uint64_t OutputAllowanceFrames = Rate * 150 / 1000;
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
        returnedFrames_ = 0;
        for (std::size_t i = 0; i < RingBlocks; ++i) {
            blocks_[i].assign(BlockFrames * BytesPerFrame, '\0');
            headers_[i] = WAVEHDR{};
            headers_[i].lpData = blocks_[i].data();
            headers_[i].dwBufferLength = static_cast<DWORD>(blocks_[i].size());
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
        // Read: what the device has given back, as a server's read index.
        // Heard: the device's position less OutputAllowanceFrames, since the
        // position runs ahead of the speakers by buffers waveOut does not
        // tell of (under wine, its pulse stream's); a program ending on
        // AwaitHeard() then does not cut its last word short.
        TakeBackPlayed();
        events_->OnPosition(known, returnedFrames_,
                            heard > OutputAllowanceFrames ? heard - OutputAllowanceFrames : 0);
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

    // With mutex_ held: counts the blocks the device has given back.
    void TakeBackPlayed()
    {
        while (returned_ < given_ && (headers_[returned_ % RingBlocks].dwFlags & WHDR_DONE)) {
            WAVEHDR &header = headers_[returned_ % RingBlocks];
            returnedFrames_ += header.dwBufferLength / BytesPerFrame;
            ::waveOutUnprepareHeader(wave_, &header, sizeof header);
            ++returned_;
        }
    }

    // The feeding thread: keeps BlocksAhead blocks of the mixer's frames
    // given to the device, tells the player when the device fails, and asks
    // it about every IdleCheckEvery whether the stream is idle.
    void Feed()
    {
        // Sound is the one thing here that cannot wait for a busy machine;
        // without the right to raise it, the thread keeps its priority.
        ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
        // The first call into waveOut loads the audio driver (a third of a
        // second under wine): here, not in the first word's Open().
        ::waveOutGetNumDevs();
        for (;;) {
            ::WaitForSingleObject(wake_, FeedEveryMs);
            std::lock_guard<std::mutex> lock(mutex_);
            if (quit_) {
                return;
            }
            if (wave_ == nullptr) {
                continue;
            }
            TakeBackPlayed();
            if (returned_ == given_ && given_ > 0) {
                events_->OnUnderflow(); // the device played everything it had
            }
            while (wave_ != nullptr && given_ - returned_ < BlocksAhead) {
                // A block ends where a word does, and silence is given only
                // as the device is about to run out: the next word can then
                // still be placed right after the last.
                const std::uint64_t sound = events_->FramesToSoundEnd(BlockFrames);
                if (sound == 0 && given_ - returned_ >= SilenceBlocksAhead) {
                    break;
                }
                const std::uint64_t frames = sound == 0 ? BlockFrames : sound;
                WAVEHDR &header = headers_[given_ % RingBlocks];
                events_->OnFill(header.lpData, frames);
                header.dwBufferLength = static_cast<DWORD>(frames * BytesPerFrame);
                header.dwFlags = 0;
                if (::waveOutPrepareHeader(wave_, &header, sizeof header) != MMSYSERR_NOERROR ||
                    ::waveOutWrite(wave_, &header, sizeof header) != MMSYSERR_NOERROR) {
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
    std::uint64_t given_ = 0;          // blocks given to the device
    std::uint64_t returned_ = 0;       // blocks it has given back, played
    std::uint64_t returnedFrames_ = 0; // the frames in them
    std::chrono::steady_clock::time_point nextIdleCheck_;
};

} // namespace

std::unique_ptr<Connection> NewWaveOutConnection()
{
    return std::make_unique<WaveOutConnection>();
}

} // namespace soundoutput
