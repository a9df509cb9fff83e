// The views' method commands, as one table: the window view model's tool-window commands and "New
// window", and the tools view model's stretch toggle. Each is an invokable method without parameters
// (so a button's or menu item's parameter cannot change what it does), each opens what its row says,
// the window kinds are the ones the program registers, and a menu entry whose view model is gone does
// nothing. The scroll bars' line buttons are the style's own (tst_ScrollingAndLists.qml).
#include "core/Config/SettingsManager.h"
#include "core/Localization/TranslationManager.h"
#include "tests/support/AwaitTask.h"
#include "tests/ui/ViewModels/ViewModelFixture.h"
#include "ui/Input/FunctionsMapper.h"
#include "ui/StartUp/ProgramProcessService.h"
#include "ui/ToolWindows/ToolWindowKinds.h"
#include "ui/ToolWindows/WindowInitializer.h"
#include "ui/ViewModels/Services/IProcessService.h"
#include "ui/ViewModels/Services/IToolWindowService.h"
#include "ui/ViewModels/WindowViewModel.h"
#include "ui/Views/UC/Menus/CommandMenuModel.h"
#include "ui/Views/UC/Menus/MenuEntryItem.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QThread>
#include <QVariant>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace mervane;

namespace {

// Runs the window view model's commands by name through Qt's meta-object system and checks what
// they reach. A table pairs each method with the window kind it opens, or with null for a new
// process; several tests loop over it. The fixture plugs a recording launcher and a process
// counter into the view model, and detaches them before the view model is destroyed. Other tests
// cover the stretch toggle, ignored parameters, absent services and menu entries that outlive
// their view model. The last ones use the real window registry and process service without the
// fixture.
class RecordingLauncher : public QObject, public ui::IToolWindowService
{
public:
    // Accepts whatever kind is not empty, so a misspelt kind passes here; the ViewCommandsKinds
    // test checks the names against the real registrations.
    bool hasKind(const QString& kind) const override { return !kind.isEmpty(); }
    // A QCoro task starts running when it is called, so the kind is in the list before the call
    // returns and tests can check it without an event loop.
    QCoro::Task<void> ShowWindow(QString kind) override
    {
        shown << kind;
        co_return;
    }
    QStringList shown;
};

class CountingProcesses : public ui::IProcessService
{
public:
    void StartNewProcess() override { ++started; }
    int started = 0;
};

struct CommandRow
{
    const char* method;
    const char* kind; // the tool window it opens; null: a new process of the program
    const char* commandName; // the command-table name of that window (a key can run it too)
};

// A new window command belongs here as a row, and the tests that loop over the table then cover
// it. Convert has no command name, so the registration test cannot skip it.
const CommandRow kWindowCommands[] = {
    { "ShowConvertWindow", "Convert", nullptr },
    { "ShowSingleImageResizeWindow", "SingleImageResize", "ResizeWindow" },
    { "ShowSettingsWindow", "Settings", "SettingsWindow" },
    { "ShowImageInfoWindow", "ImageInfo", "ImageInfoWindow" },
    { "ShowEffectsWindow", "Effects", "EffectsWindow" },
    { "ShowBatchResizeWindow", "BatchResize", "BatchResizeWindow" },
    { "ShowKeybindingsWindow", "Keybindings", "KeybindingsWindow" },
    { "ShowAboutWindow", "About", "AboutWindow" },
    { "NewWindow", nullptr, "NewWindow" },
};

// Looks for the exact signature without parameters: "NewWindow" becomes "NewWindow()". A method
// that takes a parameter is therefore not found under that signature, and the result is an invalid
// QMetaMethod, which callers must check before use.
QMetaMethod methodOf(const QMetaObject& meta, const char* name)
{
    const int index = meta.indexOfMethod(QByteArray(name).append("()").constData());
    return index < 0 ? QMetaMethod() : meta.method(index);
}

class ViewCommandsTableTest : public test::ViewModelFixture
{
protected:
    void SetUp() override
    {
        // The base creates vm, so it has to run before the services can be attached.
        ViewModelFixture::SetUp();
        vm->Window()->setLauncher(&launcher);
        vm->Window()->setProcessService(&processes);
    }
    void TearDown() override
    {
        // Detaching comes before the base call, because that call resets vm and leaves a null
        // pointer.
        vm->Window()->setLauncher(nullptr);
        vm->Window()->setProcessService(nullptr);
        ViewModelFixture::TearDown();
    }

