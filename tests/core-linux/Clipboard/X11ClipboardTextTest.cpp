// The X clipboard's text read over a connection of its own, from a private X server where another
// program (xclip) owns the clipboard: small and large texts, a text above the bound (not read whole),
// and no owner at all.
#include "core-linux/X11ClipboardText.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

using mervane::core::ClipboardTextRead;
using mervane::platform::X11ClipboardText;

namespace {

class X11ClipboardTextTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* tool : { "Xvfb", "xclip" }) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is missing (scripts/install-deps.sh installs it)";
        }
        // The server writes its display number to its standard output.
        server.start(QStringLiteral("Xvfb"),
            { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("64x64x24") });
        ASSERT_TRUE(server.waitForStarted(30000));
        while (!server.canReadLine() && server.waitForReadyRead(30000)) { }
        const QByteArray number = server.readLine().trimmed();
        ASSERT_FALSE(number.isEmpty()) << "Xvfb gave no display number";
        display = ':' + number;
    }

    void TearDown() override
    {
        for (QProcess* process : { &owner, &server }) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(10000);
            }
        }
    }

    // xclip owns the clipboard with the text, in the foreground, until it is told to go.
    void own(const QByteArray& text)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
        owner.setProcessEnvironment(environment);
        owner.start(QStringLiteral("xclip"),
            { QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                QStringLiteral("-i") });
        ASSERT_TRUE(owner.waitForStarted(30000));
        owner.write(text);
        while (owner.bytesToWrite() > 0 && owner.waitForBytesWritten(30000)) { }
        owner.closeWriteChannel();
        // It owns the clipboard once it has read its input: another reader sees its targets.
        // A loaded machine can take a while to start the owner: wait for it by the clock, not by tries.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000) {
            QProcess targets;
            targets.setProcessEnvironment(environment);
            targets.start(QStringLiteral("xclip"),
                { QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                    QStringLiteral("TARGETS") });
            if (targets.waitForFinished(10000) && targets.exitCode() == 0
                && targets.readAllStandardOutput().contains("UTF8_STRING"))
                return;
            QThread::msleep(50);
        }
        FAIL() << "xclip did not take the clipboard";
    }

    QProcess server;
    QProcess owner;
    QByteArray display;
};

} // namespace

TEST_F(X11ClipboardTextTest, TextsWithinTheBoundAreReadWhole)
{
    const QByteArray small = QStringLiteral("/pictures/caf\u00e9 1.png").toUtf8();
    own(small);
    const ClipboardTextRead read = X11ClipboardText::read(display, 1024 * 1024);
    EXPECT_EQ(read.Result, ClipboardTextRead::Status::Read);
    EXPECT_EQ(read.Text, QString::fromUtf8(small));
}

TEST_F(X11ClipboardTextTest, ALargeTextArrivesInPiecesAndAboveTheBoundIsRefused)
{
    QByteArray large(3 * 1024 * 1024, 'a');
    for (qsizetype i = 0; i < large.size(); i += 97)
        large[i] = 'b';
    own(large);
    const ClipboardTextRead whole = X11ClipboardText::read(display, 4 * 1024 * 1024);
    EXPECT_EQ(whole.Result, ClipboardTextRead::Status::Read);
    EXPECT_EQ(whole.Text.toLatin1(), large);

    const ClipboardTextRead refused = X11ClipboardText::read(display, 1024 * 1024);
    EXPECT_EQ(refused.Result, ClipboardTextRead::Status::TooLarge);
    EXPECT_TRUE(refused.Text.isEmpty());
}

TEST_F(X11ClipboardTextTest, NoOwnerNoTextAndNoServer)
{
    EXPECT_EQ(X11ClipboardText::read(display, 1024).Result, ClipboardTextRead::Status::NoText);
    EXPECT_EQ(X11ClipboardText::read(":4095", 1024).Result, ClipboardTextRead::Status::Unavailable);
}
