// The tiles follow the folder: the add, rename and remove rules (a stale delete never removes
// another file's tile), a new list with renames and new files, and the pictures that stay with their
// files throughout.
#include "ui/Gallery/GalleryTileModel.h"
#include "core/FileHandling/FileExtensions.h"
#include "core/Localization/TranslationManager.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace mervane::test {
namespace {

using ui::GalleryTileModel;

QList<QFileInfo> filesOf(const QStringList& names)
{
    QList<QFileInfo> files;
    for (const QString& name : names)
        files.append(QFileInfo(QStringLiteral("/pictures/") + name));
    return files;
}

// Has to build the same prefix as filesOf, since the tests find tiles by their full path.
QString path(const QString& name)
{
    return QStringLiteral("/pictures/") + name;
}

// Reads the rows from first to last, so a comparison with its result checks the order as well as
// the contents. It takes the names from pathAt because nameAt leaves out the extension.
QStringList namesOf(const GalleryTileModel& model)
{
    QStringList names;
    for (int row = 0; row < model.count(); ++row)
        names.append(QFileInfo(model.pathAt(row)).fileName());
    return names;
}

// The width is a mark: a test gives a file its own width, such as 31, and later knows that file's
// picture by it in whatever row it ends up. Height is the height the picture counts as made for;
// the image itself is 20 high, yet needsThumbnail at 32 is expected to be satisfied by it.
core::ThumbnailResult picture(const QString& name, int width = 30)
{
    core::ThumbnailResult result;
    result.Path = path(name);
    result.Height = 32;
    result.Image = QImage(width, 20, QImage::Format_RGB32);
    // A QImage made from a size has uninitialised pixels until it is filled.
    result.Image.fill(Qt::green);
    result.Size = 1234;
    result.LastWrite = QDateTime::currentDateTimeUtc();
    return result;
}

class GalleryTileModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Done before any label is read, as the tests compare with fixed texts such as "Loading".
        core::TranslationManager::InstallEmptyTranslation();
        model.setFiles(filesOf({ "a.jpg", "b.jpg", "c.jpg", "d.jpg" }));
    }
    GalleryTileModel model;
};

TEST_F(GalleryTileModelTest, removeTable)
{
    struct Case
    {
        const char* name;
        // A hint about where the tile is. Where index and path disagree, the path decides: index 0
        // with c.jpg takes out c.jpg and leaves a.jpg.
        int index;
        QString path;
        bool removed;
        QStringList left;
    };
    const Case cases[] = {
        { "at its index", 1, path("b.jpg"), true, { "a.jpg", "c.jpg", "d.jpg" } },
        { "a stale index finds the file", 0, path("c.jpg"), true, { "a.jpg", "b.jpg", "d.jpg" } },
        // Past the end: the tile of that file goes, never simply the last tile.
        { "an index past the end", 10, path("b.jpg"), true, { "a.jpg", "c.jpg", "d.jpg" } },
        { "an index past the end for a file not shown", 10, path("x.jpg"), false,
            { "a.jpg", "b.jpg", "c.jpg", "d.jpg" } },
        { "the right index with another file", 3, path("x.jpg"), false, { "a.jpg", "b.jpg", "c.jpg", "d.jpg" } },
        { "a negative index", -1, path("a.jpg"), true, { "b.jpg", "c.jpg", "d.jpg" } },
    };
    for (const Case& c : cases) {
        // Each case starts from the same four tiles, so what one removes can't affect the next.
        model.setFiles(filesOf({ "a.jpg", "b.jpg", "c.jpg", "d.jpg" }));
        EXPECT_EQ(model.RemoveGalleryItem(c.index, c.path), c.removed) << c.name;
        EXPECT_EQ(namesOf(model), c.left) << c.name;
    }
    // With no tiles even index 0 lies outside the list, and the call must report false.
    GalleryTileModel empty;
    EXPECT_FALSE(empty.RemoveGalleryItem(0, path("a.jpg")));
}

