/*
 * Makes real changes in temporary folders and checks which signals the inotify watcher sends for
 * them. A test starts the watcher, connects to it, changes the folder and then waits; the waits
 * run the event loop, without which no report would be delivered. Most tests gather the reports as
 * short texts in an EventLog and compare the whole list, so a surplus event fails as surely as a
 * missing one. The log is cleared between steps, because its waits count everything gathered since
 * the last clearing.
 */
#include "core-linux/InotifyFolderWatcher.h"
#include "tests/support/TestFolders.h"
#include "tests/support/TestTimeouts.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

using namespace mervane;
using platform::InotifyFolderWatcher;

namespace {

// Every event in arrival order, as "created <name>", "deleted <name>", "renamed <a> <b>", "invalidated",
// with paths made relative to the watched folder.
class EventLog : public QObject
{
public:
    // Changed is left out on purpose of the texts: a report of a file's contents would not disturb
    // the exact lists. Passing this log as the receiver ends the connections when it is destroyed,
    // which happens before the watcher goes, as it is declared later.
    EventLog(InotifyFolderWatcher& watcher, const QString& root)
        : m_root(root + u'/')
    {
        connect(&watcher, &core::IFolderWatcher::Created, this,
            [this](const QString& p) { add(QStringLiteral("created ") + rel(p)); });
        connect(&watcher, &core::IFolderWatcher::Deleted, this,
            [this](const QString& p) { add(QStringLiteral("deleted ") + rel(p)); });
        connect(&watcher, &core::IFolderWatcher::Renamed, this,
            [this](const QString& a, const QString& b) { add(QStringLiteral("renamed ") + rel(a) + u' ' + rel(b)); });
        connect(&watcher, &core::IFolderWatcher::Invalidated, this, [this] { add(QStringLiteral("invalidated")); });
    }

    // Waits (generously) until `count` events have arrived, then a little more for stray ones.
    QStringList waitFor(int count)
    {
        (void)mervane::test::waitFor([&] { return m_events.size() >= count; }, 10000);
        // Three times the watcher's pairing interval leaves room for an event that it holds back
        // for that long. With a count of 0 the first wait is over at once and this one is all
        // there is. Running out of time is not reported here; the caller's comparison then fails
        // on the short list.
        QTest::qWait(InotifyFolderWatcher::MovePairingMilliseconds * 3);
        return m_events;
    }

    void clear() { m_events.clear(); }

private:
    // The root ends in a slash, so a sibling whose name merely begins like the folder's is not
    // shortened. A path outside the folder stays whole and stands out in a failed comparison.
    QString rel(const QString& path) const { return path.startsWith(m_root) ? path.mid(m_root.size()) : path; }
    void add(const QString& event) { m_events.append(event); }

    QString m_root;
    QStringList m_events;
};

bool moveFile(const QString& from, const QString& to)
{
    return QDir().rename(from, to);
}

} // namespace

TEST(InotifyFolderWatcherTest, ReportsFilesCreatedDeletedAndRenamed)
{
    test::TempFolder folder;
    InotifyFolderWatcher watcher;
    ASSERT_TRUE(watcher.start(folder.path(), false));
    EXPECT_EQ(watcher.folder(), QDir::cleanPath(folder.path()));
    EventLog log(watcher, folder.path());

    folder.write(QStringLiteral("a.png"), "x");
    EXPECT_EQ(log.waitFor(1), QStringList { QStringLiteral("created a.png") });
    // Without this the next waitFor(1) would be satisfied at once by the event already seen.
    log.clear();

    ASSERT_TRUE(moveFile(folder.filePath(QStringLiteral("a.png")), folder.filePath(QStringLiteral("b.png"))));
    // Both names lie in the watched folder, so the move is one event with two names, not a
    // deletion and a creation.
    EXPECT_EQ(log.waitFor(1), QStringList { QStringLiteral("renamed a.png b.png") });
    log.clear();

    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("b.png"))));
    EXPECT_EQ(log.waitFor(1), QStringList { QStringLiteral("deleted b.png") });
}

TEST(InotifyFolderWatcherTest, ReportsAFileWrittenAnewWhenItsWriterClosesIt)
{
    test::TempFolder folder;
    const QString path = folder.write(QStringLiteral("a.png"), "one");
    InotifyFolderWatcher watcher;
    ASSERT_TRUE(watcher.start(folder.path(), false));
    QStringList changed;
    QObject::connect(&watcher, &core::IFolderWatcher::Changed, [&changed](const QString& p) { changed.append(p); });

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("two");
    // The flush hands the bytes to the system while the file is still open. From here on it has
    // been truncated and written to, and the wait that follows gives an early report time to show
    // itself.
    ASSERT_TRUE(file.flush());
    QTest::qWait(InotifyFolderWatcher::MovePairingMilliseconds * 3);
    EXPECT_TRUE(changed.isEmpty()) << "reported half-way through its writing";
    file.close();
    EXPECT_TRUE(mervane::test::waitFor([&] { return !changed.isEmpty(); }, 10000));
    QTest::qWait(InotifyFolderWatcher::MovePairingMilliseconds * 3);
    // Truncating, writing and closing together make one report; the wait before this line lets a
    // second one arrive if there is any.
    EXPECT_EQ(changed, QStringList { QDir::cleanPath(path) });

    // Reading it changes nothing.
    changed.clear();
    QFile reader(path);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    EXPECT_EQ(reader.readAll(), QByteArray("two"));
    reader.close();
    QTest::qWait(InotifyFolderWatcher::MovePairingMilliseconds * 3);
    EXPECT_TRUE(changed.isEmpty());
}

