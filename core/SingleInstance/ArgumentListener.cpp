#include "core/SingleInstance/ArgumentListener.h"

#include "core/Infrastructure/InputLimits.h"
#include "core/SingleInstance/PipeFrameReader.h"
#include "core/SingleInstance/PipeProtocol.h"

#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

Q_DECLARE_LOGGING_CATEGORY(lcPipe)

namespace mervane::core {

struct ArgumentListener::Connection
{
    explicit Connection(QLocalSocket* s)
        : socket(s)
        , reader(InputLimits::PipeArgumentMaxBytes)
    { }

    QLocalSocket* socket;
    PipeFrameReader reader;
    QTimer idle;
};

ArgumentListener::ArgumentListener(QString serverPath, const IInstanceService* instances, Handler handler,
    NewProcessStarter startNewProcess, QObject* parent)
    : QObject(parent)
    , m_serverPath(std::move(serverPath))
    , m_instances(instances)
    , m_handler(std::move(handler))
    , m_startNewProcess(std::move(startNewProcess))
    , m_idleTimeout(InputLimits::PipeIdleTimeout)
{ }

ArgumentListener::~ArgumentListener()
{
    stop();
}

ArgumentListener::StartResult ArgumentListener::start()
{
    switch (m_mode) {
    case ListenerMode::On:
        return StartResult::Listening;
    case ListenerMode::Off:
        setMode(ListenerMode::On);
        return StartResult::Listening;
    case ListenerMode::Unset:
        break;
    }
    const StartResult result = listen();
    if (result == StartResult::Listening)
        setMode(ListenerMode::On);
    return result;
}

void ArgumentListener::switchOff()
{
    if (m_mode == ListenerMode::On)
        setMode(ListenerMode::Off);
}

void ArgumentListener::stop()
{
    if (m_server) {
        m_server->disconnect(this);
        m_server->close();
        m_server.reset();
    }
    // Connections whose argument was not taken are dropped: their senders try again elsewhere.
    auto connections = std::exchange(m_connections, {});
    for (auto& [socket, connection] : connections) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    setMode(ListenerMode::Unset);
}

ArgumentListener::StartResult ArgumentListener::listen()
{
    if (m_serverPath.isEmpty())
        return StartResult::Unavailable;
    // Several starts at once: one decides and serves at a time, so the others find it answering.
    QLockFile claim(m_serverPath + QStringLiteral(".lock"));
    claim.setStaleLockTime(std::chrono::seconds(10));
    if (!claim.tryLock(std::chrono::seconds(5)))
        qCDebug(lcPipe) << "deciding without the lock beside" << m_serverPath;
    // Binding would silently take the name over from a process that serves it: ask first. A socket
    // file that nobody answers on was left behind by a process that ended, and is replaced.
    {
        QLocalSocket probe;
        probe.connectToServer(m_serverPath);
        if (probe.waitForConnected(250)) {
            probe.abort();
            qCDebug(lcPipe) << "another window serves" << m_serverPath;
            return StartResult::AnotherListens;
        }
    }
    QLocalServer::removeServer(m_serverPath);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_serverPath)) {
        qCDebug(lcPipe) << "cannot serve" << m_serverPath << server->errorString();
        return StartResult::Unavailable;
    }
    connect(server.get(), &QLocalServer::newConnection, this, &ArgumentListener::acceptConnections);
    m_server = std::move(server);
    return StartResult::Listening;
}

