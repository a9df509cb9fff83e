// How the view models make their commands: from a command-table entry, or from an operation on the
// root view model (which does nothing when there is no root). The name is the command table's name
// of the operation: while preview mode is on, a command whose name it blocks does nothing, so a
// button or menu item cannot run what a key may not.
#pragma once

#include "core/Infrastructure/Command.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <functional>

namespace mervane::ui {

class ICommandTable;
class MainViewModel;

// An operation that needs the root view model; the parameter is the view's.
using RootOperation = std::function<QCoro::Task<void>(MainViewModel* vm, QVariant parameter)>;

class CommandFactory
{
public:
    // A command named `name` running the table's entry of that name, or null when the table has none.
    static core::Command* fromTable(const ICommandTable& table, const QString& name, QObject* parent);
    // A command running `operation` on the root at each execution; without a root it does nothing.
    static core::Command* forRoot(
        const QString& name, const QPointer<MainViewModel>* root, RootOperation operation, QObject* parent);
};

} // namespace mervane::ui
