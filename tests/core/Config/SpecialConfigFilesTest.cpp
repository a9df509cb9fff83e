/*
 * Checks that loading and saving configuration cope with paths that are not plain files: FIFOs,
 * devices, links and files that are too large. Each test puts such an entry where a configuration
 * file belongs, runs a load or save, and then checks that the entry is still of the same kind and
 * that nothing was written or left behind. Saves go through the static SettingsManager state, so
 * the fixture resets the path and fills in defaults first.
 */
#include "core/Config/ConfigFileManager.h"
#include "core/Config/SettingsManager.h"
#include "core/Config/SettingsWindowConfig.h"
#include "core/FileHandling/FileHelper.h"
#include "core/Infrastructure/InputLimits.h"
#include "tests/core/Config/ConfigTestFolders.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/WarningLog.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

namespace {

using namespace mervane::core;
using namespace mervane::test;

const QString settingsName = QStringLiteral("UserSettings.json");

class SpecialConfigFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        SettingsManager::configFile().ResolvedPath.reset();
        // Most tests save without loading first, so there must be settings to write.
        SettingsManager::SetDefaults();
        // The tests create links and special files directly in this folder, which therefore has to
        // exist.
        folders.makeUserFolder();
    }

    QString settingsFile() const { return folders.userFile(settingsName); }
    // A save that must end (it may not block on a FIFO) and write nothing.
    void expectRefusedSave(const QString& fifo = {})
    {
        // Must exist before the save starts, so that blocking on the FIFO can be detected. Without
        // an argument it gets a path at which the tests create nothing.
        const FifoRelease release(fifo.isEmpty() ? folders.temp().filePath(QStringLiteral("none")) : fifo);
        EXPECT_FALSE(QCoro::waitFor(SettingsManager::SaveSettingsAsync()));
        EXPECT_FALSE(release.released()) << "the save blocked on the FIFO";
    }

    ConfigTestFolders folders;
};

TEST_F(SpecialConfigFiles, AFifoAsTheSettingsFileIsNeitherOpenedNorReplaced)
{
    ASSERT_TRUE(makeFifo(settingsFile()));
    {
        // The inner scope ends this guard before expectRefusedSave() makes its own for the same
        // FIFO.
        const FifoRelease release(settingsFile());
        EXPECT_FALSE(SettingsManager::LoadSettings());
        EXPECT_FALSE(release.released());
    }
    expectRefusedSave(settingsFile());
    // A later save does not block either.
    expectRefusedSave(settingsFile());
    EXPECT_EQ(kindOf(settingsFile()), FileKind::Fifo);
    // readFile() returns an empty array for a missing file too, so this holds when no backup was
    // made.
    EXPECT_EQ(ConfigTestFolders::readFile(folders.userFile(settingsName + QStringLiteral(".bak"))), QByteArray());
}

