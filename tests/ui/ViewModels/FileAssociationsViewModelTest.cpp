/*
 * Checks the three-state rows behind the file type page: bulk selection, reset, filtering and
 * group clicks, then what applying and removing associations leave behind. Each test gets a new
 * view model and reads its rows back through the groups. A partly checked row stands for "leave
 * this type alone", apart from checked and unchecked. Tests that apply or remove must first hand a
 * service to the static association manager, which the view model's tasks then reach.
 */
#include "ui/ViewModels/FileAssociationsViewModel.h"
#include "core/FileAssociations/FileAssociationManager.h"
#include "core/Localization/TranslationManager.h"
#include "tests/support/AwaitTask.h"

#include <gtest/gtest.h>

#include <memory>

using namespace mervane;
using ui::FileAssociationsViewModel;

namespace {

// Agrees to each request without touching the system and records the extensions it was asked to
// unregister. Tests hold it by shared_ptr so they can still read the record after the manager has
// used it.
class AssociationRemovingService : public core::IFileAssociationService
{
public:
    // A list, not a set, because one test counts repeated requests for the same extension.
    QStringList removed;
    QCoro::Task<bool> RegisterFileAssociation(QString, QString) override { co_return true; }
    QCoro::Task<bool> UnregisterFileAssociation(QString extension) override
    {
        removed.append(extension);
        co_return true;
    }
    QCoro::Task<bool> IsFileAssociated(QString) override { co_return true; }
};

class FileAssociationsViewModelTest : public ::testing::Test
{
protected:
    // The translation is static and outlives a test, so each one starts from the empty
    // translation, whatever ran before it.
    void SetUp() override { core::TranslationManager::InstallEmptyTranslation(); }

    // Flattens the groups into one list of states. The filter does not shorten it: rows hidden by
    // a filter are still counted.
    QList<Qt::CheckState> rowStates() const
    {
        QList<Qt::CheckState> states;
        for (const core::FileTypeGroup* group : vm->FileTypeGroups())
            for (const core::FileTypeItem* item : group->FileTypes())
                states.append(item->IsSelected());
        return states;
    }
    qsizetype count(Qt::CheckState state) const { return rowStates().count(state); }
    // Matches the description exactly and gives null when there is none. Callers dereference the
    // result at once, so a description used here must exist in the list.
    core::FileTypeItem* row(const QString& description) const
    {
        for (const core::FileTypeGroup* group : vm->FileTypeGroups())
            for (core::FileTypeItem* item : group->FileTypes())
                if (item->Description() == description)
                    return item;
        return nullptr;
    }

    std::unique_ptr<FileAssociationsViewModel> vm = std::make_unique<FileAssociationsViewModel>();
};

} // namespace

TEST_F(FileAssociationsViewModelTest, GroupsWithoutATranslatedNameAreNamedByTheirRows)
{
    QStringList names;
    for (const core::FileTypeGroup* group : vm->FileTypeGroups())
        names.append(group->Name());
    // The order matters as well: tests below reach Graphics as index 1 and Archives as index 4.
    EXPECT_EQ(names,
        (QStringList { QStringLiteral("Normal"), QStringLiteral("Graphics"), QStringLiteral("RawCamera"),
            QStringLiteral("Uncommon"), QStringLiteral("Archives") }));
}

TEST_F(FileAssociationsViewModelTest, SelectAllLeavesThePlainArchivesAlone)
{
    vm->SelectAllFileTypes();
    EXPECT_EQ(row(QStringLiteral("Zip"))->IsSelected(), Qt::PartiallyChecked);
    EXPECT_EQ(row(QStringLiteral("Rar"))->IsSelected(), Qt::PartiallyChecked);
    EXPECT_EQ(row(QStringLiteral("Gzip"))->IsSelected(), Qt::PartiallyChecked);
    EXPECT_EQ(row(QStringLiteral("CDisplay Archived Comic Book"))->IsSelected(), Qt::Checked);
    EXPECT_EQ(row(QStringLiteral("Photoshop"))->IsSelected(), Qt::Checked);
    // Of the 56 rows, the three plain archives stay partly checked: 56 - 3 = 53.
    EXPECT_EQ(count(Qt::Checked), 53);
}

TEST_F(FileAssociationsViewModelTest, UnselectAllFirstLeavesAloneThenRemoves)
{
    // The first call moves the rows to "leave alone"; only a second call from that state asks for
    // removal.
    vm->UnselectAllFileTypes();
    EXPECT_EQ(count(Qt::PartiallyChecked), 56);
    vm->UnselectAllFileTypes();
    EXPECT_EQ(count(Qt::Unchecked), 56);
    vm->ResetFileTypesToDefault();
    EXPECT_EQ(count(Qt::Checked), 49);
    // 49 + 7 = 56, so no row is unchecked by default.
    EXPECT_EQ(count(Qt::PartiallyChecked), 7);
}

TEST_F(FileAssociationsViewModelTest, ResetWorksAfterTheGroupsWereRenamed)
{
    // Two calls bring the rows to unchecked, so a checked row further down can only come from the
    // reset.
    vm->UnselectAllFileTypes();
    vm->UnselectAllFileTypes();
    // As after a change of language.
    for (core::FileTypeGroup* group : vm->FileTypeGroups())
        group->setName(group->Name() + QStringLiteral(" (zh)"));
    // A reset that looked up its defaults by the group's original name would find none of them
    // here.
    vm->ResetFileTypesToDefault();
    EXPECT_EQ(count(Qt::Checked), 49);
    EXPECT_EQ(vm->FileTypeGroups().at(4)->IsSelected(), Qt::PartiallyChecked);
}

