/*
 * Exercises reading multi-page TIFF files: counting the pages, loading them all together, and
 * fetching them one by one through a navigation object. The inputs are written into temporary
 * folders, with Magick++ for a few small coloured pages and with libtiff directly when a great
 * many pages are needed. The tests hold both ways of reading to the same pictures, and they expect
 * exceptions, not empty results, for files and page numbers that cannot be read.
 */
#include "core/FileHandling/TiffManager.h"
#include "core/FileHandling/TiffNavigationInfo.h"
#include "core/Imaging/MagickSetup.h"

#include "tests/support/TestFolders.h"

#include "core/Infrastructure/InputLimits.h"

#include <QDateTime>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <stdexcept>

using namespace mervane::core;

namespace {

// Page i is 8 + i by 6 pixels, the first red and the others blue, so tests can tell the pages
// apart by width. A file of the same name is overwritten, which the test of the remembered count
// relies on.
QString writeTiff(const mervane::test::TempFolder& folder, const QString& name, int pages)
{
    ensureMagickInitialized();
    std::vector<Magick::Image> images;
    for (int i = 0; i < pages; ++i)
        images.emplace_back(Magick::Geometry(8 + i, 6), Magick::Color(i == 0 ? "red" : "blue"));
    const QString path = folder.filePath(name);
    // The "TIFF:" prefix sets the format whatever the file name says, and the last argument joins
    // the pages into one file instead of writing one file per page.
    Magick::writeImages(images.begin(), images.end(), "TIFF:" + path.toStdString(), true);
    return path;
}

TEST(TiffManager, RecognisesTiffNames)
{
    struct Case
    {
        const char* path;
        // Only the last extension counts, in upper or lower case: "scan.tif.bak" is no TIFF, a
        // bare ".tif" is, and a path ending in a slash has no file name to judge.
        bool tiff;
    } const cases[] = { { "scan.TIF", true }, { "scan.Tiff", true }, { ".tif", true }, { "scan.tif.bak", false },
        { "scan.tf", false }, { "/pictures/scans.tif/", false }, { "", false } };
    for (const Case& c : cases) {
        EXPECT_EQ(TiffManager::IsTiff(QString::fromLatin1(c.path)), c.tiff) << c.path;
        EXPECT_EQ(TiffManager::IsTiff(QFileInfo(QString::fromLatin1(c.path))), c.tiff) << c.path;
    }
}

TEST(TiffManager, CountsAndLoadsEveryPage)
{
    const mervane::test::TempFolder folder;
    const QString three = writeTiff(folder, QStringLiteral("three.tif"), 3);
    const QString one = writeTiff(folder, QStringLiteral("one.tiff"), 1);
    EXPECT_EQ(TiffManager::GetTiffPageCount(three), 3);
    EXPECT_EQ(TiffManager::GetTiffPageCount(one), 1);

    const std::vector<Magick::Image> pages = TiffManager::LoadTiffPages(three);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].columns(), 8u);
    // 8 + 2 = 10 is the width of the third page, so the pages come back in file order.
    EXPECT_EQ(pages[2].columns(), 10u);
    for (const Magick::Image& page : pages)
        EXPECT_EQ(page.quality(), 100u);
    EXPECT_EQ(TiffManager::LoadTiffPages(one).size(), 1u);
}

TEST(TiffManager, NamesWithBracketsAreFileNamesNotPageRanges)
{
    const mervane::test::TempFolder folder;
    const QString three = writeTiff(folder, QStringLiteral("three.tif"), 3);
    // Square brackets have a meaning of their own in ImageMagick file names, such as selecting
    // pages, so a name that holds them must still yield all three pages.
    const QString bracketed = folder.filePath(QStringLiteral("scan [1].tif"));
    ASSERT_TRUE(QFile::copy(three, bracketed));
    EXPECT_EQ(TiffManager::GetTiffPageCount(bracketed), 3);
    EXPECT_EQ(TiffManager::LoadTiffPages(bracketed).size(), 3u);
}

