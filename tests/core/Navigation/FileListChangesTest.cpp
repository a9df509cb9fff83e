#include "core/Navigation/FileListChanges.h"

#include <QSet>

#include <gtest/gtest.h>

#include <functional>

using namespace mervane::core;

namespace {

QList<QFileInfo> files(std::initializer_list<const char*> names)
{
    QList<QFileInfo> list;
    for (const char* name : names)
        list.append(QFileInfo(QStringLiteral("/f/") + QLatin1String(name)));
    return list;
}

QString p(const char* name)
{
    return QStringLiteral("/f/") + QLatin1String(name);
}

QStringList names(const QList<QFileInfo>& list)
{
    QStringList result;
    for (const QFileInfo& file : list)
        result.append(file.fileName());
    return result;
}

} // namespace

TEST(FileListChangesTest, EventsFoldTogether)
{
    FileListChanges changes;
    EXPECT_TRUE(changes.isEmpty());
    changes.fileCreated(p("new.png"));
    changes.fileDeleted(p("new.png"));
    EXPECT_TRUE(changes.isEmpty()) << "created and gone again";

    changes.fileCreated(p("tmp.png"));
    changes.fileRenamed(p("tmp.png"), p("final.png"));
    EXPECT_EQ(changes.created(), QStringList { p("final.png") });
    EXPECT_TRUE(changes.renamed().isEmpty());

    FileListChanges chain;
    chain.fileRenamed(p("a.png"), p("b.png"));
    chain.fileRenamed(p("b.png"), p("c.png"));
    ASSERT_EQ(chain.renamed().size(), 1);
    EXPECT_EQ(chain.renamedPath(p("a.png")), p("c.png"));
    chain.fileRenamed(p("c.png"), p("a.png"));
    EXPECT_TRUE(chain.renamed().isEmpty()) << "renamed back";

    FileListChanges renamedThenDeleted;
    renamedThenDeleted.fileRenamed(p("a.png"), p("b.png"));
    renamedThenDeleted.fileDeleted(p("b.png"));
    EXPECT_EQ(renamedThenDeleted.deleted(), QStringList { p("a.png") });
    EXPECT_FALSE(renamedThenDeleted.needsListing());

    FileListChanges recreated;
    recreated.fileDeleted(p("a.png"));
    recreated.fileCreated(p("a.png"));
    EXPECT_TRUE(recreated.deleted().isEmpty());
    EXPECT_TRUE(recreated.needsListing());

    FileListChanges invalidated;
    invalidated.invalidate();
    EXPECT_FALSE(invalidated.isEmpty());
    EXPECT_TRUE(invalidated.needsListing());
}

TEST(FileListChangesTest, RenamesOntoTakenNames)
{
    // A file renamed onto the name another renamed file had taken: that other file is gone.
    FileListChanges onto;
    onto.fileRenamed(p("a.png"), p("x.png"));
    onto.fileRenamed(p("b.png"), p("x.png"));
    EXPECT_EQ(onto.renamedPath(p("b.png")), p("x.png"));
    EXPECT_EQ(onto.renamedPath(p("a.png")), p("a.png"));
    EXPECT_EQ(onto.deleted(), QStringList { p("a.png") });
    ASSERT_EQ(onto.renamed().size(), 1);

    // A file created in the batch and then replaced by a rename: the renamed file is what is there.
    FileListChanges overwritten;
    overwritten.fileCreated(p("x.png"));
    overwritten.fileRenamed(p("a.png"), p("x.png"));
    EXPECT_TRUE(overwritten.created().isEmpty());
    EXPECT_EQ(overwritten.renamedPath(p("a.png")), p("x.png"));

    // A rename back and forth through a chain folds to nothing, then deleting under the last name
    // deletes the original.
    FileListChanges chain;
    chain.fileRenamed(p("a.png"), p("b.png"));
    chain.fileRenamed(p("b.png"), p("c.png"));
    chain.fileDeleted(p("c.png"));
    EXPECT_EQ(chain.deleted(), QStringList { p("a.png") });
    EXPECT_TRUE(chain.renamed().isEmpty());
}