TEST(InotifyFolderWatcherTest, MovesAcrossTheEdgeOfTheWatchAreCreationsAndDeletions)
{
    test::TempFolder outside;
    test::TempFolder folder;
    InotifyFolderWatcher watcher;
    ASSERT_TRUE(watcher.start(folder.path(), false));
    EventLog log(watcher, folder.path());

    // The file is made in a folder that nobody watches, so only the arriving half of the move can
    // be seen, and it has to stand as a creation. The move out below is the reverse case.
    const QString away = outside.write(QStringLiteral("in.jpg"), "x");
    ASSERT_TRUE(moveFile(away, folder.filePath(QStringLiteral("in.jpg"))));
    EXPECT_EQ(log.waitFor(1), QStringList { QStringLiteral("created in.jpg") });
    log.clear();

    ASSERT_TRUE(moveFile(folder.filePath(QStringLiteral("in.jpg")), outside.filePath(QStringLiteral("out.jpg"))));
    EXPECT_EQ(log.waitFor(1), QStringList { QStringLiteral("deleted in.jpg") });
}

TEST(InotifyFolderWatcherTest, NamesThatAreNotUtf8AreNeverReportedAsTheFileTheirTextNames)
{
    test::TempFolder folder;
    // "b\xff.png" reads as "b\ufffd.png", the name of this file.
    folder.write(QStringLiteral("b\uFFFD.png"), "listed");
    InotifyFolderWatcher watcher;
    ASSERT_TRUE(watcher.start(folder.path(), false));
    EventLog log(watcher, folder.path());
    const QByteArray root = QFile::encodeName(folder.path()) + '/';
    // Builds the path as raw bytes for the C calls below, since a QString cannot carry the lone
    // byte 0xff through to the file system.
    const auto bytes = [&root](const char* name) { return (root + name).toStdString(); };

    // Written, changed and removed: nothing to report.
    std::FILE* file = std::fopen(bytes("b\xff.png").c_str(), "w");
    ASSERT_TRUE(file);
    std::fputs("other", file);
    std::fclose(file);
    ASSERT_EQ(std::remove(bytes("b\xff.png").c_str()), 0);
    // Renamed from a readable name: that one is gone; back again: it came.
    folder.write(QStringLiteral("a.png"), "x");
    // This also checks the steps before it: a report about the unreadable name would stand in the
    // list ahead of a.png. A deletion would be the worst, as its text names the file that is still
    // there.
    EXPECT_EQ(log.waitFor(1), QStringList { QStringLiteral("created a.png") });
    log.clear();
    ASSERT_EQ(std::rename(bytes("a.png").c_str(), bytes("a\xff.png").c_str()), 0);
    EXPECT_EQ(log.waitFor(1), QStringList { QStringLiteral("deleted a.png") });
    log.clear();
    ASSERT_EQ(std::rename(bytes("a\xff.png").c_str(), bytes("c.png").c_str()), 0);
    EXPECT_EQ(log.waitFor(1), QStringList { QStringLiteral("created c.png") });
    log.clear();
    // Moved away from the folder under such a name: nothing the list holds went.
    test::TempFolder outside;
    // The target is the same folder, so this is again a rename from a readable name to an
    // unreadable one, and it sets up the move out that follows.
    ASSERT_EQ(std::rename(bytes("c.png").c_str(), (root + "d\xff.png").constData()), 0);
    EXPECT_EQ(log.waitFor(1), QStringList { QStringLiteral("deleted c.png") });
    log.clear();
    ASSERT_EQ(std::rename(bytes("d\xff.png").c_str(), (QFile::encodeName(outside.path()) + "/d.png").constData()), 0);
    // No event is expected, so the wait is only the short one for strays. The deletion of c.png
    // has already been reported, and nothing that was listed has left since.
    EXPECT_EQ(log.waitFor(0), QStringList());
    // The file with the replacement character in its name was never touched; only its namesake in
    // raw bytes was removed.
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("b\uFFFD.png"))));
}

