// Word sounds: the 28 word recordings carried in the program as Qt resources,
// found by name without regard to letter case, and played one word at a time
// on the system's default sound output.
//
// PlayWordResource() plays one word synchronously; TputarWav runs it on a
// thread of its own so that a caller can start a word and go on at once.
#pragma once

#include <QByteArray>
#include <QString>
#include <QThread>

/// The RIFF WAVE image of the recording named `name`, matched without regard
/// to letter case ("Satu", "SATU" and "satu" give the same recording); empty
/// when there is no such recording. Thread-safe.
QByteArray WordRecording(const QString &name);

/// Plays the recording named `name` on the default sound output and returns
/// when its last sample has been heard (the output's latency included).
///
/// An empty name, a name without a recording, a malformed recording, no
/// sound device or no sound server: nothing is played and the call returns at
/// once, silently. If the sound server goes away in the middle of the word,
/// the call returns. StopAllWordSounds() cuts it short.
///
/// While it waits it runs a local event loop that excludes user input events:
/// on the GUI thread the window keeps painting while the keyboard and mouse
/// input stays queued for the caller to process afterwards. May be called on
/// several threads at once; a thread without a running Qt event loop works
/// too.
void PlayWordResource(const QString &name);

/// A worker thread that plays one word and ends.
///
/// Start it with StartWordWorker(), which does, in this order: create,
/// SetWaveName(), free itself when finished (finished() -> deleteLater()),
/// start(). Nobody holds a reference to it afterwards. Create workers on the
/// thread that runs the application's event loop.
class TputarWav : public QThread
{
    Q_OBJECT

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
    QString FWaveName; // the word to play; the worker's own copy
};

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

/// Ends the program with exit status `status` at once, after
/// StopAllWordSounds(): standard C streams are flushed and, in sanitizer
/// builds, leaks are checked, but static objects are not torn down. Qt 6.4's
/// PulseAudio client disconnects at exit without holding its main loop's
/// lock, so a program that used the sound can abort or crash while it ends
/// when the sound server is busy. A program that played words ends through
/// this instead of returning from main (the application object may still
/// exist).
[[noreturn]] void ExitAfterSound(int status);
