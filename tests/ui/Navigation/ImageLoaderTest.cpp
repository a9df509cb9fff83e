// Opening texts, files, folders, archives, links and base64 images in the running program: the
// route each takes, what it leaves behind, and what bad input does.
#include "NavigationFixture.h"
#include "tests/support/TestTimeouts.h"

#include "TestArchives.h"
#include "core/Imaging/MagickTemporaryFolder.h"
#include "core/Localization/TranslationManager.h"

#include "core/FileHandling/ArchiveExtraction.h"
#include "core/FileHandling/TempFileHelper.h"
#include "core/FileHandling/TemporaryFolders.h"
#include "core/Infrastructure/Async.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"

#include <QDir>
#include <QSignalSpy>
#include <QThread>

using namespace mervane;
using test::awaitTask;
using ui::NavigationManager;

namespace {

// Drives text loading from input string to visible state: a test hands a text to NavigationManager
// and then reads back the view model, the current iterator, the history and the temporary folders.
// Listings, extraction and decoding pass through replaceable hooks of the fixture, so a test can
// count them, hold them open or swap them. The simpler tests await one load before starting the
// next, and each load builds on what the previous one left. The later ones start a load, overlap
// it with another navigation or the end of the view model, and await it before judging the result.
class ImageLoaderTest : public test::NavigationFixture
{
protected:
    // Returns only once the load has finished, so the checks after it see its final state. Tests
    // that need an overlap call the loader directly and keep the task instead.
    void load(const QString& text) { awaitTask(NavigationManager::LoadPicFromStringAsync(text, vm.get())); }
    ui::MainWindowViewModel::ViewKind view() const { return vm->MainWindow()->CurrentView(); }
};

// Covers both a text of spaces and a null string. The view must remain NoView, unlike after a
// missing file, which leads to the start-up menu.
TEST_F(ImageLoaderTest, BlankTextsChangeNothing)
{
    load(QStringLiteral("   "));
    load(QString());
    EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());
    EXPECT_TRUE(vm->Orvixer()->Title().isEmpty());
    EXPECT_EQ(view(), ui::MainWindowViewModel::ViewKind::NoView);
}

TEST_F(ImageLoaderTest, FilesOfTheCurrentFolderOnlyMoveTheIterator)
{
    const QStringList files = makeFiles(4);
    // The path is wrapped in double quotes and must still open 00.jpg, so the quotes may not be
    // taken as part of the name.
    load(QLatin1Char('"') + files.at(0) + QLatin1Char('"'));
    EXPECT_EQ(shown(), QStringLiteral("00.jpg"));
    EXPECT_EQ(view(), ui::MainWindowViewModel::ViewKind::ImageViewer);
    // Both baselines are taken after the first load. The next one names 02.jpg as a file URL, and
    // an unchanged iterator and listing count show that it was resolved to the same folder.
    const auto iterator = NavigationManager::CurrentIterator();
    const int listings = platform.listings;
    load(QUrl::fromLocalFile(files.at(2)).toString());
    EXPECT_EQ(shown(), QStringLiteral("02.jpg"));
    EXPECT_EQ(NavigationManager::CurrentIterator(), iterator);
    EXPECT_EQ(platform.listings, listings) << "the folder is not listed again";

    // Another folder builds a new list.
    const QString other = folder.write(QStringLiteral("other/x.png"), "x");
    load(other);
    EXPECT_EQ(shown(), QStringLiteral("x.png"));
    EXPECT_NE(NavigationManager::CurrentIterator(), iterator);
    EXPECT_EQ(NavigationManager::GetCount(), 1);
}

