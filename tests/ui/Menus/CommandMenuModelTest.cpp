// Menus built from their tables: entries, texts, key texts, ticks and the rules that show and enable
// them, against a small tree of view-model stand-ins; and every path of every table against the
// program's real view-model types.
#include "ui/Views/UC/Menus/CommandMenuModel.h"

#include "core/Config/SettingsManager.h"
#include "core/Infrastructure/Command.h"
#include "core/Keybindings/KeyGesture.h"
#include "core/Keybindings/KeybindingManager.h"
#include "tests/ui/Menus/MenuFakes.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/Views/UC/Menus/MenuEntryItem.h"
#include "ui/Views/UC/Menus/MenuTables.h"

#include <QFileInfo>
#include <QHash>
#include <QMetaProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace mervane;
using ui::CommandMenuModel;
using ui::MenuEntry;
using ui::MenuEntryItem;

namespace {

using test::FakeRoot;

// Builds menu models from named tables against a fake root object, triggers their entries and
// reads back what the fake's commands recorded as "name:parameter". A typical test registers
// commands on the fake, builds the model, calls opened() to take in the current file and settings,
// and then looks entries up here by header. This lookup returns the first match of kind Item and
// null when there is none, so submenus, placeholders and the history row need other ways in. The
// later part needs no fake: it walks the meta-objects of the real view models to check each
// table's property paths.
MenuEntryItem* entryNamed(const CommandMenuModel& model, const QString& header)
{
    for (QObject* object : model.entries()) {
        auto* item = qobject_cast<MenuEntryItem*>(object);
        if (item && item->entry().header == header && item->entry().kind == MenuEntry::Kind::Item)
            return item;
    }
    return nullptr;
}

// Settings and key bindings are process-wide, so they are put in a known state around each test,
// while the fake root is new for each one.
class CommandMenuModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::settings::ui().PreviewMode = false;
        ui::settings::sorting().SortPreference = 0;
        ui::settings::sorting().Ascending = true;
        // With no custom shortcuts installed, a test that expects key texts has to install its own
        // bindings.
        core::KeybindingManager::replaceCustomShortcuts(nullptr);
    }
    // The sort settings are left as they are, because SetUp writes them again before the next test
    // of this fixture.
    void TearDown() override
    {
        ui::settings::ui().PreviewMode = false;
        core::KeybindingManager::replaceCustomShortcuts(nullptr);
    }

    // The root goes in before the table. The model works on a pointer to fake.root, so it must not
    // outlive the fixture; tests register their commands first and then call this.
    std::unique_ptr<CommandMenuModel> build(const char* table)
    {
        auto model = std::make_unique<CommandMenuModel>();
        model->setRoot(&fake.root);
        model->setTable(QString::fromLatin1(table));
        return model;
    }

    // As a fixture member it outlives the models that test bodies hold in local variables.
    FakeRoot fake;
};

