/*
 * Writes archives with libarchive, damages or overloads some of them, and checks which images the
 * extraction leaves on disk and what it reports. A test lists its content as Entry values,
 * writeArchive makes the file, extract waits for the asynchronous extraction, and filesBelow lists
 * the outcome. The extraction folder, archive path and last error are static state of
 * ArchiveExtraction, so the fixture calls Cleanup before and after each test, and several tests
 * call it between two extractions. The decoding and checking of names and the byte budget are also
 * tested directly, without an archive.
 */
#include "tests/support/AwaitTask.h"

#include "core/FileHandling/ArchiveExtraction.h"
#include "core/FileHandling/ArchiveReader.h"
#include "core/Infrastructure/Async.h"

#include "tests/support/TestFolders.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <gtest/gtest.h>

using namespace mervane::core;
using mervane::test::awaitTask;

namespace {

// What writeArchive needs for one entry. The helpers below fill it by position, so the order of
// the fields matters.
struct Entry
{
    QByteArray path;
    QByteArray data;
    // AE_IFREG, AE_IFDIR or AE_IFLNK; a hard link when hardlinkTo is set.
    unsigned type = AE_IFREG;
    QByteArray linkTarget = {};
    QByteArray hardlinkTo = {};
    // A fixed time, so that a test can compare the time of an extracted file with a known value.
    time_t mtime = 1'000'000'000;
    // Written without its size in the header (a streamed zip entry).
    bool sizeUnknown = false;
};

Entry file(const QByteArray& path, const QByteArray& data)
{
    return Entry { path, data };
}

Entry folderEntry(const QByteArray& path)
{
    return Entry { path, {}, AE_IFDIR };
}

Entry symlink(const QByteArray& path, const QByteArray& target)
{
    return Entry { path, {}, AE_IFLNK, target };
}

// The type stays that of a regular file, and the empty fourth value skips linkTarget. Only
// hardlinkTo makes it a link.
Entry hardlink(const QByteArray& path, const QByteArray& target)
{
    return Entry { path, {}, AE_IFREG, {}, target };
}

// Writes an archive with libarchive's writer: format "zip", "pax", "ustar" or "7zip".
void writeArchive(const QString& path, const char* format, const std::vector<Entry>& entries, bool store = false)
{
    archive* writer = archive_write_new();
    ASSERT_EQ(archive_write_set_format_by_name(writer, format), ARCHIVE_OK);
    // Stored zip entries keep their bytes as they are, which lets a test find the content in the
    // file and change it. The option is addressed to the zip writer alone.
    if (store) {
        ASSERT_EQ(archive_write_set_options(writer, "zip:compression=store"), ARCHIVE_OK);
    }
    ASSERT_EQ(archive_write_open_filename(writer, QFile::encodeName(path).constData()), ARCHIVE_OK);
    for (const Entry& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.path.constData());
        archive_entry_set_filetype(entry, e.type);
        archive_entry_set_perm(entry, e.type == AE_IFDIR ? 0755 : 0644);
        archive_entry_set_mtime(entry, e.mtime, 0);
        if (!e.linkTarget.isEmpty())
            archive_entry_set_symlink(entry, e.linkTarget.constData());
        if (!e.hardlinkTo.isEmpty())
            archive_entry_set_hardlink(entry, e.hardlinkTo.constData());
        // Links and folders have no content of their own, so their size is written as 0 and no
        // data follows the header.
        const bool hasData = e.type == AE_IFREG && e.hardlinkTo.isEmpty();
        if (e.sizeUnknown)
            archive_entry_unset_size(entry);
        else
            archive_entry_set_size(entry, hasData ? e.data.size() : 0);
        // A failed ASSERT leaves only this function, not the test that called it. The path is
        // printed to tell which entry was turned down.
        ASSERT_EQ(archive_write_header(writer, entry), ARCHIVE_OK) << e.path.constData();
        if (hasData && !e.data.isEmpty()) {
            ASSERT_EQ(archive_write_data(writer, e.data.constData(), size_t(e.data.size())), e.data.size());
        }
        archive_entry_free(entry);
    }
    // Closing writes what belongs at the end, such as the central directory of a zip, so the
    // archive can be read only after this.
    ASSERT_EQ(archive_write_close(writer), ARCHIVE_OK);
    archive_write_free(writer);
}