TEST_F(ImageLoaderTest, MissingAndUnknownTextsAreReported)
{
    load(folder.filePath(QStringLiteral("missing.jpg")));
    EXPECT_FALSE(message().isEmpty());
    EXPECT_EQ(view(), ui::MainWindowViewModel::ViewKind::StartUpMenu) << "nothing to return to: the start-up menu";
    EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());

    // With an image shown, a bad text keeps it.
    const QStringList files = makeFiles(2);
    load(files.at(1));
    // The first failure left its message behind; without clearing it, the next check would pass on
    // the old text.
    vm->ToolTip()->setMessage(QString());
    load(QStringLiteral("no such thing at all"));
    EXPECT_FALSE(message().isEmpty());
    EXPECT_EQ(shown(), QStringLiteral("01.jpg"));
    EXPECT_EQ(view(), ui::MainWindowViewModel::ViewKind::ImageViewer);
}

TEST_F(ImageLoaderTest, UndecodableFilesAreShownAsEmptyUnderTheirOwnName)
{
    const QStringList files = makeFiles(2);
    load(files.at(0));
    ASSERT_EQ(shown(), QStringLiteral("00.jpg"));
    // The real decoder from here on: the files hold no picture it can read.
    ui::NavigationEnvironment::current().decode = &ui::NavigationEnvironment::defaultDecode;
    NavigationManager::CurrentIterator()->Clear();

    // A step onto such a file of the list: its name, no picture, never the one shown before.
    awaitTask(NavigationManager::Navigate(true, vm.get()));
    EXPECT_EQ(shown(), QStringLiteral("01.jpg"));
    EXPECT_TRUE(shownPicture().isEmpty());
    EXPECT_TRUE(vm->Orvixer()->ImageSource().value<QImage>().isNull());
    // The index counts from one: 01.jpg is the second of two files, so 2 is expected.
    EXPECT_EQ(vm->Orvixer()->GetIndex(), 2);
    EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());

    // Opened from another folder: the same, with a list of its own, and the titles and message of a
    // file that cannot be shown (never an empty size).
    const QString broken = folder.write(QStringLiteral("other/broken.png"), QByteArray(4096, '\x5a'));
    load(broken);
    EXPECT_EQ(shown(), QStringLiteral("broken.png"));
    EXPECT_TRUE(vm->Orvixer()->ImageSource().value<QImage>().isNull());
    EXPECT_EQ(NavigationManager::GetCount(), 1);
    // Compared with the translated text rather than a literal, so the check does not depend on the
    // language in use.
    EXPECT_EQ(title(), core::TranslationManager::GetTranslation(QStringLiteral("UnableToRender")));
    // Only the end of the message is fixed here, which leaves the wording before the file name
    // free to change.
    EXPECT_TRUE(message().endsWith(QStringLiteral("broken.png"))) << message().toStdString();
    EXPECT_EQ(view(), ui::MainWindowViewModel::ViewKind::ImageViewer);
    EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());
}

TEST_F(ImageLoaderTest, Folders)
{
    makeFiles(3, QStringLiteral("flat"));
    load(folder.filePath(QStringLiteral("flat")));
    EXPECT_EQ(shown(), QStringLiteral("00.jpg"));
    EXPECT_EQ(NavigationManager::GetCount(), 3);

    // Images only in subfolders: all of them, and the setting stays off.
    folder.write(QStringLiteral("deep/a/1.jpg"), "x");
    folder.write(QStringLiteral("deep/b/2.jpg"), "x");
    load(folder.filePath(QStringLiteral("deep")));
    EXPECT_EQ(NavigationManager::GetCount(), 2);
    EXPECT_FALSE(ui::settings::sorting().IncludeSubDirectories);

    // The folder does hold a file, but not an image, so this also checks that readme.txt does not
    // count as something to show.
    folder.makeDir(QStringLiteral("empty"));
    folder.write(QStringLiteral("empty/readme.txt"), "x");
    vm->ToolTip()->setMessage(QString());
    load(folder.filePath(QStringLiteral("empty")));
    EXPECT_FALSE(message().isEmpty());
    EXPECT_EQ(NavigationManager::GetCount(), 2) << "the list shown before stays";
}

