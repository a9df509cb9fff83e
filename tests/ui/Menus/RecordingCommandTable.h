// A command table for the menu tests in which every command exists and records its name when it runs.
#pragma once

#include "ui/ViewModels/Services/ICommandTable.h"

#include <QStringList>

namespace mervane::test {

class RecordingCommandTable : public ui::ICommandTable
{
public:
    ui::CommandTableEntry FindCommand(const QString& name) const override
    {
        return [this, name]() -> QCoro::Task<void> {
            ran.append(name);
            co_return;
        };
    }
    ui::FileCommandEntry FindFileCommand(const QString& name) const override
    {
        return [this, name](QString) -> QCoro::Task<void> {
            ran.append(name);
            co_return;
        };
    }
    mutable QStringList ran;
};

} // namespace mervane::test
