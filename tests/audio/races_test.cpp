// The sound output where its threads meet, on a sound server of the test's
// own: Play() is held at its critical points (SetPlayHook()) while a test
// stops every sound, lets the idle close come, or has the server go and come
// back; and a word after a silence long enough for the stream to close.
#include "audio/player.h"
#include "recordings/wordsound.h"
#include "support/capture.h"
#include "support/sound_env.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

// The server's runtime directory; the server runs only while a test wants it.
const char soundtest::SoundServerDir[] = SOUND_DIR;

namespace {

using namespace std::chrono_literals;
using soundoutput::Outcome;
using soundoutput::PlayPoint;

// Long enough for anything to happen, however busy the machine.
constexpr auto Generous = 60s;
// Past the stream's idle close (2 s) and its next idle check (0.5 s).
constexpr auto PastIdleClose = 2500ms;

Outcome Play(const char *word)
{
    return wordsound::PlayRecording(word, soundoutput::StopCount());
}

// Holds the next Play() that reaches `point` until the test lets it go.
class Hold
{
public:
    explicit Hold(PlayPoint point)
    {
        std::lock_guard<std::mutex> lock(mutex);
        held = point;
        armed = true;
        arrived = released = false;
        soundoutput::SetPlayHook(&Hold::OnPoint);
    }
    ~Hold()
    {
        release();
        soundoutput::SetPlayHook(nullptr);
    }

    /// Waits until a Play() is held; false if none came.
    bool waitArrived()
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, Generous, [] { return arrived; });
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }

private:
    static void OnPoint(PlayPoint point)
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (!armed || point != held) {
            return;
        }
        armed = false;
        arrived = true;
        changed.notify_all();
        changed.wait(lock, [] { return released; });
    }

    static inline std::mutex mutex;
    static inline std::condition_variable changed;
    static inline PlayPoint held = PlayPoint::Ready;
    static inline bool armed = false, arrived = false, released = false;
};

class RaceTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }
    soundtest::OwnServer server{SOUND_SCRIPT, SOUND_DIR};
};

// Esc in the threaded mode, and quitting, stop every word: one whose stream
// was ready but that was not yet on it is stopped too.
TEST_F(RaceTest, StopAllBetweenReadyAndQueueingStopsTheWord)
{
    ASSERT_EQ(Play("Satu"), Outcome::Heard);
    // Play() returns with the word's last moments still playing: let them
    // end, so the capture below hears only what comes after.
    ASSERT_EQ(soundoutput::AwaitHeard(soundoutput::StopCount()), Outcome::Heard);
    soundtest::Capture capture;
    ASSERT_TRUE(capture.waitLive());
    Hold hold(PlayPoint::Ready);
    std::future<Outcome> word = std::async(std::launch::async, [] { return Play("Sembilan"); });
    ASSERT_TRUE(hold.waitArrived());
    soundoutput::StopAll();
    hold.release();
    ASSERT_EQ(word.wait_for(Generous), std::future_status::ready);
    EXPECT_EQ(word.get(), Outcome::Stopped);
    std::this_thread::sleep_for(200ms);
    EXPECT_LT(soundtest::Peak(capture.stop()), 0.01f);
}

// The stream is not closed as idle under a word that is about to go on it.
TEST_F(RaceTest, IdleCloseWaitsForAWordThatIsStarting)
{
    ASSERT_EQ(Play("Satu"), Outcome::Heard);
    Hold hold(PlayPoint::Ready);
    std::future<Outcome> word = std::async(std::launch::async, [] { return Play("Dua"); });
    ASSERT_TRUE(hold.waitArrived());
    std::this_thread::sleep_for(PastIdleClose);
    hold.release();
    ASSERT_EQ(word.wait_for(Generous), std::future_status::ready);
    EXPECT_EQ(word.get(), Outcome::Heard);
}

// After the stream has closed for being idle, the next word opens a new one.
TEST_F(RaceTest, WordAfterSilenceIsHeard)
{
    ASSERT_EQ(Play("Satu"), Outcome::Heard);
    std::this_thread::sleep_for(PastIdleClose);
    EXPECT_EQ(Play("Tiga"), Outcome::Heard);
}

// A word lost with its server and not yet off the timeline is not mixed
// into the stream of the next connection at its old start frame.
TEST_F(RaceTest, WordOfALostStreamIsNotHeardOnTheNextOne)
{
    ASSERT_EQ(Play("Satu"), Outcome::Heard);
    Hold hold(PlayPoint::Ending);
    std::future<Outcome> lost = std::async(std::launch::async, [] { return Play("Kuadriliun"); });
    std::this_thread::sleep_for(300ms); // into the word (0.9 s)
    ASSERT_TRUE(server.signalPulse(SIGKILL));
    ASSERT_TRUE(hold.waitArrived());
    ASSERT_TRUE(server.start());

    // The new stream carries the new word, then silence: the old word
    // would sound from its old start frame on, right after the new one.
    EXPECT_EQ(Play("Satu"), Outcome::Heard);
    EXPECT_EQ(soundoutput::AwaitHeard(soundoutput::StopCount()), Outcome::Heard);
    soundtest::Capture after;
    ASSERT_TRUE(after.waitLive());
    std::this_thread::sleep_for(1200ms);
    EXPECT_LT(soundtest::Peak(after.stop()), 0.01f);
    hold.release();
    ASSERT_EQ(lost.wait_for(Generous), std::future_status::ready);
    EXPECT_EQ(lost.get(), Outcome::Lost);
}

// A server that stalls: the first word waits for it, a brief one does not
// hold up a reading, and once the server goes on a brief one is heard.
TEST_F(RaceTest, BriefWordsFailFastUntilTheServerAnswersAgain)
{
    ASSERT_EQ(Play("Satu"), Outcome::Heard);
    std::this_thread::sleep_for(PastIdleClose); // the stream closes
    ASSERT_TRUE(server.signalPulse(SIGSTOP));
    EXPECT_EQ(Play("Dua"), Outcome::NoServer);
    for (const char *word : {"Tiga", "Empat"}) {
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_EQ(
            wordsound::PlayRecording(word, soundoutput::StopCount(), soundoutput::Patience::Brief),
            Outcome::NoServer)
            << word;
        // A brief word waits 50 ms; one that waited with full patience
        // would take OpenLimit (3 s) at least. The margin between is for a
        // busy machine.
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - asked);
        EXPECT_LT(took.count(), soundoutput::OpenLimit.count()) << word << ", ms";
    }
    ASSERT_TRUE(server.signalPulse(SIGCONT));
    Outcome again = Outcome::NoServer;
    const auto deadline = std::chrono::steady_clock::now() + Generous;
    while (again == Outcome::NoServer && std::chrono::steady_clock::now() < deadline) {
        again = wordsound::PlayRecording("Lima", soundoutput::StopCount(),
                                         soundoutput::Patience::Brief);
    }
    EXPECT_EQ(again, Outcome::Heard);
}

} // namespace
