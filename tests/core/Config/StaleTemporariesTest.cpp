/*
 * Checks which leftover temporaries of interrupted saves the settings code deletes and when: on
 * loading, in both the user and the local folder, and on saving, only those of the file being
 * saved. The fixture plants stale files beside near misses, a test then runs one load or one save,
 * and the whole folder listing is compared, so a deletion too many fails as surely as one too few.
 * The last test checks that generated temporary names keep within the length limit and are
 * recognised again for the file they belong to.
 */
#include "core/Config/ConfigFileManager.h"
#include "core/Config/SettingsManager.h"
#include "core/FileHandling/TemporaryFileName.h"
#include "tests/core/Config/ConfigTestFolders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

namespace {

using namespace mervane::core;
using namespace mervane::test;

// 32 lower-case hexadecimal digits, the form of a name that counts as ours. The near misses are
// made by breaking this form, with upper case or a 33rd digit.
const QString hex32 = QStringLiteral("0123456789abcdef0123456789abcdef");

// A file in folder, last written `age` ago.
QString aged(const QString& folder, const QString& name, qint64 ageSeconds)
{
    const QString path = folder + u'/' + name;
    ConfigTestFolders::writeFile(path, "{}");
    // The time is set after writeFile has returned, since a later write would make the file new
    // again. setFileTime needs an open file, and ReadWrite opens it without emptying it.
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
    return name;
}

// The sorted names in a folder, one a line, for readable comparisons.
std::string entries(const QString& folder)
{
    // The planted names begin with a dot, which Unix treats as hidden, so without Hidden the
    // listing would leave out the very files under test.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names.join(u'\n').toStdString();
}

std::string lines(QStringList names)
{
    // Sorted in the same way as entries(), so callers may add names in any order.
    names.sort();
    return names.join(u'\n').toStdString();
}

class StaleTemporaries : public testing::Test
{
protected:
    void SetUp() override
    {
        // configFile() is static, so a path resolved by an earlier test could otherwise still
        // point into that test's folder.
        SettingsManager::configFile().ResolvedPath.reset();
        folders.makeUserFolder();
        folders.makeLocalFolder();
    }

    // Temporaries of a killed save in the folder, and near misses that must stay.
    QStringList plant(const QString& folder)
    {
        // Two hours lie well past the one-hour limit and the 60 seconds of the fresh file well
        // within it, so a slow test run changes no result.
        const qint64 hours2 = 2 * 3600;
        aged(folder, QStringLiteral(".UserSettings.mervane-") + hex32 + QStringLiteral(".json"), hours2);
        aged(folder, QStringLiteral(".SettingsWindow.mervane-") + hex32 + QStringLiteral(".json"), hours2);
        QStringList kept {
            // A fresh one belongs to a save that may still be running.
            aged(folder, QStringLiteral(".UserSettings.mervane-fedcba9876543210fedcba9876543210.json"), 60),
            aged(folder, QStringLiteral(".UserSettings.mervane-") + hex32.toUpper() + QStringLiteral(".json"), hours2),
            aged(folder, QStringLiteral(".UserSettings.mervane-") + hex32 + QStringLiteral("0.json"), hours2),
            aged(folder, QStringLiteral("UserSettings.mervane-") + hex32 + QStringLiteral(".json"), hours2),
            aged(folder, QStringLiteral(".UserSettings.mervane-") + hex32 + QStringLiteral(".json.bak"), hours2),
            aged(folder, QStringLiteral("UserSettings.json.backup"), hours2),
            aged(folder, QStringLiteral(".Other.mervane-") + hex32 + QStringLiteral(".json"), hours2),
        };
        // A link of the exact form is no file our writer made.
        const QString link = QStringLiteral(".UserSettings.mervane-") + hex32.left(30) + QStringLiteral("aa.json");
        // The link points to a file that is two hours old, so a time read through it looks stale
        // too, and its 32 digits fit the form. Only its being a link can save it.
        QFile::link(folder + QStringLiteral("/UserSettings.json.backup"), folder + u'/' + link);
        kept.append(link);
        kept.sort();
        return kept;
    }

