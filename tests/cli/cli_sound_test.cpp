// The tool's --speak and --wav: the voice outside the window.
#include "audio/wavefile.h"
#include "putarwav/putarwav.h"
#include "support/capture.h"
#include "support/process.h"
#include "support/recordings.h"
#include "support/scratch_dir.h"
#include "support/sound_env.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <csignal>
#include <gtest/gtest.h>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>

// The sound server this program plays on.
const char soundtest::SoundServerDir[] = SOUND_DIR;

namespace {

using namespace std::chrono_literals;
using testsupport::FileContents;
using testsupport::Finished;
using testsupport::RunProcess;
using testsupport::ScratchDir;

// The samples of the recording of `word`.
std::string SamplesOf(const char *word)
{
    const QByteArray image = WordRecording(word);
    const auto wave = wavefile::ReadWave(
        std::string_view(image.constData(), static_cast<std::size_t>(image.size())));
    return wave ? std::string(wave->samples) : std::string();
}

struct WavRow
{
    const char *name;
    const char *number;
    std::vector<const char *> words;
};

void PrintTo(const WavRow &row, std::ostream *os)
{
    *os << row.name;
}

class WavTest : public testing::TestWithParam<WavRow>
{
};

// The file holds the recordings of the number's words back to back, in the
// recordings' format and layout.
TEST_P(WavTest, WritesTheReadingAsOneFile)
{
    const WavRow &row = GetParam();
    ScratchDir dir;
    const std::string file = dir.path() + "/reading.wav";
    const Finished done = RunProcess(TERBILANG_EXE, {"--wav", file, row.number});
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(done.out, "");
    EXPECT_EQ(done.err, "");
    const std::string image = FileContents(file);
    const auto wave = wavefile::ReadWave(image);
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->format, wavefile::RecordingFormat);
    EXPECT_EQ(image.substr(12, 8), std::string("fmt \x12\0\0\0", 8));
    std::string expected;
    for (const char *word : row.words) {
        expected += SamplesOf(word);
    }
    EXPECT_EQ(wave->samples.size(), expected.size());
    EXPECT_TRUE(wave->samples == expected);
    EXPECT_EQ(dir.names(), (std::set<std::string>{"reading.wav"}));
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, WavTest,
    testing::Values(WavRow{"Zero", "0", {"Nol"}}, WavRow{"Seribu", "1000", {"Seribu"}},
                    WavRow{"GroupedAmount", "Rp 1.000,-", {"Seribu"}},
                    WavRow{"Decimals", "3,14", {"Tiga", "Koma", "Satu", "Empat"}},
                    WavRow{"Minus",
                           "\xE2\x88\x92"
                           "7",
                           {"Minus", "Tujuh"}},
                    WavRow{"LeadingZeros", "000115", {"Seratus", "Lima", "Belas"}},
                    WavRow{"ThirtySixNines",
                           "999999999999999999999999999999999999",
                           {"Sembilan", "Ratus", "Sembilan", "Puluh", "Sembilan", "Desiliun",
                            "Sembilan", "Ratus", "Sembilan", "Puluh", "Sembilan", "Noniliun",
                            "Sembilan", "Ratus", "Sembilan", "Puluh", "Sembilan", "Oktiliun",
                            "Sembilan", "Ratus", "Sembilan", "Puluh", "Sembilan", "Septiliun",
                            "Sembilan", "Ratus", "Sembilan", "Puluh", "Sembilan", "Sekstiliun",
                            "Sembilan", "Ratus", "Sembilan", "Puluh", "Sembilan", "Kuintiliun",
                            "Sembilan", "Ratus", "Sembilan", "Puluh", "Sembilan", "Kuadriliun",
                            "Sembilan", "Ratus", "Sembilan", "Puluh", "Sembilan", "Triliun",
                            "Sembilan", "Ratus", "Sembilan", "Puluh", "Sembilan", "Milyar",
                            "Sembilan", "Ratus", "Sembilan", "Puluh", "Sembilan", "Juta",
                            "Sembilan", "Ratus", "Sembilan", "Puluh", "Sembilan", "Ribu",
                            "Sembilan", "Ratus", "Sembilan", "Puluh", "Sembilan"}}),
    [](const testing::TestParamInfo<WavRow> &info) { return info.param.name; });

