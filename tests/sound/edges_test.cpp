// The committed word recordings as files: the set of words, and every word
// starting and ending at silence, so that words played one after another join
// without a click. Reads res/words directly; nothing here plays.
#include "terbilang.h"
#include "wavefile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The words of amounts, recorded beside the vocabulary of a terbilang.
const std::vector<std::string> AmountWords = {"KOMA", "MINUS", "RUPIAH", "SEN", "MILIAR"};

// Levels in 16-bit sample values.
constexpr int Silence = 33; // -60 dBFS: at or below this counts as silence
// -36 dBFS: the loudest a word may be in its first and last EdgeUs. A word cut
// out of speech without a fade steps from silence to -32 dBFS or louder.
constexpr int EdgeLimit = 519;
constexpr int EdgeUs = 500;      // how much of the sound's start and end must stay soft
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

// The recordings' names: the vocabulary of a terbilang, then the amount words.
std::vector<std::string> ExpectedNames()
{
    std::vector<std::string> names;
    for (std::string_view word : terbilang::Vocabulary) {
        names.push_back(Upper(word));
    }
    names.insert(names.end(), AmountWords.begin(), AmountWords.end());
    return names;
}

std::string FileBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The loudness of each frame: the larger of its samples' magnitudes.
std::vector<int> FrameLevels(const wavefile::Wave &wave)
{
    std::vector<int> levels;
    const auto *bytes = reinterpret_cast<const unsigned char *>(wave.samples.data());
    const std::size_t frameBytes = wave.format.bytesPerFrame();
    for (std::size_t f = 0; f + frameBytes <= wave.samples.size(); f += frameBytes) {
        int level = 0;
        for (std::size_t s = f; s < f + frameBytes; s += 2) {
            const auto v = static_cast<std::int16_t>(bytes[s] | bytes[s + 1] << 8);
            level = std::max(level, std::abs(int(v)));
        }
        levels.push_back(level);
    }
    return levels;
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

// Every word is as loud as the others (RMS over the whole file, pads
// included, as the recordings are made), and none reaches full scale.
TEST(RecordingSet, EquallyLoudWithoutClipping)
{
    std::vector<double> rms;
    for (const std::string &name : ExpectedNames()) {
        const std::string image = FileBytes(fs::path(WORDS_DIR) / (name + ".wav"));
        const auto wave = wavefile::ReadWave(image);
        ASSERT_TRUE(wave.has_value()) << name;
        const auto *bytes = reinterpret_cast<const unsigned char *>(wave->samples.data());
        double sum = 0;
        int peak = 0;
        const std::size_t count = wave->samples.size() / 2;
        for (std::size_t i = 0; i < count; ++i) {
            const auto v = static_cast<std::int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
            sum += double(v) * v;
            peak = std::max(peak, std::abs(int(v)));
        }
        EXPECT_LT(peak, FullScale) << name;
        rms.push_back(10 * std::log10(sum / double(count) / (32768.0 * 32768.0)));
    }
    const auto [quietest, loudest] = std::minmax_element(rms.begin(), rms.end());
    EXPECT_LE(*loudest - *quietest, LoudnessSpreadDb);
}

class EdgeTest : public testing::TestWithParam<std::string>
{
};

// Sound that starts or stops in one step clicks. Every word begins and ends
// with silence and fades in and out: from its first audible sample and up to
// its last, the first and last EdgeUs stay below EdgeLimit.
TEST_P(EdgeTest, StartsAndEndsAtSilence)
{
    const std::string image = FileBytes(fs::path(WORDS_DIR) / (GetParam() + ".wav"));
    const auto wave = wavefile::ReadWave(image);
    ASSERT_TRUE(wave.has_value()) << GetParam();
    ASSERT_EQ(wave->format, wavefile::RecordingFormat);
    const std::vector<int> levels = FrameLevels(*wave);
    const auto audible = [](int level) {
        return level > Silence;
    };
    const auto first = std::find_if(levels.begin(), levels.end(), audible);
    ASSERT_NE(first, levels.end()) << "silent";
    const auto last = std::find_if(levels.rbegin(), levels.rend(), audible);

    const std::ptrdiff_t pad = wave->format.sampleRate * PadMs / 1000;
    EXPECT_GE(first - levels.begin(), pad) << "no silence before the word";
    EXPECT_GE(last - levels.rbegin(), pad) << "no silence after the word";

    const std::ptrdiff_t edge = wave->format.sampleRate * EdgeUs / 1000000;
    ASSERT_GT(std::distance(first, last.base()), 2 * edge);
    EXPECT_LE(*std::max_element(first, first + edge), EdgeLimit) << "starts with a step";
    EXPECT_LE(*std::max_element(last, last + edge), EdgeLimit) << "ends with a step";
}

INSTANTIATE_TEST_SUITE_P(Words, EdgeTest, testing::ValuesIn(ExpectedNames()),
                         [](const testing::TestParamInfo<std::string> &info) {
                             return info.param;
                         });

} // namespace