// The steps depend on their order: vol1.zip, then vol2.cbz as its neighbour, then a broken archive
// while the second is in use, and last a plain file that ends the browsing.
TEST_F(ImageLoaderTest, ArchivesAreExtractedBrowsedAndCleanedUp)
{
    // A temporary folder of its own: other tests running beside it make folders in the shared one.
    const test::ScopedEnv privateTemp("TMPDIR", folder.makeDir(QStringLiteral("tmp")).toUtf8());
    const QString first = folder.filePath(QStringLiteral("vol1.zip"));
    // The entries are written out of order and with a text file among them. Expecting a.jpg first
    // and a count of 2 checks both the sorting and the leaving out of notes.txt.
    test::writeZip(first, { { "b.jpg", "x" }, { "a.jpg", "x" }, { "notes.txt", "x" } });
    const QString second = folder.filePath(QStringLiteral("vol2.cbz"));
    test::writeZip(second, { { "ch1/p1.jpg", "x" }, { "ch1/p2.jpg", "x" } });

    load(first);
    EXPECT_EQ(shown(), QStringLiteral("a.jpg"));
    EXPECT_EQ(NavigationManager::GetCount(), 2);
    // Kept as a copy because TempFolderPath() names the folder of the current archive; once
    // vol2.cbz is open, this is the only way to check that the old folder is gone.
    const QString firstFolder = core::ArchiveExtraction::TempFolderPath();
    ASSERT_FALSE(firstFolder.isEmpty());
    EXPECT_EQ(core::ArchiveExtraction::ArchivePath(), first);
    EXPECT_EQ(history.entries.last(), first) << "the archive is recorded, not its extracted images";

    // The next archive of the folder; the first one's folder goes once the second is shown.
    awaitTask(NavigationManager::NavigateBetweenArchives(true, vm.get()));
    EXPECT_EQ(shown(), QStringLiteral("p1.jpg"));
    EXPECT_EQ(core::ArchiveExtraction::ArchivePath(), second);
    EXPECT_FALSE(QFileInfo::exists(firstFolder));
    const QString secondFolder = core::ArchiveExtraction::TempFolderPath();

    // A broken archive: reported, and the archive shown so far stays in use.
    const QString broken = folder.write(QStringLiteral("broken.zip"), "PK\x03\x04 not really");
    vm->ToolTip()->setMessage(QString());
    // QDir::tempPath() follows TMPDIR on Unix, so this sees the private folder set up at the top.
    // Names are compared as sets: folders present before the broken archive cancel out, and
    // whatever remains was left by the failed extraction.
    const auto extractionFolders = [] {
        const QStringList names = QDir(QDir::tempPath()).entryList({ QStringLiteral("mervane-*") }, QDir::Dirs);
        return QSet<QString>(names.begin(), names.end());
    };
    const QSet<QString> before = extractionFolders();
    load(broken);
    EXPECT_FALSE(message().isEmpty());
    EXPECT_EQ(core::ArchiveExtraction::TempFolderPath(), secondFolder);
    EXPECT_EQ(core::ArchiveExtraction::ArchivePath(), second);
    EXPECT_TRUE(QFileInfo::exists(secondFolder));
    EXPECT_EQ(shown(), QStringLiteral("p1.jpg"));
    EXPECT_TRUE((extractionFolders() - before).isEmpty()) << "the failed extraction leaves no folder behind";

    // Anything else opened ends the browsing and deletes the folder.
    const QStringList files = makeFiles(1);
    load(files.at(0));
    EXPECT_FALSE(QFileInfo::exists(secondFolder));
    EXPECT_TRUE(core::ArchiveExtraction::TempFolderPath().isEmpty());
}

