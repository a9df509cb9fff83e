/*
 * Exercises file associations on Linux from the text of a mimeapps.list up to the service that
 * edits it, then the runner that finds and starts programs. The service tests build an XDG folder
 * tree in a temporary home, let the service register types there, and read back the desktop entry
 * and the list it wrote. Where the desktop's own tools are installed, they are asked to confirm
 * the result; without them those checks are skipped and the rest still runs.
 */
#include "core-linux/MimeAppsList.h"
#include "core-linux/ProcessCommandRunner.h"
#include "core-linux/XdgFileAssociationService.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace mervane;
using platform::MimeAppsList;
using platform::XdgFileAssociationService;

namespace {

// Serves both as the file name under applications/ and as the value written in mimeapps.list, so
// the two must stay the same text.
const QString MervaneDesktopId = QStringLiteral("org.mervane.Mervane.desktop");

// The folder names are part of the tests' contract: they write and read "config/mimeapps.list",
// "data/applications/" and "system/applications/" by path. currentDesktops is left alone, so a
// test that wants a desktop's own list sets it afterwards.
XdgFileAssociationService::Folders xdgFoldersIn(const test::TempFolder& home)
{
    XdgFileAssociationService::Folders folders;
    folders.configHome = home.makeDir(QStringLiteral("config"));
    folders.dataHome = home.makeDir(QStringLiteral("data"));
    folders.dataDirs = { home.makeDir(QStringLiteral("system")) };
    folders.configDirs = { home.makeDir(QStringLiteral("etc")) };
    return folders;
}

// What the desktop's own tool reports as the default program of a type on these folders; empty when
// the tool is not installed.
QString xdgMimeDefault(const XdgFileAssociationService::Folders& folders, const QString& home, const QString& type)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (tool.isEmpty())
        return {};
    // Starts out empty instead of copying the test's environment, so the session's own XDG folders
    // and current desktop cannot influence the answer.
    QProcessEnvironment environment;
    // xdg-mime is a shell script and needs PATH to find the commands it calls.
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folders.configHome);
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), folders.configDirs.join(QLatin1Char(':')));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folders.dataHome);
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), folders.dataDirs.join(QLatin1Char(':')));
    QProcess query;
    query.setProcessEnvironment(environment);
    query.start(tool, { QStringLiteral("query"), QStringLiteral("default"), type });
    // After 30 seconds a text that is no desktop id is returned, so a hanging tool shows up as a
    // failed comparison and not as a type without a default.
    if (!query.waitForFinished(30000))
        return QStringLiteral("(no answer)");
    return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}

} // namespace

