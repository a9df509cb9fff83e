// Files created, deleted, renamed and written anew in the shown folder while it is shown, with the
// real folder watcher: the list, the title and the shown file's index follow; the cache keeps its
// decodes except of files written anew, and a shown file written anew is shown again.
#include "NavigationFixture.h"
#include "tests/support/TestTimeouts.h"

#include "core-linux/InotifyFolderWatcher.h"
#include "ui/FileOperations/ClipboardFileOperations.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <cstdio>

using namespace mervane;
using test::awaitTask;
using ui::NavigationManager;

namespace {

// Changes files on disk in a shown folder under a real inotify watcher and checks that the list,
// title, index and picture follow. The usual path is to open a file, change the folder, wait for
// the expected state, then settle and compare again. The first wait proves that a change arrives,
// and settling proves that nothing more follows it. The table tests open a new temporary folder
// for each case after NavigationManager::reset(), so one case's list and cache play no part in the
// next.
class FolderWatchTest : public test::NavigationFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, so the watcher factory assigned after it has the last word when a
        // test opens a folder.
        NavigationFixture::SetUp();
        ui::NavigationEnvironment::current().makeFolderWatcher
            = [] { return std::make_unique<platform::InotifyFolderWatcher>(); };
    }

    QStringList listed() const { return test::fileNames(NavigationManager::GetCollection()); }

    // Waits (generously) until the list has been brought in line with the disk.
    bool waitForList(const QStringList& expected)
    {
        // The whole list is compared, order included. A list that already matches returns true at
        // once, so a case that expects no change proves nothing until it has settled.
        return mervane::test::waitFor([&] { return listed() == expected; }, 10000);
    }

    // Waits until nothing changes any more: pending events are gathered and applied.
    void settle() { QTest::qWait(3 * ui::ImageIterator::ChangeGatheringDelay.count() + 200); }
};

// Writes new contents into an existing file, in place, as an editor saving over it does.
void rewrite(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    // ASSERT_TRUE returns from this helper only: the calling test goes on and then fails at its
    // own checks.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
    // QFile buffers what is written. Closing flushes it, so the new contents are in the file
    // before the caller goes on to wait for them.
    file.close();
}

// Renames a file over another one, replacing it (Qt's own renames refuse to).
void renameOver(const QString& from, const QString& to)
{
    // POSIX rename replaces an existing target in one step, so the target's name never disappears
    // from the folder in between.
    ASSERT_EQ(std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()), 0);
}

QStringList names(std::initializer_list<const char*> list)
{
    QStringList result;
    for (const char* name : list)
        result.append(QString::fromLatin1(name));
    return result;
}

