// RIFF WAVE images in memory: ReadWave() and WriteWave().
#include "audio/wavefile.h"

#include <array>
#include <cstring>
#include <optional>

namespace wavefile {

namespace {

// Format tags of the "fmt " chunk.
constexpr std::uint16_t FormatPcm = 1;             // WAVE_FORMAT_PCM
constexpr std::uint16_t FormatExtensible = 0xFFFE; // WAVE_FORMAT_EXTENSIBLE

// Sub-format GUID of KSDATAFORMAT_SUBTYPE_PCM after its first two bytes (which
// hold the format tag 1).
constexpr std::array<unsigned char, 14> PcmGuidTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Lengths of the "fmt " chunk and what they hold.
constexpr std::uint32_t FmtBasic = 16;      // PCMWAVEFORMAT
constexpr std::uint32_t FmtExtended = 18;   // WAVEFORMATEX: + extension size
constexpr std::uint32_t FmtExtensible = 40; // WAVEFORMATEXTENSIBLE: + 22 bytes

constexpr std::size_t ChunkHeader = 8; // four-letter id + 32-bit size

std::uint16_t U16(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t U32(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(U16(bytes, at)) |
           static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16;
}

void PutU16(std::string &out, std::uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void PutU32(std::string &out, std::uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// The format a valid "fmt " chunk body describes, or nullopt.
std::optional<PcmFormat> ReadFormat(std::string_view body)
{
    if (body.size() != FmtBasic && body.size() != FmtExtended && body.size() != FmtExtensible) {
        return std::nullopt;
    }
    const std::uint16_t tag = U16(body, 0);
    PcmFormat format;
    format.channels = U16(body, 2);
    format.sampleRate = U32(body, 4);
    const std::uint32_t byteRate = U32(body, 8);
    const std::uint16_t blockAlign = U16(body, 12);
    format.bitsPerSample = U16(body, 14);

    if (body.size() >= FmtExtended) {
        const std::uint16_t extension = U16(body, 16);
        if (extension != body.size() - FmtExtended) {
            return std::nullopt;
        }
    }
    if (tag == FormatExtensible) {
        if (body.size() != FmtExtensible || U16(body, 18) != format.bitsPerSample ||
            U16(body, 24) != FormatPcm ||
            std::memcmp(body.data() + 26, PcmGuidTail.data(), PcmGuidTail.size()) != 0) {
            return std::nullopt;
        }
    } else if (tag != FormatPcm) {
        return std::nullopt;
    }
    if (format.channels == 0 || format.sampleRate == 0 ||
        (format.bitsPerSample != 8 && format.bitsPerSample != 16 && format.bitsPerSample != 32)) {
        return std::nullopt;
    }
    if (blockAlign != format.bytesPerFrame() ||
        byteRate != static_cast<std::uint64_t>(format.sampleRate) * blockAlign) {
        return std::nullopt;
    }
    return format;
}

} // namespace

std::optional<Wave> ReadWave(std::string_view image)
{
    if (image.size() < 12 || image.substr(0, 4) != "RIFF" || image.substr(8, 4) != "WAVE") {
        return std::nullopt;
    }
    const std::uint32_t riffSize = U32(image, 4);
    if (riffSize < 4 || riffSize > image.size() - ChunkHeader) {
        return std::nullopt; // truncated, or too short to hold "WAVE"
    }
    // Bytes after the RIFF chunk (some tools leave them) are not part of it.
    const std::string_view chunks = image.substr(12, riffSize - 4);

    std::optional<PcmFormat> format;
    std::optional<std::string_view> samples;
    std::size_t at = 0;
    while (at < chunks.size()) {
        if (chunks.size() - at < ChunkHeader) {
            return std::nullopt; // a partial chunk header
        }
        const std::string_view id = chunks.substr(at, 4);
        const std::uint32_t size = U32(chunks, at + 4);
        at += ChunkHeader;
        if (size > chunks.size() - at) {
            return std::nullopt; // the chunk runs past the end
        }
        const std::string_view body = chunks.substr(at, size);
        if (id == "fmt ") {
            if (format || !(format = ReadFormat(body))) {
                return std::nullopt;
            }
        } else if (id == "data") {
            if (!format || samples || body.size() % format->bytesPerFrame() != 0) {
                return std::nullopt;
            }
            samples = body;
        }
        at += size;
        // An odd-sized chunk is followed by a pad byte; a writer may leave it
        // out after the last chunk.
        if (size % 2 != 0 && at < chunks.size()) {
            ++at;
        }
    }
    if (!format || !samples) {
        return std::nullopt;
    }
    return Wave{*format, *samples};
}

std::string WriteWave(const PcmFormat &format, std::string_view samples)
{
    const std::uint32_t frame = format.bytesPerFrame();
    if (frame != 0) {
        samples = samples.substr(0, samples.size() - samples.size() % frame);
    }
    const auto dataSize = static_cast<std::uint32_t>(samples.size());
    std::string out;
    out.reserve(46 + samples.size() + 1);
    out.append("RIFF");
    PutU32(out, 4 + ChunkHeader + FmtExtended + ChunkHeader + dataSize + dataSize % 2);
    out.append("WAVE");
    out.append("fmt ");
    PutU32(out, FmtExtended);
    PutU16(out, FormatPcm);
    PutU16(out, format.channels);
    PutU32(out, format.sampleRate);
    PutU32(out, format.sampleRate * frame);
    PutU16(out, frame);
    PutU16(out, format.bitsPerSample);
    PutU16(out, 0); // no format extension
    out.append("data");
    PutU32(out, dataSize);
    out.append(samples);
    if (dataSize % 2 != 0) {
        out.push_back('\0');
    }
    return out;
}

} // namespace wavefile
