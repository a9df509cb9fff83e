// The binding table and keybindings.json: defaults, reading, writing, the fallbacks.
#include "core/Keybindings/KeybindingManager.h"
#include "core/Keybindings/CommandNames.h"
#include "core/Keybindings/KeybindingFunctions.h"
#include "tests/core/Config/ConfigTestFolders.h"
#include "tests/support/AwaitTask.h"

#include <QFile>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace mervane::core;
using mervane::test::awaitTask;
using mervane::test::ConfigTestFolders;

namespace {

// Takes the static binding table through its whole cycle: it is filled from the defaults, a JSON
// text or a file, asked for commands by gesture, and written back as bytes that are compared
// exactly. The table and the resolved file path outlive a single test, so the fixture resets both
// before and after each one. Loading and saving are tasks, which awaitTask finishes before the
// next check looks at the table or the folders.
const QString fileName = QString::fromLatin1(KeybindingFunctions::FileName);

// A file that cannot be opened gives empty bytes, so the mistake shows up as a failed comparison
// with the written text.
QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(MERVANE_TEST_DATA_DIR "/keybindings/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Empty bytes mean that no table exists; a table without entries gives "{}" instead.
QByteArray currentText()
{
    const auto table = KeybindingManager::CustomShortcuts();
    return table ? KeybindingManager::fileText(*table) : QByteArray();
}

// The gesture text must be one that parse accepts, since the result is dereferenced unchecked. A
// gesture without a command gives a null QString, which equals the QString() in the checks.
QString commandOf(const char16_t* gesture)
{
    const CommandPtr command = KeybindingManager::commandFor(*KeyGesture::parse(gesture));
    return command ? command->Name() : QString();
}

class KeybindingManagerTest : public testing::Test
{
protected:
    KeybindingManagerTest()
    {
        KeybindingManager::resetState();
        KeybindingFunctions::forgetResolvedPath();
    }
    ~KeybindingManagerTest() override
    {
        KeybindingManager::resetState();
        KeybindingFunctions::forgetResolvedPath();
    }

    // Made before the constructor's body runs and destroyed after the destructor's, so the
    // manager's state is reset while the folders still exist.
    ConfigTestFolders folders;
};

TEST_F(KeybindingManagerTest, TheDefaultsBind72GesturesInTextOrderAndWriteByteExactly)
{
    EXPECT_FALSE(KeybindingManager::HasCustomShortcuts());
    KeybindingManager::SetDefaultKeybindings();
    const auto table = KeybindingManager::CustomShortcuts();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->size(), 72);
    const auto entries = table->entries();
    EXPECT_EQ(entries.front().first.toString(), QStringLiteral("F1"));
    EXPECT_EQ(entries.front().second->Name(), QStringLiteral("AboutWindow"));
    // Escape reaches the close request through the keyboard dispatch and not through the table, so
    // no default binds Close.
    for (const auto& entry : entries)
        EXPECT_NE(entry.second->Name(), QStringLiteral("Close"));
    // The bindings of commands that preview mode refuses are kept.
    EXPECT_EQ(commandOf(u"Ctrl+S"), QStringLiteral("Save"));
    EXPECT_EQ(commandOf(u"Ctrl+PageUp"), QStringLiteral("NextArchive"));
    EXPECT_EQ(commandOf(u"PageUp"), QStringLiteral("ScrollUp"));
    EXPECT_EQ(commandOf(u"Add"), QStringLiteral("ZoomIn"));
    EXPECT_EQ(commandOf(u"Escape"), QString());
    EXPECT_EQ(currentText(), fixture("default-bindings-written.json"));
}

TEST_F(KeybindingManagerTest, EqualGesturesBindTheLaterCommandAndWriteOneMember)
{
    // The two texts differ, so they are two JSON members, but both parse to Ctrl+E. The second
    // replaces the first one's command, and the written name is the gesture's own spelling.
    ASSERT_TRUE(KeybindingManager::UpdateKeybindings(R"({"Ctrl+E": "Next", "ctrl + e": "Prev"})"));
    EXPECT_EQ(currentText(), QByteArray("{\n  \"Ctrl+E\": \"Prev\"\n}"));
}

TEST_F(KeybindingManagerTest, SkipsInvalidGesturesUnknownNamesAndNullsAndDropsThemWhenWriting)
{
    // F9, F12 and F2 fall out because their command names do not resolve; "next" shows that letter
    // case counts there, unlike in gesture texts. "A+Ctrl" is kept as the gesture Ctrl without a
    // key, and the 1 in "Ctrl+1" is a key number, hence Ctrl+Cancel below.
    ASSERT_TRUE(KeybindingManager::UpdateKeybindings(R"({
        "F9": "NoSuchCommand", "F8": null, "Esc": "Close", "Ctrl+": "Next", "": "Next",
        "F12": "OpenFolder", "A+Ctrl": "Next", "None": "Prev", "Ctrl++": "ZoomIn", "Ctrl+1": "Last",
        "F2": "next"
    })"));
    EXPECT_EQ(currentText(),
        QByteArray("{\n  \"Ctrl\": \"Next\",\n  \"None\": \"Prev\",\n  \"Ctrl+OemPlus\": \"ZoomIn\",\n"
                   "  \"Ctrl+Cancel\": \"Last\"\n}"));
}

TEST_F(KeybindingManagerTest, UpdatingAddsToTheTableAndAMalformedTextChangesNothing)
{
    KeybindingManager::SetDefaultKeybindings();
    // D has a default binding and only changes its command, while F9 is new: 72 + 1 = 73.
    ASSERT_TRUE(KeybindingManager::UpdateKeybindings(R"({"D": "Last", "F9": "Next"})"));
    EXPECT_EQ(KeybindingManager::CustomShortcuts()->size(), 73);
    EXPECT_EQ(commandOf(u"D"), QStringLiteral("Last"));
    const QByteArray before = currentText();
    // A value that is no string refuses the whole text. Comparing the written bytes would also
    // reveal a changed order, which the size alone would not.
    EXPECT_FALSE(KeybindingManager::UpdateKeybindings("{\"D\": 5}"));
    EXPECT_EQ(currentText(), before);
}

TEST_F(KeybindingManagerTest, AnEmptyTableIsWrittenAsEmptyObject)
{
    // Reads as an object without members, so the update succeeds and creates a table. An empty
    // table is not the same state as no table.
    ASSERT_TRUE(KeybindingManager::UpdateKeybindings("null"));
    ASSERT_TRUE(KeybindingManager::HasCustomShortcuts());
    EXPECT_EQ(currentText(), QByteArray("{}"));
}

TEST_F(KeybindingManagerTest, LoadsTheDefaultsForAMissingOrBlankFile)
{
    EXPECT_EQ(awaitTask(KeybindingManager::LoadKeybindings()), KeybindingsLoadOutcome::Defaults);
    EXPECT_EQ(KeybindingManager::CustomShortcuts()->size(), 72);

    // Drops the table of the first load, so the 72 entries checked below can only come from the
    // second.
    KeybindingManager::resetState();
    ConfigTestFolders::writeFile(folders.userFile(fileName), " \r\n\t ");
    EXPECT_EQ(awaitTask(KeybindingManager::LoadKeybindings()), KeybindingsLoadOutcome::Defaults);
    EXPECT_EQ(KeybindingManager::CustomShortcuts()->size(), 72);
}

TEST_F(KeybindingManagerTest, AFifoInPlaceOfTheFileIsNeverOpened)
{
    folders.makeUserFolder();
    const QString path = folders.userFile(fileName);
    // Opening a FIFO for reading waits until a writer appears, so a load that opened it would hang
    // here. Mode 0600 grants the owner access, so permissions are not what keeps it closed.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(awaitTask(KeybindingManager::LoadKeybindings()), KeybindingsLoadOutcome::Defaults);
    EXPECT_EQ(KeybindingManager::CustomShortcuts()->size(), 72);
    awaitTask(KeybindingManager::UpdateKeyBindingsFile());
    EXPECT_FALSE(QFileInfo(path).isFile());
}

TEST_F(KeybindingManagerTest, LoadsAHandEditedFile)
{
    // Both the byte order mark and the trailing comma are accepted.
    ConfigTestFolders::writeFile(
        folders.userFile(fileName), "\xEF\xBB\xBF{\"Ctrl+Right\": \"Next\", \"D\": \"Save\",}");
    EXPECT_EQ(awaitTask(KeybindingManager::LoadKeybindings()), KeybindingsLoadOutcome::FromFile);
    // A file replaces the defaults and does not add to them: Right, which they bind to Next, has
    // no command below.
    EXPECT_EQ(KeybindingManager::CustomShortcuts()->size(), 2);
    EXPECT_EQ(commandOf(u"Ctrl+Right"), QStringLiteral("Next"));
    EXPECT_EQ(commandOf(u"D"), QStringLiteral("Save"));
    EXPECT_EQ(commandOf(u"Right"), QString());
}

TEST_F(KeybindingManagerTest, AMalformedFileGivesTheDefaultsAndIsKeptBeforeItIsOverwritten)
{
    const QString path = folders.userFile(fileName);
    // The trailing comma alone would be accepted; the comment is what makes the text malformed.
    const QByteArray malformed = "{\"D\": \"Next\", // my comment\n}";
    ConfigTestFolders::writeFile(path, malformed);
    EXPECT_EQ(awaitTask(KeybindingManager::LoadKeybindings()), KeybindingsLoadOutcome::DefaultsForUnusableFile);
    EXPECT_EQ(KeybindingManager::CustomShortcuts()->size(), 72);
    // The copy must exist right after loading, before any save, and the file itself must still be
    // untouched.
    EXPECT_EQ(ConfigTestFolders::readFile(path + QStringLiteral(".bak")), malformed);
    EXPECT_EQ(ConfigTestFolders::readFile(path), malformed);

    // From here on the copy alone holds the user's text, so this save must not replace it with the
    // defaults.
    awaitTask(KeybindingManager::UpdateKeyBindingsFile());
    EXPECT_EQ(ConfigTestFolders::readFile(path), fixture("default-bindings-written.json"));
    EXPECT_EQ(ConfigTestFolders::readFile(path + QStringLiteral(".bak")), malformed);
}

TEST_F(KeybindingManagerTest, SavesTheTableAndFixesThePathAtTheFirstSave)
{
    const QString path = folders.userFile(fileName);
    ConfigTestFolders::writeFile(path, "{\"Shift+D\": \"Last\", \"Ctrl+S\": \"Save\"}");
    awaitTask(KeybindingManager::LoadKeybindings());
    // Loading found and read the file, yet the path stays unset until something is saved.
    EXPECT_EQ(KeybindingFunctions::CurrentKeybindingsPath(), QString());

    KeybindingManager::bind(*KeyGesture::parse(u"F9"), CommandNames::resolve(u"Next"));
    awaitTask(KeybindingManager::UpdateKeyBindingsFile());
    EXPECT_EQ(KeybindingFunctions::CurrentKeybindingsPath(), path);
    EXPECT_EQ(ConfigTestFolders::readFile(path),
        QByteArray("{\n  \"Shift+D\": \"Last\",\n  \"Ctrl+S\": \"Save\",\n  \"F9\": \"Next\"\n}"));

    // An unbound gesture leaves a place that the next binding takes.
    EXPECT_TRUE(KeybindingManager::unbind(*KeyGesture::parse(u"Shift+D")));
    KeybindingManager::bind(*KeyGesture::parse(u"F10"), CommandNames::resolve(u"Prev"));
    awaitTask(KeybindingManager::UpdateKeyBindingsFile());
    // Shift+D stood first, so F10 is written first and not after F9.
    EXPECT_EQ(ConfigTestFolders::readFile(path),
        QByteArray("{\n  \"F10\": \"Prev\",\n  \"Ctrl+S\": \"Save\",\n  \"F9\": \"Next\"\n}"));
}

TEST_F(KeybindingManagerTest, WritesNothingWhileNoTableExists)
{
    // The fixture's reset has left no table, so a file may appear in neither of the two folders.
    awaitTask(KeybindingManager::UpdateKeyBindingsFile());
    EXPECT_FALSE(QFile::exists(folders.userFile(fileName)));
    EXPECT_FALSE(QFile::exists(folders.localFile(fileName)));
}

TEST_F(KeybindingManagerTest, FallsBackToThePerUserFolderWhenAccessIsRefused)
{
    // With such rights the write to the read-only file would succeed and the fallback would never
    // be reached.
    if (mervane::test::writesIgnorePermissions(folders.temp()))
        GTEST_SKIP() << "runs with rights that ignore file permissions";
    const QString local = folders.localFile(fileName);
    ConfigTestFolders::writeFile(local, "{}");
    QFile::setPermissions(local, QFileDevice::ReadOwner);
    KeybindingManager::SetDefaultKeybindings();
    awaitTask(KeybindingManager::UpdateKeyBindingsFile());
    // The path still names the local file although the bytes went to the per-user folder: falling
    // back does not change the resolved path.
    EXPECT_EQ(KeybindingFunctions::CurrentKeybindingsPath(), local);
    EXPECT_EQ(ConfigTestFolders::readFile(local), QByteArray("{}"));
    EXPECT_EQ(ConfigTestFolders::readFile(folders.userFile(fileName)), fixture("default-bindings-written.json"));
    QFile::setPermissions(local, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(KeybindingManagerTest, AnUnreadableFileThatCannotBeKeptIsNeverOverwritten)
{
    if (mervane::test::writesIgnorePermissions(folders.temp()))
        GTEST_SKIP() << "runs with rights that ignore file permissions";
    const QString path = folders.userFile(fileName);
    ConfigTestFolders::writeFile(path, "{\"D\": \"Next\"}");
    // Write-only: the file can be neither read nor copied to a backup, but a save could still
    // overwrite it. That is the case in which saving has to be suspended.
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    EXPECT_EQ(awaitTask(KeybindingManager::LoadKeybindings()), KeybindingsLoadOutcome::DefaultsForUnusableFile);
    EXPECT_EQ(KeybindingManager::CustomShortcuts()->size(), 72);
    EXPECT_TRUE(KeybindingManager::isSavingSuspended());
    awaitTask(KeybindingManager::UpdateKeyBindingsFile());
    // Reading must be allowed again before the check below can see the content.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(ConfigTestFolders::readFile(path), QByteArray("{\"D\": \"Next\"}"));
}

TEST_F(KeybindingManagerTest, ReadsAndWritesInTheConfigRootFolder)
{
    const QString path = folders.userFile(fileName);
    KeybindingManager::SetDefaultKeybindings();
    awaitTask(KeybindingManager::UpdateKeyBindingsFile());
    EXPECT_EQ(KeybindingFunctions::CurrentKeybindingsPath(), path);
    const QByteArray written = ConfigTestFolders::readFile(path);
    EXPECT_FALSE(written.startsWith("\xEF\xBB\xBF"));
    // The defaults are full of gestures such as Ctrl+S, so an escaped plus would show up here.
    EXPECT_FALSE(written.contains("\\u002B"));
    const KeybindingsFileRead read = KeybindingFunctions::readKeyBindingsFile();
    EXPECT_EQ(read.status, KeybindingsFileRead::Status::Read);
    EXPECT_EQ(read.bytes, written);
}

} // namespace
