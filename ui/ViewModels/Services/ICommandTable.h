// The command table as the view models see it: the operation behind a command name, without the
// preview-mode gate (views that bind a command call it directly). The command table implements it
// and the composition root hands it over (MainViewModel::setCommandTable); the view models then
// create their commands that run table entries. GUI thread only.
#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace mervane::ui {

class MainViewModel;

using CommandTableEntry = std::function<QCoro::Task<void>()>;
// An operation on the file a view names (its full path; empty for the file on show).
using FileCommandEntry = std::function<QCoro::Task<void>(QString path)>;

class ICommandTable
{
public:
    virtual ~ICommandTable() = default;

    // The operation of the command named `name` ("ZoomIn", "SortFilesByName"...), or an empty function
    // when the program has no such command (yet).
    virtual CommandTableEntry FindCommand(const QString& name) const = 0;
    // The operation of the command named `name` on a file the view names ("Print"), or an empty
    // function when the program has none.
    virtual FileCommandEntry FindFileCommand(const QString& name) const
    {
        (void)name;
        return {};
    }
    // The main view model the table's commands act on, given when it binds the table.
    virtual void bindRoot(MainViewModel* root) { (void)root; }
};

} // namespace mervane::ui