TEST_F(FileAssociationsViewModelTest, GroupStateFollowsTheRowsTheFilterShows)
{
    core::FileTypeGroup* graphics = vm->FileTypeGroups().at(1);
    // Without a filter the group counts rows of differing states and reads as mixed; with "JPEG"
    // only the matching, checked rows count.
    vm->UpdateGroupCheckboxState(graphics);
    EXPECT_EQ(graphics->IsSelected(), Qt::PartiallyChecked);
    vm->setFilterText(QStringLiteral("JPEG"));
    vm->UpdateGroupCheckboxState(graphics);
    EXPECT_EQ(graphics->IsSelected(), Qt::Checked);
    // A click on the group reaches the hidden rows too.
    vm->setGroupSelection(graphics, Qt::Unchecked);
    EXPECT_EQ(row(QStringLiteral("Photoshop"))->IsSelected(), Qt::Unchecked);
    EXPECT_EQ(graphics->IsSelected(), Qt::Unchecked);
    vm->setFilterText(QStringLiteral("no row has this"));
    // The other Graphics rows were just unchecked and the filter shows none, yet the group must
    // read checked, not the mixed state a tally of its rows would give.
    vm->setRowSelection(graphics, row(QStringLiteral("XCF")), Qt::Checked);
    EXPECT_EQ(graphics->IsSelected(), Qt::Checked);

    EXPECT_TRUE(FileAssociationsViewModel::matchesFilter(QStringLiteral("Camera raw"), QStringLiteral("RAW")));
    // A filter of spaces alone counts as no filter.
    EXPECT_TRUE(FileAssociationsViewModel::matchesFilter(QStringLiteral("x"), QStringLiteral("  ")));
    EXPECT_FALSE(FileAssociationsViewModel::matchesFilter(QStringLiteral("Normal"), QStringLiteral("raw")));
    // The extension is part of the searched text, so typing ".jxl" finds the row too.
    EXPECT_EQ(FileAssociationsViewModel::rowFilterText(row(QStringLiteral("JPEG XL"))), QStringLiteral("JPEG XL .jxl"));
}

TEST_F(FileAssociationsViewModelTest, ListHeightFollowsTheWorkingArea)
{
    // Each limit is tried at its value and one above it: 500 still gives 240, 501 gives 340.
    const std::vector<std::pair<double, double>> cases { { 500, 240 }, { 501, 340 }, { 650, 340 }, { 651, 440 },
        { 700, 440 }, { 701, 500 } };
    for (const auto& [area, height] : cases)
        EXPECT_EQ(FileAssociationsViewModel::listHeightFor(area), height) << area;
}

TEST_F(FileAssociationsViewModelTest, UnassociateRemovesEveryListedTypeAndEndsProcessing)
{
    auto service = std::make_shared<AssociationRemovingService>();
    core::FileAssociationManager::Initialize(service);
    test::awaitTask(vm->UnassociateFileAssociations());
    EXPECT_EQ(count(Qt::Unchecked), 56);
    EXPECT_FALSE(vm->IsProcessing());
    EXPECT_EQ(vm->Opacity(), 1.0);
    EXPECT_TRUE(vm->LastError().isEmpty());
    EXPECT_TRUE(service->removed.contains(QStringLiteral(".crw")));
    EXPECT_TRUE(service->removed.contains(QStringLiteral(".cb7")));
    // Two requests for the same extension in one removal: they are not merged.
    EXPECT_EQ(service->removed.count(QStringLiteral(".nef")), 2);
}

// The page says what an apply or a removal did: a short confirmation in the interface language, or
// the failure's message.
TEST_F(FileAssociationsViewModelTest, ApplyAndRemovalSayWhatTheyDid)
{
    // Loads the real language file, so the confirmations are compared as a user of that language
    // reads them.
    test::awaitTask(core::TranslationManager::LoadLanguageFromFileAsync(
        QStringLiteral(MERVANE_TEST_DATA_DIR "/../../data/Config/Languages/zh-CN.json")));
    auto service = std::make_shared<AssociationRemovingService>();
    core::FileAssociationManager::Initialize(service);
    EXPECT_TRUE(vm->LastResult().isEmpty());
    EXPECT_TRUE(test::awaitTask(vm->ApplyFileAssociations()));
    EXPECT_EQ(vm->LastResult(), QStringLiteral("文件关联已应用。"));
    EXPECT_TRUE(vm->LastError().isEmpty());
    test::awaitTask(vm->UnassociateFileAssociations());
    EXPECT_EQ(vm->LastResult(), QStringLiteral("文件关联已移除。"));

    // A service that fails: the failure, and no confirmation.
    class Refusing : public AssociationRemovingService
    {
        QCoro::Task<bool> UnregisterFileAssociation(QString) override { co_return false; }
    };
    core::FileAssociationManager::Initialize(std::make_shared<Refusing>());
    test::awaitTask(vm->UnassociateFileAssociations());
    // The confirmation of the earlier removal was still set, so an empty text shows that the
    // failed run cleared it.
    EXPECT_TRUE(vm->LastResult().isEmpty());
    EXPECT_EQ(vm->LastError(), core::TranslationManager::GetTranslation(QStringLiteral("UnexpectedError")));
    // Takes the Chinese texts out again, as the translation is shared with tests that run later in
    // the process.
    core::TranslationManager::InstallEmptyTranslation();
}
