#include "core/SingleInstance/ArgumentListener.h"

#include "core/Infrastructure/InputLimits.h"
#include "core/SingleInstance/PipeProtocol.h"

#include <QLocalSocket>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPipe)

namespace mervane::core {

ArgumentListener::ArgumentListener(QString serverPath, const IInstanceService* instances, Handler handler,
    NewProcessStarter startNewProcess, QObject* parent)
    : QObject(parent)
    , m_serverPath(std::move(serverPath))
    , m_instances(instances)
    , m_handler(std::move(handler))
    , m_startNewProcess(std::move(startNewProcess))
{
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(InputLimits::PipeIdleTimeout);
    connect(&m_idleTimer, &QTimer::timeout, this, [this] { endConnection(true); });
}

ArgumentListener::~ArgumentListener()
{
    stop();
}

bool ArgumentListener::start()
{
    switch (m_mode) {
    case ListenerMode::On:
        return true;
    case ListenerMode::Off:
        setMode(ListenerMode::On);
        return true;
    case ListenerMode::Unset:
        break;
    }
    if (!listen())
        return false;
    setMode(ListenerMode::On);
    return true;
}

void ArgumentListener::switchOff()
{
    if (m_mode == ListenerMode::On)
        setMode(ListenerMode::Off);
}

void ArgumentListener::stop()
{
    m_idleTimer.stop();
    if (m_sender) {
        m_sender->disconnect(this);
        m_sender->abort();
        m_sender->deleteLater();
    }
    m_sender = nullptr;
    m_reader.reset();
    if (m_server) {
        m_server->disconnect(this);
        m_server->close();
        m_server.reset();
    }
    m_busy = false;
    setMode(ListenerMode::Unset);
}

bool ArgumentListener::listen()
{
    if (m_serverPath.isEmpty())
        return false;
    // Binding would silently take the name over from a process that serves it: ask first. A socket
    // file that nobody answers on was left behind by a process that ended, and is replaced.
    {
        QLocalSocket probe;
        probe.connectToServer(m_serverPath);
        if (probe.waitForConnected(250)) {
            probe.abort();
            qCDebug(lcPipe) << "another process serves" << m_serverPath;
            return false;
        }
    }
    QLocalServer::removeServer(m_serverPath);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_serverPath)) {
        qCDebug(lcPipe) << "cannot serve" << m_serverPath << server->errorString();
        return false;
    }
    connect(server.get(), &QLocalServer::newConnection, this, [this] {
        if (!m_busy)
            serveNext();
    });
    m_server = std::move(server);
    return true;
}

void ArgumentListener::serveNext()
{
    while (m_server && m_server->hasPendingConnections()) {
        QLocalSocket* socket = m_server->nextPendingConnection();
        if (!socket)
            break;
        // The listener owns the connection, not the server: stopping may delete the server while
        // this socket is still emitting the signal that led to the stop.
        socket->setParent(nullptr);
        // Only a process of this user may hand over an argument.
        if (m_instances) {
            const std::optional<quint32> peer = m_instances->PeerUserId(socket->socketDescriptor());
            if (!peer || *peer != m_instances->CurrentUserId()) {
                qCDebug(lcPipe) << "refused a sender of another user";
                socket->abort();
                socket->deleteLater();
                continue;
            }
        }
        m_busy = true;
        m_sender = socket;
        m_reader = std::make_unique<PipeLineReader>(
            InputLimits::PipeLineMaxBytes, InputLimits::PipeConnectionMaxBytes, InputLimits::PipeConnectionMaxLines);
        connect(socket, &QLocalSocket::readyRead, this, &ArgumentListener::readFromSender);
        connect(socket, &QLocalSocket::disconnected, this, [this] { endConnection(false); });
        m_idleTimer.start();
        // Bytes (or the whole message) may have arrived before the signals were connected.
        readFromSender();
        if (m_sender && m_sender->state() != QLocalSocket::ConnectedState)
            endConnection(false);
        return;
    }
    m_busy = false;
}

void ArgumentListener::readFromSender()
{
    if (!m_sender || !m_reader)
        return;
    const QByteArray bytes = m_sender->readAll();
    if (bytes.isEmpty())
        return;
    m_idleTimer.start();
    if (!m_reader->append(bytes)) {
        qCDebug(lcPipe) << "dropped a sender that sent too much";
        endConnection(true);
    }
}

void ArgumentListener::endConnection(bool dropped)
{
    if (!m_sender)
        return;
    m_idleTimer.stop();
    QLocalSocket* socket = m_sender;
    m_sender = nullptr;
    if (!dropped && socket->bytesAvailable() > 0 && !m_reader->append(socket->readAll()))
        dropped = true;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    QStringList arguments;
    if (!dropped) {
        m_reader->finish();
        arguments = m_reader->lines();
    }
    m_reader.reset();
    // The sender is gone; its arguments open one after another, then the next sender is served.
    (void)openArguments(std::move(arguments));
}

QCoro::Task<void> ArgumentListener::openArguments(QStringList arguments)
{
    QPointer<ArgumentListener> self(this);
    QStringList handled;
    for (const QString& argument : arguments) {
        if (!self || self->m_mode == ListenerMode::Unset)
            co_return;
        if (PipeProtocol::isRefusedArgument(argument)) {
            qCDebug(lcPipe) << "refused a file-association request from the pipe";
            continue;
        }
        handled.append(argument);
        if (self->m_mode == ListenerMode::Off) {
            if (self->m_startNewProcess)
                self->m_startNewProcess(argument);
            Q_EMIT self->connectionHandled(handled);
            self->stop();
            co_return;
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
    }
    if (!self)
        co_return;
    Q_EMIT self->connectionHandled(handled);
    if (self->m_server)
        self->serveNext();
    else
        self->m_busy = false;
}

void ArgumentListener::setMode(ListenerMode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    Q_EMIT modeChanged(mode);
}

} // namespace mervane::core
