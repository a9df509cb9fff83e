// The crop and optimise entries show whether they can be used for the image on show the first time a
// menu holding them opens: the title bar's menu works the flags out before it shows, and every menu
// works them out as it opens.
#include "core/Config/SettingsManager.h"
#include "core/Localization/TranslationManager.h"
#include "ui/Input/FunctionsMapper.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/MainWindowViewModel.h"
#include "ui/ViewModels/Services/ICropService.h"
#include "ui/ViewModels/TopTitlebarViewModel.h"
#include "ui/Views/UC/Menus/CommandMenuModel.h"
#include "ui/Views/UC/Menus/MenuEntryItem.h"

#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

using namespace mervane;

namespace {

// A crop editor that can always start.
class ReadyCrop : public ui::ICropService
{
public:
    explicit ReadyCrop(ui::MainViewModel& vm)
        : m_vm(vm)
    { }
    bool IsCropping() const override { return false; }
    void CloseCropControl() override { }
    bool DetermineIfShouldBeEnabled() override
    {
        m_vm.Orvixer()->setShouldCropBeEnabled(true);
        return true;
    }
    QCoro::Task<void> StartCropControlAsync() override { co_return; }
    QCoro::Task<void> KeyDownHandler(core::Key) override { co_return; }

private:
    ui::MainViewModel& m_vm;
};

class MenuEnablementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::SettingsManager::SetDefaults();
        core::TranslationManager::InstallEmptyTranslation();
        ui::settings::ui().PreviewMode = false;
        vm.setCropService(&crop);
        vm.setCommandTable(&ui::FunctionsMapper::instance());
        // A plain JPEG on show, as the program shows one.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        vm.Orvixer()->setImageSource(picture);
        vm.Orvixer()->setFileInfo(QFileInfo(QStringLiteral("/pictures/plain.jpg")));
    }
    void TearDown() override { vm.setCropService(nullptr); }

    ui::MainViewModel vm { nullptr, nullptr };
    ReadyCrop crop { vm };
};

const ui::MenuEntryItem* entryNamed(const ui::CommandMenuModel& model, const char* header)
{
    for (QObject* object : model.entries()) {
        const auto* item = qobject_cast<ui::MenuEntryItem*>(object);
        if (item && item->entry().header == QLatin1String(header))
            return item;
    }
    return nullptr;
}

TEST_F(MenuEnablementTest, TheTitleBarMenuKnowsCropAndOptimiseBeforeItShows)
{
    auto* titlebar = new ui::TopTitlebarViewModel(&vm);
    titlebar->setRoot(&vm);
    bool cropWhenShown = false;
    bool optimiseWhenShown = false;
    QObject::connect(titlebar, &ui::TopTitlebarViewModel::IsMainMenuVisibleChanged, titlebar, [&] {
        cropWhenShown = vm.Orvixer()->ShouldCropBeEnabled();
        optimiseWhenShown = vm.Orvixer()->ShouldOptimizeImageBeEnabled();
    });
    titlebar->OpenMenu();
    EXPECT_TRUE(titlebar->IsMainMenuVisible());
    EXPECT_TRUE(cropWhenShown);
    EXPECT_TRUE(optimiseWhenShown);
}

TEST_F(MenuEnablementTest, EveryMenuEnablesCropAndOptimiseAtItsFirstOpening)
{
    for (const char* table : { "MainImage", "ImageMenu", "ToolsMenu", "ContextImage" }) {
        ui::CommandMenuModel model;
        model.setRoot(&vm);
        model.setTable(QString::fromLatin1(table));
        model.opened();
        for (const char* header : { "Crop", "OptimizeImage" }) {
            if (const ui::MenuEntryItem* entry = entryNamed(model, header)) {
                EXPECT_TRUE(entry->shown()) << table << ": " << header;
                EXPECT_TRUE(entry->enabled()) << table << ": " << header;
            }
        }
    }
    // A file the optimiser does not take keeps its entry disabled at the next opening.
    vm.Orvixer()->setFileInfo(QFileInfo(QStringLiteral("/pictures/scan.tiff")));
    ui::CommandMenuModel model;
    model.setRoot(&vm);
    model.setTable(QStringLiteral("MainImage"));
    model.opened();
    EXPECT_FALSE(entryNamed(model, "OptimizeImage")->enabled());
    EXPECT_TRUE(entryNamed(model, "Crop")->enabled());
}

} // namespace