// The first archive is on show, the second is held in mid-extraction, and the third is opened over
// it. When the second finally finishes, it must change neither the picture nor the current
// archive, and its folder must go as well as the first one's.
TEST_F(ImageLoaderTest, AnExtractionOvertakenByAnotherArchiveLeavesNothingBehind)
{
    const QString first = folder.filePath(QStringLiteral("vol1.zip"));
    test::writeZip(first, { { "a.jpg", "x" } });
    // Not a format the built-in reader opens: it goes to the installed archiver, which is slow here.
    const QString slow = folder.write(QStringLiteral("vol2.7z"), "not an archive the reader knows");
    const QString third = folder.filePath(QStringLiteral("vol3.zip"));
    test::writeZip(third, { { "c.jpg", "x" } });
    load(first);
    const QString firstFolder = core::ArchiveExtraction::TempFolderPath();
    ASSERT_FALSE(firstFolder.isEmpty());

    // Atomic because the test thread sets it while a pool thread polls it.
    std::atomic<bool> finish { false };
    QString slowFolder;
    // The destination is a by-value parameter, so it stays alive while the coroutine is suspended.
    // The flag and slowFolder are captured by reference, which is why the overtaken task is
    // awaited before the test ends.
    platform.extractor = [&](QString, QString destination) -> QCoro::Task<bool> {
        slowFolder = destination;
        auto extractTask = core::runOnPool({}, [&finish, destination] {
            while (!finish)
                QThread::msleep(5);
            // Succeeds whether the folder still exists or not, so the late extraction can still
            // write b.jpg, and the cleanup then has to deal with a folder that has content.
            QDir().mkpath(destination);
            QFile image(destination + QStringLiteral("/b.jpg"));
            return image.open(QIODevice::WriteOnly) && image.write("x") == 1;
        });
        co_return co_await std::move(extractTask);
    };
    auto overtaken = NavigationManager::LoadPicFromStringAsync(slow, vm.get());
    // A known destination means the extractor has been entered. Without this wait, the third
    // archive could be opened before there was an extraction to overtake.
    ASSERT_TRUE(mervane::test::waitFor([&] { return !slowFolder.isEmpty(); }, 10000));

    // The next archive is opened while the slow one is still being extracted.
    load(third);
    EXPECT_EQ(shown(), QStringLiteral("c.jpg"));
    const QString thirdFolder = core::ArchiveExtraction::TempFolderPath();
    // Released only after the third archive is on show, so the slow extraction is certain to
    // finish late.
    finish = true;
    awaitTask(std::move(overtaken));

    EXPECT_EQ(shown(), QStringLiteral("c.jpg")) << "the overtaken archive shows nothing";
    EXPECT_EQ(core::ArchiveExtraction::TempFolderPath(), thirdFolder);
    EXPECT_EQ(core::ArchiveExtraction::ArchivePath(), third);
    EXPECT_TRUE(QFileInfo::exists(thirdFolder)) << "the archive on show keeps its folder";
    EXPECT_FALSE(QFileInfo::exists(slowFolder)) << "the overtaken extraction's folder goes";
    EXPECT_FALSE(QFileInfo::exists(firstFolder)) << "no folder of an earlier archive is left behind";
    EXPECT_EQ(history.entries.last(), third);
}

TEST_F(ImageLoaderTest, Base64Images)
{
    const QStringList files = makeFiles(2);
    // A file is opened first so that there is a path and a list to lose; on a fresh view model the
    // checks for an empty path and no navigation would prove little.
    load(files.at(0));
    // The picture is 6 by 5, and the width of 6 checked below ties what is shown to the bytes
    // carried in the text.
    const QString text
        = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(test::pngBytes(6, 5).toBase64());
    load(text);
    EXPECT_EQ(vm->Orvixer()->PixelWidth(), 6);
    EXPECT_TRUE(vm->Orvixer()->IsSingleImage());
    EXPECT_TRUE(vm->Orvixer()->FileInfo().filePath().isEmpty()) << "no file is named for it";
    EXPECT_FALSE(NavigationManager::CanNavigate(vm.get())) << "a single image has no list";
    EXPECT_EQ(window.taskbar, QStringLiteral("stopped"));
}

