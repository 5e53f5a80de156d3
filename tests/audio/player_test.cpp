// The rules of time of the sound output, without a sound server and without
// sleeping: the player (audio/player.h) runs against a simulated server that
// is also its clock. Time moves only when the player waits, to the next thing
// the server does (opening, reading a quantum, answering a question) or to
// the end of the wait. What the server was given is kept, so a test sees
// where every word went on the stream: each word is a run of one sample value.
#include "audio/player.h"
#include "support/table.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using soundoutput::Outcome;
using soundoutput::Patience;
using std::chrono::milliseconds;
using TimePoint = soundoutput::TimeSource::TimePoint;

constexpr std::uint64_t FramesOf(milliseconds time)
{
    return static_cast<std::uint64_t>(time.count()) * soundoutput::Rate / 1000;
}

// A word of `frames` frames whose every sample is `value`.
std::string Word(int value, std::uint64_t frames)
{
    std::string bytes;
    for (std::uint64_t i = 0; i < frames * 2; ++i) {
        bytes.push_back(static_cast<char>(value & 0xff));
        bytes.push_back(static_cast<char>((value >> 8) & 0xff));
    }
    return bytes;
}

// A stretch of equal left samples on the stream.
struct Stretch
{
    int value;
    std::uint64_t frames;
    bool operator==(const Stretch &other) const
    {
        return value == other.value && frames == other.frames;
    }
};

void PrintTo(const Stretch &run, std::ostream *os)
{
    *os << run.frames << "x" << run.value;
}

// How the server answers a connection.
enum class Answer { Opens, Refuses, Hangs };

// A sound server and the player's clock in one. Once open, it reads a
// quantum of the stream every quantum, after asking the player to keep
// `queue` frames ahead of it, as a server does; it answers a position question
// ReportDelay later. It can refuse, hang, be slow to open, stall, and go away
// for a while.
class FakeServer final : public soundoutput::Connection, public soundoutput::TimeSource
{
public:
    static constexpr std::uint64_t Quantum = 470; // 1024 frames of a 48 kHz graph
    static constexpr std::uint64_t Latency = 470; // read but not yet heard
    static constexpr std::uint64_t Margin = 88;   // UnreadFrame()'s 4 ms
    static constexpr milliseconds ReportDelay{5};

    Answer answer = Answer::Opens;
    milliseconds openAfter{10};
    std::uint64_t queue = 4410;              // frames given ahead of reading: 200 ms
    std::uint64_t unreadLag = 0;             // how far UnreadFrame() lags behind the truth
    std::optional<TimePoint> stallAt;        // stops reading and answering
    std::optional<TimePoint> goneAt, backAt; // goes away, and comes back

    std::string stream; // every byte the server was given, as rewritten
    std::uint64_t read = 0;
    bool changedReadFrames = false; // a rewrite changed frames already read
    int opens = 0;

    // Connection
    Outcome Start() override { return Outcome::Heard; }
    void Lock() override { mutex_.lock(); }
    void Unlock() override { mutex_.unlock(); }
    void Open(soundoutput::ConnectionEvents &events) override
    {
        Close();
        events_ = &events;
        ++opens;
        stream.clear();
        read = 0;
        const bool away = goneAt && now_ >= *goneAt && (!backAt || now_ < *backAt);
        if (away || answer == Answer::Refuses) {
            events.OnFailed();
        } else if (answer == Answer::Opens && !Stalled()) {
            openAt_ = now_ + openAfter;
        }
    }
    void Close() override
    {
        events_ = nullptr;
        open_ = false;
        openAt_.reset();
        reports_.clear();
    }
    std::uint64_t UnreadFrame() override
    {
        const std::uint64_t unread = read + Margin;
        return open_ ? unread - std::min(unread, unreadLag) : UINT64_MAX;
    }
    void WriteAgain(std::string_view bytes) override
    {
        const std::size_t from = stream.size() - bytes.size();
        const std::size_t readBytes = read * soundoutput::BytesPerFrame;
        if (from < readBytes &&
            stream.compare(from, readBytes - from, bytes.substr(0, readBytes - from)) != 0) {
            changedReadFrames = true;
        }
        stream.replace(from, bytes.size(), bytes);
    }
    bool RequestPosition() override
    {
        if (!open_) {
            return false;
        }
        if (!Stalled()) {
            reports_.push_back(now_ + ReportDelay);
        }
        return true;
    }

