/*
 * Checks how files and links are opened, how a file is shown in the file manager and how progress
 * reaches the launcher. Test objects exported on a private session bus stand for the desktop's
 * services and record the calls that reach them, while a recording runner takes the place of
 * command-line programs. A test sets up what the desktop offers, calls the client and then
 * compares the records, where an empty record shows that a route was not used. Objects are
 * exported before their service name is claimed, so the name never leads to nothing. Tests that
 * need the bus skip themselves when none starts.
 */
#include "core-linux/DesktopOpener.h"
#include "core-linux/FileManagerClient.h"
#include "core-linux/LauncherEntryProgress.h"
#include "tests/core-linux/Desktop/RecordingRunner.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/TestFolders.h"
#include "tests/support/TestTimeouts.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QTest>
#include <QUrl>

#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>

using namespace mervane;
using platform::DesktopOpener;
using platform::FileManagerClient;
using platform::LauncherEntryProgress;

namespace {

// Plays the portal on the private bus. The class info sets the interface name that callers
// address, and the slots' names and parameter types form the D-Bus signatures, so renaming a slot
// or changing a type makes the client's call miss it.
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.OpenURI")
public:
    // One text per call, in order of arrival, so a test can check the route and the arguments with
    // a single comparison.
    QStringList calls;

public Q_SLOTS:
    // Turns the received descriptor back into a path through this process's own /proc links. An
    // invalid descriptor becomes -1, whose link does not exist, and the target is then recorded as
    // empty. A missing "ask" option likewise leaves nothing after "ask=".
    QDBusObjectPath OpenFile(const QString& parent, const QDBusUnixFileDescriptor& fd, const QVariantMap& options)
    {
        // The file the descriptor stands for, as the portal finds it.
        const QString target
            = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd.isValid() ? fd.fileDescriptor() : -1));
        calls.append(QStringLiteral("OpenFile [%1] %2 ask=%3")
                         .arg(parent, target, options.value(QStringLiteral("ask")).toString()));
        // The path is the whole answer: no Response signal follows from here, and the test still
        // expects the opener to report success.
        return QDBusObjectPath(QStringLiteral("/request/1"));
    }
    QDBusObjectPath OpenURI(const QString& parent, const QString& uri, const QVariantMap&)
    {
        calls.append(QStringLiteral("OpenURI [%1] %2").arg(parent, uri));
        return QDBusObjectPath(QStringLiteral("/request/2"));
    }
};

// Plays the file manager service. Both slots record the startup id in brackets, so "[]" at the end
// of a record means that an empty id was sent.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList calls;

public Q_SLOTS:
    void ShowItems(const QStringList& uris, const QString& startup)
    {
        calls.append(QStringLiteral("ShowItems %1 [%2]").arg(uris.join(QLatin1Char(',')), startup));
    }
    void ShowItemProperties(const QStringList& uris, const QString& startup)
    {
        calls.append(QStringLiteral("ShowItemProperties %1 [%2]").arg(uris.join(QLatin1Char(',')), startup));
    }
};

// Receives the launcher-entry signal.
class LauncherListener : public QObject
{
    Q_OBJECT
public:
    QList<QPair<QString, QVariantMap>> updates;

public Q_SLOTS:
    // The parameter types must match the SLOT text given to connect(), which is looked up at run
    // time; a mismatch makes connect() return false.
    void Update(const QString& app, const QVariantMap& properties) { updates.append({ app, properties }); }
};

} // namespace

TEST(DesktopServicesTest, LauncherEntryCarriesTheProgress)
{
    test::PrivateSessionBus bus;
    if (!bus.isUp())
        GTEST_SKIP() << "no dbus-daemon";
    QDBusConnection listenerBus = bus.connect(QStringLiteral("listener"));
    LauncherListener listener;
    // The empty service and path accept the signal from any sender. Subscribing comes before the
    // first SetProgress because the bus does not keep signals for later listeners.
    ASSERT_TRUE(listenerBus.connect(QString(), QString(), QLatin1String(LauncherEntryProgress::Interface),
        QStringLiteral("Update"), &listener, SLOT(Update(QString, QVariantMap))));

    LauncherEntryProgress progress(bus.connect(QStringLiteral("app")), QStringLiteral("org.mervane.Mervane.desktop"));
    progress.SetProgress(0, 5);
    progress.SetProgress(3, 4);
    progress.StopProgress();
    // Signals come in asynchronously, so the test waits for the third one before it reads the
    // list; the at() calls below rely on that size.
    ASSERT_TRUE(mervane::test::waitFor([&] { return listener.updates.size() == 3; }, 10000));
    for (const auto& update : std::as_const(listener.updates))
        EXPECT_EQ(update.first, QStringLiteral("application://org.mervane.Mervane.desktop"));
    // 0 of 5 shows an empty bar; stopping hides it.
    EXPECT_EQ(listener.updates.at(0).second.value(QStringLiteral("progress")).toDouble(), 0.0);
    EXPECT_TRUE(listener.updates.at(0).second.value(QStringLiteral("progress-visible")).toBool());
    // 3 of 4 arrives as a fraction: 3 / 4 = 0.75.
    EXPECT_DOUBLE_EQ(listener.updates.at(1).second.value(QStringLiteral("progress")).toDouble(), 0.75);
    EXPECT_FALSE(listener.updates.at(2).second.value(QStringLiteral("progress-visible")).toBool());
}

