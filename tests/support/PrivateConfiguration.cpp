// Every test process gets configuration folders of its own. Saves would otherwise land in the
// Config folder beside the test executables, shared by the test processes that run in parallel and
// by the program built into the same folder, and the user's own settings would be read.
#include "core/Config/ConfigFile.h"

#include <QCoreApplication>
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
    qAddPostRoutine(removePrivateFolder);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(usePrivateConfiguration)