    // TimeSource
    TimePoint Now() override { return now_; }
    void WaitUntil(std::unique_lock<std::mutex> &lock, std::condition_variable &,
                   TimePoint until) override
    {
        lock.unlock();
        Advance(until, /*untilFirstEvent=*/true);
        lock.lock();
    }

    /// The server reports that the stream ran dry.
    void RunDry()
    {
        Lock();
        if (events_ != nullptr) {
            events_->OnUnderflow();
        }
        Unlock();
    }

    /// The caller doing something else for `time`: the server goes on.
    void Idle(milliseconds time) { Advance(now_ + time, false); }

    /// The stream's left samples as runs of equal values.
    std::vector<Stretch> Runs() const
    {
        std::vector<Stretch> runs;
        for (std::size_t i = 0; i + 1 < stream.size(); i += soundoutput::BytesPerFrame) {
            const int v = static_cast<std::int16_t>(static_cast<std::uint16_t>(
                static_cast<unsigned char>(stream[i]) |
                static_cast<unsigned>(static_cast<unsigned char>(stream[i + 1])) << 8));
            if (runs.empty() || runs.back().value != v) {
                runs.push_back({v, 0});
            }
            ++runs.back().frames;
        }
        return runs;
    }

private:
    static constexpr auto QuantumTime =
        std::chrono::microseconds(Quantum * 1000000 / soundoutput::Rate);

    bool Stalled() const { return stallAt && now_ >= *stallAt; }

    std::optional<TimePoint> NextEvent() const
    {
        std::optional<TimePoint> next;
        const auto consider = [&next](std::optional<TimePoint> t) {
            if (t && (!next || *t < *next)) {
                next = t;
            }
        };
        consider(openAt_);
        if (open_ && !Stalled()) {
            consider(nextRead_);
            if (!reports_.empty()) {
                consider(reports_.front());
            }
        }
        if (open_ && goneAt && now_ < *goneAt) {
            consider(goneAt);
        }
        if (open_ && stallAt && now_ < *stallAt) {
            consider(stallAt);
        }
        return next;
    }

    void Advance(TimePoint until, bool untilFirstEvent)
    {
        for (;;) {
            const std::optional<TimePoint> next = NextEvent();
            if (!next || *next > until) {
                now_ = std::max(now_, until);
                return;
            }
            now_ = std::max(now_, *next);
            Lock();
            Fire();
            Unlock();
            if (untilFirstEvent) {
                return;
            }
        }
    }

    void Fire()
    {
        if (events_ == nullptr) {
            return;
        }
        if (goneAt && now_ >= *goneAt && open_ && (!backAt || now_ < *backAt)) {
            soundoutput::ConnectionEvents *events = events_;
            Close();
            events->OnFailed();
            return;
        }
        if (openAt_ && now_ >= *openAt_) {
            openAt_.reset();
            open_ = true;
            nextRead_ = now_;
            events_->OnOpened();
            return;
        }
        if (Stalled()) {
            return;
        }
        if (!reports_.empty() && now_ >= reports_.front()) {
            reports_.erase(reports_.begin());
            events_->OnPosition(true, read, read > Latency ? read - Latency : 0);
            return;
        }
        if (now_ >= nextRead_) {
            const std::uint64_t given = stream.size() / soundoutput::BytesPerFrame;
            if (given < read + queue) {
                std::string more((read + queue - given) * soundoutput::BytesPerFrame, '\0');
                events_->OnFill(more.data(), read + queue - given);
                stream += more;
            }
            read += Quantum;
            nextRead_ += QuantumTime;
        }
    }

