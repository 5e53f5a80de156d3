// Each sound's life on the program's one stream (player.h): the connection's
// state as the player sees it, the waits of Play() and where a sound goes on
// the timeline.
#include "audio/player.h"

#include <algorithm>

namespace soundoutput {

namespace {

using std::chrono::duration_cast;
using std::chrono::microseconds;

std::uint64_t FramesIn(std::chrono::steady_clock::duration time)
{
    const auto us = duration_cast<microseconds>(time).count();
    return us <= 0 ? 0 : static_cast<std::uint64_t>(us) * Rate / 1000000u;
}

// Rounded up, so that FramesIn(TimeOf(n)) is n at least: a wait for a frame
// ends when it is due, not a moment before.
microseconds TimeOf(std::uint64_t frames)
{
    return microseconds(static_cast<std::int64_t>((frames * 1000000u + Rate - 1) / Rate));
}

} // namespace

Player::~Player()
{
    if (running_.load()) {
        connection_.Lock();
        connection_.Close();
        connection_.Unlock();
    }
}

void Player::SetPlayHook(PlayHook hook)
{
    hook_.store(hook);
}

void Player::Pause(PlayPoint point)
{
    if (const PlayHook hook = hook_.load()) {
        hook(point);
    }
}

bool Player::Started()
{
    std::call_once(started_, [this] {
        start_ = connection_.Start();
        running_.store(start_ == Outcome::Heard);
    });
    return running_.load();
}

unsigned Player::StopCount()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return stopCount_;
}

// With the connection locked: a fresh connection, replacing whatever is left
// of the last one, with an empty timeline.
void Player::Connect()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++linkId_;
        mixer_.Reset();
        underflowed_ = false;
        positionKnown_ = false;
        readFrame_ = heardFrame_ = 0;
        positionAt_ = time_.Now();
        updating_ = false;
        lastSound_ = time_.Now();
        link_ = Link::Connecting;
        changed_.notify_all();
    }
    // OnFailed() may come inside Open() already.
    connection_.Open(*this);
}

// With the connection locked: drops the stream and the connection.
void Player::CloseLink()
{
    connection_.Close();
    std::lock_guard<std::mutex> lock(mutex_);
    if (link_ != Link::None) {
        link_ = Link::Failed;
    }
    updating_ = false;
    changed_.notify_all();
}

// Drops connection `link` if it is still the current one: the server did not
// answer in time.
void Player::Drop(std::uint64_t link)
{
    connection_.Lock();
    bool current;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        current = linkId_ == link;
    }
    if (current) {
        CloseLink();
    }
    connection_.Unlock();
}

// Asks the server where the stream is, if `link` is still the connection.
void Player::RequestPosition(std::uint64_t link)
{
    connection_.Lock();
    bool current;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        current = linkId_ == link && link_ == Link::Ready;
        positionAnswered_ = false;
    }
    const bool asked = current && connection_.RequestPosition();
    {
        // The answer may have come inside the request already.
        std::lock_guard<std::mutex> lock(mutex_);
        updating_ = asked && linkId_ == link && !positionAnswered_;
    }
    connection_.Unlock();
}

// With the connection and mutex_ locked: the first frame the server surely
// has not read, or UINT64_MAX when no frame given may be written again.
std::uint64_t Player::UnreadFrame()
{
    // Not after the stream ran dry: the server may then have moved on, and
    // writing back would land elsewhere than meant.
    return underflowed_ ? UINT64_MAX : connection_.UnreadFrame();
}

// With mutex_ locked: how far the server has read by `now`, going by its
// last report and reckoning on from it for PositionRefresh at most (a
// server that stalls is not believed to read on for longer).
std::uint64_t Player::ReadFrameBy(TimeSource::TimePoint now) const
{
    if (!positionKnown_) {
        return 0;
    }
    return readFrame_ + FramesIn(std::min<std::chrono::steady_clock::duration>(now - positionAt_,
                                                                               PositionRefresh));
}

void Player::OnOpened()
{
    std::lock_guard<std::mutex> lock(mutex_);
    link_ = Link::Ready;
    wasReady_ = true;
    lastReady_ = time_.Now();
    changed_.notify_all();
}

void Player::OnFailed()
{
    std::lock_guard<std::mutex> lock(mutex_);
    link_ = Link::Failed;
    updating_ = false;
    changed_.notify_all();
}

void Player::OnFill(char *out, std::uint64_t frames)
{
    std::lock_guard<std::mutex> lock(mutex_);
    mixer_.Mix(out, frames);
    changed_.notify_all(); // a word may wait for its end to be given
}

std::uint64_t Player::FramesToSoundEnd(std::uint64_t most)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return mixer_.FramesToVoiceEnd(most);
}

void Player::OnUnderflow()
{
    std::lock_guard<std::mutex> lock(mutex_);
    underflowed_ = true;
}

