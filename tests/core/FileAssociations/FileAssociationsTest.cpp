/*
 * Checks how a selection of file types turns into register and unregister calls. The processor
 * flattens groups of rows into one change per extension and passes them to the service installed
 * in the manager, here a fake that writes down what it is asked. That service is shared static
 * state, so a test that reaches it installs its own fake first. The built-in table of types is
 * checked separately, without a service.
 */
#include "core/FileAssociations/FileAssociationManager.h"
#include "core/FileAssociations/FileAssociationProcessor.h"
#include "core/FileAssociations/FileTypeGroupHelper.h"
#include "tests/support/AwaitTask.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace mervane;
using core::FileAssociationManager;
using core::FileAssociationProcessor;
using core::FileTypeGroup;
using core::FileTypeGroupHelper;

namespace {

// Stands in for the system's associations. Only register and unregister are written to calls, so a
// query leaves no trace in the expected lists. Nothing here updates associated: a test sets it by
// hand, and an extension just registered still counts as not associated.
class AssociationRecordingService : public core::IFileAssociationService
{
public:
    QStringList calls;
    QStringList associated;
    // Registering an extension listed here answers false, but the call is recorded all the same.
    QStringList failing;

    QCoro::Task<bool> RegisterFileAssociation(QString extension, QString description) override
    {
        calls.append(QStringLiteral("register %1 %2").arg(extension, description));
        co_return !failing.contains(extension);
    }
    QCoro::Task<bool> UnregisterFileAssociation(QString extension) override
    {
        calls.append(QStringLiteral("unregister %1").arg(extension));
        co_return true;
    }
    QCoro::Task<bool> IsFileAssociated(QString extension) override { co_return associated.contains(extension); }
};

// The owner has to stay above groups: members are built in order of declaration, and the
// initialiser of groups takes the owner's address.
struct FileTypeTableCounts
{
    QObject owner;
    QList<FileTypeGroup*> groups = FileTypeGroupHelper::GetFileTypes(&owner);
};

} // namespace

TEST(FileTypeGroupsTest, TheTableHasItsGroupsRowsAndDefaults)
{
    FileTypeTableCounts table;
    // Fatal on a mismatch, because the loop below indexes five groups.
    ASSERT_EQ(table.groups.size(), 5);
    const std::vector<qsizetype> rows { 9, 12, 22, 9, 4 };
    qsizetype checked = 0;
    qsizetype unset = 0;
    for (qsizetype g = 0; g < 5; ++g) {
        EXPECT_EQ(table.groups.at(g)->FileTypes().size(), rows.at(g));
        for (const core::FileTypeItem* item : table.groups.at(g)->FileTypes()) {
            EXPECT_NE(item->IsSelected(), Qt::Unchecked);
            (item->IsSelected() == Qt::Checked ? checked : unset) += 1;
        }
    }
    // The two sums cover the whole table: 9 + 12 + 22 + 9 + 4 = 56 rows = 49 + 7.
    EXPECT_EQ(checked, 49);
    EXPECT_EQ(unset, 7);
    EXPECT_EQ(table.groups.at(0)->FileTypes().at(0)->Extension(), QStringLiteral(".jpg, .jpeg, .jpe"));
    EXPECT_EQ(table.groups.at(2)->FileTypes().at(3)->Extension(), QStringLiteral(".cr2, .cr3, .crw"));
    // The row keeps its three extensions as one string. Splitting at the commas is left to
    // walkSelection.
    EXPECT_EQ(table.groups.at(2)->FileTypes().at(3)->Extensions().size(), 1);
    // The archives start unset, their comic-book row associated.
    EXPECT_EQ(table.groups.at(4)->IsSelected(), Qt::PartiallyChecked);
    EXPECT_EQ(table.groups.at(4)->FileTypes().at(3)->IsSelected(), Qt::Checked);
    // The space at the end belongs to the description, and the comparison is exact.
    EXPECT_EQ(table.groups.at(3)->FileTypes().at(4)->Description(), QStringLiteral("Dr. Halo "));
}

// Clearing a row in one table must not show in another. Setting the same state twice also signals
// once, so listeners are not told of a change that did not happen.
TEST(FileTypeGroupsTest, EveryCallBuildsANewTable)
{
    FileTypeTableCounts first;
    FileTypeTableCounts second;
    core::FileTypeItem* row = first.groups.at(0)->FileTypes().at(0);
    QSignalSpy changed(row, &core::FileTypeItem::IsSelectedChanged);
    row->setIsSelected(Qt::Unchecked);
    row->setIsSelected(Qt::Unchecked);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(second.groups.at(0)->FileTypes().at(0)->IsSelected(), Qt::Checked);
}