// One leading dot is dropped and the case is kept. "..jpg" still has a dot after that and is
// refused, as are slashes, blanks and line breaks, which could otherwise reach a path or a line of
// the list.
TEST(XdgAssociationTest, ExtensionsAreLettersAndDigitsOnly)
{
    const std::vector<std::pair<QString, std::optional<QString>>> cases {
        { QStringLiteral(".jpg"), QStringLiteral("jpg") },
        { QStringLiteral("JPG"), QStringLiteral("JPG") },
        { QStringLiteral("..jpg"), std::nullopt },
        { QStringLiteral(".j/../x"), std::nullopt },
        { QStringLiteral(".jp g"), std::nullopt },
        { QStringLiteral(""), std::nullopt },
        { QStringLiteral(".jpg\n[Default]"), std::nullopt },
        { QStringLiteral(".3fr"), QStringLiteral("3fr") },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(XdgFileAssociationService::normalizedExtension(text), expected) << text.toStdString();
    EXPECT_EQ(XdgFileAssociationService::mimeTypeFor(QStringLiteral(".jpg")), QStringLiteral("image/jpeg"));
    EXPECT_EQ(XdgFileAssociationService::mimeTypeFor(QStringLiteral("png")), QStringLiteral("image/png"));
    // A well-formed extension of unknown type gives an empty name, not an error, so callers have
    // to test for it.
    EXPECT_TRUE(XdgFileAssociationService::mimeTypeFor(QStringLiteral(".nosuchtype")).isEmpty());
}

// Adding and then removing our id must give back the starting text to the character, including the
// comment, the blank line and the section without entries.
TEST(XdgAssociationTest, MimeAppsListKeepsWhatIsNotOurs)
{
    MimeAppsList list(QStringLiteral("# mine\n[Default Applications]\nimage/png=other.desktop;\n\n"
                                     "[Added Associations]\nimage/jpeg=other.desktop;\n[Removed Associations]\n"));
    list.setDefault(QStringLiteral("image/jpeg"), MervaneDesktopId);
    // The second call must change nothing: a repeated registration may not list the id twice.
    list.setDefault(QStringLiteral("image/jpeg"), MervaneDesktopId);
    EXPECT_EQ(list.entries(QStringLiteral("Default Applications"), QStringLiteral("image/jpeg")),
        QStringList { MervaneDesktopId });
    // Ours goes in front of the program already there. The outer parentheses keep the comma
    // between the braces from splitting the macro's arguments.
    EXPECT_EQ(list.entries(QStringLiteral("Added Associations"), QStringLiteral("image/jpeg")),
        (QStringList { MervaneDesktopId, QStringLiteral("other.desktop") }));
    // The default line held just our id and disappears with it; the added line keeps
    // other.desktop.
    list.remove(QStringLiteral("image/jpeg"), MervaneDesktopId);
    EXPECT_EQ(list.text(),
        QStringLiteral("# mine\n[Default Applications]\nimage/png=other.desktop;\n\n"
                       "[Added Associations]\nimage/jpeg=other.desktop;\n[Removed Associations]\n"));
    // With no text to start from, both sections are created, a blank line between them. The single
    // arg call fills both %1 places.
    MimeAppsList empty;
    empty.setDefault(QStringLiteral("image/png"), MervaneDesktopId);
    EXPECT_EQ(empty.text(),
        QStringLiteral("[Default Applications]\nimage/png=%1;\n\n[Added Associations]\nimage/png=%1;\n")
            .arg(MervaneDesktopId));
}

// Follows one service through its whole cycle on the same files; the steps build on each other, so
// their order matters.
TEST(XdgAssociationTest, RegisterUnregisterAndTestOnATemporaryHome)
{
    test::TempFolder home;
    const XdgFileAssociationService::Folders folders = xdgFoldersIn(home);
    // PNG starts out belonging to another viewer, so registering it has to displace an existing
    // default, whereas JPEG has none.
    home.write(QStringLiteral("config/mimeapps.list"), "[Default Applications]\nimage/png=viewer.desktop;\n");
    // The blank in the path forces the quotes that the Exec check below looks for.
    XdgFileAssociationService service(folders, QStringLiteral("/opt/my apps/mervane"), MervaneDesktopId);

    EXPECT_FALSE(test::awaitTask(service.IsFileAssociated(QStringLiteral(".jpg"))));
    EXPECT_TRUE(test::awaitTask(service.RegisterFileAssociation(QStringLiteral(".jpg"), QStringLiteral("JPEG"))));
    EXPECT_TRUE(test::awaitTask(service.RegisterFileAssociation(QStringLiteral("png"), QStringLiteral("PNG"))));
    EXPECT_TRUE(test::awaitTask(service.IsFileAssociated(QStringLiteral("jpg"))));
    // ".jpe" was not registered itself; it counts as associated because it shares image/jpeg with
    // ".jpg". Associations belong to the MIME type, not to the extension.
    EXPECT_TRUE(test::awaitTask(service.IsFileAssociated(QStringLiteral(".jpe"))));
    const bool haveXdgMime = !QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty();
    if (haveXdgMime) {
        EXPECT_EQ(xdgMimeDefault(folders, home.path(), QStringLiteral("image/jpeg")), MervaneDesktopId);
    }
    EXPECT_FALSE(test::awaitTask(service.RegisterFileAssociation(QStringLiteral("../x"), QStringLiteral("bad"))));

    // Not installed: a desktop entry for the running executable stands for the program.
    const QByteArray entry = home.read(QStringLiteral("data/applications/") + MervaneDesktopId);
    EXPECT_TRUE(entry.contains("Exec=\"/opt/my apps/mervane\" %f\n"));
    EXPECT_TRUE(entry.contains("image/jpeg;"));
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!validator.isEmpty()) {
        QProcess validate;
        validate.start(validator, { home.filePath(QStringLiteral("data/applications/") + MervaneDesktopId) });
        ASSERT_TRUE(validate.waitForFinished(30000));
        // The validator's output becomes the failure message, so a rejected entry explains itself.
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();
    }

    EXPECT_TRUE(test::awaitTask(service.UnregisterFileAssociation(QStringLiteral(".jpg"))));
    EXPECT_FALSE(test::awaitTask(service.IsFileAssociated(QStringLiteral(".jpg"))));
    // Giving up JPEG must leave the PNG association in place.
    EXPECT_TRUE(test::awaitTask(service.IsFileAssociated(QStringLiteral(".png"))));
    // Without a default, the tool falls back to any desktop entry that lists the type (ours lists
    // JPEG), so only the type still associated is asked about.
    if (haveXdgMime) {
        EXPECT_EQ(xdgMimeDefault(folders, home.path(), QStringLiteral("image/png")), MervaneDesktopId);
    }
    const QByteArray list = home.read(QStringLiteral("config/mimeapps.list"));
    // Searches the whole file, so the type has to be gone from the added associations as well as
    // from the defaults.
    EXPECT_FALSE(list.contains("image/jpeg"));
    // The id directly after "=" shows that ours is first, ahead of whatever else the line may
    // hold.
    EXPECT_TRUE(list.contains("image/png=" + MervaneDesktopId.toUtf8() + ";"));
    // Never registered: nothing to remove, no failure.
    EXPECT_TRUE(test::awaitTask(service.UnregisterFileAssociation(QStringLiteral(".gif"))));
}