TEST_F(CommandMenuModelTest, EntriesFollowTheirTableInOrder)
{
    const auto model = build("MainFile");
    const std::vector<MenuEntry> rows = ui::MenuTables::table(QStringLiteral("MainFile"));
    // A fatal check, because the loop below indexes the entries by row number and would run past
    // the end of a shorter list.
    ASSERT_EQ(model->entries().size(), qsizetype(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto* item = qobject_cast<MenuEntryItem*>(model->entries().at(qsizetype(i)));
        EXPECT_EQ(item->entry().header, rows[i].header);
        EXPECT_EQ(item->isSeparator(), rows[i].kind == MenuEntry::Kind::Separator);
    }
}

TEST_F(CommandMenuModelTest, AnEntryWhoseCommandIsMissingIsAbsentNotDead)
{
    fake.addCommand(fake.tools, "OpenFileCommand", "Open");
    const auto model = build("MainFile");
    // Visibility is already right after build(), before any call to opened().
    EXPECT_TRUE(entryNamed(*model, QStringLiteral("Open"))->shown());
    EXPECT_FALSE(entryNamed(*model, QStringLiteral("Save"))->shown());
    // Triggering a hidden entry directly must be harmless as well: it has no command, so nothing
    // is recorded.
    entryNamed(*model, QStringLiteral("Save"))->trigger();
    EXPECT_TRUE(fake.ran.isEmpty());
}

TEST_F(CommandMenuModelTest, TextsComeFromTheTranslationAndAFixedSuffix)
{
    fake.addCommand(fake.tools, "OpenFileCommand", "Open");
    fake.addCommand(fake.tools, "CopyBase64Command", "CopyBase64");
    // The temporary model lives until the end of the full expression, so the entry pointer stays
    // valid for text(). Storing that pointer for a later line would leave it dangling.
    EXPECT_EQ(entryNamed(*build("MainFile"), QStringLiteral("Open"))->text(), QStringLiteral("T:Open"));
    // The header "Copy" is translated to "T:Copy" and the suffix "  base64", with its two leading
    // spaces, is added untranslated.
    EXPECT_EQ(entryNamed(*build("MainEdit"), QStringLiteral("Copy"))->text(), QStringLiteral("T:Copy  base64"));
}

TEST_F(CommandMenuModelTest, EnabledRulesForFilesImagesAndPreviewMode)
{
    fake.addCommand(fake.tools, "OpenFileCommand", "Open");
    fake.addCommand(fake.tools, "SaveFileCommand", "Save");
    fake.addCommand(fake.tools, "SaveFileAsCommand", "SaveAs");
    fake.addCommand(fake.tools, "PrintCommand", "Print");
    struct Case
    {
        const char* header;
        bool withFile;
        bool preview;
        bool enabled;
    };
    // Rows for one header differ in a single condition where they can. Save with a file is
    // enabled, and the same row with preview on is not, so preview mode alone made the difference.
    const Case cases[] = {
        { "Open", false, false, true },
        { "Open", false, true, true },
        { "Save", false, false, false }, // needs a file
        { "Save", true, false, true },
        { "Save", true, true, false }, // preview mode refuses Save: disabled, not silent
        { "SaveAs", false, false, false }, // needs an image
        { "SaveAs", true, false, true },
        { "Print", true, true, false },
    };
    for (const Case& c : cases) {
        // An empty path stands for no file shown.
        fake.showFile(c.withFile ? QStringLiteral("/pictures/a.jpg") : QString());
        ui::settings::ui().PreviewMode = c.preview;
        // A new model for each row keeps one case's state out of the next. opened() then applies
        // the file and preview setting chosen above.
        const auto model = build("MainFile");
        model->opened();
        MenuEntryItem* item = entryNamed(*model, QString::fromLatin1(c.header));
        ASSERT_NE(item, nullptr) << c.header;
        EXPECT_EQ(item->enabled(), c.enabled) << c.header << " file " << c.withFile << " preview " << c.preview;
        // In this table a refused entry is greyed out but keeps its place, unlike the context
        // menu, where preview mode removes it.
        EXPECT_TRUE(item->shown()) << c.header;
    }
}

TEST_F(CommandMenuModelTest, ContextEntriesHiddenInPreviewModeComeBackOutsideIt)
{
    fake.addCommand(fake.tools, "SaveFileCommand", "Save");
    fake.addCommand(fake.tools, "LocateOnDiskCommand", "OpenInExplorer");
    fake.showFile(QStringLiteral("/pictures/a.jpg"));
    // The Save command and a file are both present, so a hidden Save can come from preview mode
    // alone.
    ui::settings::ui().PreviewMode = true;
    const auto model = build("Context");
    model->opened();
    EXPECT_FALSE(entryNamed(*model, QStringLiteral("Save"))->shown());
    EXPECT_TRUE(entryNamed(*model, QStringLiteral("ShowInFolder"))->shown());
    ui::settings::ui().PreviewMode = false;
    // Opening again works the rules out anew on the same model; no rebuild is needed after a
    // settings change.
    model->opened();
    EXPECT_TRUE(entryNamed(*model, QStringLiteral("Save"))->shown());
}

TEST_F(CommandMenuModelTest, TheWallpaperEntryAndItsSeparatorAreHiddenInPreviewMode)
{
    fake.addCommand(fake.tools, "SetAsWallpaperCommand", "SetAsWallpaper");
    fake.addCommand(fake.tools, "SaveFileCommand", "Save");
    fake.globalSettings->setProperty("ShowSetAsWallpaper", true);
    fake.showFile(QStringLiteral("/pictures/a.jpg"));
    const auto model = build("Context");
    // Counts the shown separators by adding each condition as 0 or 1. It reads the model at the
    // time of the call, so it is used once before and once after the switch.
    const auto separatorsShown = [&model] {
        int shown = 0;
        for (MenuEntryItem* item : model->entries())
            shown += item->isSeparator() && item->shown();
        return shown;
    };
    model->opened();
    // Fatal, because the comparison below means nothing unless the entry was there to begin with.
    ASSERT_TRUE(entryNamed(*model, QStringLiteral("SetAsWallpaper"))->shown());
    const int outside = separatorsShown();
    ui::settings::ui().PreviewMode = true;
    model->opened();
    EXPECT_FALSE(entryNamed(*model, QStringLiteral("SetAsWallpaper"))->shown());
    // Compares with the earlier count instead of a number, so other groups in the table may change
    // without breaking this test.
    EXPECT_LT(separatorsShown(), outside);
}

// The card entries: the colour picker stands disabled with nothing behind it; the slideshow's
// intervals run the slideshow with their milliseconds and read "N sec"; tooltips come from their
// texts; the wheel-zoom entry shows the icon of the mode.
TEST_F(CommandMenuModelTest, APlaceholderShowsDisabledAndRunsNothing)
{
    fake.translation->setProperty("ColorPickerTool", QStringLiteral("Colour picker"));
    fake.translation->setProperty("ColorPickerToolTooltip", QStringLiteral("Pick a colour"));
    const auto model = build("ToolsMenu");
    model->opened();
    // Looked up by entry name, since entryNamed() passes over anything that is not of kind Item,
    // placeholders included.
    MenuEntryItem* picker = model->entry(QStringLiteral("ColorPickerTool"));
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->shown());
    EXPECT_FALSE(picker->enabled());
    EXPECT_EQ(picker->text(), QStringLiteral("Colour picker"));
    EXPECT_EQ(picker->toolTip(), QStringLiteral("Pick a colour"));
    // Created before the trigger, so a close request made by the placeholder would be counted.
    QSignalSpy closing(model.get(), &CommandMenuModel::closeRequested);
    picker->trigger();
    EXPECT_TRUE(fake.ran.isEmpty());
    EXPECT_EQ(closing.count(), 0);
}

