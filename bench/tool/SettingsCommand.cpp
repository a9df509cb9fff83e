// mervane-bench settings [RUNS]: loads and saves UserSettings.json RUNS times (default 50) in a
// temporary configuration folder and reports the best time of each.
#include "BenchCommand.h"

#include "core/Config/ConfigFile.h"
#include "core/Config/SettingsManager.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

using namespace mervane::bench;
using mervane::core::ConfigFile;
using mervane::core::SettingsManager;

namespace {

// Saves are timed before loads, so the timed loads find a file written by this run.
int runSettings(const QStringList& args)
{
    const QString command = QStringLiteral("settings");
    bool ok = true;
    // Without an argument ok stays true and runs is 50. Text such as "abc" clears ok, while "0"
    // converts but fails the range check.
    const int runs = args.isEmpty() ? 50 : args.first().toInt(&ok);
    if (!ok || runs < 1)
        return failWith(command, QStringLiteral("RUNS must be a positive number"));

    QTemporaryDir folder;
    if (!folder.isValid())
        return failWith(command, QStringLiteral("cannot create a temporary folder"));
    // qgetenv gives an empty array both for an unset variable and for one set to nothing, so
    // hadRoot keeps the two apart for the restore below.
    const QByteArray previousRoot = qgetenv("MERVANE_CONFIG_ROOT");
    const bool hadRoot = qEnvironmentVariableIsSet("MERVANE_CONFIG_ROOT");
    qputenv("MERVANE_CONFIG_ROOT", folder.filePath(QStringLiteral("user")).toUtf8());
    // The program's own folder stays untouched.
    ConfigFile::setLocalConfigFolder(folder.filePath(QStringLiteral("local")));

    // The result is not checked: the folder is new and holds no settings file yet.
    SettingsManager::LoadSettings();
    bool saved = QCoro::waitFor(SettingsManager::SaveSettingsAsync());
    bool loaded = true;
    const double saveMs = bestOfMilliseconds(runs, [&] {
        SettingsManager::Settings().Sorting->SortPreference += 1;
        // The save stands left of &&, so it still runs after an earlier failure, and one failure
        // keeps saved false to the end.
        saved = QCoro::waitFor(SettingsManager::SaveSettingsAsync()) && saved;
    });
    const double loadMs = bestOfMilliseconds(runs, [&] { loaded = SettingsManager::LoadSettings() && loaded; });

    // Both redirections end before the results are checked, so the failure return leaves the
    // environment restored as well.
    ConfigFile::setLocalConfigFolder(std::nullopt);
    if (hadRoot)
        qputenv("MERVANE_CONFIG_ROOT", previousRoot);
    else
        qunsetenv("MERVANE_CONFIG_ROOT");
    if (!saved || !loaded)
        return failWith(command, QStringLiteral("a load or save failed"));

    printJsonLine(QJsonObject {
        { QStringLiteral("command"), command },
        { QStringLiteral("runs"), runs },
        { QStringLiteral("loadBestMs"), loadMs },
        { QStringLiteral("saveBestMs"), saveMs },
    });
    return 0;
}

const BenchCommandRegistrar settingsCommandRegistrar { QStringLiteral("settings"), QStringLiteral("[RUNS]"),
    QStringLiteral("loads and saves UserSettings.json RUNS times in a temporary folder"), &runSettings };

} // namespace
