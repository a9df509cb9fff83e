// Opens the program's own shared modules, the parts built on large imaging libraries, the first time
// one of them is needed: starting the program and showing a JPEG or PNG maps none of those libraries.
#pragma once

#include <QFunctionPointer>
#include <QString>
#include <QStringList>

namespace mervane::core {

class LibraryModule
{
public:
    struct Opened
    {
        // The module's factory function; null when the module could not be used.
        QFunctionPointer factory = nullptr;
        // Which module could not be loaded and why; empty on success.
        QString error;
    };

    // The object made by the module's one factory function, or null with the reason.
    template <class Interface> struct Instance
    {
        Interface* object = nullptr;
        QString error;
    };

    // Opens the module `name` (e.g. "mervane-svg") from searchFolders() once and resolves its
    // factory `factorySymbol`; later calls for the same module and function return the first answer.
    // Thread-safe; a failure is logged once.
    static Opened open(const QString& name, const char* factorySymbol);

    // Calls the factory of the module `name` once; the object lives as long as the program.
    // Call it from a function-local static, which makes the call once and thread-safe.
    template <class Interface> static Instance<Interface> create(const QString& name, const char* factorySymbol)
    {
        const Opened opened = open(name, factorySymbol);
        if (!opened.factory)
            return { nullptr, opened.error };
        Interface* object = reinterpret_cast<Interface* (*)()>(opened.factory)();
        if (!object)
            return { nullptr, QStringLiteral("The module %1 made no object").arg(fileName(name)) };
        return { object, {} };
    }

    // Whether open() has loaded the module in this process and found a function it was asked for.
    static bool isOpen(const QString& name);

    // The program's module folders, absolute: beside the executable (the build tree), then the
    // installed module folder relative to it. Never the working folder or a path from the
    // environment.
    static QStringList searchFolders();

    // Tests put their own module files in the way: open() searches only `folders` from now on (the
    // program's own folders again when empty) and forgets its earlier answers. Objects already made
    // by create() stay.
    static void useSearchFoldersForTests(const QStringList& folders);

    // The module's file name ("mervane-svg.so").
    static QString fileName(const QString& name);

    // Where the module would be opened from, without loading it; empty with *error set when no
    // search folder holds it.
    static QString locate(const QString& name, QString* error = nullptr);

    // The module's file in the first of `folders` (absolute ones only) that holds it; empty with
    // *error set when none does.
    static QString findIn(const QStringList& folders, const QString& name, QString* error = nullptr);

    // Loads the module from the first of `folders` that holds it, without caching: the work of
    // open(). Relative folders are refused.
    static Opened openFrom(const QStringList& folders, const QString& name, const char* factorySymbol);
};

} // namespace mervane::core
