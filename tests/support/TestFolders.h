// Helpers for tests that touch the file system.
//
//  - TempFolder: a fresh private folder removed at the end of the test, with helpers to
//    write files into it.
//  - ConfigRootGuard: points MERVANE_CONFIG_ROOT at a folder (or unsets it) for the
//    lifetime of the guard and restores the previous value afterwards.
//  - ScopedEnv: the same for any environment variable.
//  - LocalConfigGuard: the same for the local configuration folder.
//  - fileNames: the names of listed files, for comparing a listing with the expected names.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace mervane::test {

class TempFolder
{
public:
    TempFolder();

    // Full path of the folder, without a trailing "/".
    QString path() const;
    // Full path of a name inside the folder (sub-folders allowed, "a/b.txt").
    QString filePath(const QString& relative) const;
    // Writes bytes to a file inside the folder, creating missing sub-folders; returns its path.
    QString write(const QString& relative, const QByteArray& bytes) const;
    // Creates a sub-folder (and its parents); returns its path.
    QString makeDir(const QString& relative) const;
    // Reads a file inside the folder; an empty array when it cannot be read.
    QByteArray read(const QString& relative) const;

private:
    QTemporaryDir m_dir;
};

class ScopedEnv
{
public:
    // Sets the variable to value, or unsets it when value is std::nullopt.
    ScopedEnv(const char* name, const std::optional<QByteArray>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    QByteArray m_name;
    std::optional<QByteArray> m_previous;
};

class ConfigRootGuard : public ScopedEnv
{
public:
    // Points MERVANE_CONFIG_ROOT at folder.
    explicit ConfigRootGuard(const QString& folder);
    // Unsets MERVANE_CONFIG_ROOT.
    ConfigRootGuard();
};

// Points the local configuration folder somewhere else (std::nullopt: beside the executable) for
// the lifetime of the guard and restores the previous choice afterwards.
class LocalConfigGuard
{
public:
    explicit LocalConfigGuard(const std::optional<QString>& folder);
    ~LocalConfigGuard();
    LocalConfigGuard(const LocalConfigGuard&) = delete;
    LocalConfigGuard& operator=(const LocalConfigGuard&) = delete;

private:
    std::optional<QString> m_previous;
};

inline QStringList fileNames(const QList<QFileInfo>& files)
{
    QStringList result;
    for (const QFileInfo& file : files)
        result.append(file.fileName());
    return result;
}

} // namespace mervane::test