    std::mutex mutex_;
    soundoutput::ConnectionEvents *events_ = nullptr;
    TimePoint now_ = TimePoint{} + 1h;
    std::optional<TimePoint> openAt_;
    bool open_ = false;
    TimePoint nextRead_;
    std::vector<TimePoint> reports_;
};

milliseconds Since(TimePoint start, FakeServer &server)
{
    return std::chrono::duration_cast<milliseconds>(server.Now() - start);
}

const std::string Short = Word(1, FramesOf(500ms));

// How long a word waits for a server that does not answer it at once.
struct PatienceRow : table::Row
{
    Answer answer;
    milliseconds openAfter;
    Patience patience;
    Outcome outcome;
    milliseconds waited; // until the stream was ready or the word gave up
};

using PatienceTest = table::Test<PatienceRow>;

TEST_P(PatienceTest, WordWaitsForTheServerAsLongAsItsPatience)
{
    const PatienceRow &row = GetParam();
    FakeServer server;
    server.answer = row.answer;
    server.openAfter = row.openAfter;
    soundoutput::Player player(server, server);
    const TimePoint start = server.Now();
    EXPECT_EQ(player.Play(Short, player.StopCount(), row.patience), row.outcome);
    const milliseconds took = Since(start, server);
    if (row.outcome == Outcome::Heard) {
        // The word itself, but for the part left when it counts as heard.
        const milliseconds word = 500ms - soundoutput::ReturnLead;
        EXPECT_GE(took, row.waited + word - 30ms);
        EXPECT_LE(took, row.waited + word + 30ms);
    } else {
        EXPECT_EQ(took, row.waited);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PatienceTest,
    testing::Values(PatienceRow{"NoServerGivesUpAtOnce", Answer::Refuses, 0ms, Patience::Full,
                                Outcome::NoServer, 0ms},
                    PatienceRow{"SilentServerIsWaitedForFully", Answer::Hangs, 0ms, Patience::Full,
                                Outcome::NoServer, soundoutput::OpenLimit},
                    PatienceRow{"SilentServerIsWaitedForBriefly", Answer::Hangs, 0ms,
                                Patience::Brief, Outcome::NoServer, soundoutput::BriefOpenLimit},
                    PatienceRow{"SlowServerIsWaitedFor", Answer::Opens, 2500ms, Patience::Full,
                                Outcome::Heard, 2500ms},
                    PatienceRow{"SlowServerIsNotWaitedForBriefly", Answer::Opens, 1000ms,
                                Patience::Brief, Outcome::NoServer, soundoutput::BriefOpenLimit},
                    PatienceRow{"QuickServerAnswersABriefWord", Answer::Opens, 20ms,
                                Patience::Brief, Outcome::Heard, 20ms}),
    table::RowName());

// The words of a reading, each played when the one before returned, and
// how late the caller came back each time.
struct ReadingRow : table::Row
{
    milliseconds late;       // the caller's own time between words
    std::uint64_t unreadLag; // from the second word: how far behind the server's
                             // report puts the unread frame
    bool joined;             // each word right at the end of the one before
    std::uint64_t queue;     // frames the server keeps given ahead of it
};

using ReadingTest = table::Test<ReadingRow>;

// Every word whole, in order, never over the one before; joined sample for
// sample when the caller is in time, after a gap of silence when it is not.
TEST_P(ReadingTest, WordsFollowEachOtherOnTheStream)
{
    const ReadingRow &row = GetParam();
    FakeServer server;
    server.queue = row.queue;
    soundoutput::Player player(server, server);
    const std::vector<std::uint64_t> lengths{FramesOf(700ms), FramesOf(150ms), FramesOf(40ms),
                                             FramesOf(600ms)};
    std::vector<std::string> words;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        words.push_back(Word(static_cast<int>(i) + 1, lengths[i]));
    }
    for (const std::string &word : words) {
        ASSERT_EQ(player.Play(word, player.StopCount(), Patience::Full), Outcome::Heard);
        // Returned in time for the next word: the server has not read the
        // end of this one yet, and has read all of it but ReturnLead.
        const std::uint64_t end = server.stream.find_last_not_of('\0') / 4 + 1;
        EXPECT_LT(server.read, end);
        EXPECT_GE(server.read + FakeServer::Quantum + FramesOf(soundoutput::ReturnLead), end);
        server.unreadLag = row.unreadLag;
        server.Idle(row.late);
    }
    server.Idle(1s);
    EXPECT_FALSE(server.changedReadFrames);

    std::vector<Stretch> wordRuns;
    for (const Stretch &run : server.Runs()) {
        if (run.value != 0) {
            wordRuns.push_back(run);
        }
    }
    ASSERT_EQ(wordRuns.size(), lengths.size());
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        EXPECT_EQ(wordRuns[i], (Stretch{static_cast<int>(i) + 1, lengths[i]})) << "word " << i;
    }
    const std::vector<Stretch> runs = server.Runs();
    const std::size_t silences = static_cast<std::size_t>(std::count_if(
        runs.begin() + 1, runs.end() - 1, [](const Stretch &r) { return r.value == 0; }));
    EXPECT_EQ(silences, row.joined ? 0u : lengths.size() - 1);
}

