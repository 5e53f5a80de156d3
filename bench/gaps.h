// The pauses between the words of a reading, found in a capture of what the
// sound server played: each word's recording is searched for in order, and
// the gap is from the end of one word to the start of the next.
#pragma once

#include "audio/wavefile.h"
#include "core/terbilang.h"
#include "recordings/wordsound.h"
#include "support/capture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// The words of the digit text `digits`, in reading order.
inline std::vector<std::string> WordsOf(const std::string &digits)
{
    const std::string text = terbilang::SpellDigits(terbilang::PrepareDigits(digits));
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        end = end == std::string::npos ? text.size() : end;
        if (end > start) {
            words.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return words;
}

// The recording of `word` as mono samples, as the capture holds them.
inline std::vector<float> MonoRecording(const std::string &word)
{
    const auto wave = wavefile::ReadWave(wordsound::RecordingImage(word));
    return wave ? soundtest::MonoOf(wave->samples) : std::vector<float>();
}

// A word counts as clean when every 20 ms piece of it that carries sound
// matches the recording's waveform this closely, at the one offset where
// the word as a whole fits best (near its envelope's match): a gap, a click
// or a chopped part inside the word spoils the piece it falls in.
//
// On a server whose graph runs at another rate (PipeWire's default 48 kHz),
// the stream is resampled there and the capture back, which delays the
// waveform by a fraction of a frame: the recording is compared delayed by
// the fraction (in quarters) that fits the whole word best, one for all its
// pieces, so a hole or a chop still spoils its piece.
constexpr double CleanPiece = 0.9;
constexpr std::size_t PieceFrames = 441;

// Normalised correlation of `a` and `b` over `frames` frames.
inline double Correlation(const float *a, const float *b, std::size_t frames)
{
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        ab += static_cast<double>(a[i]) * b[i];
        aa += static_cast<double>(a[i]) * a[i];
        bb += static_cast<double>(b[i]) * b[i];
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

// `word` delayed by `fraction` of a frame (-1 < fraction < 1): band-limited
// interpolation with a Hann-windowed sinc of 16 taps a side.
inline std::vector<float> Delayed(const std::vector<float> &word, double fraction)
{
    if (fraction == 0) {
        return word;
    }
    constexpr int Taps = 16;
    const double pi = std::acos(-1.0);
    std::vector<double> kernel;
    for (int m = -Taps; m <= Taps; ++m) {
        const double x = m - fraction;
        const double sinc = x == 0 ? 1.0 : std::sin(pi * x) / (pi * x);
        kernel.push_back(sinc * (0.5 + 0.5 * std::cos(pi * x / (Taps + 1))));
    }
    std::vector<float> out(word.size());
    for (std::size_t n = 0; n < word.size(); ++n) {
        double sum = 0;
        for (int m = -Taps; m <= Taps; ++m) {
            const auto k = static_cast<std::ptrdiff_t>(n) - m;
            if (k >= 0 && k < static_cast<std::ptrdiff_t>(word.size())) {
                sum +=
                    word[static_cast<std::size_t>(k)] * kernel[static_cast<std::size_t>(m + Taps)];
            }
        }
        out[n] = static_cast<float>(sum);
    }
    return out;
}

// How a word came out: clean, or where in it the first spoiled piece lies
// and the longest digital silence in the capture around that piece (a hole
// where the stream ran dry; none for a chop, a jump or a word over it).
struct WordCheck
{
    bool clean = false;
    std::size_t badFrame = 0;     // into the word
    std::size_t silentFrames = 0; // in the spoiled piece and one piece either side
};

// The longest run of digital silence (below one 16-bit step) in
// `capture` from `from` for `frames` frames.
inline std::size_t LongestSilence(const std::vector<float> &capture, std::size_t from,
                                  std::size_t frames)
{
    std::size_t longest = 0, run = 0;
    for (std::size_t i = from; i < std::min(capture.size(), from + frames); ++i) {
        run = std::fabs(capture[i]) < 1.0f / 32768 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// How `word` sounds in `capture` around frame `near`.
inline WordCheck CheckWord(const std::vector<float> &capture, const std::vector<float> &word,
                           std::size_t near)
{
    const std::size_t slack = soundtest::MatchSlack;
    std::size_t best = 0;
    double bestR = -1;
    for (std::size_t at = near > slack ? near - slack : 0;
         at <= near + slack && at + word.size() <= capture.size(); ++at) {
        const double r = Correlation(capture.data() + at, word.data(), word.size());
        if (r > bestR) {
            bestR = r;
            best = at;
        }
    }
    if (bestR < 0) {
        return {};
    }
    // The fraction of a frame, and the frame next to the best, that fit best.
    std::vector<float> fitted = word;
    for (const double fraction : {-0.75, -0.5, -0.25, 0.25, 0.5, 0.75}) {
        const std::vector<float> delayed = Delayed(word, fraction);
        for (std::size_t at = best > 0 ? best - 1 : 0;
             at <= best + 1 && at + word.size() <= capture.size(); ++at) {
            const double r = Correlation(capture.data() + at, delayed.data(), word.size());
            if (r > bestR) {
                bestR = r;
                best = at;
                fitted = delayed;
            }
        }
    }
    const float loud = soundtest::Peak(word) / 20; // pieces quieter carry no sound
    for (std::size_t from = 0; from + PieceFrames <= word.size(); from += PieceFrames) {
        const std::vector<float> piece(word.begin() + static_cast<std::ptrdiff_t>(from),
                                       word.begin() +
                                           static_cast<std::ptrdiff_t>(from + PieceFrames));
        if (soundtest::Peak(piece) >= loud &&
            Correlation(capture.data() + best + from, fitted.data() + from, PieceFrames) <
                CleanPiece) {
            const std::size_t at = best + from;
            return {
                false, from,
                LongestSilence(capture, at > PieceFrames ? at - PieceFrames : 0, 3 * PieceFrames)};
        }
    }
    return {true, 0, 0};
}

/// Finds `words` in order in `capture` and prints the gaps between them:
/// how many words came out clean ("clean words: 71 of 71") and
/// "gaps between words: mean 11.2 ms, sd 3.1, min 5.0, max 20.1 (70 gaps);
/// overlaps: 0". Returns false when a word is not found.
inline bool PrintGaps(const std::vector<float> &capture, const std::vector<std::string> &words)
{
    std::vector<double> gaps;
    std::size_t from = 0;
    std::size_t lastEnd = 0;
    bool lastFound = false;
    int clean = 0, missing = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::vector<float> recording = MonoRecording(words[i]);
        const soundtest::Match match = soundtest::FindWord(capture, recording, 0.8, from);
        if (match.correlation <= 0.8) {
            // Too broken to be found: not clean; the next word is looked
            // for from the same place.
            std::printf("word %zu (%s) not found in the capture\n", i + 1, words[i].c_str());
            ++missing;
            lastFound = false;
            continue;
        }
        if (lastFound) {
            gaps.push_back((static_cast<double>(match.frame) - static_cast<double>(lastEnd)) *
                           1000.0 / soundtest::CaptureRate);
        }
        lastFound = true;
        lastEnd = match.frame + recording.size();
        from = match.frame + recording.size() / 2;
        const WordCheck check = CheckWord(capture, recording, match.frame);
        if (check.clean) {
            ++clean;
        } else {
            const auto ms = [](std::size_t frames) {
                return static_cast<double>(frames) * 1000.0 / soundtest::CaptureRate;
            };
            std::printf("word %zu (%s) not clean from %.0f ms into it; digital silence there: "
                        "%.1f ms\n",
                        i + 1, words[i].c_str(), ms(check.badFrame), ms(check.silentFrames));
        }
    }
    std::printf("clean words: %d of %zu\n", clean, words.size());
    if (gaps.empty()) {
        return missing == 0;
    }
    double sum = 0, min = gaps[0], max = gaps[0];
    int overlaps = 0;
    for (double g : gaps) {
        sum += g;
        min = std::min(min, g);
        max = std::max(max, g);
        // A match is placed to within the envelope's window (20 ms).
        overlaps += g < -20.0 ? 1 : 0;
    }
    const double mean = sum / static_cast<double>(gaps.size());
    double var = 0;
    for (double g : gaps) {
        var += (g - mean) * (g - mean);
    }
    std::printf("gaps between words: mean %.1f ms, sd %.1f, min %.1f, max %.1f (%zu gaps, each "
                "to within 5 ms); overlaps: %d\n",
                mean, std::sqrt(var / static_cast<double>(gaps.size())), min, max, gaps.size(),
                overlaps);
    return missing == 0;
}

} // namespace bench
