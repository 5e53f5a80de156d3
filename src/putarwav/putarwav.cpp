#include "putarwav.h"

#include "wavefile.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Where the recordings sit in the resource system: ":/words/SATU.wav".
constexpr char ResourceDir[] = ":/words/";
constexpr char ResourceSuffix[] = ".wav";

// Longest word name there is a recording for ("KUADRILIUN").
constexpr int LongestName = 16;

// How often a playing word checks whether it has been heard, in ms.
constexpr int PollMs = 5;

// Longest wait for a word beyond its own duration: a PulseAudio server can
// start a stream's first sound 2 s late. Past it the word counts as lost.
constexpr int MostLatencyMs = 4000;

// How long a closed sink must be kept before it is freed, in ms. Qt's
// PulseAudio sink leaves a drain request running when a stream runs dry, with
// the sink as its callback's target; the answer comes after the sink was
// closed. Freed sooner, the answer lands on a freed sink (a crash on the
// sound client's thread), and a program that ends sooner aborts in the
// client's teardown. Seen here: kept 200 ms, 71 sinks cut short at once and
// freed at exit no longer crash or abort (freed at once, one run in ten did).
constexpr qint64 SettleMs = 200;

// Closed sinks waiting to be freed, with when they were closed. Freed on the
// application's thread, which they are moved to.
QMutex closedMutex;
std::vector<std::pair<std::unique_ptr<QAudioSink>, QDeadlineTimer>> closedSinks;

// Frees the closed sinks that have settled (all of them with `all`, after
// waiting for the youngest to settle). Runs on the application's thread.
void FreeClosedSinks(bool all)
{
    std::vector<std::unique_ptr<QAudioSink>> settled;
    {
        QMutexLocker locker(&closedMutex);
        auto it = closedSinks.begin();
        while (it != closedSinks.end()) {
            if (all || it->second.hasExpired()) {
                if (all) {
                    QThread::msleep(static_cast<unsigned long>(it->second.remainingTime()));
                }
                settled.push_back(std::move(it->first));
                it = closedSinks.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Destroying a sink processes pending events (Qt does so), which may run
    // other code of this thread: nothing may be locked then.
    settled.clear();
}

bool OnApplicationThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

// Serialises opening and closing sinks.
QMutex sinkMutex;

// Raised by every StopAllWordSounds(): a word that sees it change stops.
std::atomic<unsigned> stopGeneration{0};
// True while StopAllWordSounds() runs: words do not start then.
std::atomic<bool> stopping{false};

// The TputarWav workers that exist.
QMutex workersMutex;
QSet<TputarWav *> workers;

// A name is looked up only if it could be a recording's name: letters only,
// so that no other resource can be reached through it.
bool IsWordName(const QString &name)
{
    if (name.isEmpty() || name.size() > LongestName) {
        return false;
    }
    for (const QChar c : name) {
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) {
            return false;
        }
    }
    return true;
}

// The Qt sample format of a PCM format the reader accepts.
QAudioFormat AudioFormatOf(const wavefile::PcmFormat &pcm)
{
    QAudioFormat format;
    format.setSampleRate(static_cast<int>(pcm.sampleRate));
    format.setChannelCount(pcm.channels);
    switch (pcm.bitsPerSample) {
    case 8:
        format.setSampleFormat(QAudioFormat::UInt8);
        break;
    case 16:
        format.setSampleFormat(QAudioFormat::Int16);
        break;
    default:
        format.setSampleFormat(QAudioFormat::Int32);
        break;
    }
    return format;
}

// Makes the application's end stop the workers first, once per application
// object: on aboutToQuit when the event loop ends, and in its destructor for
// programs that never run one.
void HookApplicationEnd()
{
    static QMutex hookMutex;
    static QPointer<QCoreApplication> hooked;
    QMutexLocker locker(&hookMutex);
    QCoreApplication *app = QCoreApplication::instance();
    if (app == nullptr || hooked == app) {
        return;
    }
    hooked = app;
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, &StopAllWordSounds);
    qAddPostRoutine(&StopAllWordSounds);
    // Qt's sound back end belongs to the thread that first uses it; let that
    // be this one, which lives until the end, not a worker that ends soon.
    QMutexLocker sinkLocker(&sinkMutex);
    QMediaDevices::defaultAudioOutput();
}

} // namespace

