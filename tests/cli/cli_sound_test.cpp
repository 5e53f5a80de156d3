// The tool's --speak and --wav: the voice outside the window.
#include "audio/wavefile.h"
#include "putarwav/putarwav.h"
#include "support/capture.h"
#include "support/process.h"
#include "support/recordings.h"
#include "support/scratch_dir.h"
#include "support/sound_env.h"
#include "support/table.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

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
    const QByteArray image = putarwav::WordRecording(word);
    const auto wave = wavefile::ReadWave(
        std::string_view(image.constData(), static_cast<std::size_t>(image.size())));
    return wave ? std::string(wave->samples) : std::string();
}

struct WavRow : table::Row
{
    const char *number;
    std::vector<const char *> words;
};

using WavTest = table::Test<WavRow>;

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
    table::RowName());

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

// --wav - writes the same file to standard output, for a pipe to a player.
TEST(Wav, DashWritesToStandardOutput)
{
    ScratchDir dir;
    const std::string file = dir.path() + "/reading.wav";
    ASSERT_EQ(RunProcess(TERBILANG_EXE, {"--wav", file, "--rupiah", "1.000,50"}).status, 0);
    const Finished done = RunProcess(TERBILANG_EXE, {"--wav", "-", "--rupiah", "1.000,50"});
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(done.err, "");
    EXPECT_TRUE(done.out == FileContents(file));
    EXPECT_EQ(dir.names(), std::set<std::string>{"reading.wav"});

    const Finished full =
        RunProcess("/bin/sh", {"-c", std::string(TERBILANG_EXE) + " --wav - 7 > /dev/full"});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "terbilang: keluaran: ruang penyimpanan penuh\n");
}

struct UsageRow : table::Row
{
    std::vector<std::string> args;
    const char *err;
    int status;
};

using UsageTest = table::Test<UsageRow>;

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
        UsageRow{"WavNoFile", {"--wav"}, "--wav: nama berkas tidak ada", 2},
        UsageRow{"WavNoNumber", {"--wav", "FILE"}, "--wav: butuh tepat satu JUMLAH", 2},
        UsageRow{"WavTwoNumbers", {"--wav", "FILE", "1", "2"}, "--wav: butuh tepat satu JUMLAH", 2},
        UsageRow{"SpeakNoNumber", {"--speak"}, "--speak: JUMLAH tidak ada", 2},
        UsageRow{"WavOptionAfterAmount",
                 {"--wav", "FILE", "5", "--rupiah"},
                 "--rupiah: pilihan harus ditulis sebelum JUMLAH",
                 2},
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
    table::RowName());

TEST(Help, ListsSpeakAndWav)
{
    const Finished done = RunProcess(TERBILANG_EXE, {"--help"});
    EXPECT_EQ(done.status, 0);
    EXPECT_NE(done.out.find("--speak"), std::string::npos);
    EXPECT_NE(done.out.find("--wav BERKAS"), std::string::npos);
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
    const char *const names[] = {"Dua", "Belas", "Nol"};
    std::vector<std::vector<float>> words;
    for (const char *name : names) {
        words.push_back(soundtest::Recording(QString::fromLatin1(name)));
    }
    const std::vector<soundtest::Match> found =
        soundtest::FindWords(captured, words, soundtest::Heard);
    std::size_t lastEnd = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        ASSERT_GT(found[i].correlation, soundtest::Heard) << names[i];
        EXPECT_GE(found[i].frame + soundtest::MatchSlack, lastEnd) << names[i] << " overlaps";
        lastEnd = found[i].frame + words[i].size();
    }
    ASSERT_EQ(found.size(), words.size());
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

// A libpulse that cannot be loaded (here a file of that name that is no
// library, found first through LD_LIBRARY_PATH) is not taken for a missing
// server: the tool says the sound library could not be loaded.
TEST(Speak, WithoutSoundLibrarySaysSo)
{
    testsupport::ScratchDir dir;
    std::ofstream(dir.path() + "/libpulse.so.0") << "not a library";
    const char *saved = getenv("LD_LIBRARY_PATH");
    const std::string before = saved != nullptr ? saved : "";
    ::setenv("LD_LIBRARY_PATH", dir.path().c_str(), 1);
    const Finished done = RunProcess(TERBILANG_EXE, {"--speak", "7"});
    if (saved != nullptr) {
        ::setenv("LD_LIBRARY_PATH", before.c_str(), 1);
    } else {
        ::unsetenv("LD_LIBRARY_PATH");
    }
    EXPECT_EQ(done.status, 1);
    EXPECT_EQ(done.err, "terbilang: suara: kata 1 dari 1 (Tujuh) dari argumen 1 tidak "
                        "terdengar: pustaka suara (libpulse) tidak dapat dimuat\n");
}

struct BreakRow : table::Row
{
    int signal; // sent to the server's PulseAudio front end during the reading
};

using SpeakBreakTest = table::Test<BreakRow>;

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

// A server that goes away in the middle of a reading and comes back within a
// word's patience carries the rest of it: only the word it was playing is
// not heard (said, and the exit status 1), and every later one is.
TEST(Speak, ServerRestartedMidReadingCarriesTheRest)
{
    soundtest::OwnServer server(SOUND_SCRIPT,
                                "/tmp/sebutangka-restarting-" + std::to_string(::getpid()));
    ASSERT_TRUE(server.start());
    bool restarted = false;
    qint64 elapsed = 0;
    // "Sembilan Ratus Sembilan Puluh Sembilan Juta ...": 17 words, about 8 s.
    const Finished done = RunWithServer(server.dir(), {"--speak", "999999999"}, &elapsed, [&] {
        std::this_thread::sleep_for(1500ms); // a few words into the reading
        restarted = server.restartPulse();
    });
    ASSERT_TRUE(restarted);
    EXPECT_EQ(done.status, 1) << done.err;
    EXPECT_EQ(std::count(done.err.begin(), done.err.end(), '\n'), 1) << done.err;
    EXPECT_NE(done.err.find("dari 17 ("), std::string::npos) << done.err;
    EXPECT_EQ(done.err.find("kata 17 dari 17"), std::string::npos)
        << "the last word was not heard: " << done.err;
    EXPECT_NE(done.err.find("tidak terdengar: server suara macet atau hilang"), std::string::npos)
        << done.err;
    // The words after the lost one took their time once the server was back
    // (the reading is 8.28 s long, the restart came 1.5 s in and took a few
    // seconds at most); a reading dropped at the loss ends at once.
    EXPECT_GT(elapsed, 2000) << done.err;
}

INSTANTIATE_TEST_SUITE_P(Breaks, SpeakBreakTest,
                         testing::Values(BreakRow{"Killed", SIGKILL}, BreakRow{"Stalled", SIGSTOP}),
                         table::RowName());

} // namespace
