// Runs the desktop's command-line tools (gsettings, xfconf-query, gio, 7z...) for the platform layer.
// Programs are named, never taken from the working directory, and get their arguments as a list:
// no shell ever sees them. Tests put a recorder in its place.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mervane::platform {

struct CommandResult
{
    bool started = false;
    bool timedOut = false;
    int exitCode = -1;
    // Standard output (drained while the program runs, so a talkative program never blocks).
    QByteArray output;

    bool succeeded() const { return started && !timedOut && exitCode == 0; }
};

class ICommandRunner
{
public:
    virtual ~ICommandRunner() = default;

    // The absolute path of an installed program of that name; empty when there is none.
    virtual QString find(const QString& program) const = 0;
    // Runs the program (an absolute path or a name to find) and waits up to timeoutMs for it to end; a
    // program still running then is killed. workingFolder empty: the current folder.
    virtual CommandResult run(
        const QString& program, const QStringList& arguments, int timeoutMs, const QString& workingFolder = QString())
        = 0;
    // Starts the program and does not wait for it; false when it could not be started.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
};

} // namespace mervane::platform
