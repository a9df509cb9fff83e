// The program's modules: found beside the program, loaded once, and a module that cannot be used
// gives a message that names it instead of a crash.
#include "core/Infrastructure/LibraryModule.h"

#include "tests/support/TestFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QObject>

#include <gtest/gtest.h>

using namespace mervane;
using mervane::core::LibraryModule;

namespace {

// The export shared by the tests that want the SVG module. The missing and damaged cases pass it
// too, but there the failure lies with the file and not with the function.
const char* const kSvgFactory = "mervaneCreateSvgBackend";

TEST(LibraryModuleTest, searchesOnlyAbsoluteFoldersOfTheProgram)
{
    const QStringList folders = LibraryModule::searchFolders();
    // An assertion that ends the test, because first() below must not be called on an empty list.
    ASSERT_FALSE(folders.isEmpty());
    // The program's own folder has to lead the list, so that a module beside the program is found
    // before one of the same name further down.
    EXPECT_EQ(folders.first(), QCoreApplication::applicationDirPath());
    for (const QString& folder : folders)
        EXPECT_TRUE(QDir::isAbsolutePath(folder)) << folder.toStdString();
}

TEST(LibraryModuleTest, everyModuleIsBuiltBesideTheProgramWithItsFactory)
{
    // Each row pairs a module's name, without folder or ".so", with the function that module must
    // export. A new module needs its own row here.
    const struct
    {
        const char* name;
        const char* factory;
    } modules[] = {
        { "mervane-svg", kSvgFactory },
        { "mervane-raw", "mervaneCreateRawBackend" },
        { "mervane-jxl", "mervaneCreateJxlBackend" },
        { "mervane-heif", "mervaneCreateHeifBackend" },
        { "mervane-archive", "mervaneCreateArchiveBackend" },
    };
    for (const auto& module : modules) {
        // A good result has both a factory and an empty error, so the two are checked apart. The
        // loop carries on after a failure, so one run names each module that is broken.
        const auto opened = LibraryModule::openFrom(LibraryModule::searchFolders(), module.name, module.factory);
        EXPECT_TRUE(opened.factory) << module.name << ": " << opened.error.toStdString();
        EXPECT_TRUE(opened.error.isEmpty()) << module.name;
    }
}

TEST(LibraryModuleTest, aModuleThatCannotBeUsedGivesAMessageNamingIt)
{
    test::TempFolder folder;
    // The file has the right name but holds plain text. It is therefore found in the folder and
    // then refused by the loader, which is a different failure from a missing file.
    folder.write(QStringLiteral("mervane-damaged.so"), "not a shared object");
    const QStringList folders { folder.path() };

    const auto missing = LibraryModule::openFrom(folders, QStringLiteral("mervane-missing"), kSvgFactory);
    EXPECT_FALSE(missing.factory);
    // The caller passes the name without an ending, and the message shows the file looked for,
    // "mervane-missing.so", together with the folder that was searched.
    EXPECT_TRUE(missing.error.contains(QStringLiteral("mervane-missing.so"))) << missing.error.toStdString();
    EXPECT_TRUE(missing.error.contains(folder.path())) << missing.error.toStdString();

    const auto damaged = LibraryModule::openFrom(folders, QStringLiteral("mervane-damaged"), kSvgFactory);
    EXPECT_FALSE(damaged.factory);
    EXPECT_TRUE(damaged.error.contains(QStringLiteral("could not be loaded"))) << damaged.error.toStdString();

    // A real module asked for a function it does not have.
    const auto wrongEntry = LibraryModule::openFrom(
        LibraryModule::searchFolders(), QStringLiteral("mervane-svg"), "mervaneCreateSomethingElse");
    // Here the file itself loads and only the lookup of the function fails, so the message must
    // name the function.
    EXPECT_FALSE(wrongEntry.factory);
    EXPECT_TRUE(wrongEntry.error.contains(QStringLiteral("mervaneCreateSomethingElse")))
        << wrongEntry.error.toStdString();
}

TEST(LibraryModuleTest, eachFactoryOfAModuleIsAnsweredForItself)
{
    // Unlike openFrom(), open() takes no folder list, and isOpen() can be asked about its result
    // afterwards.
    const auto svg = LibraryModule::open(QStringLiteral("mervane-svg"), kSvgFactory);
    ASSERT_TRUE(svg.factory) << svg.error.toStdString();
    // The same module asked for a function it lacks: never the factory found before.
    const auto other = LibraryModule::open(QStringLiteral("mervane-svg"), "mervaneCreateSomethingElse");
    EXPECT_FALSE(other.factory);
    EXPECT_TRUE(other.error.contains(QStringLiteral("mervaneCreateSomethingElse"))) << other.error.toStdString();
    EXPECT_TRUE(LibraryModule::isOpen(QStringLiteral("mervane-svg")));
    // Asking again after the failed lookup gives the same pointer, so a wrong function name does
    // not disturb the module that is already open.
    EXPECT_EQ(LibraryModule::open(QStringLiteral("mervane-svg"), kSvgFactory).factory, svg.factory);
}

TEST(LibraryModuleTest, locatingAModuleDoesNotLoadIt)
{
    QString error;
    EXPECT_EQ(LibraryModule::locate(QStringLiteral("mervane-archive"), &error),
        QCoreApplication::applicationDirPath() + QStringLiteral("/mervane-archive.so"));
    // An empty path is how locate() reports that nothing was found; the reason goes into the error
    // string.
    EXPECT_TRUE(LibraryModule::locate(QStringLiteral("mervane-not-built"), &error).isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("mervane-not-built.so was not found"))) << error.toStdString();

