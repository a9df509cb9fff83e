// The settings toggles with their mirrors, texts and saves; the start-up values; the gallery sizes;
// the reset.
#include "ui/ViewModels/InterfaceState/SettingsUpdater.h"
#include "tests/support/AwaitTask.h"
#include "tests/ui/ViewModels/ViewModelFixture.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"

#include <QImage>
#include <QSignalSpy>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace mervane;
using ui::SettingsUpdater;

namespace {

// What the tests share, such as vm, navigation, log and the saved settings, comes from the base
// fixture; this class only gives them a suite name of their own.
class SettingsUpdaterTest : public test::ViewModelFixture
{ };

TEST_F(SettingsUpdaterTest, GalleryHeights)
{
    struct Row
    {
        const char* name;
        bool fileRead;
        double bottom, expanded;
        double expectBottom, expectExpanded;
    };
    // NaN is neither below nor above a bound, so a check that only looks for values outside the
    // range would let it through. It is also unequal to itself, which is why the comparison of the
    // stored size further down accepts NaN separately.
    const double nan = std::nan("");
    // The two sizes are judged separately, and one out of range is replaced by its default, not
    // moved to the nearest bound: 24.9 becomes 53 and not 25, 350.1 becomes 150 and not 350. The
    // bounds themselves, 25 and 125 for the bottom gallery and 45 and 350 for the expanded one,
    // are accepted. When no file was read, even a valid 37 gives way to 53.
    const Row rows[] = {
        { "first start", false, 37, 23, 53, 150 },
        { "stored values, full height too small", true, 37, 23, 37, 150 },
        { "lower bounds kept", true, 25, 45, 25, 45 },
        { "upper bounds kept", true, 125, 350, 125, 350 },
        { "just outside", true, 24.9, 350.1, 53, 150 },
        { "not a number", true, nan, nan, 53, 150 },
    };
    for (const Row& r : rows) {
        ui::settings::gallery().BottomGalleryItemSize = r.bottom;
        ui::settings::gallery().ExpandedGalleryItemSize = r.expanded;
        SettingsUpdater::ValidateGallerySettings(vm.get(), r.fileRead);
        EXPECT_EQ(vm->Gallery()->GalleryItem()->BottomGalleryItemHeight(), r.expectBottom) << r.name;
        EXPECT_EQ(vm->Gallery()->GalleryItem()->ExpandedGalleryItemHeight(), r.expectExpanded) << r.name;
        // The stored sizes are not changed here.
        EXPECT_TRUE(ui::settings::gallery().BottomGalleryItemSize == r.bottom || std::isnan(r.bottom)) << r.name;
    }
}

TEST_F(SettingsUpdaterTest, BlankStretchModesOnlyOnAFirstStart)
{
    // A single space and a null string stand for the two kinds of blank; both have to be replaced
    // by the default mode.
    ui::settings::gallery().BottomGalleryStretchMode = QStringLiteral(" ");
    ui::settings::gallery().FullGalleryStretchMode = QString();
    // When the settings file was read, a blank mode is left as it is, so this call must come
    // before the one that fills the modes in.
    SettingsUpdater::ValidateGallerySettings(vm.get(), true);
    EXPECT_EQ(ui::settings::gallery().BottomGalleryStretchMode, QStringLiteral(" "));
    SettingsUpdater::ValidateGallerySettings(vm.get(), false);
    EXPECT_EQ(ui::settings::gallery().BottomGalleryStretchMode, QStringLiteral("UniformToFill"));
    EXPECT_EQ(ui::settings::gallery().FullGalleryStretchMode, QStringLiteral("UniformToFill"));
}

TEST_F(SettingsUpdaterTest, InitializeSettings)
{
    ui::settings::imageScaling().ShowImageSideBySide = true;
    ui::settings::window().Fullscreen = true;
    ui::settings::ui().BgColorChoice = 4;
    ui::settings::ui().PreviewMode = false;
    // The settings have to hold their values before this call, because it copies them into the
    // view models. The test sets no view model property itself, so the values checked below can
    // only have come through here.
    SettingsUpdater::InitializeSettings(vm.get());
    EXPECT_TRUE(vm->Orvixer()->IsShowingSideBySide());
    EXPECT_TRUE(vm->MainWindow()->IsFullscreen());
    EXPECT_EQ(vm->MainWindow()->BackgroundChoice(), 4);
    EXPECT_EQ(vm->MainWindow()->WindowMinWidth(), 450);
    EXPECT_TRUE(vm->MainWindow()->IsUIShown());
    EXPECT_EQ(vm->MainWindow()->TitlebarHeight(), 0); // full screen
}

// A toggle: the setting it flips, how to read its mirror, the text property and the texts for on/off.
struct ToggleRow
{
    const char* name;
    QCoro::Task<void> (*toggle)(ui::MainViewModel*);
    // Returns a reference into the settings and is called anew for each read, so the value before
    // and the value after a toggle both come from the record in use at that moment.
    std::function<bool&()> setting;
    // Empty for a setting that has no mirror in a view model; the loop then skips that check. The
    // same holds for the text below.
    std::function<bool(ui::MainViewModel*)> mirror;
    std::function<QString(ui::MainViewModel*)> text;
    // May be null only when the text function is empty, since the loop reads the two texts only
    // after testing that function.
    const char* onText;
    const char* offText;
    // The key as it stands in the saved JSON, which is not always the name of the toggle or of the
    // mirror.
    const char* savedKey;
};

TEST_F(SettingsUpdaterTest, TogglesFlipTheSettingItsMirrorAndTextAndSave)
{
    // A nullptr in the mirror or text column becomes an empty std::function, which tests as false.
    // The expected texts are the translation keys themselves.
    const ToggleRow rows[] = {
        { "touchpad", &SettingsUpdater::ToggleUsingTouchpad,
            []() -> bool& { return ui::settings::zoom().IsUsingTouchPad; }, nullptr,
            [](ui::MainViewModel* v) { return v->Translation()->IsUsingTouchpad(); }, "UsingTouchpad", "UsingMouse",
            "IsUsingTouchPad" },
        { "sub-folders", &SettingsUpdater::ToggleSubdirectories,
            []() -> bool& { return ui::settings::sorting().IncludeSubDirectories; },
            [](ui::MainViewModel* v) { return v->GlobalSettings()->IsIncludingSubdirectories(); }, nullptr, nullptr,
            nullptr, "IncludeSubDirectories" },
        { "stretch", &SettingsUpdater::ToggleStretch,
            []() -> bool& { return ui::settings::imageScaling().StretchImage; },
            [](ui::MainViewModel* v) { return v->GlobalSettings()->IsStretched(); }, nullptr, nullptr, nullptr,
            "StretchImage" },
        { "taskbar progress", &SettingsUpdater::ToggleTaskbarProgress,
            []() -> bool& { return ui::settings::ui().IsTaskbarProgressEnabled; },
            [](ui::MainViewModel* v) { return v->GlobalSettings()->IsShowingTaskbarProgress(); }, nullptr, nullptr,
            nullptr, "IsTaskbarProgressEnabled" },
        { "constrained background", &SettingsUpdater::ToggleConstrainBackgroundColor,
            []() -> bool& { return ui::settings::ui().IsConstrainBackgroundColorEnabled; }, nullptr, nullptr, nullptr,
            nullptr, "IsConstrainBackgroundColorEnabled" },
        { "same window", &SettingsUpdater::ToggleOpeningInSameWindow,
            []() -> bool& { return ui::settings::ui().OpenInSameWindow; }, nullptr, nullptr, nullptr, nullptr,
            "OpenInSameWindow" },
        { "file history", &SettingsUpdater::ToggleFileHistory,
            []() -> bool& { return ui::settings::navigation().IsFileHistoryEnabled; },
            [](ui::MainViewModel* v) { return v->GlobalSettings()->IsFileHistoryEnabled(); },
            [](ui::MainViewModel* v) { return v->Translation()->ToggleFileHistory(); }, "FileHistoryEnabled",
            "FileHistoryDisabled", "IsFileHistoryEnabled" },
        { "side by side", &SettingsUpdater::ToggleSideBySide,
            []() -> bool& { return ui::settings::imageScaling().ShowImageSideBySide; },
            [](ui::MainViewModel* v) { return v->Orvixer()->IsShowingSideBySide(); }, nullptr, nullptr, nullptr,
            "ShowImageSideBySide" },
        { "scroll", &SettingsUpdater::ToggleScroll, []() -> bool& { return ui::settings::zoom().ScrollEnabled; },
            [](ui::MainViewModel* v) { return v->GlobalSettings()->IsScrollingEnabled(); },
            [](ui::MainViewModel* v) { return v->Translation()->IsScrolling(); }, "ScrollingEnabled",
            "ScrollingDisabled", "ScrollEnabled" },
        { "ctrl zoom", &SettingsUpdater::ToggleCtrlZoom, []() -> bool& { return ui::settings::zoom().CtrlZoom; },
            nullptr, [](ui::MainViewModel* v) { return v->Translation()->IsCtrlToZoom(); }, "CtrlToZoom",
            "ScrollToZoom", "CtrlZoom" },
        { "looping", &SettingsUpdater::ToggleLooping, []() -> bool& { return ui::settings::ui().Looping; },
            [](ui::MainViewModel* v) { return v->GlobalSettings()->IsLooping(); },
            [](ui::MainViewModel* v) { return v->Translation()->IsLooping(); }, "LoopingEnabled", "LoopingDisabled",
            "Looping" },
    };
    for (const ToggleRow& r : rows) {
        // Two rounds cover both directions whatever value the setting starts with, and leave it at
        // that value for the rows that follow.
        for (int round = 0; round < 2; ++round) {
            // Without this, the text saved by an earlier toggle could satisfy the search below
            // although the present one saved nothing.
            forgetSavedSettings();
            const bool before = r.setting();
            test::awaitTask(r.toggle(vm.get()));
            const bool after = r.setting();
            EXPECT_EQ(after, !before) << r.name;
            if (r.mirror) {
                EXPECT_EQ(r.mirror(vm.get()), after) << r.name;
            }
            if (r.text) {
                EXPECT_EQ(r.text(vm.get()), QString::fromLatin1(after ? r.onText : r.offText)) << r.name;
            }
            // For looping switched on this is "Looping": true, with one space after the colon, so
            // the search depends on how the JSON is laid out.
            const QByteArray saved = QByteArray("\"") + r.savedKey + "\": " + (after ? "true" : "false");
            EXPECT_TRUE(savedSettings().contains(saved)) << r.name << " saved " << saved.constData();
        }
    }
}

TEST_F(SettingsUpdaterTest, WithoutAViewModelNothingChanges)
{
    const bool ctrl = ui::settings::zoom().CtrlZoom;
    const bool looping = ui::settings::ui().Looping;
    // With a null view model a toggle has to return before it flips its setting, not merely skip
    // the mirror.
    test::awaitTask(SettingsUpdater::ToggleCtrlZoom(nullptr));
    test::awaitTask(SettingsUpdater::ToggleLooping(nullptr));
    test::awaitTask(SettingsUpdater::ToggleScroll(nullptr));
    test::awaitTask(SettingsUpdater::ToggleSideBySide(nullptr));
    EXPECT_EQ(ui::settings::zoom().CtrlZoom, ctrl);
    EXPECT_EQ(ui::settings::ui().Looping, looping);
    // For the scroll and side by side toggles this is the only check: had either of them run, it
    // would have saved the settings.
    EXPECT_TRUE(savedSettings().isEmpty());
}

TEST_F(SettingsUpdaterTest, LoopingTwiceShowsBothTextsAsMessages)
{
    // The tooltip view model gets the messages through this subscription, so it has to exist
    // before the first toggle.
    ui::TooltipHelper::StartTooltipSubscription(vm.get());
    QSignalSpy messages(vm->ToolTip(), &ui::ToolTipViewModel::MessageChanged);
    // Sets the direction: the first toggle must switch looping on for the texts to come in the
    // order checked below.
    ui::settings::ui().Looping = false;
    test::awaitTask(SettingsUpdater::ToggleLooping(vm.get()));
    EXPECT_EQ(vm->ToolTip()->Message(), QStringLiteral("LoopingEnabled"));
    EXPECT_FALSE(vm->ToolTip()->IsCentered());
    // The default time, or longer when the text takes longer to read.
    EXPECT_EQ(vm->ToolTip()->DisplayDuration(),
        std::max(ui::TooltipHelper::kDefaultDisplayMs, ui::TooltipHelper::readingMs(vm->ToolTip()->Message())));
    test::awaitTask(SettingsUpdater::ToggleLooping(vm.get()));
    EXPECT_EQ(vm->ToolTip()->Message(), QStringLiteral("LoopingDisabled"));
    // One change for each toggle, so the second text replaces the first directly, without an empty
    // message in between.
    EXPECT_EQ(messages.count(), 2);
    EXPECT_FALSE(ui::settings::ui().Looping);
}

TEST_F(SettingsUpdaterTest, CtrlZoomIconFollowsTheSetting)
{
    // Starting from on, the first toggle switches Ctrl zoom off and shows the eye image; the
    // second switches it on again and shows the arrows.
    ui::settings::zoom().CtrlZoom = true;
    test::awaitTask(SettingsUpdater::ToggleCtrlZoom(vm.get()));
    EXPECT_EQ(vm->MainWindow()->ChangeCtrlZoomImage(), QStringLiteral("ScanEyeImage"));
    test::awaitTask(SettingsUpdater::ToggleCtrlZoom(vm.get()));
    EXPECT_EQ(vm->MainWindow()->ChangeCtrlZoomImage(), QStringLiteral("LeftRightArrowsImage"));
}

TEST_F(SettingsUpdaterTest, TaskbarProgress)
{
    ui::settings::ui().IsTaskbarProgressEnabled = false;
    navigation.canNavigate = false;
    test::awaitTask(SettingsUpdater::ToggleTaskbarProgress(vm.get()));
    EXPECT_TRUE(log.calls.isEmpty()); // turned on with no image: only the setting and the save

    // Switching off stops the progress even though there is still no image to navigate; only
    // switching on depends on one.
    test::awaitTask(SettingsUpdater::ToggleTaskbarProgress(vm.get()));
    EXPECT_EQ(log.calls, QStringList { QStringLiteral("StopTaskbarProgress") });

    // The log still holds the stop call from the toggle before, and the next check compares the
    // whole list.
    log.calls.clear();
    navigation.canNavigate = true;
    // Index and count reach the platform call unchanged, as 3 and 9; nothing is added to the index
    // on this path.
    navigation.index = 3;
    navigation.count = 9;
    test::awaitTask(SettingsUpdater::ToggleTaskbarProgress(vm.get()));
    EXPECT_EQ(log.calls, QStringList { QStringLiteral("SetTaskbarProgress(3,9)") });
}

TEST_F(SettingsUpdaterTest, SameWindowStartsTheListenerBeforeTheSettingAndNeverStopsIt)
{
    // Sets the direction: the listener is started only by the toggle that switches the setting on.
    ui::settings::ui().OpenInSameWindow = false;
    test::awaitTask(SettingsUpdater::ToggleOpeningInSameWindow(vm.get()));
    EXPECT_EQ(log.calls, QStringList { QStringLiteral("StartListeningForArguments") });
    test::awaitTask(SettingsUpdater::ToggleOpeningInSameWindow(vm.get()));
    // Only the last entry is compared, because the log still holds the start call from the first
    // toggle.
    EXPECT_EQ(log.calls.last(), QStringLiteral("SetOpenInSameWindow(0)"));
    EXPECT_FALSE(ui::settings::ui().OpenInSameWindow);
}

TEST_F(SettingsUpdaterTest, ConstrainedBackgroundIsAppliedAgain)
{
    // The starting value is left open, as one toggle in either direction has to apply the
    // background exactly once.
    test::awaitTask(SettingsUpdater::ToggleConstrainBackgroundColor(vm.get()));
    EXPECT_EQ(log.calls, QStringList { QStringLiteral("SetBackground") });
}

TEST_F(SettingsUpdaterTest, SubfoldersReloadTheListOnlyWithAList)
{
    // With no list to navigate, the toggle changes the setting but must neither reload nor touch
    // the title.
    navigation.canNavigate = false;
    test::awaitTask(SettingsUpdater::ToggleSubdirectories(vm.get()));
    EXPECT_TRUE(log.calls.isEmpty());
    navigation.canNavigate = true;
    test::awaitTask(SettingsUpdater::ToggleSubdirectories(vm.get()));
    // The order matters here: the title is set only after the list has been reloaded.
    EXPECT_EQ(log.calls, (QStringList { "ReloadFileListAsync", "SetTitle" }));
}

TEST_F(SettingsUpdaterTest, SideBySideWithNothingLoaded)
{
    // With nothing loaded, the toggle must not ask for a next image, yet the setting, its mirror
    // and the save still follow.
    navigation.canNavigate = false;
    ui::settings::imageScaling().ShowImageSideBySide = false;
    test::awaitTask(SettingsUpdater::ToggleSideBySide(vm.get()));
    EXPECT_TRUE(ui::settings::imageScaling().ShowImageSideBySide);
    EXPECT_TRUE(vm->Orvixer()->IsShowingSideBySide());
    EXPECT_FALSE(vm->Orvixer()->SecondaryImageSource().isValid());
    EXPECT_TRUE(log.calls.isEmpty());
    EXPECT_TRUE(savedContains("\"ShowImageSideBySide\": true"));
}

TEST_F(SettingsUpdaterTest, SideBySideShowsTheNextImage)
{
    auto model = std::make_shared<core::ImageModel>();
    model->Image = QImage(40, 30, QImage::Format_RGB32);
    model->PixelWidth = 40;
    model->PixelHeight = 30;
    model->Type = core::ImageType::Bitmap;
    // The value navigation hands out when the toggle asks for the next image.
    navigation.nextValue = std::make_shared<core::PreLoadValue>(model);
    navigation.canNavigate = true;
    // The pixel size and the displayed size differ on purpose, so the expected calls show which is
    // used where: the layout takes the displayed 400 by 300, the title the pixel size 800x600. For
    // the second image both take its pixel size, 40 by 30.
    vm->Orvixer()->setPixelWidth(800);
    vm->Orvixer()->setPixelHeight(600);
    vm->Orvixer()->setImageWidth(400);
    vm->Orvixer()->setImageHeight(300);
    test::awaitTask(SettingsUpdater::ToggleSideBySide(vm.get()));
    EXPECT_EQ(vm->Orvixer()->SecondaryImageSource().value<QImage>().size(), QSize(40, 30));
    // The next image has to be fetched first, as both later calls need its size.
    const QStringList expected { "GetNextPreLoadValueAsync", "SetSideBySideSize(400,300,40,30,0)",
        "SetSideBySideTitle(800x600,40x30)" };
    EXPECT_EQ(log.calls, expected);

    log.calls.clear();
    // Switching off drops the second image and goes back to the size and title of a single one;
    // the next image is not asked for again.
    test::awaitTask(SettingsUpdater::ToggleSideBySide(vm.get()));
    EXPECT_FALSE(vm->Orvixer()->IsShowingSideBySide());
    EXPECT_FALSE(vm->Orvixer()->SecondaryImageSource().isValid());
    EXPECT_EQ(log.calls, (QStringList { "SetSize", "SetTitle" }));
}

TEST_F(SettingsUpdaterTest, ResetPutsEverythingBackAndHidesTheIndicator)
{
    // The values written here are the opposite of the defaults, so a setting the reset forgets
    // shows up in the checks below.
    auto& s = ui::settings::record();
    s.Zoom->IsUsingTouchPad = true;
    s.Sorting->IncludeSubDirectories = true;
    s.ImageScaling->ShowImageSideBySide = true;
    s.Zoom->ScrollEnabled = true;
    s.UIProperties->Looping = true;
    s.UIProperties->IsTaskbarProgressEnabled = false;
    s.WindowProperties->TopMost = true;
    s.Zoom->CtrlZoom = false;
    // Writing to the record does not move the mirrors, so this one is set by hand; otherwise the
    // check after the reset could pass without the reset touching it.
    vm->GlobalSettings()->setIsTopMost(true);
    vm->Gallery()->GalleryItem()->setBottomGalleryItemHeight(90);
    // With a list to navigate, the reset also takes the path that shows the taskbar progress, here
    // for index 1 of 5.
    navigation.canNavigate = true;
    navigation.index = 1;
    navigation.count = 5;
    QSignalSpy indicator(vm->MainWindow(), &ui::MainWindowViewModel::IsLoadingIndicatorShownChanged);
    // The reset chooses the interface language again; a folder without language files keeps the keys.
    core::TranslationManager::setLanguagesDirectory(m_folder.path());

    test::awaitTask(SettingsUpdater::ResetSettings(vm.get()));
    // The directory is held outside the fixture, so it is put back before the checks.
    core::TranslationManager::setLanguagesDirectory(QString());

    // Fetched again after the reset, so the checks do not rely on the earlier reference still
    // naming the record in use.
    const auto& after = ui::settings::record();
    EXPECT_FALSE(after.Zoom->IsUsingTouchPad);
    EXPECT_FALSE(after.Sorting->IncludeSubDirectories);
    EXPECT_FALSE(after.ImageScaling->ShowImageSideBySide);
    EXPECT_FALSE(after.Zoom->ScrollEnabled);
    EXPECT_FALSE(after.UIProperties->Looping);
    // The wheel mode is the default one (Ctrl with the wheel zooms), shown as such.
    EXPECT_TRUE(after.Zoom->CtrlZoom);
    EXPECT_EQ(vm->MainWindow()->ChangeCtrlZoomImage(), QStringLiteral("LeftRightArrowsImage"));
    // Exactly once: the reset must not apply the background again for each setting that influences
    // it.
    EXPECT_EQ(log.count(QStringLiteral("SetBackground")), 1);
    EXPECT_FALSE(vm->GlobalSettings()->IsTopMost());
    EXPECT_EQ(vm->Gallery()->GalleryItem()->BottomGalleryItemHeight(), 53);
    EXPECT_EQ(vm->Gallery()->GalleryItem()->ExpandedGalleryItemHeight(), 150);
    // One change to shown and one to hidden. The final state alone would not prove that the
    // indicator ever appeared.
    EXPECT_EQ(indicator.count(), 2);
    EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());
    EXPECT_EQ(log.calls.first(), QStringLiteral("DetermineTheme(0)"));
    EXPECT_EQ(log.calls.last(), QStringLiteral("SetTitle"));
    // The defaults show the taskbar progress, so it is shown again.
    EXPECT_EQ(log.count(QStringLiteral("SetTaskbarProgress(1,5)")), 1);
    EXPECT_TRUE(savedContains("\"CtrlZoom\": true"));
}

