// The sound output's timeline without a sound server: where a voice starts,
// what the stream is given (voices summed with saturation, silence between),
// and what is written again when a voice is added or cut after the frames it
// falls on were given.
#include "audio/mixer.h"
#include "support/table.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using soundoutput::Mixer;
using soundoutput::Voice;

// Frames of 16-bit stereo whose left and right samples both hold `values`.
std::string Frames(const std::vector<int> &values)
{
    std::string bytes;
    for (const int v : values) {
        const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
        for (int channel = 0; channel < 2; ++channel) {
            bytes.push_back(static_cast<char>(u & 0xff));
            bytes.push_back(static_cast<char>(u >> 8));
        }
    }
    return bytes;
}

// The left samples of `bytes` (the tests write both channels alike).
std::vector<int> Left(const std::string &bytes)
{
    std::vector<int> out;
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        out.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(
            static_cast<unsigned char>(bytes[i]) | static_cast<unsigned>(bytes[i + 1]) << 8)));
    }
    return out;
}

// The next `frames` frames the stream is given, as left samples.
std::vector<int> Given(Mixer &mixer, std::uint64_t frames)
{
    std::string out(frames * 4, '\x55');
    mixer.Mix(out.data(), frames);
    return Left(out);
}

Voice VoiceOf(const std::string &samples)
{
    Voice voice;
    voice.samples = samples;
    voice.frames = samples.size() / 4;
    return voice;
}

constexpr std::uint64_t Unknown = UINT64_MAX; // the server's read position

struct MixRow : table::Row
{
    std::vector<int> a, b;  // two voices, both added before anything is given
    std::vector<int> mixed; // what the stream is given
};

using MixTest = table::Test<MixRow>;

TEST_P(MixTest, VoicesAddedTogetherAreSummedWithSaturation)
{
    const std::string a = Frames(GetParam().a), b = Frames(GetParam().b);
    Voice va = VoiceOf(a), vb = VoiceOf(b);
    Mixer mixer;
    EXPECT_TRUE(mixer.Add(va, 0).bytes.empty());
    EXPECT_TRUE(mixer.Add(vb, 0).bytes.empty());
    EXPECT_EQ(Given(mixer, GetParam().mixed.size()), GetParam().mixed);
}

INSTANTIATE_TEST_SUITE_P(
    Sums, MixTest,
    testing::Values(MixRow{"OneVoiceThenSilence", {1, -2, 3}, {}, {1, -2, 3, 0, 0}},
                    MixRow{"TwoVoicesAdd", {100, 200}, {-50, 50, 7}, {50, 250, 7, 0}},
                    MixRow{"AboveTheTopClips", {30000, 32767}, {5000, 1}, {32767, 32767}},
                    MixRow{"BelowTheBottomClips", {-30000, -32768}, {-5000, -1}, {-32768, -32768}},
                    MixRow{"OppositeExtremesCancel", {32767, -32768}, {-32767, 32767}, {0, -1}}),
    table::RowName());

