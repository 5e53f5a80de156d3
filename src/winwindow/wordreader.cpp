// The words of the Win32 window's readings on threads, the window's thread
// taking its messages meanwhile.
#include "winwindow/wordreader.h"

#include "winwindow/wordresources.h"

namespace wordreader {

// Joins whatever workers remain, including finished ones not yet removed. After stopAll() the list
// is empty, so nothing is waited for.
WordReader::~WordReader()
{
    for (Worker &worker : workers_) {
        worker.thread.join();
    }
}

void WordReader::playWhile(const std::string &word, const std::function<void(MSG &)> &handle)
{
    // Manual-reset and unsignalled; only the player thread sets it, once its word is over.
    HANDLE ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const unsigned stopCount = soundoutput::StopCount();
    // Taken on this thread before the word starts, from the previous word's outcome.
    const soundoutput::Patience wait = patience();
    soundoutput::Outcome outcome = soundoutput::Outcome::Nothing;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        syncPlaying_ = true;
    }
    // `word` and `outcome` are captured by reference; both outlive the thread because it is joined
    // below before this returns.
    std::thread player([&word, &outcome, stopCount, wait, ended] {
        outcome = wordresources::PlayRecording(word, stopCount, wait);
        SetEvent(ended);
    });
    for (;;) {
        // Wakes either for the event or for any message. MWMO_INPUTAVAILABLE also wakes for input
        // already in the queue, and each wake drains the whole queue before waiting again.
        const DWORD woke =
            MsgWaitForMultipleObjectsEx(1, &ended, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woke != WAIT_OBJECT_0 + 1) {
            break; // the word has ended (or the wait failed: nothing more to wait for)
        }
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            handle(message);
        }
    }
    player.join();
    CloseHandle(ended);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        syncPlaying_ = false;
    }
    // Recorded after syncPlaying_ is cleared, against the innermost reading.
    note(outcome);
}

void WordReader::startWorker(const std::string &word)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Workers whose word has ended are joined as new ones start.
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->done) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
    // std::list keeps each Worker at a fixed address, so the thread's `&worker` stays valid while
    // other entries are added or erased.
    Worker &worker = workers_.emplace_back();
    const unsigned stopCount = soundoutput::StopCount();
    worker.thread = std::thread([this, &worker, word, stopCount] {
        const soundoutput::Outcome outcome = wordresources::PlayRecording(word, stopCount);
        note(outcome);
        std::lock_guard<std::mutex> done(mutex_);
        worker.done = true;
    });
}

bool WordReader::anyLive()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (syncPlaying_) {
        return true;
    }
    for (const Worker &worker : workers_) {
        if (!worker.done) {
            return true;
        }
    }
    return false;
}

void WordReader::stopAll()
{
    soundoutput::StopAll();
    std::list<Worker> ending;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The workers are moved out under the lock and joined without it. Each worker locks mutex_
        // in note() and to set done, so joining while holding it would block forever.
        ending.splice(ending.end(), workers_);
    }
    for (Worker &worker : ending) {
        worker.thread.join();
    }
}

void WordReader::readingBegun()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // One flag per reading, popped by readingEnded(), so nested readings track separately. last_
    // is reset so the first word gets the patience that follows a heard word.
    unanswered_.push_back(false);
    last_ = soundoutput::Outcome::Heard;
}

windowrules::ReadingSilence WordReader::readingEnded()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // An unmatched readingEnded() reports None.
    if (unanswered_.empty()) {
        return windowrules::ReadingSilence::None;
    }
    const bool unanswered = unanswered_.back();
    unanswered_.pop_back();
    return unanswered ? windowrules::ReadingSilence::NoServer : windowrules::ReadingSilence::None;
}

void WordReader::note(soundoutput::Outcome outcome)
{
    std::lock_guard<std::mutex> lock(mutex_);
    last_ = outcome;
    // Only the innermost reading is marked. Outside any reading, only last_ changes.
    if (outcome == soundoutput::Outcome::NoServer && !unanswered_.empty()) {
        unanswered_.back() = true;
    }
}

soundoutput::Patience WordReader::patience()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return soundoutput::PatienceAfter(last_);
}

} // namespace wordreader