TEST_F(GalleryTileModelTest, renameTable)
{
    struct Case
    {
        const char* name;
        int oldIndex;
        // Counted in the list without the moved tile. From 0 to 2: taking out a.jpg leaves b, c,
        // d, and row 2 of those lies between c and d, which gives b, c, z, d.
        int newIndex;
        // False doesn't mean that nothing changed: with the target index 9 the tile isn't moved
        // but still gets its new name.
        bool result;
        QStringList after;
    };
    const Case cases[] = {
        { "to the same index: the tile stays with its new name", 1, 1, true, { "a.jpg", "z.jpg", "c.jpg", "d.jpg" } },
        { "further down", 0, 2, true, { "b.jpg", "c.jpg", "z.jpg", "d.jpg" } },
        { "further up", 3, 0, true, { "z.jpg", "a.jpg", "b.jpg", "c.jpg" } },
        { "to an index past the end: renamed in place, not moved", 1, 9, false,
            { "a.jpg", "z.jpg", "c.jpg", "d.jpg" } },
        { "from an index outside the list: nothing", 7, 0, false, { "a.jpg", "b.jpg", "c.jpg", "d.jpg" } },
    };
    for (const Case& c : cases) {
        model.setFiles(filesOf({ "a.jpg", "b.jpg", "c.jpg", "d.jpg" }));
        EXPECT_EQ(model.RenameGalleryItem(c.oldIndex, c.newIndex, path("z.jpg")), c.result) << c.name;
        EXPECT_EQ(namesOf(model), c.after) << c.name;
    }
}

TEST_F(GalleryTileModelTest, addTable)
{
    EXPECT_TRUE(model.AddGalleryItem(1, QFileInfo(path("x.jpg"))));
    // An index past the end appends: with five tiles present, 99 puts y.jpg in row 5. A negative
    // index is refused instead.
    EXPECT_TRUE(model.AddGalleryItem(99, QFileInfo(path("y.jpg"))));
    EXPECT_FALSE(model.AddGalleryItem(-1, QFileInfo(path("w.jpg"))));
    // The parentheses round the list keep the preprocessor from taking its commas as separators
    // between macro arguments.
    EXPECT_EQ(namesOf(model), (QStringList { "a.jpg", "x.jpg", "b.jpg", "c.jpg", "d.jpg", "y.jpg" }));
}