TEST_F(CommandMenuModelTest, TheSlideshowIntervalsRunTheSlideshowWithTheirMilliseconds)
{
    fake.addCommand(fake.tools, "StartSlideShowTask", "StartSlideShow");
    fake.translation->setProperty("SecAbbreviation", QStringLiteral("sec"));
    const auto model = build("ImageMenu");
    model->opened();
    MenuEntryItem* slideshow = model->entry(QStringLiteral("Slideshow"));
    ASSERT_NE(slideshow, nullptr);
    // The plain entry runs the same command as the intervals and is recorded first, with 0 as its
    // parameter.
    slideshow->trigger();
    MenuEntryItem* intervals = model->entry(QStringLiteral("SlideshowIntervals"));
    ASSERT_NE(intervals, nullptr);
    ASSERT_NE(intervals->submenu(), nullptr);
    QStringList texts;
    // A submenu is a model of its own, so its entries are read and triggered like those of a
    // top-level menu.
    for (MenuEntryItem* item : intervals->submenu()->entries()) {
        texts << item->text();
        item->trigger();
    }
    EXPECT_EQ(texts, (QStringList { "2 sec", "5 sec", "10 sec", "20 sec", "30 sec", "60 sec", "90 sec", "120 sec" }));
    // Nine runs in all: one from the plain entry and eight from the intervals. The text gives
    // seconds and the parameter milliseconds, so "2 sec" goes with 2000 and "120 sec" with 120000.
    EXPECT_EQ(fake.ran,
        (QStringList { "StartSlideShow:0", "StartSlideShow:2000", "StartSlideShow:5000", "StartSlideShow:10000",
            "StartSlideShow:20000", "StartSlideShow:30000", "StartSlideShow:60000", "StartSlideShow:90000",
            "StartSlideShow:120000" }));
}

TEST_F(CommandMenuModelTest, TheCardsOfferOnlyTheirOwnEntries)
{
    // What each card places, by name: the image card neither flips nor rotates.
    const struct
    {
        const char* table;
        QStringList names;
    } cards[] = {
        { "FileMenu",
            { "Reload", "Print", "DeleteFile", "Save", "CopyFile", "DuplicateFile", "Close", "Open", "OpenWith",
                "ShowInFolder", "SaveAs", "Paste", "NewWindow" } },
        { "ImageMenu",
            { "ImageInfo", "Search", "Close", "Resize", "Crop", "Slideshow", "SlideshowIntervals", "SideBySide",
                "IsShowingBottomGallery" } },
        { "ToolsMenu",
            { "BatchResize", "Effects", "Close", "ImageInfo", "OptimizeImage", "ColorPickerTool", "ChangeBackground",
                "ApplicationShortcuts", "IsShowingUI", "AnnotationEditor", "ImageStitch" } },
        { "SettingsMenu",
            { "About", "Settings", "Close", "IsScrolling", "Stretch", "IsLooping", "AutoFitWindow", "StayTopMost",
                "SearchSubdirectory" } },
    };
    for (const auto& card : cards) {
        // No commands are registered, so this reads the entries whether or not they would be
        // shown.
        const auto model = build(card.table);
        QStringList names;
        for (MenuEntryItem* item : model->entries())
            names << item->name();
        // Compares whole lists, so an added, missing or moved entry fails. A change to a card's
        // table needs the same change in the list above.
        EXPECT_EQ(names, card.names) << card.table;
    }
}

TEST_F(CommandMenuModelTest, TheFileCardStaysOpenButForPrintAndClose)
{
    // Open too: its dialog may be cancelled, and only a chosen file closes the menus.
    const auto model = build("FileMenu");
    QStringList closing;
    for (MenuEntryItem* item : model->entries()) {
        // Whether an entry stays open can be asked without commands or opened(). The names gather
        // in menu order, which the expected list follows.
        if (!item->staysOpen())
            closing << item->name();
    }
    EXPECT_EQ(closing, (QStringList { "Print", "Close" }));
}

TEST_F(CommandMenuModelTest, TheWheelZoomEntryShowsTheIconOfTheMode)
{
    fake.addCommand(fake.tools, "ChangeCtrlZoomCommand", "ChangeCtrlZoom");
    fake.mainWindow->setProperty("ChangeCtrlZoomImage", QStringLiteral("LeftRightArrowsImage"));
    const auto model = build("ContextSettings");
    model->opened();
    MenuEntryItem* zoom = entryNamed(*model, QStringLiteral("IsCtrlToZoom"));
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->icon(), QStringLiteral("LeftRightArrowsImage"));
    fake.mainWindow->setProperty("ChangeCtrlZoomImage", QStringLiteral("ScanEyeImage"));
    // refresh() has to update the entries in place: zoom was fetched before it and is read again
    // after it.
    model->refresh();
    EXPECT_EQ(zoom->icon(), QStringLiteral("ScanEyeImage"));
}

