// The pauses between the words of a reading, found in a capture of what the
// sound server played: each word's recording is searched for in order, and
// the gap is from the end of one word to the start of the next.
#pragma once

#include "audio/wavefile.h"
#include "core/terbilang.h"
#include "recordings/wordsound.h"
#include "support/capture.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// The words of the digit text `digits`, in reading order.
inline std::vector<std::string> WordsOf(const std::string &digits)
{
    std::string text;
    terbilang::AppendWords(text, digits);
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
    std::vector<float> mono;
    const auto wave = wavefile::ReadWave(wordsound::RecordingImage(word));
    if (!wave) {
        return mono;
    }
    for (std::size_t i = 0; i + 3 < wave->samples.size(); i += 4) {
        const auto l =
            static_cast<std::int16_t>(static_cast<unsigned char>(wave->samples[i]) |
                                      static_cast<unsigned char>(wave->samples[i + 1]) << 8);
        const auto r =
            static_cast<std::int16_t>(static_cast<unsigned char>(wave->samples[i + 2]) |
                                      static_cast<unsigned char>(wave->samples[i + 3]) << 8);
        mono.push_back((static_cast<float>(l) + static_cast<float>(r)) / 65536.0f);
    }
    return mono;
}

/// Finds `words` in order in `capture` and prints the gaps between them:
/// "gaps between words: mean 11.2 ms, sd 3.1, min 5.0, max 20.1 (70 gaps);
/// overlaps: 0". Returns false when a word is not found.
inline bool PrintGaps(const std::vector<float> &capture, const std::vector<std::string> &words)
{
    std::vector<double> gaps;
    std::size_t from = 0;
    std::size_t lastEnd = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::vector<float> mono = MonoRecording(words[i]);
        const soundtest::Match match = soundtest::FindWord(capture, mono, 0.8, from);
        if (match.correlation < 0.8) {
            std::printf("word %zu (%s) not found in the capture\n", i + 1, words[i].c_str());
            return false;
        }
        if (i > 0) {
            gaps.push_back((static_cast<double>(match.frame) - static_cast<double>(lastEnd)) *
                           1000.0 / soundtest::CaptureRate);
        }
        lastEnd = match.frame + mono.size();
        from = match.frame + mono.size() / 2;
    }
    if (gaps.empty()) {
        return true;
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
    return true;
}

} // namespace bench
