// The recovery chain after a failed load, the start-up menu, reloading and re-sorting the list.
#include "NavigationFixture.h"
#include "TestArchives.h"
#include "tests/support/TestTimeouts.h"

#include "core/FileHandling/SortFilesBy.h"
#include "core/Localization/TranslationManager.h"
#include "core/Localization/TranslationViewModel.h"
#include "ui/Navigation/ErrorHandling.h"
#include "ui/Navigation/FileListManager.h"

#include <QFile>
#include <thread>

using namespace mervane;
using test::awaitTask;
using ui::ErrorHandling;
using ui::NavigationManager;

namespace {

using View = ui::MainWindowViewModel::ViewKind;

class RecoveryTest : public test::NavigationFixture
{
protected:
    View view() const { return vm->MainWindow()->CurrentView(); }
};

TEST_F(RecoveryTest, StartUpMenuResetsTheWindow)
{
    const QStringList files = makeFiles(3);
    open(files.at(1));
    vm->MainWindow()->setIsLoadingIndicatorShown(true);
    vm->MainWindow()->setIsFileMenuVisible(true);
    ui::settings::window().AutoFit = true;
    ErrorHandling::ShowStartUpMenu(vm.get());
    EXPECT_EQ(view(), View::StartUpMenu);
    EXPECT_EQ(vm->Orvixer()->GalleryWidth(), 450);
    EXPECT_EQ(vm->Orvixer()->GetIndex(), 0);
    EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());
    EXPECT_FALSE(vm->MainWindow()->IsFileMenuVisible());
    EXPECT_EQ(window.taskbar, QStringLiteral("stopped"));
    EXPECT_EQ(vm->Gallery()->GalleryMode(), ui::GalleryMode::Closed);
    EXPECT_TRUE(mervane::test::waitFor([&] { return NavigationManager::GetCount() == 0; }, 5000));
    EXPECT_FALSE(NavigationManager::CanNavigate(vm.get()));
    // A second call keeps the menu and repeats the resets.
    vm->MainWindow()->setIsLoadingIndicatorShown(true);
    ErrorHandling::ShowStartUpMenu(vm.get());
    EXPECT_EQ(view(), View::StartUpMenu);
    EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());
}

TEST_F(RecoveryTest, StartUpMenuFromAWorkerThreadIsPosted)
{
    std::thread worker([vm = vm.get()] { ErrorHandling::ShowStartUpMenu(vm); });
    worker.join();
    EXPECT_NE(view(), View::StartUpMenu) << "not before the GUI thread gets to it";
    EXPECT_TRUE(mervane::test::waitFor([&] { return view() == View::StartUpMenu; }, 5000));
}

TEST_F(RecoveryTest, AMessageOfALanguageFileWaitsForTheLanguage)
{
    // The first listing can end before the language file has been read.
    core::TranslationManager::InstallEmptyTranslation();
    core::TranslationManager::ExpectLanguage();
    ErrorHandling::ShowTranslatedMessage(
        vm.get(), [] { return core::TranslationManager::GetTranslation(QStringLiteral("FileNamesNotUtf8")); });
    EXPECT_EQ(message(), QString());
    awaitTask(core::TranslationManager::LoadLanguageFromFileAsync(
        QStringLiteral(MERVANE_TEST_DATA_DIR "/../../data/Config/Languages/en.json")));
    vm->Translation()->UpdateLanguage();
    EXPECT_TRUE(mervane::test::waitFor(
        [&] {
            return message()
                == QStringLiteral("Some files in this folder cannot be opened: their names are not UTF-8 text.");
        },
        3000))
        << message().toStdString();
    // Said once, not at every change of language; with the language in force, at once.
    vm->ToolTip()->setMessage(QString());
    vm->Translation()->UpdateLanguage();
    QTest::qWait(50);
    EXPECT_EQ(message(), QString());
    ErrorHandling::ShowTranslatedMessage(
        vm.get(), [] { return core::TranslationManager::GetTranslation(QStringLiteral("NoImages")); });
    EXPECT_EQ(message(), QStringLiteral("No images found"));
    core::TranslationManager::InstallEmptyTranslation();
}

TEST_F(RecoveryTest, RecoveryChain)
{
    // A list to navigate: the current file is shown again from disk.
    const QStringList files = makeFiles(5);
    open(files.at(0));
    const int decodes = decoder->count(QStringLiteral("00.jpg"));
    awaitTask(ErrorHandling::ReloadAsync(vm.get()));
    EXPECT_EQ(shown(), QStringLiteral("00.jpg"));
    EXPECT_GT(decoder->count(QStringLiteral("00.jpg")), decodes) << "decoded again from disk";
    EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());

    // No list: the newest history entry whose file exists.
    ErrorHandling::ShowStartUpMenu(vm.get());
    EXPECT_TRUE(mervane::test::waitFor([&] { return !NavigationManager::CanNavigate(vm.get()); }, 5000));
    history.entries = { files.at(1) };
    awaitTask(ErrorHandling::ReloadAsync(vm.get()));
    EXPECT_EQ(shown(), QStringLiteral("01.jpg"));
    EXPECT_TRUE(NavigationManager::CanNavigate(vm.get()));

    // No list and a history entry whose file is gone: the start-up menu, the entry kept.
    ErrorHandling::ShowStartUpMenu(vm.get());
    EXPECT_TRUE(mervane::test::waitFor([&] { return !NavigationManager::CanNavigate(vm.get()); }, 5000));
    history.entries = { folder.filePath(QStringLiteral("gone.jpg")) };
    awaitTask(ErrorHandling::ReloadAsync(vm.get()));
    EXPECT_EQ(view(), View::StartUpMenu);
    EXPECT_EQ(history.entries.size(), 1);
    EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());
}