TEST(InotifyFolderWatcherTest, FoldersAreNotReportedAndSubfoldersOnlyWhenAsked)
{
    test::TempFolder folder;
    InotifyFolderWatcher flat;
    ASSERT_TRUE(flat.start(folder.path(), false));
    EventLog log(flat, folder.path());

    folder.makeDir(QStringLiteral("sub"));
    folder.write(QStringLiteral("sub/deep.png"), "x");
    folder.write(QStringLiteral("top.txt"), "x");
    // top.txt is written last, so events for the folder or for deep.png would have come before it
    // and would be in this list.
    EXPECT_EQ(log.waitFor(1), QStringList { QStringLiteral("created top.txt") });

    InotifyFolderWatcher tree;
    ASSERT_TRUE(tree.start(folder.path(), true));
    EventLog treeLog(tree, folder.path());
    // The tree is walked on a worker: write into "sub" until the watch there reports.
    int probes = 0;
    // Each round writes a file with a new name, because a write made before the watch on "sub"
    // exists goes unseen and has to be followed by another creation.
    const bool watched = mervane::test::waitFor(
        [&] {
            folder.write(QStringLiteral("sub/probe%1.png").arg(probes++), "x");
            QTest::qWait(50);
            return !treeLog.waitFor(0).isEmpty();
        },
        10000);
    ASSERT_TRUE(watched);
    // deep.png was there before this watcher started, so it must not be reported ahead of the
    // first probe.
    EXPECT_TRUE(treeLog.waitFor(0).first().startsWith(QStringLiteral("created sub/probe")));
    treeLog.clear();

    // A folder made later is watched as well, and files already in it are reported.
    folder.makeDir(QStringLiteral("new/inner"));
    // The folders have only just been made, so this file may be there before a watch on "inner"
    // is. The check asks that its creation is among the events, however it was noticed.
    folder.write(QStringLiteral("new/inner/n.png"), "x");
    const QStringList events = treeLog.waitFor(1);
    EXPECT_TRUE(events.contains(QStringLiteral("created new/inner/n.png"))) << events.join(u'|').toStdString();
    treeLog.clear();

    // Renaming a folder inside the tree asks for a fresh reading.
    ASSERT_TRUE(moveFile(folder.filePath(QStringLiteral("new")), folder.filePath(QStringLiteral("renamed"))));
    // The move changes the path of everything below the folder, and a single request to read again
    // stands for all of it.
    EXPECT_EQ(treeLog.waitFor(1), QStringList { QStringLiteral("invalidated") });
}

TEST(InotifyFolderWatcherTest, StoppingEndsTheReports)
{
    test::TempFolder folder;
    InotifyFolderWatcher watcher;
    ASSERT_TRUE(watcher.start(folder.path(), false));
    EventLog log(watcher, folder.path());
    // The log stays connected, so its silence below comes from the watcher and not from a lost
    // connection.
    watcher.stop();
    EXPECT_TRUE(watcher.folder().isEmpty());
    folder.write(QStringLiteral("a.png"), "x");
    QTest::qWait(300);
    EXPECT_TRUE(log.waitFor(0).isEmpty());
}

TEST(InotifyFolderWatcherTest, AMissingFolderCannotBeWatched)
{
    test::TempFolder folder;
    InotifyFolderWatcher watcher;
    // Neither a missing path nor an ordinary file can be watched, and a failed start leaves no
    // folder name behind.
    EXPECT_FALSE(watcher.start(folder.filePath(QStringLiteral("missing")), false));
    EXPECT_FALSE(watcher.start(folder.write(QStringLiteral("file.png"), "x"), false));
    EXPECT_TRUE(watcher.folder().isEmpty());
}

TEST(InotifyFolderWatcherTest, RemovingTheWatchedFolderInvalidates)
{
    test::TempFolder parent;
    // The watched folder is a child of the temporary one, so the test can remove it and still have
    // its parent.
    const QString path = parent.makeDir(QStringLiteral("watched"));
    InotifyFolderWatcher watcher;
    ASSERT_TRUE(watcher.start(path, false));
    EventLog log(watcher, path);
    ASSERT_TRUE(QDir(path).removeRecursively());
    EXPECT_TRUE(log.waitFor(1).contains(QStringLiteral("invalidated")));
}

TEST(InotifyFolderWatcherTest, AFloodOfEventsIsReadInTurns)
{
    test::TempFolder folder;
    InotifyFolderWatcher watcher;
    ASSERT_TRUE(watcher.start(folder.path(), false));
    int created = 0;
    QObject::connect(&watcher, &core::IFolderWatcher::Created, &watcher, [&] { ++created; });
    constexpr int Files = 3000;
    // No event loop runs during this loop, so the reports are still to come when the waiting
    // starts. The names run from f0000.png to f2999.png.
    for (int i = 0; i < Files; ++i)
        QFile(folder.filePath(QStringLiteral("f%1.png").arg(i, 4, 10, QLatin1Char('0')))).open(QIODevice::WriteOnly);
    // Other work of the thread gets its turns while the events are read: a timer sees them arrive
    // part by part, not all at once.
    QList<int> seenByTimer;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] { seenByTimer.append(created); });
    // An interval of 0 makes the timer fire whenever the event loop comes round, and each time it
    // notes how many creations have been reported so far.
    tick.start(0);
    EXPECT_TRUE(mervane::test::waitFor([&] { return created == Files; }, 20000)) << created;
    tick.stop();
    // One count strictly between 0 and 3000 is enough. Notes of 0, 1200 and 3000 would pass; 0 and
    // 3000 alone would mean that the whole flood was handled in one turn.
    EXPECT_TRUE(std::any_of(seenByTimer.begin(), seenByTimer.end(), [](int seen) { return seen > 0 && seen < Files; }))
        << "the timer ran only before and after the whole flood";
}
