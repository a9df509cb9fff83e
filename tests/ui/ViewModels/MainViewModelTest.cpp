// The view-model tree: what the constructor builds, what stays empty, and the start values taken
// from the settings.
#include "ui/ViewModels/MainViewModel.h"
#include "core/Config/SettingsManager.h"
#include "tests/support/TestFolders.h"
#include "ui/ViewModels/CurrentSettings.h"

#include <QMetaProperty>

#include <gtest/gtest.h>

using namespace mervane;

namespace {

// The settings are shared by the whole process, so the defaults go back in both before and after a
// test: before, so that no value left by earlier code reaches the constructor, and after, so that
// none set here leaks out. The tests that depend on a setting write it first and build the view
// model afterwards, because they check what the constructor makes of it.
class MainViewModelTest : public ::testing::Test
{
protected:
    void SetUp() override { core::SettingsManager::SetDefaults(); }
    void TearDown() override { core::SettingsManager::SetDefaults(); }
};

TEST_F(MainViewModelTest, ConstructorBuildsTheTreeAndLeavesTheLateMembersEmpty)
{
    // Both constructor arguments are null, so building the tree must not need either of them.
    ui::MainViewModel vm(nullptr, nullptr);
    EXPECT_NE(vm.Translation(), nullptr);
    EXPECT_NE(vm.MainWindow(), nullptr);
    EXPECT_NE(vm.Window(), nullptr);
    EXPECT_NE(vm.GlobalSettings(), nullptr);
    EXPECT_NE(vm.Navigation(), nullptr);
    EXPECT_NE(vm.Sorting(), nullptr);
    EXPECT_NE(vm.Orvixer(), nullptr);
    EXPECT_NE(vm.HoverbarViewModel(), nullptr);
    EXPECT_NE(vm.Gallery(), nullptr);
    EXPECT_NE(vm.Tools(), nullptr);

    EXPECT_EQ(vm.ToolTip(), nullptr);
    EXPECT_EQ(vm.ImageViewer(), nullptr);
    EXPECT_EQ(vm.SettingsViewModel(), nullptr);
    EXPECT_EQ(vm.Crop(), nullptr);
    EXPECT_EQ(vm.Exif(), nullptr);
    EXPECT_EQ(vm.InfoWindow(), nullptr);
    EXPECT_EQ(vm.AssociationsViewModel(), nullptr);
    EXPECT_EQ(vm.PrintPreview(), nullptr);
    EXPECT_EQ(vm.BatchResizeViewModel(), nullptr);
    EXPECT_EQ(vm.Keybindings(), nullptr);
    EXPECT_EQ(vm.MainWindow()->TopTitlebarViewModel(), nullptr);
    // Compared by address: the static accessor has to hand out the object just built, not a second
    // one.
    EXPECT_EQ(ui::MainViewModel::instance(), &vm);
}

TEST_F(MainViewModelTest, QmlSeesTheMembersInOrder)
{
    ui::MainViewModel vm(nullptr, nullptr);
    // The lists are compared as a whole, so a property that is added, removed, renamed or moved
    // makes the test fail until this list is changed with it.
    const QStringList expected { "Translation", "Settings", "MainWindow", "ToolTip", "Window", "GlobalSettings",
        "SettingsViewModel", "Crop", "AnnotationEditor", "Navigation", "Sorting", "Orvixer", "HoverbarViewModel",
        "Gallery", "Tools", "Exif", "InfoWindow", "AssociationsViewModel", "PrintPreview", "BatchResizeViewModel",
        "Keybindings", "ImageViewer" };
    const QMetaObject* meta = vm.metaObject();
    QStringList names;
    // Starting at propertyOffset() skips what is inherited, such as objectName of QObject, and
    // leaves the properties the class itself declares.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        names << QString::fromLatin1(meta->property(i).name());
    EXPECT_EQ(names, expected);
}

TEST_F(MainViewModelTest, HoverBarStartsHiddenAt775WhateverTheSettingsSay)
{
    // With these two values PreviewModeLogic::CalculateUiState would ask for a visible bar. That
    // it stays hidden shows that construction alone does not apply that state.
    ui::settings::ui().ShowHoverNavigationBar = true;
    ui::settings::ui().PreviewMode = true;
    ui::MainViewModel vm(nullptr, nullptr);
    EXPECT_FALSE(vm.HoverbarViewModel()->IsHoverbarVisible());
    EXPECT_EQ(vm.HoverbarViewModel()->MaxWidth(), 775);
}

TEST_F(MainViewModelTest, GlobalSettingsAreTheSettings)
{
    auto& s = ui::settings::record();
    // Five flags are set to true and four to false, so getters that all gave the same answer could
    // not pass.
    s.WindowProperties->TopMost = true;
    s.Sorting->IncludeSubDirectories = true;
    s.Zoom->ScrollEnabled = true;
    s.ImageScaling->StretchImage = true;
    s.UIProperties->Looping = true;
    s.WindowProperties->AutoFit = false;
    s.Navigation->IsFileHistoryEnabled = false;
    s.UIProperties->IsTaskbarProgressEnabled = false;
    s.UIProperties->ShowSetAsWallpaper = false;
    ui::MainViewModel vm(nullptr, nullptr);
    const ui::GlobalSettingsViewModel* g = vm.GlobalSettings();
    EXPECT_TRUE(g->IsTopMost());
    EXPECT_TRUE(g->IsIncludingSubdirectories());
    // Scrolling too: the start-up step that applies it changes nothing the menus tick.
    EXPECT_TRUE(g->IsScrollingEnabled());
    EXPECT_TRUE(g->IsStretched());
    EXPECT_TRUE(g->IsLooping());
    EXPECT_FALSE(g->IsAutoFit());
    EXPECT_FALSE(g->IsFileHistoryEnabled());
    EXPECT_FALSE(g->IsShowingTaskbarProgress());
    EXPECT_FALSE(g->ShowSetAsWallpaper());
}

TEST_F(MainViewModelTest, SortMenusTickTheStoredPreference)
{
    // The setting is a plain int, hence the cast from the enum. It can therefore also hold a
    // number that is no sort key, which the second half of the test relies on.
    ui::settings::sorting().SortPreference = static_cast<int>(core::SortFilesBy::Extension);
    ui::settings::sorting().Ascending = false;
    ui::MainViewModel vm(nullptr, nullptr);
    EXPECT_EQ(vm.Sorting()->SortOrder(), core::SortFilesBy::Extension);
    EXPECT_FALSE(vm.Sorting()->IsAscending());

    ui::settings::sorting().SortPreference = 42; // outside the keys: name order, as the list is sorted
    // The first view model is still alive here. The second one reads the setting afresh instead of
    // sharing the earlier sort state.
    ui::MainViewModel other(nullptr, nullptr);
    EXPECT_EQ(other.Sorting()->SortOrder(), core::SortFilesBy::Name);
}

} // namespace
