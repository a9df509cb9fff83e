#include "LocalHttpServer.h"
#include "tests/support/AwaitTask.h"

#include "core/FileHandling/DownloadError.h"
#include "core/FileHandling/HttpManager.h"
#include "core/FileHandling/LinkUserInfo.h"
#include "core/FileHandling/TemporaryFolders.h"
#include "core/Localization/TranslationManager.h"

#include "tests/support/TestFolders.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace mervane::core;
using mervane::test::LocalHttpServer;

namespace {

constexpr int imageSize = 200'000;

void serve(const QByteArray& path, QTcpSocket* socket)
{
    if (path == "/img.png?size=large" || path == "/img.png")
        LocalHttpServer::respond(socket, 200, "OK", LocalHttpServer::body(imageSize));
    else if (path == "/nolength.png")
        LocalHttpServer::respond(socket, 200, "OK", LocalHttpServer::body(5000), false);
    else if (path == "/broken.png")
        LocalHttpServer::respond(socket, 500, "Internal Server Error", "oops");
    else if (path == "/teapot.png")
        LocalHttpServer::respond(socket, 418, "I'm a teapot", "tea");
    else if (path == "/cut.png") {
        // Announces more than it sends, then hangs up.
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + LocalHttpServer::body(1000));
        socket->disconnectFromHost();
    } else if (path == "/stall.png") {
        // Sends a part and keeps the connection open.
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n" + LocalHttpServer::body(100'000));
    } else if (path == "/huge.png") {
        // Announces a petabyte and would keep sending.
        LocalHttpServer::stream(socket, "HTTP/1.1 200 OK\r\nContent-Length: 1000000000000000\r\n\r\n",
            LocalHttpServer::body(65536), 64 << 20);
    } else if (path == "/endless.png") {
        // No length, and a body far longer than any test limit.
        LocalHttpServer::stream(socket, "HTTP/1.1 200 OK\r\n\r\n", LocalHttpServer::body(65536), 256 << 20);
    } else if (path == "/drip.png") {
        // A byte at a time: the whole body would take four seconds.
        LocalHttpServer::drip(socket, "HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\n", LocalHttpServer::body(400),
            std::chrono::milliseconds(10));
    } else if (path == "/drip-headers.png") {
        LocalHttpServer::drip(
            socket, "HTTP/1.1 200 OK\r\n", QByteArray("X-Filler: a\r\n").repeated(30), std::chrono::milliseconds(10));
    } else if (path == "/gzip.png" || path == "/identity.png") {
        const QByteArray coding = path == "/gzip.png" ? "gzip" : "Identity";
        const QByteArray body
            = path == "/gzip.png" ? qCompress(LocalHttpServer::body(2000)) : LocalHttpServer::body(2000);
        socket->write("HTTP/1.1 200 OK\r\nContent-Encoding: " + coding
            + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    } else if (path == "/chunked.png") {
        socket->write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                      "7;note=x\r\nchunked\r\n1\r\n \r\n4\r\nbody\r\n0\r\nX-Trailer: t\r\n\r\n");
        socket->disconnectFromHost();
    } else if (path == "/moved.png") {
        socket->write("HTTP/1.1 302 Found\r\nLocation: /img.png\r\nContent-Length: 0\r\n\r\n");
        socket->disconnectFromHost();
    } else if (path == "/loop.png") {
        socket->write("HTTP/1.1 301 Moved Permanently\r\nLocation: loop.png\r\nContent-Length: 0\r\n\r\n");
        socket->disconnectFromHost();
    } else
        LocalHttpServer::respond(socket, 404, "Not Found", "no such file");
}

struct Progress
{
    std::optional<qint64> total;
    qint64 done = 0;
    std::optional<double> percentage;
    int events = 0;
};

class DownloadTest : public testing::Test
{
protected:
    void TearDown() override
    {
        for (const QString& folder : madeFolders)
            TemporaryFolders::remove(folder);
    }

    QString download(const QString& url, Progress* progress = nullptr, std::stop_token token = {})
    {
        HttpManager::ProgressChangedHandler handler;
        if (progress) {
            handler = [progress](std::optional<qint64> total, qint64 done, std::optional<double> percentage) {
                *progress = Progress { total, done, percentage, progress->events + 1 };
            };
        }
        const QString path = mervane::test::awaitTask(HttpManager::DownloadFileAsync(url, handler, token));
        madeFolders.append(QFileInfo(path).absolutePath());
        return path;
    }