TEST_F(ImageLoaderTest, DownloadsAreShownAloneAndReplacedCleanly)
{
    test::OneBodyServer server(test::pngBytes(7, 3));
    const QString url = server.url(QStringLiteral("pic.png"));
    load(url);
    EXPECT_EQ(vm->Orvixer()->PixelWidth(), 7);
    EXPECT_TRUE(vm->Orvixer()->IsSingleImage());
    EXPECT_TRUE(vm->Orvixer()->Title().contains(url)) << vm->Orvixer()->Title().toStdString();
    EXPECT_EQ(history.entries.last(), url);
    // Taken before the second download, after which TempFilePath() names the new file.
    const QString downloaded = core::TempFileHelper::TempFilePath();
    EXPECT_TRUE(QFileInfo(downloaded).isFile());

    // A second download replaces the first one's file.
    load(server.url(QStringLiteral("again.png")));
    EXPECT_FALSE(QFileInfo::exists(downloaded));
    EXPECT_TRUE(QFileInfo(core::TempFileHelper::TempFilePath()).isFile());

    // Opening a file ends the use of the download: it goes, and the history works again.
    const QStringList files = makeFiles(1);
    load(files.at(0));
    EXPECT_TRUE(core::TempFileHelper::TempFilePath().isEmpty());
    EXPECT_EQ(history.entries.last(), files.at(0));
}

TEST_F(ImageLoaderTest, UnreachableLinksAreReported)
{
    const QStringList files = makeFiles(1);
    load(files.at(0));
    quint16 port = 0;
    {
        // Listening without a port number makes the system pick a free one. The server closes at
        // the end of the block, leaving a port number on which this test no longer listens.
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        port = closed.serverPort();
    }
    load(QStringLiteral("http://127.0.0.1:%1/gone.png").arg(port));
    EXPECT_FALSE(message().isEmpty());
    EXPECT_EQ(shown(), QStringLiteral("00.jpg")) << "the image shown before stays";
    EXPECT_TRUE(core::TempFileHelper::TempFilePath().isEmpty());
}

TEST_F(ImageLoaderTest, ALaterNavigationStopsADownload)
{
    const QStringList files = makeFiles(2);
    load(files.at(0));
    test::OneBodyServer stalling(test::pngBytes(5, 5), true);
    auto download = NavigationManager::LoadPicFromStringAsync(stalling.url(QStringLiteral("slow.png")), vm.get());
    // Waits with the event loop running, so the download can get under way; a plain sleep would
    // hold it up.
    QTest::qWait(300);
    awaitTask(NavigationManager::Navigate(true, vm.get()));
    // The dropped download is awaited before the checks, so that anything it might still do on its
    // way out has happened by then.
    awaitTask(std::move(download));
    EXPECT_EQ(shown(), QStringLiteral("01.jpg"));
    EXPECT_FALSE(vm->Orvixer()->IsSingleImage());
    EXPECT_TRUE(NavigationManager::CanNavigate(vm.get())) << "the list is not destroyed by the dropped download";
    EXPECT_TRUE(core::TempFileHelper::TempFilePath().isEmpty());
}

TEST_F(ImageLoaderTest, TheViewModelGoingWhileItsFolderIsListedIsLeftAlone)
{
    const QStringList files = makeFiles(3);
    platform.holdListing(true);
    auto opening = NavigationManager::LoadPicFromStringAsync(files.at(1), vm.get());
    // A counted listing shows that the load has reached the held step, so the view model ends in
    // the middle of it and not before.
    ASSERT_TRUE(mervane::test::waitFor([&] { return platform.listings > 0; }, 10000));
    endViewModel();
    // The order matters: the listing may go on only after the view model has ended, so the load
    // resumes holding a pointer it must no longer use.
    platform.holdListing(false);
    awaitTask(std::move(opening));
    EXPECT_FALSE(NavigationManager::CurrentIterator()) << "no list is made for a view model that went";
}