INSTANTIATE_TEST_SUITE_P(Callers, ReadingTest,
                         testing::Values(ReadingRow{"InTime", 0ms, 0, true, 4410},
                                         ReadingRow{"InTimeWithAServerReportLongOutOfDate", 0ms,
                                                    100000, true, 4410},
                                         // Slow, but back within the shortest word (40 ms)
                                         // less a quantum the server may have read of it.
                                         ReadingRow{"ABitSlow", 10ms, 0, true, 4410},
                                         // Less queued than ReturnLead: a word is not heard before
                                         // the stream has been given all of it.
                                         ReadingRow{"InTimeOnAShortQueue", 0ms, 0, true, 1323},
                                         ReadingRow{"LatePastTheEnd", 300ms, 0, false, 4410}),
                         table::RowName());

// After the stream ran dry, the frames given are not written again: the
// next word goes whole after them.
TEST(Player, WordAfterTheStreamRanDryGoesAfterEverythingGiven)
{
    FakeServer server;
    soundoutput::Player player(server, server);
    ASSERT_EQ(player.Play(Word(1, 3000), player.StopCount(), Patience::Full), Outcome::Heard);
    server.RunDry();
    const std::uint64_t given = server.stream.size() / 4;
    ASSERT_EQ(player.Play(Word(2, 3000), player.StopCount(), Patience::Full), Outcome::Heard);
    EXPECT_FALSE(server.changedReadFrames);
    const std::vector<Stretch> runs = server.Runs();
    // The first word went on the empty stream at its start.
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs[2], (Stretch{2, 3000})) << testing::PrintToString(runs);
    EXPECT_GE(runs[0].frames + runs[1].frames, given);
}

// The end of a reading: AwaitHeard() returns once the server has played the
// last word to its end, its output's latency included, and not before.
TEST(Player, AwaitHeardReturnsWhenTheLastWordHasLeftTheOutput)
{
    FakeServer server;
    soundoutput::Player player(server, server);
    ASSERT_EQ(player.Play(Short, player.StopCount(), Patience::Full), Outcome::Heard);
    const std::uint64_t end = server.stream.find_last_not_of('\0') / 4 + 1;
    EXPECT_LT(server.read, end + FakeServer::Latency);
    EXPECT_EQ(player.AwaitHeard(player.StopCount()), Outcome::Heard);
    EXPECT_GE(server.read, end + FakeServer::Latency);
    EXPECT_LE(server.read, end + FakeServer::Latency + 2 * FakeServer::Quantum +
                               FramesOf(FakeServer::ReportDelay));
}

