// The sound output's timeline: the voices being played, each at its first
// frame on the stream, summed with saturation into the frames the stream is
// given. Plain code without locks or a sound server; the sound output holds
// its lock around every call.
//
// The stream is given frames ahead of what the server plays. A voice added
// or cut after that is put right by writing again the frames the server has
// not read yet (the "unread" frame the caller knows from the server's
// timing): Add() and CutAll() hand back those frames, mixed anew, for the
// caller to write over what it gave before.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

namespace soundoutput {

/// One sound on the timeline. It lives with whoever plays it, who takes it
/// off the timeline (Remove()) before it goes.
struct Voice
{
    std::string_view samples; // whole frames, 16-bit stereo
    std::uint64_t start = 0;  // first frame on the timeline, set by Add()
    std::uint64_t frames = 0; // length in frames
    bool cut = false;         // silenced by CutAll()
};

/// Frames written again over what the stream was given: `bytes` replace the
/// last bytes.size() bytes written, which end where the timeline's end is.
struct Rewrite
{
    std::string bytes; // empty: nothing to write again
};

class Mixer
{
public:
    /// A new stream: an empty timeline without voices. The voices left on it
    /// belonged to the old stream and are never mixed again.
    void Reset();

    /// Frames given to the stream so far: the end of the timeline.
    std::uint64_t Written() const { return written_; }
    bool HasVoices() const { return !voices_.empty(); }
    /// The end of the latest voice heard (Remove()).
    std::uint64_t HeardEnd() const { return heardEnd_; }

    /// Puts `voice` on the timeline as early as it may start: at the end of
    /// the last voice heard, so words played one after another are joined
    /// sample for sample, never before it whatever `unread` says; and not
    /// before `unread` (the first frame the server surely has not read,
    /// UINT64_MAX when none may be written again), nor after the end of the
    /// timeline unless the last voice heard ends later. Returns the frames
    /// to write again with the voice mixed in.
    Rewrite Add(Voice &voice, std::uint64_t unread);

    /// Takes `voice` off the timeline; `heard` marks its end as heard.
    void Remove(Voice &voice, bool heard);

    /// Silences every voice from `unread` on. Returns the frames to write
    /// again, now without them.
    Rewrite CutAll(std::uint64_t unread);

    /// The frames from the end of the timeline to the nearest end of a voice
    /// after it, or `most` if no voice ends within `most` frames; 0 when no
    /// voice sounds there: what follows is silence.
    std::uint64_t FramesToVoiceEnd(std::uint64_t most) const;

    /// The next `frames` frames of the timeline, every voice summed and
    /// clipped to 16 bits, into `out` (frames * 4 bytes).
    void Mix(char *out, std::uint64_t frames);

private:
    // The frames from `from` to the end mixed again, the end unchanged.
    Rewrite MixAgainFrom(std::uint64_t from);

    std::list<Voice *> voices_;
    std::uint64_t written_ = 0;     // frames handed to the stream so far
    std::uint64_t heardEnd_ = 0;    // end of the latest voice heard
    std::vector<std::int32_t> sum_; // Mix()'s sums, kept to save allocations
};

} // namespace soundoutput