    ConfigTestFolders folders;
};

TEST_F(StaleTemporaries, StartUpRemovesOnlyOurOwnHourOldTemporaries)
{
    const QStringList keptUser = plant(folders.userFolder());
    const QStringList keptLocal = plant(folders.localFolder());
    const QString stale
        = folders.userFolder() + QStringLiteral("/.UserSettings.mervane-") + hex32 + QStringLiteral(".json");
    // Without this check the test could pass because the stale file was never planted.
    ASSERT_TRUE(QFileInfo::exists(stale));
    SettingsManager::LoadSettings();

    EXPECT_FALSE(QFileInfo::exists(stale));
    // Equal listings also show that loading leaves no new settings file in the folder.
    EXPECT_EQ(entries(folders.userFolder()), lines(keptUser));
    EXPECT_EQ(entries(folders.localFolder()), lines(keptLocal));
}

TEST_F(StaleTemporaries, TheNextSaveOfAFileRemovesItsOwn)
{
    // The save goes to the local folder, which holds the settings (a portable install).
    ConfigTestFolders::writeFile(folders.localFile(QStringLiteral("UserSettings.json")), "{}");
    const QStringList kept = plant(folders.localFolder());
    const QString stale
        = folders.localFolder() + QStringLiteral("/.UserSettings.mervane-") + hex32 + QStringLiteral(".json");
    ASSERT_TRUE(QFileInfo::exists(stale));
    // The settings are filled without a load, because LoadSettings would itself remove the stale
    // files and hide what the save does.
    SettingsManager::SetDefaults();
    ASSERT_TRUE(QCoro::waitFor(SettingsManager::SaveSettingsAsync()));
    EXPECT_FALSE(QFileInfo::exists(stale));
    // Only the saved file's own: the settings window's stays until its next save or start-up.
    EXPECT_EQ(entries(folders.localFolder()),
        lines(kept
            + QStringList { QStringLiteral(".SettingsWindow.mervane-") + hex32 + QStringLiteral(".json"),
                QStringLiteral("UserSettings.json") }));
}

TEST(TemporaryFileName, LongNamesGetShortenedTemporariesThatStillMatch)
{
    // A temporary adds a dot, a marker and 32 digits to the name. The 240 letters with .png
    // already take 244 of the 255 bytes, so the stem must be cut.
    struct Case
    {
        QString name;
        QString extension;
    } const cases[] = {
        { QStringLiteral("photo.jpg"), QStringLiteral(".jpg") },
        { QString(240, u'a') + QStringLiteral(".png"), QStringLiteral(".png") },
        { QString(80, QChar(0x3042)) + QStringLiteral(".jpeg"), QStringLiteral(".jpeg") }, // 3 bytes each
        { QStringLiteral("a.") + QString(253, u'x'), QString() },
        { QString::fromUcs4(U"\U0001F600").repeated(60) + QStringLiteral(".webp"), QStringLiteral(".webp") }, // pairs
    };
    for (const Case& c : cases) {
        const QString path = TemporaryFileName::pathFor(QStringLiteral("/pictures/") + c.name);
        const QString name = QFileInfo(path).fileName();
        // The limit counts encoded bytes, not characters: 80 characters of 3 bytes take 240 bytes
        // before the extension.
        EXPECT_LE(QFile::encodeName(name).size(), 255) << qPrintable(c.name);
        EXPECT_TRUE(path.startsWith(QStringLiteral("/pictures/."))) << qPrintable(path);
        EXPECT_FALSE(name.contains(QChar(0xFFFD))) << "a character was cut in half";
        if (!c.extension.isEmpty()) {
            EXPECT_TRUE(name.endsWith(c.extension)) << qPrintable(name);
        }
        EXPECT_TRUE(TemporaryFileName::isTemporaryOf(name, c.name)) << qPrintable(name);
        // A match must be tied to the original name, or the save of one file would delete
        // temporaries of another.
        EXPECT_FALSE(TemporaryFileName::isTemporaryOf(name, QStringLiteral("other.png")));
    }
}

} // namespace
