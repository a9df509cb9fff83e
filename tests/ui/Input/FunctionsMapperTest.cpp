// The command table: each command's operation and arguments against fake services, the run on the GUI
// thread, resolution by name with the preview gate, and direct calls.
#include "ui/Input/FunctionsMapper.h"
#include "core/Config/SettingsManager.h"
#include "core/Keybindings/CommandNames.h"
#include "core/Keybindings/DefaultKeybindings.h"
#include "core/Keybindings/KeyGesture.h"
#include "core/Keybindings/KeybindingsJson.h"
#include "core/Platform/IPlatformWindowService.h"
#include "tests/core/Config/ConfigTestFolders.h"
#include "tests/support/AwaitTask.h"
#include "ui/Input/MouseShortcuts.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/INavigationService.h"

#include <QCoreApplication>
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

QStringList* calls = nullptr;

class FakeNavigation : public INavigationService
{
public:
    bool slideshowRunning = false;

    bool CanNavigate() const override { return true; }
    int GetCount() const override { return 3; }
    int GetCurrentIndex() const override { return 0; }
    QCoro::Task<void> Iterate(bool next, std::stop_token stop) override
    {
        calls->append(QStringLiteral("Iterate(%1, stoppable=%2)").arg(next).arg(stop.stop_possible()));
        co_return;
    }
    QCoro::Task<void> NavigateBetweenDirectories(bool next) override
    {
        calls->append(QStringLiteral("NavigateBetweenDirectories(%1)").arg(next));
        co_return;
    }
    QCoro::Task<void> NavigateBetweenArchives(bool next) override
    {
        calls->append(QStringLiteral("NavigateBetweenArchives(%1)").arg(next));
        co_return;
    }
    QCoro::Task<void> NavigateFirstOrLast(bool last) override
    {
        calls->append(QStringLiteral("NavigateFirstOrLast(%1)").arg(last));
        co_return;
    }
    QCoro::Task<void> NavigateIncrements(bool next, bool skip10, bool skip100) override
    {
        calls->append(QStringLiteral("NavigateIncrements(%1, %2, %3)").arg(next).arg(skip10).arg(skip100));
        co_return;
    }
    QCoro::Task<void> LoadPicFromFile(QString) override { co_return; }
    QCoro::Task<void> ReloadAsync() override { co_return; }
    QCoro::Task<void> ReloadFileListAsync() override { co_return; }
    QCoro::Task<core::PreLoadValuePtr> GetNextPreLoadValueAsync() override { co_return core::PreLoadValuePtr {}; }
    bool IsSlideshowRunning() const override { return slideshowRunning; }
    QCoro::Task<void> StartSlideshow(int milliseconds) override
    {
        calls->append(QStringLiteral("StartSlideshow(%1)").arg(milliseconds));
        co_return;
    }
    void StopSlideshow() override
    {
        calls->append(QStringLiteral("StopSlideshow"));
        slideshowRunning = false;
    }
    void StartListeningForArguments() override { }
    void SetOpenInSameWindow(bool) override { }
};

class FakeWindowService : public core::IPlatformWindowService
{
public:
    int CombinedTitleButtonsWidth() const override { return 120; }
    QCoro::Task<void> Maximize(bool save) override
    {
        calls->append(QStringLiteral("Maximize(%1)").arg(save));
        co_return;
    }
    QCoro::Task<void> Fullscreen(bool save) override
    {
        calls->append(QStringLiteral("Fullscreen(%1)").arg(save));
        co_return;
    }
    QCoro::Task<void> Restore() override
    {
        calls->append(QStringLiteral("Restore"));
        co_return;
    }
    QCoro::Task<void> ToggleFullscreen(bool save) override
    {
        calls->append(QStringLiteral("ToggleFullscreen(%1)").arg(save));
        co_return;
    }
    QCoro::Task<void> MaximizeRestore(bool save) override
    {
        calls->append(QStringLiteral("MaximizeRestore(%1)").arg(save));
        co_return;
    }
    QCoro::Task<void> Minimize() override { co_return; }
    void CenterWindowOnScreen() override { calls->append(QStringLiteral("CenterWindowOnScreen")); }
    void CloseMainWindow() override { calls->append(QStringLiteral("CloseMainWindow")); }
    void MovePointerTo(QPoint) override { }
    void SetTaskbarProgress(int, int) override { }
    void StopTaskbarProgress() override { }
};

