// The sound output on Windows: one waveOut stream on the default device
// (WAVE_MAPPER) fed from the mixer (mixer.h) through a ring of small blocks,
// with the same contract as the libpulse stream of soundoutput.cpp: a sound
// is queued at the end of what the stream has been given, Play() returns
// once its last frame has played by the device's own position, StopAll()
// cuts at once (waveOutReset), a device that stalls or goes away ends the
// sound in bounded time, and no device at all answers at once.
//
// A block once given to waveOut cannot be written again, so a new sound
// starts where the blocks given so far end: the ring is kept short (a few
// blocks of 10 ms) to keep that short.
#include "audio/mixer.h"
#include "audio/soundoutput.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// mmsystem.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
// clang-format on

namespace soundoutput {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Frames in one block given to waveOut, and how many blocks are given ahead
// of what is playing: a new sound starts this far behind the end of the one
// before it (see above); fewer starve the device on a busy machine.
constexpr unsigned BlockFrames = Rate / 100; // 10 ms
constexpr std::size_t BlocksAhead = 4;
constexpr std::size_t RingBlocks = 8;
// How often the feeding thread looks at the ring when the device says nothing.
constexpr milliseconds FeedEvery{5};
// How often Play() looks at the device's position while a sound plays.
constexpr milliseconds PositionEvery{5};
// Longest wait for a sound beyond its own length: past it the device counts
// as stalled, and the next sound opens it afresh.
constexpr milliseconds PlayMargin{3000};
// The device is closed once no sound has played for this long.
constexpr milliseconds IdleClose{2000};

// Set by tests only (SetPlayHook()).
std::atomic<PlayHook> playHook{nullptr};

void Pause(PlayPoint point)
{
    if (const PlayHook hook = playHook.load()) {
        hook(point);
    }
}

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
        {
            std::lock_guard<std::mutex> lock(mutex_);
            quit_ = true;
            Close();
        }
        ::SetEvent(blockDone_);
        if (feeder_.joinable()) {
            feeder_.join();
        }
        ::CloseHandle(blockDone_);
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
        mixer_.CutAll(mixer_.Written());
        if (wave_ != nullptr) {
            // Every block given back at once; the device's position starts
            // again from 0 where the timeline now ends.
            ::waveOutReset(wave_);
            base_ = mixer_.Written();
            Reclaim();
        }
        changed_.notify_all();
    }

    Outcome Play(std::string_view samples, unsigned stopCount);

