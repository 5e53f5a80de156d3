// The steps of a reading aloud: the words in order, Esc, a close held back,
// the note on a reading not heard.
#include "windowrules/reading.h"

#include <algorithm>
#include <iterator>

namespace windowrules {

namespace {

// What the note says once when a reading was not heard, by ReadingSilence.
constexpr TextView SilenceNotes[] = {
    u"",
    u"Server suara tidak menjawab; bacaan tidak terdengar.",
    u"Pustaka suara (libpulse) tidak dapat dimuat; bacaan tidak terdengar.",
};

} // namespace

Text SilenceNote(ReadingSilence silence)
{
    return Text(SilenceNotes[static_cast<int>(silence)]);
}

bool IsSilenceNote(TextView note)
{
    return !note.empty() && std::find(std::begin(SilenceNotes), std::end(SilenceNotes), note) !=
                                std::end(SilenceNotes);
}

void ReadingController::read(const std::vector<std::string> &words)
{
    ++readings_;
    // A server that does not answer one word is asked only briefly for the
    // next ones (the view's part), and the note says so once, after the
    // reading.
    host_.readingBegun();
    for (const std::string &word : words) {
        if (SyncMode) {
            playSync(word);
        } else {
            host_.startWordWorker(word);
        }
        if (stopReading_) {
            break;
        }
    }
    const ReadingSilence silence = host_.readingEnded();
    if (silence != ReadingSilence::None) {
        host_.showNote(SilenceNote(silence));
    } else if (IsSilenceNote(host_.shownNote())) {
        host_.hideNote(); // heard now: the server's note is no longer true
    }
    if (--readings_ == 0) {
        stopReading_ = false;
        if (closeAfterReading_) {
            closeAfterReading_ = false;
            host_.closeWindow();
        }
    }
}

void ReadingController::playSync(const std::string &word)
{
    SavedReadEnabled = host_.readButtonEnabled();
    // "Baca" and the auto-read box stay as they are, and so does the focus:
    // greying out the focused control or moving the focus away would have a
    // screen reader announce it over the word. The input that waited for the
    // word and reaches either of them is dropped instead.
    readLocked_ = true;
    host_.playWordSync(word);
    readLocked_ = false;
}

void ReadingController::escape()
{
    if (readings_ > 0) {
        stopReading_ = true;
    }
    if (host_.wordWorkersLive()) {
        host_.stopAllWordSounds();
    }
}

bool ReadingController::closeRequested()
{
    if (readings_ > 0) {
        closeAfterReading_ = true;
        stopReading_ = true;
        return false;
    }
    return true;
}

} // namespace windowrules
