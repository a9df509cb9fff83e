// The lists that settings pages handle themselves: which entry shows a setting (also after a change
// made elsewhere), what a choice writes and saves, and that showing a page or choosing the shown entry
// writes nothing.
#include "core/Localization/LanguageSettingsBridge.h"
#include "core/Localization/TranslationManager.h"
#include "tests/support/AwaitTask.h"
#include "tests/ui/ToolWindows/SettingsTestSupport.h"
#include "tests/ui/ViewModels/ViewModelFixture.h"
#include "ui/OrvixTheme/BackgroundManager.h"
#include "ui/OrvixTheme/Theme.h"
#include "ui/ViewModels/GalleryItemViewModel.h"
#include "ui/ViewModels/GalleryViewModel.h"
#include "ui/Views/Config/AppearanceSettingsPage.h"
#include "ui/Views/Config/GallerySettingsPage.h"
#include "ui/Views/Config/GeneralSettingsPage.h"
#include "ui/Views/Config/ImageSettingsPage.h"
#include "ui/Views/Config/LanguageSettingsPage.h"
#include "ui/Views/Config/MouseSettingsPage.h"
#include "ui/Views/Config/ZoomSettingsPage.h"

#include <QSignalSpy>

#include <cmath>

namespace mervane::test {
namespace {

// Exercises the settings pages without showing a window: a test prepares the settings, creates a
// page, hands it the view model with setVm, and then calls the page's choose, move and drop-down
// methods directly. Results are read from the page's index, the settings record, the view model
// and the saved file. The fixture lets saves settle before it answers whether the file was
// written. A change meant to reach a page already filled goes through the live settings or another
// page, while values written straight to the record are set before setVm or followed by a reload.
class SettingsPagesTest : public ViewModelFixture
{
protected:
    void TearDown() override
    {
        // Comes first, so that a save still under way ends before the fixture takes its state
        // down.
        settleSaves();
        // The folder is static; left set, it would point the next test at this one's files.
        core::TranslationManager::setLanguagesDirectory(QString());
        ViewModelFixture::TearDown();
    }
    // True when a save has written the file since the last call.
    bool savedSinceLastLook()
    {
        settleSaves();
        const bool saved = !savedSettings().isEmpty();
        // Looking clears the record, so two calls in a row speak of separate spans of time. A test
        // that needs the saved text must call savedContains before this.
        forgetSavedSettings();
        return saved;
    }
};

TEST_F(SettingsPagesTest, GeneralPageShowsAndSavesStartUpAndDeleting)
{
    ui::GeneralSettingsPage page;
    page.setVm(vm.get());
    // Defaults: nothing at start-up, back to the previous image after a delete.
    EXPECT_EQ(page.startUpIndex(), 0);
    EXPECT_EQ(page.deletingIndex(), 1);
    // setVm fills the page from the settings, and that alone must not count as a choice by the
    // user.
    EXPECT_FALSE(savedSinceLastLook());

    page.chooseStartUp(1);
    EXPECT_TRUE(ui::settings::record().StartUp->OpenLastFile);
    EXPECT_TRUE(savedSinceLastLook());
    // Entry 1 is shown already and -1 means no selection, so neither may save.
    page.chooseStartUp(1);
    page.chooseStartUp(-1);
    EXPECT_FALSE(savedSinceLastLook());

    page.chooseDeleting(0);
    // Entry 1 stands for true, the default, so entry 0 has to store false.
    EXPECT_FALSE(ui::settings::navigation().IsNavigatingBackwardsWhenDeleting);
    settleSaves();
    EXPECT_TRUE(savedContains("\"IsNavigatingBackwardsWhenDeleting\": false"));

    // A change made elsewhere shows at once, without a save.
    forgetSavedSettings();
    QSignalSpy shown(&page, &ui::GeneralSettingsPage::startUpIndexChanged);
    // The live setter also tells the page, which answers with one signal and does not write the
    // value back.
    ui::settings::live().setOpenLastFile(false);
    EXPECT_EQ(page.startUpIndex(), 0);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_FALSE(savedSinceLastLook());
}

TEST_F(SettingsPagesTest, MouseListsMapToTheirSettingsBothWays)
{
    struct SideCase
    {
        bool history;
        bool directories;
        int index;
    };
    // File history wins: with it on, entry 0 shows whatever the directories setting says, so four
    // states fit into three entries.
    for (const SideCase& row : { SideCase { true, false, 0 }, SideCase { true, true, 0 }, SideCase { false, true, 1 },
             SideCase { false, false, 2 } }) {
        ui::settings::navigation().IsNavigatingFileHistory = row.history;
        ui::settings::navigation().IsNavigatingBetweenDirectories = row.directories;
        ui::MouseSettingsPage page;
        page.setVm(vm.get());
        EXPECT_EQ(page.sideButtonIndex(), row.index);
    }
    ui::MouseSettingsPage page;
    page.setVm(vm.get());
    // The loop above left both settings off, so the page starts at entry 2 and each choice is a
    // change: 1, 2, then 0. Entry 0 turns the directories setting off, though the list would show
    // 0 with it on as well.
    for (const auto& [index, history, directories] :
        { std::tuple { 1, false, true }, std::tuple { 2, false, false }, std::tuple { 0, true, false } }) {
        page.chooseSideButtons(index);
        EXPECT_EQ(ui::settings::navigation().IsNavigatingFileHistory, history);
        EXPECT_EQ(ui::settings::navigation().IsNavigatingBetweenDirectories, directories);
    }
    // The list has entries 0 to 2; 3 is ignored and the last valid choice stays.
    page.chooseSideButtons(3);
    EXPECT_EQ(page.sideButtonIndex(), 0);

    EXPECT_EQ(page.wheelIndex(), 0);
    // Entry 0 is zooming with Ctrl held, so entry 1 stores false, and the view model's text for
    // the wheel changes with it.
    page.chooseWheel(1);
    EXPECT_FALSE(ui::settings::zoom().CtrlZoom);
    EXPECT_EQ(vm->Translation()->IsCtrlToZoom(), QStringLiteral("ScrollToZoom"));
    EXPECT_EQ(page.directionIndex(), 0);
    page.chooseDirection(1);
    EXPECT_FALSE(ui::settings::zoom().HorizontalReverseScroll);
    settleSaves();
    EXPECT_TRUE(savedContains("\"HorizontalReverseScroll\": false"));
}

TEST_F(SettingsPagesTest, ZoomAndMousePagesShareTheWheelSetting)
{
    ui::ZoomSettingsPage zoom;
    zoom.setVm(vm.get());
    ui::MouseSettingsPage mouse;
    mouse.setVm(vm.get());
    QSignalSpy mouseWheel(&mouse, &ui::MouseSettingsPage::wheelIndexChanged);
    zoom.chooseWheel(1);
    EXPECT_TRUE(savedSinceLastLook());
    // The mouse page shows the change at once and saves nothing for it.
    EXPECT_EQ(mouse.wheelIndex(), 1);
    // One signal and no second save: if the mouse page took the news for a choice, the file would
    // be written again.
    EXPECT_EQ(mouseWheel.count(), 1);
    EXPECT_FALSE(savedSinceLastLook());
    // The previewer follows its switch at once, except in preview mode, which never shows it.
    ui::settings::ui().PreviewMode = false;
    zoom.previewerSwitched(false);
    EXPECT_FALSE(vm->MainWindow()->IsZoomPreviewerVisible());
    zoom.previewerSwitched(true);
    EXPECT_TRUE(vm->MainWindow()->IsZoomPreviewerVisible());
    // Hides it first, so that the switch in preview mode has a change to make; otherwise the
    // previewer would still be visible from the step above.
    zoom.previewerSwitched(false);
    ui::settings::ui().PreviewMode = true;
    zoom.previewerSwitched(true);
    EXPECT_FALSE(vm->MainWindow()->IsZoomPreviewerVisible());
}

TEST_F(SettingsPagesTest, ImagePageWritesTheResamplingChoice)
{
    // Nearest neighbour is entry 1. The setting is made before setVm, which is when the page takes
    // it over.
    ui::settings::imageScaling().IsScalingSetToNearestNeighbor = true;
    ui::ImageSettingsPage page;
    page.setVm(vm.get());
    EXPECT_EQ(page.aliasingIndex(), 1);
    EXPECT_FALSE(savedSinceLastLook());
    page.chooseAliasing(0);
    EXPECT_FALSE(ui::settings::imageScaling().IsScalingSetToNearestNeighbor);
    settleSaves();
    EXPECT_TRUE(savedContains("\"IsScalingSetToNearestNeighbor\": false"));
}

TEST_F(SettingsPagesTest, AppearanceThemeListShowsAndAppliesTheTheme)
{
    struct ThemeCase
    {
        bool dark;
        bool glass;
        int index;
    };
    // The glass theme shows whatever the Dark setting says.
    for (const ThemeCase& row : { ThemeCase { true, false, 0 }, ThemeCase { false, false, 1 },
             ThemeCase { true, true, 2 }, ThemeCase { false, true, 2 } }) {
        // Glass goes before Dark: both glass rows give entry 2, and Dark chooses between 0 and 1
        // only without glass.
        ui::settings::theme().Dark = row.dark;
        ui::settings::theme().GlassTheme = row.glass;
        ui::AppearanceSettingsPage page;
        page.setVm(vm.get());
        EXPECT_EQ(page.themeIndex(), row.index) << row.dark << row.glass;
    }

    ui::settings::theme().Dark = true;
    ui::settings::theme().GlassTheme = false;
    ui::AppearanceSettingsPage page;
    page.setVm(vm.get());
    page.chooseTheme(1);
    EXPECT_FALSE(ui::settings::theme().Dark);
    EXPECT_FALSE(ui::Theme::instance()->isDark());
    page.chooseTheme(0);
    EXPECT_TRUE(ui::settings::theme().Dark);
    EXPECT_TRUE(ui::Theme::instance()->isDark());
    // Glass leaves the Dark setting as it was.
    page.chooseTheme(2);
    EXPECT_TRUE(ui::settings::theme().GlassTheme);
    EXPECT_TRUE(ui::settings::theme().Dark);
    page.chooseTheme(0);
    // Choosing dark also has to turn glass off, since glass would win over Dark in the list.
    EXPECT_FALSE(ui::settings::theme().GlassTheme);
    // No selection, or an entry the list does not have, changes nothing.
    page.chooseTheme(-1);
    page.chooseTheme(3);
    EXPECT_EQ(page.themeIndex(), 0);
    EXPECT_TRUE(ui::settings::theme().Dark);
    // The page writes no file: the choices go with the next save.
    EXPECT_FALSE(savedSinceLastLook());
}

TEST_F(SettingsPagesTest, AppearanceAccentAndBackgroundFollowTheirSettings)
{
    ui::settings::theme().ColorTheme = 12;
    ui::settings::ui().BgColorChoice = 7;
    ui::AppearanceSettingsPage page;
    page.setVm(vm.get());
    EXPECT_EQ(page.accentIndex(), 12);
    EXPECT_EQ(page.backgroundIndex(), 7);

    page.chooseAccent(9);
    EXPECT_EQ(ui::settings::theme().ColorTheme, 9);
    EXPECT_EQ(page.accentIndex(), 9);
    EXPECT_EQ(ui::AppearanceSettingsPage::accentColor(9), QColor::fromRgba(0xFF9738EB));
    EXPECT_EQ(ui::AppearanceSettingsPage::accentColor(0), QColor::fromRgba(0xFF1A8CF0));

    // A choice goes three ways: into the settings, into the window's own choice and into the brush
    // behind the picture, where entry 4 is white.
    page.chooseBackground(4);
    EXPECT_EQ(ui::settings::ui().BgColorChoice, 4);
    EXPECT_EQ(vm->MainWindow()->BackgroundChoice(), 4);
    EXPECT_EQ(vm->MainWindow()->ImageBackground().color(), QColor(Qt::white));
    // A background chosen elsewhere moves the page's ring.
    QSignalSpy ring(&page, &ui::AppearanceSettingsPage::backgroundIndexChanged);
    ui::BackgroundManager::ChangeBackground(vm.get());
    // Which background comes next is not fixed here, only that it is not 4 and that the settings,
    // the page and the window agree on it.
    EXPECT_EQ(page.backgroundIndex(), ui::settings::ui().BgColorChoice);
    EXPECT_EQ(vm->MainWindow()->BackgroundChoice(), ui::settings::ui().BgColorChoice);
    EXPECT_NE(page.backgroundIndex(), 4);
    EXPECT_EQ(ring.count(), 1);
    EXPECT_FALSE(savedSinceLastLook());

    // The checkerboard previews use smaller tiles than the image area's.
    EXPECT_EQ(ui::AppearanceSettingsPage::backgroundPreview(2).textureImage().width(), 10);
    EXPECT_EQ(ui::AppearanceSettingsPage::backgroundPreview(3).textureImage().width(), 25);
    EXPECT_EQ(ui::AppearanceSettingsPage::backgroundPreview(6).color(), QColor::fromRgba(0xFF9B9B9B));
}

TEST_F(SettingsPagesTest, LanguageEntriesMatchTheStoredLanguage)
{
    using ui::LanguageSettingsPage;
    struct Case
    {
        const char* code;
        const char* stored;
        bool matches;
    };
    // In these rows with a region on both sides the region decides: de-CN matches zh-CN, zh-TW
    // does not. A bare en takes in en-US, but not every prefix will do: abc does not match abcd,
    // and a stored e is too short for en.
    for (const Case& row :
        { Case { "zh-CN", "zh-CN", true }, Case { "zh-TW", "zh-CN", false }, Case { "en", "en-US", true },
            Case { "en", "en", true }, Case { "de-CN", "zh-CN", true }, Case { "en", "e", false },
            Case { "zh-CN", "", false }, Case { "abc", "abc", true }, Case { "abc", "abcd", false } })
        EXPECT_EQ(
            LanguageSettingsPage::matchesStoredLanguage(QString::fromLatin1(row.code), QString::fromLatin1(row.stored)),
            row.matches)
            << row.code << " " << row.stored;
}

TEST_F(SettingsPagesTest, LanguageDropDownHeightFollowsTheWorkingArea)
{
    using ui::LanguageSettingsPage;
    // The height goes in steps, and the edge at 700 belongs to the lower one: 700 still gives 320,
    // 701 gives 360. NaN, which is no usable height, gives the smallest value, 240.
    for (const auto& [height, expected] : std::vector<std::pair<double, int>> {
             { 400, 240 }, { 500, 240 }, { 650, 290 }, { 700, 320 }, { 701, 360 }, { std::nan(""), 240 } })
        EXPECT_EQ(LanguageSettingsPage::dropDownHeightFor(height), expected) << height;
}

TEST_F(SettingsPagesTest, LanguageNamesAndCodes)
{
    using ui::LanguageSettingsPage;
    EXPECT_EQ(LanguageSettingsPage::displayNameFor(QStringLiteral("en")), QStringLiteral("English"));
    EXPECT_EQ(LanguageSettingsPage::displayNameFor(QStringLiteral("zh-CN")), QStringLiteral("Chinese (China)"));
    // A Chinese interface names Chinese in Chinese; English keeps its name.
    EXPECT_EQ(LanguageSettingsPage::displayNameFor(QStringLiteral("zh-CN"), true), QStringLiteral("简体中文（中国）"));
    EXPECT_EQ(LanguageSettingsPage::displayNameFor(QStringLiteral("zh"), true), QStringLiteral("简体中文"));
    EXPECT_EQ(LanguageSettingsPage::displayNameFor(QStringLiteral("en"), true), QStringLiteral("English"));
    EXPECT_EQ(LanguageSettingsPage::displayNameFor(QStringLiteral("zh-CN"), false), QStringLiteral("Chinese (China)"));
    // A name that is no language is listed as it is.
    EXPECT_EQ(LanguageSettingsPage::displayNameFor(QStringLiteral("notes")), QStringLiteral("notes"));
    EXPECT_EQ(LanguageSettingsPage::codeToApply(QStringLiteral("zh-CN")), QStringLiteral("zh-CN"));
    // What follows the dot is dropped, so a copy named en.backup applies en.
    EXPECT_EQ(LanguageSettingsPage::codeToApply(QStringLiteral("en.backup")), QStringLiteral("en"));
}

TEST_F(SettingsPagesTest, LanguageListIsBuiltFromTheLanguagesFolder)
{
    // All three files hold the same text, because the list goes by their names: the two .json
    // files are listed, readme.txt is not.
    const QByteArray text = R"({ "Settings": "Einstellungen" })";
    m_folder.write(QStringLiteral("languages/zh-CN.json"), text);
    m_folder.write(QStringLiteral("languages/en.json"), text);
    m_folder.write(QStringLiteral("languages/readme.txt"), text);
    core::TranslationManager::setLanguagesDirectory(m_folder.filePath(QStringLiteral("languages")));
    ui::settings::ui().UserLanguage = QStringLiteral("en-US");
    ui::LanguageSettingsPage page;
    page.setVm(vm.get());
    EXPECT_EQ(page.languageNames(), QStringList({ "Chinese (China)", "English" }));
    EXPECT_EQ(page.selectedIndex(), 1);

    // Stored "zh": no entry matches until the drop-down opens. The interface is Chinese: so are the
    // names it can give in Chinese.
    ui::settings::ui().UserLanguage = QStringLiteral("zh");
    // Takes in the language written to the record above and builds the names anew. English now
    // comes first and the Chinese name after it, so an index from before no longer points at the
    // same language.
    page.reload();
    EXPECT_EQ(page.languageNames(), QStringList({ "English", "简体中文（中国）" }));
    EXPECT_EQ(page.selectedIndex(), -1);
    // Opening the list looks again less strictly: zh alone is enough for zh-CN.
    page.dropDownOpened();
    ASSERT_GE(page.selectedIndex(), 0);
    // Codes and names run in parallel, so the index of a name also finds its code.
    EXPECT_EQ(page.languageCodes().at(page.selectedIndex()), QStringLiteral("zh-CN"));
}

TEST_F(SettingsPagesTest, MissingLanguagesFolderGivesAnEmptyList)
{
    // The folder does not exist, which must read as no languages. Opening and closing the empty
    // list must leave it without a selection.
    core::TranslationManager::setLanguagesDirectory(m_folder.filePath(QStringLiteral("none")));
    ui::LanguageSettingsPage page;
    page.setVm(vm.get());
    EXPECT_TRUE(page.languageNames().isEmpty());
    page.dropDownOpened();
    page.dropDownClosed();
    EXPECT_EQ(page.selectedIndex(), -1);
}

TEST_F(SettingsPagesTest, ChoosingALanguageSwitchesTheInterfaceTexts)
{
    m_folder.write(QStringLiteral("languages/en.json"), R"({ "Settings": "Settings" })");
    m_folder.write(QStringLiteral("languages/zh-CN.json"), R"({ "Settings": "设置" })");
    core::TranslationManager::setLanguagesDirectory(m_folder.filePath(QStringLiteral("languages")));
    // As in the program: a loaded language is stored in the settings, which say what to load.
    core::LanguageSettingsBridge::connectToSettings();
    ui::settings::ui().UserLanguage = QStringLiteral("en");
    // Awaited, so that the file is loaded before the settings and the labels are read.
    awaitTask(ui::LanguageSettingsPage::switchLanguage(vm.get(), QStringLiteral("zh-CN")));
    EXPECT_EQ(ui::settings::ui().UserLanguage, QStringLiteral("zh-CN"));
    EXPECT_EQ(vm->Translation()->Settings(), QStringLiteral("设置"));
    // A code that is not Chinese loads English and stores "en".
    awaitTask(ui::LanguageSettingsPage::switchLanguage(vm.get(), QStringLiteral("de")));
    // There is no file for de; the result is English and not an error, and the stored code is that
    // of the language loaded.
    EXPECT_EQ(ui::settings::ui().UserLanguage, QStringLiteral("en"));
    EXPECT_EQ(vm->Translation()->Settings(), QStringLiteral("Settings"));
}

TEST_F(SettingsPagesTest, GalleryStretchTextsPickTheirListEntry)
{
    // current is the entry shown before, which is kept when the text names none: uniform from 3
    // stays 3, and from -1 it stays without a selection. The numbers do not follow the list: 2 is
    // Uniform at entry 0, 3 is UniformToFill at 1, 1 is Fill at 2 and 0 is None at 3.
    struct StretchCase
    {
        const char* stored;
        int current;
        int index;
    };
    // Square kinds ignore letter case, stretch names do not; a number names a stretch value.
    for (const StretchCase& row : { StretchCase { "Square", -1, 4 }, StretchCase { "square", -1, 4 },
             StretchCase { "FILLSQUARE", 2, 5 }, StretchCase { "Uniform", -1, 0 }, StretchCase { "uniform", -1, -1 },
             StretchCase { "uniform", 3, 3 }, StretchCase { "UniformToFill", -1, 1 }, StretchCase { "Fill", -1, 2 },
             StretchCase { "None", -1, 3 }, StretchCase { "2", -1, 0 }, StretchCase { "3", -1, 1 },
             StretchCase { "1", -1, 2 }, StretchCase { "0", -1, 3 }, StretchCase { "7", 1, 1 },
             StretchCase { "7", -1, -1 }, StretchCase { "-1", 2, 2 }, StretchCase { "", 5, 5 } })
        EXPECT_EQ(ui::GallerySettingsPage::stretchIndexFor(QString::fromLatin1(row.stored), row.current), row.index)
            << row.stored << " from " << row.current;
}

TEST_F(SettingsPagesTest, GalleryPageShowsTheStoredStretchesWithoutWriting)
{
    // Letter case matters for one kind and not for the other: fillsquare finds entry 5, uniform
    // finds none and shows -1.
    ui::settings::gallery().FullGalleryStretchMode = QStringLiteral("fillsquare");
    ui::settings::gallery().BottomGalleryStretchMode = QStringLiteral("uniform");
    ui::GallerySettingsPage page;
    page.setVm(vm.get());
    EXPECT_EQ(page.fullStretchIndex(), 5);
    EXPECT_EQ(page.bottomStretchIndex(), -1);
    // Nothing stored is rewritten and nothing saved.
    EXPECT_EQ(ui::settings::gallery().FullGalleryStretchMode, QStringLiteral("fillsquare"));
    EXPECT_EQ(ui::settings::gallery().BottomGalleryStretchMode, QStringLiteral("uniform"));

    // Texts stored later show at once; one the list has no entry for shows none.
    QSignalSpy full(&page, &ui::GallerySettingsPage::fullStretchIndexChanged);
    ui::settings::live().setFullGalleryStretchMode(QStringLiteral("7"));
    ui::settings::live().setBottomGalleryStretchMode(QStringLiteral("Uniform"));
    // The page was at 5 and does not keep it: a stored text without an entry empties the
    // selection.
    EXPECT_EQ(page.fullStretchIndex(), -1);
    EXPECT_EQ(page.bottomStretchIndex(), 0);
    EXPECT_EQ(full.count(), 1);
    EXPECT_FALSE(savedSinceLastLook());
}

TEST_F(SettingsPagesTest, GalleryStretchChoiceChangesTheTilesAndStoresOnlyItsKind)
{
    ui::GalleryViewModel* gallery = vm->Gallery();
    ui::GalleryItemViewModel* item = gallery->GalleryItem();
    // The height gives square tiles their width, so 70 is the width to look for below.
    item->setItemHeight(70);
    ui::GallerySettingsPage page;
    page.setVm(vm.get());

    // A square kind is two values at once: the width is set to the height, and the stretch is
    // Uniform for Square and Fill for FillSquare.
    page.chooseBottomStretch(4);
    EXPECT_EQ(page.bottomStretchIndex(), 4);
    EXPECT_EQ(ui::settings::gallery().BottomGalleryStretchMode, QStringLiteral("Square"));
    EXPECT_EQ(item->ItemWidth(), 70.0);
    EXPECT_EQ(gallery->GalleryStretch(), ui::GalleryViewModel::TileStretch::Uniform);

    // The expanded gallery's choice reaches the tiles on screen (the bottom ones) at once.
    page.chooseFullStretch(2);
    EXPECT_EQ(page.fullStretchIndex(), 2);
    EXPECT_EQ(ui::settings::gallery().FullGalleryStretchMode, QStringLiteral("Fill"));
    EXPECT_EQ(ui::settings::gallery().BottomGalleryStretchMode, QStringLiteral("Square"));
    EXPECT_EQ(gallery->GalleryStretch(), ui::GalleryViewModel::TileStretch::Fill);
    // NaN stands for no fixed width, which the square kinds do have. NaN never equals itself, so
    // it needs isnan.
    EXPECT_TRUE(std::isnan(item->ItemWidth()));

    page.chooseFullStretch(5);
    EXPECT_EQ(ui::settings::gallery().FullGalleryStretchMode, QStringLiteral("FillSquare"));
    EXPECT_EQ(gallery->GalleryStretch(), ui::GalleryViewModel::TileStretch::Fill);
    EXPECT_EQ(item->ItemWidth(), 70.0);

    // No selection and out-of-range entries change nothing; the page never saves.
    page.chooseFullStretch(-1);
    page.chooseBottomStretch(6);
    EXPECT_EQ(ui::settings::gallery().FullGalleryStretchMode, QStringLiteral("FillSquare"));
    EXPECT_EQ(ui::settings::gallery().BottomGalleryStretchMode, QStringLiteral("Square"));
    EXPECT_FALSE(savedSinceLastLook());
}

TEST_F(SettingsPagesTest, GallerySlidersResizeOnlyTheGalleryOnScreen)
{
    struct SliderCase
    {
        bool bottomShown;
        bool fullOpen;
        bool bottomSlider;
        bool tilesFollow;
    };
    // A slider moves the tiles only while its own gallery is on screen, and an open full gallery
    // goes before the bottom one: with both on, the bottom slider leaves the tiles at 60 and the
    // expanded slider takes them to 99.
    for (const SliderCase& row : { SliderCase { true, false, true, true }, SliderCase { false, false, true, false },
             SliderCase { true, true, true, false }, SliderCase { true, true, false, true },
             SliderCase { true, false, false, false }, SliderCase { false, false, false, false } }) {
        ui::settings::gallery().IsBottomGalleryShown = row.bottomShown;
        ui::GalleryViewModel* gallery = vm->Gallery();
        ui::GalleryItemViewModel* item = gallery->GalleryItem();
        gallery->setIsFullGalleryOpen(row.fullOpen);
        item->setItemHeight(60);
        ui::GallerySettingsPage page;
        page.setVm(vm.get());
        if (row.bottomSlider)
            page.bottomSizeMoved(99);
        else
            page.expandedSizeMoved(99);

        const auto& stored = ui::settings::gallery();
        EXPECT_EQ(row.bottomSlider ? stored.BottomGalleryItemSize : stored.ExpandedGalleryItemSize, 99.0);
        EXPECT_EQ(row.bottomSlider ? item->BottomGalleryItemHeight() : item->ExpandedGalleryItemHeight(), 99.0);
        EXPECT_EQ(item->ItemHeight(), row.tilesFollow ? 99.0 : 60.0)
            << row.bottomShown << row.fullOpen << row.bottomSlider;
        EXPECT_FALSE(savedSinceLastLook());
        // Each row must start from the defaults, or the 99 stored by an earlier row would hide a
        // write that is missing.
        core::SettingsManager::SetDefaults();
    }
}

} // namespace
} // namespace mervane::test
