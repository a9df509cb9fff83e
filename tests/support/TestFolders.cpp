/*
 * Gives tests a temporary folder and guards that change process-wide settings for a scope. Each
 * guard saves the old value in its constructor and puts it back in its destructor, so nested
 * guards must end in reverse order, as local variables do.
 */
#include "tests/support/TestFolders.h"

#include "core/Config/ConfigFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace mervane::test {

TempFolder::TempFolder()
{
    // Throwing here means that a TempFolder that exists has a usable folder.
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString TempFolder::path() const
{
    return m_dir.path();
}

QString TempFolder::filePath(const QString& relative) const
{
    return m_dir.filePath(relative);
}

QString TempFolder::write(const QString& relative, const QByteArray& bytes) const
{
    const QString full = filePath(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    // A short write throws as well, so a test does not go on with a truncated file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file " + full.toStdString());
    return full;
}

QString TempFolder::makeDir(const QString& relative) const
{
    const QString full = filePath(relative);
    QDir().mkpath(full);
    return full;
}

QByteArray TempFolder::read(const QString& relative) const
{
    QFile file(filePath(relative));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

ScopedEnv::ScopedEnv(const char* name, const std::optional<QByteArray>& value)
    : m_name(name)
{
    // An unset variable leaves m_previous empty, while one set to an empty string is kept as such;
    // the destructor can then tell unsetting from restoring.
    if (qEnvironmentVariableIsSet(name))
        m_previous = qgetenv(name);
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (m_previous)
        qputenv(m_name.constData(), *m_previous);
    else
        qunsetenv(m_name.constData());
}

ConfigRootGuard::ConfigRootGuard(const QString& folder)
    : ScopedEnv("MERVANE_CONFIG_ROOT", folder.toUtf8())
{ }

ConfigRootGuard::ConfigRootGuard()
    : ScopedEnv("MERVANE_CONFIG_ROOT", std::nullopt)
{ }

// The old override is read in the initializer list, before the body replaces it.
LocalConfigGuard::LocalConfigGuard(const std::optional<QString>& folder)
    : m_previous(core::ConfigFile::localConfigFolderOverride())
{
    core::ConfigFile::setLocalConfigFolder(folder);
}

LocalConfigGuard::~LocalConfigGuard()
{
    core::ConfigFile::setLocalConfigFolder(m_previous);
}

} // namespace mervane::test