TEST_F(CommandMenuModelTest, TicksFollowFlagsAndTheSortSetting)
{
    fake.addCommand(fake.tools, "ToggleLoopingCommand", "ToggleLooping");
    fake.globalSettings->setProperty("IsLooping", true);
    auto settings = build("MainSettings");
    MenuEntryItem* looping = entryNamed(*settings, QStringLiteral("IsLooping"));
    EXPECT_TRUE(looping->checkable());
    // The tick is right straight after build(). The change below is then picked up by opened() on
    // the same entry object.
    EXPECT_TRUE(looping->checked());
    fake.globalSettings->setProperty("IsLooping", false);
    settings->opened();
    EXPECT_FALSE(looping->checked());

    // Owned by fake.root through its parent, so it is deleted with the fixture.
    QObject* sorting = new QObject(&fake.root);
    fake.root.setProperty("Sorting", QVariant::fromValue(sorting));
    // The names double as command names. Without these commands the sort entries would have
    // nothing to run.
    for (const char* name : { "SortFilesBySizeCommand", "SortFilesByNameCommand", "SortFilesDescendingCommand",
             "SortFilesAscendingCommand" })
        fake.addCommand(sorting, name, name);
    ui::settings::sorting().SortPreference = 1; // file size
    // Both sort values differ from those of SetUp, so the expected ticks cannot come from the
    // defaults.
    ui::settings::sorting().Ascending = false;
    const auto sort = build("MainSort");
    sort->opened();
    EXPECT_TRUE(entryNamed(*sort, QStringLiteral("FileSize"))->checked());
    EXPECT_FALSE(entryNamed(*sort, QStringLiteral("FileName"))->checked());
    EXPECT_TRUE(entryNamed(*sort, QStringLiteral("Descending"))->checked());
    EXPECT_FALSE(entryNamed(*sort, QStringLiteral("Ascending"))->checked());
}

TEST_F(CommandMenuModelTest, KeyTextComesFromTheBindingTable)
{
    fake.addCommand(fake.tools, "OpenFileCommand", "Open");
    fake.addCommand(fake.tools, "SaveFileCommand", "Save");
    auto table = std::make_shared<core::KeyBindingTable>();
    const std::optional<core::KeyGesture> gesture = core::KeyGesture::parse(u"Ctrl+O");
    ASSERT_TRUE(gesture);
    // This is a different command object from the fake's. The two share only the name "Open", and
    // that name is what ties the key to the entry.
    table->set(*gesture, std::make_shared<const core::CommandObject>(QStringLiteral("Open")));
    // Installed before the model is built; TearDown takes it out again.
    core::KeybindingManager::replaceCustomShortcuts(table);
    const auto model = build("MainFile");
    // Compares with the gesture's own text, so the test does not depend on how a key is spelled
    // for display.
    EXPECT_EQ(entryNamed(*model, QStringLiteral("Open"))->keyText(), gesture->toString());
    EXPECT_TRUE(entryNamed(*model, QStringLiteral("Save"))->keyText().isEmpty());
}

// With the built-in bindings no menu shows one key on two of its entries: "Compression" opens the
// resize window as "Resize image" does, and the key that opens it is shown on "Resize image" alone.
TEST_F(CommandMenuModelTest, NoMenuShowsOneKeyOnTwoEntries)
{
    core::KeybindingManager::SetDefaultKeybindings();
    for (const QString& table : ui::MenuTables::names()) {
        const auto model = build(table.toLatin1().constData());
        model->opened();
        // Maps a key text to the header it was last seen on. It is new for each table, since the
        // same key may well appear in two different menus.
        QHash<QString, QString> shownOn;
        for (QObject* object : model->entries()) {
            auto* item = qobject_cast<MenuEntryItem*>(object);
            // Entries without a key are skipped, as their empty texts would count as duplicates.
            // Visibility is not asked, so hidden entries take part in the check too.
            if (!item || item->keyText().isEmpty())
                continue;
            EXPECT_FALSE(shownOn.contains(item->keyText()))
                << table.toStdString() << ": " << item->keyText().toStdString() << " on "
                << shownOn.value(item->keyText()).toStdString() << " and " << item->entry().header.toStdString();
            shownOn.insert(item->keyText(), item->entry().header);
        }
    }
    const auto context = build("Context");
    context->opened();
    EXPECT_EQ(entryNamed(*context, QStringLiteral("ResizeImage"))->keyText(), QStringLiteral("Ctrl+Alt+I"));
    // Guards against settling the clash by dropping the key from both entries: the line above
    // wants it on one, and this line wants it gone from the other.
    EXPECT_TRUE(entryNamed(*context, QStringLiteral("Compression"))->keyText().isEmpty());
}