private:
    Output() : blockDone_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

    // With mutex_ held: opens the device, and starts the feeding thread
    // once. False when there is no device to play on.
    bool Open()
    {
        if (wave_ != nullptr) {
            return true;
        }
        WAVEFORMATEX format = {};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = Channels;
        format.nSamplesPerSec = Rate;
        format.wBitsPerSample = 16;
        format.nBlockAlign = BytesPerFrame;
        format.nAvgBytesPerSec = Rate * BytesPerFrame;
        HWAVEOUT wave = nullptr;
        if (::waveOutOpen(&wave, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(blockDone_), 0,
                          CALLBACK_EVENT) != MMSYSERR_NOERROR) {
            return false;
        }
        wave_ = wave;
        ++linkId_;
        mixer_.Reset();
        base_ = 0;
        given_ = 0;
        reclaimed_ = 0;
        for (std::size_t i = 0; i < RingBlocks; ++i) {
            blocks_[i].assign(BlockFrames * BytesPerFrame, '\0');
            headers_[i] = WAVEHDR{};
            headers_[i].lpData = blocks_[i].data();
            headers_[i].dwBufferLength = static_cast<DWORD>(blocks_[i].size());
            ::waveOutPrepareHeader(wave_, &headers_[i], sizeof headers_[i]);
        }
        lastSound_ = Clock::now();
        if (!feeder_.joinable()) {
            feeder_ = std::thread([this] { Feed(); });
        }
        ::SetEvent(blockDone_);
        return true;
    }

    // With mutex_ held: gives the device up; the sounds on it are lost.
    void Close()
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
        ++linkId_;
        changed_.notify_all();
    }

    // With mutex_ held: counts the blocks the device has given back.
    void Reclaim()
    {
        while (reclaimed_ < given_ &&
               (headers_[reclaimed_ % RingBlocks].dwFlags & WHDR_DONE) != 0) {
            ++reclaimed_;
        }
    }

    // With mutex_ held: the frame of the timeline the device has played up
    // to, by its own position.
    std::uint64_t Played()
    {
        MMTIME time = {};
        time.wType = TIME_SAMPLES;
        if (::waveOutGetPosition(wave_, &time, sizeof time) != MMSYSERR_NOERROR) {
            return base_;
        }
        const std::uint64_t frames =
            time.wType == TIME_BYTES ? time.u.cb / BytesPerFrame : time.u.sample;
        return base_ + frames;
    }

    // The feeding thread: keeps BlocksAhead blocks of the mixer's frames
    // given to the device, and closes it when idle.
    void Feed()
    {
        for (;;) {
            ::WaitForSingleObject(blockDone_, static_cast<DWORD>(FeedEvery.count()));
            std::lock_guard<std::mutex> lock(mutex_);
            if (quit_) {
                return;
            }
            if (wave_ == nullptr) {
                continue;
            }
            Reclaim();
            while (given_ - reclaimed_ < BlocksAhead) {
                WAVEHDR &header = headers_[given_ % RingBlocks];
                mixer_.Mix(header.lpData, BlockFrames);
                header.dwFlags &= ~WHDR_DONE;
                if (::waveOutWrite(wave_, &header, sizeof header) != MMSYSERR_NOERROR) {
                    Close(); // the device went away
                    break;
                }
                ++given_;
            }
            if (wave_ != nullptr && !mixer_.HasVoices() && starting_ == 0 &&
                Clock::now() - lastSound_ >= IdleClose) {
                Close();
            }
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_; // position, device, voices or stop changed
    const HANDLE blockDone_;          // set by waveOut as each block comes back
    std::thread feeder_;
    bool quit_ = false;
    HWAVEOUT wave_ = nullptr;
    std::uint64_t linkId_ = 0; // raised by every opening and closing
    std::array<std::string, RingBlocks> blocks_;
    std::array<WAVEHDR, RingBlocks> headers_{};
    std::uint64_t given_ = 0;     // blocks given to the device
    std::uint64_t reclaimed_ = 0; // blocks it has given back
    std::uint64_t base_ = 0;      // the timeline's frame at the device's position 0
    Mixer mixer_;
    unsigned starting_ = 0; // Play() calls not yet on the timeline
    Clock::time_point lastSound_;
    unsigned stopCount_ = 0;
};

Outcome Output::Play(std::string_view samples, unsigned stopCount)
{
    Voice voice;
    voice.samples = samples;
    voice.frames = samples.size() / BytesPerFrame;
    if (voice.frames == 0) {
        return Outcome::Nothing;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    if (stopCount_ != stopCount) {
        return Outcome::Stopped;
    }
    if (!Open()) {
        return Outcome::NoServer;
    }
    const std::uint64_t link = linkId_;
    ++starting_;
    lock.unlock();
    Pause(PlayPoint::Ready);
    lock.lock();
    --starting_;
    lastSound_ = Clock::now();
    if (stopCount_ != stopCount) {
        return Outcome::Stopped;
    }
    if (linkId_ != link) {
        return Outcome::Lost;
    }
    // Given blocks cannot be written again: the sound starts where they end.
    mixer_.Add(voice, mixer_.Written());

    const std::uint64_t end = voice.start + voice.frames;
    const Clock::time_point limit =
        Clock::now() + milliseconds(voice.frames * 1000 / Rate) + PlayMargin;
    Outcome outcome = Outcome::Lost;
    for (;;) {
        if (voice.cut) {
            outcome = Outcome::Stopped;
            break;
        }
        if (linkId_ != link) {
            break;
        }
        if (Played() >= end) {
            outcome = Outcome::Heard;
            break;
        }
        if (Clock::now() >= limit) {
            break;
        }
        changed_.wait_for(lock, PositionEvery);
    }
    const bool stalled = outcome == Outcome::Lost && linkId_ == link;
    lock.unlock();
    Pause(PlayPoint::Ending);
    lock.lock();
    mixer_.Remove(voice, outcome == Outcome::Heard);
    lastSound_ = Clock::now();
    if (stalled && linkId_ == link) {
        Close();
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

Outcome Play(std::string_view samples, unsigned stopCount, Patience)
{
    return Output::Instance().Play(samples, stopCount);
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
