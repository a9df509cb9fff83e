/*
 * Writes small pictures into a temporary folder and reads them back to check their format, their
 * colours and the files left behind. The extension of the target decides the format, and the
 * result is a plain true or false. Listing the folder afterwards shows that a success leaves just
 * the target and a failure leaves nothing.
 */
#include "core/ImageEditing/StitchedImageWriter.h"

#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <unistd.h>

namespace mervane::core {
namespace {

using test::TempFolder;

// Columns 0 to 9 take the left colour and 10 to 19 the right one. Samples well inside a half stay
// close to their colour even after lossy compression.
QImage twoColours(QImage::Format format, QRgb left, QRgb right)
{
    QImage picture(20, 10, format);
    picture.fill(QColor::fromRgba(left));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 10; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor::fromRgba(right));
    return picture;
}

// Gives the pixels as stored, without applying an orientation tag. A file that cannot be decoded
// gives a null image, whose size then fails the check of the caller.
QImage readBack(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(false);
    return reader.read();
}

QStringList entriesOf(const QString& folder)
{
    // Hidden files are listed too, so a leftover whose name begins with a dot is also noticed.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(StitchedImageWriter, WritesAJpegTargetAsJpeg)
{
    TempFolder folder;
    const QString target = folder.filePath("joined.jpg");
    ASSERT_TRUE(StitchedImageWriter::write(twoColours(QImage::Format_RGB32, 0xFFFF0000, 0xFF0000FF), target));
    // These three bytes open a JPEG file, so the content is checked and not just the name.
    EXPECT_TRUE(folder.read("joined.jpg").startsWith("\xFF\xD8\xFF"));
    const QImage written = readBack(target);
    ASSERT_EQ(written.size(), QSize(20, 10));
    // JPEG is lossy, so the channel is held to a threshold rather than to an exact 255.
    EXPECT_GT(qRed(written.pixel(2, 5)), 200);
    EXPECT_GT(qBlue(written.pixel(17, 5)), 200);
    EXPECT_EQ(entriesOf(folder.path()), QStringList { "joined.jpg" });
}

TEST(StitchedImageWriter, KeepsTransparencyInAPng)
{
    TempFolder folder;
    const QString target = folder.filePath("joined.png");
    ASSERT_TRUE(
        StitchedImageWriter::write(twoColours(QImage::Format_ARGB32_Premultiplied, 0x00000000, 0xFF00FF00), target));
    const QImage written = readBack(target);
    ASSERT_EQ(written.size(), QSize(20, 10));
    // PNG is lossless, so both halves are compared exactly.
    EXPECT_EQ(qAlpha(written.pixel(3, 3)), 0);
    EXPECT_EQ(written.pixel(15, 3), 0xFF00FF00);
}

TEST(StitchedImageWriter, ReplacesTheTargetItWasGiven)
{
    TempFolder folder;
    const QString target = folder.write("joined.png", "old bytes");
    ASSERT_TRUE(StitchedImageWriter::write(twoColours(QImage::Format_RGB32, 0xFFFF0000, 0xFF0000FF), target));
    // The old content was no picture, so this size can come only from the new file.
    EXPECT_EQ(readBack(target).size(), QSize(20, 10));
    EXPECT_EQ(entriesOf(folder.path()), QStringList { "joined.png" });
}

TEST(StitchedImageWriter, RefusesWhatItCannotWriteAndLeavesNothing)
{
    TempFolder folder;
    const QImage picture = twoColours(QImage::Format_RGB32, 0xFFFF0000, 0xFF0000FF);
    // Three separate reasons to refuse: a folder that does not exist, an extension that stands for
    // no image format, and a null picture.
    EXPECT_FALSE(StitchedImageWriter::write(picture, folder.filePath("missing/joined.png")));
    EXPECT_FALSE(StitchedImageWriter::write(picture, folder.filePath("joined.xyz")));
    EXPECT_FALSE(StitchedImageWriter::write(QImage(), folder.filePath("empty.png")));
    EXPECT_TRUE(entriesOf(folder.path()).isEmpty());
}

TEST(StitchedImageWriter, AFullDiskFailsAndLeavesNoPartialFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    TempFolder folder;
    const QString small = folder.makeDir("small");
    // QProcess::execute gives -2 when the program cannot be started and -1 when it crashes, so
    // those cases skip the test as well.
    if (QProcess::execute(QStringLiteral("mount"), { "-t", "tmpfs", "-o", "size=64k", "tmpfs", small }) != 0)
        GTEST_SKIP() << "no tmpfs could be mounted";
    struct Unmount
    {
        QString path;
        // Runs however the test ends. As unmount is declared after folder, it is destroyed first,
        // so the file system is detached before the folder's own destructor runs.
        ~Unmount() { QProcess::execute(QStringLiteral("umount"), { path }); }
    } unmount { small };
    // Noise does not compress: about 190 KB of PNG, three times what the file system holds.
    QImage noise(256, 192, QImage::Format_RGB32);
    // The fixed seed gives the same noise on each run.
    QRandomGenerator random(11);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xFF000000u);
    EXPECT_FALSE(StitchedImageWriter::write(noise, small + QStringLiteral("/joined.png")));
    // Listed while the file system is still mounted; after the unmount this path would show the
    // bare folder beneath it.
    EXPECT_TRUE(entriesOf(small).isEmpty());
}

} // namespace
} // namespace mervane::core