TEST_F(CommandMenuModelTest, AnEntryActsOnTheFileShownWhenTheMenuOpened)
{
    fake.addCommand(fake.tools, "PrintCommand", "Print");
    fake.showFile(QStringLiteral("/pictures/a.jpg"));
    const auto model = build("MainFile");
    // opened() keeps the path of the file shown at this moment, and commands that take a file
    // receive it as their parameter.
    model->opened();
    fake.showFile(QStringLiteral("/pictures/b.jpg")); // the next image arrives while the menu is open
    entryNamed(*model, QStringLiteral("Print"))->trigger();
    // If the entry read the current file when triggered, the record would be
    // "Print:/pictures/b.jpg".
    EXPECT_EQ(fake.ran, QStringList { QStringLiteral("Print:/pictures/a.jpg") });
}

TEST_F(CommandMenuModelTest, AMenuOpenedBeforeItHasItsTableOpensOnceItHasIt)
{
    // A menu made as it opens is asked to open before its view model and table reach its model.
    fake.addCommand(fake.tools, "PrintCommand", "Print");
    fake.showFile(QStringLiteral("/pictures/a.jpg"));
    CommandMenuModel model;
    // The model has neither root nor table yet, so the request has to be remembered and carried
    // out when both have arrived.
    model.opened();
    model.setRoot(&fake.root);
    model.setTable(QStringLiteral("MainFile"));
    // No second opened() has been made, so this path shows that setting the table completed the
    // earlier request.
    EXPECT_EQ(model.openedPath(), QStringLiteral("/pictures/a.jpg"));
    fake.showFile(QStringLiteral("/pictures/b.jpg"));
    entryNamed(model, QStringLiteral("Print"))->trigger();
    EXPECT_EQ(fake.ran, QStringList { QStringLiteral("Print:/pictures/a.jpg") });
}

TEST_F(CommandMenuModelTest, SubmenusShareTheKeptFile)
{
    fake.addCommand(fake.tools, "CopyFilePathCommand", "CopyFilePath");
    fake.showFile(QStringLiteral("/pictures/a.jpg"));
    const auto model = build("Context");
    model->opened();
    fake.showFile(QStringLiteral("/pictures/b.jpg"));
    MenuEntryItem* copy = nullptr;
    for (QObject* object : model->entries()) {
        auto* item = qobject_cast<MenuEntryItem*>(object);
        // Found by the name of the table it opens, because entryNamed() does not return submenu
        // entries.
        if (item->isSubmenu() && item->entry().submenu == QLatin1String("ContextCopy"))
            copy = item;
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->shown());
    // opened() was called on the parent alone, so the submenu must get the kept path from it;
    // b.jpg is already on show here.
    entryNamed(*copy->submenu(), QStringLiteral("FileCopyPath"))->trigger();
    EXPECT_EQ(fake.ran, QStringList { QStringLiteral("CopyFilePath:/pictures/a.jpg") });
}

TEST_F(CommandMenuModelTest, OnlyEntriesThatStayOpenKeepTheMenu)
{
    fake.addCommand(fake.navigation, "NextCommand", "Next");
    fake.addCommand(fake.navigation, "FirstCommand", "First");
    fake.showFile(QStringLiteral("/pictures/a.jpg"));
    const auto model = build("MainNavigate");
    model->opened();
    QSignalSpy closing(model.get(), &CommandMenuModel::closeRequested);
    entryNamed(*model, QStringLiteral("NextImage"))->trigger();
    EXPECT_EQ(closing.count(), 0);
    entryNamed(*model, QStringLiteral("FirstImage"))->trigger();
    EXPECT_EQ(closing.count(), 1);
    // The part after the colon is empty although a file is shown: navigation commands are run
    // without the path.
    EXPECT_EQ(fake.ran, (QStringList { QStringLiteral("Next:"), QStringLiteral("First:") }));
}

TEST_F(CommandMenuModelTest, EntriesThatCoverTheViewRunWhenTheQuickPopUpHasClosed)
{
    fake.addCommand(fake.tools, "OpenAnnotationEditorCommand", "OpenAnnotationEditor");
    fake.addCommand(fake.tools, "OpenMosaicBrushCommand", "OpenMosaicBrush");
    fake.addCommand(fake.tools, "CropCommand", "Crop");
    fake.showFile(QStringLiteral("/pictures/a.jpg"));
    const auto model = build("QuickEditing");
    model->opened();
    QSignalSpy closing(model.get(), &CommandMenuModel::closeRequested);
    // These are the entries' headers, which stay in English whatever language the text is shown
    // in.
    for (const char* entry : { "Image annotation", "Mosaic brush" }) {
        fake.ran.clear();
        entryNamed(*model, QString::fromUtf8(entry))->trigger();
        // The pop-up starts closing; the editor waits for the end of its animation.
        EXPECT_EQ(closing.count(), 1) << entry;
        EXPECT_TRUE(fake.ran.isEmpty()) << entry;
        // Stands for the pop-up's report that its animation has ended, and releases the one
        // waiting command.
        model->closingFinished();
        EXPECT_EQ(fake.ran.size(), 1) << entry;
        // Once only.
        model->closingFinished();
        // The waiting command must be forgotten once it has run, or the next close of the pop-up
        // would open the editor again.
        EXPECT_EQ(fake.ran.size(), 1) << entry;
        // Emptied so that the count of 1 holds for the second entry as well.
        closing.clear();
    }
    // Other entries run at once.
    fake.ran.clear();
    entryNamed(*model, QStringLiteral("Crop"))->trigger();
    // There is no closingFinished() before this check, so the command ran inside trigger() itself.
    EXPECT_EQ(fake.ran, QStringList { QStringLiteral("Crop:") });
}