TEST_F(RecoveryTest, ARecoveryNeverGoesRound)
{
    // The newest history entry is an archive that no longer extracts; its failure would recover by
    // opening the same entry again.
    const QString broken = folder.write(QStringLiteral("broken.cbz"), "not an archive");
    history.entries = { broken };
    awaitTask(ErrorHandling::ReloadAsync(vm.get()));
    EXPECT_EQ(view(), View::StartUpMenu);
    EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());
}

TEST_F(RecoveryTest, QuickReloadShowsNewContentOfTheSameFile)
{
    const QStringList files = makeFiles(5);
    open(files.at(1));
    QFile::remove(files.at(1));
    QFile::copy(files.at(0), files.at(1));
    const int decodes = decoder->count(QStringLiteral("01.jpg"));
    awaitTask(NavigationManager::QuickReload());
    EXPECT_GT(decoder->count(QStringLiteral("01.jpg")), decodes) << "decoded again, not taken from the cache";
    EXPECT_EQ(shown(), QStringLiteral("01.jpg"));
}

TEST_F(RecoveryTest, ReSortingKeepsTheShownFile)
{
    // Sizes: 00 is the largest, 02 the smallest.
    folder.write(QStringLiteral("00.jpg"), QByteArray(300, 'x'));
    folder.write(QStringLiteral("01.jpg"), QByteArray(200, 'x'));
    folder.write(QStringLiteral("02.jpg"), QByteArray(100, 'x'));
    open(folder.filePath(QStringLiteral("01.jpg")));
    awaitTask(ui::FileListManager::UpdateFileList(&platform, vm.get(), core::SortFilesBy::FileSize));
    EXPECT_EQ(ui::settings::sorting().SortPreference, static_cast<int>(core::SortFilesBy::FileSize));
    EXPECT_EQ(test::fileNames(NavigationManager::GetCollection()),
        (QStringList { QStringLiteral("02.jpg"), QStringLiteral("01.jpg"), QStringLiteral("00.jpg") }));
    EXPECT_EQ(shown(), QStringLiteral("01.jpg"));
    EXPECT_EQ(currentIndex(), 1);
    // The cache follows the new order: the next step shows the new neighbour, decoded as itself.
    awaitTask(NavigationManager::Navigate(true, vm.get()));
    EXPECT_EQ(shown(), QStringLiteral("00.jpg"));
    EXPECT_EQ(shownPicture(), QStringLiteral("00.jpg"));

    awaitTask(ui::FileListManager::UpdateFileList(&platform, vm.get(), false));
    EXPECT_FALSE(ui::settings::sorting().Ascending);
    EXPECT_EQ(currentIndex(), 0);

    // Without a list only the setting changes.
    NavigationManager::reset();
    awaitTask(ui::FileListManager::UpdateFileList(&platform, vm.get(), core::SortFilesBy::Name));
    EXPECT_EQ(ui::settings::sorting().SortPreference, 0);
}

TEST_F(RecoveryTest, SubfoldersSwitchedOnAndOff)
{
    makeFiles(2);
    makeFiles(2, QStringLiteral("sub"));
    open(folder.filePath(QStringLiteral("01.jpg")));
    EXPECT_EQ(NavigationManager::GetCount(), 2);
    ui::settings::sorting().IncludeSubDirectories = true;
    awaitTask(NavigationManager::ReloadFileListAsync());
    EXPECT_EQ(NavigationManager::GetCount(), 4);
    EXPECT_EQ(shown(), QStringLiteral("01.jpg"));
    EXPECT_EQ(NavigationManager::GetCurrentFileName(), folder.filePath(QStringLiteral("01.jpg")));
    ui::settings::sorting().IncludeSubDirectories = false;
    awaitTask(NavigationManager::ReloadFileListAsync());
    EXPECT_EQ(NavigationManager::GetCount(), 2);
    EXPECT_EQ(currentIndex(), 1);
}

TEST_F(RecoveryTest, LoadingWithoutAnIteratorLabelsAFileByItsName)
{
    // A file the folder listing does not take (an unknown extension) is shown alone under its name.
    const QString odd = folder.write(QStringLiteral("picture.unknownext"), "x");
    awaitTask(NavigationManager::LoadWithoutImageIterator(QFileInfo(odd), vm.get()));
    EXPECT_TRUE(vm->Orvixer()->IsSingleImage());
    EXPECT_TRUE(title().contains(QStringLiteral("picture.unknownext"))) << title().toStdString();
    EXPECT_FALSE(NavigationManager::CanNavigate(vm.get()));
}

TEST_F(RecoveryTest, LastFileCommand)
{
    // Nothing recorded and an empty history: the start-up menu.
    awaitTask(NavigationManager::LoadLastFileAsync(vm.get()));
    EXPECT_EQ(view(), View::StartUpMenu);
    // The recorded last file.
    const QStringList files = makeFiles(2);
    ui::settings::record().StartUp->LastFile = files.at(1);
    awaitTask(NavigationManager::LoadLastFileAsync(vm.get()));
    EXPECT_EQ(view(), View::ImageViewer);
    EXPECT_EQ(shown(), QStringLiteral("01.jpg"));
    // Else the newest history entry.
    NavigationManager::reset();
    ui::settings::record().StartUp->LastFile.clear();
    history.entries = { files.at(0) };
    awaitTask(NavigationManager::LoadLastFileAsync(vm.get()));
    EXPECT_EQ(shown(), QStringLiteral("00.jpg"));
}

} // namespace
