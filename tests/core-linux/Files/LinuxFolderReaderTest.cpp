// The folder reader lists what Qt's own folder listing lists (files, hidden ones, links to files;
// no folders, links to folders or broken links), recursive or not, and stops when asked to.
#include "core-linux/LinuxFolderReader.h"
#include "core-linux/CollatorNameComparer.h"
#include "core/FileHandling/FileListRetriever.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>

using mervane::core::FileListOptions;
using mervane::core::FileListRetriever;
using mervane::platform::CollatorNameComparer;
using mervane::platform::LinuxFolderReader;

namespace {

// Gives each test the same small tree, in which names and types disagree on purpose: some folders
// and links carry picture extensions, and some files have none.
class LinuxFolderReaderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : { "a.jpg", "B.PNG", ".hidden.webp", "notes.txt", "noextension", "sub/inner.jpg",
                 "sub/deeper/deep.gif", "sub/readme.md", "other/x.jpg" })
            folder.write(QString::fromLatin1(name), "x");
        // A folder named like a picture: it must be left out for its type, since its name would
        // pass.
        folder.makeDir(QStringLiteral("folder.jpg"));
        // The targets are relative, so each link resolves from the folder it stands in. The last
        // one points at a name that does not exist.
        link(QStringLiteral("a.jpg"), QStringLiteral("link-to-file.jpg"));
        link(QStringLiteral("other"), QStringLiteral("link-to-folder"));
        link(QStringLiteral("other"), QStringLiteral("link-to-folder.jpg"));
        link(QStringLiteral("missing.jpg"), QStringLiteral("broken.jpg"));
    }
    void link(const QString& target, const QString& name) { ASSERT_TRUE(QFile::link(target, folder.filePath(name))); }
    // Keeps the order of the listing. absoluteFilePath does not resolve links, so link-to-file.jpg
    // stays under its own name instead of turning into a.jpg.
    static QStringList paths(const QList<QFileInfo>& files)
    {
        QStringList result;
        for (const QFileInfo& file : files)
            result.append(file.absoluteFilePath());
        return result;
    }
    // Sorts by character code, not by the collator, so the expected lists below are the same in
    // every locale: ".hidden.webp" comes before "B.PNG", and that before "a.jpg".
    QStringList relative(QStringList absolute) const
    {
        const QDir root(folder.path());
        for (QString& path : absolute)
            path = root.relativeFilePath(path);
        std::sort(absolute.begin(), absolute.end());
        return absolute;
    }

    mervane::test::TempFolder folder;
    LinuxFolderReader reader;
    CollatorNameComparer names;
};

TEST_F(LinuxFolderReaderTest, ListsWhatQtListsFlatAndRecursive)
{
    for (const bool recursive : { false, true }) {
        FileListOptions options;
        options.IncludeSubDirectories = recursive;
        const QFileInfo start(folder.filePath(QStringLiteral("a.jpg")));
        const QStringList viaQt = paths(FileListRetriever::RetrieveFiles(start, options, names));
        const QStringList viaReader
            = paths(FileListRetriever::RetrieveFiles(start, options, names, mervane::core::FileInfoTimes(), reader));
        // Compared unsorted, so the reader has to lead to the same order as Qt's listing too.
        EXPECT_EQ(viaReader, viaQt) << "recursive " << recursive;
        // Spelled out because two listings that were wrong in the same way would still be equal.
        // The recursive list has other/x.jpg once: following link-to-folder would add the same
        // file under a second path.
        const QStringList expected = recursive ? QStringList { ".hidden.webp", "B.PNG", "a.jpg", "link-to-file.jpg",
            "other/x.jpg", "sub/deeper/deep.gif", "sub/inner.jpg" }
                                               : QStringList { ".hidden.webp", "B.PNG", "a.jpg", "link-to-file.jpg" };
        EXPECT_EQ(relative(viaReader), expected) << "recursive " << recursive;
    }
}

TEST_F(LinuxFolderReaderTest, TheNameFilterDecidesAndAMissingFolderGivesNothing)
{
    const auto onlyJpg = [](QStringView name) { return name.endsWith(u".jpg"); };
    // folder.jpg, link-to-folder.jpg and broken.jpg pass this filter as well and are missing from
    // the result because of what they are. The empty braces are a default stop token, which can
    // never ask for a stop.
    EXPECT_EQ(relative(paths(reader.filesIn(folder.path(), false, onlyJpg, {}))),
        (QStringList { "a.jpg", "link-to-file.jpg" }));
    EXPECT_EQ(relative(paths(reader.filesIn(folder.path() + QStringLiteral("/"), true, onlyJpg, {}))),
        (QStringList { "a.jpg", "link-to-file.jpg", "other/x.jpg", "sub/inner.jpg" }));
    EXPECT_TRUE(reader.filesIn(folder.filePath(QStringLiteral("missing")), true, onlyJpg, {}).isEmpty());
    // A path that names a file instead of a folder gives an empty list, just as a missing one
    // does.
    EXPECT_TRUE(reader.filesIn(folder.filePath(QStringLiteral("a.jpg")), true, onlyJpg, {}).isEmpty());
}

