// What remains of the control helpers: the repeat interval of held buttons, when a hover-fade button
// may show, the hover bar, centring and gallery scrolling, and the theme colour lookups.
#include "ui/ViewModels/InterfaceState/UIHelper.h"
#include "tests/support/AwaitTask.h"
#include "tests/ui/ViewModels/ViewModelFixture.h"
#include "ui/OrvixTheme/Theme.h"
#include "ui/OrvixTheme/ThemeColorLookup.h"
#include "ui/ViewModels/InterfaceState/HoverFadeRules.h"

#include <QSignalSpy>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace mervane;
using ui::ThemeColorLookup;
using ui::UIHelper;

namespace {

// Checks the small rules behind buttons, hover bar, gallery and theme colours, from pure functions
// up to calls on a whole view model. The interval and hover-fade tests walk tables of inputs and
// need no view model. The UIHelperTest cases run on the fixture, where fake services append to one
// shared log; a test sets settings or fake state, awaits the helper, then compares the log.
// Settings are global, and the fixture resets them before and after each of those cases. The theme
// test builds its own theme and switches its variant midway.
TEST(ButtonIntervalTest, NavSpeedInWholeMilliseconds)
{
    // Seconds become milliseconds with the fraction cut off: 0.0015 s is 1.5 ms and gives 1,
    // 0.0009 s gives 0. Negative values give 0, and 3e6 s, 3,000,000,000 ms, is capped at the
    // largest int, 2,147,483,647.
    const std::pair<double, int> rows[] = { { 0.3, 300 }, { 0.15, 150 }, { 2, 2000 }, { 0.0015, 1 }, { 0.0009, 0 },
        { 0, 0 }, { -1, 0 }, { 3e6, std::numeric_limits<int>::max() } };
    for (const auto& [seconds, ms] : rows)
        EXPECT_EQ(UIHelper::buttonIntervalFor(seconds), ms) << seconds;
    EXPECT_THROW(UIHelper::buttonIntervalFor(std::nan("")), std::invalid_argument);
    // Far larger values throw instead of being capped, so the cap seen with 3e6 has an upper limit
    // of its own.
    EXPECT_THROW(UIHelper::buttonIntervalFor(1e15), std::overflow_error);
    EXPECT_THROW(UIHelper::buttonIntervalFor(std::numeric_limits<double>::infinity()), std::overflow_error);
}

TEST(HoverFadeRulesTest, WhenAButtonMayShow)
{
    struct Row
    {
        const char* name;
        // The row names show the order of the values: fading on, preview mode, full gallery open,
        // can navigate, file count.
        ui::HoverButtonInputs in;
        bool showInPreview, needsNavigation, hasSecond;
        bool expected;
    };
    // Neighbouring rows differ in few inputs, so a failure points at one rule. The two arrow rows
    // with 1 and 2 files fix the threshold: an arrow needs at least two files. The last row has no
    // second control, and there a count of -1 and missing navigation do not hide the button.
    const Row rows[] = {
        { "fading buttons off", { false, false, false, true, 5 }, true, false, true, false },
        { "fading off but preview mode shows the hover bar", { false, true, false, true, 5 }, true, false, true, true },
        { "fading off, preview mode, arrow", { false, true, false, true, 5 }, false, true, true, false },
        { "full gallery open", { true, false, true, true, 5 }, true, false, true, false },
        { "arrow with one file", { true, false, false, true, 1 }, false, true, true, false },
        { "arrow with two files", { true, false, false, true, 2 }, false, true, true, true },
        { "arrow without navigation", { true, false, false, false, 9 }, false, true, true, false },
        { "window buttons need navigation but have no inner control", { true, false, false, false, -1 }, true, true,
            false, true },
    };
    for (const Row& r : rows)
        EXPECT_EQ(
            ui::HoverFadeRules::ShouldShowButton(r.in, r.showInPreview, r.needsNavigation, r.hasSecond), r.expected)
            << r.name;
}

class UIHelperTest : public test::ViewModelFixture
{ };

TEST_F(UIHelperTest, HoverBarIsCreatedOnce)
{
    UIHelper::AddHoverBar(nullptr);
    UIHelper::AddHoverBar(vm.get());
    // The spy is attached after the bar exists, so it counts signals of the repeated call alone.
    QSignalSpy created(vm->HoverbarViewModel(), &ui::HoverbarViewModel::IsHoverBarCreatedChanged);
    UIHelper::AddHoverBar(vm.get());
    EXPECT_TRUE(vm->HoverbarViewModel()->IsHoverBarCreated());
    EXPECT_EQ(created.count(), 0);
}

TEST_F(UIHelperTest, CentresTheGalleryWhileTheFullGalleryIsOpenElseTheWindow)
{
    test::awaitTask(UIHelper::CenterAsync(nullptr));
    EXPECT_TRUE(log.calls.isEmpty());
    test::awaitTask(UIHelper::CenterAsync(vm.get()));
    vm->Gallery()->setIsFullGalleryOpen(true);
    test::awaitTask(UIHelper::CenterAsync(vm.get()));
    // Comparing the whole list also proves that the second call did not centre the window as well.
    EXPECT_EQ(log.calls, (QStringList { "CenterWindowOnScreen", "CenterGallery" }));
}

TEST_F(UIHelperTest, ScrollsTheBottomGalleryOnlyWhenItIsVisible)
{
    // Preview mode hides the bottom gallery even though its own setting is on, so nothing may
    // scroll.
    ui::settings::ui().PreviewMode = true;
    ui::settings::gallery().IsBottomGalleryShown = true;
    test::awaitTask(UIHelper::ScrollToEndIfNecessary(vm.get(), true));
    EXPECT_TRUE(log.calls.isEmpty());
    ui::settings::ui().PreviewMode = false;
    test::awaitTask(UIHelper::ScrollToEndIfNecessary(vm.get(), true));
    test::awaitTask(UIHelper::ScrollToEndIfNecessary(vm.get(), false));
    EXPECT_EQ(log.calls, (QStringList { "ScrollToEnd", "ScrollToHome" }));
}

TEST_F(UIHelperTest, ShouldShowButtonReadsTheState)
{
    UIHelper helper;
    ui::settings::ui().ShowAltInterfaceButtons = true;
    navigation.canNavigate = true;
    navigation.count = 1;
    // The flags are those of the table's arrow rows; here the count comes from the fake
    // navigation.
    EXPECT_FALSE(helper.shouldShowButton(vm.get(), false, true, true));
    navigation.count = 2;
    EXPECT_TRUE(helper.shouldShowButton(vm.get(), false, true, true));
    vm->Gallery()->setIsFullGalleryOpen(true);
    EXPECT_FALSE(helper.shouldShowButton(vm.get(), false, true, true));
}

TEST_F(UIHelperTest, ButtonIntervalOfTheSetting)
{
    UIHelper helper;
    ui::settings::ui().NavSpeed = 0.15;
    EXPECT_EQ(helper.buttonInterval(), 150);
    // The member falls back to 300 ms for a setting that makes the static buttonIntervalFor throw.
    ui::settings::ui().NavSpeed = std::nan("");
    EXPECT_EQ(helper.buttonInterval(), 300);
}

TEST(ThemeColorTest, LookupsByKeyFollowTheVariant)
{
    ui::Theme theme(ui::ThemeRoot::standard());
    theme.setVariant(ui::ThemeVariant::Dark);
    const QColor darkText = ThemeColorLookup::GetColor(theme, QStringLiteral("MainTextColor"));
    EXPECT_EQ(darkText, QColor(0xE2, 0xE0, 0xE0));
    EXPECT_EQ(ThemeColorLookup::GetColor(theme, QStringLiteral("NoSuchKey")), QColor(0, 0, 0, 0));
    // A brush is not a colour, and a texture is neither.
    EXPECT_EQ(ThemeColorLookup::GetColor(theme, QStringLiteral("ErrorBrush")), QColor(0, 0, 0, 0));
    EXPECT_EQ(ThemeColorLookup::GetColor(theme, QStringLiteral("NoisyTexture")), QColor(0, 0, 0, 0));
    EXPECT_FALSE(ThemeColorLookup::GetSolidColorBrush(theme, QStringLiteral("MainTextColor")).has_value());
    EXPECT_FALSE(ThemeColorLookup::GetSolidColorBrush(theme, QStringLiteral("NoSuchBrush")).has_value());
    const auto error = ThemeColorLookup::GetSolidColorBrush(theme, QStringLiteral("ErrorBrush"));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->color(), theme.color(QStringLiteral("ErrorColor")));

    const QBrush a = ThemeColorLookup::GetBrush(theme, QStringLiteral("MainTextColor"));
    const QBrush b = ThemeColorLookup::GetBrush(theme, QStringLiteral("MainTextColor"));
    EXPECT_EQ(a.color(), darkText);
    // Two lookups of one key must compare equal by value.
    EXPECT_EQ(a, b);
    EXPECT_EQ(ThemeColorLookup::GetBrush(theme, QStringLiteral("NoSuchKey")).color().alpha(), 0);

    theme.setVariant(ui::ThemeVariant::Light);
    EXPECT_EQ(ThemeColorLookup::GetColor(theme, QStringLiteral("MainTextColor")), QColor(0x42, 0x42, 0x42));
    // A missing key yields alpha 0, so a nonzero alpha shows that the light variant defines the
    // key.
    for (const char* key : { "MainTextColor", "MainTextColorFaded", "SecondaryTextColor", "MenuBackgroundColor",
             "MainBorderColor", "AccentColor", "SecondaryAccentColor" })
        EXPECT_NE(ThemeColorLookup::GetColor(theme, QString::fromLatin1(key)).alpha(), 0) << key;
}

} // namespace
