// The listening side of the single-instance hand-off: the running instance accepts the arguments
// that later starts hand over, one sender at a time, and opens them one after another.
//
// Only a process of the same user gets through: the socket lives in the user's private runtime
// folder, is created for the user alone, and every connection's peer is checked. A connection that
// sends too much, or nothing for a while, is dropped unread; the file-association request is never
// taken from the pipe.
#pragma once

#include "core/Platform/IInstanceService.h"
#include "core/SingleInstance/PipeLineReader.h"

#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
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
    // Opens one argument in this window; awaited before the next argument is taken.
    using Handler = std::function<QCoro::Task<void>(QString argument)>;
    // Starts a new process of the program with the argument (mode Off).
    using NewProcessStarter = std::function<void(const QString& argument)>;

    ArgumentListener(QString serverPath, const IInstanceService* instances, Handler handler,
        NewProcessStarter startNewProcess, QObject* parent = nullptr);
    ~ArgumentListener() override;

    // Unset: starts listening and turns On; Off: turns On again (the same listener goes on); On:
    // nothing. False when the socket cannot be served (another process serves it, no runtime
    // folder); the mode then stays Unset.
    bool start();
    // The option to open in the same window was switched off: On becomes Off; Unset stays.
    void switchOff();
    // Stops listening at once; the mode becomes Unset.
    void stop();

    ListenerMode mode() const { return m_mode; }
    // How long a connected sender may stay silent before it is dropped.
    void setIdleTimeout(std::chrono::milliseconds timeout) { m_idleTimer.setInterval(timeout); }
    QString serverPath() const { return m_serverPath; }

Q_SIGNALS:
    void modeChanged(mervane::core::ListenerMode mode);
    // One sender's connection has been dealt with (its arguments opened, handed on or dropped).
    void connectionHandled(const QStringList& arguments);

private:
    bool listen();
    void serveNext();
    void readFromSender();
    void endConnection(bool dropped);
    QCoro::Task<void> openArguments(QStringList arguments);
    void setMode(ListenerMode mode);

    const QString m_serverPath;
    const IInstanceService* const m_instances;
    const Handler m_handler;
    const NewProcessStarter m_startNewProcess;

    ListenerMode m_mode = ListenerMode::Unset;
    std::unique_ptr<QLocalServer> m_server;
    QPointer<QLocalSocket> m_sender;
    std::unique_ptr<PipeLineReader> m_reader;
    QTimer m_idleTimer;
    bool m_busy = false;
};

} // namespace mervane::core