// The stop is requested before the read begins and the filter accepts every name, so only the
// token can make the list empty.
TEST_F(LinuxFolderReaderTest, AStoppedReadEndsEarly)
{
    std::stop_source navigation;
    navigation.request_stop();
    EXPECT_TRUE(reader
                    .filesIn(
                        folder.path(), true, [](QStringView) { return true; }, navigation.get_token())
                    .isEmpty());
}

TEST_F(LinuxFolderReaderTest, AnUnreadableSubFolderIsSkipped)
{
    const QString locked = folder.filePath(QStringLiteral("sub"));
    QFile::setPermissions(locked, QFileDevice::Permissions());
    // Finds out whether taking the permissions away had an effect: root still reads the folder and
    // sees inner.jpg. It has to be asked before the permissions are given back.
    const bool applies = QDir(locked).entryList(QDir::Files).isEmpty();
    const QStringList listed
        = relative(paths(reader.filesIn(folder.path(), true, [](QStringView) { return true; }, {})));
    // Comes before the skip and the check, so that the folder is accessible again however the test
    // ends and can be removed with the tree.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!applies)
        GTEST_SKIP() << "permissions do not apply to this user";
    EXPECT_EQ(listed,
        (QStringList {
            ".hidden.webp", "B.PNG", "a.jpg", "link-to-file.jpg", "noextension", "notes.txt", "other/x.jpg" }));
}

// Files whose stored names are not UTF-8 beside one whose name is the text those read as ("b\xff.jpg"
// reads as "b\ufffd.jpg"): every entry listed is its own file, and the others are left out and counted.
TEST(UnreadableNames, EachEntryIsItsOwnFileAndTheOthersAreLeftOut)
{
    const mervane::test::TempFolder folder;
    // Names are handled as raw bytes with POSIX calls, because a byte such as 0xff does not
    // survive the way through a QString.
    const QByteArray root = QFile::encodeName(folder.path()) + '/';
    const auto make = [&root](const QByteArray& name, const QByteArray& bytes) {
        // O_EXCL makes the call fail if the name exists, so each call is known to have made a file
        // of its own.
        const int fd = ::open((root + name).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0) << name.toStdString();
        ASSERT_EQ(::write(fd, bytes.constData(), std::size_t(bytes.size())), bytes.size());
        ::close(fd);
    };
    make("b\xff.jpg", "not UTF-8");
    make("c\xfe\xfd.png", "not UTF-8 either");
    // The three bytes are the UTF-8 form of U+FFFD, so this name is valid and reads the same as
    // the first one does after decoding.
    make("b\xef\xbf\xbd.jpg", "the file named with U+FFFD");
    make("plain.jpg", "plain");
    ASSERT_EQ(::mkdir((root + "sub\xff").constData(), 0700), 0);
    make("sub\xff/inside.jpg", "behind a name that is not UTF-8");
    // Declared after folder, so it runs before the temporary folder is removed. inside.jpg goes
    // first because rmdir takes only an empty folder.
    const auto cleanUp = qScopeGuard([&root] {
        for (const char* name : { "b\xff.jpg", "c\xfe\xfd.png", "sub\xff/inside.jpg" })
            ::unlink((root + name).constData());
        ::rmdir((root + "sub\xff").constData());
    });

    const QString replaced = folder.filePath(QStringLiteral("b\uFFFD.jpg"));
    CollatorNameComparer names;
    for (const bool withReader : { true, false }) {
        for (const bool recursive : { false, true }) {
            FileListOptions options;
            options.IncludeSubDirectories = recursive;
            // A new counter for each of the four runs. The reader is expected to bring it to 2,
            // for b\xff.jpg and c\xfe\xfd.png; the folder sub\xff and the file inside it add
            // nothing, even in the recursive run.
            options.LeftOut = std::make_shared<std::atomic<int>>(0);
            const QFileInfo start(folder.filePath(QStringLiteral("plain.jpg")));
            LinuxFolderReader reader;
            const QList<QFileInfo> listed = withReader
                ? FileListRetriever::RetrieveFiles(start, options, names, mervane::core::FileInfoTimes(), reader)
                : FileListRetriever::RetrieveFiles(start, options, names);
            QStringList paths;
            for (const QFileInfo& file : listed)
                paths.append(file.absoluteFilePath());
            const std::string where = withReader ? "reader" : "Qt";
            EXPECT_EQ(paths, (QStringList { replaced, folder.filePath(QStringLiteral("plain.jpg")) })) << where;
            ASSERT_EQ(listed.size(), 2) << where;
            // The entry shown as "b\ufffd.jpg" is that file, never the other one.
            QFile shown(listed.first().absoluteFilePath());
            ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
            EXPECT_EQ(shown.readAll(), QByteArray("the file named with U+FFFD")) << where;
            // The text in the U+FFFD file is 26 bytes long, while "not UTF-8" is 9, so the size
            // also tells which file the entry was read from.
            EXPECT_EQ(listed.first().size(), 26) << where;
            // Qt's own listing leaves them out too, without counting them.
            EXPECT_EQ(options.LeftOut->load(), withReader ? 2 : 0) << where << " recursive " << recursive;
        }
    }
}

} // namespace
