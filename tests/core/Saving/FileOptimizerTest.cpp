// The optimise command on files of every format it handles: a smaller file of the same pixels is
// written back; a file that does not get smaller, or whose format has no optimiser, is left exactly
// as it was (the same file, the same modification time), and the result says which.
#include "core/Saving/FileOptimizer.h"
#include "core/Saving/JpegEncoder.h"
#include "core/Saving/SaveImageFileHelper.h"
#include "tests/core/Saving/SavingFixtures.h"
#include "tests/support/GifWriter.h"
#include "tests/support/TestFolders.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace mervane::core;
using namespace mervane::test;

namespace {

struct FileIdentity
{
    ino_t inode = 0;
    qint64 modifiedNs = 0;
    QByteArray bytes;

    bool operator==(const FileIdentity&) const = default;
};

FileIdentity identityOf(const QString& path)
{
    struct stat status
    { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return { status.st_ino, qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec, fileBytes(path) };
}

// An icon of one PNG picture, stored without compression.
QByteArray iconOf(const QImage& picture)
{
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.setCompression(0);
        writer.write(picture);
    }
    QByteArray ico(6 + 16, '\0');
    qToLittleEndian(quint16(1), ico.data() + 2);
    qToLittleEndian(quint16(1), ico.data() + 4);
    ico[6] = char(picture.width());
    ico[7] = char(picture.height());
    qToLittleEndian(quint16(1), ico.data() + 10);
    qToLittleEndian(quint16(32), ico.data() + 12);
    qToLittleEndian(quint32(png.size()), ico.data() + 14);
    qToLittleEndian(quint32(ico.size()), ico.data() + 18);
    return ico + png;
}

// A GIF whose codes never grow past the smallest width: an encoder that does better exists.
QByteArray looseGif()
{
    GifLayout layout;
    layout.width = 40;
    layout.height = 30;
    layout.globalTable = { qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255) };
    GifFrameLayout frame;
    frame.width = 40;
    frame.height = 30;
    for (int i = 0; i < 40 * 30; ++i)
        frame.indexes.push_back((i / 7) % 4);
    frame.minimumCodeSize = 2;
    frame.rawData = subBlocks(lzwEncode(frame.indexes, 2)) + QByteArray(1, '\0');
    layout.frames = { frame };
    return writeGif(layout);
}

TEST(FileOptimizerTest, ASmallerFileOfTheSamePixelsIsWrittenBackInEveryFormatItHandles)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        { "loose.jpg", encoded(gradientImage(200, 150), "jpg", 88) },
        { "loose.png",
            [] {
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                QImageWriter writer(&buffer, "png");
                writer.setCompression(0);
                writer.write(gradientImage(120, 90));
                return png;
            }() },
        { "loose.gif", looseGif() },
        { "loose.ico", iconOf(gradientImage(48, 48)) },
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const QString path = folder.write(QString::fromLatin1(c.name), c.bytes);
        const QImage before(path);
        ASSERT_FALSE(before.isNull()) << c.name;
        const FileOptimizeResult result = FileOptimizer::optimize(path);
        EXPECT_EQ(result.Outcome, FileOptimizeOutcome::Optimised) << c.name;
        EXPECT_EQ(result.SizeBefore, c.bytes.size()) << c.name;
        EXPECT_LT(result.SizeAfter, result.SizeBefore) << c.name;
        EXPECT_EQ(QFileInfo(path).size(), result.SizeAfter) << c.name;
        EXPECT_TRUE(samePixels(QImage(path), before)) << c.name;
        EXPECT_FALSE(hasTemporaryFiles(folder.path())) << c.name;
    }
}

TEST(FileOptimizerTest, AFileThatDoesNotGetSmallerIsLeftExactlyAsItWas)
{
    TempFolder folder;
    // A JPEG whose Huffman tables are optimised already, a PNG at the highest compression, a BMP.
    const QString jpeg = folder.write(
        QStringLiteral("tight.jpg"), JpegEncoder::encode(gradientImage(200, 150), 88, {}, true).value_or(QByteArray()));
    const QString bmp = folder.write(QStringLiteral("plain.bmp"), encoded(gradientImage(40, 30), "bmp"));
    const QString empty = folder.write(QStringLiteral("empty.txt"), QByteArray());
    struct Case
    {
        QString path;
        FileOptimizeOutcome outcome;
    };
    for (const Case& c : { Case { jpeg, FileOptimizeOutcome::NotSmaller },
             Case { bmp, FileOptimizeOutcome::NotSupported }, Case { empty, FileOptimizeOutcome::NotSupported } }) {
        const FileIdentity before = identityOf(c.path);
        const FileOptimizeResult result = FileOptimizer::optimize(c.path);
        EXPECT_EQ(result.Outcome, c.outcome) << c.path.toStdString();
        EXPECT_EQ(identityOf(c.path), before) << c.path.toStdString();
        EXPECT_FALSE(result.message().isEmpty());
    }
    // Saved onto itself with the optimiser, as the resize window does, it is not rewritten either.
    const FileIdentity before = identityOf(jpeg);
    SaveImageRequest request;
    request.SourcePath = jpeg;
    request.DestinationPath = jpeg;
    request.Optimize = true;
    EXPECT_TRUE(SaveImageFileHelper::SaveImage(request));
    EXPECT_EQ(identityOf(jpeg), before);
    // A second optimisation of an optimised file finds nothing more.
    const QString png = folder.write(QStringLiteral("once.png"), encoded(gradientImage(120, 90), "png"));
    FileOptimizer::optimize(png);
    const FileIdentity optimised = identityOf(png);
    EXPECT_EQ(FileOptimizer::optimize(png).Outcome, FileOptimizeOutcome::NotSmaller);
    EXPECT_EQ(identityOf(png), optimised);
    EXPECT_EQ(
        FileOptimizer::optimize(folder.filePath(QStringLiteral("gone.png"))).Outcome, FileOptimizeOutcome::Failed);
}

} // namespace