class FakeScrollViewer : public IImageScrollViewer
{
public:
    ScrollBarVisibility VerticalScrollBarVisibility() const override { return ScrollBarVisibility::Auto; }
    void LineUp() override { calls->append(QStringLiteral("LineUp")); }
    void LineDown() override { calls->append(QStringLiteral("LineDown")); }
    void ScrollToHome() override { calls->append(QStringLiteral("ScrollToHome")); }
    void ScrollToEnd() override { calls->append(QStringLiteral("ScrollToEnd")); }
};

class CommandTable : public testing::Test
{
protected:
    CommandTable()
    {
        calls = &log;
        core::SettingsManager::SetDefaults();
        vm = std::make_unique<MainViewModel>(nullptr, &window);
        vm->setNavigationService(&navigation);
        MouseShortcuts::InitializeMouseInputHelper(&imageView, &scrollViewer, {}, {});
    }
    ~CommandTable() override
    {
        MouseShortcuts::resetState();
        vm.reset();
        core::SettingsManager::SetDefaults();
        calls = nullptr;
    }

    QStringList run(const QString& name)
    {
        log.clear();
        awaitTask(FunctionsMapper::run(name));
        return log;
    }

    QStringList log;
    mervane::test::ConfigTestFolders folders; // settings saves stay in a temporary folder
    FakeNavigation navigation;
    FakeWindowService window;
    FakeScrollViewer scrollViewer;
    QQuickItem imageView;
    std::unique_ptr<MainViewModel> vm;
};

struct OperationCase
{
    const char* command;
    const char* operation;
};

class CommandOperations : public CommandTable, public testing::WithParamInterface<OperationCase>
{ };

TEST_P(CommandOperations, RunTheirOperationWithItsArguments)
{
    const OperationCase& c = GetParam();
    EXPECT_EQ(run(QString::fromLatin1(c.command)), QStringList { QString::fromLatin1(c.operation) }) << c.command;
}

INSTANTIATE_TEST_SUITE_P(Table, CommandOperations,
    testing::Values(OperationCase { "Next", "Iterate(1, stoppable=0)" },
        OperationCase { "Prev", "Iterate(0, stoppable=0)" }, OperationCase { "Next10", "NavigateIncrements(1, 1, 0)" },
        OperationCase { "Prev10", "NavigateIncrements(0, 1, 0)" },
        OperationCase { "Next100", "NavigateIncrements(1, 0, 1)" },
        OperationCase { "Prev100", "NavigateIncrements(0, 0, 1)" }, OperationCase { "First", "NavigateFirstOrLast(0)" },
        OperationCase { "Last", "NavigateFirstOrLast(1)" },
        OperationCase { "NextFolder", "NavigateBetweenDirectories(1)" },
        OperationCase { "PrevFolder", "NavigateBetweenDirectories(0)" },
        OperationCase { "NextArchive", "NavigateBetweenArchives(1)" },
        OperationCase { "PrevArchive", "NavigateBetweenArchives(0)" },
        OperationCase { "Slideshow", "StartSlideshow(0)" }, OperationCase { "ScrollUp", "LineUp" },
        OperationCase { "ScrollDown", "LineDown" }, OperationCase { "ScrollToTop", "ScrollToHome" },
        OperationCase { "ScrollToBottom", "ScrollToEnd" }, OperationCase { "Center", "CenterWindowOnScreen" },
        OperationCase { "Restore", "Restore" }, OperationCase { "Maximize", "MaximizeRestore(1)" },
        OperationCase { "ToggleFullscreen", "ToggleFullscreen(1)" },
        OperationCase { "Fullscreen", "ToggleFullscreen(1)" }, OperationCase { "Close", "CloseMainWindow" }));

TEST_F(CommandTable, TheScrollCommandsRunOnTheGuiThreadsQueue)
{
    log.clear();
    QCoro::Task<void> running = FunctionsMapper::run(QStringLiteral("ScrollDown"));
    EXPECT_TRUE(log.isEmpty());
    awaitTask(std::move(running));
    EXPECT_EQ(log, QStringList { QStringLiteral("LineDown") });
}

TEST_F(CommandTable, CloseUndoesOneThingPerRun)
{
    vm->MainWindow()->setIsFileMenuVisible(true);
    EXPECT_TRUE(run(QStringLiteral("Close")).isEmpty());
    EXPECT_FALSE(vm->MainWindow()->IsFileMenuVisible());
    navigation.slideshowRunning = true;
    EXPECT_EQ(run(QStringLiteral("Close")), QStringList { QStringLiteral("StopSlideshow") });
    EXPECT_EQ(run(QStringLiteral("Close")), QStringList { QStringLiteral("CloseMainWindow") });
}