    RecordingLauncher launcher;
    CountingProcesses processes;
};

TEST_F(ViewCommandsTableTest, EachWindowCommandIsAnInvokableWithoutParameters)
{
    const QMetaObject& meta = ui::WindowViewModel::staticMetaObject;
    for (const CommandRow& row : kWindowCommands) {
        const QMetaMethod method = methodOf(meta, row.method);
        ASSERT_TRUE(method.isValid()) << row.method;
        // The type Method means an invokable function, as opposed to a signal or a slot.
        EXPECT_EQ(method.methodType(), QMetaMethod::Method) << row.method;
        EXPECT_EQ(method.access(), QMetaMethod::Public) << row.method;
        EXPECT_EQ(method.parameterCount(), 0) << row.method;
    }
    // The stretch toggle of the quick-settings pop-up and the settings menu ("StretchedCommand").
    const QMetaMethod stretched = methodOf(ui::ToolsViewModel::staticMetaObject, "stretched");
    ASSERT_TRUE(stretched.isValid());
    EXPECT_EQ(stretched.parameterCount(), 0);
}

TEST_F(ViewCommandsTableTest, EachCommandOpensWhatItsRowSays)
{
    for (const CommandRow& row : kWindowCommands) {
        // Both recorders are emptied per row, so the exact comparisons below see this command
        // alone.
        launcher.shown.clear();
        processes.started = 0;
        const QMetaMethod method = methodOf(ui::WindowViewModel::staticMetaObject, row.method);
        ASSERT_TRUE(method.isValid()) << row.method;
        // The view model lives on the test's thread, so invoke runs the method directly and the
        // result can be checked at once.
        ASSERT_TRUE(method.invoke(vm->Window()));
        if (row.kind) {
            EXPECT_EQ(launcher.shown, QStringList { QString::fromLatin1(row.kind) }) << row.method;
            EXPECT_EQ(processes.started, 0) << row.method;
        } else {
            EXPECT_TRUE(launcher.shown.isEmpty()) << row.method;
            EXPECT_EQ(processes.started, 1) << row.method;
        }
    }
}

TEST_F(ViewCommandsTableTest, StretchToggleFlipsStretching)
{
    const QMetaMethod stretched = methodOf(ui::ToolsViewModel::staticMetaObject, "stretched");
    // Both values are computed before the first pass. Starting from false the loop expects true,
    // then false, so the setting ends where it began.
    for (const bool expected : { !vm->GlobalSettings()->IsStretched(), vm->GlobalSettings()->IsStretched() }) {
        ASSERT_TRUE(stretched.invoke(vm->Tools()));
        // The toggle ends with a save on a worker; the next one waits for it.
        for (int i = 0; i < 400 && vm->Tools()->StretchCommand()->IsExecuting(); ++i) {
            // Events must be processed while waiting, or a completion posted to this thread could
            // not arrive. The loop gives up after 400 rounds of 5 ms, about two seconds.
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        EXPECT_EQ(vm->GlobalSettings()->IsStretched(), expected);
        EXPECT_EQ(ui::settings::imageScaling().StretchImage, expected);
    }
}

TEST_F(ViewCommandsTableTest, TheParameterOfNewWindowChangesNothing)
{
    // No value, a path, a number and an option: none of them may change the outcome of one started
    // process and no window.
    const QVariant parameters[]
        = { QVariant(), QVariant(QStringLiteral("/tmp/a.png")), QVariant(7), QVariant(QStringLiteral("--help")) };
    for (const QVariant& parameter : parameters) {
        processes.started = 0;
        test::awaitTask(vm->Window()->NewWindowCommand()->executeAsync(parameter));
        EXPECT_EQ(processes.started, 1) << parameter.toString().toStdString();
        EXPECT_TRUE(launcher.shown.isEmpty());
    }
}

TEST_F(ViewCommandsTableTest, WithoutServicesTheCommandsDoNothing)
{
    vm->Window()->setLauncher(nullptr);
    vm->Window()->setProcessService(nullptr);
    // invoke returns true when the method could be called, so this shows that the commands still
    // run, while the two checks below show that they had no effect.
    for (const CommandRow& row : kWindowCommands)
        EXPECT_TRUE(methodOf(ui::WindowViewModel::staticMetaObject, row.method).invoke(vm->Window())) << row.method;
    EXPECT_TRUE(launcher.shown.isEmpty());
    EXPECT_EQ(processes.started, 0);
}

TEST_F(ViewCommandsTableTest, ADestroyedLauncherIsForgotten)
{
    auto doomed = std::make_unique<RecordingLauncher>();
    vm->Window()->setLauncher(doomed.get());
    // The launcher dies while it is still set. The view model has to read it back as null, or the
    // next command would call a destroyed object.
    doomed.reset();
    EXPECT_EQ(vm->Window()->launcher(), nullptr);
    vm->Window()->ShowSettingsWindow();
    // A live RecordingLauncher would answer true for this name, so false shows that no launcher is
    // asked.
    EXPECT_FALSE(vm->Window()->hasToolWindow(QStringLiteral("Settings")));
}

TEST_F(ViewCommandsTableTest, MenuEntriesOfAGoneViewModelDoNothing)
{
    ui::settings::ui().PreviewMode = false;
    const std::pair<const char*, const char*> entries[]
        = { { "FileMenu", "NewWindow" }, { "SettingsMenu", "Settings" }, { "ToolsMenu", "BatchResize" } };
    for (const auto& [table, header] : entries) {
        ui::CommandMenuModel model;
        model.setRoot(vm.get());
        model.setTable(QString::fromLatin1(table));
        ui::MenuEntryItem* found = nullptr;
        for (QObject* object : model.entries()) {
            auto* item = qobject_cast<ui::MenuEntryItem*>(object);
            if (item && item->entry().header == QLatin1String(header))
                found = item;
        }
        ASSERT_NE(found, nullptr) << table << " has no " << header;
        // While the view model lives the entry runs its command.
        launcher.shown.clear();
        processes.started = 0;
        model.run(*found);
        QCoreApplication::processEvents();
        // The sum covers both kinds of entry: NewWindow starts one process, the other two open one
        // window.
        EXPECT_EQ(launcher.shown.size() + processes.started, 1) << header;

        // release empties the fixture's pointer first, so the view model is deleted once and the
        // assignment below has nothing left to delete.
        ui::MainViewModel* gone = vm.release();
        delete gone;
        launcher.shown.clear();
        processes.started = 0;
        model.run(*found);
        QCoreApplication::processEvents();
        EXPECT_TRUE(launcher.shown.isEmpty()) << header;
        EXPECT_EQ(processes.started, 0) << header;
        // A fresh view model for the next row and for TearDown.
        vm = std::make_unique<ui::MainViewModel>(nullptr, &window);
        // The fresh view model gets the window fake and these two services; the fixture's
        // navigation, gallery and other fakes are not attached again.
        vm->Window()->setLauncher(&launcher);
        vm->Window()->setProcessService(&processes);
    }
}

TEST(ViewCommandsKinds, EachWindowCommandNamesAKindTheProgramRegisters)
{
    // This test does not use the fixture, so it sets default settings and the empty translation
    // itself before creating the view model.
    core::SettingsManager::SetDefaults();
    core::TranslationManager::InstallEmptyTranslation();
    ui::MainViewModel vm(nullptr, nullptr);
    ui::WindowInitializer launcher(&vm, {});
    ui::ToolWindowKinds::registerAll(launcher);
    vm.Window()->setLauncher(&launcher);
    for (const CommandRow& row : kWindowCommands) {
        if (!row.kind)
            continue;
        // A window this build does not have yet (its key command absent) is absent from the views.
        if (row.commandName && !ui::FunctionsMapper::hasCommand(QString::fromLatin1(row.commandName)))
            continue;
        EXPECT_TRUE(vm.Window()->hasToolWindow(QString::fromLatin1(row.kind))) << row.method << " opens " << row.kind;
    }
    // The launcher is declared after vm and is destroyed first, so it is detached while both
    // exist.
    vm.Window()->setLauncher(nullptr);
}

TEST(ProgramProcessServiceTest, StartsTheProgramWithNoArgumentOffTheGuiThread)
{
    // The counter and the flag are atomic because the callback runs on another thread. The
    // starting values, true here and "unset" below, make the checks fail if the callback is not
    // called.
    std::atomic<int> starts = 0;
    std::atomic<bool> onGuiThread = true;
    QStringList given { QStringLiteral("unset") };
    ui::ProgramProcessService service([&](const QStringList& arguments) {
        onGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        given = arguments;
        // Counting comes last: once the waiting loop sees a nonzero count, the write to given has
        // already happened.
        ++starts;
        return true;
    });
    service.StartNewProcess();
    for (int i = 0; i < 200 && starts == 0; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(onGuiThread);
    EXPECT_TRUE(given.isEmpty());
}

} // namespace

namespace {

TEST(ProgramProcessServiceTest, AFailedStartIsToldThroughTheReporter)
{
    QStringList told;
    ui::ProgramProcessService service(
        [](const QStringList&) { return false; }, [&told](const QString& message) { told << message; });
    // The start function returns false, and the service has to turn that into exactly one message
    // for the second callback. The loop waits about a second at most and ends as soon as a message
    // is there.
    service.StartNewProcess();
    for (int i = 0; i < 200 && told.isEmpty(); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_EQ(told, QStringList { QStringLiteral("The program could not be started again.") });
}

} // namespace
