// Owns the program's settings: the one process-wide AppSettings record and UserSettings.json.
//
// LoadSettings runs once on the GUI thread at start-up, before anything reads the settings.
// Settings() is then read and changed in place on the GUI thread, and SaveSettingsAsync is called
// there too (it needs that thread's event loop); workers get copies. Each save
// writes the whole record: SaveSettingsAsync may be awaited or left to run (fire and forget).
// Saves run one at a time; each takes its snapshot of the record when its turn comes, on the GUI
// thread, and writes it on the thread pool, so the file always ends with the latest state.
//
// Every replacement of the record is announced through UserSettings::announceChanges.
//
// Repairs on load: a ColorTheme outside 0..12 is clamped into that range; PositiveIterations and
// NegativeIterations whose sum is below 1 become their defaults 6 and 4. A present but unreadable
// UserSettings.json is copied to UserSettings.json.bak before fresh settings later replace it; a
// file larger than InputLimits::ConfigFileMaxBytes is unreadable, and one that is no regular file
// (a FIFO, a device) is never opened. The load, at start-up, first removes the temporary files
// that killed saves of any configuration file left behind.
#pragma once

#include "core/Config/AppSettings.h"
#include "core/Config/ConfigFile.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace mervane::core {

class SettingsManager
{
public:
    static constexpr const char* SettingsFileName = "UserSettings.json";
    static constexpr const char* BackupSuffix = ".bak";

    // The current record. Before the first load it holds fresh settings (installed on first use).
    static AppSettings& Settings();
    // False until a load, SetDefaults or ResetDefaults has installed a record.
    static bool HasSettings();

    // Reads UserSettings.json; true when the settings were read from the file, false when fresh
    // settings were installed (no file, or an unreadable one).
    static bool LoadSettings();
    // Writes the whole record; true when the file was written.
    static QCoro::Task<bool> SaveSettingsAsync();

    // Settings() becomes GetDefaults().
    static void SetDefaults();
    // Fresh settings for the case that no file exists; UserLanguage is the current culture's name.
    static AppSettings GetDefaults();
    static core::UIProperties GetDefaultUIProperties();
    static core::Zoom GetDefaultZoom();
    // Deletes the current copy of the settings file (per-user first, else local) and installs
    // fresh settings. Nothing is written.
    static void ResetDefaults();
    // Supplies every missing section and stamps Version; returns the same record.
    static AppSettings& EnsureSettings(AppSettings& settings);

    // The culture name in language-region form ("en-US"); empty for the C locale.
    static QString currentCultureName();
    // The settings file's ConfigFile (its ResolvedPath is fixed by the first successful save).
    static ConfigFile& configFile();

private:
    static void repairLoadedValues(AppSettings& settings);
};

} // namespace mervane::core
