#include "core/SingleInstance/ArgumentListener.h"
#include "core/SingleInstance/ArgumentSender.h"
#include "core/SingleInstance/IPC.h"
#include "core/SingleInstance/PipeProtocol.h"
#include "tests/support/TestFolders.h"
#include "tests/support/TestTimeouts.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <QThreadPool>

#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <atomic>

using namespace mervane;
using namespace mervane::core;
using namespace std::chrono_literals;
using StartResult = ArgumentListener::StartResult;

namespace {

class FakeInstances : public IInstanceService
{
public:
    bool CheckIfAnotherInstanceIsRunning() const override { return true; }
    quint32 CurrentUserId() const override { return 1000; }
    std::optional<quint32> PeerUserId(qintptr) const override { return peerUser; }

    std::optional<quint32> peerUser = 1000;
};

// Sends on a worker, as a second process would; the listener's event loop runs meanwhile.
QFuture<bool> sendLater(const QByteArray& argument, const QString& path, std::chrono::milliseconds timeout = 2750ms,
    std::chrono::milliseconds acknowledgement = 5000ms)
{
    return QtConcurrent::run(
        [=] { return ArgumentSender::SendArgumentToRunningInstance(argument, path, timeout, acknowledgement); });
}

bool finish(QFuture<bool> sent)
{
    while (!sent.isFinished())
        QTest::qWait(5);
    return sent.result();
}

bool sendFromWorker(const QByteArray& argument, const QString& path, std::chrono::milliseconds timeout = 2750ms,
    std::chrono::milliseconds acknowledgement = 5000ms)
{
    return finish(sendLater(argument, path, timeout, acknowledgement));
}

// Writes raw bytes from a worker and keeps the connection open until the listener ends it (or
// closes at once).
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
              [this](QByteArray argument) -> QCoro::Task<void> {
                  opened.append(argument);
                  // Opening may take a while (a slow picture); later arguments wait for it.
                  while (held)
                      co_await QCoro::sleepFor(5ms);
              },
              [this](const QByteArray& argument) { started.append(argument); })
    {
        QObject::connect(&listener, &ArgumentListener::connectionEnded, [this](bool) { ++ended; });
    }

    // Waits until `count` more connections than at the last call have ended.
    void waitForConnections(int count)
    {
        const int target = seen + count;
        (void)mervane::test::waitFor([&] { return ended >= target; }, 10000);
        seen = ended;
    }
    bool waitForOpened(qsizetype count)
    {
        return mervane::test::waitFor([&] { return opened.size() >= count; }, 10000);
    }

    test::TempFolder folder;
    QString path;
    FakeInstances instances;
    QList<QByteArray> opened;
    QList<QByteArray> started;
    bool held = false;
    int ended = 0;
    int seen = 0;
    ArgumentListener listener;
};

} // namespace

TEST(ArgumentListenerTest, EveryByteOfAnArgumentArrivesAsOneArgument)
{
    ListenerFixture f;
    ASSERT_EQ(f.listener.start(), StartResult::Listening);
    EXPECT_EQ(f.listener.mode(), ListenerMode::On);
    const QList<QByteArray> arguments {
        QByteArray("/home/u/Pictures/\xc3\x89t\xc3\xa9 2023/\xc3\x9f photo.jpg"),
        // A line break is part of a name: it can split nothing, nor make the window fetch a link.
        QByteArray("/p/pic\nhttp://127.0.0.1:8000/x.png"),
        QByteArray("/p/line1\r\nline2.jpg"),
        // A name that is not UTF-8 arrives byte for byte.
        QByteArray("/p/b\xff.jpg"),
    };
    for (const QByteArray& argument : arguments)
        EXPECT_TRUE(sendFromWorker(argument, f.path)) << argument.toStdString();
    ASSERT_TRUE(f.waitForOpened(arguments.size()));
    EXPECT_EQ(f.opened, arguments);
    EXPECT_TRUE(f.started.isEmpty());
}

TEST(ArgumentListenerTest, ArgumentsThatArriveWhileOneOpensAreTakenAtOnceAndOpenInOrder)
{
    ListenerFixture f;
    ASSERT_EQ(f.listener.start(), StartResult::Listening);
    f.held = true;
    EXPECT_TRUE(sendFromWorker("/first.png", f.path));
    ASSERT_TRUE(f.waitForOpened(1));
    // The window is still opening the first: each sender is acknowledged, none waits for it.
    for (const char* name : { "/second.png", "/third.png", "/fourth.png" })
        EXPECT_TRUE(sendFromWorker(name, f.path, 2750ms, 2000ms)) << name;
    EXPECT_EQ(f.opened.size(), 1);
    f.held = false;
    ASSERT_TRUE(f.waitForOpened(4));
    EXPECT_EQ(f.opened, (QList<QByteArray> { "/first.png", "/second.png", "/third.png", "/fourth.png" }));
}

