/*
 * Looks up programs and starts them, either waiting for the end and collecting the output (run) or
 * letting them go their own way (startDetached). Both resolve the name through find first, and a
 * name that is not found ends the call before a process is made. run blocks the calling thread
 * until the program ends or its time is up.
 */
#include "core-linux/ProcessCommandRunner.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace mervane::platform {

namespace {

// 16 MiB. Output beyond this is still read but dropped, so the program can go on while memory
// stays bounded.
constexpr qint64 MaxOutputBytes = 16 * 1024 * 1024;

bool isExecutableFile(const QString& path)
{
    const QFileInfo info(path);
    // Folders usually carry the execute bit too, hence the isFile test.
    return info.isFile() && info.isExecutable();
}

} // namespace

QString ProcessCommandRunner::findIn(const QString& program, const QString& searchPath)
{
    if (program.isEmpty())
        return {};
    // With a slash the search path is not used: "/usr/bin/tool" is checked as it stands,
    // "bin/tool" gives an empty string.
    if (program.contains(QLatin1Char('/')))
        return QDir::isAbsolutePath(program) && isExecutableFile(program) ? QDir::cleanPath(program) : QString();
    const QStringList folders = searchPath.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& folder : folders) {
        if (!QDir::isAbsolutePath(folder))
            continue;
        const QString candidate = QDir(folder).filePath(program);
        if (isExecutableFile(candidate))
            return QDir::cleanPath(candidate);
    }
    return {};
}

QString ProcessCommandRunner::find(const QString& program) const
{
    return findIn(program, qEnvironmentVariable("PATH"));
}

CommandResult ProcessCommandRunner::run(
    const QString& program, const QStringList& arguments, int timeoutMs, const QString& workingFolder)
{
    CommandResult result;
    const QString path = find(program);
    if (path.isEmpty())
        return result;
    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    // A program that asks for input reads end of file at once instead of waiting for an answer.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start();
    if (!process.waitForStarted(timeoutMs))
        return result;
    result.started = true;
    // The limit begins anew here, so the wait for the start does not use it up.
    const QDeadlineTimer deadline(timeoutMs);
    // Read as the program writes: a full pipe would stop it.
    while (process.state() != QProcess::NotRunning) {
        // Output read so far stays in the result. The wait after kill lets the process end before
        // QProcess is destroyed.
        if (deadline.hasExpired()) {
            result.timedOut = true;
            process.kill();
            process.waitForFinished(5000);
            return result;
        }
        // Waits in steps of at most 200 ms, so the state and the deadline are checked even when
        // nothing is written: 200 with 1000 ms left, 50 with 50 left.
        process.waitForReadyRead(static_cast<int>(qMin<qint64>(deadline.remainingTime(), 200)));
        const QByteArray chunk = process.readAll();
        if (result.output.size() < MaxOutputBytes)
            result.output.append(chunk.left(MaxOutputBytes - result.output.size()));
    }
    // Picks up bytes still buffered when the loop ends, or when it never ran because the program
    // was already over.
    const QByteArray rest = process.readAll();
    if (result.output.size() < MaxOutputBytes)
        result.output.append(rest.left(MaxOutputBytes - result.output.size()));
    // -1 marks a program ended by a crash or signal, which has no exit code of its own.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

bool ProcessCommandRunner::startDetached(const QString& program, const QStringList& arguments)
{
    const QString path = find(program);
    if (path.isEmpty())
        return false;
    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace mervane::platform
