/*
 * Tries to save images onto and from things that are not regular files, and under names close to
 * the length limit. Saves go through the image writer directly or through the helper that takes a
 * request. Besides the returned result, the tests look at what the folder holds afterwards, since
 * a save can report failure and still have replaced something or left a temporary file behind.
 */
#include "core/Saving/SaveImageFileHelper.h"
#include "core/Saving/VerifiedImageWriter.h"
#include "tests/core/Saving/SavingFixtures.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

using mervane::core::SaveImageFileHelper;
using mervane::core::SaveImageRequest;
using mervane::core::VerifiedImageWriter;
using namespace mervane::test;

namespace {

class SpecialSaveTargets : public testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so entries can be counted without regard to
    // other tests.
    TempFolder folder;
};

TEST_F(SpecialSaveTargets, AFifoIsNeverReplacedByAnImage)
{
    const QString fifo = folder.filePath(QStringLiteral("pipe.png"));
    ASSERT_TRUE(makeFifo(fifo));
    // Has to come after the fifo is made and before the save starts. If released() were true
    // later, the save would have blocked on the fifo.
    const FifoRelease release(fifo);
    EXPECT_FALSE(VerifiedImageWriter::Write(gradientImage(16, 16), fifo));
    EXPECT_FALSE(release.released());
    EXPECT_EQ(kindOf(fifo), FileKind::Fifo);
    EXPECT_FALSE(hasTemporaryFiles(folder.path()));
}

TEST_F(SpecialSaveTargets, ADeviceIsNeverReplacedByAnImage)
{
    if (!canMakeDeviceNodes())
        GTEST_SKIP() << "making a device node needs root";
    // A private node with the numbers of /dev/null: replacing it would destroy nothing else.
    const QString device = folder.filePath(QStringLiteral("device.png"));
    ASSERT_TRUE(makeDeviceNodeLike(device, "/dev/null"));
    EXPECT_FALSE(VerifiedImageWriter::Write(gradientImage(16, 16), device));
    SaveImageRequest request;
    // The source is a proper PNG, so the destination is the only reason left for the helper to
    // refuse.
    request.SourcePath = folder.write(QStringLiteral("source.png"), encoded(gradientImage(16, 16), "png"));
    request.DestinationPath = device;
    EXPECT_FALSE(SaveImageFileHelper::SaveImage(request));
    EXPECT_EQ(kindOf(device), FileKind::CharDevice);
    EXPECT_FALSE(hasTemporaryFiles(folder.path()));
}

TEST_F(SpecialSaveTargets, SourcesThatAreNoRegularFilesAreNotRead)
{
    const QString fifo = folder.filePath(QStringLiteral("pipe.png"));
    ASSERT_TRUE(makeFifo(fifo));
    const QString endless = folder.filePath(QStringLiteral("endless.png"));
    // Reading /dev/zero never reaches an end, so a save that followed this link could go on
    // without limit, where the fifo would make it wait instead.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), endless));
    const FifoRelease release(fifo);
    for (const QString& source : { fifo, endless }) {
        SaveImageRequest request;
        request.SourcePath = source;
        // Both sources share this destination, so the one check after the loop covers both saves.
        request.DestinationPath = folder.filePath(QStringLiteral("copy.png"));
        EXPECT_FALSE(SaveImageFileHelper::SaveImage(request)) << qPrintable(source);
    }
    EXPECT_FALSE(release.released()) << "the save blocked on the FIFO";
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("copy.png"))));
}

// The first name is 251 + 4 = 255 bytes, exactly the limit, and the second is 80 × 3 + 4 = 244.
// Adding just the nine characters of ".mervane-" to the first would give 264, so a temporary name
// cannot simply extend the final one.
TEST_F(SpecialSaveTargets, LongNamesAreSavedUnderTheirOwnName)
{
    // Each name is valid (at most 255 bytes); the temporary name beside it must fit as well.
    const QString names[] = {
        QString(251, u'a') + QStringLiteral(".png"),
        QString(80, QChar(0x3042)) + QStringLiteral(".png"), // three bytes each
        QString(230, u'b') + QStringLiteral(".jpg"),
    };
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        // The limit counts encoded bytes, not characters: the second name has 84 characters but
        // 244 bytes in UTF-8.
        ASSERT_LE(QFile::encodeName(name).size(), 255);
        EXPECT_TRUE(VerifiedImageWriter::Write(gradientImage(12, 8), path)) << qPrintable(name);
        EXPECT_EQ(imageSizeOf(path), QSize(12, 8)) << qPrintable(name);
        // A second save replaces the first one.
        EXPECT_TRUE(VerifiedImageWriter::Write(gradientImage(6, 4), path)) << qPrintable(name);
        // The size differs from the first save's, so an old file left in place would be noticed.
        EXPECT_EQ(imageSizeOf(path), QSize(6, 4)) << qPrintable(name);
    }
    // Six saves under three names leave three entries, hidden ones included, so a stray copy under
    // another name would show.
    EXPECT_EQ(folderEntries(folder.path()).size(), 3);
    EXPECT_FALSE(hasTemporaryFiles(folder.path()));
}

} // namespace