TEST_F(GalleryTileModelTest, picturesStayWithTheirFilesThroughRenamesAndMoves)
{
    ASSERT_TRUE(model.setThumbnail(picture("b.jpg", 31), 1));
    // Without an index the tile is found by the path in the result.
    ASSERT_TRUE(model.setThumbnail(picture("d.jpg", 33)));
    EXPECT_EQ(model.stateAt(1), GalleryTileModel::TileState::Loaded);
    EXPECT_EQ(model.fileSizeTextAt(1), QStringLiteral("FileSize: ") + core::FileExtensions::GetReadableFileSize(1234));
    // a.jpg has had no result yet, so its label still says that it is loading.
    EXPECT_EQ(model.fileSizeTextAt(0), QStringLiteral("Loading"));

    // The spies start after the fixture has filled the model, so they count just the changes made
    // by followList.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // On disk: b renamed to e, c deleted, f created between a and e.
    model.followList(filesOf({ "a.jpg", "f.jpg", "e.jpg", "d.jpg" }), { { path("b.jpg"), path("e.jpg") } });
    EXPECT_EQ(namesOf(model), (QStringList { "a.jpg", "f.jpg", "e.jpg", "d.jpg" }));
    // A reset would make an attached view drop its state for all rows. The rename must keep its
    // row, leaving one insertion for f.jpg and one removal for c.jpg.
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(model.thumbnailAt(2).width(), 31);
    EXPECT_EQ(model.stateAt(2), GalleryTileModel::TileState::Loaded);
    EXPECT_EQ(model.thumbnailAt(3).width(), 33);
    EXPECT_TRUE(model.thumbnailAt(1).isNull());
    EXPECT_TRUE(model.needsThumbnail(1, 32));
    EXPECT_FALSE(model.needsThumbnail(2, 32));
    // The picture was made for height 32, so it serves a request for 32 but not one for 64.
    EXPECT_TRUE(model.needsThumbnail(2, 64));

    // A new order: the tiles move, their pictures with them.
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    model.followList(filesOf({ "d.jpg", "e.jpg", "f.jpg", "a.jpg" }));
    EXPECT_EQ(namesOf(model), (QStringList { "d.jpg", "e.jpg", "f.jpg", "a.jpg" }));
    EXPECT_EQ(resets.count(), 0);
    // From a, f, e, d: d to row 0 gives d, a, f, e; e to row 1 gives d, e, a, f; f to row 2 gives
    // d, e, f, a. The fourth tile is then in place without a move.
    EXPECT_EQ(moved.count(), 3);
    EXPECT_EQ(model.thumbnailAt(0).width(), 33);
    EXPECT_EQ(model.thumbnailAt(1).width(), 31);

    // A renamed file takes its place in the order with its picture.
    model.followList(filesOf({ "d.jpg", "f.jpg", "a.jpg", "z.jpg" }), { { path("e.jpg"), path("z.jpg") } });
    EXPECT_EQ(namesOf(model), (QStringList { "d.jpg", "f.jpg", "a.jpg", "z.jpg" }));
    EXPECT_EQ(model.thumbnailAt(3).width(), 31);

    // A file written anew keeps its picture on show until it is made again, and the loader hears of it.
    QSignalSpy outdated(&model, &GalleryTileModel::picturesOutdated);
    model.followList(filesOf({ "d.jpg", "e.jpg", "f.jpg", "a.jpg" }), {}, { path("d.jpg") });
    EXPECT_EQ(model.thumbnailAt(0).width(), 33);
    // A height of 1 is far below the 32 already held, so the answer can be true just because the
    // picture is marked as outdated.
    EXPECT_TRUE(model.needsThumbnail(0, 1));
    ASSERT_EQ(outdated.size(), 1);
    // e.jpg is also new in this list, but the signal names the rewritten file alone.
    EXPECT_EQ(outdated.first().first().toStringList(), QStringList { path("d.jpg") });
    // Its new picture takes the place of the old one; one that now gives none loses the old one.
    ASSERT_TRUE(model.setThumbnail(picture("d.jpg", 34)));
    EXPECT_EQ(model.thumbnailAt(0).width(), 34);
    EXPECT_FALSE(model.needsThumbnail(0, 1));
    // Marked as outdated again first: a failed result drops an outdated picture, whereas one that
    // is still current survives a failed larger one.
    model.followList(filesOf({ "d.jpg", "e.jpg", "f.jpg", "a.jpg" }), {}, { path("d.jpg") });
    core::ThumbnailResult broken;
    broken.Path = path("d.jpg");
    broken.Height = 100;
    ASSERT_TRUE(model.setThumbnail(broken));
    EXPECT_TRUE(model.thumbnailAt(0).isNull());
    EXPECT_EQ(model.stateAt(0), GalleryTileModel::TileState::Failed);
    // A file renamed onto another listed file's name replaced it: one tile, with the renamed file's
    // picture.
    ASSERT_TRUE(model.setThumbnail(picture("a.jpg", 35)));
    // f.jpg is both the target of the rename and a rewritten file. The width 35 below shows that
    // the tile left over carries the picture of the former a.jpg.
    model.followList(filesOf({ "d.jpg", "e.jpg", "f.jpg" }), { { path("a.jpg"), path("f.jpg") } }, { path("f.jpg") });
    EXPECT_EQ(namesOf(model), (QStringList { "d.jpg", "e.jpg", "f.jpg" }));
    EXPECT_EQ(model.thumbnailAt(2).width(), 35);
}

