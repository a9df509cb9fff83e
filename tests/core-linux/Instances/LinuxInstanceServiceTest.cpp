/*
 * Checks two things the instance service learns from the system: which user is at the other end of
 * a local socket, and how many other processes run a program of a given name. Both are tried on
 * the real thing, a connected socket pair and a started child process.
 */
#include "core-linux/LinuxInstanceService.h"
#include "tests/support/TestFolders.h"
#include "tests/support/TestTimeouts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

using namespace mervane;

TEST(LinuxInstanceServiceTest, PeerOfALocalSocketIsThisUser)
{
    test::TempFolder folder;
    const QString path = folder.filePath(QStringLiteral("peer"));
    QLocalServer server;
    ASSERT_TRUE(server.listen(path));
    QLocalSocket client;
    client.connectToServer(path);
    ASSERT_TRUE(client.waitForConnected(5000));
    ASSERT_TRUE(server.waitForNewConnection(5000));
    QLocalSocket* accepted = server.nextPendingConnection();
    ASSERT_NE(accepted, nullptr);

    const platform::LinuxInstanceService service;
    // Both ends belong to this process, so the peer must be the current user.
    EXPECT_EQ(service.PeerUserId(accepted->socketDescriptor()), service.CurrentUserId());
    // An invalid descriptor gives no user at all, so it cannot be mistaken for a match.
    EXPECT_EQ(service.PeerUserId(-1), std::nullopt);
}

TEST(LinuxInstanceServiceTest, CountsOtherProcessesOfTheSameExecutable)
{
    // (Other copies of this test program may run beside it under a parallel test run, so the count
    // is tried on a program of its own.)
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    if (sleep.isEmpty())
        GTEST_SKIP() << "no sleep program";
    // A copy under a name no other process has.
    test::TempFolder folder;
    // The process id keeps test programs running side by side from counting each other's copies.
    const QString name = QStringLiteral("mervane-probe-%1").arg(QCoreApplication::applicationPid());
    const QString copy = folder.filePath(name);
    ASSERT_TRUE(QFile::copy(QFileInfo(sleep).canonicalFilePath(), copy));
    ASSERT_TRUE(QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner));
    // Counting before the start shows that the 1 expected below comes from the child.
    EXPECT_EQ(platform::LinuxInstanceService::countOtherProcessesNamed(name), 0);
    QProcess child;
    child.start(copy, { QStringLiteral("30") });
    if (!child.waitForStarted(5000))
        GTEST_SKIP() << "the temporary folder does not run programs";
    // The count is polled, since the new process may take a moment to appear under its name.
    EXPECT_TRUE(mervane::test::waitFor(
        [&] { return platform::LinuxInstanceService::countOtherProcessesNamed(name) == 1; }, 5000));
    child.kill();
    child.waitForFinished(5000);
    // An empty name matches no process.
    EXPECT_EQ(platform::LinuxInstanceService::countOtherProcessesNamed(QString()), 0);
}