// The program's own entry claims pictures and comic books only; a disc image or an archive becomes
// the program's when the user associates it, through the user's defaults and added associations.
TEST(XdgAssociationTest, ArchivesAreAssociatedOnlyWhenTheUserAsks)
{
    test::TempFolder home;
    const XdgFileAssociationService::Folders folders = xdgFoldersIn(home);
    // An executable that exists: the desktop's tool skips entries whose program is missing.
    XdgFileAssociationService service(folders, QCoreApplication::applicationFilePath(), MervaneDesktopId);
    const QString discImage = XdgFileAssociationService::mimeTypeFor(QStringLiteral("iso"));
    const QString zip = XdgFileAssociationService::mimeTypeFor(QStringLiteral("zip"));
    // An empty type would turn the searches below into a search for nothing or for a lone
    // semicolon, which says nothing about the entry.
    ASSERT_FALSE(discImage.isEmpty());
    ASSERT_FALSE(zip.isEmpty());

    ASSERT_TRUE(service.registerExtension(QStringLiteral(".cbz")));
    const QByteArray entry = home.read(QStringLiteral("data/applications/") + MervaneDesktopId);
    EXPECT_TRUE(entry.contains(XdgFileAssociationService::mimeTypeFor(QStringLiteral("cbz")).toUtf8() + ';'));
    EXPECT_FALSE(entry.contains(discImage.toUtf8())) << entry.toStdString();
    // The semicolon ends the list element, so a longer type name that merely begins with the zip
    // type does not count as a match.
    EXPECT_FALSE(entry.contains(zip.toUtf8() + ';')) << entry.toStdString();
    // Registering comic books wrote the entry but must not have taken disc images along.
    EXPECT_FALSE(service.isAssociated(QStringLiteral(".iso")));

    ASSERT_TRUE(service.registerExtension(QStringLiteral(".iso")));
    EXPECT_TRUE(service.isAssociated(QStringLiteral(".iso")));
    const QByteArray list = home.read(QStringLiteral("config/mimeapps.list"));
    EXPECT_TRUE(list.contains(discImage.toUtf8() + '=' + MervaneDesktopId.toUtf8() + ';')) << list.toStdString();
    if (!QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()) {
        EXPECT_EQ(xdgMimeDefault(folders, home.path(), discImage), MervaneDesktopId);
    }
}