TEST_F(GalleryTileModelTest, aLargeChangeLaysTheRowsAnewAndKeepsThePictures)
{
    QStringList before;
    QStringList after;
    // Names padded to four digits, 0000 to 0599, and the same names in reverse, so the file in row
    // 0 ends in row 599.
    for (int i = 0; i < 600; ++i) {
        before.append(QStringLiteral("%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        after.append(QStringLiteral("%1.jpg").arg(599 - i, 4, 10, QLatin1Char('0')));
    }
    model.setFiles(filesOf(before));
    ASSERT_TRUE(model.setThumbnail(picture("0000.jpg", 41)));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.followList(filesOf(after));
    // Moving the tiles one at a time would take 599 moves here; a change of this size is expected
    // as a single reset, unlike the small ones above.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(namesOf(model), after);
    EXPECT_EQ(model.thumbnailAt(599).width(), 41);
    EXPECT_EQ(model.stateAt(599), GalleryTileModel::TileState::Loaded);
}

TEST_F(GalleryTileModelTest, aFileWithoutPictureFailsOnceAndKeepsItsName)
{
    // The image stays null, which is how a result says that no picture could be made.
    core::ThumbnailResult broken;
    broken.Path = path("c.jpg");
    broken.Height = 64;
    broken.Size = 0;
    ASSERT_TRUE(model.setThumbnail(broken, 2));
    EXPECT_EQ(model.stateAt(2), GalleryTileModel::TileState::Failed);
    // The failure at 64 is remembered, so the same height isn't requested over and over.
    EXPECT_FALSE(model.needsThumbnail(2, 64));
    EXPECT_EQ(model.nameAt(2), QStringLiteral("c"));
    EXPECT_EQ(model.fileSizeTextAt(2), QStringLiteral("FileSize: 0 B"));
    // A result for a file no tile holds reaches nothing.
    broken.Path = path("gone.jpg");
    // Row 2 exists but holds c.jpg, so the index alone must not let the result in.
    EXPECT_FALSE(model.setThumbnail(broken, 2));
    // A larger picture that fails keeps the smaller one and is not asked for again.
    ASSERT_TRUE(model.setThumbnail(picture("a.jpg"), 0));
    core::ThumbnailResult larger;
    larger.Path = path("a.jpg");
    larger.Height = 128;
    ASSERT_TRUE(model.setThumbnail(larger, 0));
    EXPECT_EQ(model.stateAt(0), GalleryTileModel::TileState::Loaded);
    EXPECT_FALSE(model.thumbnailAt(0).isNull());
    // The picture held was made for 32, yet 128 counts as answered because the failed attempt at
    // that height is remembered.
    EXPECT_FALSE(model.needsThumbnail(0, 128));
}

TEST_F(GalleryTileModelTest, theModelGivesTheFileOfEachTileAndClearingDropsThePictures)
{
    ASSERT_TRUE(model.setThumbnail(picture("a.jpg")));
    const QModelIndex first = model.index(0);
    EXPECT_EQ(model.data(first, GalleryTileModel::FileLocationRole).toString(), path("a.jpg"));
    EXPECT_EQ(model.data(first, GalleryTileModel::FileNameRole).toString(), QStringLiteral("a"));
    // value gives a null image if the variant can't be turned into a QImage, so this checks the
    // type the role hands out as well.
    EXPECT_FALSE(model.data(first, GalleryTileModel::ThumbnailRole).value<QImage>().isNull());
    EXPECT_EQ(model.indexOf(path("c.jpg")), 2);
    model.clear();
    EXPECT_EQ(model.count(), 0);
    // Checked apart from the rows, since an empty list wouldn't show that pictures were still
    // being held.
    EXPECT_EQ(model.cache().Count(), 0);
}

} // namespace
} // namespace mervane::test
