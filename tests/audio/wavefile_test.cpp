// The RIFF WAVE reader and writer.
#include "audio/wavefile.h"
#include "support/scratch_dir.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using wavefile::PcmFormat;
using wavefile::ReadWave;

std::string U16(std::uint32_t v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

std::string U32(std::uint32_t v)
{
    return U16(v & 0xFFFF) + U16(v >> 16);
}

std::string Chunk(const std::string &id, const std::string &body, bool pad = true)
{
    return id + U32(static_cast<std::uint32_t>(body.size())) + body +
           (pad && body.size() % 2 ? std::string(1, '\0') : "");
}

// A "fmt " body: tag, channels, rate, byte rate, block align, bits, then `tail`.
std::string Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                const std::string &tail = "")
{
    const std::uint32_t align = channels * bits / 8;
    return U16(tag) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) + U16(bits) + tail;
}

const std::string Stereo16 = Fmt(1, 2, 22050, 16);
const std::string Stereo16Ext0 = Fmt(1, 2, 22050, 16, U16(0));
// WAVE_FORMAT_EXTENSIBLE, 22 bytes of extension: valid bits, channel mask, PCM GUID.
const std::string Extensible = Fmt(0xFFFE, 2, 22050, 16,
                                   U16(22) + U16(16) + U32(3) + U16(1) +
                                       std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA"
                                                   "\x00\x38\x9B\x71",
                                                   14));
const std::string Samples = std::string("\x01\x00\x02\x00\x03\x00\x04\x00", 8); // two frames

