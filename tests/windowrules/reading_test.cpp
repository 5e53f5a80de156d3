// The steps of a reading, with a host that records what the controller asks
// of the view and plays the part of the input handled between two words:
// the words in order, Esc, a close during a reading, a nested reading, the
// note on a reading not heard.
#include "windowrules/reading.h"

#include <functional>
#include <gtest/gtest.h>

using namespace windowrules;

namespace {

using Words = std::vector<std::string>;

// A view that records each call; `betweenWords` runs after a word as the
// input that waited for it.
class RecordingHost : public ReadingHost
{
public:
    ReadingController controller{*this};
    std::vector<std::string> calls;
    std::function<void(const std::string &word)> betweenWords;
    ReadingSilence silence = ReadingSilence::None; // what each reading ends with
    bool readEnabled = true;
    Text note;
    int closes = 0;
    int workers = 0;
    std::vector<bool> lockedDuringWords;

    void playWordSync(const std::string &word) override
    {
        calls.push_back("sync " + word);
        lockedDuringWords.push_back(controller.readLocked());
        if (betweenWords) {
            betweenWords(word);
        }
    }
    void startWordWorker(const std::string &word) override
    {
        calls.push_back("worker " + word);
        ++workers;
    }
    bool wordWorkersLive() override { return workers > 0; }
    void stopAllWordSounds() override
    {
        calls.push_back("stop all");
        workers = 0;
    }
    void readingBegun() override { calls.push_back("begin"); }
    ReadingSilence readingEnded() override
    {
        calls.push_back("end");
        return silence;
    }
    bool readButtonEnabled() override { return readEnabled; }
    Text shownNote() override { return note; }
    void showNote(const Text &text) override { note = text; }
    void hideNote() override { note.clear(); }
    void closeWindow() override
    {
        calls.push_back("close");
        ++closes;
    }
};

const Words Three{"Seratus", "Lima", "Belas"};

TEST(ReadingTest, PlaysEachWordInOrderLockedOnTheWindowsThread)
{
    RecordingHost host;
    host.readEnabled = false;
    host.controller.read(Three);
    EXPECT_EQ(host.calls, (Words{"begin", "sync Seratus", "sync Lima", "sync Belas", "end"}));
    EXPECT_EQ(host.lockedDuringWords, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(host.controller.readLocked());
    EXPECT_FALSE(host.controller.SavedReadEnabled);
    EXPECT_EQ(host.controller.readings(), 0);
}

TEST(ReadingTest, ThreadedStartsEveryWordAtOnce)
{
    RecordingHost host;
    EXPECT_TRUE(host.controller.SyncMode);
    host.controller.setThreaded(true);
    EXPECT_FALSE(host.controller.SyncMode);
    host.controller.read(Three);
    EXPECT_EQ(host.calls, (Words{"begin", "worker Seratus", "worker Lima", "worker Belas", "end"}));
    // Esc stops the threaded words at once.
    host.controller.escape();
    EXPECT_EQ(host.calls.back(), "stop all");
    host.controller.setThreaded(false);
    EXPECT_TRUE(host.controller.SyncMode);
}

// Esc between two words stops the reading after the word that played; the
// next reading plays whole again.
TEST(ReadingTest, EscStopsAfterThePlayingWord)
{
    RecordingHost host;
    host.betweenWords = [&host](const std::string &word) {
        if (word == "Lima") {
            host.controller.escape();
        }
    };
    host.controller.read(Three);
    EXPECT_EQ(host.calls, (Words{"begin", "sync Seratus", "sync Lima", "end"}));
    host.calls.clear();
    host.betweenWords = nullptr;
    host.controller.read(Three);
    EXPECT_EQ(host.calls.size(), 5U);
    // Esc with nothing to stop does nothing.
    host.calls.clear();
    host.controller.escape();
    EXPECT_TRUE(host.calls.empty());
}

TEST(ReadingTest, CloseDuringAReadingWaitsForThePlayingWord)
{
    RecordingHost host;
    EXPECT_TRUE(host.controller.closeRequested()); // nothing reads: close now
    host.betweenWords = [&host](const std::string &word) {
        if (word == "Seratus") {
            EXPECT_FALSE(host.controller.closeRequested());
        }
    };
    host.controller.read(Three);
    EXPECT_EQ(host.calls, (Words{"begin", "sync Seratus", "end", "close"}));
    EXPECT_EQ(host.closes, 1);
}

// A "Terbilang" handled between two words reads inside the reading; Esc or
// a close there ends both, and the window closes once, after the outer one.
TEST(ReadingTest, ANestedReadingPlaysWholeThenTheOuterGoesOn)
{
    RecordingHost host;
    bool nested = false;
    host.betweenWords = [&](const std::string &word) {
        if (word == "Seratus" && !nested) {
            nested = true;
            host.controller.read({"Dua"});
        }
    };
    host.controller.read(Three);
    EXPECT_EQ(host.calls, (Words{"begin", "sync Seratus", "begin", "sync Dua", "end", "sync Lima",
                                 "sync Belas", "end"}));
}

TEST(ReadingTest, ACloseInANestedReadingEndsBothAndClosesOnce)
{
    RecordingHost host;
    host.betweenWords = [&](const std::string &word) {
        if (word == "Seratus") {
            host.controller.read({"Dua", "Tiga"});
        } else if (word == "Dua") {
            EXPECT_FALSE(host.controller.closeRequested());
        }
    };
    host.controller.read(Three);
    EXPECT_EQ(host.calls,
              (Words{"begin", "sync Seratus", "begin", "sync Dua", "end", "end", "close"}));
    EXPECT_EQ(host.closes, 1);
}

// A reading not heard says so once, after it; a later reading heard takes
// that note away, but never a paste's note.
TEST(ReadingTest, SilenceNoteShownOnceAndTakenBackWhenHeard)
{
    RecordingHost host;
    host.silence = ReadingSilence::NoServer;
    host.controller.read(Three);
    EXPECT_EQ(host.note, u"Server suara tidak menjawab; bacaan tidak terdengar.");
    host.silence = ReadingSilence::None;
    host.controller.read(Three);
    EXPECT_EQ(host.note, u"");

    host.silence = ReadingSilence::NoLibrary;
    host.controller.read(Three);
    EXPECT_EQ(host.note, SilenceNote(ReadingSilence::NoLibrary));
    EXPECT_TRUE(IsSilenceNote(host.note));

    host.silence = ReadingSilence::None;
    host.note = u"Tidak ikut dimasukkan: tanda minus.";
    host.controller.read(Three);
    EXPECT_EQ(host.note, u"Tidak ikut dimasukkan: tanda minus.");
    EXPECT_FALSE(IsSilenceNote(u""));
}

} // namespace