void ArgumentListener::acceptConnections()
{
    while (m_server && m_server->hasPendingConnections()
        && m_connections.size() < std::size_t(InputLimits::PipeMaxOpenConnections)) {
        QLocalSocket* socket = m_server->nextPendingConnection();
        if (!socket)
            break;
        // The listener owns the connection, not the server: stopping may delete the server while
        // this socket is still emitting the signal that led to the stop.
        socket->setParent(nullptr);
        // Only a process of this user may hand over an argument; the peer is known while connected.
        if (m_instances) {
            const std::optional<quint32> peer = m_instances->PeerUserId(socket->socketDescriptor());
            if (!peer || *peer != m_instances->CurrentUserId()) {
                qCDebug(lcPipe) << "refused a sender of another user";
                socket->abort();
                socket->deleteLater();
                Q_EMIT connectionEnded(false);
                continue;
            }
        }
        auto connection = std::make_unique<Connection>(socket);
        connection->idle.setSingleShot(true);
        connection->idle.setInterval(m_idleTimeout);
        connect(&connection->idle, &QTimer::timeout, this, [this, socket] {
            qCDebug(lcPipe) << "dropped a silent sender";
            endConnection(socket, false);
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            // Whatever came before the end still counts.
            readFrom(socket);
            endConnection(socket, false);
        });
        connection->idle.start();
        m_connections.emplace(socket, std::move(connection));
        // Bytes (or the whole frame) may have arrived before the signals were connected.
        readFrom(socket);
    }
}

void ArgumentListener::readFrom(QLocalSocket* socket)
{
    const auto found = m_connections.find(socket);
    if (found == m_connections.end())
        return;
    Connection& connection = *found->second;
    const QByteArray bytes = socket->readAll();
    if (bytes.isEmpty() || connection.reader.isComplete())
        return;
    connection.idle.start();
    if (!connection.reader.append(bytes)) {
        qCDebug(lcPipe) << "dropped a sender with a broken frame";
        endConnection(socket, false);
        return;
    }
    if (!connection.reader.isComplete())
        return;
    const QByteArray argument = connection.reader.argument();
    if (PipeProtocol::isRefusedArgument(argument)) {
        qCDebug(lcPipe) << "refused a file-association request from the pipe";
        endConnection(socket, false);
        return;
    }
    // Taken (it opens here or in a new process, in its turn): the sender may end now. Acknowledged
    // first, since taking it in mode Off stops the listener with its connections.
    socket->write(&PipeProtocol::Acknowledgement, 1);
    socket->flush();
    endConnection(socket, true);
    take(argument);
}

void ArgumentListener::endConnection(QLocalSocket* socket, bool accepted)
{
    const auto found = m_connections.find(socket);
    if (found == m_connections.end())
        return;
    std::unique_ptr<Connection> connection = std::move(found->second);
    m_connections.erase(found);
    connection->idle.stop();
    socket->disconnect(this);
    if (accepted)
        socket->disconnectFromServer(); // after the acknowledgement has been written
    else
        socket->abort();
    socket->deleteLater();
    Q_EMIT connectionEnded(accepted);
    // Room for the connections that wait in the queue.
    acceptConnections();
}

void ArgumentListener::take(const QByteArray& argument)
{
    if (argument.trimmed().isEmpty())
        return; // a blank argument names nothing
    m_queue.push_back(argument);
    if (!m_opening)
        (void)openQueued();
}

QCoro::Task<void> ArgumentListener::openQueued()
{
    QPointer<ArgumentListener> self(this);
    m_opening = true;
    while (self && !self->m_queue.empty()) {
        const QByteArray argument = self->m_queue.front();
        self->m_queue.pop_front();
        if (self->m_mode == ListenerMode::Off) {
            if (self->m_startNewProcess)
                self->m_startNewProcess(argument);
            Q_EMIT self->argumentHandled(argument);
            // The rest was taken while arguments opened here: it still opens here.
            self->stop();
            continue;
        }
        if (self->m_handler) {
            try {
                auto handlerTask = self->m_handler(argument);
                co_await std::move(handlerTask);
            } catch (const std::exception& error) {
                qCDebug(lcPipe) << "opening a handed-over argument failed:" << error.what();
            } catch (...) {
                qCDebug(lcPipe) << "opening a handed-over argument failed";
            }
        }
        if (self)
            Q_EMIT self->argumentHandled(argument);
    }
    if (self)
        self->m_opening = false;
}

void ArgumentListener::setMode(ListenerMode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    Q_EMIT modeChanged(mode);
}

} // namespace mervane::core
