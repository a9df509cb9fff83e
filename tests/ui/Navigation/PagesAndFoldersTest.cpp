// Paging through multi-page TIFF files, and moving to neighbouring folders.
#include "NavigationFixture.h"

#include "TestArchives.h"

#include "core/FileHandling/ArchiveExtraction.h"
#include "ui/Navigation/TiffPageNavigator.h"

#include <Magick++.h>

using namespace mervane;
using test::awaitTask;
using ui::NavigationManager;

namespace {

// Tests stepping through the pages of a TIFF as if they were files, and stepping from one folder
// to its neighbour. Each test builds files in the fixture's fresh folder, opens one, then
// navigates and checks the file, picture width or title shown. A page record in TiffPageNavigator
// exists while a TIFF is being paged, and the tests expect it to be null once page mode ends.
// Folder steps are checked from an extracted archive, across folders on disk, and inside one list
// that spans subfolders.
class PagesAndFoldersTest : public test::NavigationFixture
{
protected:
    // A TIFF whose page n (from 1) is n * 10 pixels wide.
    QString writeTiff(const QString& name, int pages)
    {
        // One image per page, written together into a single file. The width doubles as the page's
        // identity: three pages give widths 10, 20 and 30.
        std::vector<Magick::Image> images;
        for (int page = 1; page <= pages; ++page) {
            images.emplace_back(Magick::Geometry(static_cast<size_t>(page * 10), 10), Magick::Color("blue"));
            images.back().magick("TIFF");
        }
        const QString path = folder.filePath(name);
        Magick::writeImages(images.begin(), images.end(), QFile::encodeName(path).toStdString());
        return path;
    }

