/*
 * Runs the inhibitor against a fake screen-saver service on a bus daemon started for the test, so
 * the desktop's own session is not touched. The service and the inhibitor sit in one process but
 * on two named connections, and their messages travel through the daemon and the event loop. The
 * tests therefore wait after a request before they look at the cookie or at the calls the fake has
 * recorded. Tests that need the daemon are skipped when it does not come up.
 */
#include "core-linux/ScreenSaverInhibitor.h"
#include "tests/support/TestFolders.h"
#include "tests/support/TestTimeouts.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

using namespace mervane;
using platform::ScreenSaverInhibitor;

namespace {

// The desktop's screen-saver service, as far as the inhibitor uses it.
class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QStringList calls;
    // Raised before it is returned, so the first request gets cookie 42 and the second 43, the
    // numbers the tests expect.
    quint32 nextCookie = 41;

public Q_SLOTS:
    quint32 Inhibit(const QString& application, const QString& reason)
    {
        calls.append(QStringLiteral("Inhibit %1: %2").arg(application, reason));
        return ++nextCookie;
    }
    void UnInhibit(quint32 cookie) { calls.append(QStringLiteral("UnInhibit %1").arg(cookie)); }
};

// A private session bus for the length of one test.
class PrivateBus
{
public:
    // A missing program, a failed start or a silent daemon leaves m_address empty, which is what
    // isUp reports. With --nofork the daemon stays the direct child of m_daemon, so the
    // destructor's kill reaches it.
    PrivateBus()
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
    // Qt keeps named connections until they are closed by name, so the names here must match those
    // the tests pass to connect. Otherwise the next test would get the old connection, bound to a
    // dead daemon.
    ~PrivateBus()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }

    bool isUp() const { return !m_address.isEmpty(); }
    QDBusConnection connect(const QString& name) const { return QDBusConnection::connectToBus(m_address, name); }

private:
    test::TempFolder m_folder;
    QProcess m_daemon;
    QString m_address;
};

// The spy sees only signals sent after it is made, so the event loop must not run between the
// inhibit call and this one, or the answer is missed.
bool waitForAnswer(ScreenSaverInhibitor& inhibitor)
{
    QSignalSpy answered(&inhibitor, &ScreenSaverInhibitor::answered);
    return answered.wait(mervane::test::scaled(10000));
}

} // namespace

TEST(ScreenSaverInhibitorTest, WithoutABusNothingHappens)
{
    const QDBusConnection none
        = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("none"));
    ASSERT_FALSE(none.isConnected());
    ScreenSaverInhibitor inhibitor(none);
    inhibitor.inhibit(QStringLiteral("slideshow"));
    // isInhibiting tells what the caller asked for, while cookie tells what the service granted;
    // without a bus the two differ.
    EXPECT_TRUE(inhibitor.isInhibiting());
    EXPECT_EQ(inhibitor.cookie(), std::nullopt);
    inhibitor.release();
    EXPECT_FALSE(inhibitor.isInhibiting());
    QDBusConnection::disconnectFromBus(QStringLiteral("none"));
}

TEST(ScreenSaverInhibitorTest, InhibitsAndReleasesThroughTheService)
{
    PrivateBus bus;
    if (!bus.isUp())
        GTEST_SKIP() << "no dbus-daemon";
    QDBusConnection service = bus.connect(QStringLiteral("service"));
    FakeScreenSaver screenSaver;
    ASSERT_TRUE(service.registerObject(
        QLatin1String(ScreenSaverInhibitor::Path), &screenSaver, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService(QLatin1String(ScreenSaverInhibitor::Service)));

    ScreenSaverInhibitor inhibitor(bus.connect(QStringLiteral("client")));
    inhibitor.inhibit(QStringLiteral("A slideshow is running"));
    inhibitor.inhibit(QStringLiteral("again")); // held already: no second request
    ASSERT_TRUE(waitForAnswer(inhibitor));
    EXPECT_EQ(inhibitor.cookie(), 42u);
    inhibitor.release();
    // UnInhibit reaches the fake through the event loop, some time after release has returned.
    EXPECT_TRUE(mervane::test::waitFor([&] { return screenSaver.calls.size() == 2; }, 10000));
    EXPECT_EQ(screenSaver.calls,
        (QStringList { QStringLiteral("Inhibit Mervane: A slideshow is running"), QStringLiteral("UnInhibit 42") }));

    // Released before the answer came: the inhibition is withdrawn as soon as it is known.
    screenSaver.calls.clear();
    // This request is given cookie 43. The answer still arrives after the release, and its cookie
    // is sent straight back instead of being kept.
    inhibitor.inhibit(QStringLiteral("second"));
    inhibitor.release();
    ASSERT_TRUE(waitForAnswer(inhibitor));
    EXPECT_TRUE(mervane::test::waitFor([&] { return screenSaver.calls.size() == 2; }, 10000));
    EXPECT_EQ(screenSaver.calls.last(), QStringLiteral("UnInhibit 43"));
    EXPECT_EQ(inhibitor.cookie(), std::nullopt);
}

TEST(ScreenSaverInhibitorTest, ABusWithoutTheServiceIsNoError)
{
    PrivateBus bus;
    if (!bus.isUp())
        GTEST_SKIP() << "no dbus-daemon";
    ScreenSaverInhibitor inhibitor(bus.connect(QStringLiteral("client")));
    inhibitor.inhibit(QStringLiteral("slideshow"));
    // The signal also comes when the call fails, so a caller waiting for it is not left hanging;
    // the empty cookie marks the failure.
    ASSERT_TRUE(waitForAnswer(inhibitor));
    EXPECT_EQ(inhibitor.cookie(), std::nullopt);
    inhibitor.release();
}

#include "ScreenSaverInhibitorTest.moc"
