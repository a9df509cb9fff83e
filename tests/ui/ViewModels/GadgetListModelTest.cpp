// A list of value records as a model for QML's repeaters: one role per member, named after it; rows
// of the same count tell only the rows that changed (the delegates stay), another count resets.
#include "ui/ViewModels/GadgetListModel.h"
#include "ui/OrvixTheme/Controls/CalendarCell.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace mervane::ui;

namespace {

// Flags not named here keep their defaults, so two cells made from the same arguments hold equal
// values.
CalendarCell cell(const char* label, bool selected = false)
{
    CalendarCell c;
    c.label = QString::fromLatin1(label);
    c.isSelected = selected;
    return c;
}

// Finds the role by member name, so the tests do not depend on role numbers; an unknown name gives
// -1.
int roleOf(const GadgetListModel<CalendarCell>& model, const QByteArray& name)
{
    return model.roleNames().key(name, -1);
}

TEST(GadgetListModel, RolesAreTheMembersAndReadTheRows)
{
    GadgetListModel<CalendarCell> model;
    model.setRows({ cell("1"), cell("2", true) });
    const QList<QByteArray> names = model.roleNames().values();
    for (const char* name : { "label", "isInactive", "isToday", "isSelected", "isDisabled", "isFocused" })
        EXPECT_TRUE(names.contains(name)) << name;
    // Together with the loop above, this rules out a role beyond the six names.
    EXPECT_EQ(names.size(), 6);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(1), roleOf(model, "label")).toString(), QStringLiteral("2"));
    EXPECT_TRUE(model.data(model.index(1), roleOf(model, "isSelected")).toBool());
    EXPECT_FALSE(model.data(model.index(0), roleOf(model, "isSelected")).toBool());
    // Row 5 of a two-row model: the answer is an invalid QVariant, not a read past the list.
    EXPECT_FALSE(model.data(model.index(5), roleOf(model, "label")).isValid());
    EXPECT_FALSE(model.data(model.index(0), Qt::DisplayRole).isValid());
}

TEST(GadgetListModel, SameCountTellsOnlyTheChangedRowsAnotherCountResets)
{
    GadgetListModel<CalendarCell> model;
    model.setRows({ cell("1"), cell("2"), cell("3") });
    // The spies start after the first fill, so the reset from zero to three rows is not counted.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    model.setRows({ cell("1"), cell("2", true), cell("3") });
    // Three rows before and after, and only row 1 differs: one signal for that row, no reset.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(reset.size(), 0);

    model.setRows({ cell("1"), cell("2", true), cell("3") });
    EXPECT_EQ(changed.size(), 1) << "equal rows tell nothing";

    // From three rows to one: the count differs, so the model resets.
    model.setRows({ cell("1") });
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(model.rowCount(), 1);
}

} // namespace