// In every case d.jpg starts at index 1 of three files. The expected index is zero-based and moves
// with the files sorted before d.jpg: a new a.png makes it 2, and deleting b.jpg makes it 0.
TEST_F(FolderWatchTest, Table)
{
    struct Case
    {
        const char* what;
        // Takes the folder as an argument because the table is built before any case has its
        // folder.
        std::function<void(test::TempFolder&)> change;
        QStringList expectedList;
        QString expectedShown;
        int expectedIndex;
    };
    // The inner lambda keeps only the pointer to the name. That works because the names passed are
    // string literals, which live as long as the program.
    const auto write
        = [](const char* name) { return [name](test::TempFolder& f) { f.write(QString::fromLatin1(name), "x"); }; };
    const auto remove = [](const char* name) {
        return [name](test::TempFolder& f) { QFile::remove(f.filePath(QString::fromLatin1(name))); };
    };
    // The result of the rename is not checked here. If it fails, the list never reaches the
    // expected one and the case fails on that.
    const auto rename = [](const char* from, const char* to) {
        return [from, to](test::TempFolder& f) {
            QDir().rename(f.filePath(QString::fromLatin1(from)), f.filePath(QString::fromLatin1(to)));
        };
    };
    // The folder holds b.jpg, d.jpg and f.jpg; d.jpg is shown.
    const Case cases[] {
        { "a text file changes nothing", write("notes.txt"), names({ "b.jpg", "d.jpg", "f.jpg" }),
            QStringLiteral("d.jpg"), 1 },
        { "a subfolder changes nothing",
            [](test::TempFolder& f) {
                // z.jpg has an image's name but lies one level down, so this case covers both the
                // new directory entry and an image that must not be listed.
                f.makeDir(QStringLiteral("sub"));
                f.write(QStringLiteral("sub/z.jpg"), "x");
            },
            names({ "b.jpg", "d.jpg", "f.jpg" }), QStringLiteral("d.jpg"), 1 },
        { "a new image sorts in before the shown one", write("a.png"), names({ "a.png", "b.jpg", "d.jpg", "f.jpg" }),
            QStringLiteral("d.jpg"), 2 },
        { "a new image after the shown one", write("e.png"), names({ "b.jpg", "d.jpg", "e.png", "f.jpg" }),
            QStringLiteral("d.jpg"), 1 },
        { "another image deleted: the shown one stays", remove("b.jpg"), names({ "d.jpg", "f.jpg" }),
            QStringLiteral("d.jpg"), 0 },
        { "the shown image deleted: the one before", remove("d.jpg"), names({ "b.jpg", "f.jpg" }),
            QStringLiteral("b.jpg"), 0 },
        { "the shown image renamed to sort last", rename("d.jpg", "z.jpg"), names({ "b.jpg", "f.jpg", "z.jpg" }),
            QStringLiteral("z.jpg"), 2 },
        { "another image renamed before the shown one", rename("f.jpg", "a.jpg"), names({ "a.jpg", "b.jpg", "d.jpg" }),
            QStringLiteral("d.jpg"), 2 },
        { "an image renamed to text leaves the list", rename("f.jpg", "f.txt"), names({ "b.jpg", "d.jpg" }),
            QStringLiteral("d.jpg"), 1 },
        { "a text file renamed to an image joins it",
            [](test::TempFolder& f) {
                // Creation and rename follow each other directly, so the watcher may meet both in
                // one batch. Only the final name may be listed, which puts d.jpg at index 2, after
                // b.jpg and c.jpg.
                f.write(QStringLiteral("c.txt"), "x");
                QDir().rename(f.filePath(QStringLiteral("c.txt")), f.filePath(QStringLiteral("c.jpg")));
            },
            names({ "b.jpg", "c.jpg", "d.jpg", "f.jpg" }), QStringLiteral("d.jpg"), 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavigationManager::reset();
        test::TempFolder own;
        for (const char* name : { "b.jpg", "d.jpg", "f.jpg" })
            own.write(QString::fromLatin1(name), "x");
        open(own.filePath(QStringLiteral("d.jpg")));
        // The expected indexes below are worked out from this starting place, so a case that
        // starts elsewhere is not worth continuing.
        ASSERT_EQ(currentIndex(), 1);
        c.change(own);
        // EXPECT rather than ASSERT: after a timeout the index, title and picture are still
        // compared and reported for the same case.
        EXPECT_TRUE(waitForList(c.expectedList)) << listed().join(u' ').toStdString();
        // For the cases that change nothing, the wait above ends before any event was handled.
        // Only after this pause does the comparison below show that the event was ignored.
        settle();
        EXPECT_EQ(listed(), c.expectedList);
        EXPECT_EQ(shown(), c.expectedShown);
        EXPECT_EQ(currentIndex(), c.expectedIndex);
        // The view model holds its own index and maximum for the window, so they can lag behind
        // the navigation manager's and are checked separately.
        EXPECT_EQ(vm->Orvixer()->Index(), c.expectedIndex);
        EXPECT_EQ(vm->Orvixer()->Maximum(), c.expectedList.size());
        // The title names the shown file and its new place in the list.
        EXPECT_TRUE(title().startsWith(c.expectedShown)) << title().toStdString();
        // The title counts from one: index 2 of 4 files must read " 3/4 ". The spaces on both
        // sides keep a longer number, such as 13/4, from matching.
        EXPECT_TRUE(title().contains(QStringLiteral(" %1/%2 ").arg(c.expectedIndex + 1).arg(c.expectedList.size())))
            << title().toStdString();
        // The picture is the shown file's own (a renamed file keeps the image decoded under its old name).
        const QString picture = c.expectedShown == u"z.jpg" ? QStringLiteral("d.jpg") : c.expectedShown;
        EXPECT_EQ(shownPicture(), picture) << "never another file's image under this name";
    }
}

// The shown file of a, b and c is deleted. With b gone the list is a, c: backwards shows index 0
// and forwards index 1, the place b had. At either end there is no neighbour on that side, so
// looping wraps to the other end and without looping the nearest remaining file is shown.
TEST_F(FolderWatchTest, DeletingTheShownFileBySettings)
{
    struct Case
    {
        const char* what;
        bool backwards;
        bool looping;
        const char* deleted;
        QString expected;
    };
    const Case cases[] {
        { "backwards: the one before", true, false, "b.jpg", QStringLiteral("a.jpg") },
        { "forwards: the one after", false, false, "b.jpg", QStringLiteral("c.jpg") },
        { "the first, backwards: the new first", true, false, "a.jpg", QStringLiteral("b.jpg") },
        { "the first, backwards, looping: the last", true, true, "a.jpg", QStringLiteral("c.jpg") },
        { "the last, forwards: the new last", false, false, "c.jpg", QStringLiteral("b.jpg") },
        { "the last, forwards, looping: the first", false, true, "c.jpg", QStringLiteral("a.jpg") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavigationManager::reset();
        // Both settings are assigned in every case, before the folder is opened, so no value is
        // left over from the case before.
        ui::settings::navigation().IsNavigatingBackwardsWhenDeleting = c.backwards;
        ui::settings::ui().Looping = c.looping;
        test::TempFolder own;
        for (const char* name : { "a.jpg", "b.jpg", "c.jpg" })
            own.write(QString::fromLatin1(name), "x");
        open(own.filePath(QString::fromLatin1(c.deleted)));
        QFile::remove(own.filePath(QString::fromLatin1(c.deleted)));
        // The expected name always differs from the deleted one, so this wait cannot end before
        // the deletion has been handled.
        EXPECT_TRUE(mervane::test::waitFor([&] { return shown() == c.expected; }, 10000)) << shown().toStdString();
        EXPECT_EQ(shownPicture(), c.expected);
        EXPECT_EQ(listed().size(), 2);
    }
}

TEST_F(FolderWatchTest, DeletingTheLastFileShowsTheStartUpMenu)
{
    const QString only = folder.write(QStringLiteral("only.png"), "x");
    open(only);
    ASSERT_EQ(shown(), QStringLiteral("only.png"));
    QFile::remove(only);
    EXPECT_TRUE(mervane::test::waitFor(
        [&] { return vm->MainWindow()->CurrentView() == ui::MainWindowViewModel::ViewKind::StartUpMenu; }, 10000));
    // With no file left there is nothing to step to, and the view must not hold on to the deleted
    // picture either.
    EXPECT_FALSE(NavigationManager::CanNavigate(vm.get()));
    EXPECT_FALSE(vm->Orvixer()->ImageSource().isValid());
}

// Renaming 01.jpg to 99.jpg moves the shown file from index 1 to 2. The cache entry and the
// history entry have to move with it.
TEST_F(FolderWatchTest, RenamesCarryTheCacheAndTheHistory)
{
    const QStringList files = makeFiles(3);
    open(files.at(1));
    const auto iterator = NavigationManager::CurrentIterator();
    EXPECT_TRUE(history.entries.contains(files.at(1)));
    // Taken before the rename, as the figure the final count is compared with.
    const int decodes = decoder->count(QStringLiteral("01.jpg"));
    const QString renamed = folder.filePath(QStringLiteral("99.jpg"));
    ASSERT_TRUE(QDir().rename(files.at(1), renamed));
    EXPECT_TRUE(waitForList(names({ "00.jpg", "02.jpg", "99.jpg" })));
    settle();
    EXPECT_EQ(currentIndex(), 2);
    EXPECT_TRUE(history.entries.contains(renamed));
    EXPECT_FALSE(history.entries.contains(files.at(1)));
    // The decoded image moved with its file: showing it again decodes nothing.
    const auto entry = iterator->GetPreLoadValue(2);
    // Must stop the test here, since the entry is dereferenced on the next line.
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->ImageModel()->FileInfo->fileName(), QStringLiteral("99.jpg"));
    // One step back to 02.jpg and one forward again, so that 99.jpg is really shown anew and not
    // merely left on screen.
    awaitTask(NavigationManager::Navigate(false, vm.get()));
    awaitTask(NavigationManager::Navigate(true, vm.get()));
    EXPECT_EQ(shown(), QStringLiteral("99.jpg"));
    // The decoder counts by file name, so a second decode would be counted under the new name.
    // Adding both names catches it whichever name it was made under.
    EXPECT_EQ(decoder->count(QStringLiteral("01.jpg")) + decoder->count(QStringLiteral("99.jpg")), decodes);
}

TEST_F(FolderWatchTest, NothingHappensWhileTheTitleIsEditedOrTheWatcherIsOff)
{
    const QStringList files = makeFiles(2);
    open(files.at(0));
    vm->MainWindow()->setIsEditableTitlebarOpen(true);
    folder.write(QStringLiteral("05.jpg"), "x");
    // The title has to stay open during this pause. Closing it earlier could let the gathered
    // event through and change the list.
    settle();
    EXPECT_EQ(listed(), names({ "00.jpg", "01.jpg" }));
    vm->MainWindow()->setIsEditableTitlebarOpen(false);

    NavigationManager::reset();
    ui::settings::navigation().IsFileWatcherEnabled = false;
    // Opening reads the folder from disk again, so 05.jpg, ignored above, is listed now: 00, 01
    // and 05 make three.
    open(files.at(0));
    folder.write(QStringLiteral("06.jpg"), "x");
    settle();
    EXPECT_EQ(listed().size(), 3) << "the list made at opening holds 05 but not 06";
}

TEST_F(FolderWatchTest, APausedWatcherDropsEventsUntilResumed)
{
    const QStringList files = makeFiles(2);
    open(files.at(0));
    const auto iterator = NavigationManager::CurrentIterator();
    iterator->pauseWatcher();
    // A second pause on top of the first: one resume must not be enough to start the watcher
    // again.
    iterator->pauseWatcher();
    folder.write(QStringLiteral("05.jpg"), "x");
    // The event for 05.jpg must have come and been dropped while the watcher is still paused, so
    // this precedes the first resume.
    settle();
    EXPECT_EQ(listed(), names({ "00.jpg", "01.jpg" }));
    iterator->resumeWatcher();
    EXPECT_TRUE(iterator->IsWatcherPaused()) << "pauses nest";
    iterator->resumeWatcher();
    EXPECT_FALSE(iterator->IsWatcherPaused());
    folder.write(QStringLiteral("06.jpg"), "x");
    // 05.jpg had its event dropped and is still expected along with 06.jpg: once the watcher runs
    // again, the list catches up with the whole folder and not just with the file last reported.
    EXPECT_TRUE(waitForList(names({ "00.jpg", "01.jpg", "05.jpg", "06.jpg" })));
}

TEST_F(FolderWatchTest, DuplicatingTheShownFileListsAndShowsTheCopyOnceAndWatchesOnAfterwards)
{
    const QStringList files = makeFiles(2);
    open(files.at(0));
    const auto iterator = NavigationManager::CurrentIterator();
    awaitTask(ui::ClipboardFileOperations::Duplicate(files.at(0), vm.get()));
    // Whatever pauses the duplication makes must be undone by the time its task ends, or later
    // changes in the folder would go unnoticed.
    EXPECT_FALSE(iterator->IsWatcherPaused());
    settle();
    // The copy may be listed by the operation and reported by the watcher too, so a double entry
    // would show here. The order is not plain character order, in which "(" would come before ".".
    EXPECT_EQ(listed(), names({ "00.jpg", "00(1).jpg", "01.jpg" }));
    EXPECT_EQ(shown(), QStringLiteral("00(1).jpg"));
    folder.write(QStringLiteral("07.jpg"), "x");
    EXPECT_TRUE(waitForList(names({ "00.jpg", "00(1).jpg", "01.jpg", "07.jpg" })));
}

TEST_F(FolderWatchTest, AFileWrittenAnewIsDecodedAgainAndShownAgainWhenShown)
{
    struct Case
    {
        const char* what;
        std::function<void(test::TempFolder&)> change;
        QString shownContents;
    };
    const Case cases[] {
        { "another program writes the shown file in place",
            [](test::TempFolder& f) { rewrite(f.filePath(QStringLiteral("d.jpg")), "d2"); }, QStringLiteral("d2") },
        { "another program writes a temporary file and renames it onto the shown one",
            [](test::TempFolder& f) {
                f.write(QStringLiteral("d.jpg.part"), "d3");
                renameOver(f.filePath(QStringLiteral("d.jpg.part")), f.filePath(QStringLiteral("d.jpg")));
            },
            QStringLiteral("d3") },
        { "a listed image renamed onto the shown one",
            [](test::TempFolder& f) {
                renameOver(f.filePath(QStringLiteral("a.jpg")), f.filePath(QStringLiteral("d.jpg")));
            },
            QStringLiteral("a1") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavigationManager::reset();
        test::TempFolder own;
        // Each file holds its own first letter and a 1, so d.jpg holds "d1" and a.jpg "a1". The
        // contents shown then tell which file, and which writing of it, was decoded.
        for (const char* name : { "a.jpg", "b.jpg", "d.jpg", "f.jpg" })
            own.write(QString::fromLatin1(name), QByteArray(name, 1) + '1');
        open(own.filePath(QStringLiteral("d.jpg")));
        ASSERT_EQ(shownContents(), QStringLiteral("d1"));
        c.change(own);
        // The name stays d.jpg throughout, so only the contents can show that the file was decoded
        // again.
        EXPECT_TRUE(mervane::test::waitFor([&] { return shownContents() == c.shownContents; }, 10000))
            << shownContents().toStdString();
        settle();
        EXPECT_EQ(shown(), QStringLiteral("d.jpg"));
        EXPECT_EQ(shownContents(), c.shownContents);
        EXPECT_TRUE(title().startsWith(QStringLiteral("d.jpg"))) << title().toStdString();
    }

    // A file that is not shown: its decode and its gallery picture are made again, when next needed.
    NavigationManager::reset();
    const QStringList files = makeFiles(3);
    open(files.at(1));
    const auto iterator = NavigationManager::CurrentIterator();
    // Both neighbours have to be cached first. Without a cached entry for 00.jpg there would be no
    // outdated decode, and the last check would prove nothing.
    ASSERT_TRUE(
        mervane::test::waitFor([&] { return iterator->GetPreLoadValue(0) && iterator->GetPreLoadValue(2); }, 10000));
    QSignalSpy batches(iterator.get(), &ui::ImageIterator::filesChanged);
    rewrite(files.at(0), "new");
    ASSERT_TRUE(mervane::test::waitFor([&] { return batches.count() > 0; }, 10000));
    // The signal's second argument lists the paths written anew.
    EXPECT_TRUE(batches.last().at(1).toStringList().contains(files.at(0))) << "the gallery makes its picture again";
    settle();
    EXPECT_EQ(shown(), QStringLiteral("01.jpg")) << "another file written anew leaves the shown one";
    awaitTask(NavigationManager::Navigate(false, vm.get()));
    EXPECT_EQ(shown(), QStringLiteral("00.jpg"));
    EXPECT_EQ(shownContents(), QStringLiteral("new"));
}

TEST_F(FolderWatchTest, AFileTheProgramReloadedAfterWritingItIsNotShownAgain)
{
    const QStringList files = makeFiles(2);
    open(files.at(0));
    // The program's own save: it writes the file, then shows it again itself.
    rewrite(files.at(0), "saved");
    awaitTask(NavigationManager::QuickReload());
    EXPECT_EQ(shownContents(), QStringLiteral("saved"));
    // Created after the reload, so the reload's own showing is not counted and the expected number
    // is zero.
    QSignalSpy shows(vm->Orvixer(), &ui::OrvixerModel::ImageSourceChanged);
    settle();
    EXPECT_EQ(shows.count(), 0) << "the watcher's report of the save showed it once more";
    EXPECT_EQ(shownContents(), QStringLiteral("saved"));
}

// Five rounds of 60 files created and 60 deleted make 600 changes, with a step after each half.
// The steps thus run while the list may be behind the disk in either direction.
TEST_F(FolderWatchTest, HundredsOfChangesDuringAWalk)
{
    const QStringList files = makeFiles(20);
    open(files.at(0));
    // Files come and go while the user walks the folder.
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 60; ++i)
            folder.write(QStringLiteral("tmp%1_%2.png").arg(round).arg(i), "x");
        awaitTask(NavigationManager::Navigate(true, vm.get()));
        for (int i = 0; i < 60; ++i)
            QFile::remove(folder.filePath(QStringLiteral("tmp%1_%2.png").arg(round).arg(i)));
        awaitTask(NavigationManager::Navigate(true, vm.get()));
    }
    // The temporary files are all .png, so the .jpg files on disk are exactly the list to end
    // with.
    EXPECT_TRUE(waitForList(
        test::fileNames(QDir(folder.path()).entryInfoList({ QStringLiteral("*.jpg") }, QDir::Files, QDir::Name))));
    settle();
    // Whatever is shown is a listed file, shown under its own name.
    EXPECT_GE(currentIndex(), 0);
    // The manager's path and the view's name are kept separately. They must agree whichever file
    // the walk ended on.
    EXPECT_EQ(NavigationManager::GetCurrentFileName(), folder.filePath(shown()));
    EXPECT_EQ(shownPicture(), shown());
}

} // namespace