// An entry found in the system data folder makes a private copy needless. Afterwards a list named
// after the current desktop outranks the general one, even though that still names our id.
TEST(XdgAssociationTest, AnInstalledEntryIsUsedAndADesktopListDecidesFirst)
{
    test::TempFolder home;
    XdgFileAssociationService::Folders folders = xdgFoldersIn(home);
    folders.currentDesktops = { QStringLiteral("gnome") };
    // A bare header is enough here: the test depends on the file being present under the id, not
    // on its contents.
    home.write(QStringLiteral("system/applications/") + MervaneDesktopId, "[Desktop Entry]\n");
    XdgFileAssociationService service(folders, QStringLiteral("/usr/bin/mervane"), MervaneDesktopId);
    ASSERT_TRUE(service.registerExtension(QStringLiteral(".gif")));
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("data/applications/") + MervaneDesktopId)));
    EXPECT_TRUE(service.isAssociated(QStringLiteral(".gif")));
    // Written after the service has already answered once, so the changed answer below also shows
    // that the lists are read anew and not remembered.
    home.write(QStringLiteral("config/gnome-mimeapps.list"), "[Default Applications]\nimage/gif=other.desktop;\n");
    EXPECT_FALSE(service.isAssociated(QStringLiteral(".gif")));
}

// A plain path stays bare. A blank, dollar or quote puts the whole argument in double quotes, with
// a backslash before the dollar and the inner quote. A percent sign is doubled, since a single one
// starts a field code such as %f.
TEST(XdgAssociationTest, ExecArgumentsAreQuoted)
{
    EXPECT_EQ(XdgFileAssociationService::quoteExecArgument(QStringLiteral("/usr/bin/mervane")),
        QStringLiteral("/usr/bin/mervane"));
    EXPECT_EQ(XdgFileAssociationService::quoteExecArgument(QStringLiteral("/a b/$x\"y")),
        QStringLiteral("\"/a b/\\$x\\\"y\""));
    EXPECT_EQ(XdgFileAssociationService::quoteExecArgument(QStringLiteral("/a/100%")), QStringLiteral("/a/100%%"));
    // The string escapes come on top: each backslash of the quoting is written twice.
    const std::optional<QString> entry
        = XdgFileAssociationService::desktopEntryText(QStringLiteral("/a b/$x\"y"), { QStringLiteral("image/png") });
    ASSERT_TRUE(entry);
    // Quoting yields "/a b/\$x\"y" and the string escape then doubles both backslashes: "/a
    // b/\\$x\\"y". The leading line break in the search pins Exec to the start of a line, and %f
    // stays outside the quotes so that it is still expanded.
    EXPECT_TRUE(entry->contains(QStringLiteral("\nExec=\"/a b/\\\\$x\\\\\"y\" %f\n"))) << entry->toStdString();
}

