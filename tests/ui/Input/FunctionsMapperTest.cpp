// The command table: each command's operation and arguments against fake services, the run on the GUI
// thread, resolution by name with the preview gate, and direct calls.
#include "ui/Input/FunctionsMapper.h"
#include "core/Config/SettingsManager.h"
#include "core/Keybindings/CommandNames.h"
#include "core/Keybindings/DefaultKeybindings.h"
#include "core/Keybindings/KeyGesture.h"
#include "core/Keybindings/KeybindingsJson.h"
#include "tests/core/Config/ConfigTestFolders.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"
#include "tests/ui/ViewModels/ViewModelFakes.h"
#include "ui/Input/MouseShortcuts.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"
#include "ui/ViewModels/InterfaceState/ViewAvailability.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>

#include <gtest/gtest.h>

// Readable failure messages for texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace mervane;
using namespace mervane::ui;
using mervane::test::awaitTask;

namespace {

// Set by the fixture to its own call list and null between tests. FakeScrollViewer appends through
// it without a check, so a scroll step may only run while a CommandTable object is alive.
QStringList* scrollSteps = nullptr;

// Writes its steps into the same list that the navigation and window fakes use, so a test sees
// scroll, navigation and window calls in one sequence and in the order they happened.
class FakeScrollViewer : public IImageScrollViewer
{
public:
    // Auto is one of the two values that MouseShortcuts counts as a visible bar.
    ScrollBarVisibility VerticalScrollBarVisibility() const override { return ScrollBarVisibility::Auto; }
    void LineUp() override { scrollSteps->append(QStringLiteral("LineUp")); }
    void LineDown() override { scrollSteps->append(QStringLiteral("LineDown")); }
    void ScrollToHome() override { scrollSteps->append(QStringLiteral("ScrollToHome")); }
    void ScrollToEnd() override { scrollSteps->append(QStringLiteral("ScrollToEnd")); }
};

// Builds a main view model on fake services and binds the command table to it. The table, the
// settings and the mouse helper are reached through static calls and outlive a single test, so
// what the constructor puts in place the destructor has to take out again.
class CommandTable : public testing::Test
{
protected:
    // The log pointer is set before anything that could scroll, and the settings are back at their
    // defaults before the view model is made, so no test starts from the values of the one before
    // it.
    CommandTable()
    {
        scrollSteps = &log.calls;
        core::SettingsManager::SetDefaults();
        vm = std::make_unique<MainViewModel>(nullptr, &window);
        vm->setNavigationService(&navigation);
        FunctionsMapper::instance().bindRoot(vm.get());
        // The scroll commands reach the viewer through this registration. The two empty arguments
        // are the zoom handlers, which no test of this fixture needs.
        MouseShortcuts::InitializeMouseInputHelper(&imageView, &scrollViewer, {}, {});
    }
    // Undoes the static state while the members are still alive: the program starter may hold
    // references to locals of a test body, and the mouse helper points at imageView and
    // scrollViewer, which are destroyed right after this body. The log pointer is nulled last,
    // after the view model is gone.
    ~CommandTable() override
    {
        FunctionsMapper::setProgramStarter({});
        MouseShortcuts::resetState();
        vm.reset();
        core::SettingsManager::SetDefaults();
        scrollSteps = nullptr;
    }

    // Runs a command to its end and returns only the calls it made, because the list is emptied
    // first. A command that throws passes its exception through awaitTask to the caller, so no
    // list comes back in that case.
    QStringList run(const QString& name)
    {
        log.calls.clear();
        awaitTask(FunctionsMapper::run(name));
        return log.calls;
    }

