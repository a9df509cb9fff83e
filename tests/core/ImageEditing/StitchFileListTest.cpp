/*
 * Checks the ordered list of picture paths and its selection, a single index that is -1 when
 * nothing is selected. Each table row builds a fresh list, applies one operation and compares the
 * returned flag, the files and the selection, so an operation that reports no change must also
 * leave both as they were. Two further tests cover appending and selecting on their own.
 */
#include "core/ImageEditing/StitchFileList.h"

#include <gtest/gtest.h>

namespace mervane::core {
namespace {

// Selects after appending, because an index counts only once its entry exists. An index outside
// the list becomes -1, which is how the rows without a selection begin.
StitchFileList listOf(const QStringList& files, int selected)
{
    StitchFileList list;
    for (const QString& file : files)
        list.append(file);
    list.select(selected);
    return list;
}

enum class Operation { Remove, MoveUp, MoveDown };

struct ListCase
{
    const char* name;
    QStringList before;
    int selected;
    Operation operation;
    // The expected return value; false goes with an unchanged list and selection.
    bool changes;
    QStringList after;
    int selectedAfter;
};

class StitchListOperation : public ::testing::TestWithParam<ListCase>
{ };

TEST_P(StitchListOperation, ChangesTheListAndItsSelection)
{
    const ListCase& row = GetParam();
    StitchFileList list = listOf(row.before, row.selected);
    bool changed = false;
    switch (row.operation) {
    case Operation::Remove:
        changed = list.removeSelected();
        break;
    case Operation::MoveUp:
        changed = list.moveSelectedUp();
        break;
    case Operation::MoveDown:
        changed = list.moveSelectedDown();
        break;
    }
    EXPECT_EQ(changed, row.changes);
    EXPECT_EQ(list.files(), row.after);
    EXPECT_EQ(list.selected(), row.selectedAfter);
}

// Must stay above listCases, which copies it: objects like these are initialised in the order of
// their definitions within a file.
const QStringList abc { "/p/a.png", "/p/b.png", "/p/c.png" };

// The selection follows a moved picture, so moving up from 1 ends at 0. After a removal the index
// stays and now means the next picture, unless the last one went: then 2 becomes 1, and an emptied
// list gives -1.
const ListCase listCases[] = {
    { "RemoveMiddleSelectsTheNextInItsPlace", abc, 1, Operation::Remove, true, { "/p/a.png", "/p/c.png" }, 1 },
    { "RemoveLastSelectsTheNewLast", abc, 2, Operation::Remove, true, { "/p/a.png", "/p/b.png" }, 1 },
    { "RemoveOnlyLeavesNoSelection", { "/p/a.png" }, 0, Operation::Remove, true, {}, -1 },
    { "RemoveWithoutSelection", abc, -1, Operation::Remove, false, abc, -1 },
    { "RemoveOneOfTwinEntries", { "/p/a.png", "/p/a.png" }, 1, Operation::Remove, true, { "/p/a.png" }, 0 },
    { "MoveUpSwapsWithThePrevious", abc, 1, Operation::MoveUp, true, { "/p/b.png", "/p/a.png", "/p/c.png" }, 0 },
    { "MoveUpOnTheFirstDoesNothing", abc, 0, Operation::MoveUp, false, abc, 0 },
    { "MoveUpWithoutSelection", abc, -1, Operation::MoveUp, false, abc, -1 },
    { "MoveDownSwapsWithTheNext", abc, 0, Operation::MoveDown, true, { "/p/b.png", "/p/a.png", "/p/c.png" }, 1 },
    { "MoveDownOnTheLastDoesNothing", abc, 2, Operation::MoveDown, false, abc, 2 },
    { "MoveDownWithoutSelection", abc, -1, Operation::MoveDown, false, abc, -1 },
    { "MoveOnEmptyList", {}, -1, Operation::MoveDown, false, {}, -1 },
};

INSTANTIATE_TEST_SUITE_P(StitchFileList, StitchListOperation, ::testing::ValuesIn(listCases),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST(StitchFileList, KeepsDuplicatesInTheOrderAppended)
{
    StitchFileList list;
    list.append(QStringLiteral("/p/a.png"));
    list.append(QStringLiteral("/p/b.png"));
    list.append(QStringLiteral("/p/a.png"));
    EXPECT_EQ(list.files(), (QStringList { "/p/a.png", "/p/b.png", "/p/a.png" }));
    EXPECT_EQ(list.count(), 3);
    // Appending alone selects nothing.
    EXPECT_EQ(list.selected(), -1);
}

TEST(StitchFileList, SelectingOutsideTheListSelectsNothing)
{
    StitchFileList list = listOf(abc, 1);
    // With three entries the last valid index is 2. An index past it clears the earlier selection
    // instead of keeping it.
    list.select(3);
    EXPECT_EQ(list.selected(), -1);
    list.select(-7);
    EXPECT_EQ(list.selected(), -1);
    list.select(2);
    EXPECT_EQ(list.selected(), 2);
}

} // namespace
} // namespace mervane::core
