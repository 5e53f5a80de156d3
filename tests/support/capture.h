// What the test sound server's null sink plays, captured through pw-record,
// and the search for a recording inside it.
#pragma once

#include "support/mono.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace soundtest {

// The null sink scripts/sound-server.sh creates.
inline constexpr char SinkName[] = "sebutangka_null";
// The capture's format: the recordings' rate, stereo, 16-bit.
inline constexpr int CaptureRate = 22050;
inline constexpr int CaptureChannels = 2;

using Clock = std::chrono::steady_clock;

/// Records the null sink from construction to stop(), as 16-bit stereo at
/// 22050 Hz, and remembers when the data arrived so a sample can be put on
/// the steady clock. The recorder's latency is 20 ms, so that the clock of a
/// sample is close; a bench that measures only where words lie in the
/// capture asks for more (CaptureLatencyDeep), since a 20 ms recorder drops
/// frames of its own when the machine is slow to wake it, and a dropped
/// piece looks like a hole in the word recorded.
inline constexpr char CaptureLatencyDeep[] = "200ms";

class Capture
{
public:
    explicit Capture(const char *latency = "20ms")
    {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        std::vector<std::string> args{"pw-record",
                                      "-P",
                                      "{ stream.capture.sink=true }",
                                      "--target",
                                      SinkName,
                                      "--latency",
                                      latency,
                                      "--rate",
                                      std::to_string(CaptureRate),
                                      "--channels",
                                      std::to_string(CaptureChannels),
                                      "--format",
                                      "s16",
                                      "-"};
        std::vector<char *> argv;
        for (std::string &s : args) {
            argv.push_back(s.data());
        }
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, "pw-record", &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        fd_ = out[0];
        reader_ = std::thread([this] { read(); });
    }

    ~Capture() { stop(); }

    /// Waits until the capture delivers data (at most `timeout`).
    bool waitLive(std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        const auto deadline = Clock::now() + timeout;
        while (Clock::now() < deadline) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (bytes_.size() >= 4096) {
                    return true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    /// Ends the capture; returns its samples, mixed to mono.
    std::vector<float> stop()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        if (reader_.joinable()) {
            reader_.join();
        }
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        return MonoOf(bytes_);
    }

    /// The steady-clock time at which capture frame `frame` was played, at
    /// the latest: the earliest arrival of data, less the frames before it.
    Clock::time_point timeOfFrame(std::size_t frame) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto best = Clock::time_point::max();
        for (const auto &[frames, at] : arrivals_) {
            best = std::min(best, at - FramesToDuration(frames));
        }
        return best + FramesToDuration(frame);
    }

private:
    static Clock::duration FramesToDuration(std::size_t frames)
    {
        return std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(static_cast<double>(frames) / CaptureRate));
    }

    void read()
    {
        char chunk[16384];
        for (;;) {
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return;
            }
            const auto now = Clock::now();
            std::lock_guard<std::mutex> lock(mutex_);
            bytes_.append(chunk, static_cast<std::size_t>(n));
            arrivals_.emplace_back(bytes_.size() / 4, now);
        }
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::string bytes_;
    std::vector<std::pair<std::size_t, Clock::time_point>> arrivals_;
};

// Frames per envelope step: 5 ms at 22050 Hz.
inline constexpr std::size_t EnvelopeStep = 110;

// Frames the energy of one envelope step is taken over: 20 ms, longer than a
// voice's pitch period, so the envelope follows syllables, not the pitch.
inline constexpr std::size_t EnvelopeWindow = 441;

// How far a match's start may be from where the word really starts: the
// envelope is taken over EnvelopeWindow frames, so a word's onset blurs over
// that much. Two words closer than this cannot be told to overlap.
inline constexpr std::size_t MatchSlack = EnvelopeWindow;

/// The RMS energy around every EnvelopeStep-th frame of `mono`.
inline std::vector<double> Envelope(const std::vector<float> &mono)
{
    std::vector<double> out(mono.size() / EnvelopeStep);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t centre = i * EnvelopeStep + EnvelopeStep / 2;
        const std::size_t begin = centre > EnvelopeWindow / 2 ? centre - EnvelopeWindow / 2 : 0;
        const std::size_t end = std::min(mono.size(), centre + EnvelopeWindow / 2);
        double sum = 0;
        for (std::size_t j = begin; j < end; ++j) {
            sum += static_cast<double>(mono[j]) * mono[j];
        }
        out[i] = std::sqrt(sum / static_cast<double>(end - begin));
    }
    return out;
}

struct Match
{
    std::size_t frame = 0;    // where the recording starts in the capture
    double correlation = 0.0; // normalised, 1.0 = the same envelope shape
};

/// The first place at or after capture frame `from` where the envelope of
/// `word` fits the envelope of `capture` with a correlation above
/// `threshold`, refined to the best fit nearby; the best fit anywhere after
/// `from` when none is above `threshold`.
inline Match FindWord(const std::vector<float> &capture, const std::vector<float> &word,
                      double threshold, std::size_t from = 0)
{
    const std::vector<double> c = Envelope(capture);
    const std::vector<double> w = Envelope(word);
    Match best;
    if (w.empty() || c.size() < w.size()) {
        return best;
    }
    double wMean = 0;
    for (double v : w) {
        wMean += v;
    }
    wMean /= static_cast<double>(w.size());
    double wNorm = 0;
    for (double v : w) {
        wNorm += (v - wMean) * (v - wMean);
    }
    std::size_t stopAt = c.size() - w.size();
    for (std::size_t at = from / EnvelopeStep; at <= stopAt; ++at) {
        double cMean = 0;
        for (std::size_t i = 0; i < w.size(); ++i) {
            cMean += c[at + i];
        }
        cMean /= static_cast<double>(w.size());
        double dot = 0, cNorm = 0;
        for (std::size_t i = 0; i < w.size(); ++i) {
            dot += (c[at + i] - cMean) * (w[i] - wMean);
            cNorm += (c[at + i] - cMean) * (c[at + i] - cMean);
        }
        const double r = cNorm > 0 && wNorm > 0 ? dot / std::sqrt(cNorm * wNorm) : 0.0;
        if (r > best.correlation) {
            best = {at * EnvelopeStep, r};
        }
        if (r > threshold && best.correlation > threshold) {
            // Look a little further for the peak of this occurrence only.
            stopAt = std::min(stopAt, at + w.size() / 4);
        }
    }
    return best;
}

/// `words` found in `capture` one after the other, each the first fit above
/// `threshold` after the middle of the one before (FindWord()). Ends with
/// the first word not found, whose match is below `threshold`.
inline std::vector<Match> FindWords(const std::vector<float> &capture,
                                    const std::vector<std::vector<float>> &words, double threshold)
{
    std::vector<Match> found;
    std::size_t from = 0;
    for (const std::vector<float> &word : words) {
        found.push_back(FindWord(capture, word, threshold, from));
        if (found.back().correlation <= threshold) {
            break;
        }
        from = found.back().frame + word.size() / 2;
    }
    return found;
}

/// Peak absolute sample of `mono`.
inline float Peak(const std::vector<float> &mono)
{
    float peak = 0;
    for (float v : mono) {
        peak = std::max(peak, std::fabs(v));
    }
    return peak;
}

} // namespace soundtest
