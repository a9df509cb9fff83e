// A private D-Bus session bus for the length of one test: its own dbus-daemon on a socket in a
// temporary folder, so fake desktop services never meet the machine's real session. Links against
// Qt D-Bus (the platform tests do).
#pragma once

#include "tests/support/TestFolders.h"

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>

namespace mervane::test {

class PrivateSessionBus
{
public:
    PrivateSessionBus()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return;
        m_daemon.start(daemon,
            { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                QStringLiteral("--address=unix:dir=") + m_folder.path() });
        if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(10000))
            return;
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateSessionBus()
    {
        for (const QString& name : std::as_const(m_names))
            QDBusConnection::disconnectFromBus(name);
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    bool isUp() const { return !m_address.isEmpty(); }
    // A named connection to the bus; dropped with the bus.
    QDBusConnection connect(const QString& name)
    {
        m_names.append(name);
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    TempFolder m_folder;
    QProcess m_daemon;
    QString m_address;
    QStringList m_names;
};

// Fake services answer on a thread of their own: the code under test waits for their replies on the
// test's thread. The thread stops, and the fakes go, before the bus does.
class ServiceThread
{
public:
    ServiceThread() { m_thread.start(); }
    ~ServiceThread()
    {
        m_thread.quit();
        m_thread.wait();
        qDeleteAll(m_objects);
    }
    ServiceThread(const ServiceThread&) = delete;
    ServiceThread& operator=(const ServiceThread&) = delete;

    template <class Fake> Fake* make()
    {
        auto* fake = new Fake;
        fake->moveToThread(&m_thread);
        m_objects.append(fake);
        return fake;
    }

private:
    QThread m_thread;
    QList<QObject*> m_objects;
};

} // namespace mervane::test
