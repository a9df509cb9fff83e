// Moves the raw text of keybindings.json between memory and disk; knows nothing of its content.
//
// Loading reads the file at the configuration folder's default place for it (ResolveDefaultConfigPath),
// without remembering that place. Saving writes at CurrentKeybindingsPath, which the first save fixes to
// that default place; when the system refuses access there, the text goes to the per-user folder
// instead and CurrentKeybindingsPath keeps naming the first place. Files are replaced whole through a
// temporary file, never truncated and rewritten. Saves run one after another in the order they were
// asked, each on the thread pool; they are started on the GUI thread.
#pragma once

#include "core/Config/ConfigFile.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

namespace mervane::core {

struct KeybindingsFileRead
{
    enum class Status {
        Missing, // no file: not an error
        Read,
        Unreadable, // a file is there but could not be read
    };
    Status status = Status::Missing;
    QByteArray bytes;
    QString path; // where the file was looked for
};

class KeybindingFunctions
{
public:
    static constexpr const char* FileName = "keybindings.json";
    static constexpr const char* BackupSuffix = ".bak";

    // "" until the first save; then the place that save resolved, for the rest of the process.
    static QString CurrentKeybindingsPath();

    // Synchronous read, callable on any thread.
    static KeybindingsFileRead readKeyBindingsFile();
    static QCoro::Task<KeybindingsFileRead> LoadKeyBindingsFile();

    // True when the text was written (at the resolved place or, after a refusal, in the per-user
    // folder). GUI thread.
    static QCoro::Task<bool> SaveKeyBindingsFile(QByteArray text);

    // Copies a file that could not be used to "<path>.bak" (replacing an older copy); true on success.
    static bool keepCopyOfUnusableFile(const QString& path);

    static const ConfigFile& configFile();
    // Forgets the resolved path, as at start (tests).
    static void forgetResolvedPath();
};

} // namespace mervane::core
