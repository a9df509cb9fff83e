// The real command runner: QProcess with an argument list. Programs are looked up only in the
// absolute folders of PATH (an empty or relative entry, which would mean the working directory, is
// skipped).
#pragma once

#include "core-linux/ICommandRunner.h"

namespace mervane::platform {

class ProcessCommandRunner : public ICommandRunner
{
public:
    QString find(const QString& program) const override;
    CommandResult run(const QString& program, const QStringList& arguments, int timeoutMs,
        const QString& workingFolder = QString()) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;

    // The program in the absolute folders of searchPath (a PATH-style list); empty when none has it.
    // A program given with a folder must be an absolute path to an executable file.
    static QString findIn(const QString& program, const QString& searchPath);
};

} // namespace mervane::platform