TEST(FileListChangesTest, FilesWrittenAnewFoldWithTheOtherEvents)
{
    struct Row
    {
        const char* name;
        std::function<void(FileListChanges&)> events;
        QStringList changed;
        QStringList created;
        QStringList deleted;
    };
    const Row rows[] = {
        { "written in place", [](FileListChanges& c) { c.fileChanged(p("a.png")); }, { p("a.png") }, {}, {} },
        { "created and written: new",
            [](FileListChanges& c) {
                c.fileCreated(p("a.png"));
                c.fileChanged(p("a.png"));
            },
            {}, { p("a.png") }, {} },
        { "written, then deleted: gone",
            [](FileListChanges& c) {
                c.fileChanged(p("a.png"));
                c.fileDeleted(p("a.png"));
            },
            {}, {}, { p("a.png") } },
        { "written, deleted and created again: new",
            [](FileListChanges& c) {
                c.fileChanged(p("a.png"));
                c.fileDeleted(p("a.png"));
                c.fileCreated(p("a.png"));
            },
            {}, { p("a.png") }, {} },
        { "written, then renamed: written under the new name",
            [](FileListChanges& c) {
                c.fileChanged(p("a.png"));
                c.fileRenamed(p("a.png"), p("b.png"));
            },
            { p("b.png") }, {}, {} },
        { "written, then another file renamed onto it: replaced, not written",
            [](FileListChanges& c) {
                c.fileChanged(p("a.png"));
                c.fileRenamed(p("b.png"), p("a.png"));
            },
            {}, {}, {} },
    };
    for (const Row& row : rows) {
        FileListChanges changes;
        row.events(changes);
        EXPECT_FALSE(changes.isEmpty()) << row.name;
        EXPECT_EQ(changes.changed(), row.changed) << row.name;
        EXPECT_EQ(changes.created(), row.created) << row.name;
        EXPECT_EQ(changes.deleted(), row.deleted) << row.name;
    }
    // A change alone keeps the list as it is.
    FileListChanges written;
    written.fileChanged(p("a.png"));
    EXPECT_FALSE(written.needsListing());
}

