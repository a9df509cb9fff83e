// The optimise command on files of every format it handles: a smaller file of the same pixels is
// written back; a file that does not get smaller, or whose format has no optimiser, is left exactly
// as it was (the same file, the same modification time), and the result says which.
#include "core/Saving/Optimizers/FileOptimizer.h"
#include "core/Saving/Jpeg/JpegEncoder.h"
#include "core/Saving/SaveImageFileHelper.h"
#include "tests/core/Saving/LooseFiles.h"
#include "tests/support/SmallFileSystem.h"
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

TEST(FileOptimizerTest, ASmallerFileOfTheSamePixelsIsWrittenBackInEveryFormatItHandles)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        { "loose.jpg", encoded(gradientImage(200, 150), "jpg", 88) },
        { "loose.png", loosePng(gradientImage(120, 90)) },
        { "loose.gif", looseGif() },
        { "loose.ico", looseIcon(gradientImage(48, 48)) },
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

namespace optimiserfailures {

void overwrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file another program replaced or removed while it was being optimised keeps what that program
// left there.
TEST(FileOptimizerTest, AFileChangedWhileItWasOptimisedIsNotReplaced)
{
    const QByteArray theirs = loosePng(gradientImage(30, 20));
    for (const bool removed : { false, true }) {
        SCOPED_TRACE(removed ? "removed" : "replaced");
        TempFolder folder;
        const QString path = folder.write(QStringLiteral("photo.png"), loosePng(gradientImage(120, 90)));
        FileOptimizer::setTestHook([&](const QString& file) {
            if (removed)
                QFile::remove(file);
            else
                overwrite(file, theirs);
        });
        const FileOptimizeResult result = FileOptimizer::optimize(path);
        FileOptimizer::setTestHook({});
        EXPECT_EQ(result.Outcome, FileOptimizeOutcome::Failed);
        EXPECT_FALSE(result.message().isEmpty());
        if (removed)
            EXPECT_FALSE(QFileInfo::exists(path));
        else
            EXPECT_EQ(fileBytes(path), theirs);
        EXPECT_FALSE(hasTemporaryFiles(folder.path()));
    }
}

TEST(FileOptimizerTest, AFullDiskLeavesTheFileAsItWas)
{
    TempFolder folder;
    const QString small = folder.makeDir(QStringLiteral("small"));
    const SmallFileSystem full(small, QStringLiteral("64k"));
    if (!full.mounted())
        GTEST_SKIP() << "no small file system could be mounted (that needs root)";
    const QString path = small + QStringLiteral("/photo.png");
    overwrite(path, loosePng(gradientImage(100, 60)));
    // What room is left is filled.
    {
        QFile filler(small + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        while (filler.write(QByteArray(4096, 'x')) == 4096 && filler.flush()) { }
    }
    const FileIdentity before = identityOf(path);
    const FileOptimizeResult result = FileOptimizer::optimize(path);
    EXPECT_EQ(result.Outcome, FileOptimizeOutcome::Failed);
    EXPECT_EQ(identityOf(path), before);
    EXPECT_FALSE(hasTemporaryFiles(small));
}

} // namespace optimiserfailures