TEST(Wav, ReplacesAnExistingFileWhole)
{
    ScratchDir dir;
    const std::string file = dir.path() + "/reading.wav";
    std::ofstream(file) << "old content";
    const Finished done = RunProcess(TERBILANG_EXE, {"--wav", file, "7"});
    EXPECT_EQ(done.status, 0) << done.err;
    const std::string image = FileContents(file);
    const auto wave = wavefile::ReadWave(image);
    ASSERT_TRUE(wave.has_value());
    EXPECT_TRUE(wave->samples == SamplesOf("Tujuh"));
}

// Rupiah and the standard spelling choose their own recordings.
TEST(Wav, ReadsRupiahSenAndTheStandardSpelling)
{
    ScratchDir dir;
    const std::string file = dir.path() + "/reading.wav";
    const Finished done =
        RunProcess(TERBILANG_EXE, {"--wav", file, "--rupiah", "--standard", "Rp 1.000.000.000,05"});
    EXPECT_EQ(done.status, 0) << done.err;
    const std::string image = FileContents(file);
    const auto wave = wavefile::ReadWave(image);
    ASSERT_TRUE(wave.has_value());
    std::string expected;
    for (const char *word : {"Satu", "Miliar", "Rupiah", "Lima", "Sen"}) {
        expected += SamplesOf(word);
    }
    EXPECT_TRUE(wave->samples == expected);
}

