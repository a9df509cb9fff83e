// Every test process gets configuration and data folders of its own. Saves would otherwise land in
// the Config folder beside the test executables, shared by the test processes that run in parallel
// and by the program built into the same folder, and the user's own settings would be read; a file
// sent to the trash would land in the user's own trash.
#include "core/Config/ConfigFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

QTemporaryDir* privateFolder = nullptr;

void removePrivateFolder()
{
    delete privateFolder;
    privateFolder = nullptr;
}

void usePrivateConfiguration()
{
    privateFolder = new QTemporaryDir;
    if (!privateFolder->isValid())
        qFatal("cannot create a private configuration folder");
    mervane::core::ConfigFile::setLocalConfigFolder(privateFolder->filePath(QStringLiteral("local/Config")));
    qputenv("XDG_CONFIG_HOME", privateFolder->filePath(QStringLiteral("xdg")).toUtf8());
    // Made now: the trash is made inside an existing data folder only.
    QDir().mkpath(privateFolder->filePath(QStringLiteral("data")));
    qputenv("XDG_DATA_HOME", privateFolder->filePath(QStringLiteral("data")).toUtf8());
    qAddPostRoutine(removePrivateFolder);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(usePrivateConfiguration)
