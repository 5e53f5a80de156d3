// The sound output against a sound server of the test's own that is not
// there, goes away in the middle of a word, stalls, and comes back: every
// call returns, says why the word was not heard, and the next word after the
// server is back is heard again.
#include "recordings/wordsound.h"
#include "support/sound_env.h"
#include "support/table.h"

#include <chrono>
#include <csignal>
#include <future>
#include <gtest/gtest.h>
#include <thread>

// The server's runtime directory; the server runs only while a test wants it.
const char soundtest::SoundServerDir[] = SOUND_DIR;

namespace {

using namespace std::chrono_literals;
using soundoutput::Outcome;

// Long enough for any word to come out, however busy the machine: a word's
// own limit is its length plus a few seconds.
constexpr auto Generous = 60s;

Outcome Play(const char *word)
{
    return wordsound::PlayRecording(word, soundoutput::StopCount());
}

// Plays `word` on a thread of its own.
std::future<Outcome> PlayMeanwhile(const char *word)
{
    return std::async(std::launch::async, [word] { return Play(word); });
}

class ServerTest : public testing::Test
{
protected:
    soundtest::OwnServer server{SOUND_SCRIPT, SOUND_DIR};
};

// No server at all: nothing to wait for.
TEST_F(ServerTest, WithoutServerWordsAreNotHeardAndReturnAtOnce)
{
    server.stop();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Play("Satu"), Outcome::NoServer);
    EXPECT_EQ(Play("Dua"), Outcome::NoServer);
    // Well below the time a server is given to answer (3 s).
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(Play("Sepuluhan"), Outcome::Nothing);
}

TEST_F(ServerTest, ServerThatComesBackIsUsedAgain)
{
    ASSERT_TRUE(server.start());
    EXPECT_EQ(Play("Satu"), Outcome::Heard);
    server.stop();
    const Outcome gone = Play("Dua");
    EXPECT_TRUE(gone == Outcome::NoServer || gone == Outcome::Lost) << OutcomeName(gone);
    ASSERT_TRUE(server.start());
    EXPECT_EQ(Play("Tiga"), Outcome::Heard);
}

struct BreakRow : table::Row
{
    int signal; // sent to the server in the middle of a word
};

class BreakTest : public ServerTest, public testing::WithParamInterface<BreakRow>
{
};

// The server killed or stalled in the middle of a word: the word returns
// (a stall after the word's own limit) as lost, and once the server is back
// or goes on, the next word is heard on a fresh connection.
TEST_P(BreakTest, WordInTheMiddleReturnsLostAndTheNextIsHeard)
{
    ASSERT_TRUE(server.start());
    ASSERT_EQ(Play("Satu"), Outcome::Heard); // the stream is open
    std::future<Outcome> word = PlayMeanwhile("Kuadriliun");
    std::this_thread::sleep_for(300ms); // into the word (0.9 s)
    ASSERT_TRUE(server.signalPulse(GetParam().signal));
    const bool returned = word.wait_for(Generous) == std::future_status::ready;
    if (GetParam().signal == SIGSTOP) {
        server.signalPulse(SIGCONT);
    } else {
        ASSERT_TRUE(server.start());
    }
    ASSERT_TRUE(returned);
    EXPECT_EQ(word.get(), Outcome::Lost);
    EXPECT_EQ(Play("Dua"), Outcome::Heard);
}

INSTANTIATE_TEST_SUITE_P(Breaks, BreakTest,
                         testing::Values(BreakRow{"Killed", SIGKILL}, BreakRow{"Stalled", SIGSTOP}),
                         table::RowName());

} // namespace
