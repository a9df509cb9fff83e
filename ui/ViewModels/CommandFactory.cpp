#include "ui/ViewModels/CommandFactory.h"

#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/ICommandTable.h"

#include <utility>

namespace mervane::ui {
namespace {

QCoro::Task<void> runEntry(CommandTableEntry entry, QString name)
{
    // Preview mode refuses these commands whichever way they come: key, button or menu.
    if (!PreviewModeLogic::IsCommandAllowed(name))
        co_return;
    QCoro::Task<void> run = entry();
    co_await std::move(run);
}

QCoro::Task<void> runOnRoot(QPointer<MainViewModel> root, RootOperation operation, QVariant parameter, QString name)
{
    MainViewModel* vm = root;
    if (!vm || !PreviewModeLogic::IsCommandAllowed(name))
        co_return;
    QCoro::Task<void> run = operation(vm, std::move(parameter));
    co_await std::move(run);
}

} // namespace

core::Command* CommandFactory::fromTable(const ICommandTable& table, const QString& name, QObject* parent)
{
    CommandTableEntry entry = table.FindCommand(name);
    if (!entry)
        return nullptr;
    return new core::Command(
        name, [entry, name](QVariant) { return runEntry(entry, name); }, parent);
}

core::Command* CommandFactory::forRoot(
    const QString& name, const QPointer<MainViewModel>* root, RootOperation operation, QObject* parent)
{
    // The root is read when the command runs (it is set after the commands are made).
    return new core::Command(
        name,
        [root, operation, name](QVariant parameter) { return runOnRoot(*root, operation, std::move(parameter), name); },
        parent);
}

} // namespace mervane::ui