TEST(XdgAssociationTest, EveryValueWrittenIsEscapedAndControlCharactersAreRefused)
{
    // A folder name with a line break would have started a line of its own ("Exec=" run by the desktop).
    for (const char* path : { "/tmp/evil\nExec=sh -c boom/mervane", "/tmp/cr\rmervane", "/tmp/tab\tmervane",
             "/tmp/nel\xc2\x85mervane", "/tmp/ls\xe2\x80\xa8mervane" }) {
        // A fresh home for each path, so files from one round cannot affect the checks of the
        // next.
        test::TempFolder home;
        const XdgFileAssociationService::Folders folders = xdgFoldersIn(home);
        XdgFileAssociationService service(folders, QString::fromUtf8(path), MervaneDesktopId);
        EXPECT_FALSE(test::awaitTask(service.RegisterFileAssociation(QStringLiteral(".jpg"), QStringLiteral("JPEG"))))
            << path;
        EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("data/applications/") + MervaneDesktopId))) << path;
        // The refusal has to come before either file is written; otherwise the list could name an
        // entry that does not exist.
        EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("config/mimeapps.list")))) << path;
        // No types are passed, so the path alone must be the reason for refusing.
        EXPECT_FALSE(XdgFileAssociationService::desktopEntryText(QString::fromUtf8(path), {})) << path;
    }

    // A backslash, a semicolon and a leading blank in a list value.
    MimeAppsList list;
    // The id holds one semicolon and one backslash. In the file each gets a backslash in front,
    // because a bare semicolon would end the element and split the id in two.
    ASSERT_TRUE(list.setDefault(QStringLiteral("image/png"), QStringLiteral("odd;name\\x.desktop")));
    EXPECT_EQ(list.text(),
        QStringLiteral("[Default Applications]\nimage/png=odd\\;name\\\\x.desktop;\n\n"
                       "[Added Associations]\nimage/png=odd\\;name\\\\x.desktop;\n"));
    EXPECT_EQ(list.entries(QStringLiteral("Default Applications"), QStringLiteral("image/png")),
        QStringList { QStringLiteral("odd;name\\x.desktop") });
    // Kept to show that a refused call leaves the list as it was. The three calls below try a line
    // break in the id, a line break in the type, and an equals sign in the type, which would move
    // the border between key and value.
    const QString before = list.text();
    EXPECT_FALSE(list.setDefault(QStringLiteral("image/png"), QStringLiteral("a.desktop\n[Default Applications]")));
    EXPECT_FALSE(list.setDefault(QStringLiteral("image/png\nx-scheme-handler/http"), MervaneDesktopId));
    EXPECT_FALSE(list.setDefault(QStringLiteral("image/png=x"), MervaneDesktopId));
    EXPECT_EQ(list.text(), before);

    // What is written reads back as a valid entry.
    test::TempFolder home;
    const XdgFileAssociationService::Folders folders = xdgFoldersIn(home);
    // Backslash, blanks and semicolon together send the path through both the quoting and the
    // string escapes. The program itself is not created; the validator judges the text of the
    // entry.
    XdgFileAssociationService service(folders, home.filePath(QStringLiteral("my \\ apps;x/mervane")), MervaneDesktopId);
    ASSERT_TRUE(service.registerExtension(QStringLiteral(".png")));
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!validator.isEmpty()) {
        QProcess validate;
        validate.start(validator, { home.filePath(QStringLiteral("data/applications/") + MervaneDesktopId) });
        ASSERT_TRUE(validate.waitForFinished(30000));
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();
    }
}

TEST(ProcessCommandRunnerTest, ProgramsComeOnlyFromAbsoluteSearchFolders)
{
    test::TempFolder folder;
    const QString tool = folder.write(QStringLiteral("bin/tool"), "#!/bin/sh\n");
    // The search looks for an executable file, so the owner's execute bit is set explicitly.
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::ExeOwner);
    const QString bin = folder.filePath(QStringLiteral("bin"));
    EXPECT_EQ(platform::ProcessCommandRunner::findIn(QStringLiteral("tool"), bin), tool);
    // Relative and empty entries (the working directory) are never searched.
    EXPECT_TRUE(platform::ProcessCommandRunner::findIn(QStringLiteral("tool"), QStringLiteral(".:bin::")).isEmpty());
    EXPECT_TRUE(platform::ProcessCommandRunner::findIn(QStringLiteral("bin/tool"), bin).isEmpty());
    // An absolute program path is taken as it is, even with no search folders.
    EXPECT_EQ(platform::ProcessCommandRunner::findIn(tool, QString()), tool);
}

// The two limits are in milliseconds: 30000 leaves ample time for the talkative program, while 300
// cuts off a sleep of 30 seconds.
TEST(ProcessCommandRunnerTest, OutputIsDrainedAndALongRunIsStopped)
{
    platform::ProcessCommandRunner runner;
    if (runner.find(QStringLiteral("sh")).isEmpty())
        GTEST_SKIP() << "no sh";
    // More than a pipe holds: the program would block if nobody read.
    const platform::CommandResult talkative = runner.run(
        QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("head -c 300000 /dev/zero; exit 3") }, 30000);
    EXPECT_TRUE(talkative.started);
    // The code 3 comes from the shell after head has finished, so it also shows that the process
    // ran to its end after all its output was taken.
    EXPECT_EQ(talkative.exitCode, 3);
    EXPECT_EQ(talkative.output.size(), 300000);
    const platform::CommandResult slow
        = runner.run(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("sleep 30") }, 300);
    EXPECT_TRUE(slow.timedOut);
    EXPECT_FALSE(slow.succeeded());
    // A missing program is reported through started, which tells it apart from one that ran and
    // failed.
    EXPECT_FALSE(runner.run(QStringLiteral("no-such-program-here"), {}, 1000).started);
}