TEST(TiffManager, ACountIsReadAgainOnlyWhenTheFileChanged)
{
    const mervane::test::TempFolder folder;
    const QString path = writeTiff(folder, QStringLiteral("pages.tif"), 3);
    EXPECT_EQ(TiffManager::GetTiffPageCount(path), 3);
    // The same size and time: the remembered count is used, nothing is read (zeros would not parse).
    {
        QFile file(path);
        // ReadWrite does not truncate and starts at position 0, so the zeros below overwrite the
        // content in place and the size stays the same.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QDateTime modified = file.fileTime(QFileDevice::FileModificationTime);
        const qint64 size = file.size();
        file.write(QByteArray(size, '\0'));
        // The buffered zeros must reach the file before its time is set back, or the late write
        // would give it a new modification time.
        file.flush();
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(TiffManager::GetTiffPageCount(path), 3);
    // Replaced by a file of other pages (and another size): counted again.
    writeTiff(folder, QStringLiteral("pages.tif"), 2);
    EXPECT_EQ(TiffManager::GetTiffPageCount(path), 2);
}

TEST(TiffManager, UnreadableFilesFail)
{
    const mervane::test::TempFolder folder;
    // Begins with the byte-order mark and "*" of a little-endian TIFF, so the name and the first
    // bytes look right but no usable page follows.
    const QString damaged = folder.write(QStringLiteral("damaged.tif"), "II*\0garbage-not-a-tiff");
    EXPECT_THROW(TiffManager::GetTiffPageCount(damaged), std::runtime_error);
    EXPECT_THROW(TiffManager::GetTiffPageCount(folder.filePath(QStringLiteral("missing.tif"))), std::runtime_error);
    // The wider type is expected here because Magick++ errors derive from std::exception, not from
    // std::runtime_error.
    EXPECT_THROW(TiffManager::LoadTiffPages(damaged), std::exception);
    EXPECT_THROW(TiffManager::LoadTiffPages(folder.filePath(QStringLiteral("missing.tif"))), std::exception);
    EXPECT_THROW(TiffManager::LoadTiffPage(damaged, 0), std::runtime_error);
    // Opening a missing file fails in the constructor already, not at the first call of Page.
    EXPECT_THROW(TiffNavigationInfo { folder.filePath(QStringLiteral("missing.tif")) }, std::runtime_error);
}

// Pages of one grey pixel each, page i holding the value i mod 256, written with libtiff.
QString writeManyPages(const mervane::test::TempFolder& folder, const QString& name, int pages)
{
    const QString path = folder.filePath(name);
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    // Thrown instead of asserted, because the ASSERT macros of gtest need a function that returns
    // void.
    if (!tiff)
        throw std::runtime_error("libtiff cannot write here");
    for (int page = 0; page < pages; ++page) {
        // The tags belong to one page only: TIFFWriteDirectory at the end of the loop starts an
        // empty directory, so they are set again each time.
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 1);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 1);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        // One row of one 8-bit sample is a single byte, so this variable is the whole scanline.
        unsigned char value = static_cast<unsigned char>(page % 256);
        TIFFWriteScanline(tiff, &value, 0, 0);
        TIFFWriteDirectory(tiff);
    }
    TIFFClose(tiff);
    return path;
}

