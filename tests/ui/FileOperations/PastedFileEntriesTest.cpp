// A pasted or dropped file entry is a file or nothing. The copied-files lists of the clipboard, a
// pasted "file:" text, a dropped file, a browser's file link and a recent file that name a file in a
// folder that is gone open nothing and say so: the link the missing path holds is never fetched (a server on
// 127.0.0.1 sees no request). A "file://localhost/" entry names a local file and opens it.
#include "tests/ui/Navigation/NavigationFixture.h"

#include "core/Localization/TranslationManager.h"
#include "tests/support/TestTimeouts.h"
#include "ui/FileOperations/ClipboardPasteOperations.h"
#include "ui/FileOperations/DropPlan.h"
#include "ui/FileOperations/FileDropArea.h"
#include "ui/ViewModels/ToolTipViewModel.h"
#include "ui/Views/UC/Menus/FileHistoryMenuController.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

using namespace mervane;
using test::awaitTask;

namespace {

class PastedFileEntriesTest : public test::NavigationFixture
{
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        awaitTask(core::TranslationManager::LoadLanguageFromFileAsync(
            QStringLiteral(MERVANE_TEST_DATA_DIR "/../../data/Config/Languages/en.json")));
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        // Whoever comes is counted and sent away at once, so that a fetch ends quickly.
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                ++requests;
                socket->disconnectFromHost();
                socket->deleteLater();
            }
        });
    }

    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        NavigationFixture::TearDown();
        core::TranslationManager::InstallEmptyTranslation();
    }

    // A file whose folder is gone, named so that its path holds a link to the server.
    QString missingPathWithLink() const
    {
        return folder.filePath(QStringLiteral("gone/http://127.0.0.1:%1/evil.png").arg(server.serverPort()));
    }

    static QByteArray fileLink(const QString& path) { return QUrl::fromLocalFile(path).toEncoded(); }

    static QByteArray utf16(const QString& text)
    {
        return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    }

    QTcpServer server;
    int requests = 0;
};

struct Route
{
    const char* name;
    // Offers the link of a file and opens it as the user would.
    std::function<void(const QByteArray& link)> open;
};

} // namespace

TEST_F(PastedFileEntriesTest, AMissingFileEntryIsSaidSoAndTheLinkInItsPathIsNeverFetched)
{
    const auto paste = [this](std::unique_ptr<QMimeData> data) {
        QGuiApplication::clipboard()->setMimeData(data.release());
        awaitTask(ui::ClipboardPasteOperations::Paste(vm.get()));
    };
    const auto drop = [this](std::unique_ptr<QMimeData> data) {
        awaitTask(ui::FileDropArea::Drop(ui::DropPlan::forDrop(*data, false), vm.get()));
    };
    const Route routes[] = {
        { "pasted, GNOME's list of copied files",
            [&](const QByteArray& link) {
                auto data = std::make_unique<QMimeData>();
                data->setData(QStringLiteral("x-special/gnome-copied-files"), "copy\n" + link);
                paste(std::move(data));
            } },
        { "pasted, a URI list",
            [&](const QByteArray& link) {
                auto data = std::make_unique<QMimeData>();
                data->setData(QStringLiteral("text/uri-list"), link + "\r\n");
                paste(std::move(data));
            } },
        { "pasted, the link as text",
            [&](const QByteArray& link) {
                auto data = std::make_unique<QMimeData>();
                data->setText(QString::fromUtf8(link));
                paste(std::move(data));
            } },
        { "dropped from a file manager",
            [&](const QByteArray& link) {
                auto data = std::make_unique<QMimeData>();
                data->setData(QStringLiteral("text/uri-list"), link + "\r\n");
                drop(std::move(data));
            } },
        { "opened from the recent-files list",
            [&](const QByteArray& link) {
                ui::FileHistoryMenuController history;
                history.setViewModel(vm.get());
                history.open(QUrl::fromEncoded(link).toLocalFile());
            } },
        { "dropped from a browser",
            [&](const QByteArray& link) {
                auto data = std::make_unique<QMimeData>();
                data->setData(
                    QStringLiteral("text/x-moz-url"), utf16(QString::fromUtf8(link) + QStringLiteral("\nA title")));
                drop(std::move(data));
            } },
    };
    const QString missing = missingPathWithLink();
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        vm->ToolTip()->setMessage(QString());
        route.open(fileLink(missing));
        EXPECT_TRUE(test::waitFor([&] { return !message().isEmpty(); }));
        EXPECT_EQ(message(), ui::ImageLoader::missingFileMessage(missing));
        EXPECT_TRUE(message().contains(QStringLiteral("no file or folder by that name"))) << qPrintable(message());
        // Time for a fetch to come, had one been started.
        QTest::qWait(test::scaled(200));
        EXPECT_EQ(requests, 0);
        EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());
    }
}

TEST_F(PastedFileEntriesTest, ALocalhostEntryOpensTheLocalFile)
{
    const QString path = folder.write(QStringLiteral("pictures/a b.jpg"), "a");
    const QByteArray link = "file://localhost" + QUrl::fromLocalFile(path).toEncoded().mid(7);
    ASSERT_TRUE(link.startsWith("file://localhost/"));
    for (const char* format : { "x-special/gnome-copied-files", "text/uri-list" }) {
        SCOPED_TRACE(format);
        NavigationManager::reset();
        vm->Orvixer()->setFileInfo(QFileInfo());
        auto data = std::make_unique<QMimeData>();
        data->setData(QString::fromLatin1(format), QByteArrayView(format).startsWith("x-") ? "copy\n" + link : link);
        QGuiApplication::clipboard()->setMimeData(data.release());
        awaitTask(ui::ClipboardPasteOperations::Paste(vm.get()));
        EXPECT_TRUE(test::waitFor([&] { return shown() == QStringLiteral("a b.jpg"); })) << qPrintable(shown());
        EXPECT_EQ(vm->Orvixer()->FileInfo().absoluteFilePath(), path);
    }
}

TEST_F(PastedFileEntriesTest, FurtherPastedFilesThatAreMissingStartNoWindow)
{
    const QString first = folder.write(QStringLiteral("a.jpg"), "a");
    const QString missing = missingPathWithLink();
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("text/uri-list"), fileLink(first) + "\r\n" + fileLink(missing) + "\r\n");
    QGuiApplication::clipboard()->setMimeData(data.release());
    vm->ToolTip()->setMessage(QString());
    awaitTask(ui::ClipboardPasteOperations::Paste(vm.get()));
    EXPECT_EQ(shown(), QStringLiteral("a.jpg"));
    EXPECT_TRUE(test::waitFor([&] { return message() == ui::ImageLoader::missingFileMessage(missing); }))
        << qPrintable(message());
    EXPECT_EQ(requests, 0);
}
