// The annotation records' equality and the undo history of whole-list snapshots.
#include "core/Annotation/AnnotationHistory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace mervane::core;

namespace {

// Pins down when two annotation records count as equal and how AnnotationHistory uses that to
// decide whether a commit adds a snapshot. The history starts with one empty snapshot and a
// position; commits append after the position, while undo and redo move it and return the list
// found there. Each call of this helper makes a new id, so two of its records are never equal even
// with the same coordinates. Tests that need equal records copy one instead.
ImageAnnotation rectangle(double x1 = 1, double y1 = 2)
{
    ImageAnnotation a;
    a.Id = QUuid::createUuid();
    a.Tool = AnnotationTool::Rectangle;
    a.X1 = x1;
    a.Y1 = y1;
    a.X2 = 30;
    a.Y2 = 40;
    a.StrokeColor = QStringLiteral("#FFFF3B30");
    a.StrokeWidth = 4;
    a.Text = QStringLiteral("Text");
    a.FontSize = 32;
    a.TextBackgroundColor = QStringLiteral("#99000000");
    a.MosaicBlockSize = 16;
    a.MosaicColor = QStringLiteral("#FF000000");
    return a;
}

} // namespace

TEST(AnnotationRecordTest, EqualityFollowsEveryMember)
{
    const ImageAnnotation base = rectangle();
    struct Case
    {
        const char* name;
        void (*change)(ImageAnnotation&);
        bool equal;
    };
    // Each row changes one member. Colours compare as plain text, so a difference in letter case
    // alone makes the records unequal.
    const Case cases[] = {
        { "a plain copy", [](ImageAnnotation&) {}, true },
        { "another id", [](ImageAnnotation& a) { a.Id = QUuid::createUuid(); }, false },
        { "colour differing in letter case", [](ImageAnnotation& a) { a.StrokeColor = QStringLiteral("#ffff3b30"); },
            false },
        { "another corner", [](ImageAnnotation& a) { a.X2 = 31; }, false },
        { "absent text against empty text", [](ImageAnnotation& a) { a.Text = QString(); }, false },
        { "a wider stroke", [](ImageAnnotation& a) { a.StrokeWidth = 5; }, false },
        { "another block size", [](ImageAnnotation& a) { a.MosaicBlockSize = 17; }, false },
    };
    for (const Case& c : cases) {
        // A new copy for each row keeps the changes apart, and it shares the base's id, without
        // which no row could be equal.
        ImageAnnotation copy = base;
        c.change(copy);
        EXPECT_EQ(copy == base, c.equal) << c.name;
    }

    // NaN equals NaN and +0 equals -0.
    ImageAnnotation nanA = rectangle(std::numeric_limits<double>::quiet_NaN(), 0.0);
    // Copied for the same id; only the sign of the zero in Y1 differs. Under the usual
    // floating-point rule a record holding NaN would not even equal itself.
    ImageAnnotation nanB = nanA;
    nanB.Y1 = -0.0;
    EXPECT_TRUE(nanA == nanB);

    // Points compare by identity: the same coordinates in a new sequence are not equal.
    ImageAnnotation stroke = rectangle();
    stroke.Points = std::make_shared<const std::vector<AnnotationPoint>>(std::vector<AnnotationPoint> { { 1, 2 } });
    // Copying a record copies the shared pointer, so both refer to one sequence. The rebuilt
    // record below gets its own.
    ImageAnnotation sameSequence = stroke;
    ImageAnnotation rebuilt = stroke;
    rebuilt.Points = std::make_shared<const std::vector<AnnotationPoint>>(*stroke.Points);
    EXPECT_TRUE(sameSequence == stroke);
    EXPECT_FALSE(rebuilt == stroke);
}

TEST(AnnotationHistoryTest, AFreshHistoryHasOnlyTheEmptySnapshot)
{
    AnnotationHistory history;
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    // Undo at the first snapshot does not fail: it returns that empty list and the position stays
    // 0.
    EXPECT_TRUE(history.Undo().empty());
    EXPECT_EQ(history.position(), 0);
    // An empty list equals the starting snapshot, so nothing is added.
    history.Commit({});
    EXPECT_EQ(history.snapshotCount(), 1);
    EXPECT_TRUE(history.Redo().empty());
}

TEST(AnnotationHistoryTest, CommitsUndoAndRedo)
{
    const ImageAnnotation a = rectangle();
    const ImageAnnotation b = rectangle(5, 6);
    const ImageAnnotation c = rectangle(7, 8);
    AnnotationHistory history;
    // Snapshots are now {} and {a}; the next commit adds {a, b}, which makes three with the
    // position at 2.
    history.Commit({ a });
    history.Commit({ a, b });
    EXPECT_EQ(history.snapshotCount(), 3);
    EXPECT_TRUE(history.CanUndo());

    // An equal list adds nothing, and after an undo it keeps the redo snapshots.
    history.Commit({ a, b });
    EXPECT_EQ(history.snapshotCount(), 3);
    const auto undone = history.Undo();
    ASSERT_EQ(undone.size(), 1u);
    EXPECT_TRUE(undone[0] == a);
    // The comparison is with the snapshot at the position, {a}, not with the last one, {a, b}.
    // Otherwise this commit would discard the redo step.
    history.Commit(undone);
    EXPECT_TRUE(history.CanRedo());
    EXPECT_EQ(history.Redo().size(), 2u);
    // At the last snapshot Redo stays.
    EXPECT_EQ(history.Redo().size(), 2u);
    EXPECT_EQ(history.position(), 2);

    // A different list after an undo drops the undone snapshot.
    history.Undo();
    // From {a} the new list replaces {a, b}, leaving {}, {a} and {a, c}: still three.
    history.Commit({ a, c });
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.snapshotCount(), 3);

    // A record whose points were rebuilt with the same coordinates is a change.
    ImageAnnotation stroke = c;
    stroke.Points = std::make_shared<const std::vector<AnnotationPoint>>(std::vector<AnnotationPoint> { { 1, 1 } });
    history.Commit({ a, stroke });
    ImageAnnotation rebuilt = stroke;
    rebuilt.Points = std::make_shared<const std::vector<AnnotationPoint>>(*stroke.Points);
    history.Commit({ a, rebuilt });
    // Three snapshots plus the stroke and its rebuilt twin give five. Code that rebuilds points
    // without need would therefore add an undo step that shows no change.
    EXPECT_EQ(history.snapshotCount(), 5);
}
