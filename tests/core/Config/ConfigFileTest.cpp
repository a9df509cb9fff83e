/*
 * Checks where a configuration file is looked for and where a save ends up. ConfigFile turns a
 * name into a relative, a per-user and a local path; ConfigFileManager chooses between them and
 * writes. Reading prefers the per-user copy, while a save tries the path it was given and turns to
 * the per-user folder when that cannot be written. The returned path tells which file was used,
 * and an empty result means nothing was saved. Tests that write first point both folders at
 * temporary places, so real settings stay untouched.
 */
#include "core/Config/ConfigFile.h"
#include "core/Config/ConfigFileManager.h"
#include "tests/core/Config/ConfigTestFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

#include <boost/describe/class.hpp>

#include <limits>

namespace mervane::core::testrecords {

struct Tiny
{
    double Value = 1.5;
};
// Lists the members that can be found by name when the record is turned into JSON; a field added
// to Tiny has to be added here as well. The empty parentheses say that there is no base class.
BOOST_DESCRIBE_STRUCT(Tiny, (), (Value))

} // namespace mervane::core::testrecords

namespace {

using namespace mervane::core;
using mervane::test::ConfigRootGuard;
using mervane::test::ConfigTestFolders;
using mervane::test::LocalConfigGuard;
using mervane::test::ScopedEnv;
using mervane::test::TempFolder;

const QString settingsName = QStringLiteral("UserSettings.json");

struct RootCase
{
    const char* root; // nullptr: unset
    const char* expected; // "<cwd>" and "<xdg>" are replaced
};

// A trailing slash is not doubled, dot segments are resolved, and a relative root is taken from
// the current folder. Blank, empty and unset roots all fall back to XDG_CONFIG_HOME.
const RootCase rootCases[] = {
    { "/srv/cfg", "/srv/cfg/UserSettings.json" },
    { "/srv/cfg/", "/srv/cfg/UserSettings.json" },
    { "/srv/a/../cfg/./x", "/srv/cfg/x/UserSettings.json" },
    { "cfg", "<cwd>/cfg/UserSettings.json" },
    { "   ", "<xdg>/Mervane/Config/UserSettings.json" },
    { "", "<xdg>/Mervane/Config/UserSettings.json" },
    { nullptr, "<xdg>/Mervane/Config/UserSettings.json" },
};

TEST(ConfigFileTest, PerUserPathFollowsTheConfigRoot)
{
    TempFolder xdg;
    ScopedEnv xdgHome("XDG_CONFIG_HOME", xdg.path().toUtf8());
    for (const auto& c : rootCases) {
        // Lives for one row, so a root cannot leak into the next. An empty string and std::nullopt
        // are different inputs here: the first sets the variable to nothing, the second removes
        // it.
        ScopedEnv root("MERVANE_CONFIG_ROOT", c.root ? std::optional<QByteArray>(c.root) : std::nullopt);
        QString expected = QString::fromUtf8(c.expected);
        expected.replace(QStringLiteral("<cwd>"), QDir::currentPath());
        expected.replace(QStringLiteral("<xdg>"), xdg.path());
        EXPECT_EQ(ConfigFile(settingsName).RoamingConfigPath(), expected) << (c.root ? c.root : "(unset)");
    }
}

TEST(ConfigFileTest, PerUserFolderDefaultsToDotConfigInHome)
{
    // With both variables unset, only the home folder is left to build the path from. Nothing is
    // written there; the test just compares the path.
    ConfigRootGuard unset;
    ScopedEnv xdgHome("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(
        ConfigFile(settingsName).RoamingConfigPath(), QDir::homePath() + "/.config/Mervane/Config/UserSettings.json");
}

TEST(ConfigFileTest, RelativeAndEmptyNames)
{
    EXPECT_EQ(ConfigFile(settingsName).ConfigPath(), QStringLiteral("Mervane/Config/UserSettings.json"));
    // An empty name gives the folder itself, without a trailing slash.
    EXPECT_EQ(ConfigFile(QString()).ConfigPath(), QStringLiteral("Mervane/Config"));

    ConfigTestFolders folders;
    // An absolute name overrides every folder, so the three paths are the same.
    const ConfigFile absolute(QStringLiteral("/etc/elsewhere.json"));
    EXPECT_EQ(absolute.ConfigPath(), QStringLiteral("/etc/elsewhere.json"));
    EXPECT_EQ(absolute.RoamingConfigPath(), QStringLiteral("/etc/elsewhere.json"));
    EXPECT_EQ(absolute.LocalConfigPath(), QStringLiteral("/etc/elsewhere.json"));
}

TEST(ConfigFileTest, LocalFolderIsConfigBesideTheExecutable)
{
    // Passing std::nullopt leaves the local folder without a replacement, so the real place beside
    // the executable is seen.
    LocalConfigGuard besideTheExecutable(std::nullopt);
    EXPECT_EQ(ConfigFile(settingsName).LocalConfigPath(),
        QCoreApplication::applicationDirPath() + QStringLiteral("/Config/UserSettings.json"));
}

TEST(ConfigFileTest, JoinPath)
{
    EXPECT_EQ(ConfigFile::joinPath("a", "b"), QStringLiteral("a/b"));
    EXPECT_EQ(ConfigFile::joinPath("a/", "b"), QStringLiteral("a/b"));
    // An absolute second part replaces the first, and an empty part on either side adds no slash.
    EXPECT_EQ(ConfigFile::joinPath("a", "/b"), QStringLiteral("/b"));
    EXPECT_EQ(ConfigFile::joinPath("", "b"), QStringLiteral("b"));
    EXPECT_EQ(ConfigFile::joinPath("a", ""), QStringLiteral("a"));
}

TEST(ConfigFileTest, CurrentCopyPrefersThePerUserOne)
{
    ConfigTestFolders folders;
    const ConfigFile file(settingsName);
    EXPECT_EQ(file.TryGetCurrentUserConfigPath(), QString(""));
    // QString compares null and empty as equal, so the line above cannot tell them apart. Callers
    // get an empty string that is not null when there is no copy.
    EXPECT_FALSE(file.TryGetCurrentUserConfigPath().isNull());

    QDir().mkpath(folders.localFile(settingsName)); // a folder of that name is no copy
    EXPECT_EQ(file.TryGetCurrentUserConfigPath(), QString(""));
    QDir().rmdir(folders.localFile(settingsName));

    // The local copy is made first and found while it is alone; the per-user copy written
    // afterwards then has to take precedence over it.
    ConfigTestFolders::writeFile(folders.localFile(settingsName), "{}");
    EXPECT_EQ(file.TryGetCurrentUserConfigPath(), folders.localFile(settingsName));
    EXPECT_EQ(ConfigFileManager::ResolveDefaultConfigPath(file), folders.localFile(settingsName));

    ConfigTestFolders::writeFile(folders.userFile(settingsName), "{}");
    EXPECT_EQ(file.TryGetCurrentUserConfigPath(), folders.userFile(settingsName));
    EXPECT_EQ(ConfigFileManager::ResolveDefaultConfigPath(file), folders.userFile(settingsName));
}

TEST(ConfigFileTest, TheLocalFolderIsUsedOnlyWhenItAlreadyHoldsAConfigurationFile)
{
    // The checks build on each other: no local folder, then one without configuration, then one
    // with a configuration file, and last a per-user copy as well.
    ConfigTestFolders folders;
    const ConfigFile settings(settingsName);
    const ConfigFile bindings(QStringLiteral("keybindings.json"));
    const ConfigFile history(QStringLiteral("FileHistory.json"));

    // No local folder: the per-user path, and nothing is created.
    EXPECT_EQ(ConfigFileManager::ResolveDefaultConfigPath(settings), folders.userFile(settingsName));
    // Working out a path must have no side effects, so neither folder may appear.
    EXPECT_FALSE(QFileInfo::exists(folders.userFolder()));
    EXPECT_FALSE(QFileInfo::exists(folders.localFolder()));

    // A writable local folder (a build folder, a ~/.local/bin install, a run as root) is not enough,
    // and nothing is left there; the language files beside the executable are no configuration.
    ConfigTestFolders::writeFile(folders.localFile(QStringLiteral("Languages/en.json")), "{}");
    for (const ConfigFile& file : { settings, bindings, history })
        EXPECT_EQ(ConfigFileManager::GetConfigPath(file), folders.userFile(file.FileName()));
    EXPECT_FALSE(ConfigFileManager::LocalFolderHoldsConfiguration());
    // Only files directly in the folder are listed, so Languages/en.json does not count, but a
    // file left over from testing whether the folder is writable would.
    EXPECT_TRUE(QDir(folders.localFolder()).entryList(QDir::Files).isEmpty());

    // A portable install made on purpose: one configuration file there brings every file there.
    ConfigTestFolders::writeFile(folders.localFile(QStringLiteral("keybindings.json")), "{}");
    EXPECT_TRUE(ConfigFileManager::LocalFolderHoldsConfiguration());
    // Only keybindings.json exists there, yet the settings and the history follow it, so one
    // install keeps its files together.
    for (const ConfigFile& file : { settings, bindings, history })
        EXPECT_EQ(ConfigFileManager::GetConfigPath(file), folders.localFile(file.FileName()));

    // A per-user copy that exists is still read first.
    ConfigTestFolders::writeFile(folders.userFile(settingsName), "{}");
    EXPECT_EQ(ConfigFileManager::ResolveDefaultConfigPath(settings), folders.userFile(settingsName));
}

TEST(ConfigFileTest, SaveWritesTheGivenPathWhenItIsWritable)
{
    ConfigTestFolders folders;
    // The folder has to exist beforehand, because a save to a path in a missing folder goes
    // elsewhere.
    folders.makeLocalFolder();
    const ConfigFile file(settingsName);
    const QString target = folders.localFile(settingsName);
    const auto written
        = QCoro::waitFor(ConfigFileManager::SaveConfigFileAndReturnPathAsync(file, target, testrecords::Tiny {}));
    EXPECT_EQ(written, target);
    // The expected bytes fix the layout: two spaces of indentation and no newline at the end.
    EXPECT_EQ(ConfigTestFolders::readFile(target), QByteArray("{\n  \"Value\": 1.5\n}"));
    EXPECT_FALSE(QFileInfo::exists(folders.userFolder()));
}

TEST(ConfigFileTest, SaveWithoutPathChoosesOne)
{
    ConfigTestFolders folders;
    const ConfigFile file(settingsName);
    // Here std::nullopt means that no path was given and one is to be chosen. An empty string is a
    // given path that cannot be written.
    const auto written = ConfigFileManager::saveConfigFileAndReturnPath(file, std::nullopt, QByteArray("{}"));
    // No copy and no local folder: the per-user folder is created with its parents.
    EXPECT_EQ(written, folders.userFile(settingsName));
    EXPECT_EQ(ConfigTestFolders::readFile(folders.userFile(settingsName)), QByteArray("{}"));
}

TEST(ConfigFileTest, SaveToAMissingFolderFallsBackToThePerUserFolder)
{
    ConfigTestFolders folders;
    const ConfigFile file(settingsName);
    const QString missing = folders.temp().filePath(QStringLiteral("no/such/folder/UserSettings.json"));
    EXPECT_EQ(ConfigFileManager::saveConfigFileAndReturnPath(file, missing, QByteArray("{}")),
        folders.userFile(settingsName));
    // The missing folders are not created for the caller's path; only the per-user folder is made
    // on demand.
    EXPECT_FALSE(QFileInfo::exists(missing));

    // An empty path fails the probe the same way.
    EXPECT_EQ(ConfigFileManager::saveConfigFileAndReturnPath(file, QStringLiteral(""), QByteArray("{\n}")),
        folders.userFile(settingsName));
    // The second text differs from the first, so this shows that the second save really replaced
    // the file.
    EXPECT_EQ(ConfigTestFolders::readFile(folders.userFile(settingsName)), QByteArray("{\n}"));
}

TEST(ConfigFileTest, ConfigRootFolderIsCreatedByTheFirstSave)
{
    TempFolder temp;
    // None of the three levels exists. The local folder is missing too, so it cannot attract the
    // save.
    ConfigRootGuard root(temp.filePath(QStringLiteral("deep/er/cfg")));
    LocalConfigGuard local(temp.filePath(QStringLiteral("nolocal")));
    const ConfigFile file(settingsName);
    EXPECT_EQ(file.TryGetCurrentUserConfigPath(), QString(""));
    EXPECT_EQ(ConfigFileManager::saveConfigFileAndReturnPath(file, std::nullopt, QByteArray("{}")),
        temp.filePath(QStringLiteral("deep/er/cfg/UserSettings.json")));
}

TEST(ConfigFileTest, UnwritableRecordLeavesTheFileAsItWas)
{
    ConfigTestFolders folders;
    const ConfigFile file(settingsName);
    ConfigTestFolders::writeFile(folders.userFile(settingsName), "previous");
    testrecords::Tiny tiny;
    // JSON has no way to write NaN, so turning the record into text fails before the file is
    // touched.
    tiny.Value = std::numeric_limits<double>::quiet_NaN();
    const auto written = QCoro::waitFor(
        ConfigFileManager::SaveConfigFileAndReturnPathAsync(file, folders.userFile(settingsName), tiny));
    // Trying another folder would not help a record that cannot be written, so there is no path to
    // return.
    EXPECT_FALSE(written);
    EXPECT_EQ(ConfigTestFolders::readFile(folders.userFile(settingsName)), QByteArray("previous"));
}

TEST(ConfigFileTest, ReadOnlyPerUserFileIsNotReplaced)
{
    ConfigTestFolders folders;
    // A process such as one run as root can write to read-only files, and the permission set below
    // would then prove nothing.
    if (mervane::test::writesIgnorePermissions(folders.temp()))
        GTEST_SKIP() << "the process writes regardless of permissions";
    const ConfigFile file(settingsName);
    const QString target = folders.userFile(settingsName);
    ConfigTestFolders::writeFile(target, "kept");
    // Only the file is read-only, its folder is not. Replacing it by a rename would still work, so
    // the save has to respect the file's own permission.
    QFile::setPermissions(target, QFileDevice::ReadOwner);
    // The target already is the per-user file, which leaves no folder to fall back to.
    EXPECT_FALSE(ConfigFileManager::saveConfigFileAndReturnPath(file, target, QByteArray("{}")));
    EXPECT_EQ(ConfigTestFolders::readFile(target), QByteArray("kept"));
    // Write permission is given back before the temporary folder is removed.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(ConfigFileTest, ReadOnlyLocalFileTurnsToThePerUserFolder)
{
    ConfigTestFolders folders;
    if (mervane::test::writesIgnorePermissions(folders.temp()))
        GTEST_SKIP() << "the process writes regardless of permissions";
    const ConfigFile file(settingsName);
    const QString local = folders.localFile(settingsName);
    ConfigTestFolders::writeFile(local, "kept");
    QFile::setPermissions(local, QFileDevice::ReadOwner);
    // Unlike a read-only per-user file, a local one has somewhere to turn to: the text goes to the
    // per-user folder and the local file keeps its content.
    EXPECT_EQ(
        ConfigFileManager::saveConfigFileAndReturnPath(file, local, QByteArray("{}")), folders.userFile(settingsName));
    EXPECT_EQ(ConfigTestFolders::readFile(local), QByteArray("kept"));
    QFile::setPermissions(local, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(ConfigFileTest, WriteReplacesTheWholeFileAndLeavesNoTemporaryFile)
{
    ConfigTestFolders folders;
    folders.makeUserFolder();
    const QString target = folders.userFile(settingsName);
    // Much longer than the new text, so writing over it without cutting it off would leave a tail
    // of x behind the two new bytes.
    ConfigTestFolders::writeFile(target, QByteArray(4096, 'x'));
    EXPECT_EQ(JsonFileHelper::writeJsonText(target, QByteArray("{}")), JsonWriteResult::Written);
    EXPECT_EQ(ConfigTestFolders::readFile(target), QByteArray("{}"));
    // Hidden files are included, so a temporary left beside the target would show up as a second
    // entry.
    EXPECT_EQ(QDir(folders.userFolder()).entryList(QDir::Files | QDir::Hidden), QStringList { settingsName });
    EXPECT_EQ(JsonFileHelper::writeJsonText(QString(), QByteArray("{}")), JsonWriteResult::Failed);
    // An absent text fails even though the target can be written. It is not the same as an empty
    // text.
    EXPECT_EQ(JsonFileHelper::writeJsonText(target, std::nullopt), JsonWriteResult::Failed);
}

} // namespace
