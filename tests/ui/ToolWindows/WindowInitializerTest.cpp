// The tool-window launcher: one window per kind, placed from its record, re-shown while open, its
// steps run around it, and nothing opened for a kind the program does not have.
#include "ui/ToolWindows/WindowInitializer.h"
#include "core/Config/SettingsWindowConfig.h"
#include "core/Config/SettingsWindowProperties.h"
#include "tests/support/AwaitTask.h"
#include "tests/ui/ViewModels/ViewModelFixture.h"
#include "ui/ToolWindows/ToolWindowKinds.h"
#include "ui/ViewModels/WindowViewModel.h"

#include <QFileInfo>

#include <qcoro/qcorotimer.h>

#include <chrono>

namespace mervane::test {
namespace {

using namespace std::chrono_literals;

// A window that records what the launcher asks of it in the shared log.
class FakeToolWindow : public ui::ToolWindowHost
{
public:
    // The log is kept by reference, so it must outlive the window; the fixture's steps list does,
    // since the launcher that owns the windows is reset first.
    FakeToolWindow(QString name, QStringList& log)
        : m_name(std::move(name))
        , m_log(log)
    { }
    bool isMinimized() const override { return minimized; }
    void restoreFromMinimized() override
    {
        minimized = false;
        m_log << m_name + QStringLiteral(" restore");
    }
    void place(const core::IWindowProperties& record) override
    {
        // A coordinate that was never set is logged as -1, so a record with Left 40 and no Top
        // reads "place 40,-1" and can't pass for a real position of 0.
        m_log << m_name + QStringLiteral(" place %1,%2").arg(record.Left.value_or(-1)).arg(record.Top.value_or(-1));
    }
    void centreOnOwner() override { m_log << m_name + QStringLiteral(" centre"); }
    void show() override { m_log << m_name + QStringLiteral(" show"); }
    void close() override
    {
        // There is no real window to close here, so the fake raises the closing signal itself; the
        // log entry comes first, which keeps it ahead of anything the signal sets off.
        m_log << m_name + QStringLiteral(" close");
        Q_EMIT closing();
    }

    bool minimized = false;

private:
    QString m_name;
    QStringList& m_log;
};

QCoro::Task<core::IWindowProperties*> loadSlowly(core::SettingsWindowProperties* record, int* loads)
{
    // Counted before the wait, so a load shows up in the count even if the launcher is gone by the
    // time it ends. The 20 ms pause leaves a gap in which a second request can arrive.
    ++*loads;
    co_await QCoro::sleepFor(20ms);
    co_return record;
}

// A coroutine that ends without waiting for anything, so the closing step is already complete when
// the launcher gets its task.
QCoro::Task<void> nothingToDo()
{
    co_return;
}

// Two kinds cover both ways to open a window: "Settings" has a record, a preparation and a closing
// step, while "About" has nothing but its name. Launcher steps and fake windows write to the one
// steps list, so a test can compare the exact order across both.
class WindowInitializerTest : public ViewModelFixture
{
protected:
    void SetUp() override
    {
        ViewModelFixture::SetUp();
        launcher = std::make_unique<ui::WindowInitializer>(vm.get(),
            [this](const ui::ToolWindowKind& kind, ui::MainViewModel&,
                core::IWindowProperties* givenRecord) -> std::unique_ptr<ui::ToolWindowHost> {
                // Logged before failBuild is looked at, so a failed attempt leaves its build entry
                // too. The flag is read through the fixture at each call, which lets a test set it
                // after SetUp.
                steps << kind.Name + QStringLiteral(" build") + (givenRecord ? QStringLiteral(" with record") : "");
                if (failBuild)
                    return nullptr;
                auto window = std::make_unique<FakeToolWindow>(kind.Name, steps);
                // Kept before ownership passes to the caller; the pointer is good only while that
                // window exists.
                last = window.get();
                return window;
            });
        record.Left = 40;
        record.Top = 50;

        ui::ToolWindowKind settings;
        settings.Name = QStringLiteral("Settings");
        // The lambda is no coroutine itself: it passes pointers to fixture members on to
        // loadSlowly, so nothing in the suspended coroutine depends on the lambda's captures. Each
        // load yields the same record, and a test can change it between requests.
        settings.LoadRecord = [this](ui::MainViewModel&) { return loadSlowly(&record, &loads); };
        settings.Prepare = [this](ui::MainViewModel&) { steps << QStringLiteral("Settings prepare"); };
        settings.Closed = [this](ui::MainViewModel&) {
            steps << QStringLiteral("Settings closed");
            return nothingToDo();
        };
        launcher->registerKind(std::move(settings));

        ui::ToolWindowKind about;
        about.Name = QStringLiteral("About");
        launcher->registerKind(std::move(about));
    }