void Player::OnPosition(bool known, std::uint64_t read, std::uint64_t heard)
{
    std::lock_guard<std::mutex> lock(mutex_);
    updating_ = false;
    positionAnswered_ = true;
    if (known) {
        readFrame_ = std::max(readFrame_, read);
        heardFrame_ = std::max(heardFrame_, heard);
        positionKnown_ = true;
        positionAt_ = time_.Now();
    }
    changed_.notify_all();
}

// Closes the stream when no sound is on it, none is on its way to it, and
// none has been for a while.
void Player::OnIdleCheck()
{
    bool idle;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        idle = !mixer_.HasVoices() && starting_ == 0 && time_.Now() - lastSound_ >= IdleClose;
    }
    if (idle) {
        CloseLink();
        std::lock_guard<std::mutex> lock(mutex_);
        link_ = Link::None;
    }
}

void Player::StopAll()
{
    // The stream too, when there is one: what it has been given but not yet
    // played is written again without the cut sounds.
    const bool running = running_.load();
    if (running) {
        connection_.Lock();
    }
    Rewrite rewrite;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++stopCount_;
        rewrite = mixer_.CutAll(running && link_ == Link::Ready ? UnreadFrame() : UINT64_MAX);
        changed_.notify_all();
    }
    if (running) {
        if (!rewrite.bytes.empty()) {
            connection_.WriteAgain(rewrite.bytes);
        }
        connection_.Unlock();
    }
}

// A connection whose stream is ready in `link`: the one that is open, one
// being opened, or a new one. A refused connection is tried again until the
// limit while the server was there a moment ago (it may be coming back from
// a restart or a stall); otherwise there is no server and the sound gives up
// at once.
Outcome Player::AwaitStream(unsigned stopCount, Patience patience, std::uint64_t &link)
{
    const bool brief = patience == Patience::Brief;
    const TimeSource::TimePoint openBy = time_.Now() + (brief ? BriefOpenLimit : OpenLimit);
    std::unique_lock<std::mutex> lock(mutex_, std::defer_lock);
    for (;;) {
        connection_.Lock();
        bool connect;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            connect = link_ == Link::None || link_ == Link::Failed;
        }
        if (connect) {
            Connect();
        }
        connection_.Unlock();

        lock.lock();
        link = linkId_;
        while (link_ == Link::Connecting && linkId_ == link && stopCount_ == stopCount &&
               time_.Now() < openBy) {
            time_.WaitUntil(lock, changed_, openBy);
        }
        if (stopCount_ != stopCount) {
            return Outcome::Stopped;
        }
        if (link_ == Link::Ready && linkId_ == link) {
            return Outcome::Heard;
        }
        const bool hung = link_ == Link::Connecting && linkId_ == link;
        const TimeSource::TimePoint now = time_.Now();
        const bool retry = !hung && !brief && wasReady_ && now - lastReady_ < RetryWhileRecent &&
                           now + RetryEvery < openBy;
        if (retry) {
            const TimeSource::TimePoint again = now + RetryEvery;
            while (stopCount_ == stopCount && time_.Now() < again) {
                time_.WaitUntil(lock, changed_, again);
            }
            lock.unlock();
            continue;
        }
        lock.unlock();
        // The server never answered: the next sound starts afresh. A brief
        // wait leaves the connection to answer later instead.
        if (hung && !brief) {
            Drop(link);
        }
        return Outcome::NoServer;
    }
}

// Puts `voice` on the timeline of connection `link` (see Mixer::Add()).
// Heard when it is on it; Stopped after a StopAll() since `stopCount`; Lost
// when the connection is gone. Either way the Play() is no longer starting.
Outcome Player::Queue(Voice &voice, std::uint64_t link, unsigned stopCount)
{
    connection_.Lock();
    Outcome outcome = Outcome::Lost;
    Rewrite rewrite;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        --starting_;
        lastSound_ = time_.Now();
        if (stopCount_ != stopCount) {
            outcome = Outcome::Stopped;
        } else if (linkId_ == link && link_ == Link::Ready) {
            outcome = Outcome::Heard;
            rewrite = mixer_.Add(voice, UnreadFrame());
        }
    }
    if (!rewrite.bytes.empty()) {
        connection_.WriteAgain(rewrite.bytes);
    }
    connection_.Unlock();
    return outcome;
}