TEST_F(CommandTable, SearchOpensTheFileSearchDialog)
{
    awaitTask(FunctionsMapper::run(QStringLiteral("Search")));
    EXPECT_TRUE(vm->MainWindow()->IsFileSearchDialogOpen());
}

TEST_F(CommandTable, CloseMenusClosesTheFourMenus)
{
    vm->MainWindow()->setIsToolsMenuVisible(true);
    vm->MainWindow()->setIsSettingsMenuVisible(true);
    awaitTask(FunctionsMapper::CloseMenus());
    EXPECT_FALSE(vm->MainWindow()->IsToolsMenuVisible());
    EXPECT_FALSE(vm->MainWindow()->IsSettingsMenuVisible());
}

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

TEST_F(CommandTable, ColorPickerDoesNothingAndDoesNotFail)
{
    EXPECT_NO_THROW(EXPECT_TRUE(run(QStringLiteral("ColorPicker")).isEmpty()));
}

TEST_F(CommandTable, CommandsBeforeTheViewModelExistDoNothing)
{
    vm.reset();
    for (const char* name :
        { "Next", "ScrollUp", "ScrollToBottom", "Restore", "Center", "Close", "Search", "Slideshow" })
        EXPECT_TRUE(run(QString::fromLatin1(name)).isEmpty()) << name;
}

TEST_F(CommandTable, ResolutionByNameAppliesThePreviewGateAndNeedsACommand)
{
    settings::ui().PreviewMode = true;
    EXPECT_NE(FunctionsMapper::GetFunctionByName(QStringLiteral("Next")), nullptr);
    EXPECT_NE(FunctionsMapper::GetFunctionByName(QStringLiteral("Close")), nullptr);
    EXPECT_EQ(FunctionsMapper::GetFunctionByName(QStringLiteral("ColorPicker")), nullptr);
    EXPECT_EQ(FunctionsMapper::GetFunctionByName(QStringLiteral("next")), nullptr);
    EXPECT_EQ(FunctionsMapper::GetFunctionByName(QString()), nullptr);
    settings::ui().PreviewMode = false;
    const core::CommandPtr picker = FunctionsMapper::GetFunctionByName(QStringLiteral("ColorPicker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker, FunctionsMapper::GetFunctionByName(QStringLiteral("ColorPicker")));
    EXPECT_EQ(picker->Name(), QStringLiteral("ColorPicker"));
    // Bound only by direct calls.
    EXPECT_EQ(FunctionsMapper::GetFunctionByName(QStringLiteral("ToggleBottomToolbar")), nullptr);
    EXPECT_TRUE(FunctionsMapper::instance().FindCommand(QStringLiteral("ToggleBottomToolbar")));
    // A name of the vocabulary whose command the program does not have.
    EXPECT_EQ(FunctionsMapper::GetFunctionByName(QStringLiteral("SetAsWallpaperFilled")), nullptr);
    EXPECT_FALSE(FunctionsMapper::instance().FindCommand(QStringLiteral("SetAsWallpaperFilled")));
    EXPECT_FALSE(FunctionsMapper::instance().FindCommand(QStringLiteral("deleteLater")));
    EXPECT_FALSE(FunctionsMapper::hasCommand(QStringLiteral("instance")));
}

TEST_F(CommandTable, TheDefaultPairsResolveTo49BindingsWithPreviewModeAnd72Without)
{
    const auto pairs = core::KeybindingsJson::read(core::DefaultKeybindings::text());
    ASSERT_TRUE(pairs);
    ASSERT_EQ(pairs->size(), 73u);
    for (const bool preview : { true, false }) {
        int resolved = 0;
        for (const core::KeybindingPair& pair : *pairs) {
            if (core::KeyGesture::parse(pair.gestureText) && core::CommandNames::isAcceptedByName(*pair.commandName)
                && PreviewModeLogic::IsShortcutFunctionAllowed(*pair.commandName, preview))
                ++resolved;
        }
        EXPECT_EQ(resolved, preview ? 49 : 72);
    }
}

TEST_F(CommandTable, EveryBuiltCommandIsANameOfTheVocabulary)
{
    const QStringList vocabulary = core::CommandNames::allCommands();
    const QMetaObject& meta = FunctionsMapper::staticMetaObject;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QString name = QString::fromLatin1(meta.method(i).name());
        EXPECT_TRUE(vocabulary.contains(name)) << name.toStdString();
    }
}

} // namespace