QStringList filesBelow(const QString& folder)
{
    QStringList files;
    // Hidden and System bring in dot files and broken links as well, so anything left behind by
    // mistake shows in the list.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    // The iterator promises no order, so the paths are sorted before they are compared with a
    // fixed list.
    files.sort();
    return files;
}

class ArchiveTest : public testing::Test
{
protected:
    void SetUp() override { ArchiveExtraction::Cleanup(); }
    // Runs before the members are destroyed, so the extraction folder is removed while the
    // temporary folder around it still exists.
    void TearDown() override { ArchiveExtraction::Cleanup(); }

    // Blocks until the task is done and returns its answer. An exception from the task comes out
    // here, which the cancel test relies on.
    bool extract(const QString& archive, ArchiveExtraction::ExternalExtractor extractor = {}, ArchiveLimits limits = {},
        std::stop_token token = {})
    {
        return awaitTask(ArchiveExtraction::ExtractArchiveAsync(archive, std::move(extractor), token, limits));
    }

    mervane::test::TempFolder folder;
    // Extraction folders go below a temporary folder of this test alone.
    mervane::test::TempFolder privateTemp;
    // Must stay below privateTemp: members are initialised in order, and this one needs its path.
    mervane::test::ScopedEnv tmpdir { "TMPDIR", privateTemp.path().toUtf8() };
};

