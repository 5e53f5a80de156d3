// RIFF WAVE images in memory: a strict reader for PCM WAVE files and a writer
// in the layout of the word recordings. Plain C++17, no Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wavefile {

// The sample layout of a PCM WAVE file.
struct PcmFormat
{
    std::uint16_t channels = 0;      // 1 or more, interleaved
    std::uint32_t sampleRate = 0;    // frames per second
    std::uint16_t bitsPerSample = 0; // 8 (unsigned), 16 or 32 (signed)

    /// Bytes of one frame: one sample of every channel.
    std::uint32_t bytesPerFrame() const { return channels * (bitsPerSample / 8u); }

    bool operator==(const PcmFormat &other) const
    {
        return channels == other.channels && sampleRate == other.sampleRate &&
               bitsPerSample == other.bitsPerSample;
    }
    bool operator!=(const PcmFormat &other) const { return !(*this == other); }
};

// The format of the word recordings: 22050 Hz, 2 channels, 16-bit.
inline constexpr PcmFormat RecordingFormat{2, 22050, 16};

// A PCM WAVE image taken apart: its format and its sample bytes, which point
// into the image that was read.
struct Wave
{
    PcmFormat format;
    std::string_view samples; // whole frames, little-endian, channels interleaved

    /// Duration in microseconds.
    std::int64_t durationUs() const
    {
        const std::uint64_t frames = samples.size() / format.bytesPerFrame();
        return static_cast<std::int64_t>(frames * 1000000u / format.sampleRate);
    }
};

/// Reads a RIFF WAVE image holding PCM samples: a "fmt " chunk of 16, 18 or 40
/// bytes (WAVE_FORMAT_PCM, or WAVE_FORMAT_EXTENSIBLE with the PCM sub-format)
/// followed somewhere by one "data" chunk; any other chunks before, between or
/// after them are skipped, odd-sized chunks with their pad byte. Refuses
/// (nullopt) anything malformed or truncated: a chunk running past the end, a
/// missing or second "fmt " or "data", "data" before "fmt ", sizes that do not
/// agree with each other, a partial frame, a sample size other than 8, 16 or
/// 32 bits. Never reads outside `image`.
std::optional<Wave> ReadWave(std::string_view image);

/// A RIFF WAVE image of `samples` in `format`, laid out as the word
/// recordings are: "fmt " of 18 bytes with extension size 0, then "data".
/// A trailing partial frame of `samples` is left out.
std::string WriteWave(const PcmFormat &format, std::string_view samples);

} // namespace wavefile