TEST(TiffManager, AFileOfAHundredThousandPagesIsBrowsedOnePageAtATime)
{
    const mervane::test::TempFolder folder;
    // About 13 MB; loading every page at once took gigabytes.
    const QString path = writeManyPages(folder, QStringLiteral("many.tif"), 100'000);
    EXPECT_THROW(TiffManager::LoadTiffPages(path), std::runtime_error);

    TiffNavigationInfo info(path);
    EXPECT_EQ(info.PageCount, 100'000);
    // Opened by path, the object knows the page count but holds no pages; Page fetches the one
    // asked for.
    EXPECT_TRUE(info.Pages.empty());
    const QImage last = info.Page(99'999);
    ASSERT_EQ(last.size(), QSize(1, 1));
    // 99,999 mod 256 is 159, so a page taken from a wrong position shows in its grey value.
    EXPECT_EQ(qGray(last.pixel(0, 0)), 99'999 % 256);
    // Page 263 holds 263 - 256 = 7. It is asked for after the last page, so going backwards has to
    // work too.
    EXPECT_EQ(qGray(info.Page(256 + 7).pixel(0, 0)), 7);
    EXPECT_EQ(qGray(info.Page(0).pixel(0, 0)), 0);
    // Valid pages run from 0 to PageCount - 1, and the numbers just outside both ends throw.
    EXPECT_THROW(info.Page(100'000), std::runtime_error);
    EXPECT_THROW(info.Page(-1), std::runtime_error);
}

TEST(TiffManager, PagesLoadedAtOnceStayWithinTheirBounds)
{
    const mervane::test::TempFolder folder;
    // The limit is inclusive: exactly that many pages load, and one more throws.
    EXPECT_EQ(TiffManager::LoadTiffPages(
                  writeManyPages(folder, QStringLiteral("bound.tif"), int(InputLimits::TiffMaxPagesLoadedAtOnce)))
                  .size(),
        std::size_t(InputLimits::TiffMaxPagesLoadedAtOnce));
    EXPECT_THROW(TiffManager::LoadTiffPages(writeManyPages(
                     folder, QStringLiteral("beyond.tif"), int(InputLimits::TiffMaxPagesLoadedAtOnce) + 1)),
        std::runtime_error);
}

TEST(TiffNavigationInfo, PagesReadOneAtATimeMatchThePagesReadAtOnce)
{
    const mervane::test::TempFolder folder;
    const QString path = writeTiff(folder, QStringLiteral("p.tif"), 3);
    TiffNavigationInfo lazy(path);
    // This one is built from pages already in memory, the other from a path; Page must give the
    // same size and colour for both.
    TiffNavigationInfo eager(TiffManager::LoadTiffPages(path));
    ASSERT_EQ(lazy.PageCount, 3);
    for (std::int32_t page = 0; page < 3; ++page) {
        const QImage one = lazy.Page(page);
        const QImage other = eager.Page(page);
        EXPECT_EQ(one.size(), QSize(8 + page, 6)) << page;
        EXPECT_EQ(one.size(), other.size()) << page;
        EXPECT_EQ(one.pixel(0, 0), other.pixel(0, 0)) << page;
    }
    // Checks the colour itself, since the comparison above would also pass if both ways swapped
    // the channels alike.
    EXPECT_EQ(lazy.Page(0).pixel(0, 0), qRgb(255, 0, 0));
    lazy.Dispose();
    // The object held no pages to release, yet Page has to refuse after Dispose all the same.
    EXPECT_THROW(lazy.Page(0), std::runtime_error);
}

TEST(TiffNavigationInfo, DisposeReleasesThePagesOnce)
{
    const mervane::test::TempFolder folder;
    TiffNavigationInfo info(TiffManager::LoadTiffPages(writeTiff(folder, QStringLiteral("p.tif"), 3)));
    EXPECT_EQ(info.PageCount, 3);
    EXPECT_EQ(info.CurrentPage, 0);
    ASSERT_EQ(info.Pages.size(), 3u);
    info.Dispose();
    EXPECT_TRUE(info.isDisposed());
    EXPECT_TRUE(info.Pages.empty());
    // Clearing a vector may keep its storage; a capacity of 0 shows that the storage was given
    // back as well.
    EXPECT_EQ(info.Pages.capacity(), 0u);
    // A second Dispose changes nothing. PageCount stays 3 with the pages gone, so it does not tell
    // whether pages can still be had.
    info.Dispose();
    EXPECT_TRUE(info.Pages.empty());
    EXPECT_EQ(info.PageCount, 3);
}

} // namespace
