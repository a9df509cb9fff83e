/*
 * Describes the key-bindings window to the launcher and keeps its editor model filled. When the
 * window is prepared, the editor is found or made and its rows are built on the thread pool,
 * arriving later on their own. Two marks guard that build, one on the editor and one in
 * FunctionsKeyHelper, and a reset has to clear both before it fills the rows again.
 */
#include "ui/ToolWindows/KeybindingsWindowKind.h"

#include "core/Infrastructure/Async.h"
#include "core/Keybindings/FunctionsKeyHelper.h"
#include "core/Keybindings/KeybindingManager.h"
#include "ui/ToolWindows/WindowInitializer.h"
#include "ui/ViewModels/KeybindingsViewModel.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QPointer>

#include <qcoro/qcorosignal.h>

#include <optional>

namespace mervane::ui {

namespace {

const QString keybindingsKindName = QStringLiteral("Keybindings");

QCoro::Task<core::IWindowProperties*> loadKeybindingsRecord(MainViewModel* vm)
{
    // The view model may be destroyed while the file loads; the guarded pointer turns null then
    // and the result is null.
    QPointer<MainViewModel> root(vm);
    std::shared_ptr<core::KeybindingWindowConfig> config = vm->Window()->KeybindingWindowConfig();
    // A config that already has its WindowProperties is reused without reading the file. A new one
    // is stored in the window's view model before the wait, and that holder keeps the returned raw
    // pointer valid after this coroutine's own reference ends.
    if (!config || !config->WindowProperties) {
        config = std::make_shared<core::KeybindingWindowConfig>();
        vm->Window()->setKeybindingWindowConfig(config);
        QCoro::Task<void> loading = config->LoadAsync();
        co_await std::move(loading);
    }
    co_return root ? config->WindowProperties.get() : nullptr;
}

KeybindingsViewModel* ensureEditor(MainViewModel& vm)
{
    if (auto* existing = qobject_cast<KeybindingsViewModel*>(vm.Keybindings()))
        return existing;
    auto* editor = new KeybindingsViewModel(&vm);
    MainViewModel* root = &vm;
    editor->setResetKeybindingsCommand(new core::Command(
        QStringLiteral("ResetKeybindings"), [root](QVariant) { return KeybindingsWindowKind::resetKeybindings(root); },
        editor));
    vm.setKeybindings(editor);
    return editor;
}

} // namespace

QCoro::Task<void> KeybindingsWindowKind::fillRows(KeybindingsViewModel* editor)
{
    QPointer<KeybindingsViewModel> target(editor);
    // The mark is set before the wait below, so a second call made while the rows are still being
    // built returns at once.
    if (!editor || editor->isBuildRequested())
        co_return;
    editor->setBuildRequested(true);
    QCoro::Task<std::optional<core::KeybindingRowGroups>> building = core::runOnPool({}, [] {
        // An empty result means the rows were built earlier in the run; the model then keeps the
        // rows it has instead of getting an empty set.
        if (core::FunctionsKeyHelper::areRowsBuilt())
            return std::optional<core::KeybindingRowGroups>();
        core::KeybindingRowGroups rows;
        core::FunctionsKeyHelper::LoadKeybindingsViewModel(rows);
        return std::optional<core::KeybindingRowGroups>(std::move(rows));
    });
    const std::optional<core::KeybindingRowGroups> rows = co_await std::move(building);
    if (target && rows)
        target->setRows(*rows);
}

QCoro::Task<void> KeybindingsWindowKind::resetKeybindings(MainViewModel* vm)
{
    QPointer<MainViewModel> root(vm);
    auto* launcher = vm ? dynamic_cast<WindowInitializer*>(vm->Window()->launcher()) : nullptr;
    // The signal does not say here which window closed, so the loop asks the launcher again after
    // each one. The table is replaced only once the key-bindings window is really gone; root is
    // tested first so that the launcher is not touched after the view model has died.
    if (launcher && launcher->openWindow(keybindingsKindName)) {
        launcher->closeWindow(keybindingsKindName);
        while (root && launcher->openWindow(keybindingsKindName))
            co_await qCoro(launcher, &WindowInitializer::windowClosed);
    }
    core::KeybindingManager::SetDefaultKeybindings();
    QCoro::Task<void> saving = core::KeybindingManager::UpdateKeyBindingsFile();
    co_await std::move(saving);
    if (!root)
        co_return;
    // Both marks go: with the editor's still set fillRows would return early, and with the
    // helper's still set it would produce no rows.
    core::FunctionsKeyHelper::resetRowsBuilt();
    if (auto* editor = qobject_cast<KeybindingsViewModel*>(root->Keybindings())) {
        editor->setBuildRequested(false);
        editor->noteRebinding(QString(), QString(), QString());
        QCoro::Task<void> filling = fillRows(editor);
        co_await std::move(filling);
    }
    // The view model is tested again after the waits. Preparing the reopened window calls fillRows
    // once more, which does nothing because the build above has set the editor's mark.
    if (root && root->Window()->launcher()) {
        QCoro::Task<void> showing = root->Window()->launcher()->ShowWindow(keybindingsKindName);
        co_await std::move(showing);
    }
}

ToolWindowKind KeybindingsWindowKind::make()
{
    ToolWindowKind kind;
    kind.Name = keybindingsKindName;
    kind.Source = ToolWindowKind::viewUrl(QStringLiteral("KeybindingsWindow.qml"));
    kind.LoadRecord = [](MainViewModel& vm) { return loadKeybindingsRecord(&vm); };
    kind.TracksSize = true;
    kind.Prepare = [](MainViewModel& vm) { core::runContained(fillRows(ensureEditor(vm)), {}, QString()); };
    return kind;
}

} // namespace mervane::ui