// A checked row gives changes marked true, an unchecked one false, and a partially checked one
// none, which is why .x is missing from the result. Extensions are split at commas, trimmed and
// given a dot if they lack one: "jpg" becomes ".jpg" and " .jpe " becomes ".jpe". The order of
// rows and extensions is kept.
TEST(FileAssociationProcessorTest, TheWalkSplitsSkipsAndAddsDots)
{
    QObject owner;
    auto* group = new FileTypeGroup(QStringLiteral("G"),
        { new core::FileTypeItem(QStringLiteral("Canon"), { QStringLiteral(".cr2, .cr3,.crw") }, Qt::Checked),
            new core::FileTypeItem(QStringLiteral("Left"), { QStringLiteral(".x") }, Qt::PartiallyChecked),
            new core::FileTypeItem(
                QStringLiteral("Off"), { QStringLiteral("jpg"), QStringLiteral(" .jpe ") }, Qt::Unchecked) },
        Qt::Checked, &owner);
    const std::vector<FileAssociationProcessor::Change> expected {
        { QStringLiteral(".cr2"), QStringLiteral("Canon"), true },
        { QStringLiteral(".cr3"), QStringLiteral("Canon"), true },
        { QStringLiteral(".crw"), QStringLiteral("Canon"), true },
        { QStringLiteral(".jpg"), QStringLiteral("Off"), false },
        { QStringLiteral(".jpe"), QStringLiteral("Off"), false },
    };
    EXPECT_EQ(FileAssociationProcessor::walkSelection({ group }), expected);
}

TEST(FileAssociationProcessorTest, TheSelectionReachesTheServiceAndFailuresAreReported)
{
    auto service = std::make_shared<AssociationRecordingService>();
    // Only .png is reported as associated, which separates the two unchecked rows below: .png gets
    // removed and .gif is left alone.
    service->associated = { QStringLiteral(".png") };
    FileAssociationManager::Initialize(service);
    QObject owner;
    auto* group = new FileTypeGroup(QStringLiteral("G"),
        { new core::FileTypeItem(QStringLiteral("JPEG"), { QStringLiteral(".jpg") }, Qt::Checked),
            new core::FileTypeItem(QStringLiteral("PNG"), { QStringLiteral(".png") }, Qt::Unchecked),
            new core::FileTypeItem(QStringLiteral("GIF"), { QStringLiteral(".gif") }, Qt::Unchecked) },
        Qt::Checked, &owner);
    EXPECT_TRUE(test::awaitTask(FileAssociationProcessor::SetFileAssociations({ group })));
    // .gif is not this program's: nothing is removed there.
    EXPECT_EQ(
        service->calls, (QStringList { QStringLiteral("register .jpg JPEG"), QStringLiteral("unregister .png") }));

    // The same selection runs again, and one refused registration is enough to make the whole
    // result false.
    service->failing = { QStringLiteral(".jpg") };
    EXPECT_FALSE(test::awaitTask(FileAssociationProcessor::SetFileAssociations({ group })));
    // Nothing selected: nothing to do, which is success.
    for (core::FileTypeItem* item : group->FileTypes())
        item->setIsSelected(Qt::PartiallyChecked);
    // Drops the calls of the two earlier runs, so that the check below sees only the last one.
    service->calls.clear();
    EXPECT_TRUE(test::awaitTask(FileAssociationProcessor::SetFileAssociations({ group })));
    EXPECT_TRUE(service->calls.isEmpty());
}

TEST(FileAssociationManagerTest, DescriptionsAndTheServiceRule)
{
    EXPECT_THROW(FileAssociationManager::Initialize(nullptr), std::invalid_argument);
    // The dots go and the rest is put before "Image File". A name made of dots alone leaves
    // nothing in front, only the space.
    EXPECT_EQ(FileAssociationManager::defaultDescription(QStringLiteral(".png")), QStringLiteral("png Image File"));
    EXPECT_EQ(FileAssociationManager::defaultDescription(QStringLiteral("..")), QStringLiteral(" Image File"));
    auto service = std::make_shared<AssociationRecordingService>();
    FileAssociationManager::Initialize(service);
    EXPECT_TRUE(test::awaitTask(FileAssociationManager::AssociateFile(QStringLiteral(".png"))));
    // The default description is used only when the argument is left out. An empty one is passed
    // on as it is, hence "register .gif " with nothing after the space.
    EXPECT_TRUE(test::awaitTask(FileAssociationManager::AssociateFile(QStringLiteral(".gif"), QString())));
    // Not associated: nothing is removed and the answer is false.
    EXPECT_FALSE(test::awaitTask(FileAssociationManager::UnassociateFile(QStringLiteral(".png"))));
    EXPECT_EQ(service->calls,
        (QStringList { QStringLiteral("register .png png Image File"), QStringLiteral("register .gif ") }));
}
