#include "putarwav/putarwav.h"

#include "audio/soundoutput.h"
#include "recordings/wordsound.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QSet>
#include <thread>

namespace putarwav {

namespace {

// True while StopAllWordSounds() runs: words do not start then.
std::atomic<bool> stopping{false};

// The TputarWav workers that exist.
QMutex workersMutex;
QSet<TputarWav *> workers;

bool OnApplicationThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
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
}

// The name as the plain lookup takes it: Latin-1 bytes. Anything outside
// Latin-1 becomes '?', which no recording's name holds.
std::string NameBytes(const QString &name)
{
    return name.size() > static_cast<qsizetype>(wordsound::LongestName)
               ? std::string()
               : name.toLatin1().toStdString();
}

// The innermost WordReading of each thread.
thread_local WordReading *innermostReading = nullptr;

// Plays the recording `bytes` names. On the application's thread the word
// plays on a helper thread while this one goes on painting, with keyboard
// and mouse input held back until the word has been heard. The helper hands
// over through an atomic and wakes the event loop; no Qt object crosses
// between the threads.
soundoutput::Outcome PlayOnHelper(const std::string &bytes, unsigned stopCount,
                                  soundoutput::Patience patience)
{
    if (!OnApplicationThread()) {
        return wordsound::PlayRecording(bytes, stopCount, patience);
    }
    HookApplicationEnd();
    QAbstractEventDispatcher *dispatcher = QThread::currentThread()->eventDispatcher();
    if (dispatcher == nullptr) {
        return wordsound::PlayRecording(bytes, stopCount, patience);
    }
    soundoutput::Outcome outcome = soundoutput::Outcome::Nothing;
    std::atomic<bool> heard{false};
    std::thread player([&] {
        outcome = wordsound::PlayRecording(bytes, stopCount, patience);
        heard.store(true, std::memory_order_release);
        dispatcher->wakeUp();
    });
    while (!heard.load(std::memory_order_acquire)) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
    }
    player.join();
    return outcome;
}

} // namespace

QByteArray WordRecording(const QString &name)
{
    const std::string_view image = wordsound::RecordingImage(NameBytes(name));
    return QByteArray::fromRawData(image.data(), static_cast<qsizetype>(image.size()));
}

WordReading::WordReading() : outer_(innermostReading)
{
    innermostReading = this;
}

WordReading::~WordReading()
{
    innermostReading = outer_;
}

void PlayWordResource(const QString &name)
{
    const unsigned stopCount = soundoutput::StopCount();
    if (stopping.load()) {
        return;
    }
    const std::string bytes = NameBytes(name);
    if (wordsound::RecordingImage(bytes).empty()) {
        return;
    }
    WordReading *reading = innermostReading;
    const soundoutput::Patience patience = reading != nullptr
                                               ? soundoutput::PatienceAfter(reading->last_)
                                               : soundoutput::Patience::Full;
    const soundoutput::Outcome outcome = PlayOnHelper(bytes, stopCount, patience);
    if (reading != nullptr) {
        reading->last_ = outcome;
        const bool serverSilent =
            outcome == soundoutput::Outcome::NoServer || outcome == soundoutput::Outcome::Lost;
        if (reading->silence_ == ReadingSilence::None) {
            reading->silence_ = serverSilent ? ReadingSilence::NoServer
                                : outcome == soundoutput::Outcome::NoLibrary
                                    ? ReadingSilence::NoLibrary
                                    : ReadingSilence::None;
        }
    }
}

} // namespace putarwav

TputarWav::TputarWav(QObject *parent) : QThread(parent)
{
    QMutexLocker locker(&putarwav::workersMutex);
    putarwav::workers.insert(this);
}

TputarWav::~TputarWav()
{
    wait();
    // Qt's wait() meets the thread's end out of the thread sanitizer's sight;
    // this makes what run() did visibly happen before the object goes.
    ended_.load(std::memory_order_acquire);
    QMutexLocker locker(&putarwav::workersMutex);
    putarwav::workers.remove(this);
}

void TputarWav::SetWaveName(const QString &name)
{
    FWaveName = name;
}

void TputarWav::Execute()
{
    putarwav::PlayWord(FWaveName); // PlayWordResource, unless a test recorded the words
}

void TputarWav::run()
{
    Execute();
    ended_.store(true, std::memory_order_release);
}

namespace putarwav {

void StartWordWorker(const QString &name)
{
    HookApplicationEnd();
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
    soundoutput::StopAll();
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
    stopping.store(false);
}

} // namespace putarwav
