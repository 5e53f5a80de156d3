// The steps of reading the entry aloud: word after word on the window's
// thread (SyncMode) or one worker per word, all started at once ("Threaded
// (async)"); Esc stopping it; closing the window during it; a nested reading
// started between two words; the note when the sound server did not answer.
// The view plays the words and handles the input that waits between them,
// through ReadingHost.
#pragma once

#include "windowrules/unicodetext.h"

#include <string>
#include <vector>

namespace windowrules {

/// Why the words of a reading were not heard, if some were not.
enum class ReadingSilence {
    None,      // every word played was heard (or cut short, or had no recording)
    NoServer,  // the sound server was not there or did not answer
    NoLibrary, // the sound library (libpulse) could not be loaded
};

/// What the note above the result says once a reading was not heard; empty
/// for ReadingSilence::None. SilenceNote(ReadingSilence::NoServer) ==
/// u"Server suara tidak menjawab; bacaan tidak terdengar.".
Text SilenceNote(ReadingSilence silence);

/// Whether `note` is one that SilenceNote() gives (a later heard reading
/// takes it away).
bool IsSilenceNote(TextView note);

/// What a view does for a reading. Every call comes on the window's thread.
class ReadingHost
{
public:
    virtual ~ReadingHost() = default;

    /// Plays `word` (the name of a recording) on this thread and returns once
    /// it has been heard; meanwhile the window keeps painting and holds the
    /// keyboard and mouse input back, then handles it before returning. That
    /// input may call the controller again: Esc (escape()), a close
    /// (closeRequested()), a "Terbilang" starting a reading inside this one.
    /// While a word plays ReadingController::readLocked() is true: input
    /// that would press "Baca" or tick the auto-read box is dropped, without
    /// greying them out or moving the focus.
    virtual void playWordSync(const std::string &word) = 0;

    /// Starts `word` on a worker thread of its own and returns at once.
    virtual void startWordWorker(const std::string &word) = 0;

    /// Whether any worker started by startWordWorker() still exists.
    virtual bool wordWorkersLive() = 0;

    /// Cuts short every word that is playing, on any thread, and waits until
    /// every worker has ended.
    virtual void stopAllWordSounds() = 0;

    /// A reading begins on this thread (readings nest): from here the view
    /// notes whether the sound server answered the words played.
    virtual void readingBegun() = 0;

    /// The innermost reading ends: why its words were not heard.
    virtual ReadingSilence readingEnded() = 0;

    /// Whether "Baca" can be pressed now (not while the auto-read box is ticked).
    virtual bool readButtonEnabled() = 0;

    /// The note above the result, as shown now (empty: none).
    virtual Text shownNote() = 0;

    /// Shows `note` above the result until the entry next changes, and has
    /// screen readers say it.
    virtual void showNote(const Text &note) = 0;

    /// Takes the note above the result away.
    virtual void hideNote() = 0;

    /// Closes the window: the close closeRequested() held back until the
    /// reading ended.
    virtual void closeWindow() = 0;
};

/// The reading aloud of one window, and the state the original program kept
/// in globals.
class ReadingController
{
public:
    explicit ReadingController(ReadingHost &host) : host_(host) {}
    ReadingController(const ReadingController &) = delete;
    ReadingController &operator=(const ReadingController &) = delete;

    /// How a reading plays its words: true, word after word on the window's
    /// thread (ReadingHost::playWordSync()); false, one worker per word, all
    /// started at once. Always the negation of the "Threaded (async)" box;
    /// true at start. Read anew for every word.
    bool SyncMode = true;

    /// The enabled state of "Baca" when the last synchronous word started
    /// (the word leaves it as it is).
    bool SavedReadEnabled = true;

    /// Reads `words` aloud, each once, in order, in the mode SyncMode gives,
    /// until Esc or a close asks to stop (after the word that plays). After
    /// it the note says once that the words were not heard, or takes away an
    /// earlier such note when they were. When the last reading under way
    /// ends, a close asked for meanwhile is carried out.
    void read(const std::vector<std::string> &words);

    /// Esc: the readings under way stop after the word that plays, and the
    /// threaded words stop at once.
    void escape();

    /// The window is asked to close: true to close now; false while a
    /// reading is under way, which stops after the playing word and then
    /// closes the window (ReadingHost::closeWindow()).
    bool closeRequested();

    /// The "Threaded (async)" box now shows `ticked` (after its question):
    /// SyncMode follows.
    void setThreaded(bool ticked) { SyncMode = !ticked; }

    /// Whether a synchronous word plays: "Baca" and the auto-read box take
    /// no input.
    bool readLocked() const { return readLocked_; }

    /// The readings under way, nested ones included.
    int readings() const { return readings_; }

private:
    // Plays one word on the window's thread, with "Baca" and the box locked.
    void playSync(const std::string &word);

    ReadingHost &host_;
    int readings_ = 0;               // readings under way, nested ones included
    bool closeAfterReading_ = false; // the window was closed during a reading
    bool stopReading_ = false;       // Esc asked the readings under way to stop
    bool readLocked_ = false;        // a synchronous word plays
};

} // namespace windowrules
