/*
 * Finds a module's file in the search folders, loads it, resolves its factory function and
 * remembers the outcome. open() wraps openFrom() with a cache, and openFrom() takes its path from
 * findIn(). The header's create() calls open() and then madeObject(), which keeps the single
 * object per module and function. One mutex guards the caches, the object lists and the test
 * folders.
 */
#include "core/Infrastructure/LibraryModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QLoggingCategory>

#include <mutex>
#include <utility>

Q_LOGGING_CATEGORY(lcModules, "mervane.modules", QtWarningMsg)

namespace mervane::core {

namespace {

// Not recursive: a function that holds it must not call another one here that takes it, such as
// searchFolders() or isOpen().
std::mutex& modulesMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Every answer of open(), by module name and factory function (one module may offer several);
// loaded modules are never unloaded.
using ModuleKey = std::pair<QString, QByteArray>;

QHash<ModuleKey, LibraryModule::Opened>& openedModules()
{
    static QHash<ModuleKey, LibraryModule::Opened> modules;
    return modules;
}

// The objects create() made, by module and function; those of earlier search folders are kept
// alive (still reachable) when tests change the folders.
QHash<ModuleKey, void*>& madeObjects()
{
    static QHash<ModuleKey, void*> objects;
    return objects;
}

QList<void*>& retiredObjects()
{
    static QList<void*> objects;
    return objects;
}

// Set by tests only; empty means the program's own folders.
QStringList& testSearchFolders()
{
    static QStringList folders;
    return folders;
}

} // namespace

QString LibraryModule::fileName(const QString& name)
{
    return name + QStringLiteral(".so");
}

QStringList LibraryModule::searchFolders()
{
    {
        const std::lock_guard lock(modulesMutex());
        // An empty list set by a test falls through to the program's own folders.
        if (!testSearchFolders().isEmpty())
            return testSearchFolders();
    }
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (programFolder.isEmpty() || !QDir::isAbsolutePath(programFolder))
        return {};
    // cleanPath() folds ".." by text alone: /opt/app/bin with a module folder of ../lib/m gives
    // /opt/app/lib/m.
    return { programFolder, QDir::cleanPath(programFolder + QLatin1Char('/') + QStringLiteral(MERVANE_MODULE_DIR)) };
}

QString LibraryModule::findIn(const QStringList& folders, const QString& name, QString* error)
{
    const QString file = fileName(name);
    for (const QString& folder : folders) {
        if (!QDir::isAbsolutePath(folder))
            continue;
        const QString path = QDir::cleanPath(folder + QLatin1Char('/') + file);
        if (QFileInfo(path).isFile())
            return path;
    }
    // Both values go into one arg() call, so a "%1" inside a folder name is not replaced in turn.
    if (error)
        *error = QStringLiteral("The module %1 was not found beside the program (looked in %2)")
                     .arg(file, folders.isEmpty() ? QStringLiteral("no folder") : folders.join(QStringLiteral(", ")));
    return {};
}

QString LibraryModule::locate(const QString& name, QString* error)
{
    return findIn(searchFolders(), name, error);
}

LibraryModule::Opened LibraryModule::openFrom(
    const QStringList& folders, const QString& name, const char* factorySymbol)
{
    QString error;
    const QString path = findIn(folders, name, &error);
    if (path.isEmpty())
        return { nullptr, error };
    // An absolute file name: the loader searches no other folder for the module itself.
    QLibrary library(path);
    // QLibrary's destructor does not unload, so the factory pointer stays valid after this local
    // object is gone.
    if (!library.load())
        return { nullptr, QStringLiteral("The module %1 could not be loaded: %2").arg(path, library.errorString()) };
    // The symbol is looked up by its exact exported name, so the module has to export the factory
    // with C linkage.
    const QFunctionPointer factory = library.resolve(factorySymbol);
    if (!factory)
        return { nullptr,
            QStringLiteral("The module %1 does not provide %2").arg(path, QString::fromLatin1(factorySymbol)) };
    return { factory, {} };
}

LibraryModule::Opened LibraryModule::open(const QString& name, const char* factorySymbol)
{
    // Taken before the lock, because searchFolders() locks the same mutex and would deadlock below
    // it.
    const QStringList folders = searchFolders();
    const std::lock_guard lock(modulesMutex());
    auto& modules = openedModules();
    const ModuleKey key { name, QByteArray(factorySymbol) };
    const auto known = modules.constFind(key);
    if (known != modules.constEnd())
        return *known;
    // Loading happens under the lock, so threads that ask together share one load. Code the module
    // runs while loading must not call open().
    const Opened opened = openFrom(folders, name, factorySymbol);
    if (!opened.factory)
        qCWarning(lcModules).noquote() << opened.error;
    // Failures are stored too: a module file added later is not noticed until the cache is
    // cleared.
    modules.insert(key, opened);
    return opened;
}

bool LibraryModule::isOpen(const QString& name)
{
    const std::lock_guard lock(modulesMutex());
    const auto& modules = openedModules();
    for (auto it = modules.constBegin(); it != modules.constEnd(); ++it) {
        // A module may have one entry per function asked for, so a failed entry does not end the
        // search.
        if (it.key().first == name && it->factory)
            return true;
    }
    return false;
}

void* LibraryModule::madeObject(const QString& name, const char* factorySymbol, const std::function<void*()>& make)
{
    const std::lock_guard lock(modulesMutex());
    const ModuleKey key { name, QByteArray(factorySymbol) };
    auto& objects = madeObjects();
    if (void* made = objects.value(key))
        return made;
    // Runs under the lock, so two threads cannot both make the object; the factory must not call
    // back into open() or create().
    void* object = make();
    if (object)
        objects.insert(key, object);
    return object;
}

void LibraryModule::useSearchFoldersForTests(const QStringList& folders)
{
    const std::lock_guard lock(modulesMutex());
    testSearchFolders() = folders;
    openedModules().clear();
    // The pointers move to the retired list before the map is cleared, so they stay reachable.
    retiredObjects().append(madeObjects().values());
    madeObjects().clear();
}

} // namespace mervane::core