TEST_F(ImageLoaderTest, TheWindowClosingDuringADownloadLeavesNothingBehind)
{
    // Held by pointer because the server has to be destroyed halfway through the test, while the
    // download is still waiting on it.
    auto stalling = std::make_unique<test::OneBodyServer>(test::pngBytes(5, 5), true);
    auto download = NavigationManager::LoadPicFromStringAsync(stalling->url(QStringLiteral("slow.png")), vm.get());
    // QTcpServer makes accepted sockets its children, so the first child socket shows that the
    // download has connected.
    ASSERT_TRUE(mervane::test::waitFor([&] { return !stalling->findChildren<QTcpSocket*>().isEmpty(); }, 10000));
    endViewModel();
    // The server goes too: the download fails and comes back to a view model that is gone.
    stalling.reset();
    awaitTask(std::move(download));
    EXPECT_TRUE(core::TempFileHelper::TempFilePath().isEmpty());
    // The imaging library's folder, when it has started in this process, is the one held still.
    const bool imaging = QFileInfo(core::MagickTemporaryFolder::path()).fileName().startsWith(u"mervane-");
    // One folder is expected if the imaging library has started and none otherwise; a download
    // folder still held would raise the count by one.
    EXPECT_EQ(core::TemporaryFolders::removeAllHeld(), imaging ? 1 : 0) << "the download's folder went with it";
}

TEST_F(ImageLoaderTest, ALaterNavigationEndsTheListingOfAFolderTree)
{
    // A folder with images only below it: opened with its whole tree, which can be as large as a disk.
    for (const char* name : { "tree/a/1.jpg", "tree/b/c/2.jpg" })
        folder.write(QString::fromLatin1(name), "x");
    const QStringList files = makeFiles(2, QStringLiteral("elsewhere"));
    platform.holdListing(true);
    auto tree = NavigationManager::LoadPicFromStringAsync(folder.filePath(QStringLiteral("tree")), vm.get());
    ASSERT_TRUE(mervane::test::waitFor([&] { return platform.listings > 0; }, 10000));
    // Started while the tree's listing is still held, so the two loads truly overlap; the hold is
    // lifted only afterwards.
    auto other = NavigationManager::LoadPicFromFile(files.at(1), vm.get(), std::nullopt);
    platform.holdListing(false);
    awaitTask(std::move(other));
    awaitTask(std::move(tree));
    EXPECT_GE(platform.stoppedListings, 1) << "the overtaken listing was told to stop";
    // The tree holds 1.jpg and 2.jpg, so the name 01.jpg can only come from the other folder.
    EXPECT_EQ(shown(), QStringLiteral("01.jpg"));
    EXPECT_EQ(NavigationManager::GetCount(), 2) << "the tree's listing never replaced the newer list";
}

TEST_F(ImageLoaderTest, TwoNavigationsInQuickSuccession)
{
    const QStringList files = makeFiles(4);
    load(files.at(0));
    // The token in force before either step; it must be stopped as soon as a newer navigation
    // begins, which is checked before either task is awaited.
    const std::stop_token first = ui::ImageLoader::currentToken();
    auto one = NavigationManager::Navigate(2, vm.get());
    // The number is an index from zero, so 3 means 03.jpg, the last of the four files. Both steps
    // are started before either is awaited, and the later one must win.
    auto two = NavigationManager::Navigate(3, vm.get());
    EXPECT_TRUE(first.stop_requested());
    awaitTask(std::move(one));
    awaitTask(std::move(two));
    EXPECT_EQ(shown(), QStringLiteral("03.jpg"));

    // A caller's token stops its step although no later navigation started.
    NavigationManager::CurrentIterator()->Clear();
    decoder->hold(QStringLiteral("02.jpg"));
    // The earlier steps may already have decoded 02.jpg, so the wait below looks for a count above
    // this baseline and not merely above zero.
    const int before = decoder->count(QStringLiteral("02.jpg"));
    std::stop_source caller;
    auto stopped = NavigationManager::Navigate(false, vm.get(), caller.get_token());
    EXPECT_TRUE(mervane::test::waitFor([&] { return decoder->count(QStringLiteral("02.jpg")) > before; }, 10000));
    // The stop is requested while the decode is still held. Released first, the step could show
    // 02.jpg before the stop arrived.
    caller.request_stop();
    decoder->release(QStringLiteral("02.jpg"));
    awaitTask(std::move(stopped));
    EXPECT_EQ(shown(), QStringLiteral("03.jpg")) << "the stopped step shows nothing";
    EXPECT_FALSE(ui::ImageLoader::currentToken().stop_requested()) << "the navigation's own source goes on";
}

} // namespace
