// The sound output's timeline and mixing (mixer.h).
#include "audio/mixer.h"

#include "audio/soundoutput.h"

#include <algorithm>

namespace soundoutput {

namespace {

// Reads one little-endian signed 16-bit sample: p[0] is the low byte and p[1] the high byte, so
// the bytes 0xFF 0xFF give -1.
std::int16_t SampleAt(const char *p)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(
        static_cast<unsigned char>(p[0]) | (static_cast<unsigned>(p[1]) << 8)));
}

} // namespace

void Mixer::Reset()
{
    // The old voices are only forgotten, not removed, so their `start` values are never read
    // against the new stream's frame count.
    voices_.clear();
    written_ = 0;
    heardEnd_ = 0;
}

Rewrite Mixer::Add(Voice &voice, std::uint64_t unread)
{
    // For example, with heardEnd_ 1000, written_ 5000 and unread 3000, the voice starts at 3000.
    // With unread UINT64_MAX it starts at 5000. With heardEnd_ 6000 it starts at 6000, past the
    // end, so nothing is written again.
    voice.start = std::max(heardEnd_, std::min(written_, unread));
    voices_.push_back(&voice);
    return MixAgainFrom(voice.start);
}

void Mixer::Remove(Voice &voice, bool heard)
{
    const auto found = std::find(voices_.begin(), voices_.end(), &voice);
    if (found == voices_.end()) {
        return; // a voice of a stream that has gone
    }
    voices_.erase(found);
    if (heard) {
        // This uses max, so a voice that ends earlier never moves heardEnd_ back.
        heardEnd_ = std::max(heardEnd_, voice.start + voice.frames);
    }
}

Rewrite Mixer::CutAll(std::uint64_t unread)
{
    bool sounding = false;
    for (Voice *voice : voices_) {
        // A rewrite is needed only when an uncut voice reaches past `unread`. Every voice is still
        // marked cut, so Mix() skips it from now on.
        sounding = sounding || (!voice->cut && voice->start + voice->frames > unread);
        voice->cut = true;
    }
    return sounding ? MixAgainFrom(unread) : Rewrite{};
}

Rewrite Mixer::MixAgainFrom(std::uint64_t from)
{
    Rewrite rewrite;
    if (from < written_) {
        const std::uint64_t end = written_;
        rewrite.bytes.resize((end - from) * BytesPerFrame);
        // This rewinds the end so that Mix() mixes the same frames again and moves written_ back
        // to `end`.
        written_ = from;
        Mix(rewrite.bytes.data(), end - from);
    }
    return rewrite;
}

std::uint64_t Mixer::FramesToVoiceEnd(std::uint64_t most) const
{
    std::uint64_t frames = most;
    bool sounding = false;
    for (const Voice *voice : voices_) {
        const std::uint64_t end = voice->start + voice->frames;
        if (!voice->cut && end > written_) {
            frames = std::min(frames, end - written_);
            // A voice that starts after written_ shortens the count but does not make it sound, so
            // silence comes first and the result is 0.
            sounding = sounding || voice->start <= written_;
        }
    }
    return sounding ? frames : 0;
}

void Mixer::Mix(char *out, std::uint64_t frames)
{
    // Sums are kept in 32 bits so that several loud voices do not overflow before the clamp below.
    sum_.assign(frames * Channels, 0);
    const std::uint64_t begin = written_;
    const std::uint64_t end = written_ + frames;
    for (const Voice *voice : voices_) {
        // This is the overlap of the voice with [begin, end). An empty overlap or a cut voice adds
        // nothing.
        const std::uint64_t from = std::max(begin, voice->start);
        const std::uint64_t to = std::min(end, voice->start + voice->frames);
        if (voice->cut || from >= to) {
            continue;
        }
        const char *in = voice->samples.data() + (from - voice->start) * BytesPerFrame;
        std::int32_t *acc = sum_.data() + (from - begin) * Channels;
        for (std::uint64_t i = 0; i < (to - from) * Channels; ++i) {
            acc[i] += SampleAt(in + 2 * i);
        }
    }
    for (std::size_t i = 0; i < sum_.size(); ++i) {
        const std::int32_t v = std::clamp<std::int32_t>(sum_[i], INT16_MIN, INT16_MAX);
        const auto u = static_cast<std::uint16_t>(v);
        out[2 * i] = static_cast<char>(u & 0xff);
        out[2 * i + 1] = static_cast<char>(u >> 8);
    }
    written_ = end;
}

} // namespace soundoutput
