#include "core/SingleInstance/ArgumentListener.h"
#include "core/SingleInstance/ArgumentSender.h"
#include "core/SingleInstance/IPC.h"
#include "core/SingleInstance/PipeProtocol.h"
#include "tests/support/TestFolders.h"

#include <QFile>
#include <QFutureWatcher>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

#include <atomic>

using namespace mervane;
using namespace mervane::core;
using namespace std::chrono_literals;

namespace {

class FakeInstances : public IInstanceService
{
public:
    bool CheckIfAnotherInstanceIsRunning() const override { return anotherRunning; }
    quint32 CurrentUserId() const override { return 1000; }
    std::optional<quint32> PeerUserId(qintptr) const override { return peerUser; }

    bool anotherRunning = true;
    std::optional<quint32> peerUser = 1000;
};

// Sends on a worker, as a second process would, while this thread runs the listener's event loop.
bool sendFromWorker(const QString& text, const QString& path, std::chrono::milliseconds timeout = 2750ms)
{
    QFuture<bool> sent
        = QtConcurrent::run([=] { return ArgumentSender::SendArgumentToRunningInstance(text, path, timeout); });
    while (!sent.isFinished())
        QTest::qWait(5);
    return sent.result();
}

// Writes raw bytes from a worker and keeps the connection open until told (or closes at once).
QFuture<void> writeRaw(const QString& path, QByteArray bytes, bool close)
{
    return QtConcurrent::run([=] {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (!socket.waitForConnected(5000))
            return;
        socket.write(bytes);
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(5000)) { }
        if (close)
            socket.disconnectFromServer();
        else
            socket.waitForDisconnected(20000);
    });
}

struct ListenerFixture
{
    ListenerFixture()
        : path(folder.filePath(QStringLiteral("MervanePipe")))
        , listener(
              path, &instances,
              [this](QString argument) -> QCoro::Task<void> {
                  opened.append(argument);
                  co_return;
              },
              [this](const QString& argument) { started.append(argument); })
    {
        QObject::connect(&listener, &ArgumentListener::connectionHandled, [this] { ++handled; });
    }

    // Waits until `count` more connections than at the last call have been dealt with.
    QStringList waitForConnections(int count)
    {
        const int target = seen + count;
        (void)QTest::qWaitFor([&] { return handled >= target; }, 10000);
        seen = handled;
        return opened;
    }

    test::TempFolder folder;
    QString path;
    FakeInstances instances;
    QStringList opened;
    QStringList started;
    int handled = 0;
    int seen = 0;
    ArgumentListener listener;
};

} // namespace

TEST(ArgumentListenerTest, HandsArgumentsOverBetweenTwoEnds)
{
    ListenerFixture f;
    ASSERT_TRUE(f.listener.start());
    EXPECT_EQ(f.listener.mode(), ListenerMode::On);
    const QString file = QStringLiteral("/home/u/Pictures/Été 2023/ß photo.jpg");
    EXPECT_TRUE(sendFromWorker(file, f.path));
    EXPECT_EQ(f.waitForConnections(1), QStringList { file });

    // The pipe is served again for the next sender; a line break makes two arguments.
    EXPECT_TRUE(sendFromWorker(QStringLiteral("/a.png\n/b.png"), f.path));
    EXPECT_EQ(f.waitForConnections(1), (QStringList { file, QStringLiteral("/a.png"), QStringLiteral("/b.png") }));
    EXPECT_TRUE(f.started.isEmpty());
}