    // The bool gives the direction. An integer literal, as in Navigate(1, vm.get()), selects the
    // overload that takes a list index instead.
    void next() { awaitTask(NavigationManager::Navigate(true, vm.get())); }
    void previous() { awaitTask(NavigationManager::Navigate(false, vm.get())); }
    // The fixture's decoder reports every picture as 4 pixels wide, so a width of 10 or more shows
    // that a real page was read from the TIFF.
    int width() const { return vm->Orvixer()->PixelWidth(); }
};

TEST_F(PagesAndFoldersTest, PagesComeBeforeTheNextFile)
{
    folder.write(QStringLiteral("a.jpg"), "x");
    writeTiff(QStringLiteral("b.tif"), 3);
    folder.write(QStringLiteral("c.jpg"), "x");
    open(folder.filePath(QStringLiteral("a.jpg")));
    next();
    EXPECT_EQ(shown(), QStringLiteral("b.tif"));
    EXPECT_TRUE(title().contains(QStringLiteral("[1/3]"))) << title().toStdString();
    next();
    EXPECT_EQ(width(), 20);
    EXPECT_TRUE(title().contains(QStringLiteral("[2/3]"))) << title().toStdString();
    next();
    EXPECT_EQ(width(), 30);
    previous();
    EXPECT_EQ(width(), 20);
    previous();
    EXPECT_EQ(width(), 10);
    // Page 1 has no page before it, so this step leaves the file.
    previous();
    EXPECT_EQ(shown(), QStringLiteral("a.jpg"));
    EXPECT_EQ(ui::TiffPageNavigator::TiffInfo(), nullptr) << "the record goes with page mode";

    // Forward through all pages, then on to the next file.
    next();
    // The step above entered b.tif at page 1; these three reach page 2, page 3 and then c.jpg.
    next();
    next();
    next();
    EXPECT_EQ(shown(), QStringLiteral("c.jpg"));
    EXPECT_EQ(ui::TiffPageNavigator::TiffInfo(), nullptr);
    // Back onto a TIFF reached by previous: it is left at once, without reading its pages.
    previous();
    EXPECT_EQ(shown(), QStringLiteral("b.tif"));
    previous();
    EXPECT_EQ(shown(), QStringLiteral("a.jpg"));
}

TEST_F(PagesAndFoldersTest, OpeningATiffShowsItsFirstPageThroughThePageRoute)
{
    // The upper-case extension checks that a TIFF is recognised whatever the case of its suffix.
    const QString scan = writeTiff(QStringLiteral("scan.TIFF"), 2);
    folder.write(QStringLiteral("z.jpg"), "x");
    open(scan);
    // Width 10 rather than the decoder's 4: the first page already comes from the page route when
    // the file is opened directly.
    EXPECT_EQ(width(), 10);
    EXPECT_TRUE(title().contains(QStringLiteral("[1/2]"))) << title().toStdString();
    next();
    EXPECT_EQ(width(), 20);
    next();
    EXPECT_EQ(shown(), QStringLiteral("z.jpg"));

    // A single page is an ordinary image: next goes straight to the next file.
    NavigationManager::reset();
    // Written after the reset, so that opening it lists the folder anew: one.tif, scan.TIFF,
    // z.jpg.
    writeTiff(QStringLiteral("one.tif"), 1);
    open(folder.filePath(QStringLiteral("one.tif")));
    EXPECT_EQ(ui::TiffPageNavigator::TiffInfo(), nullptr);
    next();
    EXPECT_EQ(shown(), QStringLiteral("scan.TIFF"));
}

TEST_F(PagesAndFoldersTest, APageRecordBelongsToItsFile)
{
    writeTiff(QStringLiteral("a.tif"), 3);
    writeTiff(QStringLiteral("b.tif"), 2);
    open(folder.filePath(QStringLiteral("a.tif")));
    next();
    EXPECT_EQ(width(), 20);
    // A jump away, outside page mode's own steps.
    awaitTask(NavigationManager::Navigate(1, vm.get()));
    EXPECT_EQ(shown(), QStringLiteral("b.tif"));
    // The record left behind stood at page 2 of a.tif. Had it stayed in force, this step would
    // show a.tif's page 3, 30 pixels wide.
    next();
    EXPECT_EQ(shown(), QStringLiteral("b.tif"));
    EXPECT_EQ(width(), 20) << "b's second page, not a page of a.tif";
    // Page 2 is 20 pixels wide in both files, so the width alone could not tell them apart; the
    // title does.
    EXPECT_TRUE(title().startsWith(QStringLiteral("b.tif"))) << title().toStdString();
}

TEST_F(PagesAndFoldersTest, AJumpAwayEndsPageMode)
{
    struct Jump
    {
        const char* name;
        std::function<void()> run;
    };
    // The lambdas run only inside the loop below, after the files they need have been written.
    const std::vector<Jump> jumps {
        { "first", [this] { awaitTask(NavigationManager::NavigateFirstOrLast(false, vm.get())); } },
        { "last", [this] { awaitTask(NavigationManager::NavigateFirstOrLast(true, vm.get())); } },
        { "ten ahead", [this] { awaitTask(NavigationManager::NavigateIncrements(vm.get(), true, true, false)); } },
        { "reload", [] { awaitTask(NavigationManager::QuickReload()); } },
        { "another file handed over", [this] { open(folder.filePath(QStringLiteral("c.jpg"))); } },
    };
    folder.write(QStringLiteral("a.jpg"), "x");
    writeTiff(QStringLiteral("b.tif"), 3);
    folder.write(QStringLiteral("c.jpg"), "x");
    folder.write(QStringLiteral("d.jpg"), "x");
    for (const Jump& jump : jumps) {
        SCOPED_TRACE(jump.name);
        // Drops the list and page state of the previous round, so each jump starts from the same
        // place.
        NavigationManager::reset();
        open(folder.filePath(QStringLiteral("a.jpg")));
        next();
        next();
        ASSERT_EQ(width(), 20) << "the TIFF's second page";
        jump.run();
        // This holds for the reload too, although it stays on b.tif.
        EXPECT_EQ(ui::TiffPageNavigator::TiffInfo(), nullptr) << "the jump ended page mode";
        // Back to the TIFF by a click on it: its pages start again at the first.
        awaitTask(NavigationManager::Navigate(1, vm.get()));
        ASSERT_EQ(shown(), QStringLiteral("b.tif"));
        // A page position kept from before the jump would give page 3 here, with width 30.
        next();
        EXPECT_EQ(width(), 20) << "the second page follows the first, not the page shown before the jump";
    }
}

TEST_F(PagesAndFoldersTest, FolderStepsFromAnArchiveMoveAmongTheArchivesNeighbours)
{
    for (const char* name : { "p/a1/x.jpg", "p/a3/y.jpg" })
        folder.write(QString::fromLatin1(name), "x");
    // No picture goes into a2, so the folder has to be made for the archive.
    QDir().mkpath(folder.filePath(QStringLiteral("p/a2")));
    const QString book = folder.filePath(QStringLiteral("p/a2/book.zip"));
    test::writeZip(book, { { "1.jpg", "x" }, { "2.jpg", "x" } });
    awaitTask(NavigationManager::LoadPicFromStringAsync(book, vm.get()));
    // Kept now because leaving the archive empties TempFolderPath, and the check that the folder
    // is gone needs the old path.
    const QString extraction = core::ArchiveExtraction::TempFolderPath();
    // An empty path would let the later check for a deleted folder pass without proving anything.
    ASSERT_FALSE(extraction.isEmpty());
    ASSERT_EQ(shown(), QStringLiteral("1.jpg"));

    awaitTask(NavigationManager::NavigateBetweenDirectories(true, vm.get()));
    EXPECT_EQ(NavigationManager::GetCurrentFileName(), folder.filePath(QStringLiteral("p/a3/y.jpg")))
        << "the folder after the archive's own, never one beside the extraction folder";
    EXPECT_TRUE(core::ArchiveExtraction::TempFolderPath().isEmpty()) << "leaving the archive ends its browsing";
    EXPECT_FALSE(QFileInfo::exists(extraction));

    // The step above ended in a3, so the archive is opened again to step back from its own folder,
    // a2, to a1.
    awaitTask(NavigationManager::LoadPicFromStringAsync(book, vm.get()));
    awaitTask(NavigationManager::NavigateBetweenDirectories(false, vm.get()));
    EXPECT_EQ(NavigationManager::GetCurrentFileName(), folder.filePath(QStringLiteral("p/a1/x.jpg")));
}

TEST_F(PagesAndFoldersTest, NeighbouringFoldersOnDisk)
{
    // Numbers in names count as numbers: a1, a2, a10, empty. In plain text order a10 would come
    // before a2, and the first step forward could not reach it.
    for (const char* name : { "p/a1/x.jpg", "p/a2/x.jpg", "p/a10/x.jpg", "p/empty/notes.txt" })
        folder.write(QString::fromLatin1(name), "x");
    open(folder.filePath(QStringLiteral("p/a2/x.jpg")));
    awaitTask(NavigationManager::NavigateBetweenDirectories(true, vm.get()));
    EXPECT_EQ(NavigationManager::GetCurrentFileName(), folder.filePath(QStringLiteral("p/a10/x.jpg")));
    // The folder without pictures is skipped and the step wraps round to a1, even though the
    // fixture switches Looping off.
    awaitTask(NavigationManager::NavigateBetweenDirectories(true, vm.get()));
    EXPECT_EQ(NavigationManager::GetCurrentFileName(), folder.filePath(QStringLiteral("p/a1/x.jpg")));
    awaitTask(NavigationManager::NavigateBetweenDirectories(false, vm.get()));
    EXPECT_EQ(NavigationManager::GetCurrentFileName(), folder.filePath(QStringLiteral("p/a10/x.jpg")));
    EXPECT_FALSE(title().isEmpty());
}

TEST_F(PagesAndFoldersTest, NeighbouringFoldersInsideAList)
{
    // Sorted by name the list runs A, A, B, C.
    for (const char* name : { "r/A/1.jpg", "r/A/2.jpg", "r/B/3.jpg", "r/C/4.jpg" })
        folder.write(QString::fromLatin1(name), "x");
    // Set before loading, since the list must take in the subfolders; the fixture's TearDown
    // restores the defaults.
    ui::settings::sorting().IncludeSubDirectories = true;
    awaitTask(
        NavigationManager::LoadPicFromDirectoryAsync(folder.filePath(QStringLiteral("r")), vm.get(), std::nullopt));
    ASSERT_EQ(NavigationManager::GetCount(), 4);
    // Taken after the load, so only listings caused by the folder steps would change the count.
    const int listings = platform.listings;
    // A holds two entries, and the step goes to the first file of B, not to 2.jpg.
    awaitTask(NavigationManager::NavigateBetweenDirectories(true, vm.get()));
    EXPECT_EQ(NavigationManager::GetCurrentFileName(), folder.filePath(QStringLiteral("r/B/3.jpg")));
    awaitTask(NavigationManager::NavigateBetweenDirectories(true, vm.get()));
    EXPECT_EQ(NavigationManager::GetCurrentFileName(), folder.filePath(QStringLiteral("r/C/4.jpg")));
    // C is the last folder in the list, so this wraps to the first file of A, and the step back
    // wraps to C again.
    awaitTask(NavigationManager::NavigateBetweenDirectories(true, vm.get()));
    EXPECT_EQ(NavigationManager::GetCurrentFileName(), folder.filePath(QStringLiteral("r/A/1.jpg")));
    awaitTask(NavigationManager::NavigateBetweenDirectories(false, vm.get()));
    EXPECT_EQ(NavigationManager::GetCurrentFileName(), folder.filePath(QStringLiteral("r/C/4.jpg")));
    EXPECT_EQ(platform.listings, listings) << "moved inside the list, without reading the disk";
}

} // namespace
