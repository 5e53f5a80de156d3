// The RIFF WAVE reader and writer.
#include "audio/wavefile.h"
#include "support/table.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

using wavefile::PcmFormat;
using wavefile::ReadWave;

// Writes the low 16 bits of `v` as two bytes, low byte first, which is the byte order of every
// RIFF field. For example, 22050 (0x5622) gives 0x22 then 0x56. Higher bits are dropped.
std::string U16(std::uint32_t v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

// Builds four little-endian bytes from two U16 halves, low half first.
std::string U32(std::uint32_t v)
{
    return U16(v & 0xFFFF) + U16(v >> 16);
}

// Builds a RIFF chunk: the id, the body's size, the body, and one zero pad byte after an odd body.
// The size counts the body only, never the pad, so "abc" gives a 12-byte chunk whose size field
// says 3. Passing pad = false builds an odd last chunk with its pad byte missing.
std::string Chunk(const std::string &id, const std::string &body, bool pad = true)
{
    return id + U32(static_cast<std::uint32_t>(body.size())) + body +
           (pad && body.size() % 2 ? std::string(1, '\0') : "");
}

// A "fmt " body: tag, channels, rate, byte rate, block align, bits, then `tail`.
std::string Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                const std::string &tail = "")
{
    // Block align is the bytes in one frame: 2 channels of 16 bits give 4. The byte rate is rate
    // times that, 22050 * 4 = 88200. The malformed rows below write these two fields by hand so
    // they can disagree.
    const std::uint32_t align = channels * bits / 8;
    return U16(tag) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) + U16(bits) + tail;
}

// The plain 16-byte fmt body. The next one is the 18-byte form that ends with an extension size of
// 0.
const std::string Stereo16 = Fmt(1, 2, 22050, 16);
const std::string Stereo16Ext0 = Fmt(1, 2, 22050, 16, U16(0));
// WAVE_FORMAT_EXTENSIBLE, 22 bytes of extension: valid bits, channel mask, PCM GUID.
const std::string Extensible = Fmt(0xFFFE, 2, 22050, 16,
                                   U16(22) + U16(16) + U32(3) + U16(1) +
                                       std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA"
                                                   "\x00\x38\x9B\x71",
                                                   14));
// At Stereo16's block align of 4, these 8 bytes are two whole frames. Rows cut them to 6 or 7
// bytes to get a partial frame.
const std::string Samples = std::string("\x01\x00\x02\x00\x03\x00\x04\x00", 8); // two frames

// The RIFF size counts "WAVE" plus the chunks. Bytes appended after this image fall outside it,
// which is what BytesAfterTheRiffChunk relies on.
std::string Riff(const std::string &chunks)
{
    return "RIFF" + U32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// One case for ReadWave: the file image and whether it must be accepted. When it is accepted, the
// row also gives the format and the number of sample bytes expected.
struct ReadRow : table::Row
{
    std::string image;
    bool valid;
    PcmFormat format;        // when valid
    std::size_t sampleBytes; // when valid
};

using ReadWaveTest = table::Test<ReadRow>;

TEST_P(ReadWaveTest, AcceptsValidPcmAndRefusesTheRest)
{
    const ReadRow &row = GetParam();
    // ReadWave returns an optional. It is empty for a refused image, so the test only dereferences
    // it after checking has_value().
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

// The format that Stereo16, Stereo16Ext0 and Extensible all describe, so every valid stereo row
// expects it.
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
    table::RowName());

// Every row here has one thing wrong with an otherwise complete image. In ExtensibleNotPcm, offset
// 24 of the fmt body is where the subformat starts (16 base bytes, 2 for the extension size, 2 for
// valid bits and 4 for the mask), so its first two bytes become 3. BlockAlignDisagrees writes 2
// against 4, ByteRateDisagrees writes 44100 against 88200, and PartialFrame's 6 data bytes are not
// a multiple of 4.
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
    table::RowName());

// The layout is a 12-byte header, the fmt chunk at bytes 12 to 38, the data header at 38 to 46,
// the samples at 46 to 54, and then the LIST chunk. The Truncated rows cut at points inside each
// of these parts.
const std::string Whole = Riff(Chunk("fmt ", Stereo16Ext0) + Chunk("data", Samples) +
                               Chunk("LIST", "INFOINAM\x05\0\0\0Satu\0\0"));

// Overwrites only the RIFF size field (bytes 4 to 7) and leaves the chunks as they are.
std::string WithRiffSize(std::string image, std::uint32_t size)
{
    image.replace(4, 4, U32(size));
    return image;
}

// Whole.size() is 8 more than the right RIFF size, because the size excludes "RIFF" and the size
// field itself, so RiffSizePastTheEnd claims 8 bytes that are not there. A size of 40 ends the
// RIFF body at byte 48, inside the samples.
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
    table::RowName());

// Every prefix of a valid image is refused: none is a complete file.
TEST(ReadWave, RefusesEveryPrefixOfAValidImage)
{
    ASSERT_TRUE(ReadWave(Whole).has_value());
    // The loop stops before n == Whole.size(), so the full image, which is accepted above, is
    // never tested as one of its own prefixes.
    for (std::size_t n = 0; n < Whole.size(); ++n) {
        const std::string prefix = Whole.substr(0, n);
        // Cutting exactly before the LIST chunk leaves a complete image only
        // if the RIFF size is fixed up; here it is not, so every prefix fails.
        EXPECT_FALSE(ReadWave(prefix).has_value()) << "prefix of " << n << " bytes";
    }
}

TEST(WriteWave, WritesTheRecordingLayoutAndReadsBack)
{
    // The RIFF size 38 + 8 is "WAVE" (4), the 26-byte fmt chunk, the 8-byte data header and the 8
    // sample bytes.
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
    // Three 8-bit mono samples make odd data. The writer adds a pad byte, so the image is 12 + 26
    // + 8 + 3 + 1 = 50 bytes, an even count.
    EXPECT_EQ(mono.size() % 2, 0u);
    const auto read = ReadWave(mono);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->samples, "abc");
}

TEST(WaveDuration, IsFramesOverRate)
{
    // 22050 * 4 / 2 = 44100 bytes, which is 11025 frames of 4 bytes. At 22050 frames a second that
    // is 0.5 s, or 500000 µs.
    const std::string frames(22050 * 4 / 2, '\0'); // half a second of 16-bit stereo
    const std::string image = wavefile::WriteWave(wavefile::RecordingFormat, frames);
    const auto wave = ReadWave(image);
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->durationUs(), 500000);
}

} // namespace