TEST(ArgumentListenerTest, ModeTable)
{
    ListenerFixture f;
    QSignalSpy modes(&f.listener, &ArgumentListener::modeChanged);
    // Unset, option switched off: stays Unset.
    f.listener.switchOff();
    EXPECT_EQ(f.listener.mode(), ListenerMode::Unset);
    ASSERT_TRUE(f.listener.start());
    // On, started again: nothing.
    ASSERT_TRUE(f.listener.start());
    EXPECT_EQ(modes.count(), 1);
    // On, switched off: Off; switched on again before anything arrived: On, the same listener.
    f.listener.switchOff();
    EXPECT_EQ(f.listener.mode(), ListenerMode::Off);
    ASSERT_TRUE(f.listener.start());
    EXPECT_EQ(f.listener.mode(), ListenerMode::On);
    EXPECT_TRUE(sendFromWorker(QStringLiteral("/x.png"), f.path));
    EXPECT_EQ(f.waitForConnections(1), QStringList { QStringLiteral("/x.png") });

    // Off, an argument arrives: a new process opens it and the listener stops.
    f.listener.switchOff();
    EXPECT_TRUE(sendFromWorker(QStringLiteral("/y.png"), f.path));
    f.waitForConnections(1);
    EXPECT_EQ(f.started, QStringList { QStringLiteral("/y.png") });
    EXPECT_EQ(f.listener.mode(), ListenerMode::Unset);
    EXPECT_EQ(f.opened, QStringList { QStringLiteral("/x.png") });
    // A later sender finds no listener.
    EXPECT_FALSE(sendFromWorker(QStringLiteral("/z.png"), f.path, 300ms));
    // Switching the option on again starts a new listener.
    ASSERT_TRUE(f.listener.start());
    EXPECT_TRUE(sendFromWorker(QStringLiteral("/z.png"), f.path));
    EXPECT_EQ(f.waitForConnections(1).last(), QStringLiteral("/z.png"));
}

TEST(ArgumentListenerTest, RefusesOtherUsersAndTheAssociationRequest)
{
    ListenerFixture f;
    ASSERT_TRUE(f.listener.start());
    f.instances.peerUser = 0;
    // The sender's connection is dropped unread.
    sendFromWorker(QStringLiteral("/other-user.png"), f.path);
    QTest::qWait(200);
    f.instances.peerUser = std::nullopt;
    sendFromWorker(QStringLiteral("/unknown-user.png"), f.path);
    QTest::qWait(200);
    EXPECT_TRUE(f.opened.isEmpty());

    f.instances.peerUser = 1000;
    EXPECT_TRUE(sendFromWorker(QStringLiteral("associate:/tmp/request.json\n/fine.png"), f.path));
    EXPECT_EQ(f.waitForConnections(1), QStringList { QStringLiteral("/fine.png") });
    // Not in mode Off either: no process is started for it.
    f.listener.switchOff();
    EXPECT_TRUE(sendFromWorker(QStringLiteral("ASSOCIATE:/tmp/request.json"), f.path));
    f.waitForConnections(1);
    EXPECT_TRUE(f.started.isEmpty());
    EXPECT_EQ(f.listener.mode(), ListenerMode::Off);
}

TEST(ArgumentListenerTest, GarbageAndSilentSendersAreDropped)
{
    ListenerFixture f;
    f.listener.setIdleTimeout(300ms);
    ASSERT_TRUE(f.listener.start());

    // Ten megabytes of noise with line ends in it.
    QByteArray noise(10 * 1024 * 1024, '\0');
    quint32 seed = 99;
    for (char& c : noise) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    QFuture<void> flood = writeRaw(f.path, noise, true);
    f.waitForConnections(1);
    EXPECT_TRUE(f.opened.isEmpty());
    while (!flood.isFinished())
        QTest::qWait(5);

    // A sender that connects and says nothing does not block the pipe.
    QFuture<void> silent = writeRaw(f.path, QByteArray(), false);
    f.waitForConnections(1);
    EXPECT_TRUE(sendFromWorker(QStringLiteral("/after.png"), f.path));
    EXPECT_EQ(f.waitForConnections(1), QStringList { QStringLiteral("/after.png") });
    while (!silent.isFinished())
        QTest::qWait(5);
}

