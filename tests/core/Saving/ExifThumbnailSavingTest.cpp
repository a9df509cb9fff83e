// Every writer that turns a picture upright leaves out the source's EXIF thumbnail (IFD1): it shows
// the picture as it was stored, on its side, and before any edit. The rest of the EXIF block stays.
#include "core/Batch/BatchResizeEngine.h"
#include "core/Saving/PictureMetadata.h"
#include "core/Saving/SaveImageFileHelper.h"
#include "tests/support/ExifToolRun.h"
#include "tests/support/TestFolders.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace mervane::core;
using mervane::test::ExifToolRun;
using mervane::test::TempFolder;

namespace {

// A portrait stored on its side (orientation 6) with a camera's thumbnail, all green, of the picture
// as stored.
struct ThumbnailSource
{
    QString path;
    QByteArray thumbnail;
};

ThumbnailSource thumbnailSource(const TempFolder& folder)
{
    QString error;
    const QString source = ExifToolRun::writeTurnedPhoto(
        folder.makeDir(QStringLiteral("in")) + QStringLiteral("/photo.jpg"), QSize(600, 400), 6, &error);
    EXPECT_FALSE(source.isEmpty()) << error.toStdString();
    QImage thumbnail(160, 120, QImage::Format_RGB32);
    thumbnail.fill(Qt::green);
    const QString thumbnailPath = folder.filePath(QStringLiteral("thumb.jpg"));
    EXPECT_TRUE(thumbnail.save(thumbnailPath, "JPEG"));
    EXPECT_TRUE(ExifToolRun::write(source, { QStringLiteral("-ThumbnailImage<=") + thumbnailPath }, &error))
        << error.toStdString();
    EXPECT_GT(ExifToolRun::read(source).value(QStringLiteral("ThumbnailLength")).toInt(), 0);
    return { source, folder.read(QStringLiteral("thumb.jpg")) };
}

void expectNoThumbnail(const QString& path, const QByteArray& thumbnail, QSize upright)
{
    QString error;
    const QJsonObject tags = ExifToolRun::read(path, &error);
    ASSERT_FALSE(tags.isEmpty()) << error.toStdString();
    EXPECT_FALSE(tags.contains(QStringLiteral("ThumbnailLength")) || tags.contains(QStringLiteral("ThumbnailOffset")))
        << path.toStdString();
    EXPECT_EQ(tags.value(QStringLiteral("Orientation")).toInt(1), 1) << path.toStdString();
    EXPECT_EQ(tags.value(QStringLiteral("Make")).toString(), ExifToolRun::cameraName()) << path.toStdString();
    EXPECT_EQ(
        QSize(tags.value(QStringLiteral("ImageWidth")).toInt(), tags.value(QStringLiteral("ImageHeight")).toInt()),
        upright)
        << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains(thumbnail.mid(thumbnail.size() / 2, 64))) << path.toStdString();
}

TEST(ExifThumbnailSavingTest, ResizedAndConvertedFilesKeepNoThumbnailOfTheSource)
{
    TempFolder folder;
    const ThumbnailSource source = thumbnailSource(folder);
    struct Case
    {
        const char* extension;
        std::optional<std::uint32_t> width;
    };
    for (const Case& c :
        { Case { ".jpg", 200 }, Case { ".png", std::nullopt }, Case { ".webp", 200 }, Case { ".jpg", std::nullopt } }) {
        SaveImageRequest request;
        request.SourcePath = source.path;
        request.DestinationPath = folder.filePath(QStringLiteral("saved") + QString::fromLatin1(c.extension));
        request.Extension = QString::fromLatin1(c.extension);
        request.Width = c.width;
        request.Quality = 90; // re-encoded even into its own format
        ASSERT_TRUE(SaveImageFileHelper::SaveImage(request)) << c.extension;
        expectNoThumbnail(*request.DestinationPath, source.thumbnail, c.width ? QSize(200, 300) : QSize(400, 600));
    }
}

TEST(ExifThumbnailSavingTest, BatchOutputsAndThumbnailsKeepNoThumbnailOfTheSource)
{
    TempFolder folder;
    const ThumbnailSource source = thumbnailSource(folder);
    for (const ConversionTarget target :
        { ConversionTarget::NoConversion, ConversionTarget::Png, ConversionTarget::Webp }) {
        BatchResizeOptions options;
        options.Files = { source.path };
        options.OutputFolder = folder.filePath(QStringLiteral("out%1").arg(int(target)));
        options.SelectedConversionTarget = int(target);
        options.ThumbnailCount = 1;
        options.BatchThumbs[0].SubFolder = QStringLiteral("small");
        options.BatchThumbs[0].Percentage = 50;
        ASSERT_EQ(BatchResizeEngine::run(options, {}, {}).written, 1) << int(target);
        const QString name = target == ConversionTarget::NoConversion ? QStringLiteral("photo.jpg")
            : target == ConversionTarget::Png                         ? QStringLiteral("photo.png")
                                                                      : QStringLiteral("photo.webp");
        expectNoThumbnail(QDir(options.OutputFolder).filePath(name), source.thumbnail, QSize(400, 600));
        expectNoThumbnail(
            QDir(options.OutputFolder).filePath(QStringLiteral("small/") + name), source.thumbnail, QSize(200, 300));
    }
}

TEST(ExifThumbnailSavingTest, TheThumbnailGoesInPlaceAndNothingElseMoves)
{
    // A little-endian block: IFD0 with one entry (orientation 6) linking to IFD1, whose thumbnail
    // lies before a value that something else points to (so it is blanked, not cut off).
    QByteArray exif("II*\0\x08\0\0\0", 8);
    const auto put16 = [&exif](int value) { exif.append(char(value & 0xFF)).append(char(value >> 8)); };
    const auto put32 = [&exif](std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            exif.append(char((value >> (8 * i)) & 0xFF));
    };
    put16(1);
    put16(0x0112), put16(3), put32(1), put16(6), put16(0); // orientation 6
    put32(26); // IFD1 follows
    put16(2);
    put16(0x0201), put16(4), put32(1), put32(56); // the thumbnail's offset
    put16(0x0202), put16(4), put32(1), put32(6); // and length
    put32(0);
    exif.append("\xFF\xD8thumb", 7); // 56..62: the thumbnail (6 bytes) and one more
    exif.append("tail", 4);
    PictureMetadata metadata;
    metadata.Exif = exif;
    metadata.markUpright(QSize(10, 20));
    ASSERT_EQ(metadata.Exif.size(), exif.size());
    EXPECT_EQ(metadata.Exif.mid(22, 4), QByteArray(4, '\0')); // IFD0 links to nothing
    EXPECT_EQ(metadata.Exif.mid(56, 6), QByteArray(6, '\0'));
    EXPECT_EQ(metadata.Exif.mid(62), QByteArray("btail"));
    EXPECT_EQ(metadata.orientation(), std::optional<int>(1));

    // At the end of the block, where cameras put it, the thumbnail is cut off.
    PictureMetadata atEnd;
    atEnd.Exif = exif.left(62);
    atEnd.dropExifThumbnail();
    EXPECT_EQ(atEnd.Exif.size(), 56);
    EXPECT_EQ(atEnd.orientation(), std::optional<int>(6));
}

} // namespace
