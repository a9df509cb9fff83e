// Names one configuration file and computes the places where it may lie.
//
// Per-user folder: the folder named by MERVANE_CONFIG_ROOT (made absolute; blank counts as
// unset), the file directly in it; otherwise $XDG_CONFIG_HOME (default ~/.config) with
// "Mervane/Config". Local folder: "Config" beside the executable. Every path property looks at
// the environment and the file system afresh; nothing is cached. Paths use "/".
#pragma once

#include <QString>

#include <optional>

namespace mervane::core {

class ConfigFile
{
public:
    explicit ConfigFile(QString fileName);
    virtual ~ConfigFile() = default;
    ConfigFile(const ConfigFile&) = default;
    ConfigFile& operator=(const ConfigFile&) = default;

    const QString& FileName() const { return m_fileName; }

    // The path the owner last resolved or wrote; absent until its loader or saver sets it.
    std::optional<QString> ResolvedPath;

    // "Mervane/Config" joined with FileName.
    QString ConfigPath() const;
    // The file's path in the per-user folder.
    QString RoamingConfigPath() const;
    // The file's path in the local folder.
    QString LocalConfigPath() const;
    // The copy that exists now: the per-user one, else the local one, else "".
    QString TryGetCurrentUserConfigPath() const;

    // The folder that holds local copies; defaults to "Config" beside the executable. Tests and
    // tools that must not touch the program's folder point it elsewhere (std::nullopt restores).
    static void setLocalConfigFolder(const std::optional<QString>& folder);
    static std::optional<QString> localConfigFolderOverride();
    static QString localConfigFolder();

    // The system's path combination: b when it is rooted or a is empty, a when b is empty,
    // otherwise a and b with one "/" between them.
    static QString joinPath(const QString& a, const QString& b);
    // True when a file (not a folder) exists at path; an empty path or one ending in "/" never does.
    static bool fileExists(const QString& path);

private:
    QString m_fileName;
};

} // namespace mervane::core