TEST_F(SpecialConfigFiles, ALinkToAFifoIsNotWrittenThroughAndTheRefusalIsLogged)
{
    const QString fifo = folders.temp().filePath(QStringLiteral("pipe"));
    ASSERT_TRUE(makeFifo(fifo));
    ASSERT_TRUE(QFile::link(fifo, settingsFile()));
    // Created before the save so that it can catch the warning.
    const WarningLog log;
    expectRefusedSave(fifo);
    EXPECT_EQ(kindOf(settingsFile()), FileKind::Symlink);
    EXPECT_EQ(QFileInfo(settingsFile()).symLinkTarget(), fifo);
    EXPECT_EQ(kindOf(fifo), FileKind::Fifo);
    EXPECT_TRUE(log.mentions(settingsFile())) << "no warning names the refused file";
    // Hidden entries are listed too, so a temporary file left by the refused save would show up.
    EXPECT_EQ(QDir(folders.userFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { settingsName });
}

TEST_F(SpecialConfigFiles, DevicesStayDevicesWhetherLinkedOrInPlace)
{
    if (!canMakeDeviceNodes())
        GTEST_SKIP() << "making a device node needs root";
    // Private nodes with the numbers of /dev/null: replacing one would destroy nothing else.
    const QString device = folders.temp().filePath(QStringLiteral("device"));
    ASSERT_TRUE(makeDeviceNodeLike(device, "/dev/null"));
    ASSERT_TRUE(QFile::link(device, settingsFile()));
    expectRefusedSave();
    EXPECT_EQ(kindOf(settingsFile()), FileKind::Symlink);
    EXPECT_EQ(kindOf(device), FileKind::CharDevice);

    QFile::remove(settingsFile());
    ASSERT_TRUE(makeDeviceNodeLike(settingsFile(), "/dev/null"));
    // Lets the second half choose its path afresh, now with the device itself in place of the
    // link.
    SettingsManager::configFile().ResolvedPath.reset();
    expectRefusedSave();
    EXPECT_EQ(kindOf(settingsFile()), FileKind::CharDevice);

    // Any other configuration file, key bindings say, is written by the same rules.
    const ConfigFile bindings(QStringLiteral("keybindings.json"));
    ASSERT_TRUE(makeDeviceNodeLike(folders.userFile(bindings.FileName()), "/dev/null"));
    EXPECT_FALSE(ConfigFileManager::saveConfigFileAndReturnPath(bindings, std::nullopt, QByteArray("{}")));
    EXPECT_EQ(kindOf(folders.userFile(bindings.FileName())), FileKind::CharDevice);
}

TEST_F(SpecialConfigFiles, ALinkToARegularFileInAWritableFolderIsWrittenThrough)
{
    const QString target = folders.temp().write(QStringLiteral("elsewhere/settings.json"), "{}");
    ASSERT_TRUE(QFile::link(target, settingsFile()));
    EXPECT_TRUE(QCoro::waitFor(SettingsManager::SaveSettingsAsync()));
    EXPECT_EQ(kindOf(settingsFile()), FileKind::Symlink);
    EXPECT_TRUE(ConfigTestFolders::readFile(target).contains("\"WindowProperties\""));
    // The link's target is the only file in its folder, so the write left no temporary file beside
    // it.
    EXPECT_EQ(
        QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList { "settings.json" });
}

TEST_F(SpecialConfigFiles, ADanglingLinkMakesNoFileAtItsEnd)
{
    const QString missing = folders.temp().filePath(QStringLiteral("elsewhere/new.json"));
    // The parent folder exists, so a write through the link could create the file. The test shows
    // that it does not.
    QDir().mkpath(QFileInfo(missing).absolutePath());
    ASSERT_TRUE(QFile::link(missing, settingsFile()));
    EXPECT_FALSE(FileHelper::IsPathWritable(settingsFile()));
    expectRefusedSave();
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(SpecialConfigFiles, OtherConfigurationFilesAreReadOnlyWhenRegularAndSmall)
{
    const QString fifo = folders.userFile(QString::fromLatin1(SettingsWindowConfig::DefaultFileName));
    ASSERT_TRUE(makeFifo(fifo));
    const QString endless = folders.userFile(QStringLiteral("keybindings.json"));
    // Reading /dev/zero never reaches an end, so it has to be refused by its kind and not by
    // reading up to a limit.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), endless));
    // Two brackets around the padding make the file two bytes larger than the cap. The JSON is
    // valid, so only the size can be the reason for refusal.
    const QString large = folders.temp().write(
        QStringLiteral("FileHistory.json"), "[" + QByteArray(InputLimits::ConfigFileMaxBytes, ' ') + "]");
    const QString small = folders.temp().write(QStringLiteral("small.json"), "[ ]");

    const FifoRelease release(fifo);
    EXPECT_FALSE(ConfigFileManager::ReadConfigFileBytes(fifo));
    EXPECT_FALSE(ConfigFileManager::ReadConfigFileBytes(endless));
    EXPECT_FALSE(ConfigFileManager::ReadConfigFileBytes(large));
    EXPECT_EQ(ConfigFileManager::ReadConfigFileBytes(small), QByteArray("[ ]"));
    const auto record = SettingsWindowConfig::readRecordFile(fifo);
    // The reader of the window record returns a default record when its file is refused.
    EXPECT_EQ(record.LastTab, 0);
    EXPECT_FALSE(release.released());
}

TEST_F(SpecialConfigFiles, ASettingsFileAboveTheCapIsUnreadableAndKept)
{
    // Valid settings, padded with white space past the cap.
    QByteArray text = "{\"Version\": 1.8, \"Theme\": {\"Dark\": false}}";
    // The padding brings the total to exactly one byte above the cap: the text has 42 bytes, so
    // the cap minus 41 spaces are added.
    text += QByteArray(InputLimits::ConfigFileMaxBytes - text.size() + 1, ' ');
    ConfigTestFolders::writeFile(settingsFile(), text);
    EXPECT_FALSE(SettingsManager::LoadSettings());
    // The backup has the full size, so the oversized file was not cut at the cap.
    EXPECT_EQ(QFileInfo(settingsFile() + QStringLiteral(".bak")).size(), text.size());

    // At the cap it is read.
    text.chop(1);
    ConfigTestFolders::writeFile(settingsFile(), text);
    EXPECT_TRUE(SettingsManager::LoadSettings());
    // Dark is true by default, so false proves that the file was read.
    EXPECT_FALSE(SettingsManager::Settings().Theme->Dark);
}

} // namespace