TEST(FileListChangesTest, AFloodOfChurnFoldsToWhatStays)
{
    // Files appear and go again in the tens of thousands (a program writing temporary images);
    // every tenth one stays, and one file of the list is renamed on the way.
    FileListChanges changes;
    QSet<QString> staying;
    for (int i = 0; i < 50'000; ++i) {
        const QString path = QStringLiteral("/f/t%1.png").arg(i);
        changes.fileCreated(path);
        if (i % 10 == 0)
            staying.insert(path);
        else
            changes.fileDeleted(path);
        if (i == 25'000)
            changes.fileRenamed(p("old.png"), p("new.png"));
    }
    const QStringList created = changes.created();
    EXPECT_EQ(QSet<QString>(created.begin(), created.end()), staying);
    EXPECT_TRUE(changes.deleted().isEmpty());
    EXPECT_EQ(changes.renamedPath(p("old.png")), p("new.png"));
    EXPECT_TRUE(changes.needsListing());
}

TEST(FileListUpdaterTest, DeletionsWithoutAListing)
{
    struct Case
    {
        const char* name;
        const char* shown;
        QStringList deleted;
        FileListUpdater::Options options;
        QStringList expectedList;
        int expectedIndex;
        bool gone;
        std::optional<int> replacement;
    };
    const FileListUpdater::Options backwards { true, false };
    const FileListUpdater::Options forwards { false, false };
    const FileListUpdater::Options backwardsLooping { true, true };
    const FileListUpdater::Options forwardsLooping { false, true };
    const QStringList ab { QStringLiteral("a.jpg"), QStringLiteral("c.jpg") };
    const Case cases[] {
        { "another file: the shown one moves up", "c.jpg", { p("b.jpg") }, backwards, ab, 1, false, std::nullopt },
        { "shown file, backwards: the one before", "b.jpg", { p("b.jpg") }, backwards, ab, -1, true, 0 },
        { "shown file, forwards: the one after", "b.jpg", { p("b.jpg") }, forwards, ab, -1, true, 1 },
        { "first file, backwards: the new first", "a.jpg", { p("a.jpg") }, backwards,
            { QStringLiteral("b.jpg"), QStringLiteral("c.jpg") }, -1, true, 0 },
        { "first file, backwards, looping: the last", "a.jpg", { p("a.jpg") }, backwardsLooping,
            { QStringLiteral("b.jpg"), QStringLiteral("c.jpg") }, -1, true, 1 },
        { "last file, forwards: the new last, not the deleted image", "c.jpg", { p("c.jpg") }, forwards,
            { QStringLiteral("a.jpg"), QStringLiteral("b.jpg") }, -1, true, 1 },
        { "last file, forwards, looping: the first", "c.jpg", { p("c.jpg") }, forwardsLooping,
            { QStringLiteral("a.jpg"), QStringLiteral("b.jpg") }, -1, true, 0 },
        { "the shown file and its neighbour", "b.jpg", { p("a.jpg"), p("b.jpg") }, backwards,
            { QStringLiteral("c.jpg") }, -1, true, 0 },
        { "the only file: nothing to show", "a.jpg", { p("a.jpg"), p("b.jpg"), p("c.jpg") }, backwards, {}, -1, true,
            std::nullopt },
        { "a file not in the list", "b.jpg", { p("x.jpg") }, backwards,
            { QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg") }, 1, false, std::nullopt },
    };
    for (const Case& c : cases) {
        FileListChanges changes;
        for (const QString& path : c.deleted)
            changes.fileDeleted(path);
        const FileListUpdate update = FileListUpdater::apply(
            files({ "a.jpg", "b.jpg", "c.jpg" }), p(c.shown), changes, std::nullopt, c.options);
        EXPECT_EQ(names(update.List), c.expectedList) << c.name;
        EXPECT_EQ(update.ShownIndex, c.expectedIndex) << c.name;
        EXPECT_EQ(update.ShownFileGone, c.gone) << c.name;
        EXPECT_EQ(update.Replacement, c.replacement) << c.name;
    }
}

TEST(FileListUpdaterTest, ListingsFollowCreationsAndRenames)
{
    const QList<QFileInfo> old = files({ "a.jpg", "b.jpg", "c.jpg" });
    {
        // A new file sorts in before the shown one: the shown file's index follows.
        FileListChanges changes;
        changes.fileCreated(p("0.png"));
        const auto update
            = FileListUpdater::apply(old, p("b.jpg"), changes, files({ "0.png", "a.jpg", "b.jpg", "c.jpg" }), {});
        EXPECT_EQ(update.ShownIndex, 2);
        EXPECT_FALSE(update.ShownFileGone);
    }
    {
        // The shown file renamed so that it sorts last: it stays shown, at its new place.
        FileListChanges changes;
        changes.fileRenamed(p("a.jpg"), p("z.jpg"));
        const auto update = FileListUpdater::apply(old, p("a.jpg"), changes, files({ "b.jpg", "c.jpg", "z.jpg" }), {});
        EXPECT_EQ(update.ShownPath, p("z.jpg"));
        EXPECT_EQ(update.ShownIndex, 2);
        EXPECT_FALSE(update.ShownFileGone);
    }
    {
        // Renamed to a type the list does not take: gone from the list, its neighbour takes its place.
        FileListChanges changes;
        changes.fileRenamed(p("b.jpg"), p("b.txt"));
        const auto update = FileListUpdater::apply(old, p("b.jpg"), changes, files({ "a.jpg", "c.jpg" }), {});
        EXPECT_TRUE(update.ShownFileGone);
        EXPECT_EQ(update.Replacement, 0);
    }
    {
        // A listing that failed (empty) keeps the old list minus what was deleted.
        FileListChanges changes;
        changes.fileCreated(p("d.jpg"));
        changes.fileDeleted(p("a.jpg"));
        const auto update = FileListUpdater::apply(old, p("c.jpg"), changes, QList<QFileInfo> {}, {});
        EXPECT_EQ(names(update.List), (QStringList { QStringLiteral("b.jpg"), QStringLiteral("c.jpg") }));
        EXPECT_EQ(update.ShownIndex, 1);
    }
    {
        // The shown file vanished without an event of its own (events were lost).
        FileListChanges changes;
        changes.invalidate();
        const auto update = FileListUpdater::apply(old, p("b.jpg"), changes, files({ "a.jpg", "c.jpg" }), {});
        EXPECT_TRUE(update.ShownFileGone);
        EXPECT_EQ(update.Replacement, 0);
    }
    EXPECT_EQ(FileListUpdater::indexOf(old, p("c.jpg")), 2);
    EXPECT_EQ(FileListUpdater::indexOf(old, QStringLiteral("/f/C.jpg")), -1);
    EXPECT_EQ(FileListUpdater::indexOf(old, QString()), -1);
}