TEST_F(CommandMenuModelTest, ASubmenuWithNothingToShowIsHidden)
{
    const auto model = build("MainMenu");
    // The fake has no commands yet, so every submenu is empty and the whole menu hides.
    for (QObject* object : model->entries())
        EXPECT_FALSE(qobject_cast<MenuEntryItem*>(object)->shown());
    fake.addCommand(fake.navigation, "NextCommand", "Next");
    const auto withNext = build("MainMenu");
    int shown = 0;
    for (QObject* object : withNext->entries())
        shown += qobject_cast<MenuEntryItem*>(object)->shown() ? 1 : 0;
    // One navigation command makes its submenu worth showing; the other submenus stay empty and
    // hidden.
    EXPECT_EQ(shown, 1);
}

// What the menu shows, top to bottom: "|" for a shown separator ("||" for two in a row), the header
// of a shown entry.
QStringList shownRows(const CommandMenuModel& model)
{
    QStringList out;
    for (QObject* object : model.entries()) {
        auto* item = qobject_cast<MenuEntryItem*>(object);
        // Hidden rows leave no trace in the list. The header stands for an entry of whatever kind,
        // so submenus and the history row would appear too.
        if (item->shown())
            out.append(!item->isSeparator() ? item->entry().header
                    : item->isDoubled()     ? QStringLiteral("||")
                                            : QStringLiteral("|"));
    }
    return out;
}

TEST_F(CommandMenuModelTest, TheViewMenuEndsItsGalleryGroupWithTwoSeparatorsAndHasNoPreviewModeEntry)
{
    fake.addCommand(fake.tools, "ChangeBackgroundCommand", "ChangeBackground");
    // Registered on purpose: with the command present, a missing entry shows that the table has no
    // row for it, and not that the command was lacking.
    fake.addCommand(fake.tools, "TogglePreviewModeCommand", "TogglePreviewMode");
    fake.addCommand(fake.tools, "ToggleUICommand", "ToggleUI");
    fake.addCommand(fake.tools, "ToggleBottomNavBarCommand", "ToggleBottomNavBar");
    fake.addCommand(fake.tools, "ShowSideBySideCommand", "SideBySide");
    fake.addCommand(fake.gallery, "ToggleBottomGalleryCommand", "ToggleBottomGallery");
    fake.addCommand(fake.mainWindow, "ToggleFullscreenCommand", "Fullscreen");
    fake.addCommand(fake.mainWindow, "MaximizeCommand", "Maximize");
    fake.addCommand(fake.mainWindow, "RestoreCommand", "Restore");
    fake.mainWindow->setProperty("IsUIShown", true);
    fake.mainWindow->setProperty("IsBottomToolbarShown", true);
    fake.mainWindow->setProperty("ShouldMaximizeBeShown", true);
    // Restore has its command, yet this flag keeps it out, so the expected list ends with
    // Maximize.
    fake.mainWindow->setProperty("ShouldRestore", false);
    const auto model = build("MainView");
    model->opened();
    EXPECT_EQ(shownRows(*model),
        (QStringList { "ChangeBackground", "|", "IsShowingUI", "HideBottomToolbar", "|", "SideBySide", "|",
            "IsShowingBottomGallery", "||", "Fullscreen", "Maximize" }));
}

TEST_F(CommandMenuModelTest, SeparatorsStandOnlyBetweenShownEntriesAndNeverTwice)
{
    struct Case
    {
        const char* table;
        std::vector<std::pair<const char*, const char*>> commands; // tools property, command name
        QStringList expected;
    };
    // The third and fourth cases differ in Paste alone. Without it the two separators around its
    // group shrink to one, "CopyImage | DeleteFile"; with it both return, "CopyImage | Paste |
    // DeleteFile".
    const std::vector<Case> cases {
        // Nothing after the separator: it goes.
        { "MainFile", { { "OpenFileCommand", "Open" } }, { "Open" } },
        // Nothing before it: it goes too.
        { "MainFile", { { "SaveFileCommand", "Save" } }, { "Save" } },
        // Entries on both sides keep it.
        { "MainEdit", { { "CopyImageCommand", "CopyImage" }, { "RecycleFileCommand", "Recycle" } },
            { "CopyImage", "|", "DeleteFile" } },
        // The group between two separators is hidden: one separator is left.
        { "MainEdit",
            { { "CopyImageCommand", "CopyImage" }, { "PasteCommand", "Paste" }, { "RecycleFileCommand", "Recycle" } },
            { "CopyImage", "|", "Paste", "|", "DeleteFile" } },
        { "MainImage", { { "OptimizeImageCommand", "OptimizeImage" }, { "FlipCommand", "Flip" } },
            { "OptimizeImage", "|", "IsFlipped" } },
    };
    for (const Case& c : cases) {
        // A root for each case, because commands registered on a shared one would add up from case
        // to case. It is declared before the model that points to it, so it is destroyed after it.
        FakeRoot root;
        for (const auto& [property, name] : c.commands)
            root.addCommand(root.tools, property, name);
        root.showFile(QStringLiteral("/pictures/a.jpg"));
        CommandMenuModel model;
        model.setRoot(&root.root);
        model.setTable(QString::fromLatin1(c.table));
        model.opened();
        EXPECT_EQ(shownRows(model), c.expected) << c.table << " " << shownRows(model).join(' ').toStdString();
    }
}