TEST_F(SettingsUpdaterTest, AFailedResetStillHidesTheIndicator)
{
    // Needed for the reset to reach the reload of the file list, the call that is made to fail.
    navigation.canNavigate = true;
    log.failing.insert(QStringLiteral("ReloadFileListAsync"));
    // The failure is not swallowed: it passes through the task and is thrown again where the task
    // is awaited.
    EXPECT_THROW(test::awaitTask(SettingsUpdater::ResetSettings(vm.get())), std::runtime_error);
    EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());
    // The title is set even after the failed reload, so this step must stay on the path that runs
    // in both cases.
    EXPECT_EQ(log.calls.last(), QStringLiteral("SetTitle"));
}

TEST_F(SettingsUpdaterTest, AResetWhoseViewModelGoesMeanwhileStillWritesTheDefaults)
{
    ui::settings::record().UIProperties->Looping = true;
    core::TranslationManager::setLanguagesDirectory(m_folder.path());
    // A QCoro task starts running when it is called, so the reset has already begun here and is
    // held at its first wait. It was given a plain pointer, which the next statement leaves
    // dangling; after a wait the reset may touch the view model only if it knows that it still
    // exists.
    QCoro::Task<void> reset = SettingsUpdater::ResetSettings(vm.get());
    // The window closes while the reset waits for the language and the settings file.
    vm.reset();
    // A task cannot be copied, so it is moved into the wait, which runs the rest of the reset.
    test::awaitTask(std::move(reset));
    core::TranslationManager::setLanguagesDirectory(QString());
    // Writing the defaults and saving them must therefore not depend on the view model.
    EXPECT_FALSE(ui::settings::record().UIProperties->Looping);
    EXPECT_TRUE(savedContains("\"Looping\": false"));
}

TEST_F(SettingsUpdaterTest, ScrollTurnsMarginsAndBars)
{
    // Bars and margin have to change together: visible bars come with an offset of 30 for the
    // controls on the right, and disabled bars take it away again.
    SettingsUpdater::TurnOnScroll(vm.get());
    EXPECT_EQ(vm->MainWindow()->ToggleScrollBarVisibility(), ui::MainWindowViewModel::ScrollBarVisibility::Visible);
    EXPECT_EQ(vm->MainWindow()->RightControlOffSetMargin(), (ui::Thickness { 0, 0, 30, 0 }));
    SettingsUpdater::TurnOffScroll(vm.get());
    EXPECT_EQ(vm->MainWindow()->ToggleScrollBarVisibility(), ui::MainWindowViewModel::ScrollBarVisibility::Disabled);
    EXPECT_EQ(vm->MainWindow()->RightControlOffSetMargin(), ui::Thickness {});
}

} // namespace