    // Runs a download that must fail and returns its error.
    DownloadError failure(const QString& url, std::function<void()> onProgress = {}, std::stop_token token = {})
    {
        try {
            HttpManager::ProgressChangedHandler handler;
            if (onProgress)
                handler = [onProgress](std::optional<qint64>, qint64, std::optional<double>) { onProgress(); };
            const QString path = mervane::test::awaitTask(HttpManager::DownloadFileAsync(url, handler, token));
            madeFolders.append(QFileInfo(path).absolutePath());
        } catch (const DownloadError& error) {
            return error;
        }
        ADD_FAILURE() << "the download of " << qPrintable(url) << " succeeded";
        return DownloadError(DownloadError::Kind::Unexpected, {});
    }

    int tempFolderCount() const
    {
        return int(QDir(privateTemp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).size());
    }

    // Downloads go below a temporary folder of this test alone.
    mervane::test::TempFolder privateTemp;
    mervane::test::ScopedEnv tmpdir { "TMPDIR", privateTemp.path().toUtf8() };
    LocalHttpServer server { serve };
    QStringList madeFolders;
};

TEST_F(DownloadTest, DownloadsIntoANewFolderNamedAfterTheLink)
{
    Progress progress;
    const QString path = download(server.url(QStringLiteral("/img.png?size=large")), &progress);
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("img.png"));
    EXPECT_TRUE(path.startsWith(privateTemp.path() + QLatin1Char('/')));
    EXPECT_EQ(tempFolderCount(), 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), LocalHttpServer::body(imageSize));
    EXPECT_GE(progress.events, 3); // at least three 81,920-byte chunks
    EXPECT_EQ(progress.total, std::optional<qint64>(imageSize));
    EXPECT_EQ(progress.done, imageSize);
    ASSERT_TRUE(progress.percentage.has_value());
    EXPECT_DOUBLE_EQ(*progress.percentage, 100.0);
}

TEST_F(DownloadTest, WithoutLengthOnlyTheByteCountIsReported)
{
    Progress progress;
    const QString path = download(server.url(QStringLiteral("/nolength.png")), &progress);
    EXPECT_EQ(QFileInfo(path).size(), 5000);
    EXPECT_FALSE(progress.total.has_value());
    EXPECT_FALSE(progress.percentage.has_value());
    EXPECT_EQ(progress.done, 5000);
    EXPECT_EQ(HttpManager::GetProgressDisplay(progress.total, progress.done, progress.percentage, "done"), QString());
}

TEST_F(DownloadTest, ALinkInsideASentenceDownloadsTheLinkAlone)
{
    const QString sentence
        = QStringLiteral("have a look at ") + server.url(QStringLiteral("/img.png")) + QStringLiteral(", thanks");
    const HttpDownload client = HttpManager::GetDownloadClient(sentence);
    madeFolders.append(QFileInfo(client.DownloadPath).absolutePath());
    EXPECT_EQ(client.Downloader->downloadUrl(), server.url(QStringLiteral("/img.png")));
    EXPECT_EQ(QFileInfo(client.DownloadPath).fileName(), QStringLiteral("img.png"));
    const QString path = download(sentence);
    EXPECT_EQ(QFileInfo(path).size(), imageSize);
}