QByteArray WordRecording(const QString &name)
{
    if (!IsWordName(name)) {
        return {};
    }
    QFile file(QLatin1String(ResourceDir) + name.toUpper() + QLatin1String(ResourceSuffix));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

void PlayWordResource(const QString &name)
{
    const unsigned generation = stopGeneration.load();
    if (stopping.load()) {
        return;
    }
    if (OnApplicationThread()) {
        HookApplicationEnd();
    }
    const QByteArray image = WordRecording(name);
    const std::optional<wavefile::Wave> wave =
        wavefile::ReadWave(std::string_view(image.constData(), static_cast<size_t>(image.size())));
    if (!wave || wave->samples.empty()) {
        return;
    }
    const qint64 durationUs = wave->durationUs();
    QBuffer source;
    source.setData(wave->samples.data(), static_cast<qsizetype>(wave->samples.size()));
    source.open(QIODevice::ReadOnly);

    // Qt's PulseAudio back end is not made for several threads opening and
    // closing sinks at once (streams then never get ready); one at a time.
    std::unique_ptr<QAudioSink> sink;
    {
        QMutexLocker locker(&sinkMutex);
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            return;
        }
        sink = std::make_unique<QAudioSink>(device, AudioFormatOf(wave->format));
        sink->start(&source);
        if (sink->state() == QAudio::StoppedState) {
            sink.reset();
            return;
        }
    }

    QEventLoop loop;
    QTimer poll;
    poll.setInterval(PollMs);
    // The word has been heard when the sink is idle (every sample handed to
    // the server) and its processed time, the server's read position less
    // the output's latency, has reached the word's duration. Idle alone comes
    // about 100 ms early on PipeWire. A stopped sink is a failed one (no
    // server, or the server went away). StopAllWordSounds() ends the wait.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        const QAudio::State state = sink->state();
        if (state == QAudio::StoppedState || stopGeneration.load() != generation) {
            loop.quit();
        } else if (state == QAudio::IdleState && sink->processedUSecs() >= durationUs) {
            loop.quit();
        }
    });
    // Whatever the server does, the wait ends.
    QTimer::singleShot(static_cast<int>(durationUs / 1000) + MostLatencyMs, &loop,
                       &QEventLoop::quit);
    poll.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    poll.stop();
    {
        QMutexLocker locker(&sinkMutex);
        sink->stop();
    }
    // Kept until it has settled, then freed on the application's thread.
    if (const QCoreApplication *app = QCoreApplication::instance()) {
        sink->moveToThread(app->thread());
    }
    {
        QMutexLocker locker(&closedMutex);
        closedSinks.emplace_back(std::move(sink), QDeadlineTimer(SettleMs));
    }
    if (OnApplicationThread()) {
        FreeClosedSinks(false);
    }
}

TputarWav::TputarWav(QObject *parent) : QThread(parent)
{
    QMutexLocker locker(&workersMutex);
    workers.insert(this);
}

TputarWav::~TputarWav()
{
    wait();
    QMutexLocker locker(&workersMutex);
    workers.remove(this);
}

void TputarWav::SetWaveName(const QString &name)
{
    FWaveName = name;
}

void TputarWav::Execute()
{
    PlayWord(FWaveName); // PlayWordResource, unless a test recorded the words
}

void TputarWav::run()
{
    Execute();
}

void StartWordWorker(const QString &name)
{
    HookApplicationEnd();
    FreeClosedSinks(false);
    auto *worker = new TputarWav;
    worker->SetWaveName(name);
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

int LiveWordWorkers()
{
    QMutexLocker locker(&workersMutex);
    return static_cast<int>(workers.size());
}

void StopAllWordSounds()
{
    stopping.store(true);
    ++stopGeneration;
    QList<TputarWav *> ending;
    {
        QMutexLocker locker(&workersMutex);
        ending = workers.values();
    }
    for (TputarWav *worker : std::as_const(ending)) {
        worker->wait();
    }
    // Their finished() -> deleteLater() may never be delivered now that the
    // event loop has ended; free them here. Deleting a QObject drops the
    // events still posted to it.
    for (TputarWav *worker : std::as_const(ending)) {
        delete worker;
    }
    FreeClosedSinks(true);
    stopping.store(false);
}

void ExitAfterSound(int status)
{
    StopAllWordSounds();
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check(); // what an ordinary exit would have checked
#endif
    std::fflush(nullptr);
    std::_Exit(status);
}
