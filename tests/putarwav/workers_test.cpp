// TputarWav workers: many at once, freeing themselves, and a program that
// quits while they play. Threads meet here; the thread sanitizer runs it.
#include "core/terbilang.h"
#include "putarwav/putarwav.h"
#include "support/process.h"
#include "support/sound_env.h"
#include "support/table.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <string>

// The sound server this program plays on.
const char soundtest::SoundServerDir[] = SOUND_DIR;

namespace {

// Runs the event loop until no worker is left or `ms` have passed.
bool AllWorkersEnded(int ms)
{
    QDeadlineTimer deadline(ms);
    while (putarwav::LiveWordWorkers() > 0 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return putarwav::LiveWordWorkers() == 0;
}

// The 71 words of 36 nines, one worker each, all at once: every worker plays
// its word, ends and frees itself.
TEST(TputarWav, SeventyOneWorkersLeaveNoneBehind)
{
    const std::string words =
        terbilang::SpellDigits(terbilang::PrepareDigits(std::string(36, '9')));
    int started = 0;
    for (const std::string_view word : terbilang::SplitWords(words)) {
        putarwav::StartWordWorker(
            QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size())));
        ++started;
    }
    EXPECT_EQ(started, 71);
    EXPECT_TRUE(AllWorkersEnded(60000)) << putarwav::LiveWordWorkers() << " workers left";
}

// Workers for names without a recording end at once.
TEST(TputarWav, WorkersForUnknownNamesEnd)
{
    for (const char *name : {"", "Sepuluhan", "../SATU"}) {
        putarwav::StartWordWorker(name);
    }
    EXPECT_TRUE(AllWorkersEnded(5000));
}

struct QuitRow : table::Row
{
    std::vector<std::string> args;
};

using QuitTest = table::Test<QuitRow>;

// Quitting while workers play: the program ends promptly and cleanly (no
// "QThread: Destroyed while thread is still running" abort, no crash, and
// under the sanitizers no leak report, which would make the status non-zero).
TEST_P(QuitTest, QuittingWhileWorkersPlayIsPromptAndClean)
{
    QElapsedTimer timer;
    timer.start();
    // A hung program is killed after 30 s rather than hanging the test.
    std::vector<std::string> args{"-s", "KILL", "30", QUIT_HELPER};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const testsupport::Finished done = testsupport::RunProcess("/usr/bin/timeout", args);
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(done.err.find("QThread"), std::string::npos) << done.err;
    // Quitting must not hang (the helper is killed after 30 s). How quick it
    // is, is measured by scripts/bench-reading.sh, not here.
    EXPECT_LT(timer.elapsed(), 25000);
}

INSTANTIATE_TEST_SUITE_P(Quit, QuitTest,
                         testing::Values(QuitRow{"EventLoopEnds", {"exec", "8"}},
                                         QuitRow{"MainReturnsWithoutEventLoop", {"return", "8"}},
                                         QuitRow{"ManyWorkers", {"exec", "71"}}),
                         table::RowName());

} // namespace