TEST(Wav, ReplacedFileKeepsItsPermissionBits)
{
    ScratchDir dir;
    const std::string file = dir.path() + "/reading.wav";
    std::ofstream(file) << "old content";
    ::chmod(file.c_str(), 0600);
    const Finished done = RunProcess(TERBILANG_EXE, {"--wav", file, "7"});
    EXPECT_EQ(done.status, 0) << done.err;
    struct stat st = {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_TRUE(wavefile::ReadWave(FileContents(file)).has_value());
}

// The longest legal file names work: the temporary name is no longer.
TEST(Wav, LongestLegalFileNameWorks)
{
    ScratchDir dir;
    const std::string name = std::string(250, 'b') + ".wav";
    const Finished done = RunProcess(TERBILANG_EXE, {"--wav", dir.path() + "/" + name, "7"});
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(dir.names(), (std::set<std::string>{name}));
}

// Whether `pid` has a file open in `dir` (an unnamed one shows as
// "dir/#inode (deleted)").
bool HasFileOpenIn(pid_t pid, const std::string &dir)
{
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    for (const std::string &fd : testsupport::NamesIn(fds)) {
        char target[4096];
        const ssize_t n = ::readlink((fds + "/" + fd).c_str(), target, sizeof target);
        if (n > 0 && std::string(target, static_cast<std::size_t>(n)).rfind(dir + "/", 0) == 0) {
            return true;
        }
    }
    return false;
}

// Ending the tool while it writes leaves nothing behind, not even SIGKILL:
// at most the complete file, if it already had its name.
TEST(Wav, EndingTheToolWhileItWritesLeavesNothingBehind)
{
    int caught = 0;
    for (const int signal : {SIGKILL, SIGTERM, SIGINT, SIGHUP}) {
        // Each signal gets a few tries at catching the file open.
        for (int attempt = 0; attempt < 5; ++attempt) {
            ScratchDir dir;
            const std::string file = dir.path() + "/reading.wav";
            testsupport::Process tool(TERBILANG_EXE, {"--wav", file, std::string(36, '9')});
            ASSERT_TRUE(tool.started());
            bool open = false;
            const auto deadline = std::chrono::steady_clock::now() + 30s;
            while (!open && ::kill(tool.pid(), 0) == 0 &&
                   std::chrono::steady_clock::now() < deadline) {
                open = HasFileOpenIn(tool.pid(), dir.path());
            }
            ::kill(tool.pid(), signal);
            const Finished done = tool.finish();
            std::set<std::string> left = dir.names();
            if (left.erase("reading.wav") == 1) {
                EXPECT_TRUE(wavefile::ReadWave(FileContents(file)).has_value()) << "a partial file";
            }
            EXPECT_EQ(left, std::set<std::string>{}) << "signal " << signal;
            if (open && done.status == 128 + signal) {
                ++caught;
                break;
            }
        }
    }
    // The write of several MB with its flush to disk takes long enough to be
    // caught open at least once.
    EXPECT_GT(caught, 0);
}

struct FailRow
{
    const char *name;
    std::string target; // relative to a fresh directory unless absolute
    bool existingFile;  // the target exists as a regular file first
    long sizeLimit;     // RLIMIT_FSIZE for the tool, 0 for none
    const char *reason; // in standard error
};

void PrintTo(const FailRow &row, std::ostream *os)
{
    *os << row.name;
}

class WavFailTest : public testing::TestWithParam<FailRow>
{
};

// A failed write leaves no half file nor temporary file, keeps an existing
// file as it was, and says why.
TEST_P(WavFailTest, FailedWriteLeavesNothingAndSaysWhy)
{
    const FailRow &row = GetParam();
    ScratchDir dir;
    const std::string target = row.target[0] == '/' ? row.target : dir.path() + "/" + row.target;
    if (row.target == "dir") {
        ::mkdir(target.c_str(), 0755);
    }
    if (row.target == "fifo") {
        ::mkfifo(target.c_str(), 0600);
    }
    if (row.existingFile) {
        std::ofstream(target) << "old content";
    }
    const std::set<std::string> before = dir.names();

    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    if (row.sizeLimit > 0) {
        std::signal(SIGXFSZ, SIG_IGN); // the tool inherits it: a write fails instead
        rlimit limit = saved;
        limit.rlim_cur = static_cast<rlim_t>(row.sizeLimit);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    const Finished done = RunProcess(TERBILANG_EXE, {"--wav", target, "999999999999"});
    ::setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_EQ(done.status, 1);
    EXPECT_EQ(done.out, "");
    EXPECT_NE(done.err.find("terbilang: " + target + ": " + row.reason), std::string::npos)
        << done.err;
    EXPECT_EQ(dir.names(), before);
    if (row.existingFile) {
        EXPECT_EQ(FileContents(target), "old content");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, WavFailTest,
    testing::Values(
        FailRow{"DirectoryInTheWay", "dir", false, 0, "Is a directory"},
        FailRow{"NoSuchDirectory", "missing/reading.wav", false, 0, "No such file or directory"},
        // /sys takes no new files, not even from root (the reason
        // depends on how it is mounted).
        FailRow{"SystemDirectoryNotWritable", "/sys/reading.wav", false, 0, ""},
        // The disk filling up: writes past the size limit fail.
        FailRow{"NoRoomLeft", "reading.wav", false, 4096, "File too large"},
        FailRow{"NoRoomLeftExistingFileKept", "reading.wav", true, 4096, "File too large"},
        FailRow{"DeviceNotReplaced", "/dev/null", false, 0, "bukan berkas biasa"},
        FailRow{"PipeNotReplaced", "fifo", false, 0, "bukan berkas biasa"},
        FailRow{"KernelFileNotReplaced", "/proc/self/status", false, 0, "bukan berkas biasa"}),
    [](const testing::TestParamInfo<FailRow> &info) { return info.param.name; });

struct UsageRow
{
    const char *name;
    std::vector<std::string> args;
    const char *err;
    int status;
};

void PrintTo(const UsageRow &row, std::ostream *os)
{
    *os << row.name;
}

class UsageTest : public testing::TestWithParam<UsageRow>
{
};

// Bad input is refused as the rest of the tool refuses it; --wav then writes
// no file.
TEST_P(UsageTest, RefusesBadInput)
{
    const UsageRow &row = GetParam();
    ScratchDir dir;
    std::vector<std::string> args;
    for (const std::string &arg : row.args) {
        args.push_back(arg == "FILE" ? dir.path() + "/out.wav" : arg);
    }
    const Finished done = RunProcess(TERBILANG_EXE, args);
    EXPECT_EQ(done.status, row.status);
    EXPECT_EQ(done.out, "");
    EXPECT_NE(done.err.find(row.err), std::string::npos) << done.err;
    EXPECT_EQ(dir.names(), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Input, UsageTest,
    testing::Values(
        UsageRow{"WavBadNumber",
                 {"--wav", "FILE", "12x"},
                 "argumen 1: bukan angka pada posisi 3 ('x')",
                 1},
        UsageRow{"WavEmptyNumber", {"--wav", "FILE", ""}, "argumen 1: kosong", 1},
        UsageRow{"WavTooLong", {"--wav", "FILE", std::string(37, '1')}, "lebih dari 36 angka", 1},
        UsageRow{"WavNoFile", {"--wav"}, "Pemakaian", 2},
        UsageRow{"WavNoNumber", {"--wav", "FILE"}, "Pemakaian", 2},
        UsageRow{"WavTwoNumbers", {"--wav", "FILE", "1", "2"}, "Pemakaian", 2},
        UsageRow{"SpeakNoNumber", {"--speak"}, "Pemakaian", 2},
        UsageRow{
            "SpeakBadNumber", {"--speak", "+5"}, "argumen 1: bukan angka pada posisi 1 ('+')", 1},
        UsageRow{"WavRupiahThreeDecimals",
                 {"--wav", "FILE", "--rupiah", "1,505"},
                 "argumen 1: lebih dari 2 angka sen",
                 1},
        UsageRow{"WavAndNominal", {"--wav", "FILE", "--nominal", "5"}, "mode bertentangan", 2},
        UsageRow{"SpeakAndWav", {"--speak", "--wav", "FILE", "5"}, "mode bertentangan", 2},
        UsageRow{"WavAndCase", {"--wav", "FILE", "--case", "upper", "5"}, "tidak berlaku", 2},
        UsageRow{"SpeakSecondBad",
                 {"--speak", "", "7x"},
                 "argumen 2: bukan angka pada posisi 2 ('x')",
                 1}),
    [](const testing::TestParamInfo<UsageRow> &info) { return info.param.name; });

TEST(Help, ListsSpeakAndWav)
{
    const Finished done = RunProcess(TERBILANG_EXE, {"--help"});
    EXPECT_EQ(done.status, 0);
    EXPECT_NE(done.out.find("--speak"), std::string::npos);
    EXPECT_NE(done.out.find("--wav FILE"), std::string::npos);
}

// --speak says the words in order, one after the other, and exits only when
// the last one has been heard.
TEST(Speak, SaysEachWordInOrderAndExitsWhenHeard)
{
    soundtest::Capture capture;
    ASSERT_TRUE(capture.waitLive());
    const Finished done = RunProcess(TERBILANG_EXE, {"--speak", "12", "0"});
    const auto exited = soundtest::Clock::now();
    EXPECT_EQ(done.status, 0) << done.err;
    std::this_thread::sleep_for(300ms);
    const std::vector<float> captured = capture.stop();
    std::size_t from = 0;
    std::size_t lastEnd = 0;
    for (const char *word : {"Dua", "Belas", "Nol"}) {
        const std::vector<float> mono = soundtest::Recording(QString::fromLatin1(word));
        const soundtest::Match match = soundtest::FindWord(captured, mono, soundtest::Heard, from);
        ASSERT_GT(match.correlation, soundtest::Heard) << word;
        EXPECT_GE(match.frame + soundtest::MatchSlack, lastEnd) << word << " overlaps";
        lastEnd = match.frame + mono.size();
        from = match.frame + mono.size() / 2;
    }
    EXPECT_LE(capture.timeOfFrame(lastEnd), exited + 30ms);
}

// Runs the tool in the environment of the sound server in `dir`.
Finished RunWithServer(const std::string &dir, const std::vector<std::string> &args,
                       qint64 *elapsedMs, const std::function<void()> &meanwhile = {})
{
    const std::string saved[] = {getenv("XDG_RUNTIME_DIR"), getenv("PULSE_SERVER")};
    soundtest::UseSoundServer(dir);
    QElapsedTimer timer;
    timer.start();
    testsupport::Process tool(TERBILANG_EXE, args);
    ::setenv("XDG_RUNTIME_DIR", saved[0].c_str(), 1);
    ::setenv("PIPEWIRE_RUNTIME_DIR", saved[0].c_str(), 1);
    ::setenv("PULSE_SERVER", saved[1].c_str(), 1);
    if (meanwhile) {
        meanwhile();
        timer.restart();
    }
    Finished done = tool.finish();
    *elapsedMs = timer.elapsed();
    return done;
}

// No sound server at all: the tool does not wait, and says that nothing was
// heard.
TEST(Speak, WithoutSoundServerSaysSoPromptly)
{
    qint64 elapsed = 0;
    const Finished done =
        RunWithServer("/tmp/sebutangka-no-sound-here", {"--speak", "115", "7"}, &elapsed);
    EXPECT_EQ(done.status, 1);
    EXPECT_EQ(done.out, "");
    EXPECT_EQ(done.err, "terbilang: suara: kata 1 dari 3 (Seratus) dari argumen 1 tidak "
                        "terdengar: tidak ada server suara\n");
    // Well below the time a server is given to answer (3 s).
    EXPECT_LT(elapsed, 2000);
}

struct BreakRow
{
    const char *name;
    int signal; // sent to the server's PulseAudio front end during the reading
};

void PrintTo(const BreakRow &row, std::ostream *os)
{
    *os << row.name;
}

class SpeakBreakTest : public testing::TestWithParam<BreakRow>
{
};

// The sound server killed or stalled in the middle of a reading ends it: the
// tool exits with 1 and says which word was not heard, instead of hanging;
// once the server is back, the tool speaks again.
TEST_P(SpeakBreakTest, ServerBreakingMidReadingEndsItWithAMessage)
{
    const int signal = GetParam().signal;
    soundtest::OwnServer server(SOUND_SCRIPT,
                                "/tmp/sebutangka-going-" + std::to_string(::getpid()));
    ASSERT_TRUE(server.start());
    qint64 elapsed = 0;
    const Finished done =
        RunWithServer(server.dir(), {"--speak", std::string(36, '9')}, &elapsed, [&] {
            std::this_thread::sleep_for(1500ms); // a few words into the reading
            server.signalPulse(signal);
        });
    if (signal == SIGSTOP) {
        server.signalPulse(SIGCONT);
    } else {
        ASSERT_TRUE(server.start());
    }
    EXPECT_EQ(done.status, 1) << done.err;
    EXPECT_NE(done.err.find("tidak terdengar: "), std::string::npos) << done.err;
    // The whole reading is over 40 s of speech; a word's limit is its
    // length and a few seconds.
    EXPECT_LT(elapsed, 20000) << done.err;

    const Finished again = RunWithServer(server.dir(), {"--speak", "7"}, &elapsed);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err, "");
}

INSTANTIATE_TEST_SUITE_P(Breaks, SpeakBreakTest,
                         testing::Values(BreakRow{"Killed", SIGKILL}, BreakRow{"Stalled", SIGSTOP}),
                         [](const testing::TestParamInfo<BreakRow> &info) {
                             return info.param.name;
                         });

} // namespace
