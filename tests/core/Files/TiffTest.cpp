#include "core/FileHandling/TiffManager.h"
#include "core/FileHandling/TiffNavigationInfo.h"
#include "core/Imaging/MagickSetup.h"

#include "tests/support/TestFolders.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace mervane::core;

namespace {

QString writeTiff(const mervane::test::TempFolder& folder, const QString& name, int pages)
{
    ensureMagickInitialized();
    std::vector<Magick::Image> images;
    for (int i = 0; i < pages; ++i)
        images.emplace_back(Magick::Geometry(8 + i, 6), Magick::Color(i == 0 ? "red" : "blue"));
    const QString path = folder.filePath(name);
    Magick::writeImages(images.begin(), images.end(), "TIFF:" + path.toStdString(), true);
    return path;
}

TEST(TiffManager, RecognisesTiffNames)
{
    struct Case
    {
        const char* path;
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
    EXPECT_EQ(pages[2].columns(), 10u);
    for (const Magick::Image& page : pages)
        EXPECT_EQ(page.quality(), 100u);
    EXPECT_EQ(TiffManager::LoadTiffPages(one).size(), 1u);
}

TEST(TiffManager, NamesWithBracketsAreFileNamesNotPageRanges)
{
    const mervane::test::TempFolder folder;
    const QString three = writeTiff(folder, QStringLiteral("three.tif"), 3);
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
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QDateTime modified = file.fileTime(QFileDevice::FileModificationTime);
        const qint64 size = file.size();
        file.write(QByteArray(size, '\0'));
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
    const QString damaged = folder.write(QStringLiteral("damaged.tif"), "II*\0garbage-not-a-tiff");
    EXPECT_THROW(TiffManager::GetTiffPageCount(damaged), std::runtime_error);
    EXPECT_THROW(TiffManager::GetTiffPageCount(folder.filePath(QStringLiteral("missing.tif"))), std::runtime_error);
    EXPECT_THROW(TiffManager::LoadTiffPages(damaged), Magick::Exception);
    EXPECT_THROW(TiffManager::LoadTiffPages(folder.filePath(QStringLiteral("missing.tif"))), Magick::Exception);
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
    EXPECT_EQ(info.Pages.capacity(), 0u);
    info.Dispose();
    EXPECT_TRUE(info.Pages.empty());
    EXPECT_EQ(info.PageCount, 3);
}

} // namespace
