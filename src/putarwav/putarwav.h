// Word sounds, the Qt face of the sound: the word recordings compiled into
// the program, found by name without regard to letter case, and played one
// word at a time on the program's sound output (wordsound.h and
// soundoutput.h, plain C++, do the work).
//
// PlayWordResource() plays one word synchronously; TputarWav runs it on a
// thread of its own so that a caller can start a word and go on at once.
#pragma once

#include "audio/soundoutput.h"

#include <QByteArray>
#include <QString>
#include <QThread>
#include <atomic>

namespace putarwav {

/// The RIFF WAVE image of the recording named `name`, matched without regard
/// to letter case ("Satu", "SATU" and "satu" give the same recording); empty
/// when there is no such recording. Thread-safe.
QByteArray WordRecording(const QString &name);

/// Plays the recording named `name` on the default sound output and returns
/// when it has been heard: all of it is with the sound server, which has
/// read it but for its last soundoutput::ReturnLead at most, so the next word
/// played goes right at its end, sample for sample (soundoutput::Play()).
/// PlayWordResource("Satu") says "satu" and returns about 0.5 s later.
///
/// An empty name, a name without a recording, no sound server: nothing is
/// played and the call returns at once, silently. A sound server that goes
/// away or stalls in the middle of the word makes the call return (a stall
/// after the word's length plus a few seconds). StopAllWordSounds() cuts it
/// short. Words played one after the other on one thread follow each other
/// on one stream, joined without overlap and without a gap.
///
/// On the application's thread it runs a local event loop that excludes user
/// input events while it waits: the window keeps painting while the keyboard
/// and mouse input stays queued for the caller to process afterwards. May be
/// called on several threads at once; their words mix.
void PlayWordResource(const QString &name);

/// Why the words of a reading were not heard, if some were not.
enum class ReadingSilence {
    None,      // every word played was heard (or cut short, or had no recording)
    NoServer,  // the sound server was not there or did not answer
    NoLibrary, // the sound library (libpulse) could not be loaded
};

/// One reading aloud on the thread that creates it: the words played there
/// through PlayWordResource() while it lives. Once the sound server has not
/// answered one of them, the next ones wait for it only a moment, until it
/// answers again, so a reading with a stalled server ends in seconds; a
/// server that went away in the middle of a word gets the full wait, so one
/// that is restarted carries on with the rest of the reading
/// (soundoutput::PatienceAfter()). Readings may nest; a word belongs to the
/// innermost.
class WordReading
{
public:
    WordReading();
    ~WordReading();
    WordReading(const WordReading &) = delete;
    WordReading &operator=(const WordReading &) = delete;

    /// Why a word of this reading was not heard: the first such reason.
    ReadingSilence silence() const { return silence_; }

private:
    friend void PlayWordResource(const QString &name);

    WordReading *outer_; // the reading this one is inside of, or nullptr
    ReadingSilence silence_ = ReadingSilence::None;
    // How the last word ended, which sets the next one's patience.
    soundoutput::Outcome last_ = soundoutput::Outcome::Heard;
};

} // namespace putarwav

/// A worker thread that plays one word and ends: "putar WAV", play a WAVE
/// recording, the name the original program gave it.
///
/// Start it with StartWordWorker(), which does, in this order: create,
/// SetWaveName(), free itself when finished (finished() -> deleteLater()),
/// start(). Nobody holds a reference to it afterwards. Create workers on the
/// thread that runs the application's event loop.
class TputarWav : public QThread
{
public:
    explicit TputarWav(QObject *parent = nullptr);
    ~TputarWav() override;

    /// Stores the name of the word to play.
    void SetWaveName(const QString &name);

protected:
    /// The thread body: plays FWaveName.
    void Execute();
    void run() override;

private:
    QString FWaveName;               // the word to play; the worker's own copy
    std::atomic<bool> ended_{false}; // run() is over: hands its accesses to the deleter
};

namespace putarwav {

/// Starts a self-freeing worker that plays `name`: creates a TputarWav, sets
/// its name, connects finished() to deleteLater() and starts it. Call it on
/// the thread that runs the application's event loop.
void StartWordWorker(const QString &name);

/// The number of TputarWav workers that exist (running, or finished and not
/// yet freed). 0 once every worker has ended and freed itself.
int LiveWordWorkers();

/// Cuts short every word that is playing, on any thread, and waits until
/// every TputarWav worker has ended; then frees those workers. Runs by itself
/// when the application quits (QCoreApplication::aboutToQuit, and the
/// application object's destruction); a window may call it when it closes.
/// Call it on the thread that created the workers.
void StopAllWordSounds();

/// Plays one word for a reading and returns when it has been heard: the
/// synchronous reading and every TputarWav worker play through it. It is
/// PlayWordResource() unless SetWordPlayer() put another player in place.
void PlayWord(const QString &name);

/// A function that plays one word and returns when it has been heard.
using WordPlayer = void (*)(const QString &name);

/// Puts `player` in place of PlayWordResource() for every later PlayWord(),
/// on any thread; nullptr puts PlayWordResource() back. For tests that check
/// which words a reading asks for, on which thread and in which order.
void SetWordPlayer(WordPlayer player);

} // namespace putarwav

// The recordings' test support looks recordings up by this name alone.
using putarwav::WordRecording;