TEST_F(ArchiveTest, ImagesKeepTheirFoldersAndTimes)
{
    const QString archive = folder.filePath(QStringLiteral("comic.cbz"));
    // Besides plain images the list holds a text file to be skipped, a name with ":", "*" and "?",
    // each of which becomes "_", and a path whose "." parts disappear.
    writeArchive(archive, "zip",
        { file("a.jpg", "A"), folderEntry("sub/"), file("sub/b.png", "BB"), file("sub/deeper/c.gif", "CCC"),
            file("readme.txt", "text"), file("we:ird*name?.jpg", "W"), file("./dot/./d.webp", "D") });
    ASSERT_TRUE(extract(archive));
    const QString target = ArchiveExtraction::TempFolderPath();
    EXPECT_TRUE(target.startsWith(privateTemp.path() + QLatin1Char('/')));
    EXPECT_EQ(ArchiveExtraction::ArchivePath(), archive);
    EXPECT_EQ(ArchiveExtraction::LastError(), QString());
    EXPECT_EQ(filesBelow(target),
        (QStringList { "a.jpg", "dot/d.webp", "sub/b.png", "sub/deeper/c.gif", "we_ird_name_.jpg" }));
    QFile file(target + QStringLiteral("/sub/deeper/c.gif"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("CCC"));
    // The default time of Entry, so the time stored in the archive is put on the file.
    EXPECT_EQ(QFileInfo(file).lastModified().toSecsSinceEpoch(), 1'000'000'000);

    ArchiveExtraction::Cleanup();
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(ArchiveExtraction::TempFolderPath(), QString());
    EXPECT_EQ(ArchiveExtraction::ArchivePath(), QString());
    // A second Cleanup with nothing left to remove must do no harm.
    ArchiveExtraction::Cleanup();
    EXPECT_EQ(ArchiveExtraction::TempFolderPath(), QString());
}

TEST_F(ArchiveTest, ArchivesWithoutImagesYieldFalse)
{
    const QString archive = folder.filePath(QStringLiteral("notes.zip"));
    writeArchive(archive, "zip", { file("a.txt", "A"), file("b.md", "B") });
    EXPECT_FALSE(extract(archive));
    const QString target = ArchiveExtraction::TempFolderPath();
    // The folder is made even though no image is found, and it stays until Cleanup. The archive
    // path is set only by a successful extraction.
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_TRUE(filesBelow(target).isEmpty());
    EXPECT_EQ(ArchiveExtraction::ArchivePath(), QString());
    ArchiveExtraction::Cleanup();
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(ArchiveTest, TheLaterOfTwoEqualPathsWins)
{
    const QString archive = folder.filePath(QStringLiteral("twice.tar"));
    writeArchive(archive, "pax", { file("x.jpg", "first"), file("x.jpg", "second") });
    ASSERT_TRUE(extract(archive));
    QFile file(ArchiveExtraction::TempFolderPath() + QStringLiteral("/x.jpg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("second"));
}

TEST_F(ArchiveTest, MissingArchivesMakeNoFolder)
{
    EXPECT_FALSE(extract(folder.filePath(QStringLiteral("missing.zip"))));
    EXPECT_FALSE(extract(QString()));
    // A folder is no archive either, although the path exists.
    EXPECT_FALSE(extract(folder.path()));
    EXPECT_EQ(ArchiveExtraction::TempFolderPath(), QString());
    // Looks at the temporary folder itself, since an empty TempFolderPath would not reveal a
    // folder that was made and then forgotten.
    EXPECT_TRUE(QDir(privateTemp.path()).isEmpty());
}

TEST_F(ArchiveTest, UnreadableArchivesYieldFalse)
{
    EXPECT_FALSE(extract(folder.write(QStringLiteral("garbage.zip"), QByteArray(4096, 'g'))));
    EXPECT_FALSE(ArchiveExtraction::LastError().isEmpty());
    EXPECT_FALSE(extract(folder.write(QStringLiteral("empty.rar"), QByteArray())));
}

TEST_F(ArchiveTest, FileSystemDescriptionsAreNoArchives)
{
    // An mtree description names files of this machine as the content of its entries.
    const QString source = folder.write(QStringLiteral("private.jpg"), "secret");
    // The entry has an image's name, so the filter for images would let it through. Only refusing
    // the format keeps the content of private.jpg out of the extraction folder.
    const QString archive = folder.write(
        QStringLiteral("description.tar"), "#mtree\nleak.jpg type=file contents=" + QFile::encodeName(source) + "\n");
    EXPECT_FALSE(extract(archive));
    EXPECT_TRUE(filesBelow(ArchiveExtraction::TempFolderPath()).isEmpty());
}

TEST_F(ArchiveTest, SevenZipArchivesAreReadAndTheExternalExtractorIsTheFallback)
{
    int calls = 0;
    QString givenArchive;
    QString givenFolder;
    bool answer = false;
    // The strings are taken by value so that the coroutine owns them. The captured variables
    // outlive each call, because extract waits for the task to end.
    auto extractor = [&](QString archivePath, QString destination) -> QCoro::Task<bool> {
        ++calls;
        givenArchive = archivePath;
        givenFolder = destination;
        co_return answer;
    };

    // A 7z archive the built-in reader opens: the extractor is not needed.
    const QString real = folder.filePath(QStringLiteral("real.cb7"));
    writeArchive(real, "7zip", { file("p/1.jpg", "one"), file("2.png", "two") });
    ASSERT_TRUE(extract(real, extractor));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(filesBelow(ArchiveExtraction::TempFolderPath()), (QStringList { "2.png", "p/1.jpg" }));
    ArchiveExtraction::Cleanup();

    // One the reader cannot open goes to the extractor, whose answer decides.
    const QString other = folder.write(QStringLiteral("other.CB7"), QByteArray(512, 'z'));
    EXPECT_FALSE(extract(other, extractor));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(givenArchive, other);
    // The extractor is told to write into the same folder that TempFolderPath reports, so its
    // files are found and cleaned up like those of the built-in reader.
    EXPECT_EQ(givenFolder, ArchiveExtraction::TempFolderPath());
    EXPECT_EQ(ArchiveExtraction::ArchivePath(), QString());
    ArchiveExtraction::Cleanup();
    answer = true;
    EXPECT_TRUE(extract(other, extractor));
    EXPECT_EQ(ArchiveExtraction::ArchivePath(), other);
    // Other extensions never reach it.
    ArchiveExtraction::Cleanup();
    // The content is just as unreadable, but with this extension the extractor is not asked and
    // the count stays at 2.
    EXPECT_FALSE(extract(folder.write(QStringLiteral("other.7zip"), QByteArray(512, 'z')), extractor));
    EXPECT_EQ(calls, 2);
}

TEST_F(ArchiveTest, ADamagedEntryStopsTheExtractionAndKeepsEarlierImages)
{
    const QString archive = folder.filePath(QStringLiteral("damaged.zip"));
    // Stored without compression, so the 300 equal bytes of each image stand in the file as they
    // are.
    writeArchive(archive, "zip",
        { file("1.jpg", QByteArray(300, '1')), file("2.jpg", QByteArray(300, '2')),
            file("3.jpg", QByteArray(300, '3')) },
        true);
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const qsizetype second = bytes.indexOf(QByteArray(300, '2'));
    ASSERT_GT(second, 0);
    // One changed byte in the middle of the second image breaks its checksum but no length, so the
    // archive still opens and the first entry reads well.
    bytes[second + 150] = 'X';
    file.seek(0);
    file.write(bytes);
    file.close();

    EXPECT_FALSE(extract(archive));
    // The damaged 2.jpg leaves no partial file, and 3.jpg is not reached although it is intact.
    EXPECT_EQ(filesBelow(ArchiveExtraction::TempFolderPath()), QStringList { "1.jpg" });
    EXPECT_TRUE(ArchiveExtraction::LastError().contains(QLatin1String("2.jpg")))
        << qPrintable(ArchiveExtraction::LastError());
}

TEST_F(ArchiveTest, EntriesLeadingOutsideOrLinkingAreRefused)
{
    // Where "../escape.jpg" would land if the extraction folder lies directly below the temporary
    // one.
    const QString outside = privateTemp.path() + QStringLiteral("/escape.jpg");
    const QString absolute = folder.filePath(QStringLiteral("absolute.jpg"));
    // The refused entry comes last in each list. That way ok.jpg shows that earlier images are
    // kept, and entries.back() names the case in a failure message.
    const std::vector<std::vector<Entry>> hostile {
        { file("ok.jpg", "ok"), file("../escape.jpg", "evil") },
        { file("ok.jpg", "ok"), file("a/../../escape.jpg", "evil") },
        { file("ok.jpg", "ok"), file("..\\escape.jpg", "evil") },
        { file("ok.jpg", "ok"), file(absolute.toUtf8(), "evil") },
        { file("ok.jpg", "ok"), symlink("link.jpg", "/etc/hostname") },
        { file("ok.jpg", "ok"), hardlink("hard.jpg", "ok.jpg") },
    };
    int n = 0;
    for (const std::vector<Entry>& entries : hostile) {
        const QString archive = folder.filePath(QStringLiteral("hostile%1.tar").arg(n++));
        writeArchive(archive, "pax", entries);
        EXPECT_FALSE(extract(archive)) << entries.back().path.constData();
        const QString target = ArchiveExtraction::TempFolderPath();
        EXPECT_EQ(filesBelow(target), QStringList { "ok.jpg" }) << entries.back().path.constData();
        EXPECT_TRUE(ArchiveExtraction::LastError().startsWith(QLatin1String("Refused archive entry")))
            << qPrintable(ArchiveExtraction::LastError());
        EXPECT_FALSE(QFileInfo::exists(outside));
        EXPECT_FALSE(QFileInfo::exists(absolute));
        // Each round needs a fresh folder, or the ok.jpg of the round before could pass for this
        // one's.
        ArchiveExtraction::Cleanup();
    }
    // A link that is no image is skipped like any other non-image entry.
    const QString archive = folder.filePath(QStringLiteral("link-to-text.tar"));
    // The link has no image extension, so it is passed over before links are refused, and the
    // extraction succeeds.
    writeArchive(archive, "pax", { file("ok.jpg", "ok"), symlink("notes", "/etc/hostname") });
    EXPECT_TRUE(extract(archive));
}

TEST_F(ArchiveTest, ExtractionStopsAtTheLimits)
{
    const QString archive = folder.filePath(QStringLiteral("big.zip"));
    writeArchive(archive, "zip",
        { file("1.jpg", QByteArray(5000, '1')), file("2.jpg", QByteArray(5000, '2')), file("3.jpg", "3") });
    ArchiveLimits entries;
    // The archive holds three entries, one more than allowed.
    entries.maxEntries = 2;
    EXPECT_FALSE(extract(archive, {}, entries));
    EXPECT_TRUE(ArchiveExtraction::LastError().contains(QLatin1String("more than 2 entries")));
    ArchiveExtraction::Cleanup();

    ArchiveLimits bytes;
    // The first image brings the total to 5000 bytes. The second would make it 10000, so it is
    // refused and only 1.jpg remains.
    bytes.maxTotalBytes = 8000;
    EXPECT_FALSE(extract(archive, {}, bytes));
    EXPECT_TRUE(ArchiveExtraction::LastError().contains(QLatin1String("would exceed")));
    EXPECT_EQ(filesBelow(ArchiveExtraction::TempFolderPath()), QStringList { "1.jpg" });
    ArchiveExtraction::Cleanup();

    // The same archive passes with the default limits, so the failures above come from the limits
    // and not from the file.
    EXPECT_TRUE(extract(archive));
}

// Bytes that do not compress.
QByteArray noise(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The fixed start value gives the same bytes in every run. The state wraps at 32 bits, which
    // is well defined for an unsigned type.
    quint32 state = 12345;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        // Takes the top byte, because the low bits of such a generator repeat after a short period
        // and would compress.
        byte = char(state >> 24);
    }
    return bytes;
}

// Flips one byte in the middle of the first occurrence of data in the file.
void damage(const QString& path, const QByteArray& data, qsizetype occurrence = 0)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    qsizetype at = -1;
    // Occurrences count from 0. Each search starts one byte after the last hit, and the first
    // starts at byte 0 because at begins at -1.
    for (qsizetype i = 0; i <= occurrence; ++i)
        at = bytes.indexOf(data, at + 1);
    ASSERT_GE(at, 0);
    // XOR with a value other than 0 is sure to change the byte, whatever it was, and the file
    // keeps its length.
    bytes[at + data.size() / 2] = char(bytes[at + data.size() / 2] ^ 0x55);
    file.seek(0);
    file.write(bytes);
}

// Resets the seam after each test that sets it.
struct ArchiveHookGuard
{
    // The hooks are shared by the whole process. Resetting them in the destructor also covers a
    // test that leaves early through a failed ASSERT or an exception.
    explicit ArchiveHookGuard(ArchiveReader::TestHooks hooks) { ArchiveReader::setTestHooks(std::move(hooks)); }
    ~ArchiveHookGuard() { ArchiveReader::setTestHooks({}); }
};

TEST_F(ArchiveTest, ABombIsStoppedByTheCompressionRatio)
{
    // Eight megabytes of zeros pack into a few kilobytes.
    const QString archive = folder.filePath(QStringLiteral("bomb.zip"));
    writeArchive(archive, "zip", { file("photo.jpg", noise(1000)), file("bomb.png", QByteArray(8 << 20, '\0')) });
    ArchiveLimits limits;
    // Lowered so that 8 MiB of zeros is enough to pass the floor; with 64 MiB the test would need
    // a much larger entry.
    limits.ratioCheckFloorBytes = 1 << 20; // the program's own floor is 64 MiB
    EXPECT_FALSE(extract(archive, {}, limits));
    EXPECT_TRUE(ArchiveExtraction::LastError().contains(QLatin1String("expands more than 100 times")))
        << qPrintable(ArchiveExtraction::LastError());
    // The image before the bomb stays, and nothing of bomb.png is left.
    EXPECT_EQ(filesBelow(ArchiveExtraction::TempFolderPath()), QStringList { "photo.jpg" });
    ArchiveExtraction::Cleanup();

    // Images that barely compress pass the same check.
    const QString photos = folder.filePath(QStringLiteral("photos.zip"));
    // Together 2 MiB, so the total passes the lowered floor too, but packed and unpacked sizes are
    // nearly the same.
    writeArchive(photos, "zip", { file("1.jpg", noise(1 << 20)), file("2.jpg", noise(1 << 20)) });
    EXPECT_TRUE(extract(photos, {}, limits)) << qPrintable(ArchiveExtraction::LastError());
}

TEST_F(ArchiveTest, AnEntryLargerThanAnyImageIsRefused)
{
    ArchiveLimits limits;
    limits.maxEntryBytes = 1 << 20; // the program's own limit is the largest image file accepted
    // The size is announced in the header, or only found while streaming.
    for (const bool announced : { true, false }) {
        // 1,500,000 bytes against a limit of 1,048,576. Noise keeps the compression ratio near 1,
        // so the size limit is what refuses the entry.
        Entry big = file("big.png", noise(1'500'000));
        big.sizeUnknown = !announced;
        const QString archive = folder.filePath(announced ? QStringLiteral("a.zip") : QStringLiteral("s.zip"));
        writeArchive(archive, "zip", { file("small.jpg", noise(1000)), big });
        EXPECT_FALSE(extract(archive, {}, limits)) << announced;
        EXPECT_TRUE(ArchiveExtraction::LastError().contains(QLatin1String("is larger than 1 MB")))
            << qPrintable(ArchiveExtraction::LastError());
        // With an unknown size part of the entry may already have been read when the limit is met,
        // yet no partial big.png may remain.
        EXPECT_EQ(filesBelow(ArchiveExtraction::TempFolderPath()), QStringList { "small.jpg" }) << announced;
        ArchiveExtraction::Cleanup();
    }
}

TEST(ArchiveLimitsTest, TheTotalBudgetIsAQuarterOfTheFreeSpaceAtMost)
{
    ArchiveLimits limits;
    limits.maxTotalBytes = qint64(16) << 30;
    struct Case
    {
        qint64 available;
        // The smaller of the set limit and a quarter of the free space: 100 GiB free would allow
        // 25, so the limit of 16 holds, while 8 GiB free gives 2. With 0 free nothing may be
        // written, but a negative value leaves the limit as it is.
        qint64 budget;
    } const cases[] = {
        { qint64(100) << 30, qint64(16) << 30 }, { qint64(8) << 30, qint64(2) << 30 }, { 1000, 250 }, { 0, 0 },
        { -1, qint64(16) << 30 }, // unknown
    };
    for (const Case& c : cases)
        EXPECT_EQ(limits.byteBudget(c.available), c.budget) << c.available;
}

TEST_F(ArchiveTest, ACancelEndsTheExtractionWithinAChunk)
{
    const QString archive = folder.filePath(QStringLiteral("long.zip"));
    writeArchive(
        archive, "zip", { file("1.jpg", noise(1000)), file("2.png", noise(4 << 20)), file("3.jpg", "3") }, true);
    std::stop_source stop;
    // Declared before the guard, as is stop: the guard is destroyed first, so the hook is gone
    // before the variables it refers to.
    qint64 chunksAfterStop = 0;
    const ArchiveHookGuard hooks({ [&](qint64 entryBytes) {
        if (stop.stop_requested())
            ++chunksAfterStop;
        else if (entryBytes > 0 && entryBytes < (4 << 20) && entryBytes >= 65536)
            stop.request_stop(); // the first chunk of the large entry
    } });
    // A cancel is reported by an exception, not by false, so a caller can tell it from an archive
    // that failed.
    EXPECT_THROW(extract(archive, {}, {}, stop.get_token()), OperationCanceled);
    // Counts calls of the hook after the stop, so 0 means that no further chunk was handled.
    EXPECT_EQ(chunksAfterStop, 0);
    // The entry being written is gone; the one before it stays until Cleanup.
    EXPECT_EQ(filesBelow(ArchiveExtraction::TempFolderPath()), QStringList { "1.jpg" });
    EXPECT_EQ(ArchiveExtraction::ArchivePath(), QString());
    ArchiveExtraction::Cleanup();

    // Stopped before it starts: no folder is made.
    EXPECT_THROW(extract(archive, {}, {}, stop.get_token()), OperationCanceled);
    EXPECT_EQ(ArchiveExtraction::TempFolderPath(), QString());
    EXPECT_TRUE(QDir(privateTemp.path()).isEmpty());
}

TEST_F(ArchiveTest, NamesThatDifferStayDistinctFiles)
{
    // Names that are no valid UTF-8, and names that sanitising makes equal.
    const QString archive = folder.filePath(QStringLiteral("names.tar"));
    // The order matters: "a*b.jpg" is cleaned to "a_b.jpg" and takes that name first, so the entry
    // really stored as "a_b.jpg" has to move to "a_b(1).jpg".
    writeArchive(archive, "ustar",
        { file("\xff.jpg", "ff"), file("\xfe.jpg", "fe"), file("a*b.jpg", "star"), file("a_b.jpg", "underscore"),
            file("caf\xc3\xa9.jpg", "utf8"), file("\xff.jpg", "ff again") });
    ASSERT_TRUE(extract(archive)) << qPrintable(ArchiveExtraction::LastError());
    const QString target = ArchiveExtraction::TempFolderPath();
    EXPECT_EQ(filesBelow(target),
        (QStringList { "%FE.jpg", "%FF.jpg", "a_b(1).jpg", "a_b.jpg", QStringLiteral("caf\u00e9.jpg") }));
    // A file that cannot be opened reads as empty, which differs from every expected content
    // below.
    const auto read = [&](const QString& name) {
        QFile f(target + u'/' + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // The same stored name again replaces its own file only.
    EXPECT_EQ(read(QStringLiteral("%FF.jpg")), QByteArray("ff again"));
    EXPECT_EQ(read(QStringLiteral("%FE.jpg")), QByteArray("fe"));
    EXPECT_EQ(read(QStringLiteral("a_b.jpg")), QByteArray("star"));
    EXPECT_EQ(read(QStringLiteral("a_b(1).jpg")), QByteArray("underscore"));
}

TEST_F(ArchiveTest, ADamagedLaterDuplicateKeepsTheGoodEarlierFile)
{
    const QString archive = folder.filePath(QStringLiteral("duplicate.zip"));
    const QByteArray good(300, 'G');
    const QByteArray bad(300, 'B');
    // Both entries are stored, so the 300 bytes of the second can be found and damaged without
    // touching the first.
    writeArchive(archive, "zip", { file("x.jpg", good), file("x.jpg", bad) }, true);
    damage(archive, bad);
    EXPECT_FALSE(extract(archive));
    QFile kept(ArchiveExtraction::TempFolderPath() + QStringLiteral("/x.jpg"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The later entry may replace the earlier file only after it has been read whole. Writing
    // straight over x.jpg would lose the good content.
    EXPECT_EQ(kept.readAll(), good);
    // Nor may the failed attempt leave a file under another name.
    EXPECT_EQ(filesBelow(ArchiveExtraction::TempFolderPath()), QStringList { "x.jpg" });
}

TEST(ArchiveReader, StoredNamesDecodeWithInvalidBytesEscaped)
{
    struct Case
    {
        QByteArray stored;
        QString decoded;
    } const cases[] = {
        { "plain.jpg", QStringLiteral("plain.jpg") },
        { "caf\xc3\xa9", QStringLiteral("caf\u00e9") },
        { "\xff\xfe", QStringLiteral("%FF%FE") },
        { "a\xc3", QStringLiteral("a%C3") }, // cut sequence
        { "\xc0\xaf", QStringLiteral("%C0%AF") }, // overlong "/"
        { "\xed\xa0\x80", QStringLiteral("%ED%A0%80") }, // surrogate
        { "\xf0\x9f\x98\x80", QString::fromUcs4(U"\U0001F600") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArchiveReader::decodeEntryName(c.stored), c.decoded) << c.stored.toHex().constData();
}

TEST(ArchiveReader, SafeRelativePaths)
{
    struct Case
    {
        const char* entry;
        const char* safe;
    } const cases[] = { { "a/b.jpg", "a/b.jpg" }, { "./a//b.jpg", "a/b.jpg" }, { "a\\b.jpg", "a/b.jpg" },
        { "../b.jpg", "" }, { "a/../b.jpg", "" }, { "/etc/b.jpg", "" }, { "C:/b.jpg", "" }, { "c:b.jpg", "" },
        { "\\\\server\\b.jpg", "" }, { "a<b>|c\".jpg", "a_b__c_.jpg" }, { "", "" }, { "...jpg", "...jpg" } };
    for (const Case& c : cases)
        EXPECT_EQ(ArchiveReader::safeRelativePath(QString::fromUtf8(c.entry)), QString::fromUtf8(c.safe)) << c.entry;
}

} // namespace