// The patience of the next word of a reading, after each outcome.
TEST(Player, PatienceIsBriefOnlyAfterTheServerDidNotAnswer)
{
    const std::vector<std::pair<Outcome, Patience>> rows{
        {Outcome::Heard, Patience::Full},     {Outcome::Nothing, Patience::Full},
        {Outcome::NoServer, Patience::Brief}, {Outcome::Lost, Patience::Full},
        {Outcome::Stopped, Patience::Full},   {Outcome::NoLibrary, Patience::Full}};
    for (const auto &[last, next] : rows) {
        EXPECT_EQ(soundoutput::PatienceAfter(last), next) << soundoutput::OutcomeName(last);
    }
}

// A whole reading of 13 words, each with the patience its predecessor's
// outcome gives, as the window plays them, against a server that fails in
// one way or another.
struct ServerRow : table::Row
{
    void (*arrange)(FakeServer &server, TimePoint start);
    std::vector<Outcome> outcomes; // the first words; the rest as the last
    milliseconds took;             // the whole reading, to within 50 ms
};

using ServerTest = table::Test<ServerRow>;

TEST_P(ServerTest, ReadingGoesOnOrEndsAsTheServerLets)
{
    const ServerRow &row = GetParam();
    FakeServer server;
    soundoutput::Player player(server, server);
    const TimePoint start = server.Now();
    row.arrange(server, start);
    const std::string word = Word(7, FramesOf(300ms));
    Outcome last = Outcome::Heard;
    for (std::size_t i = 0; i < 13; ++i) {
        last = player.Play(word, player.StopCount(), soundoutput::PatienceAfter(last));
        const Outcome expected = row.outcomes[std::min(i, row.outcomes.size() - 1)];
        EXPECT_EQ(last, expected) << "word " << i + 1;
    }
    const milliseconds took = Since(start, server);
    EXPECT_GE(took, row.took - 50ms);
    EXPECT_LE(took, row.took + 50ms);
}

constexpr milliseconds Word300 = 300ms;

INSTANTIATE_TEST_SUITE_P(
    Servers, ServerTest,
    testing::Values(
        ServerRow{"NoServerEndsTheReadingAtOnce",
                  [](FakeServer &s, TimePoint) { s.answer = Answer::Refuses; },
                  {Outcome::NoServer},
                  0ms},
        ServerRow{"SilentServerIsWaitedForOnceThenBriefly",
                  [](FakeServer &s, TimePoint) { s.answer = Answer::Hangs; },
                  {Outcome::NoServer},
                  soundoutput::OpenLimit + 12 * soundoutput::BriefOpenLimit},
        ServerRow{"RestartedServerCarriesTheRestOfTheReading",
                  [](FakeServer &s, TimePoint start) {
                      s.goneAt = start + 10ms + 3 * Word300 + 100ms; // in word 4
                      s.backAt = *s.goneAt + 1s;
                  },
                  {Outcome::Heard, Outcome::Heard, Outcome::Heard, Outcome::Lost, Outcome::Heard},
                  // Gone, back, tried again within RetryEvery and opened
                  // 10 ms later: the other 9 words joined.
                  10ms + 3 * Word300 + 100ms + 1s + 10ms + 9 * Word300 - soundoutput::ReturnLead},
        ServerRow{"StalledServerIsWaitedForOnceThenBriefly",
                  [](FakeServer &s, TimePoint start) { s.stallAt = start + 10ms + 100ms; },
                  {Outcome::Lost, Outcome::NoServer},
                  Word300 + soundoutput::PlayMargin + soundoutput::OpenLimit +
                      11 * soundoutput::BriefOpenLimit}),
    table::RowName());

} // namespace