TEST_F(DownloadTest, FailuresNameTheLinkAndLeaveNothing)
{
    const int foldersBefore = tempFolderCount();
    struct Case
    {
        QString url;
        DownloadError::Cause cause;
        QString ending;
    } const cases[] = {
        { server.url(QStringLiteral("/missing.png")), DownloadError::Cause::NotFound,
            QStringLiteral("The requested file at ") + server.url(QStringLiteral("/missing.png"))
                + QStringLiteral(" was not found.") },
        { server.url(QStringLiteral("/broken.png")), DownloadError::Cause::HttpStatus,
            QStringLiteral("Download failed with status code InternalServerError: Internal Server Error") },
        { server.url(QStringLiteral("/teapot.png")), DownloadError::Cause::HttpStatus,
            QStringLiteral("Download failed with status code 418: I'm a teapot") },
        { server.url(QStringLiteral("/cut.png")), DownloadError::Cause::Network, QString() },
        { QStringLiteral("http://127.0.0.1:%1/img.png").arg(mervane::test::closedPort()), DownloadError::Cause::Network,
            QString() },
    };
    for (const Case& c : cases) {
        const DownloadError error = failure(c.url);
        EXPECT_EQ(error.kind(), DownloadError::Kind::RequestFailed) << qPrintable(c.url);
        EXPECT_EQ(error.cause(), c.cause) << qPrintable(c.url);
        EXPECT_TRUE(
            error.message().startsWith(QStringLiteral("Failed to download file from ") + c.url + QStringLiteral(": ")))
            << qPrintable(error.message());
        EXPECT_TRUE(error.message().endsWith(c.ending)) << qPrintable(error.message());
    }
    EXPECT_EQ(tempFolderCount(), foldersBefore);
    // A text that names no link is refused once its folder is made: that folder goes too.
    EXPECT_THROW(HttpManager::GetDownloadClient(QString()), std::invalid_argument);
    // Nothing of the folders stays: no marker, no lock.
    EXPECT_EQ(
        QDir(privateTemp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

TEST_F(DownloadTest, OnlyWebLinksAreFetched)
{
    const DownloadError error = failure(QStringLiteral("file:///etc/hostname"));
    EXPECT_EQ(error.kind(), DownloadError::Kind::RequestFailed);
    EXPECT_TRUE(error.message().endsWith(QStringLiteral("Not a web link")));
}

TEST_F(DownloadTest, CancellingDuringTheCopyDeletesThePartialFile)
{
    const int foldersBefore = tempFolderCount();
    std::stop_source stop;
    const DownloadError error = failure(
        server.url(QStringLiteral("/stall.png")), [&stop] { stop.request_stop(); }, stop.get_token());
    EXPECT_EQ(error.kind(), DownloadError::Kind::Canceled);
    EXPECT_EQ(error.message(), QStringLiteral("Download was canceled"));
    EXPECT_EQ(tempFolderCount(), foldersBefore);

    // Stopped before it starts: nothing is fetched.
    std::stop_source early;
    early.request_stop();
    EXPECT_EQ(
        failure(server.url(QStringLiteral("/img.png")), {}, early.get_token()).kind(), DownloadError::Kind::Canceled);
}

TEST_F(DownloadTest, ADownloadStillRunningWhenTheProgramClosesLeavesNothingBehind)
{
    std::stop_source stop;
    bool arriving = false;
    QCoro::Task<QString> running = HttpManager::DownloadFileAsync(
        server.url(QStringLiteral("/stall.png")),
        [&arriving](std::optional<qint64>, qint64, std::optional<double>) { arriving = true; }, stop.get_token());
    QDeadlineTimer deadline(10000);
    while (!arriving && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(arriving);
    ASSERT_EQ(tempFolderCount(), 1);

    // The last step of closing.
    TemporaryFolders::removeAllHeld();
    EXPECT_EQ(
        QDir(privateTemp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

    stop.request_stop();
    EXPECT_THROW(mervane::test::awaitTask(std::move(running)), DownloadError);
}

TEST_F(DownloadTest, AnAnnouncedLengthAboveTheLimitIsRefusedBeforeReading)
{
    const int foldersBefore = tempFolderCount();
    int progressEvents = 0;
    const DownloadError error = failure(server.url(QStringLiteral("/huge.png")), [&] { ++progressEvents; });
    EXPECT_EQ(error.kind(), DownloadError::Kind::RequestFailed);
    EXPECT_EQ(error.cause(), DownloadError::Cause::TooLarge) << qPrintable(error.message());
    EXPECT_TRUE(error.message().contains(QLatin1String("larger than the download limit")))
        << qPrintable(error.message());
    EXPECT_EQ(progressEvents, 0);
    EXPECT_EQ(tempFolderCount(), foldersBefore);
}

// Runs one download with the given limits into a fresh folder and returns its error.
DownloadError limitedFailure(
    const QString& url, const DownloadLimits& limits, const QString& destination, qint64* bytesDone = nullptr)
{
    HttpClientDownloadWithProgress downloader(url, destination);
    downloader.setLimits(limits);
    if (bytesDone) {
        QObject::connect(&downloader, &HttpClientDownloadWithProgress::ProgressChanged, &downloader,
            [bytesDone](std::optional<qint64>, qint64 done, std::optional<double>) { *bytesDone = done; });
    }
    try {
        mervane::test::awaitTask(downloader.StartDownloadAsync());
    } catch (const DownloadError& error) {
        return error;
    }
    ADD_FAILURE() << "the download of " << qPrintable(url) << " succeeded";
    return DownloadError(DownloadError::Kind::Unexpected, {});
}

TEST_F(DownloadTest, ABodyWithoutLengthStopsAtTheLimit)
{
    const mervane::test::TempFolder folder;
    const QString destination = folder.filePath(QStringLiteral("endless.png"));
    DownloadLimits limits;
    limits.maxBytes = 1 << 20;
    qint64 done = 0;
    const DownloadError error = limitedFailure(server.url(QStringLiteral("/endless.png")), limits, destination, &done);
    EXPECT_EQ(error.cause(), DownloadError::Cause::TooLarge) << qPrintable(error.message());
    EXPECT_LE(done, limits.maxBytes);
    EXPECT_GT(done, 0);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(DownloadTest, TransfersWithoutRealProgressEndEarly)
{
    // The window is short here; the program's own is thirty seconds.
    DownloadLimits limits;
    limits.stallWindow = std::chrono::milliseconds(250);
    for (const char* path : { "/drip.png", "/drip-headers.png" }) {
        const mervane::test::TempFolder folder;
        const DownloadError error = limitedFailure(
            server.url(QString::fromLatin1(path)), limits, folder.filePath(QStringLiteral("slow.png")));
        EXPECT_EQ(error.kind(), DownloadError::Kind::RequestFailed) << path;
        EXPECT_EQ(error.cause(), DownloadError::Cause::Stalled) << path << ": " << qPrintable(error.message());
        EXPECT_TRUE(
            error.message().endsWith(QLatin1String("The transfer stalled: less than 1 KB arrived in 0.25 seconds")))
            << qPrintable(error.message());
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << path;
    }
}

TEST_F(DownloadTest, ABodyThatArrivesTooSlowlyOnAverageEndsAfterTheGraceTime)
{
    // The drip (100 bytes a second) passes a lenient stall rule but not the average rate.
    DownloadLimits limits;
    limits.stallMinBytes = 1;
    limits.stallWindow = std::chrono::milliseconds(250);
    limits.minAverageBytesPerSecond = 1000;
    limits.averageRateGrace = std::chrono::milliseconds(300);
    limits.paceCheckInterval = std::chrono::milliseconds(50);
    const mervane::test::TempFolder folder;
    QElapsedTimer clock;
    clock.start();
    const DownloadError error
        = limitedFailure(server.url(QStringLiteral("/drip.png")), limits, folder.filePath(QStringLiteral("slow.png")));
    EXPECT_EQ(error.cause(), DownloadError::Cause::TooSlow) << qPrintable(error.message());
    EXPECT_TRUE(error.message().contains(QLatin1String("The transfer is too slow"))) << qPrintable(error.message());
    EXPECT_LT(clock.elapsed(), 3000) << "the drip would take four seconds";
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(DownloadTest, TheWholeDownloadHasADeadlineScaledToItsAnnouncedLength)
{
    DownloadLimits limits;
    limits.stallMinBytes = 1;
    limits.minAverageBytesPerSecond = 1;
    limits.deadlineBase = std::chrono::milliseconds(300);
    limits.deadlineBytesPerSecond = 1000;
    limits.paceCheckInterval = std::chrono::milliseconds(50);
    // 300 ms, plus 400 ms for the drip's announced 400 bytes; the drip takes four seconds.
    EXPECT_EQ(limits.deadlineFor(400), std::chrono::milliseconds(700));
    EXPECT_EQ(limits.deadlineFor(std::nullopt), limits.deadlineFor(limits.maxBytes));
    EXPECT_EQ(limits.deadlineFor(limits.maxBytes * 2), limits.deadlineFor(limits.maxBytes));
    const mervane::test::TempFolder folder;
    QElapsedTimer clock;
    clock.start();
    const DownloadError error
        = limitedFailure(server.url(QStringLiteral("/drip.png")), limits, folder.filePath(QStringLiteral("late.png")));
    EXPECT_EQ(error.cause(), DownloadError::Cause::TimeLimit) << qPrintable(error.message());
    EXPECT_TRUE(error.message().endsWith(QLatin1String("The download took longer than its time limit of 0.7 seconds")))
        << qPrintable(error.message());
    EXPECT_GE(clock.elapsed(), 650);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // The program's own limits: a 100 MB picture has about an hour, every download at least two minutes.
    EXPECT_EQ(DownloadLimits {}.deadlineFor(0), std::chrono::minutes(2));
    EXPECT_GT(DownloadLimits {}.deadlineFor(100'000'000), std::chrono::minutes(50));
}

TEST_F(DownloadTest, OnlyTheFilesOwnBytesAreSaved)
{
    const mervane::test::TempFolder folder;
    const DownloadError error = limitedFailure(
        server.url(QStringLiteral("/gzip.png")), DownloadLimits {}, folder.filePath(QStringLiteral("packed.png")));
    EXPECT_EQ(error.cause(), DownloadError::Cause::Encoded) << qPrintable(error.message());
    EXPECT_TRUE(error.message().contains(QLatin1String("encoded as \"gzip\""))) << qPrintable(error.message());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // "identity" (in any letter case) is the file itself.
    const QString plain = download(server.url(QStringLiteral("/identity.png")));
    EXPECT_EQ(QFileInfo(plain).size(), 2000);
}

TEST_F(DownloadTest, ALinksUserInformationIsNeverInAMessage)
{
    QUrl link(server.url(QStringLiteral("/missing.png")));
    link.setUserInfo(QStringLiteral("alice:s3cret"));
    const DownloadError error = failure(link.toString());
    EXPECT_EQ(error.cause(), DownloadError::Cause::NotFound);
    EXPECT_FALSE(error.message().contains(QLatin1String("s3cret"))) << qPrintable(error.message());
    EXPECT_FALSE(error.message().contains(QLatin1String("alice"))) << qPrintable(error.message());
    EXPECT_TRUE(error.message().contains(QLatin1String("127.0.0.1"))) << qPrintable(error.message());
}

TEST(LinkUserInfo, IsRemovedFromLinksAndNothingElse)
{
    const std::pair<const char*, const char*> rows[] = {
        { "http://alice:s3cret@host/x.png", "http://host/x.png" },
        { "https://alice@host:8080/a/b.png?q=1", "https://host:8080/a/b.png?q=1" },
        { "http://host/x.png", "http://host/x.png" },
        { "www.host.com/x.png", "www.host.com/x.png" },
        { "/home/alice/x@y.png", "/home/alice/x@y.png" },
        { "not a link", "not a link" },
    };
    for (const auto& [link, shown] : rows)
        EXPECT_EQ(LinkUserInfo::removed(QString::fromLatin1(link)), QString::fromLatin1(shown)) << link;
}

TEST_F(DownloadTest, EndlessHeaderLinesEndAtTheHeaderLimitAndCloseTheConnection)
{
    bool serverSawTheEnd = false;
    const LocalHttpServer endless([&serverSawTheEnd](const QByteArray&, QTcpSocket* socket) {
        QObject::connect(socket, &QTcpSocket::disconnected, [&serverSawTheEnd] { serverSawTheEnd = true; });
        // Header lines as fast as the client takes them, for as long as it takes them.
        LocalHttpServer::stream(socket, "HTTP/1.1 200 OK\r\n", "X-Filler: " + QByteArray(1000, 'a') + "\r\n", -1);
    });
    const mervane::test::TempFolder folder;
    const DownloadError error = limitedFailure(
        endless.url(QStringLiteral("/headers.png")), DownloadLimits {}, folder.filePath(QStringLiteral("h.png")));
    EXPECT_EQ(error.cause(), DownloadError::Cause::Network);
    EXPECT_TRUE(error.message().endsWith(QLatin1String("The response's header is larger than 65536 bytes")))
        << qPrintable(error.message());
    // The connection is closed, not left open for the server to keep feeding.
    QDeadlineTimer deadline(std::chrono::seconds(30));
    while (!serverSawTheEnd && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(serverSawTheEnd);
}

TEST_F(DownloadTest, ChunkedBodiesAndRedirectsAreFollowed)
{
    const QString chunked = download(server.url(QStringLiteral("/chunked.png")));
    QFile file(chunked);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("chunked body"));

    const QString moved = download(server.url(QStringLiteral("/moved.png")));
    EXPECT_EQ(QFileInfo(moved).fileName(), QStringLiteral("moved.png"));
    EXPECT_EQ(QFileInfo(moved).size(), imageSize);

    const DownloadError loop = failure(server.url(QStringLiteral("/loop.png")));
    EXPECT_EQ(loop.cause(), DownloadError::Cause::Network);
    EXPECT_TRUE(loop.message().endsWith(QLatin1String("Too many redirects"))) << qPrintable(loop.message());
}

TEST_F(DownloadTest, ACancelLandsWithinAChunkOfBeingAsked)
{
    // The stop is asked from the event loop, as a button would ask it, while the body streams in.
    const mervane::test::TempFolder folder;
    const QString destination = folder.filePath(QStringLiteral("endless.png"));
    HttpClientDownloadWithProgress downloader(server.url(QStringLiteral("/endless.png")), destination);
    std::stop_source stop;
    qint64 done = 0;
    std::optional<qint64> doneWhenAsked;
    std::optional<qint64> doneWhenStopped;
    QObject::connect(&downloader, &HttpClientDownloadWithProgress::ProgressChanged, &downloader,
        [&](std::optional<qint64>, qint64 bytes, std::optional<double>) {
            done = bytes;
            if (doneWhenAsked)
                return;
            doneWhenAsked = bytes;
            QMetaObject::invokeMethod(
                &downloader,
                [&] {
                    doneWhenStopped = done;
                    stop.request_stop();
                },
                Qt::QueuedConnection);
        });
    try {
        mervane::test::awaitTask(downloader.StartDownloadAsync(stop.get_token()));
        ADD_FAILURE() << "the download was not cancelled";
    } catch (const DownloadError& error) {
        EXPECT_EQ(error.kind(), DownloadError::Kind::Canceled) << qPrintable(error.message());
    }
    ASSERT_TRUE(doneWhenStopped.has_value());
    // The event loop ran the request after at most the network layer's bounded buffer ...
    EXPECT_LE(*doneWhenStopped - *doneWhenAsked, downloader.limits().readBufferBytes + 2 * downloader.bufferSize);
    // ... and the copy ended within one chunk of it.
    EXPECT_LE(done - *doneWhenStopped, HttpClientDownloadWithProgress::bufferSize);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(DownloadTest, ADownloaderGoneMidTransferEndsCancelledAndLeavesNoFile)
{
    const mervane::test::TempFolder folder;
    const QString destination = folder.filePath(QStringLiteral("stall.png"));
    auto downloader
        = std::make_unique<HttpClientDownloadWithProgress>(server.url(QStringLiteral("/stall.png")), destination);
    bool arriving = false;
    QObject::connect(downloader.get(), &HttpClientDownloadWithProgress::ProgressChanged, downloader.get(),
        [&arriving](std::optional<qint64>, qint64, std::optional<double>) { arriving = true; });
    QCoro::Task<void> running = downloader->StartDownloadAsync();
    QDeadlineTimer deadline(10000);
    while (!arriving && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(arriving);

    // Its owner goes while the server holds the rest of the body back.
    downloader.reset();
    try {
        mervane::test::awaitTask(std::move(running));
        ADD_FAILURE() << "the download went on without its downloader";
    } catch (const DownloadError& error) {
        EXPECT_EQ(error.kind(), DownloadError::Kind::Canceled) << qPrintable(error.message());
    }
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(DownloadTest, AnExistingDestinationIsReplacedOnlyBySuccess)
{
    const mervane::test::TempFolder folder;
    const QString destination = folder.write(QStringLiteral("sub/target.png"), "old");
    HttpClientDownloadWithProgress good(server.url(QStringLiteral("/img.png")), destination);
    mervane::test::awaitTask(good.StartDownloadAsync());
    EXPECT_EQ(folder.read(QStringLiteral("sub/target.png")), LocalHttpServer::body(imageSize));

    folder.write(QStringLiteral("sub/target.png"), "old");
    HttpClientDownloadWithProgress bad(server.url(QStringLiteral("/cut.png")), destination);
    EXPECT_THROW(mervane::test::awaitTask(bad.StartDownloadAsync()), DownloadError);
    EXPECT_EQ(folder.read(QStringLiteral("sub/target.png")), QByteArray("old"));
    EXPECT_EQ(QDir(folder.filePath(QStringLiteral("sub"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(DownloadTest, DisposeReleasesTheClientOnce)
{
    auto client = std::make_unique<HttpClient>();
    const QPointer<HttpClient> watched = client.get();
    HttpClientDownloadWithProgress downloader(
        server.url(QStringLiteral("/img.png")), QStringLiteral("/tmp/x.png"), std::move(client));
    downloader.Dispose();
    downloader.Dispose();
    EXPECT_TRUE(downloader.isDisposed());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    EXPECT_THROW(mervane::test::awaitTask(downloader.StartDownloadAsync()), DownloadError);
}

TEST(HttpManager, MissingArgumentsAreNamed)
{
    try {
        HttpClientDownloadWithProgress(QString(), QStringLiteral("/tmp/a.png"));
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "downloadUrl");
    }
    try {
        HttpClientDownloadWithProgress(QStringLiteral("http://a/b.png"), QString());
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "destinationFilePath");
    }
}

TEST(HttpManager, DestinationsWithoutFolderAreRefused)
{
    try {
        HttpManager::GetDownloadClient(QStringLiteral("http://a/b.png"), QStringLiteral("b.png"));
        ADD_FAILURE();
    } catch (const DownloadError& error) {
        EXPECT_EQ(error.kind(), DownloadError::Kind::Unexpected);
        EXPECT_EQ(error.message(), QStringLiteral("UnexpectedError"));
    }
    const mervane::test::TempFolder folder;
    const QString destination = folder.filePath(QStringLiteral("new/inner/b.png"));
    const HttpDownload download = HttpManager::GetDownloadClient(QStringLiteral("http://a/b.png"), destination);
    EXPECT_EQ(download.DownloadPath, destination);
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("new/inner"))).isDir());
}

TEST(HttpManager, SafeFileNames)
{
    struct Case
    {
        const char* url;
        const char* name; // nullptr: the dated fallback
    } const cases[] = {
        { "https://example.com/pics/img.png?size=large", "img.png" },
        { "https://example.com/pics/img.png#part", "img.png#part" },
        { "https://example.com/pics/", nullptr },
        { "https://example.com/a:b.png", nullptr },
        { "https://example.com/a*b.png", nullptr },
        { "https://example.com/..", nullptr },
        { "https://example.com/.", nullptr },
        { "https://example.com/x\\y.png", "y.png" },
        { "https://example.com/?q=1", nullptr },
        { "https://example.com/%20", "%20" },
    };
    for (const Case& c : cases) {
        const QString name = HttpManager::GetSafeFileName(QString::fromLatin1(c.url));
        if (c.name) {
            EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.url;
        } else {
            EXPECT_TRUE(name.startsWith(QStringLiteral("download_"))) << c.url;
            EXPECT_EQ(name.size(), 24) << qPrintable(name);
            EXPECT_FALSE(name.contains(QLatin1Char('.')));
        }
    }
}

TEST(HttpManager, ProgressText)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString complete = QStringLiteral("complete");
    EXPECT_EQ(HttpManager::GetProgressDisplay(3145728, 1572864, 50.0, complete),
        QStringLiteral("1.5 MB/3 MB (50% complete)"));
    EXPECT_EQ(HttpManager::GetProgressDisplay(100, 33, 33.99, complete), QStringLiteral("33 B/100 B (33% complete)"));
    EXPECT_EQ(
        HttpManager::GetProgressDisplay(100, 33, std::nan(""), complete), QStringLiteral("33 B/100 B (0% complete)"));
    EXPECT_EQ(HttpManager::GetProgressDisplay(1, 1, 1e12, complete), QStringLiteral("1 B/1 B (2147483647% complete)"));
    EXPECT_EQ(HttpManager::GetProgressDisplay(std::nullopt, 1, 1.0, complete), QString());
    EXPECT_EQ(HttpManager::GetProgressDisplay(1, std::nullopt, 1.0, complete), QString());
    EXPECT_EQ(HttpManager::GetProgressDisplay(1, 1, std::nullopt, complete), QString());
    QLocale::setDefault(previous);
}

TEST(HttpManager, TranslatedTexts)
{
    const mervane::test::TempFolder folder;
    const QString language = folder.write(
        QStringLiteral("nl.json"), R"({"PercentComplete":"voltooid","UnexpectedError":"Er ging iets mis"})");
    mervane::test::awaitTask(TranslationManager::LoadLanguageFromFileAsync(language));
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString progress = HttpManager::GetProgressDisplay(3145728, 1572864, 50.0);
    QLocale::setDefault(previous);
    QString unexpected;
    try {
        HttpManager::GetDownloadClient(QStringLiteral("http://a/b.png"), QStringLiteral("b.png"));
    } catch (const DownloadError& error) {
        unexpected = error.message();
    }
    TranslationManager::InstallEmptyTranslation();
    EXPECT_EQ(progress, QStringLiteral("1.5 MB/3 MB (50% voltooid)"));
    EXPECT_EQ(unexpected, QStringLiteral("Er ging iets mis"));
}

} // namespace