std::string Riff(const std::string &chunks)
{
    return "RIFF" + U32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

struct ReadRow
{
    const char *name;
    std::string image;
    bool valid;
    PcmFormat format;        // when valid
    std::size_t sampleBytes; // when valid
};

void PrintTo(const ReadRow &row, std::ostream *os)
{
    *os << row.name;
}

class ReadWaveTest : public testing::TestWithParam<ReadRow>
{
};

TEST_P(ReadWaveTest, AcceptsValidPcmAndRefusesTheRest)
{
    const ReadRow &row = GetParam();
    const auto wave = ReadWave(row.image);
    ASSERT_EQ(wave.has_value(), row.valid);
    if (row.valid) {
        EXPECT_EQ(wave->format, row.format);
        EXPECT_EQ(wave->samples.size(), row.sampleBytes);
        // The samples are a view into the image, never past its end.
        EXPECT_GE(wave->samples.data(), row.image.data());
        EXPECT_LE(wave->samples.data() + wave->samples.size(), row.image.data() + row.image.size());
    }
}

const PcmFormat S16{2, 22050, 16};

INSTANTIATE_TEST_SUITE_P(
    Valid, ReadWaveTest,
    testing::Values(
        ReadRow{"Fmt16", Riff(Chunk("fmt ", Stereo16) + Chunk("data", Samples)), true, S16, 8},
        ReadRow{"Fmt18", Riff(Chunk("fmt ", Stereo16Ext0) + Chunk("data", Samples)), true, S16, 8},
        ReadRow{"Fmt40Extensible", Riff(Chunk("fmt ", Extensible) + Chunk("data", Samples)), true,
                S16, 8},
        ReadRow{"ChunksBeforeBetweenAndAfter",
                Riff(Chunk("JUNK", "abcd") + Chunk("fmt ", Stereo16) + Chunk("fact", "1234") +
                     Chunk("data", Samples) + Chunk("LIST", "INFOINAM") + Chunk("cart", "x")),
                true, S16, 8},
        ReadRow{"OddChunkWithPadByte",
                Riff(Chunk("fmt ", Stereo16) + Chunk("odd ", "abc") + Chunk("data", Samples)), true,
                S16, 8},
        ReadRow{
            "OddLastChunkWithoutPad",
            Riff(Chunk("fmt ", Stereo16) + Chunk("data", Samples) + Chunk("INAM", "abc", false)),
            true, S16, 8},
        ReadRow{"Mono8BitOddData",
                Riff(Chunk("fmt ", Fmt(1, 1, 8000, 8)) + Chunk("data", "\x80\x81\x82") +
                     Chunk("LIST", "INFO")),
                true, PcmFormat{1, 8000, 8}, 3},
        ReadRow{"EmptyData", Riff(Chunk("fmt ", Stereo16) + Chunk("data", "")), true, S16, 0},
        ReadRow{"BytesAfterTheRiffChunk",
                Riff(Chunk("fmt ", Stereo16) + Chunk("data", Samples)) + "trailing", true, S16, 8}),
    [](const testing::TestParamInfo<ReadRow> &info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Malformed, ReadWaveTest,
    testing::Values(
        ReadRow{"Empty", "", false, {}, 0},
        ReadRow{"NotRiff", "RIFX" + Riff(Chunk("fmt ", Stereo16)).substr(4), false, {}, 0},
        ReadRow{"NotWave", "RIFF" + U32(4) + "AVI ", false, {}, 0},
        ReadRow{"NoFmt", Riff(Chunk("data", Samples)), false, {}, 0},
        ReadRow{"NoData", Riff(Chunk("fmt ", Stereo16)), false, {}, 0},
        ReadRow{
            "DataBeforeFmt", Riff(Chunk("data", Samples) + Chunk("fmt ", Stereo16)), false, {}, 0},
        ReadRow{"TwoFmt",
                Riff(Chunk("fmt ", Stereo16) + Chunk("fmt ", Stereo16) + Chunk("data", Samples)),
                false,
                {},
                0},
        ReadRow{"TwoData",
                Riff(Chunk("fmt ", Stereo16) + Chunk("data", Samples) + Chunk("data", Samples)),
                false,
                {},
                0},
        ReadRow{"Fmt14",
                Riff(Chunk("fmt ", Stereo16.substr(0, 14)) + Chunk("data", Samples)),
                false,
                {},
                0},
        ReadRow{"Fmt18ExtensionSizeWrong",
                Riff(Chunk("fmt ", Fmt(1, 2, 22050, 16, U16(2))) + Chunk("data", Samples)),
                false,
                {},
                0},
        ReadRow{"NotPcm",
                Riff(Chunk("fmt ", Fmt(3, 2, 22050, 32)) + Chunk("data", Samples)),
                false,
                {},
                0},
        ReadRow{"ExtensibleNotPcm",
                Riff(Chunk("fmt ", Extensible.substr(0, 24) + U16(3) + Extensible.substr(26)) +
                     Chunk("data", Samples)),
                false,
                {},
                0},
        ReadRow{"ZeroChannels",
                Riff(Chunk("fmt ", Fmt(1, 0, 22050, 16)) + Chunk("data", "")),
                false,
                {},
                0},
        ReadRow{"ZeroRate",
                Riff(Chunk("fmt ", Fmt(1, 2, 0, 16)) + Chunk("data", Samples)),
                false,
                {},
                0},
        ReadRow{"TwelveBits",
                Riff(Chunk("fmt ", Fmt(1, 2, 22050, 12)) + Chunk("data", Samples)),
                false,
                {},
                0},
        ReadRow{"BlockAlignDisagrees",
                Riff(Chunk("fmt ", U16(1) + U16(2) + U32(22050) + U32(88200) + U16(2) + U16(16)) +
                     Chunk("data", Samples)),
                false,
                {},
                0},
        ReadRow{"ByteRateDisagrees",
                Riff(Chunk("fmt ", U16(1) + U16(2) + U32(22050) + U32(44100) + U16(4) + U16(16)) +
                     Chunk("data", Samples)),
                false,
                {},
                0},
        ReadRow{"PartialFrame",
                Riff(Chunk("fmt ", Stereo16) + Chunk("data", Samples.substr(0, 6))),
                false,
                {},
                0}),
    [](const testing::TestParamInfo<ReadRow> &info) { return info.param.name; });

const std::string Whole = Riff(Chunk("fmt ", Stereo16Ext0) + Chunk("data", Samples) +
                               Chunk("LIST", "INFOINAM\x05\0\0\0Satu\0\0"));

std::string WithRiffSize(std::string image, std::uint32_t size)
{
    image.replace(4, 4, U32(size));
    return image;
}

INSTANTIATE_TEST_SUITE_P(
    Truncated, ReadWaveTest,
    testing::Values(ReadRow{"HeaderOnly", Whole.substr(0, 12), false, {}, 0},
                    ReadRow{"InsideFmt", Whole.substr(0, 30), false, {}, 0},
                    ReadRow{"InsideDataHeader", Whole.substr(0, 42), false, {}, 0},
                    ReadRow{"InsideSamples", Whole.substr(0, 50), false, {}, 0},
                    ReadRow{"InsideTrailingChunk", Whole.substr(0, Whole.size() - 3), false, {}, 0},
                    ReadRow{"RiffSizePastTheEnd",
                            WithRiffSize(Whole, static_cast<std::uint32_t>(Whole.size())),
                            false,
                            {},
                            0},
                    ReadRow{"RiffSizeHuge", WithRiffSize(Whole, 0xFFFFFFFF), false, {}, 0},
                    ReadRow{"RiffSizeCutsTheData", WithRiffSize(Whole, 40), false, {}, 0},
                    ReadRow{"ChunkSizeHuge",
                            Riff(Chunk("fmt ", Stereo16) + "data" + U32(0xFFFFFFF0) + Samples),
                            false,
                            {},
                            0}),
    [](const testing::TestParamInfo<ReadRow> &info) { return info.param.name; });

// Every prefix of a valid image is refused: none is a complete file.
TEST(ReadWave, RefusesEveryPrefixOfAValidImage)
{
    ASSERT_TRUE(ReadWave(Whole).has_value());
    for (std::size_t n = 0; n < Whole.size(); ++n) {
        const std::string prefix = Whole.substr(0, n);
        // Cutting exactly before the LIST chunk leaves a complete image only
        // if the RIFF size is fixed up; here it is not, so every prefix fails.
        EXPECT_FALSE(ReadWave(prefix).has_value()) << "prefix of " << n << " bytes";
    }
}

TEST(WriteWave, WritesTheRecordingLayoutAndReadsBack)
{
    const std::string image = wavefile::WriteWave(wavefile::RecordingFormat, Samples);
    // The exact layout of the recordings: fmt of 18 with extension size 0.
    const std::string expected = "RIFF" + U32(38 + 8) + "WAVE" + "fmt " + U32(18) + U16(1) +
                                 U16(2) + U32(22050) + U32(88200) + U16(4) + U16(16) + U16(0) +
                                 "data" + U32(8) + Samples;
    EXPECT_EQ(image, expected);
    const auto wave = ReadWave(image);
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->format, wavefile::RecordingFormat);
    EXPECT_EQ(wave->samples, Samples);
}

TEST(WriteWave, DropsAPartialFrameAndPadsOddData)
{
    // 16-bit stereo: 7 bytes hold one whole frame.
    const std::string image = wavefile::WriteWave(wavefile::RecordingFormat, Samples.substr(0, 7));
    const auto stereo = ReadWave(image);
    ASSERT_TRUE(stereo.has_value());
    EXPECT_EQ(stereo->samples, Samples.substr(0, 4));
    // 8-bit mono with three samples: odd data, padded, still readable.
    const std::string mono = wavefile::WriteWave(PcmFormat{1, 8000, 8}, "abc");
    EXPECT_EQ(mono.size() % 2, 0u);
    const auto read = ReadWave(mono);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->samples, "abc");
}