TEST_F(CommandMenuModelTest, SeparatorsFollowPreviewModeAndFlags)
{
    // In preview mode the context menu's hidden groups leave no separators behind.
    fake.addCommand(fake.tools, "OpenFileCommand", "Open");
    fake.addCommand(fake.tools, "SaveFileCommand", "Save");
    fake.addCommand(fake.tools, "RecycleFileCommand", "Recycle");
    fake.addCommand(fake.mainWindow, "ExitCommand", "Close");
    fake.showFile(QStringLiteral("/pictures/a.jpg"));
    // Takes the recent-files row out, which would otherwise stand among the rows compared below.
    fake.globalSettings->setProperty("IsFileHistoryEnabled", false);
    const auto model = build("Context");
    model->opened();
    EXPECT_EQ(shownRows(*model), (QStringList { "Open", "|", "Save", "|", "DeleteFile", "|", "Close" }));
    ui::settings::ui().PreviewMode = true;
    model->opened();
    // Save and DeleteFile go, and two of the three separators go with them; the one left divides
    // Open from Close.
    EXPECT_EQ(shownRows(*model), (QStringList { "Open", "|", "Close" }));
}

TEST_F(CommandMenuModelTest, TheRecentFilesRowFollowsTheHistorySetting)
{
    fake.translation->setProperty("RecentFiles", QStringLiteral("T:RecentFiles"));
    fake.globalSettings->setProperty("IsFileHistoryEnabled", true);
    const auto model = build("Context");
    MenuEntryItem* recent = nullptr;
    for (QObject* object : model->entries()) {
        auto* item = qobject_cast<MenuEntryItem*>(object);
        // The history row is a kind of its own, so it is recognised by isHistory() and not by its
        // header.
        if (item->isHistory())
            recent = item;
    }
    ASSERT_NE(recent, nullptr);
    model->opened();
    EXPECT_TRUE(recent->shown());
    EXPECT_EQ(recent->text(), QStringLiteral("T:RecentFiles"));
    // Visible in preview mode too.
    ui::settings::ui().PreviewMode = true;
    model->opened();
    EXPECT_TRUE(recent->shown());
    // The row listens to this flag alone here: preview mode is still on, and it was shown a moment
    // ago.
    fake.globalSettings->setProperty("IsFileHistoryEnabled", false);
    model->opened();
    EXPECT_FALSE(recent->shown());
}

// Every property path of every table names a property of the program's view models, so no entry of a
// menu reads a property that does not exist.
const QMetaObject* stepType(const QMetaObject* type, const QString& step, QString* error)
{
    const int index = type->indexOfProperty(step.toLatin1().constData());
    // indexOfProperty() gives -1 for an unknown name. The error text is what marks a failure,
    // since the result can be null for a valid step too.
    if (index < 0) {
        *error = QStringLiteral("%1 has no %2").arg(QLatin1String(type->className()), step);
        return nullptr;
    }
    // Gives the class behind an object pointer property and null for a plain value such as a bool
    // or a string. Null without an error is therefore normal for the last step of a path.
    return type->property(index).metaType().metaObject();
}

QString checkPath(const QString& path)
{
    // A leading "!" negates a flag and is no part of the path.
    // "Tools.ShowRecentHistoryFileCommand" splits into two steps: Tools on MainViewModel, then the
    // command on the class of Tools.
    const QStringList steps = (path.startsWith(QLatin1Char('!')) ? path.mid(1) : path).split(QLatin1Char('.'));
    const QMetaObject* type = &ui::MainViewModel::staticMetaObject;
    QString error;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        // The step before was a plain value, or an object whose class is not known here, so there
        // is nothing to look the next name up on.
        if (!type)
            return QStringLiteral("%1: no object before %2").arg(path, steps[i]);
        type = stepType(type, steps[i], &error);
        if (!error.isEmpty())
            return path + QStringLiteral(": ") + error;
    }
    // An empty string means that the path resolved. An empty path does not: it splits into one
    // empty step, which no property matches, so callers test optional flags first.
    return {};
}

