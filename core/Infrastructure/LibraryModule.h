// Opens the program's own shared modules, the parts built on large imaging libraries, the first time
// one of them is needed: starting the program and showing a JPEG or PNG maps none of those libraries.
#pragma once

#include <QFunctionPointer>
#include <QString>
#include <QStringList>

#include <functional>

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

    // The object of the module `name`: its factory is called once, the first time this is asked for
    // (thread-safe), and the object lives as long as the program. A module that could not be used
    // is asked for again the next time (open() keeps that answer, so nothing is loaded twice).
    template <class Interface> static Instance<Interface> create(const QString& name, const char* factorySymbol)
    {
        const Opened opened = open(name, factorySymbol);
        if (!opened.factory)
            return { nullptr, opened.error };
        void* object = madeObject(name, factorySymbol,
            [factory = opened.factory]() -> void* { return reinterpret_cast<Interface* (*)()>(factory)(); });
        if (!object)
            return { nullptr, QStringLiteral("The module %1 made no object").arg(fileName(name)) };
        return { static_cast<Interface*>(object), {} };
    }

    // Whether open() has loaded the module in this process and found a function it was asked for.
    static bool isOpen(const QString& name);

    // The program's module folders, absolute: beside the executable (the build tree), then the
    // installed module folder relative to it. Never the working folder or a path from the
    // environment.
    static QStringList searchFolders();

    // Tests put their own module files in the way: open() searches only `folders` from now on (the
    // program's own folders again when empty) and forgets its earlier answers, and create() makes its
    // objects anew (those already made stay alive for whoever holds them).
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

private:
    // The object made for the module and function, made by `make` when there is none yet; null
    // when `make` made none (asked again next time).
    static void* madeObject(const QString& name, const char* factorySymbol, const std::function<void*()>& make);
};

} // namespace mervane::core