// With `lock` held on mutex_: waits until `voice`, on the timeline of
// connection `link`, has been heard, cut, or lost with its server.
//
// Heard means here: the stream has been given all of the voice, and the
// server has read it up to its last ReturnLead (or all of it, for a shorter
// voice), going by its report and at most PositionRefresh of reading since. The rest is queued with
// the server, and the caller has that long to come back with the next word for it to be placed
// right at this one's end (Mixer::Add()); the server's read-ahead, a quantum of its graph, is far
// less.
Outcome Player::AwaitEnd(const Voice &voice, std::uint64_t link, std::unique_lock<std::mutex> &lock)
{
    const std::uint64_t end = voice.start + voice.frames;
    const std::uint64_t lead = FramesIn(ReturnLead);
    const std::uint64_t target = end > voice.start + lead ? end - lead : voice.start;
    const TimeSource::TimePoint limit = time_.Now() + TimeOf(voice.frames) + PlayMargin;
    for (;;) {
        const TimeSource::TimePoint now = time_.Now();
        if (voice.cut) {
            return Outcome::Stopped;
        }
        if (linkId_ != link || link_ != Link::Ready) {
            return Outcome::Lost;
        }
        const bool read = positionKnown_ && ReadFrameBy(now) >= target;
        // All of it given to the stream, too: it leaves the timeline now.
        if (read && mixer_.Written() >= end) {
            return Outcome::Heard;
        }
        if (now >= limit) {
            return Outcome::Lost;
        }
        // When the target should be read, going by the last known position.
        const TimeSource::TimePoint expected =
            positionKnown_ && readFrame_ < target ? positionAt_ + TimeOf(target - readFrame_) : now;
        if (!updating_ && (!positionKnown_ || now - positionAt_ >= PositionRefresh)) {
            lock.unlock();
            RequestPosition(link);
            lock.lock();
            continue;
        }
        // Until the answer to a request on its way, or the stream is given
        // the rest (OnFill() tells; or a while, if the server is slow), else
        // until the target is due or the position old.
        const TimeSource::TimePoint wake =
            updating_ || read
                ? std::min(limit, now + PositionRefresh)
                : std::min({limit, std::max(expected, now), positionAt_ + PositionRefresh});
        time_.WaitUntil(lock, changed_, wake);
    }
}

Outcome Player::Play(std::string_view samples, unsigned stopCount, Patience patience)
{
    Voice voice;
    voice.samples = samples;
    voice.frames = samples.size() / BytesPerFrame;
    if (voice.frames == 0) {
        return Outcome::Nothing;
    }
    if (!Started()) {
        return start_;
    }
    {
        // From here until it is queued or gives up, the sound keeps the
        // stream from being closed as idle.
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopCount_ != stopCount) {
            return Outcome::Stopped;
        }
        ++starting_;
    }
    std::uint64_t link = 0;
    if (const Outcome ready = AwaitStream(stopCount, patience, link); ready != Outcome::Heard) {
        std::lock_guard<std::mutex> lock(mutex_);
        --starting_;
        lastSound_ = time_.Now();
        return ready;
    }
    Pause(PlayPoint::Ready);
    if (const Outcome queued = Queue(voice, link, stopCount); queued != Outcome::Heard) {
        return queued;
    }

    std::unique_lock<std::mutex> lock(mutex_);
    const Outcome outcome = AwaitEnd(voice, link, lock);
    const bool stalled = outcome == Outcome::Lost && linkId_ == link && link_ == Link::Ready;
    lock.unlock();
    Pause(PlayPoint::Ending);
    lock.lock();
    mixer_.Remove(voice, outcome == Outcome::Heard);
    lastSound_ = time_.Now();
    lock.unlock();
    if (stalled) {
        Drop(link);
    }
    return outcome;
}

// Until the server has played every frame up to the end of the last sound
// heard: the end of a reading, before the program ends.
Outcome Player::AwaitHeard(unsigned stopCount)
{
    if (!running_.load()) {
        return Outcome::Heard;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    const std::uint64_t link = linkId_;
    const std::uint64_t end = mixer_.HeardEnd();
    const TimeSource::TimePoint start = time_.Now();
    const std::uint64_t left = end > heardFrame_ ? end - heardFrame_ : 0;
    const TimeSource::TimePoint limit = start + TimeOf(left) + PlayMargin;
    for (;;) {
        const TimeSource::TimePoint now = time_.Now();
        if (stopCount_ != stopCount) {
            return Outcome::Stopped;
        }
        if (end == 0 || (linkId_ == link && heardFrame_ >= end)) {
            return Outcome::Heard;
        }
        if (linkId_ != link || link_ != Link::Ready || now >= limit) {
            return Outcome::Lost;
        }
        if (!updating_) {
            const TimeSource::TimePoint expected =
                positionAt_ + TimeOf(end > heardFrame_ ? end - heardFrame_ : 0);
            if (now >= expected || now - positionAt_ >= PositionRefresh) {
                lock.unlock();
                RequestPosition(link);
                lock.lock();
                continue;
            }
            time_.WaitUntil(lock, changed_,
                            std::min({limit, expected, positionAt_ + PositionRefresh}));
        } else {
            time_.WaitUntil(lock, changed_, std::min(limit, now + PositionRefresh));
        }
    }
}

} // namespace soundoutput