TEST(MenuTablesTest, EveryPathOfEveryTableResolvesOnTheViewModels)
{
    const QMetaObject* translation = nullptr;
    {
        QString error;
        translation = stepType(&ui::MainViewModel::staticMetaObject, QStringLiteral("Translation"), &error);
        // Fatal, since the header and tooltip checks below call methods on this pointer.
        ASSERT_NE(translation, nullptr) << error.toStdString();
    }
    for (const QString& name : ui::MenuTables::names()) {
        const std::vector<MenuEntry> rows = ui::MenuTables::table(name);
        EXPECT_FALSE(rows.empty()) << name.toStdString();
        for (const MenuEntry& row : rows) {
            if (row.kind == MenuEntry::Kind::Separator) {
                // A separator may carry a visibility flag but has no text or command, so the
                // remaining checks do not apply to it.
                if (!row.visibleFlag.isEmpty()) {
                    EXPECT_EQ(checkPath(row.visibleFlag), QString()) << name.toStdString();
                }
                continue;
            }
            // Literal headers are shown as written, so they need no property on the translation
            // object.
            if (!row.literal) {
                EXPECT_GE(translation->indexOfProperty(row.header.toLatin1().constData()), 0)
                    << name.toStdString() << ": no text " << row.header.toStdString();
                if (!row.tip.isEmpty()) {
                    EXPECT_GE(translation->indexOfProperty(row.tip.toLatin1().constData()), 0)
                        << name.toStdString() << ": no tooltip text " << row.tip.toStdString();
                }
            }
            if (!row.iconFlag.isEmpty()) {
                EXPECT_EQ(checkPath(row.iconFlag), QString()) << name.toStdString();
            }
            // A placeholder runs nothing: it stands for a tool the program does not have.
            if (row.kind == MenuEntry::Kind::Placeholder) {
                EXPECT_TRUE(row.command.isEmpty()) << name.toStdString();
                continue;
            }
            if (row.kind == MenuEntry::Kind::Submenu) {
                // Checks that the table named by the row exists and has rows. Those rows are
                // checked themselves when names() lists their table.
                EXPECT_FALSE(ui::MenuTables::table(row.submenu).empty()) << row.submenu.toStdString();
                continue;
            }
            if (row.kind == MenuEntry::Kind::History) {
                // The flag is required here: an empty one fails in checkPath(), unlike the
                // optional flags of other rows.
                EXPECT_EQ(checkPath(row.visibleFlag), QString()) << name.toStdString();
                // The recent-files menu's header runs this command.
                EXPECT_EQ(checkPath(QStringLiteral("Tools.ShowRecentHistoryFileCommand")), QString());
                continue;
            }
            // A "Window:" command is not a property path, so it cannot be resolved on the view
            // models; such a row must carry a command name instead. An ordinary row with an empty
            // command fails in checkPath().
            if (!row.command.startsWith(QLatin1String("Window:"))) {
                EXPECT_EQ(checkPath(row.command), QString()) << name.toStdString();
            } else {
                EXPECT_FALSE(row.commandName.isEmpty()) << name.toStdString();
            }
            for (const QString& flag : { row.enabledFlag, row.visibleFlag, row.checkedFlag }) {
                // A "sort:" flag is not a property path either, so it is left out together with
                // the flags that are not set.
                if (!flag.isEmpty() && !flag.startsWith(QLatin1String("sort:"))) {
                    EXPECT_EQ(checkPath(flag), QString()) << name.toStdString();
                }
            }
        }
    }
}

} // namespace

TEST_F(CommandMenuModelTest, FixedTwoLanguageEntriesFollowALanguageSwitch)
{
    // Starts from default settings, because this test writes the user language, which SetUp does
    // not touch.
    core::SettingsManager::SetDefaults();
    fake.addCommand(fake.tools, "OpenAnnotationEditorCommand", "OpenAnnotationEditor");
    fake.addCommand(fake.tools, "OpenMosaicBrushCommand", "OpenMosaicBrush");
    const auto model = build("QuickEditing");
    struct Case
    {
        const char* language;
        const char* annotation;
        const char* mosaic;
    };
    // The menu is made once and shown many times: each opening reads the language anew.
    for (const Case& c : { Case { "en", "Image annotation", "Mosaic brush" },
             Case { "zh-CN", "图片标注", "马赛克画笔" }, Case { "en", "Image annotation", "Mosaic brush" } }) {
        // Set before opened(), which is the call that reads it. Going from en to zh-CN and back
        // shows that the text can change in both directions on one model.
        ui::settings::ui().UserLanguage = QString::fromLatin1(c.language);
        model->opened();
        // The lookup uses the header, which stays the same, while text() follows the language; so
        // one key finds the entry in all three rounds.
        EXPECT_EQ(entryNamed(*model, QStringLiteral("Image annotation"))->text(), QString::fromUtf8(c.annotation))
            << c.language;
        EXPECT_EQ(entryNamed(*model, QStringLiteral("Mosaic brush"))->text(), QString::fromUtf8(c.mosaic))
            << c.language;
    }
    // TearDown does not reset the language. The checks in the loop do not end the test when they
    // fail, so this line is still reached.
    ui::settings::ui().UserLanguage = QStringLiteral("en");
}
