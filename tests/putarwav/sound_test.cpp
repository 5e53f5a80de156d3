// Playing words on a real sound server: what the null sink plays is captured
// and searched for the recording. Runs in the environment of the test sound
// server (scripts/sound-server.sh, started by the ctest fixture).
#include "audio/wavefile.h"
#include "putarwav/putarwav.h"
#include "recordings/wordsound.h"
#include "support/capture.h"
#include "support/recordings.h"
#include "support/sound_env.h"
#include "support/table.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <thread>

// The sound server this program plays on.
const char soundtest::SoundServerDir[] = SOUND_DIR;

namespace {

using namespace std::chrono_literals;
using soundtest::Capture;
using soundtest::Clock;
using soundtest::FindWord;
using soundtest::Heard;
using soundtest::Recording;

// How far the estimate of when a captured frame was played may lag: the
// capture's own period and scheduling.
constexpr auto CaptureSlack = 30ms;
// A word counts as heard when the server has read all of it but its last
// ReturnLead; it leaves the sink that much later, plus the sink's own
// latency. On PipeWire's default graph (48 kHz, 1024-frame quantum) clean
// runs of scripts/bench-speak.sh measure the last sample 137-139 ms after
// the return (ReturnLead 150 ms); this allows 50 ms beyond the lead.
constexpr auto HeardLag = soundoutput::ReturnLead + 50ms;

class HeardTest : public testing::TestWithParam<const char *>
{
};

// The word is in what the sink played, and it had been played out but for
// its last moment (what the server holds of it) when PlayWordResource
// returned.
TEST_P(HeardTest, PlayedWordIsHeardWhenTheCallReturns)
{
    const QString name = QString::fromLatin1(GetParam());
    const std::vector<float> word = Recording(name);
    ASSERT_FALSE(word.empty());
    Capture capture;
    ASSERT_TRUE(capture.waitLive());
    putarwav::PlayWordResource(name);
    const auto returned = Clock::now();
    std::this_thread::sleep_for(300ms);
    const std::vector<float> captured = capture.stop();
    const soundtest::Match match = FindWord(captured, word, Heard);
    EXPECT_GT(match.correlation, Heard);
    const auto lastSamplePlayed = capture.timeOfFrame(match.frame + word.size());
    EXPECT_LE(lastSamplePlayed, returned + HeardLag + CaptureSlack)
        << "returned "
        << std::chrono::duration_cast<std::chrono::milliseconds>(lastSamplePlayed - returned)
               .count()
        << " ms before the last sample was played";
}

INSTANTIATE_TEST_SUITE_P(Words, HeardTest, testing::Values("Satu", "Kuintiliun", "delapan"));

struct PairRow : table::Row
{
    const char *first;
    const char *second;
};

using PairTest = table::Test<PairRow>;

// Two words played one after the other are both heard, in order, the second
// starting only after the last sample of the first.
TEST_P(PairTest, TwoWordsInARowDoNotOverlap)
{
    const PairRow &row = GetParam();
    const std::vector<float> first = Recording(row.first);
    const std::vector<float> second = Recording(row.second);
    Capture capture;
    ASSERT_TRUE(capture.waitLive());
    putarwav::PlayWordResource(row.first);
    putarwav::PlayWordResource(row.second);
    std::this_thread::sleep_for(300ms);
    const std::vector<float> captured = capture.stop();
    const soundtest::Match a = FindWord(captured, first, Heard);
    ASSERT_GT(a.correlation, Heard);
    // The best fit after the middle of the first word, not the first fit above
    // the threshold: with words back to back, the end of one word and the
    // start of the next can together look like a word of two similar
    // syllables ("Ti-ga" after "Ti-ga").
    const soundtest::Match b =
        FindWord(captured, second, /*threshold=*/1.0, a.frame + first.size() / 2);
    ASSERT_GT(b.correlation, Heard);
    EXPECT_GE(b.frame + soundtest::MatchSlack, a.frame + first.size())
        << "overlap of " << (double(a.frame + first.size()) - double(b.frame)) / 22.05 << " ms";
}

INSTANTIATE_TEST_SUITE_P(Pairs, PairTest,
                         testing::Values(PairRow{"DuaBelas", "Dua", "Belas"},
                                         PairRow{"SameWordTwice", "Tiga", "Tiga"},
                                         PairRow{"LongThenShort", "Kuadriliun", "Nol"}),
                         table::RowName());

class SilentTest : public testing::TestWithParam<const char *>
{
};

// A name without a recording plays nothing and returns at once.
TEST_P(SilentTest, NameWithoutRecordingIsSilentAndPrompt)
{
    Capture capture;
    ASSERT_TRUE(capture.waitLive());
    QElapsedTimer timer;
    timer.start();
    putarwav::PlayWordResource(QString::fromUtf8(GetParam()));
    EXPECT_LT(timer.elapsed(), 1000);
    std::this_thread::sleep_for(200ms);
    EXPECT_LT(soundtest::Peak(capture.stop()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Names, SilentTest,
                         testing::Values("", "Sepuluhan", "Satu Dua", "SATU.wav", "../SATU"));

// StopAllWordSounds() cuts a word playing on a worker short and leaves no
// worker behind.
TEST(StopAllWordSounds, CutsAPlayingWordShort)
{
    const std::vector<float> word = Recording("Kuadriliun");
    Capture capture;
    ASSERT_TRUE(capture.waitLive());
    putarwav::StartWordWorker("Kuadriliun");
    std::this_thread::sleep_for(150ms);
    QElapsedTimer timer;
    timer.start();
    putarwav::StopAllWordSounds();
    const qint64 stopped = timer.elapsed();
    EXPECT_EQ(putarwav::LiveWordWorkers(), 0);
    std::this_thread::sleep_for(300ms);
    const std::vector<float> captured = capture.stop();
    // The whole word (0.8 s) would have needed well over 500 ms more.
    EXPECT_LT(stopped, 500);
    EXPECT_LT(FindWord(captured, word, Heard).correlation, Heard);
    // Words play again afterwards.
    Capture again;
    ASSERT_TRUE(again.waitLive());
    putarwav::PlayWordResource("Satu");
    std::this_thread::sleep_for(200ms);
    EXPECT_GT(FindWord(again.stop(), Recording("Satu"), Heard).correlation, Heard);
}

// A word whose caller took the stop count before a StopAllWordSounds() (a
// worker that had not started its word yet) plays nothing at all.
TEST(StopAllWordSounds, WordNotYetStartedPlaysNothing)
{
    Capture capture;
    ASSERT_TRUE(capture.waitLive());
    const unsigned before = soundoutput::StopCount();
    putarwav::StopAllWordSounds();
    EXPECT_EQ(wordsound::PlayRecording("Sembilan", before), soundoutput::Outcome::Stopped);
    std::this_thread::sleep_for(200ms);
    EXPECT_LT(soundtest::Peak(capture.stop()), 0.01f);
}

} // namespace
