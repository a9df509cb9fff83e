// The system's calls that give a file a name that must be free: a rename that refuses an existing
// name, and a link; and the safe writer with them on a real file system without hard links (an
// exFAT image mounted through FUSE, where root may mount one).
#include "core/FileHandling/NewNameOperations.h"
#include "core-linux/LinuxNewNameOperations.h"
#include "core/Saving/VerifiedImageWriter.h"
#include "tests/core/Saving/SavingFixtures.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace mervane;
using platform::LinuxNewNameOperations;
using test::TempFolder;

namespace {

// An exFAT file system in an image file, mounted on a folder through FUSE for the length of a test.
class ExfatCard
{
public:
    explicit ExfatCard(const TempFolder& folder)
        : m_image(folder.filePath(QStringLiteral("card.img")))
        , m_mount(folder.makeDir(QStringLiteral("card")))
    {
        // Each early return leaves m_mounted false, and the test then skips instead of failing.
        // mkfs.exfat is looked up on the PATH, while the mount helper is looked up only in the two
        // system directories named here.
        if (geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("mkfs.exfat")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("mount.exfat-fuse"), { "/sbin", "/usr/sbin" }).isEmpty()
            || !QFile::exists(QStringLiteral("/dev/fuse")))
            return;
        QFile image(m_image);
        // 16 << 20 is 16 MiB. Resizing sets the length of the image without writing its contents.
        if (!image.open(QIODevice::WriteOnly) || !image.resize(16 << 20))
            return;
        image.close();
        if (QProcess::execute(QStringLiteral("mkfs.exfat"), { m_image }) != 0)
            return;
        QProcess losetup;
        // -f takes the first free loop device and --show prints its name, so the trimmed output is
        // the device to mount and later to detach.
        losetup.start(QStringLiteral("losetup"), { "-f", "--show", m_image });
        if (!losetup.waitForFinished() || losetup.exitCode() != 0)
            return;
        m_loop = QString::fromUtf8(losetup.readAllStandardOutput()).trimmed();
        m_mounted = QProcess::execute(QStringLiteral("mount"), { "-t", "exfat-fuse", m_loop, m_mount }) == 0;
    }
    ~ExfatCard()
    {
        // The order matters: a loop device stays in use while its file system is mounted. The
        // detaching depends on m_loop alone, so a device that was attached but could not be
        // mounted is given back too.
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), { m_mount });
        if (!m_loop.isEmpty())
            QProcess::execute(QStringLiteral("losetup"), { "-d", m_loop });
    }
    ExfatCard(const ExfatCard&) = delete;
    ExfatCard& operator=(const ExfatCard&) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_mount; }

private:
    QString m_image;
    QString m_mount;
    QString m_loop;
    bool m_mounted = false;
};

class NewNameOperationsTest : public testing::Test
{
protected:
    // The operations are installed for the whole process, not for one object, so TearDown puts an
    // empty set in their place and later tests do not inherit these.
    void SetUp() override { LinuxNewNameOperations::install(); }
    void TearDown() override { core::NewNameOperations::install({}); }

    TempFolder folder;
};

TEST_F(NewNameOperationsTest, TheRefusingRenameNeverReplacesAndTheLinkNeither)
{
    const QString source = folder.write(QStringLiteral("source"), "new");
    const QString taken = folder.write(QStringLiteral("taken"), "theirs");
    // The result is an error code: it compares with std::errc on failure and is false on success.
    // Both files are read afterwards, since a refused call must leave the source in place as well
    // as the target.
    EXPECT_EQ(core::NewNameOperations::renameNoReplace(source, taken), std::errc::file_exists);
    EXPECT_EQ(core::NewNameOperations::link(source, taken), std::errc::file_exists);
    EXPECT_EQ(folder.read(QStringLiteral("taken")), QByteArray("theirs"));
    EXPECT_EQ(folder.read(QStringLiteral("source")), QByteArray("new"));

    const QString free = folder.filePath(QStringLiteral("free"));
    EXPECT_FALSE(core::NewNameOperations::renameNoReplace(source, free));
    EXPECT_EQ(folder.read(QStringLiteral("free")), QByteArray("new"));
    EXPECT_FALSE(QFile::exists(source));
}

TEST_F(NewNameOperationsTest, OnACardWithoutHardLinksANewNameAndAnExistingOneAreWritten)
{
    // The card is a local while the folder belongs to the fixture, so the card is unmounted before
    // the folder with its image and mount point goes away.
    const ExfatCard card(folder);
    if (!card.mounted())
        GTEST_SKIP() << "no exFAT file system can be mounted here (it needs root, FUSE and exfat-fuse)";
    const QString probe = card.path() + QStringLiteral("/probe");
    // The temporary QFile closes at the end of the statement and leaves an empty file to link to.
    QFile(probe).open(QIODevice::WriteOnly);
    // This proves that the mounted file system really refuses hard links. Without it the writes
    // below could pass on one that has them and show nothing about this case.
    ASSERT_TRUE(core::NewNameOperations::isUnsupported(
        core::NewNameOperations::link(probe, card.path() + QStringLiteral("/probe-link"))));
    QFile::remove(probe);

    const QByteArray theirs = test::encoded(test::gradientImage(10, 10), "png");
    QFile existing(card.path() + QStringLiteral("/existing.png"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write(theirs);
    existing.close();
    // new.jpg does not exist yet, while existing.png holds a 10 x 10 picture. Reading back 60 x 40
    // shows that the old file was replaced and not just left alone.
    for (const char* name : { "new.jpg", "existing.png" }) {
        const QString path = card.path() + u'/' + QString::fromLatin1(name);
        ASSERT_TRUE(core::VerifiedImageWriter::Write(test::gradientImage(60, 40), path)) << name;
        EXPECT_EQ(test::imageSizeOf(path), QSize(60, 40)) << name;
    }
    // An exact listing also catches a temporary file left beside the pictures; the probe was
    // removed earlier for the same reason.
    EXPECT_EQ(
        test::folderEntries(card.path()), (QStringList { QStringLiteral("existing.png"), QStringLiteral("new.jpg") }));
}

} // namespace