TEST(ArgumentListenerTest, ModeTable)
{
    ListenerFixture f;
    QSignalSpy modes(&f.listener, &ArgumentListener::modeChanged);
    // Unset, option switched off: stays Unset.
    f.listener.switchOff();
    EXPECT_EQ(f.listener.mode(), ListenerMode::Unset);
    ASSERT_EQ(f.listener.start(), StartResult::Listening);
    // On, started again: nothing.
    ASSERT_EQ(f.listener.start(), StartResult::Listening);
    EXPECT_EQ(modes.count(), 1);
    // On, switched off: Off; switched on again before anything arrived: On, the same listener.
    f.listener.switchOff();
    EXPECT_EQ(f.listener.mode(), ListenerMode::Off);
    ASSERT_EQ(f.listener.start(), StartResult::Listening);
    EXPECT_EQ(f.listener.mode(), ListenerMode::On);
    EXPECT_TRUE(sendFromWorker("/x.png", f.path));
    ASSERT_TRUE(f.waitForOpened(1));

    // Off, an argument arrives: a new process opens it and the listener stops.
    f.listener.switchOff();
    EXPECT_TRUE(sendFromWorker("/y.png", f.path));
    EXPECT_TRUE(mervane::test::waitFor([&] { return !f.started.isEmpty(); }, 10000));
    EXPECT_EQ(f.started, QList<QByteArray> { "/y.png" });
    EXPECT_EQ(f.listener.mode(), ListenerMode::Unset);
    EXPECT_EQ(f.opened, QList<QByteArray> { "/x.png" });
    // A later sender finds no listener.
    EXPECT_FALSE(sendFromWorker("/z.png", f.path, 300ms));
    // Switching the option on again starts a new listener.
    ASSERT_EQ(f.listener.start(), StartResult::Listening);
    EXPECT_TRUE(sendFromWorker("/z.png", f.path));
    ASSERT_TRUE(f.waitForOpened(2));
    EXPECT_EQ(f.opened.last(), QByteArray("/z.png"));
}

TEST(ArgumentListenerTest, OtherUsersAndTheAssociationRequestAreRefusedUnacknowledged)
{
    ListenerFixture f;
    ASSERT_EQ(f.listener.start(), StartResult::Listening);
    // The peer is checked when the connection is accepted: its sender learns it was not taken.
    f.instances.peerUser = 0;
    EXPECT_FALSE(sendFromWorker("/other-user.png", f.path, 2750ms, 500ms));
    f.instances.peerUser = std::nullopt;
    EXPECT_FALSE(sendFromWorker("/unknown-user.png", f.path, 2750ms, 500ms));
    EXPECT_TRUE(f.opened.isEmpty());

    f.instances.peerUser = 1000;
    EXPECT_FALSE(sendFromWorker("associate:/tmp/request.json", f.path, 2750ms, 500ms));
    EXPECT_TRUE(sendFromWorker("/fine.png", f.path));
    ASSERT_TRUE(f.waitForOpened(1));
    EXPECT_EQ(f.opened, QList<QByteArray> { "/fine.png" });
    // Not in mode Off either: no process is started for it.
    f.listener.switchOff();
    EXPECT_FALSE(sendFromWorker("ASSOCIATE:/tmp/request.json", f.path, 2750ms, 500ms));
    EXPECT_TRUE(f.started.isEmpty());
    EXPECT_EQ(f.listener.mode(), ListenerMode::Off);
}

TEST(ArgumentListenerTest, BrokenAndSilentSendersHoldUpNobody)
{
    // The three stalled writers below and the sender each take a pool thread: on a two-core machine
    // the pool would make the sender wait for a writer, which is not what is tested.
    QThreadPool::globalInstance()->setMaxThreadCount(std::max(QThreadPool::globalInstance()->maxThreadCount(), 8));
    ListenerFixture f;
    // Long enough that waiting for a silent sender would show.
    f.listener.setIdleTimeout(4s);
    ASSERT_EQ(f.listener.start(), StartResult::Listening);

    // A frame that announces more than an argument may hold.
    QFuture<void> oversized = writeRaw(f.path, PipeProtocol::encode(QByteArray(2 * 1024 * 1024, 'x')), true);
    f.waitForConnections(1);
    EXPECT_TRUE(f.opened.isEmpty());

    // Senders that connect and say nothing, or stop half-way, do not block the pipe.
    QFuture<void> silent = writeRaw(f.path, QByteArray(), false);
    QFuture<void> halfway = writeRaw(f.path, PipeProtocol::encode("/never.png").left(6), false);
    QTest::qWait(100);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(sendFromWorker("/after.png", f.path));
    EXPECT_LT(clock.elapsed(), 2000);
    ASSERT_TRUE(f.waitForOpened(1));
    EXPECT_EQ(f.opened, QList<QByteArray> { "/after.png" });
    for (QFuture<void>* writer : { &oversized, &silent, &halfway }) {
        while (!writer->isFinished())
            QTest::qWait(5);
    }
    EXPECT_EQ(f.opened.size(), 1);
}