TEST(WaveDuration, IsFramesOverRate)
{
    const std::string frames(22050 * 4 / 2, '\0'); // half a second of 16-bit stereo
    const std::string image = wavefile::WriteWave(wavefile::RecordingFormat, frames);
    const auto wave = ReadWave(image);
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->durationUs(), 500000);
}

// ---------------------------------------------------------------------------
// WriteFileAtomically: permissions, names, targets that are not files, and
// nothing left behind.

using testsupport::FileContents;
using testsupport::ScratchDir;

mode_t PermissionBits(const std::string &path)
{
    struct stat st = {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

std::string TemporaryFileName(const testing::TestParamInfo<wavefile::TemporaryFile> &info)
{
    return info.param == wavefile::TemporaryFile::Named ? "Named" : "UnnamedWherePossible";
}

// Both ways of writing keep the same promises.
class AtomicWriteTest : public testing::TestWithParam<wavefile::TemporaryFile>
{
};

TEST_P(AtomicWriteTest, ReplacedFileKeepsItsPermissionBits)
{
    for (const mode_t bits : {0600, 0640, 0755}) {
        ScratchDir dir;
        const std::string file = dir.path() + "/reading.wav";
        std::ofstream(file) << "old";
        ::chmod(file.c_str(), bits);
        EXPECT_EQ(wavefile::WriteFileAtomically(file, "new", GetParam()), "");
        EXPECT_EQ(FileContents(file), "new");
        EXPECT_EQ(PermissionBits(file), bits) << std::oct << bits;
        EXPECT_EQ(dir.names(), std::set<std::string>{"reading.wav"});
    }
}

TEST_P(AtomicWriteTest, NewFileTakesTheUmask)
{
    ScratchDir dir;
    const std::string file = dir.path() + "/reading.wav";
    const mode_t saved = ::umask(027);
    const std::string error = wavefile::WriteFileAtomically(file, "new", GetParam());
    ::umask(saved);
    EXPECT_EQ(error, "");
    EXPECT_EQ(PermissionBits(file), 0640u);
}

// The temporary name is made to fit: the longest legal names work, new or
// replaced, and nothing else is left.
TEST_P(AtomicWriteTest, LongestLegalNamesWork)
{
    for (const std::size_t length : {std::size_t{254}, std::size_t{255}}) {
        for (const bool existing : {false, true}) {
            ScratchDir dir;
            const std::string name = std::string(length - 4, 'a') + ".wav";
            const std::string file = dir.path() + "/" + name;
            if (existing) {
                std::ofstream(file) << "old";
            }
            EXPECT_EQ(wavefile::WriteFileAtomically(file, "new", GetParam()), "")
                << length << (existing ? " replacing" : " new");
            EXPECT_EQ(FileContents(file), "new");
            EXPECT_EQ(dir.names(), std::set<std::string>{name});
        }
    }
}

TEST_P(AtomicWriteTest, DevicesPipesAndKernelFilesAreNotRegularFiles)
{
    ScratchDir dir;
    const std::string fifo = dir.path() + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string &target :
         {fifo, std::string("/dev/null"), std::string("/proc/self/status"),
          std::string("/sys/kernel/mm/transparent_hugepage/enabled")}) {
        struct stat st = {};
        if (::stat(target.c_str(), &st) != 0) {
            continue; // not on this machine
        }
        EXPECT_EQ(wavefile::WriteFileAtomically(target, "new", GetParam()), "bukan berkas biasa")
            << target;
    }
    struct stat st = {};
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(dir.names(), std::set<std::string>{"pipe"});
}

INSTANTIATE_TEST_SUITE_P(Ways, AtomicWriteTest,
                         testing::Values(wavefile::TemporaryFile::UnnamedWherePossible,
                                         wavefile::TemporaryFile::Named),
                         TemporaryFileName);

// A signal that ends the program while a named temporary file is being
// written removes it. A child writes one large file after another until the
// signal arrives, which the parent sends once it sees a temporary file.
TEST(AtomicWriteSignals, NamedTemporaryFileIsRemovedWhenASignalEndsTheProgram)
{
    const std::string bytes(16 << 20, 'x');
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ScratchDir dir;
        const std::string file = dir.path() + "/reading.wav";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                if (!wavefile::WriteFileAtomically(file, bytes, wavefile::TemporaryFile::Named)
                         .empty()) {
                    ::_exit(3);
                }
            }
        }
        bool sawTemporary = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!sawTemporary && std::chrono::steady_clock::now() < deadline) {
            for (const std::string &name : dir.names()) {
                sawTemporary = sawTemporary || name.rfind(".reading.wav.tmp", 0) == 0;
            }
            std::this_thread::yield();
        }
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(sawTemporary) << "signal " << signal;
        ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << signal << ", status " << status;
        EXPECT_EQ(WTERMSIG(status), signal);
        for (const std::string &name : dir.names()) {
            EXPECT_EQ(name, "reading.wav") << "left behind after signal " << signal;
        }
    }
}

} // namespace