// With a portal on the bus, both a file and a link go to it and no command is run.
TEST(DesktopServicesTest, OpenWithAsksThePortalForAChooser)
{
    test::PrivateSessionBus bus;
    if (!bus.isUp())
        GTEST_SKIP() << "no dbus-daemon";
    QDBusConnection service = bus.connect(QStringLiteral("service"));
    test::ServiceThread services;
    FakePortal& portal = *services.make<FakePortal>();
    ASSERT_TRUE(
        service.registerObject(QLatin1String(DesktopOpener::PortalPath), &portal, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService(QLatin1String(DesktopOpener::PortalService)));

    test::TempFolder folder;
    const QString image = folder.write(QStringLiteral("two words.jpg"), "jpeg");
    test::RecordingRunner runner;
    DesktopOpener opener(bus.connect(QStringLiteral("client")), runner, 10000);
    EXPECT_TRUE(opener.OpenWith(image));
    EXPECT_TRUE(opener.OpenLink(QStringLiteral("https://example.org/map?q=1")));
    ASSERT_EQ(portal.calls.size(), 2);
    // The empty brackets are the parent window: none is given. The path was found through the
    // descriptor, so a match proves that the right file was opened, blank in the name included.
    EXPECT_EQ(portal.calls.at(0), QStringLiteral("OpenFile [] %1 ask=true").arg(image));
    EXPECT_EQ(portal.calls.at(1), QStringLiteral("OpenURI [] https://example.org/map?q=1"));
    EXPECT_TRUE(runner.calls.isEmpty());
}

// Nothing claims the portal's name on this bus, so the opener turns to the installed commands.
TEST(DesktopServicesTest, WithoutAPortalTheDefaultOpenerGetsTheUrl)
{
    test::PrivateSessionBus bus;
    if (!bus.isUp())
        GTEST_SKIP() << "no dbus-daemon";
    test::TempFolder folder;
    const QString image = folder.write(QStringLiteral("-rf.jpg"), "jpeg");
    test::RecordingRunner runner;
    runner.installed = { QStringLiteral("xdg-open") };
    DesktopOpener opener(bus.connect(QStringLiteral("client")), runner, 10000);
    EXPECT_TRUE(opener.OpenWith(image));
    ASSERT_EQ(runner.calls.size(), 1);
    EXPECT_EQ(runner.calls.at(0).program, QStringLiteral("xdg-open"));
    // One argument, a URL: never an option, never through a shell.
    EXPECT_EQ(runner.calls.at(0).arguments, QStringList { QUrl::fromLocalFile(image).toString(QUrl::FullyEncoded) });

    // The same opener object notices the added program, so the lookup is not made once at
    // construction. With both installed gio goes first, and it needs the "open" subcommand before
    // the address.
    runner.installed.append(QStringLiteral("gio"));
    runner.calls.clear();
    EXPECT_TRUE(opener.OpenLink(QStringLiteral("http://example.org")));
    ASSERT_EQ(runner.calls.size(), 1);
    EXPECT_EQ(runner.calls.at(0).program, QStringLiteral("gio"));
    EXPECT_EQ(
        runner.calls.at(0).arguments, (QStringList { QStringLiteral("open"), QStringLiteral("http://example.org") }));
}

TEST(DesktopServicesTest, OnlyWebLinksAndExistingFilesAreOpened)
{
    test::RecordingRunner runner;
    runner.installed = { QStringLiteral("gio"), QStringLiteral("xdg-open") };
    // No connection is registered under this name, so the object is a disconnected one and the
    // portal route is closed.
    DesktopOpener opener(QDBusConnection(QStringLiteral("none")), runner);
    // Both commands are installed, so only the opener's own check can turn these down. The list
    // covers blank text, schemes other than http and https, a plain path, an https address without
    // a host and a host without a scheme.
    for (const char* link : { "", "   ", "file:///bin/sh", "/usr/bin/xterm", "javascript:alert(1)", "ftp://host/x",
             "https://", "www.example.org" })
        EXPECT_FALSE(opener.OpenLink(QString::fromLatin1(link))) << link;
    EXPECT_FALSE(opener.OpenWith(QString()));
    EXPECT_FALSE(opener.OpenWith(QStringLiteral("/no/such/file.jpg")));
    EXPECT_TRUE(runner.calls.isEmpty());
    // The scheme is compared without regard to case.
    EXPECT_TRUE(DesktopOpener::isWebLink(QStringLiteral("HTTPS://example.org/x")));
}

// Runs the same image through the opener and the file manager client under different installed
// commands and answers of gio. Both must give the same result, as the client falls back on the
// opener when no service can be reached.
TEST(DesktopServicesTest, AnOpenerThatFindsNoProgramIsAFailure)
{
    test::TempFolder folder;
    const QString image = folder.write(QStringLiteral("disc.iso"), "iso");
    struct Row
    {
        const char* what;
        QStringList installed;
        // Empty means that the runner's default answer is used, which the first and fourth rows
        // expect to count as success.
        std::optional<platform::CommandResult> gioAnswer;
        bool taken;
    };
    platform::CommandResult noProgram;
    noProgram.started = true;
    noProgram.exitCode = 2; // "No application is registered as handling this file"
    platform::CommandResult stillBusy;
    stillBusy.started = true;
    stillBusy.timedOut = true;
    // In the second row xdg-open is installed too and would succeed, as the fourth row shows. The
    // expected false therefore proves that a failure of gio is passed on and not retried with the
    // other command.
    const Row rows[] {
        { "gio starts a program", { QStringLiteral("gio") }, std::nullopt, true },
        { "gio finds no program", { QStringLiteral("gio"), QStringLiteral("xdg-open") }, noProgram, false },
        { "gio still busy: under way", { QStringLiteral("gio") }, stillBusy, true },
        { "only xdg-open", { QStringLiteral("xdg-open") }, std::nullopt, true },
        { "no opener at all", {}, std::nullopt, false },
    };
    for (const Row& row : rows) {
        test::RecordingRunner runner;
        runner.installed = row.installed;
        if (row.gioAnswer)
            runner.answers.insert(QStringLiteral("gio"), *row.gioAnswer);
        // No session bus: no portal chooser and no file manager service.
        DesktopOpener opener(QDBusConnection(QStringLiteral("none")), runner);
        FileManagerClient fileManager(QDBusConnection(QStringLiteral("none")), opener);
        EXPECT_EQ(opener.OpenWith(image), row.taken) << row.what;
        EXPECT_EQ(fileManager.LocateOnDisk(image), row.taken) << row.what;
    }
}

// One client object is used first without and then with the service, so it must look for the
// service anew instead of remembering that it was absent.
TEST(DesktopServicesTest, FileManagerShowsTheFileOrElseItsFolder)
{
    test::PrivateSessionBus bus;
    if (!bus.isUp())
        GTEST_SKIP() << "no dbus-daemon";
    test::TempFolder folder;
    const QString image = folder.write(QStringLiteral("a b.png"), "png");
    const QString url = QUrl::fromLocalFile(image).toString(QUrl::FullyEncoded);
    test::RecordingRunner runner;
    runner.installed = { QStringLiteral("gio") };
    QDBusConnection client = bus.connect(QStringLiteral("client"));
    DesktopOpener opener(client, runner, 10000);
    FileManagerClient fileManager(client, opener, 10000);

    // No service yet: the folder opens instead.
    EXPECT_TRUE(fileManager.LocateOnDisk(image));
    // The recorded address is the folder's, not the image's: opening the image itself would start
    // a viewer.
    ASSERT_EQ(runner.calls.size(), 1);
    EXPECT_EQ(runner.calls.at(0).arguments,
        (QStringList { QStringLiteral("open"), QUrl::fromLocalFile(folder.path()).toString(QUrl::FullyEncoded) }));

    QDBusConnection service = bus.connect(QStringLiteral("service"));
    test::ServiceThread services;
    FakeFileManager& manager = *services.make<FakeFileManager>();
    ASSERT_TRUE(
        service.registerObject(QLatin1String(FileManagerClient::Path), &manager, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService(QLatin1String(FileManagerClient::Service)));
    // Emptied here so that the last check covers only the calls made while the service is up.
    runner.calls.clear();
    EXPECT_TRUE(fileManager.LocateOnDisk(image));
    EXPECT_TRUE(fileManager.ShowFileProperties(image));
    // A missing file is refused before the service is called, and so is one in a missing folder:
    // the record below holds just the two calls for the existing image.
    EXPECT_FALSE(fileManager.ShowFileProperties(folder.filePath(QStringLiteral("gone.png"))));
    EXPECT_FALSE(fileManager.LocateOnDisk(QStringLiteral("/no/such/folder/x.png")));
    EXPECT_EQ(manager.calls,
        (QStringList {
            QStringLiteral("ShowItems %1 []").arg(url), QStringLiteral("ShowItemProperties %1 []").arg(url) }));
    EXPECT_TRUE(runner.calls.isEmpty());
}

#include "DesktopServicesTest.moc"