    // Declared ahead of the navigation and window fakes, which take it in their initializers and
    // must not outlive it.
    test::CallLog log;
    test::ConfigTestFolders folders; // settings saves stay in a temporary folder
    test::FakeNavigation navigation { log };
    test::FakeWindowService window { log };
    FakeScrollViewer scrollViewer;
    QQuickItem imageView;
    // Holds pointers to the navigation and window fakes, so it stands after them and is destroyed
    // before them even without the explicit reset.
    std::unique_ptr<MainViewModel> vm;
};

// One row of the table: a command name and the log entries it must leave, joined by single spaces.
struct OperationCase
{
    const char* command;
    const char* operation;
};

// Gives each row its own fixture, so a command that changes settings or the view model cannot
// affect the row after it.
class CommandOperations : public CommandTable, public testing::WithParamInterface<OperationCase>
{ };

// Joining with a space loses the borders between entries: "Restore Restore done" stands for the
// two entries "Restore" and "Restore done". An extra call, a missing one or a changed argument all
// make the text differ.
TEST_P(CommandOperations, RunTheirOperationWithItsArguments)
{
    const OperationCase& c = GetParam();
    EXPECT_EQ(run(QString::fromLatin1(c.command)).join(u' '), QString::fromLatin1(c.operation)) << c.command;
}

// The numbers in brackets are the arguments as logged. In the NavigateIncrements rows the first is
// 1 for forward and 0 for back, the second is set for the steps of 10 and the third for the steps
// of 100, so Prev100 gives (0,0,1). The Maximize and Fullscreen rows hold for the default window
// state; with the state already recorded, the same commands restore instead.
INSTANTIATE_TEST_SUITE_P(Table, CommandOperations,
    testing::Values(OperationCase { "Next", "Iterate(1) #1 start Iterate(1) #1 end" },
        OperationCase { "Prev", "Iterate(0) #1 start Iterate(0) #1 end" },
        OperationCase { "Next10", "NavigateIncrements(1,1,0)" },
        OperationCase { "Prev10", "NavigateIncrements(0,1,0)" },
        OperationCase { "Next100", "NavigateIncrements(1,0,1)" },
        OperationCase { "Prev100", "NavigateIncrements(0,0,1)" }, OperationCase { "First", "NavigateFirstOrLast(0)" },
        OperationCase { "Last", "NavigateFirstOrLast(1)" },
        OperationCase { "NextFolder", "NavigateBetweenDirectories(1)" },
        OperationCase { "PrevFolder", "NavigateBetweenDirectories(0)" },
        OperationCase { "NextArchive", "NavigateBetweenArchives(1)" },
        OperationCase { "PrevArchive", "NavigateBetweenArchives(0)" },
        OperationCase { "Slideshow", "StartSlideshow(0)" }, OperationCase { "Reload", "ReloadAsync" },
        OperationCase { "ScrollUp", "LineUp" }, OperationCase { "ScrollDown", "LineDown" },
        OperationCase { "ScrollToTop", "ScrollToHome" }, OperationCase { "ScrollToBottom", "ScrollToEnd" },
        OperationCase { "Center", "CenterWindowOnScreen" }, OperationCase { "Restore", "Restore Restore done" },
        OperationCase { "Maximize", "Maximize(1)" }, OperationCase { "ToggleFullscreen", "Fullscreen(1)" },
        OperationCase { "Fullscreen", "Fullscreen(1)" }, OperationCase { "Close", "CloseMainWindow" },
        OperationCase { "AutoFitWindow", "ToggleAutoFit" }, OperationCase { "NormalWindow", "NormalWindow" },
        OperationCase { "SetTopMost", "ToggleTopMost" }));

// The choice between enlarging and restoring comes from the window settings, not from the window
// itself. The fake only logs, so the Fullscreen flag is still set after the first restore and the
// second fullscreen command can be checked without setting it again.
TEST_F(CommandTable, TheWindowCommandsAlternateWithTheRecordedState)
{
    settings::window().Maximized = true;
    EXPECT_EQ(
        run(QStringLiteral("Maximize")), (QStringList { QStringLiteral("Restore"), QStringLiteral("Restore done") }));
    // Cleared so that the next restore can only come from the Fullscreen flag.
    settings::window().Maximized = false;
    settings::window().Fullscreen = true;
    EXPECT_EQ(
        run(QStringLiteral("Fullscreen")), (QStringList { QStringLiteral("Restore"), QStringLiteral("Restore done") }));
    EXPECT_EQ(run(QStringLiteral("ToggleFullscreen")),
        (QStringList { QStringLiteral("Restore"), QStringLiteral("Restore done") }));
}

// Starting a scroll command must not scroll at once. The step is left to the event queue and
// happens only when the task is awaited.
TEST_F(CommandTable, TheScrollCommandsRunOnTheGuiThreadsQueue)
{
    // The list is emptied by hand because this test does not go through the fixture's run(), which
    // would wait for the end and hide the moment in between.
    log.calls.clear();
    // A QCoro task starts running when it is created, so the empty list on the next line shows
    // that the command itself put the step off, not that nothing had started yet.
    QCoro::Task<void> running = FunctionsMapper::run(QStringLiteral("ScrollDown"));
    EXPECT_TRUE(log.calls.isEmpty());
    awaitTask(std::move(running));
    EXPECT_EQ(log.calls, QStringList { QStringLiteral("LineDown") });
}

// The order of precedence is an open menu, then a running slideshow, then the window. Each run
// stops at the first that applies, so a visible menu leaves the log empty and the window open.
TEST_F(CommandTable, CloseUndoesOneThingPerRun)
{
    vm->MainWindow()->setIsFileMenuVisible(true);
    EXPECT_TRUE(run(QStringLiteral("Close")).isEmpty());
    EXPECT_FALSE(vm->MainWindow()->IsFileMenuVisible());
    navigation.slideshowRunning = true;
    EXPECT_EQ(run(QStringLiteral("Close")), QStringList { QStringLiteral("StopSlideshow") });
    // Without this the next run would stop the slideshow again, since the command reads this flag
    // of the fake.
    navigation.slideshowRunning = false;
    EXPECT_EQ(run(QStringLiteral("Close")), QStringList { QStringLiteral("CloseMainWindow") });
}

TEST_F(CommandTable, SearchOpensTheFileSearchDialog)
{
    // Holds the file search view as present for the length of the test, because the command does
    // not exist without it.
    const test::ViewPresent search(ViewAvailability::View::FileSearch);
    navigation.canNavigate = true;
    awaitTask(FunctionsMapper::run(QStringLiteral("Search")));
    EXPECT_TRUE(vm->MainWindow()->IsFileSearchDialogOpen());
}

TEST_F(CommandTable, SearchIsAbsentWithoutItsView)
{
    // Ctrl+F finds no command until the file search can be shown.
    settings::ui().PreviewMode = false;
    // Navigation is allowed here as in the test above, so the closed dialog below can only be due
    // to the absent view.
    navigation.canNavigate = true;
    {
        // The override lasts to the end of this block. The check after the block shows that the
        // command comes back with the view, so availability is looked up on each query and not
        // fixed when the table is bound.
        const test::ViewPresent absent(ViewAvailability::View::FileSearch, false);
        EXPECT_FALSE(FunctionsMapper::hasCommand(QStringLiteral("Search")));
        EXPECT_EQ(FunctionsMapper::GetFunctionByName(QStringLiteral("Search")), nullptr);
        // Running the name of an absent command ends normally: nothing throws and nothing opens.
        awaitTask(FunctionsMapper::run(QStringLiteral("Search")));
        EXPECT_FALSE(vm->MainWindow()->IsFileSearchDialogOpen());
    }
    EXPECT_TRUE(FunctionsMapper::hasCommand(QStringLiteral("Search")));
}

TEST_F(CommandTable, CloseMenusClosesTheFourMenus)
{
    vm->MainWindow()->setIsToolsMenuVisible(true);
    vm->MainWindow()->setIsSettingsMenuVisible(true);
    // Called as a method rather than by name, so neither name resolution nor the preview gate
    // takes part.
    awaitTask(FunctionsMapper::CloseMenus());
    EXPECT_FALSE(vm->MainWindow()->IsToolsMenuVisible());
    EXPECT_FALSE(vm->MainWindow()->IsSettingsMenuVisible());
}

// Each setting is compared with its own earlier value, so the test does not depend on what the
// defaults are.
TEST_F(CommandTable, ToggleInterfaceShowsOrHidesTheInterfaceOutsidePreviewMode)
{
    settings::ui().PreviewMode = false;
    const bool before = settings::ui().ShowInterface;
    awaitTask(FunctionsMapper::run(QStringLiteral("ToggleInterface")));
    EXPECT_NE(settings::ui().ShowInterface, before);
    const bool toolbar = settings::ui().ShowBottomNavBar;
    awaitTask(FunctionsMapper::run(QStringLiteral("ToggleBottomToolbar")));
    EXPECT_NE(settings::ui().ShowBottomNavBar, toolbar);
}

// Covers the order of choice: a file that exists, then the entry after the program's own path in
// the argument list, then nothing.
TEST_F(CommandTable, RestartArgumentIsTheCurrentFileElseTheFirstProgramArgument)
{
    test::TempFolder temp;
    const QString existing = temp.write(QStringLiteral("my photo.png"), "x");
    const QStringList withArgument { QStringLiteral("/usr/bin/mervane"), QStringLiteral("/pictures/a b.jpg") };
    const QStringList withoutArgument { QStringLiteral("/usr/bin/mervane") };
    EXPECT_EQ(FunctionsMapper::restartArgument(QFileInfo(existing), withArgument), existing);
    // The name is set but the file was never written, so existence decides and not merely a
    // non-empty path.
    EXPECT_EQ(FunctionsMapper::restartArgument(QFileInfo(temp.filePath(QStringLiteral("gone.png"))), withArgument),
        QStringLiteral("/pictures/a b.jpg"));
    EXPECT_EQ(FunctionsMapper::restartArgument(QFileInfo(), withArgument), QStringLiteral("/pictures/a b.jpg"));
    // With only the program path in the list there is nothing to hand on. QString treats a null
    // and an empty text as equal, so this check accepts either.
    EXPECT_EQ(FunctionsMapper::restartArgument(QFileInfo(), withoutArgument), QString());
}

TEST_F(CommandTable, RestartStartsTheProgramWithThePathAsOneArgumentThenClosesTheWindow)
{
    test::TempFolder temp;
    // Both the folder and the file name hold a space, so a path that was split or joined into a
    // command line would not arrive as the single list element expected below.
    const QString path = temp.write(QStringLiteral("with space/my photo.png"), "x");
    vm->Orvixer()->setFileInfo(QFileInfo(path));
    // A theme just chosen is in the settings file when the new instance starts.
    settings::record().Theme->Dark = false;
    QList<QStringList> started;
    QByteArray settingsAtStart;
    // Takes the place of the real process start. It reads the settings file inside the call, so
    // settingsAtStart holds what a new instance would find at that moment and not what is saved
    // later. It captures locals by reference and must be replaced before the body ends.
    FunctionsMapper::setProgramStarter([&started, &settingsAtStart](const QStringList& arguments) {
        started.append(arguments);
        // Without a resolved path or a readable file the bytes stay empty, and the check for the
        // theme below fails rather than passing unnoticed.
        if (const auto& saved = core::SettingsManager::configFile().ResolvedPath) {
            QFile file(*saved);
            if (file.open(QIODevice::ReadOnly))
                settingsAtStart = file.readAll();
        }
        return true;
    });
    EXPECT_EQ(run(QStringLiteral("Restart")), QStringList { QStringLiteral("CloseMainWindow") });
    EXPECT_EQ(started, QList<QStringList> { QStringList { path } });
    EXPECT_TRUE(settingsAtStart.contains("\"Dark\": false"));

    started.clear();
    EXPECT_TRUE(run(QStringLiteral("NewWindow")).isEmpty());
    // One start with an empty argument list: a new window does not take over the current file, and
    // the empty log before it shows that this window stays open.
    EXPECT_EQ(started, QList<QStringList> { QStringList() });

    // A start that fails reaches the caller, and the window stays open.
    FunctionsMapper::setProgramStarter([](const QStringList&) { return false; });
    // Emptied by hand so that the check after the throw sees only the failed restart. The window
    // is closed only after a successful start, otherwise the user would be left with no window at
    // all.
    log.calls.clear();
    EXPECT_THROW(awaitTask(FunctionsMapper::run(QStringLiteral("Restart"))), std::runtime_error);
    EXPECT_TRUE(log.calls.isEmpty());
    FunctionsMapper::setProgramStarter({});
}

// The second run matters as much as the first: a command that only switched its setting on or off
// would pass one of the two checks and fail the other.
TEST_F(CommandTable, TheSettingsCommandsSwitchTheirSettingBothWays)
{
    // The addresses are taken once before the loop, so a command has to change the value in place
    // for the reads through the pointer to see it.
    const std::pair<const char*, bool*> toggles[] {
        { "ToggleScroll", &settings::zoom().ScrollEnabled },
        { "ChangeCtrlZoom", &settings::zoom().CtrlZoom },
        { "ToggleLooping", &settings::ui().Looping },
        { "ToggleSubdirectories", &settings::sorting().IncludeSubDirectories },
        { "ToggleTaskbarProgress", &settings::ui().IsTaskbarProgressEnabled },
        { "ToggleConstrainBackgroundColor", &settings::ui().IsConstrainBackgroundColorEnabled },
        { "ToggleOpeningInSameWindow", &settings::ui().OpenInSameWindow },
        { "ToggleFileHistory", &settings::navigation().IsFileHistoryEnabled },
        { "SideBySide", &settings::imageScaling().ShowImageSideBySide },
    };
    for (const auto& [name, setting] : toggles) {
        const bool before = *setting;
        run(QString::fromLatin1(name));
        EXPECT_EQ(*setting, !before) << name;
        run(QString::fromLatin1(name));
        EXPECT_EQ(*setting, before) << name;
    }
}

// Both settings are first moved away from their defaults, which are false, so the reset has
// something to bring back.
TEST_F(CommandTable, ResetSettingsBringsBackTheDefaults)
{
    settings::ui().Looping = true;
    settings::zoom().ScrollEnabled = true;
    run(QStringLiteral("ResetSettings"));
    EXPECT_FALSE(settings::ui().Looping);
    EXPECT_FALSE(settings::zoom().ScrollEnabled);
}

// Starts from the image view so that the change to the start screen is visible, and clears the
// stored last file, since there would otherwise be something to open.
TEST_F(CommandTable, OpenLastFileWithoutLastFileOrHistoryShowsTheStartScreen)
{
    settings::record().StartUp->LastFile.clear();
    vm->MainWindow()->setCurrentView(MainWindowViewModel::ViewKind::ImageViewer);
    run(QStringLiteral("OpenLastFile"));
    EXPECT_EQ(vm->MainWindow()->CurrentView(), MainWindowViewModel::ViewKind::StartUpMenu);
}

// The inner check looks for an empty log and the outer one for the absence of an exception, so the
// command must finish quietly in both ways.
TEST_F(CommandTable, ColorPickerDoesNothingAndDoesNotFail)
{
    EXPECT_NO_THROW(EXPECT_TRUE(run(QStringLiteral("ColorPicker")).isEmpty()));
}

TEST_F(CommandTable, CommandsBeforeTheViewModelExistDoNothing)
{
    // Destroying the view model also clears the table's pointer to it. The scroll viewer is still
    // registered at this point, so the empty result for the scroll commands shows that they too
    // depend on the view model.
    vm.reset();
    for (const char* name :
        { "Next", "ScrollUp", "ScrollToBottom", "Restore", "Center", "Close", "Search", "Slideshow" })
        EXPECT_TRUE(run(QString::fromLatin1(name)).isEmpty()) << name;
}

// Three questions are kept apart here: whether the table has the command at all (FindCommand),
// whether its name may be bound to a key, and whether preview mode lets it through.
// GetFunctionByName returns a command only when all three hold.
TEST_F(CommandTable, ResolutionByNameAppliesThePreviewGateAndNeedsACommand)
{
    settings::ui().PreviewMode = true;
    EXPECT_NE(FunctionsMapper::GetFunctionByName(QStringLiteral("Next")), nullptr);
    EXPECT_NE(FunctionsMapper::GetFunctionByName(QStringLiteral("Close")), nullptr);
    EXPECT_EQ(FunctionsMapper::GetFunctionByName(QStringLiteral("ColorPicker")), nullptr);
    // Names are case-sensitive.
    EXPECT_EQ(FunctionsMapper::GetFunctionByName(QStringLiteral("next")), nullptr);
    EXPECT_EQ(FunctionsMapper::GetFunctionByName(QString()), nullptr);
    settings::ui().PreviewMode = false;
    const core::CommandPtr picker = FunctionsMapper::GetFunctionByName(QStringLiteral("ColorPicker"));
    ASSERT_NE(picker, nullptr);
    // Two lookups of a name give the same command object, so callers may compare the pointers.
    EXPECT_EQ(picker, FunctionsMapper::GetFunctionByName(QStringLiteral("ColorPicker")));
    EXPECT_EQ(picker->Name(), QStringLiteral("ColorPicker"));
    // Bound only by direct calls.
    EXPECT_EQ(FunctionsMapper::GetFunctionByName(QStringLiteral("ToggleBottomToolbar")), nullptr);
    EXPECT_TRUE(FunctionsMapper::instance().FindCommand(QStringLiteral("ToggleBottomToolbar")));
    // The settings commands: the bindable ones by name, all of them directly.
    EXPECT_NE(FunctionsMapper::GetFunctionByName(QStringLiteral("ToggleScroll")), nullptr);
    EXPECT_NE(FunctionsMapper::GetFunctionByName(QStringLiteral("SideBySide")), nullptr);
    EXPECT_EQ(FunctionsMapper::GetFunctionByName(QStringLiteral("ResetSettings")), nullptr);
    EXPECT_TRUE(FunctionsMapper::instance().FindCommand(QStringLiteral("ResetSettings")));
    // The gate is applied at lookup: SideBySide was found just above and is refused after this
    // change, while ToggleLooping passes in both modes.
    settings::ui().PreviewMode = true;
    EXPECT_EQ(FunctionsMapper::GetFunctionByName(QStringLiteral("SideBySide")), nullptr);
    EXPECT_NE(FunctionsMapper::GetFunctionByName(QStringLiteral("ToggleLooping")), nullptr);
    settings::ui().PreviewMode = false;
    // A name of the vocabulary whose command the program does not have, and one it has.
    EXPECT_EQ(FunctionsMapper::GetFunctionByName(QStringLiteral("SetAsLockScreen")), nullptr);
    EXPECT_FALSE(FunctionsMapper::instance().FindCommand(QStringLiteral("SetAsLockScreen")));
    EXPECT_NE(FunctionsMapper::GetFunctionByName(QStringLiteral("SetAsWallpaperFilled")), nullptr);
    // deleteLater is a slot that comes with QObject, so it is in the meta-object without being a
    // command. The table must not offer inherited methods, or a key binding could destroy it.
    EXPECT_FALSE(FunctionsMapper::instance().FindCommand(QStringLiteral("deleteLater")));
    EXPECT_FALSE(FunctionsMapper::hasCommand(QStringLiteral("instance")));
}

TEST_F(CommandTable, TheDefaultPairsResolveTo49BindingsWithPreviewModeAnd72Without)
{
    const auto pairs = core::KeybindingsJson::read(core::DefaultKeybindings::text());
    ASSERT_TRUE(pairs);
    // Of the 73 pairs one fails even without preview mode, and preview mode holds back 23 more: 73
    // - 1 = 72, and 72 - 23 = 49. Changing the default bindings, the accepted names or the preview
    // list can move these numbers.
    ASSERT_EQ(pairs->size(), 73u);
    for (const bool preview : { true, false }) {
        int resolved = 0;
        for (const core::KeybindingPair& pair : *pairs) {
            // A pair counts only if its gesture parses, its command may be bound by name and the
            // given mode allows it. The mode is passed in as an argument, so the preview setting
            // itself is not touched.
            if (core::KeyGesture::parse(pair.gestureText) && core::CommandNames::isAcceptedByName(*pair.commandName)
                && PreviewModeLogic::IsShortcutFunctionAllowed(*pair.commandName, preview))
                ++resolved;
        }
        EXPECT_EQ(resolved, preview ? 49 : 72);
    }
}

// The commands of the vocabulary whose subsystem this program may not have yet: their names may
// resolve to nothing. Every other name must find its method, and so must one of these once it is
// built; a command written without Q_INVOKABLE (or with another signature) would leave its key bound
// and doing nothing.
const QStringList commandsNotBuiltYet {
    "ToggleGallery",
    "GalleryClick",
    "AboutWindow",
    "ConvertWindow",
    "KeybindingsWindow",
    "EffectsWindow",
    "ResizeWindow",
    "BatchResizeWindow",
    "SettingsWindow",
    "Print",
    "Open",
    "OpenWith",
    "OpenInExplorer",
    "Save",
    "SaveAs",
    "DeleteFile",
    "DeleteFilePermanently",
    "Rename",
    "ShowFileProperties",
    "CopyFile",
    "CopyFilePath",
    "CopyImage",
    "CopyBase64",
    "DuplicateFile",
    "CutFile",
    "Paste",
    "ResizeImage",
    "Crop",
    "SortFilesByName",
    "SortFilesByCreationTime",
    "SortFilesByLastAccessTime",
    "SortFilesByLastWriteTime",
    "SortFilesBySize",
    "SortFilesByExtension",
    "SortFilesRandomly",
    "SortFilesAscending",
    "SortFilesDescending",
    "Set0Star",
    "Set1Star",
    "Set2Star",
    "Set3Star",
    "Set4Star",
    "Set5Star",
    "SetAsWallpaper",
    "SetAsWallpaperTiled",
    "SetAsWallpaperCentered",
    "SetAsWallpaperStretched",
    "SetAsWallpaperFitted",
    "SetAsWallpaperFilled",
    "SetAsLockscreenCentered",
    "SetAsLockScreen",
    "ShowSettingsFile",
    "ShowKeybindingsFile",
    "OpenCloseBottomGallery",
    "OpenPreviousFileHistoryEntry",
    "OpenNextFileHistoryEntry",
    "OpenFolder",
    "ShowRecentHistoryFile",
};

TEST_F(CommandTable, EveryNameTheTableAcceptsResolvesToAMethodItCanRun)
{
    // Preview mode would refuse some names at lookup and make them look like missing commands.
    settings::ui().PreviewMode = false;
    // Search is offered only while its view exists (as in the program).
    const test::ViewPresent search(ViewAvailability::View::FileSearch);
    const QMetaObject& meta = FunctionsMapper::staticMetaObject;
    for (const QString& name : core::CommandNames::allCommands()) {
        SCOPED_TRACE(name.toStdString());
        // The meta-object finds methods by signature, so the name needs its empty brackets. A
        // result below zero means that no invokable method without parameters has that name.
        const int index = meta.indexOfMethod(QByteArray(name.toLatin1() + "()").constData());
        // A command whose view this build lacks is absent, as one not built yet.
        if ((commandsNotBuiltYet.contains(name) && index < 0) || !ViewAvailability::hasViewForCommand(name)) {
            EXPECT_FALSE(FunctionsMapper::hasCommand(name));
            EXPECT_FALSE(FunctionsMapper::instance().FindCommand(name));
            EXPECT_EQ(FunctionsMapper::GetFunctionByName(name), nullptr) << "a name without a method is refused";
            continue;
        }
        // Indexes below methodOffset belong to the base classes. The bound therefore rejects a
        // missing method and also a name that only matches something inherited.
        ASSERT_GE(index, meta.methodOffset()) << "no invokable method of that name";
        const QMetaMethod method = meta.method(index);
        // The return type is compared as text, so it has to be spelled in the declaration just as
        // it is here.
        EXPECT_EQ(QByteArray(method.typeName()), QByteArray("QCoro::Task<void>"));
        EXPECT_EQ(method.access(), QMetaMethod::Public);
        EXPECT_TRUE(FunctionsMapper::hasCommand(name));
        EXPECT_TRUE(FunctionsMapper::instance().FindCommand(name));
        // Some commands exist only for direct calls. They must still be found by the table, but a
        // lookup by name is not expected to return them.
        if (core::CommandNames::isAcceptedByName(name)) {
            const core::CommandPtr command = FunctionsMapper::GetFunctionByName(name);
            ASSERT_NE(command, nullptr) << "a bound key would do nothing";
            EXPECT_EQ(command->Name(), name);
        }
    }
}

// The opposite direction of the test before: starting from the class's own methods, each must be a
// known name. A new invokable method, signal or slot fails here until its name is in the
// vocabulary.
TEST_F(CommandTable, EveryBuiltCommandIsANameOfTheVocabulary)
{
    const QStringList vocabulary = core::CommandNames::allCommands();
    const QMetaObject& meta = FunctionsMapper::staticMetaObject;
    // Starting at methodOffset leaves out what QObject declares.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QString name = QString::fromLatin1(meta.method(i).name());
        EXPECT_TRUE(vocabulary.contains(name)) << name.toStdString();
    }
}

} // namespace

namespace mervane::ui {
namespace {

// The table keeps one view model at a time. Destroying the bound one leaves the table with none
// instead of falling back to another that is still alive, and a later bind takes effect as usual.
TEST(CommandTableRoot, TheCommandsActOnTheMainViewModelThatBoundTheTable)
{
    core::SettingsManager::SetDefaults();
    auto first = std::make_unique<MainViewModel>(nullptr, nullptr);
    auto second = std::make_unique<MainViewModel>(nullptr, nullptr);
    first->setCommandTable(&FunctionsMapper::instance());
    // The one that bound the table, not the one made last.
    EXPECT_EQ(FunctionsMapper::Vm(), first.get());
    first.reset();
    // The second view model exists at this point but never bound the table, so it must not be
    // picked up.
    EXPECT_EQ(FunctionsMapper::Vm(), nullptr);
    second->setCommandTable(&FunctionsMapper::instance());
    EXPECT_EQ(FunctionsMapper::Vm(), second.get());
    second.reset();
    EXPECT_EQ(FunctionsMapper::Vm(), nullptr);
}

} // namespace
} // namespace mervane::ui
