// The committed word recordings as files: the set of words, and every word
// starting and ending at silence, so that words played one after another join
// without a click. Reads res/words directly; nothing here plays.
#include "audio/wavefile.h"
#include "core/amount.h"
#include "core/terbilang.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Levels in 16-bit sample values.
constexpr int Silence = 33; // -60 dBFS: at or below this counts as silence
// A word's first and last EdgeUs of sound (from the first or last frame above
// Silence) stay at or below EdgeLimit (-36 dBFS). A word cut out of speech
// without a fade steps from silence to -33 dBFS or louder at once; a fade of
// 6 ms (half a cosine) takes longer than EdgeUs to rise from Silence to
// EdgeLimit however loud the word is (-40 dBFS at full scale).
constexpr int EdgeLimit = 519;
constexpr int EdgeUs = 250;
constexpr int PadMs = 1;         // every file starts and ends with at least this much silence
constexpr int FullScale = 32767; // a sample this large has clipped
constexpr double LoudnessSpreadDb = 0.5; // how far apart the words' RMS levels may be

std::string Upper(std::string_view word)
{
    std::string upper(word);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

// The recordings' names: the vocabulary of a terbilang, then the words
// amounts add.
std::vector<std::string> ExpectedNames()
{
    std::vector<std::string> names;
    for (std::string_view word : terbilang::Vocabulary) {
        names.push_back(Upper(word));
    }
    for (std::string_view word : terbilang::AmountVocabulary) {
        names.push_back(Upper(word));
    }
    return names;
}

// A recording as read from res/words: its samples, channels interleaved.
struct Recording
{
    wavefile::PcmFormat format;
    std::vector<std::int16_t> samples;
};

std::optional<Recording> ReadRecording(const std::string &name)
{
    std::ifstream in(fs::path(WORDS_DIR) / (name + ".wav"), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string image = bytes.str();
    const auto wave = wavefile::ReadWave(image);
    if (!wave || wave->format.bitsPerSample != 16) {
        return std::nullopt;
    }
    Recording recording{wave->format, {}};
    const auto *data = reinterpret_cast<const unsigned char *>(wave->samples.data());
    for (std::size_t i = 0; i + 1 < wave->samples.size(); i += 2) {
        recording.samples.push_back(static_cast<std::int16_t>(data[i] | data[i + 1] << 8));
    }
    return recording;
}

// The loudness of each frame: the larger of its samples' magnitudes.
std::vector<int> FrameLevels(const Recording &recording)
{
    std::vector<int> levels;
    const std::size_t channels = recording.format.channels;
    for (std::size_t f = 0; f + channels <= recording.samples.size(); f += channels) {
        int level = 0;
        for (std::size_t s = f; s < f + channels; ++s) {
            level = std::max(level, std::abs(int(recording.samples[s])));
        }
        levels.push_back(level);
    }
    return levels;
}

bool Audible(int level)
{
    return level > Silence;
}

TEST(RecordingSet, IsTheVocabularyAndTheAmountWords)
{
    std::set<std::string> found;
    for (const fs::directory_entry &entry : fs::directory_iterator(WORDS_DIR)) {
        found.insert(entry.path().filename().string());
    }
    std::set<std::string> expected;
    for (const std::string &name : ExpectedNames()) {
        expected.insert(name + ".wav");
    }
    EXPECT_EQ(found, expected);
    EXPECT_EQ(expected.size(), 33u);
}

// Every word is as loud as the others (RMS from its first to its last audible
// frame, so that the pads do not count), and none reaches full scale.
TEST(RecordingSet, EquallyLoudWithoutClipping)
{
    std::vector<double> rms;
    for (const std::string &name : ExpectedNames()) {
        const auto recording = ReadRecording(name);
        ASSERT_TRUE(recording.has_value()) << name;
        const std::vector<int> levels = FrameLevels(*recording);
        const auto first = std::find_if(levels.begin(), levels.end(), Audible);
        ASSERT_NE(first, levels.end()) << name << " is silent";
        const auto last = std::find_if(levels.rbegin(), levels.rend(), Audible).base();
        const std::size_t channels = recording->format.channels;
        const auto begin = recording->samples.begin() + (first - levels.begin()) * channels;
        const auto end = recording->samples.begin() + (last - levels.begin()) * channels;
        double sum = 0;
        for (auto v = begin; v != end; ++v) {
            sum += double(*v) * *v;
        }
        rms.push_back(10 * std::log10(sum / double(end - begin) / (32768.0 * 32768.0)));
        for (std::int16_t v : recording->samples) {
            ASSERT_LT(std::abs(int(v)), FullScale) << name << " clips";
        }
    }
    const auto [quietest, loudest] = std::minmax_element(rms.begin(), rms.end());
    EXPECT_LE(*loudest - *quietest, LoudnessSpreadDb)
        << "quietest " << ExpectedNames()[quietest - rms.begin()] << " at " << *quietest
        << " dBFS, loudest " << ExpectedNames()[loudest - rms.begin()] << " at " << *loudest;
}

class EdgeTest : public testing::TestWithParam<std::string>
{
};

// Sound that starts or stops in one step clicks. Every word begins and ends
// with silence and fades in and out: from its first audible sample and up to
// its last, the first and last EdgeUs stay below EdgeLimit.
TEST_P(EdgeTest, StartsAndEndsAtSilence)
{
    const auto recording = ReadRecording(GetParam());
    ASSERT_TRUE(recording.has_value()) << GetParam();
    ASSERT_EQ(recording->format, wavefile::RecordingFormat);
    const std::vector<int> levels = FrameLevels(*recording);
    const auto first = std::find_if(levels.begin(), levels.end(), Audible);
    ASSERT_NE(first, levels.end()) << "silent";
    const auto last = std::find_if(levels.rbegin(), levels.rend(), Audible);

    const std::ptrdiff_t pad = recording->format.sampleRate * PadMs / 1000;
    EXPECT_GE(first - levels.begin(), pad) << "no silence before the word";
    EXPECT_GE(last - levels.rbegin(), pad) << "no silence after the word";

    const std::ptrdiff_t edge = recording->format.sampleRate * EdgeUs / 1000000;
    ASSERT_GT(std::distance(first, last.base()), 2 * edge);
    EXPECT_LE(*std::max_element(first, first + edge), EdgeLimit) << "starts with a step";
    EXPECT_LE(*std::max_element(last, last + edge), EdgeLimit) << "ends with a step";
}

INSTANTIATE_TEST_SUITE_P(Words, EdgeTest, testing::ValuesIn(ExpectedNames()),
                         [](const testing::TestParamInfo<std::string> &info) {
                             return info.param;
                         });

} // namespace
