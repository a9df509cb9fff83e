// The listening side of the single-instance hand-off: the running instance takes the arguments that
// later starts of this session hand over and opens them one after another, in the order they
// arrived.
//
// Every connection is read at once, each with its own time limit, so a slow or silent sender holds
// up nobody. Only a process of the same user gets through: the socket lives in the user's private
// runtime folder, is created for the user alone, and each connection's peer is checked the moment
// it is accepted. An argument is acknowledged to its sender as soon as it is taken (queued to open
// here, or started in a new process), so a sender ends only once its argument is safe. A connection
// that sends a broken frame, or nothing for a while, is dropped unacknowledged; the file-association
// request is never taken from the pipe.
#pragma once

#include "core/Platform/IInstanceService.h"

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>

class QLocalSocket;

namespace mervane::core {

// The listener's state: Unset (none runs), On (arguments open in this window), Off (the next
// argument opens in a new process, and the listener then stops).
enum class ListenerMode { Unset, On, Off };

class ArgumentListener : public QObject
{
    Q_OBJECT
public:
    // Opens one argument (its bytes as the sender's command line gave them) in this window; awaited
    // before the next argument is opened.
    using Handler = std::function<QCoro::Task<void>(QByteArray argument)>;
    // Starts a new process of the program with the argument (mode Off).
    using NewProcessStarter = std::function<void(const QByteArray& argument)>;

    enum class StartResult {
        Listening,
        // Someone answers on the socket: another window of this session listens.
        AnotherListens,
        // The socket cannot be served (no runtime folder, no rights).
        Unavailable,
    };

    ArgumentListener(QString serverPath, const IInstanceService* instances, Handler handler,
        NewProcessStarter startNewProcess, QObject* parent = nullptr);
    ~ArgumentListener() override;

    // Unset: tries to serve the socket and turns On when it does; Off: turns On again (the same
    // listener goes on); On: nothing. Deciding and serving happen under a lock beside the socket, so
    // of several starts at once exactly one serves and the others find it answering.
    StartResult start();
    // The option to open in the same window was switched off: On becomes Off; Unset stays.
    void switchOff();
    // Stops listening at once (connections are dropped); the mode becomes Unset.
    void stop();

    ListenerMode mode() const { return m_mode; }
    // How long a connected sender may stay silent before it is dropped.
    void setIdleTimeout(std::chrono::milliseconds timeout) { m_idleTimeout = timeout; }
    QString serverPath() const { return m_serverPath; }

Q_SIGNALS:
    void modeChanged(mervane::core::ListenerMode mode);
    // A connection has ended: its argument acknowledged (accepted), or dropped.
    void connectionEnded(bool accepted);
    // An argument has been opened here (the handler has finished) or handed to a new process.
    void argumentHandled(const QByteArray& argument);

private:
    struct Connection;

    StartResult listen();
    void acceptConnections();
    void readFrom(QLocalSocket* socket);
    void endConnection(QLocalSocket* socket, bool accepted);
    void take(const QByteArray& argument);
    QCoro::Task<void> openQueued();
    void setMode(ListenerMode mode);

    const QString m_serverPath;
    const IInstanceService* const m_instances;
    const Handler m_handler;
    const NewProcessStarter m_startNewProcess;

    ListenerMode m_mode = ListenerMode::Unset;
    std::chrono::milliseconds m_idleTimeout;
    std::unique_ptr<QLocalServer> m_server;
    std::map<QLocalSocket*, std::unique_ptr<Connection>> m_connections;
    std::deque<QByteArray> m_queue;
    bool m_opening = false;
};

} // namespace mervane::core