// Words played one after another: the second starts where the first was
// heard to end, even though the server has read further (silence after it);
// and where the server has read past that end, at the first unread frame.
TEST(Mixer, QueuedVoiceStartsAfterTheLastHeardEndAndNotBeforeTheUnreadFrame)
{
    const std::string first = Frames({1, 1, 1}), second = Frames({2, 2});
    Voice v1 = VoiceOf(first), v2 = VoiceOf(second);
    Mixer mixer;
    mixer.Add(v1, Unknown);
    EXPECT_EQ(v1.start, 0u);
    Given(mixer, 10);
    mixer.Remove(v1, /*heard=*/true);

    const auto rewrite = mixer.Add(v2, 1); // the server read only frame 0
    EXPECT_EQ(v2.start, 3u);
    EXPECT_EQ(Left(rewrite.bytes), (std::vector<int>{2, 2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(mixer.Written(), 10u);
    mixer.Remove(v2, true);

    Voice v3 = VoiceOf(first);
    EXPECT_EQ(Left(mixer.Add(v3, 8).bytes), (std::vector<int>{1, 1}));
    EXPECT_EQ(v3.start, 8u);
    EXPECT_EQ(Given(mixer, 3), (std::vector<int>{1, 0, 0}));
}

// A word heard before the stream was given all of it: the next one still
// starts at its end, not at the end of what was given, whatever the server
// reports.
TEST(Mixer, QueuedVoiceNeverStartsBeforeTheLastHeardEnd)
{
    const std::string first = Frames({1, 1, 1, 1, 1, 1}), second = Frames({2, 2});
    Voice v1 = VoiceOf(first), v2 = VoiceOf(second);
    Mixer mixer;
    mixer.Add(v1, Unknown);
    Given(mixer, 4);
    mixer.Remove(v1, /*heard=*/true);
    mixer.Add(v2, 3);
    EXPECT_EQ(v2.start, 6u);
    EXPECT_EQ(Given(mixer, 5), (std::vector<int>{0, 0, 2, 2, 0}));
}

// A voice whose frames the server has already read, or whose start is not
// known, goes after everything given so far: nothing is written again.
TEST(Mixer, QueuedVoiceGoesAtTheEndWhenNothingUnreadIsKnown)
{
    const std::string samples = Frames({5, 6});
    Voice voice = VoiceOf(samples);
    Mixer mixer;
    Given(mixer, 4);
    EXPECT_TRUE(mixer.Add(voice, Unknown).bytes.empty());
    EXPECT_EQ(voice.start, 4u);
    EXPECT_EQ(Given(mixer, 3), (std::vector<int>{5, 6, 0}));
}

// A voice added while another plays is mixed into the unread frames
// already given.
TEST(Mixer, VoiceAddedMidWordIsMixedIntoTheUnreadFrames)
{
    const std::string a = Frames({10, 10, 10, 10, 10, 10}), b = Frames({1, 2});
    Voice va = VoiceOf(a), vb = VoiceOf(b);
    Mixer mixer;
    mixer.Add(va, 0);
    Given(mixer, 5);
    EXPECT_EQ(Left(mixer.Add(vb, 2).bytes), (std::vector<int>{11, 12, 10}));
    EXPECT_EQ(Given(mixer, 2), (std::vector<int>{10, 0}));
}

// StopAll in the middle of a word: the frames the server has not read are
// written again as silence, and nothing more of the word is given.
TEST(Mixer, CutMidWordSilencesTheUnreadFramesAndTheRest)
{
    const std::string samples = Frames({7, 7, 7, 7, 7, 7, 7, 7});
    Voice voice = VoiceOf(samples);
    Mixer mixer;
    mixer.Add(voice, 0);
    EXPECT_EQ(Given(mixer, 5), (std::vector<int>{7, 7, 7, 7, 7}));
    const auto rewrite = mixer.CutAll(2);
    EXPECT_TRUE(voice.cut);
    EXPECT_EQ(Left(rewrite.bytes), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(mixer.Written(), 5u);
    EXPECT_EQ(Given(mixer, 4), (std::vector<int>{0, 0, 0, 0}));
}

struct CutRow : table::Row
{
    std::uint64_t unread;  // where the server is
    std::size_t rewritten; // frames written again
};

using CutTest = table::Test<CutRow>;

// Nothing is written again where nothing unread sounds: the server is past
// the voice, or where it is is not known.
TEST_P(CutTest, CutWritesAgainOnlyUnreadFramesThatSound)
{
    const std::string samples = Frames({3, 3, 3});
    Voice voice = VoiceOf(samples);
    Mixer mixer;
    mixer.Add(voice, 0);
    Given(mixer, 6);
    EXPECT_EQ(mixer.CutAll(GetParam().unread).bytes.size(), GetParam().rewritten * 4);
}

INSTANTIATE_TEST_SUITE_P(Cuts, CutTest,
                         testing::Values(CutRow{"ServerInTheWord", 1, 5},
                                         CutRow{"ServerPastTheWord", 4, 0},
                                         CutRow{"ServerPositionUnknown", Unknown, 0}),
                         table::RowName());

struct VoiceEndRow : table::Row
{
    std::uint64_t given;      // frames given before the question
    std::uint64_t most;       // the block's size
    std::uint64_t toVoiceEnd; // the answer
};

using VoiceEndTest = table::Test<VoiceEndRow>;

// One voice on frames 2 to 6 and one on 4 to 9: a stream that cannot write
// again ends its blocks at each voice's end, and gives no sound where none is.
TEST_P(VoiceEndTest, FramesToVoiceEndStopsAtTheNearestEndAndIsZeroInSilence)
{
    const std::string a = Frames({1, 1, 1, 1}), b = Frames({2, 2, 2, 2, 2});
    Voice va = VoiceOf(a), vb = VoiceOf(b);
    Mixer mixer;
    mixer.Add(va, 0);
    mixer.Add(vb, 0);
    va.start = 2; // placed by hand, the second over the first one's end
    vb.start = 4;
    Given(mixer, GetParam().given);
    EXPECT_EQ(mixer.FramesToVoiceEnd(GetParam().most), GetParam().toVoiceEnd);
}

INSTANTIATE_TEST_SUITE_P(Blocks, VoiceEndTest,
                         testing::Values(VoiceEndRow{"SilenceBeforeTheFirstVoice", 0, 10, 0},
                                         VoiceEndRow{"InTheFirstVoice", 2, 10, 4},
                                         VoiceEndRow{"BlockShorterThanTheVoice", 2, 3, 3},
                                         VoiceEndRow{"InBothVoices", 5, 10, 1},
                                         VoiceEndRow{"InTheSecondVoiceOnly", 6, 10, 3},
                                         VoiceEndRow{"AfterTheLastVoice", 9, 10, 0}),
                         table::RowName());

// A block cut at a word's end leaves the timeline there, so the next word,
// added with nothing unread known, follows it sample for sample.
TEST(Mixer, NextWordJoinsWhenTheBlockEndsAtTheWordsEnd)
{
    const std::string first = Frames({1, 1, 1}), second = Frames({2, 2});
    Voice a = VoiceOf(first), b = VoiceOf(second);
    Mixer mixer;
    mixer.Add(a, Unknown);
    Given(mixer, mixer.FramesToVoiceEnd(10));
    mixer.Remove(a, /*heard=*/true);
    mixer.Add(b, Unknown);
    EXPECT_EQ(b.start, 3u);
    EXPECT_EQ(Given(mixer, mixer.FramesToVoiceEnd(10)), (std::vector<int>{2, 2}));
}

// A new stream starts an empty timeline: a voice of the old one is not mixed
// into it at its old start frame, and taking it off afterwards changes
// nothing.
TEST(Mixer, ResetDropsTheVoicesOfTheOldStream)
{
    const std::string samples = Frames({9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    Voice old = VoiceOf(samples);
    Mixer mixer;
    Given(mixer, 3);
    mixer.Add(old, Unknown);
    EXPECT_EQ(old.start, 3u);
    mixer.Reset();
    EXPECT_FALSE(mixer.HasVoices());
    EXPECT_EQ(mixer.Written(), 0u);
    EXPECT_EQ(Given(mixer, 8), std::vector<int>(8, 0));
    mixer.Remove(old, /*heard=*/true);
    // Its end is not taken as heard on the new timeline either.
    const std::string next = Frames({4});
    Voice voice = VoiceOf(next);
    mixer.Add(voice, 1);
    EXPECT_EQ(voice.start, 1u);
}

} // namespace
