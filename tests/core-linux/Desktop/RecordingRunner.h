// A command runner that records what would run and answers from a table.
#pragma once

#include "core-linux/ICommandRunner.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QStringList>

namespace mervane::test {

// Stands in for real process starts: run and startDetached log the request in calls before looking
// at the tables, so requests for missing programs are recorded too, while find leaves no trace.
// The mutex covers the appends and the lookups beside them; find and direct use of the public
// fields go without it, so fill the tables before sharing the runner between threads.
class RecordingRunner : public platform::ICommandRunner
{
public:
    struct Call
    {
        QString program;
        QStringList arguments;
        bool detached = false;
    };

    // Programs that exist, and what running each answers (default: success, no output).
    QStringList installed;
    QHash<QString, platform::CommandResult> answers;
    QList<Call> calls;

    QString find(const QString& program) const override
    {
        return installed.contains(program) ? QStringLiteral("/usr/bin/") + program : QString();
    }
    platform::CommandResult run(const QString& program, const QStringList& arguments, int, const QString&) override
    {
        const QMutexLocker lock(&m_mutex);
        calls.append({ program, arguments, false });
        // Drops the folder that find puts in front: "/usr/bin/xdg-mime" is looked up as "xdg-mime"
        // in both tables.
        const QString name = program.section(QLatin1Char('/'), -1);
        if (!installed.contains(name))
            return {};
        if (answers.contains(name))
            return answers.value(name);
        platform::CommandResult result;
        result.started = true;
        result.exitCode = 0;
        return result;
    }
    bool startDetached(const QString& program, const QStringList& arguments) override
    {
        const QMutexLocker lock(&m_mutex);
        calls.append({ program, arguments, true });
        return installed.contains(program);
    }

private:
    QMutex m_mutex;
};

} // namespace mervane::test
