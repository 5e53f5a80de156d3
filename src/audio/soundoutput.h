// The program's one sound output: a single PulseAudio playback stream (also
// served by PipeWire through pipewire-pulse) with a small mixer in front of
// it. Plain C++17 and libpulse, no Qt.
//
// Every sound being played is a voice with its place on the stream's
// timeline; voices that overlap are summed with saturation, and when none is
// playing the stream carries silence. The stream is opened on the first
// sound and closed again after about two seconds without one.
//
// The mixer (mixer.h) keeps the timeline; soundoutput.cpp runs the stream and
// its connection; pulselibrary.h loads libpulse when the first sound plays.
//
// Every wait is bounded by the program's own clock: a server that is not
// there, never answers, stalls or goes away makes Play() return, and the next
// sound tries a fresh connection.
#pragma once

#include <chrono>
#include <string_view>

namespace soundoutput {

// The one sample layout played: 16-bit signed little-endian, stereo,
// 22050 frames per second (the word recordings' format).
inline constexpr unsigned Rate = 22050;
inline constexpr unsigned Channels = 2;
inline constexpr unsigned BytesPerFrame = 4;

/// What became of one sound.
enum class Outcome {
    Heard,     // played to its last sample, as the stream's own timing shows
    Nothing,   // no samples: nothing to play
    NoServer,  // no sound server answered in time, or it refused the stream
    Lost,      // the server stalled or went away before the sound was heard
    Stopped,   // StopAll() cut it short, or it came after a StopAll()
    NoLibrary, // the sound library (libpulse) could not be loaded
};

/// How long Play() waits for a sound server that does not answer.
enum class Patience {
    Full,  // a few seconds: the server may be slow to open a stream
    Brief, // a moment: the server did not answer an earlier sound of the same
           // reading; it is heard again as soon as it answers
};

/// The patience of the next sound of a reading whose last sound ended with
/// `last`: Brief once the server has not answered (NoServer), Full again
/// after anything else. A server that went away or stalled in the middle of
/// a word (Lost) gets the full wait, so one that comes back within it (a
/// restart) carries the rest of the reading.
Patience PatienceAfter(Outcome last);

/// How much of a sound may still be unread by the server when Play() says it
/// was heard (see Play()): the time its caller has to come back with the
/// next word for it to go right at this one's end. The caller's hand-over
/// (the window wakes its thread and handles the input that waited) and the
/// connection's margin against cutting a word's start (RewriteMarginUs of
/// the PulseAudio connection) come out of it; what remains was at least
/// 33 ms in every reading with two busy loops beside the window
/// (scripts/bench-reading.sh), where the hand-over took at most 9 ms.
inline constexpr std::chrono::milliseconds ReturnLead{150};

/// Readies the sound system ahead of the first Play(), without opening a
/// stream: a program with time before its first sound (a window waiting for
/// its user) calls it so that the first word does not wait for the sound
/// library or driver to load. Returns without waiting for a server; optional,
/// as Play() does it too.
void Prepare();

/// A short English name of `outcome` for messages and logs: "heard", "lost".
const char *OutcomeName(Outcome outcome);

/// The number of StopAll() calls so far. A caller takes it before deciding
/// to play, and hands it to Play(): a StopAll() in between keeps the sound
/// from starting at all.
unsigned StopCount();

/// Plays `samples` (whole frames in the layout above) and returns once it has
/// been heard: the server has read all of it but its last ReturnLead at most
/// and is playing it, so the rest is in the server's hands, and a sound
/// played right after the call returns goes onto the stream exactly at its
/// end, sample for sample, without overlap and without a gap. A caller late
/// for that end gets its sound at the earliest frame the server surely has
/// not read. Several threads may play at once; their sounds mix. `samples`
/// must stay valid until the call returns. To know the last sound of a
/// reading has left the speakers, as before the program ends, AwaitHeard().
///
/// Returns Heard, or why not: Play("") is Nothing; without libpulse
/// NoLibrary; with no sound server NoServer at once, and with one that does
/// not answer NoServer after a few seconds (a moment with Patience::Brief); a
/// server stalled for longer than the sound's length plus a few seconds, or
/// gone, Lost; StopAll() during the wait, or since `stopCount` was taken,
/// Stopped.
Outcome Play(std::string_view samples, unsigned stopCount, Patience patience = Patience::Full);

/// Returns once every sound that Play() said was heard has been played to its
/// last frame by the server, its output latency included: Heard; Lost if
/// the server stalls or goes first; Stopped after a StopAll() since
/// `stopCount`. At once when no sound has played.
Outcome AwaitHeard(unsigned stopCount);

/// Cuts every sound that is playing short at once and makes their Play()
/// calls return Stopped. Later calls play again.
void StopAll();

/// The points inside Play() where a test may hold it (SetPlayHook()).
enum class PlayPoint {
    Ready,  // a stream is ready; the sound is about to be queued on it
    Ending, // its outcome is known; it is about to leave the timeline
};
using PlayHook = void (*)(PlayPoint point);

/// For tests of what happens between these points: every later Play() calls
/// `hook` there, on its own thread, holding no lock. nullptr: none.
void SetPlayHook(PlayHook hook);

} // namespace soundoutput