    // A module no other test loads: a copy of the archive module under a name of its own.
    struct LocatedModuleFolder
    {
        // Declared as a member, the folder exists before the constructor body passes on its path
        // and is removed only after the destructor body has run.
        test::TempFolder folder;
        LocatedModuleFolder() { LibraryModule::useSearchFoldersForTests({ folder.path() }); }
        // Handing over an empty list ends the override. Doing it in a destructor covers the early
        // return of a failed ASSERT too, so later tests do not search a deleted folder.
        ~LocatedModuleFolder() { LibraryModule::useSearchFoldersForTests({}); }
    } located;
    const QString copy = located.folder.filePath(QStringLiteral("mervane-located.so"));
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/mervane-archive.so"), copy));
    EXPECT_EQ(LibraryModule::locate(QStringLiteral("mervane-located"), &error), copy);
    EXPECT_FALSE(LibraryModule::isOpen(QStringLiteral("mervane-located")));
    // On Linux this file lists what is mapped into the process. Looking for the path there checks
    // the loader itself, independently of what isOpen() keeps track of.
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains(QFile::encodeName(copy))) << "the located module was mapped";
}

TEST(LibraryModuleTest, relativeFoldersAreNeverSearched)
{
    // A module in the working folder must not be picked up through a relative folder.
    test::TempFolder folder;
    // The copy is a real module, so a search through "." would succeed in opening it and the last
    // expectation would fail.
    QFile::copy(LibraryModule::searchFolders().first() + QStringLiteral("/mervane-svg.so"),
        folder.filePath(QStringLiteral("mervane-svg.so")));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const auto opened
        = LibraryModule::openFrom({ QStringLiteral("."), QString() }, QStringLiteral("mervane-svg"), kSvgFactory);
    // The working folder belongs to the whole process, so it is put back before the result is
    // checked and before the temporary folder goes away.
    QDir::setCurrent(previous);
    EXPECT_FALSE(opened.factory);
}

TEST(LibraryModuleTest, aMissingModuleIsAnsweredTheSameWayEveryTime)
{
    const auto first = LibraryModule::open(QStringLiteral("mervane-not-built"), kSvgFactory);
    const auto second = LibraryModule::open(QStringLiteral("mervane-not-built"), kSvgFactory);
    EXPECT_FALSE(first.factory);
    EXPECT_FALSE(first.error.isEmpty());
    // A repeated failure must carry the full message again, not an empty or shortened one.
    EXPECT_EQ(first.error, second.error);
    EXPECT_FALSE(LibraryModule::isOpen(QStringLiteral("mervane-not-built")));

    // create() reports the failure of the module as a null object with the same error text that
    // open() gives.
    const auto made = LibraryModule::create<QObject>(QStringLiteral("mervane-not-built"), kSvgFactory);
    EXPECT_EQ(made.object, nullptr);
    EXPECT_EQ(made.error, first.error);
}

} // namespace