    // A launcher of the program's own kinds, building stand-in windows.
    void useProgramKinds()
    {
        // Replaces the launcher from SetUp, and its two kinds with it. This builder neither logs a
        // build entry nor sets last, so tests using it must not rely on either.
        launcher = std::make_unique<ui::WindowInitializer>(vm.get(),
            [this](const ui::ToolWindowKind& kind, ui::MainViewModel&, core::IWindowProperties*)
                -> std::unique_ptr<ui::ToolWindowHost> { return std::make_unique<FakeToolWindow>(kind.Name, steps); });
        ui::ToolWindowKinds::registerAll(*launcher);
    }
    void TearDown() override
    {
        // The launcher was given a raw pointer from vm, so it has to go before the base fixture is
        // torn down.
        launcher.reset();
        ViewModelFixture::TearDown();
    }

    void show(const char* kind) { awaitTask(launcher->ShowWindow(QString::fromLatin1(kind))); }

    // Declared ahead of the launcher, and so destroyed after it, because open windows hold a
    // reference to this list.
    QStringList steps;
    core::SettingsWindowProperties record;
    int loads = 0;
    bool failBuild = false;
    FakeToolWindow* last = nullptr;
    std::unique_ptr<ui::WindowInitializer> launcher;
};

// The whole list is compared, so an extra, missing or reordered step fails: preparation before
// building, and placing before showing so that the window appears where it belongs.
TEST_F(WindowInitializerTest, FirstRequestPreparesBuildsPlacesAndShowsTheWindow)
{
    show("Settings");
    EXPECT_EQ(steps,
        QStringList({ "Settings prepare", "Settings build with record", "Settings place 40,50", "Settings show" }));
    EXPECT_NE(launcher->openWindow(QStringLiteral("Settings")), nullptr);
    EXPECT_EQ(loads, 1);
}

TEST_F(WindowInitializerTest, OpenWindowIsPlacedAgainAndShownNotBuiltAgain)
{
    show("Settings");
    steps.clear();
    // Changing the record while the window is open shows that the second request places from its
    // current values: 40,50 becomes 70,50.
    record.Left = 70;
    show("Settings");
    EXPECT_EQ(steps, QStringList({ "Settings place 70,50", "Settings show" }));
}

TEST_F(WindowInitializerTest, MinimisedWindowIsRestoredInsteadOfPlaced)
{
    show("Settings");
    // Set on the fake directly, as the user would have minimised it. The expected list then has
    // neither a place nor a show entry, only the restore.
    last->minimized = true;
    steps.clear();
    show("Settings");
    EXPECT_EQ(steps, QStringList({ "Settings restore" }));
}

TEST_F(WindowInitializerTest, WindowWithoutRecordOpensCentredOnTheMainWindow)
{
    show("About");
    EXPECT_EQ(steps, QStringList({ "About build", "About centre", "About show" }));
}

TEST_F(WindowInitializerTest, KindTheProgramDoesNotHaveOpensNothing)
{
    show("Print");
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_FALSE(launcher->hasKind(QStringLiteral("Print")));
}

TEST_F(WindowInitializerTest, ClosedWindowIsForgottenAndTheNextRequestBuildsANewOne)
{
    show("Settings");
    int closedSignals = 0;
    QObject::connect(launcher.get(), &ui::WindowInitializer::windowClosed, [&](const QString&) { ++closedSignals; });
    launcher->closeWindow(QStringLiteral("Settings"));
    // Checked straight after closeWindow, with no waiting: the closing step of this kind ends at
    // once.
    EXPECT_EQ(launcher->openWindow(QStringLiteral("Settings")), nullptr);
    EXPECT_TRUE(steps.contains(QStringLiteral("Settings closed")));
    EXPECT_EQ(closedSignals, 1);
    steps.clear();
    show("Settings");
    EXPECT_EQ(steps,
        QStringList({ "Settings prepare", "Settings build with record", "Settings place 40,50", "Settings show" }));
}

TEST_F(WindowInitializerTest, RequestsWhileTheWindowIsBeingOpenedBuildOneWindow)
{
    // Both requests are started before either is awaited. The first runs up to the 20 ms load and
    // pauses there, so the second arrives while no window exists yet and must not load or build
    // again.
    QCoro::Task<void> first = launcher->ShowWindow(QStringLiteral("Settings"));
    QCoro::Task<void> second = launcher->ShowWindow(QStringLiteral("Settings"));
    awaitTask(std::move(first));
    awaitTask(std::move(second));
    EXPECT_EQ(steps.count(QStringLiteral("Settings build with record")), 1);
    EXPECT_EQ(loads, 1);
}

TEST_F(WindowInitializerTest, WindowThatCannotBeBuiltUndoesItsPreparation)
{
    failBuild = true;
    show("Settings");
    // No show entry follows the failed build, yet the closing step runs, so what the preparation
    // set up doesn't stay behind without a window.
    EXPECT_EQ(steps, QStringList({ "Settings prepare", "Settings build with record", "Settings closed" }));
    EXPECT_EQ(launcher->openWindow(QStringLiteral("Settings")), nullptr);
}

TEST_F(WindowInitializerTest, LauncherGoneWhileTheSettingsWindowsCloseSavesTheSavesStillFinish)
{
    useProgramKinds();
    show("Settings");
    ASSERT_NE(launcher->openWindow(QStringLiteral("Settings")), nullptr);
    // Holding the shared pointer keeps the record alive for the checks after the launcher is gone.
    const std::shared_ptr<core::SettingsWindowConfig> record = vm->Window()->SettingsWindowConfig();
    ASSERT_TRUE(record);
    // Closed: the window's record, then the settings, are written on workers meanwhile.
    launcher->closeWindow(QStringLiteral("Settings"));
    launcher.reset();

    // Saves of one file wait for each other: once these are through, so are the window's own.
    awaitTask(record->SaveAsync());
    EXPECT_TRUE(awaitTask(core::SettingsManager::SaveSettingsAsync()));
    ASSERT_TRUE(record->ResolvedPath.has_value());
    EXPECT_TRUE(QFileInfo(*record->ResolvedPath).isFile());
    EXPECT_FALSE(savedSettings().isEmpty());
    EXPECT_EQ(vm->SettingsViewModel(), nullptr) << "the window's view model went as after any close";
}

TEST_F(WindowInitializerTest, LauncherGoneWhileAWindowIsBeingOpenedBuildsNothing)
{
    // The first request loads the record (20 ms), the second one waits for the first.
    QCoro::Task<void> first = launcher->ShowWindow(QStringLiteral("Settings"));
    QCoro::Task<void> joined = launcher->ShowWindow(QStringLiteral("Settings"));
    // Both requests are still pending here. Their tasks must nevertheless finish, or the waits
    // below would not end normally; the single load had been counted before the reset.
    launcher.reset();
    awaitTask(std::move(first));
    awaitTask(std::move(joined));
    EXPECT_FALSE(steps.contains(QStringLiteral("Settings build with record")));
    EXPECT_EQ(loads, 1);
}

TEST_F(WindowInitializerTest, EveryRequestClosesTheMainMenus)
{
    vm->MainWindow()->setIsFileMenuVisible(true);
    show("About");
    EXPECT_FALSE(vm->MainWindow()->IsFileMenuVisible());
    // About is already open by now, so this second request takes the path for an open window,
    // while the first one took the path that builds.
    vm->MainWindow()->setIsToolsMenuVisible(true);
    show("About");
    EXPECT_FALSE(vm->MainWindow()->IsToolsMenuVisible());
}

} // namespace
} // namespace mervane::test