TEST(ArgumentListenerTest, OneListenerPerPipe)
{
    ListenerFixture first;
    ASSERT_EQ(first.listener.start(), StartResult::Listening);
    ArgumentListener second(first.path, nullptr, nullptr, nullptr);
    EXPECT_EQ(second.start(), StartResult::AnotherListens);
    EXPECT_EQ(second.mode(), ListenerMode::Unset);
    EXPECT_EQ(ArgumentListener(QString(), nullptr, nullptr, nullptr).start(), StartResult::Unavailable);

    // A socket file left behind by a process that ended is taken over.
    first.listener.stop();
    QFile stale(first.path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    EXPECT_EQ(second.start(), StartResult::Listening);
}

TEST(ArgumentSenderTest, NoListenerOrNoAcknowledgementMeansNoDelivery)
{
    test::TempFolder folder;
    const QString path = folder.filePath(QStringLiteral("MervanePipe"));
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(ArgumentSender::SendArgumentToRunningInstance("/a.png", path, 200ms));
    EXPECT_GE(timer.elapsed(), 150); // it kept trying for its time
    EXPECT_FALSE(ArgumentSender::SendArgumentToRunningInstance("/a.png", QString(), 200ms));

    // Something serves the pipe, reads and says nothing: not delivered.
    QLocalServer mute;
    ASSERT_TRUE(mute.listen(path));
    QByteArray received;
    QObject::connect(&mute, &QLocalServer::newConnection, &mute, [&] {
        while (QLocalSocket* socket = mute.nextPendingConnection())
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [&, socket] { received += socket->readAll(); });
    });
    EXPECT_FALSE(finish(sendLater("/a.png", path, 2000ms, 300ms)));
    EXPECT_EQ(received, PipeProtocol::encode("/a.png"));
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

TEST(IpcTest, ASenderEndsOnlyOnceItsArgumentWasAcknowledged)
{
    test::TempFolder folder;
    IPC::resetForTests();
    IPC::setServerPath(folder.filePath(QStringLiteral("MervanePipe")));
    IPC::setRetryPolicy(3, 20ms, 100ms, 300ms);
    std::atomic<int> exitCode { -1 };
    IPC::setExitFunction([&](int code) { exitCode = code; });
    FakeInstances instances;

    // Nobody listens: every attempt fails and this process keeps running.
    IPC::RetrySendingArgs("/a.png");
    QTest::qWait(800);
    EXPECT_EQ(exitCode.load(), -1);

    QList<QByteArray> opened;
    ASSERT_EQ(IPC::StartListeningForArguments(
                  [&](QByteArray argument) -> QCoro::Task<void> {
                      opened.append(argument);
                      co_return;
                  },
                  nullptr, &instances),
        StartResult::Listening);
    EXPECT_EQ(IPC::listenerMode(), ListenerMode::On);
    // A second listener of the same pipe finds this one answering.
    ArgumentListener other(IPC::serverPath(), &instances, nullptr, nullptr);
    EXPECT_EQ(other.start(), StartResult::AnotherListens);

    IPC::RetrySendingArgs("/b.png");
    EXPECT_TRUE(mervane::test::waitFor([&] { return exitCode.load() == 0 && !opened.isEmpty(); }, 10000));
    EXPECT_EQ(opened, QList<QByteArray> { "/b.png" });

    // Nothing is sent for an empty argument.
    exitCode = -1;
    IPC::RetrySendingArgs(QByteArray());
    QTest::qWait(300);
    EXPECT_EQ(exitCode.load(), -1);
    EXPECT_EQ(opened.size(), 1);

    IPC::SwitchListenerOff();
    EXPECT_EQ(IPC::listenerMode(), ListenerMode::Off);
    IPC::StopListening();
    EXPECT_EQ(IPC::listenerMode(), ListenerMode::Unset);
    IPC::resetForTests();
}