TEST(ArgumentListenerTest, OneListenerPerPipe)
{
    ListenerFixture first;
    ASSERT_TRUE(first.listener.start());
    ArgumentListener second(first.path, nullptr, nullptr, nullptr);
    EXPECT_FALSE(second.start());
    EXPECT_EQ(second.mode(), ListenerMode::Unset);

    // A socket file left behind by a process that ended is taken over.
    first.listener.stop();
    QFile stale(first.path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    EXPECT_TRUE(second.start());
}

TEST(ArgumentSenderTest, NoListenerMeansNoDelivery)
{
    test::TempFolder folder;
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(ArgumentSender::SendArgumentToRunningInstance(
        QStringLiteral("/a.png"), folder.filePath(QStringLiteral("MervanePipe")), 200ms));
    EXPECT_GE(timer.elapsed(), 150); // it kept trying for its time
    EXPECT_FALSE(ArgumentSender::SendArgumentToRunningInstance(QStringLiteral("/a.png"), QString(), 200ms));
}

TEST(ArgumentSenderTest, RetriesStopAtTheFirstDelivery)
{
    int attempts = 0;
    std::vector<std::chrono::milliseconds> pauses;
    const auto pause = [&](std::chrono::milliseconds length) { pauses.push_back(length); };
    EXPECT_FALSE(ArgumentSender::sendWithRetries([&] { return ++attempts < 0; }, pause, 21, 1000ms));
    EXPECT_EQ(attempts, 21);
    EXPECT_EQ(pauses.size(), 21u);
    EXPECT_EQ(pauses.front(), 1000ms);

    attempts = 0;
    pauses.clear();
    EXPECT_TRUE(ArgumentSender::sendWithRetries([&] { return ++attempts == 3; }, pause, 21, 1000ms));
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(pauses.size(), 2u);
}

TEST(IpcTest, ASenderEndsOnlyAfterADelivery)
{
    test::TempFolder folder;
    IPC::resetForTests();
    IPC::setServerPath(folder.filePath(QStringLiteral("MervanePipe")));
    IPC::setRetryPolicy(3, 20ms, 100ms);
    std::atomic<int> exitCode { -1 };
    IPC::setExitFunction([&](int code) { exitCode = code; });
    FakeInstances instances;

    // Nobody listens: every attempt fails and this process keeps running.
    IPC::SendWithArgs({ QStringLiteral("mervane"), QStringLiteral("/a.png") }, true, instances);
    QTest::qWait(800);
    EXPECT_EQ(exitCode.load(), -1);

    QStringList opened;
    ASSERT_TRUE(IPC::StartListeningForArguments(
        [&](QString argument) -> QCoro::Task<void> {
            opened.append(argument);
            co_return;
        },
        nullptr, &instances));
    EXPECT_EQ(IPC::listenerMode(), ListenerMode::On);
    // Only element 1 goes over; the process ends with 0 after the delivery.
    IPC::SendWithArgs(
        { QStringLiteral("mervane"), QStringLiteral("/b.png"), QStringLiteral("/c.png") }, true, instances);
    EXPECT_TRUE(QTest::qWaitFor([&] { return exitCode.load() == 0 && !opened.isEmpty(); }, 10000));
    EXPECT_EQ(opened, QStringList { QStringLiteral("/b.png") });

    // No hand-off without the option, without another instance, or without an argument.
    exitCode = -1;
    IPC::SendWithArgs({ QStringLiteral("mervane"), QStringLiteral("/d.png") }, false, instances);
    instances.anotherRunning = false;
    IPC::SendWithArgs({ QStringLiteral("mervane"), QStringLiteral("/d.png") }, true, instances);
    instances.anotherRunning = true;
    IPC::SendWithArgs({ QStringLiteral("mervane") }, true, instances);
    QTest::qWait(300);
    EXPECT_EQ(exitCode.load(), -1);
    EXPECT_EQ(opened.size(), 1);

    IPC::SwitchListenerOff();
    EXPECT_EQ(IPC::listenerMode(), ListenerMode::Off);
    IPC::StopListening();
    EXPECT_EQ(IPC::listenerMode(), ListenerMode::Unset);
    IPC::resetForTests();
}
