// How the Win32 window plays the words of a reading: a synchronous word on
// a thread of its own while the window's thread keeps taking its messages,
// threaded words each on a worker, all of them cut short at once on request,
// and whether the sound server answered the words of a reading.
#pragma once

#include "audio/soundoutput.h"
#include "windowrules/reading.h"

#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>

namespace wordreader {

class WordReader
{
public:
    WordReader() = default;
    WordReader(const WordReader &) = delete;
    WordReader &operator=(const WordReader &) = delete;
    /// Waits for the workers still playing (stopAll() has cut them short
    /// when the window closed). It does not touch the sound output, which
    /// may be gone already when the program's static objects end.
    ~WordReader();

    /// Plays `word` and returns once it has been heard (or cut short, or not
    /// heard); meanwhile every message of this thread goes to `handle`, as
    /// it arrives.
    void playWhile(const std::string &word, const std::function<void(MSG &)> &handle);

    /// Starts `word` on a worker of its own and returns at once.
    void startWorker(const std::string &word);

    /// Whether a word is playing: a worker's, or the one of playWhile().
    bool anyLive();

    /// Cuts every playing word short and waits until every worker has ended.
    void stopAll();

    /// A reading begins (readings nest); readingEnded() says whether its
    /// words were heard.
    void readingBegun();
    windowrules::ReadingSilence readingEnded();

private:
    // Notes the outcome of one word of the innermost reading.
    void note(soundoutput::Outcome outcome);
    // The patience for the next word of the innermost reading.
    soundoutput::Patience patience();

    struct Worker
    {
        std::thread thread;
        bool done = false;
    };

    std::mutex mutex_;
    std::list<Worker> workers_;    // threaded words, joined by stopAll() or when done
    bool syncPlaying_ = false;     // playWhile() has a word on its thread
    std::vector<bool> unanswered_; // per reading under way: the server did not answer
    soundoutput::Outcome last_ = soundoutput::Outcome::Heard; // the last word's outcome
};

} // namespace wordreader
