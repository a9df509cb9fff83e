/*
 * Runs the settings code against real files in a temporary folder and checks what loading,
 * repairing, resetting and saving do. A typical test writes bytes to the per-user file, loads them
 * and inspects the shared Settings() object, or edits that object, waits for SaveSettingsAsync()
 * and reads the file back. Settings() and configFile() are static, so their state outlives a test
 * and the fixture has to clear the resolved path first. Two tables hold the small cases: which
 * texts are accepted at all, and which accepted numbers are corrected. A false result from
 * LoadSettings() still leaves complete, fresh settings in place.
 */
#include "core/Config/SettingsManager.h"
#include "core/Json/JsonRecord.h"
#include "tests/core/Config/ConfigTestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

#include <limits>
#include <vector>

namespace {

using namespace mervane::core;
using mervane::test::ConfigTestFolders;

const QString settingsName = QStringLiteral("UserSettings.json");

// GoogleTest builds a new fixture for each test, so the folders member has already redirected the
// configuration folders when SetUp() and the test body run.
class SettingsManagerTest : public ::testing::Test
{
protected:
    // The resolved path is static. Left set, it would still name a file in the folder of an
    // earlier test.
    void SetUp() override { SettingsManager::configFile().ResolvedPath.reset(); }

    QString userFile() const { return folders.userFile(settingsName); }
    // Replaces the whole per-user file, then loads. True means the values came from a file, false
    // that fresh defaults were used.
    bool loadFrom(const QByteArray& bytes)
    {
        ConfigTestFolders::writeFile(userFile(), bytes);
        return SettingsManager::LoadSettings();
    }

    ConfigTestFolders folders;
};

// Fresh settings take the language of the system. A readable file that names no language gives
// "en" instead, so this check tells the two outcomes apart.
void expectFresh(const AppSettings& settings)
{
    // A fatal assertion leaves only this helper, before a null section is dereferenced. The
    // calling test goes on.
    ASSERT_TRUE(settings.UIProperties);
    EXPECT_EQ(settings.UIProperties->UserLanguage, SettingsManager::currentCultureName());
    EXPECT_EQ(settings.Version, 1.8);
}

// The last field is both the expected result of LoadSettings() and the switch for the extra check
// with expectFresh().
struct LoadCase
{
    const char* name;
    const char* json; // nullptr: no file at all
    bool readFromFile;
};

// Trailing commas are accepted, but a byte-order mark, a comment or text after the root is not.
// One value of the wrong type rejects the entire file: 3.0 is no integer, and 4294967296 (2 to the
// power 32) does not fit an int. Null is fine for a section or a string but not for a bool. Names
// are case-sensitive, so "version" and "theme" with odd values pass as unknown keys.
const LoadCase loadCases[] = {
    { "missing file", nullptr, false },
    { "empty file", "", false },
    { "null root", "null", false },
    { "array root", "[]", false },
    { "byte-order mark", "\xEF\xBB\xBF{}", false },
    { "comment", "{\n// note\n}", false },
    { "text after the root", "{} {}", false },
    { "empty object", "{}", true },
    { "trailing comma in root", R"({"Version": 1.8,})", true },
    { "trailing comma in section", R"({"Zoom": {"CtrlZoom": false,},})", true },
    { "Version 2", R"({"Version": 2})", true },
    { "Version in quotes", R"({"Version": "1.8"})", false },
    { "int given as 3.0", R"({"UIProperties": {"BgColorChoice": 3.0}})", false },
    { "int out of range", R"({"Sorting": {"SortPreference": 4294967296}})", false },
    { "bool given as string", R"({"WindowProperties": {"AutoFit": "true"}})", false },
    { "bool given as null", R"({"Zoom": {"CtrlZoom": null}})", false },
    { "double in quotes", R"({"Zoom": {"ZoomSpeed": "0.3"}})", false },
    { "string given as number", R"({"StartUp": {"LastFile": 3}})", false },
    { "section given as array", R"({"Theme": []})", false },
    { "key in another case", R"({"version": "x", "theme": 5, "Theme": {"dark": 1}})", true },
    { "unknown keys", R"({"Extra": {"Deep": [1, 2, null]}, "Gallery": {"Other": "x"}})", true },
    { "null section", R"({"Gallery": null})", true },
    { "string null", R"({"UIProperties": {"UserLanguage": null}})", true },
};

TEST_F(SettingsManagerTest, LoadTable)
{
    for (const auto& c : loadCases) {
        // A case without JSON writes nothing, so a file left by an earlier case would be loaded in
        // its place.
        QFile::remove(userFile());
        // The null pointer has to be tested here: QByteArray(nullptr) is merely empty and would
        // turn the missing file into an empty one.
        const bool loaded = c.json ? loadFrom(QByteArray(c.json)) : SettingsManager::LoadSettings();
        EXPECT_EQ(loaded, c.readFromFile) << c.name;
        const AppSettings& settings = SettingsManager::Settings();
        // Holds for the row with Version 2 as well, because the number in the file is not kept.
        EXPECT_EQ(settings.Version, 1.8) << c.name;
        // The sections can be null, and later code dereferences them directly, so each must exist
        // after a load, even a failed one.
        EXPECT_TRUE(settings.WindowProperties && settings.UIProperties && settings.Theme && settings.Gallery
            && settings.ImageScaling && settings.Sorting && settings.Zoom && settings.StartUp && settings.Navigation)
            << c.name;
        if (!c.readFromFile)
            expectFresh(settings);
    }
}

TEST_F(SettingsManagerTest, LoadedValuesAndSectionDefaults)
{
    ASSERT_TRUE(loadFrom(R"({"Version": 2, "version": 7, "UIProperties": {}, "Zoom": {"ZoomSpeed": 0.15,},
        "StartUp": {"LastFile": "/p/\u00e9.jpg", "StartUpDirectory": null}, "Gallery": null})"));
    const AppSettings& settings = SettingsManager::Settings();
    EXPECT_EQ(settings.Version, 1.8);
    // A present section keeps its constructor values, not the fresh-file ones.
    EXPECT_EQ(settings.UIProperties->UserLanguage, QStringLiteral("en"));
    EXPECT_TRUE(settings.UIProperties->IsTaskbarProgressEnabled);
    EXPECT_FALSE(settings.UIProperties->OpenInSameWindow);
    // Exact comparison works because the parser and the compiler both round 0.15 to the same
    // nearest double.
    EXPECT_EQ(settings.Zoom->ZoomSpeed, 0.15);
    EXPECT_TRUE(settings.Zoom->CtrlZoom);
    EXPECT_EQ(settings.StartUp->LastFile, QStringLiteral("/p/\u00e9.jpg"));
    // An explicit null is kept as a null string, while the absent OpenSpecificString below keeps
    // its non-null initial value.
    EXPECT_TRUE(settings.StartUp->StartUpDirectory.isNull());
    EXPECT_FALSE(settings.StartUp->OpenSpecificString.isNull());
    EXPECT_EQ(settings.Gallery->BottomGalleryItemSize, 37);
    EXPECT_EQ(settings.Gallery->FullGalleryStretchMode, QStringLiteral("Uniform"));
}

TEST_F(SettingsManagerTest, EmptyObjectGetsEverySectionWithEnglish)
{
    ASSERT_TRUE(loadFrom("{}"));
    EXPECT_EQ(SettingsManager::Settings().UIProperties->UserLanguage, QStringLiteral("en"));
}

// QLocale::name() uses an underscore, as in en_US, where the settings use en-US. For the C locale
// the result is empty but not null, a difference that matters because a null string is saved as
// JSON null.
TEST_F(SettingsManagerTest, CultureNameUsesLanguageRegionForm)
{
    const QString name = SettingsManager::currentCultureName();
    EXPECT_FALSE(name.isNull());
    EXPECT_FALSE(name.contains(u'_'));
    if (QLocale::system().language() == QLocale::C)
        EXPECT_TRUE(name.isEmpty());
    else
        EXPECT_EQ(name, QLocale::system().name().replace(u'_', u'-'));
}

TEST_F(SettingsManagerTest, FreshSettingsMatchTheGoldenFile)
{
    AppSettings settings = SettingsManager::GetDefaults();
    // Pinned to the value in the golden file, so the comparison does not depend on the locale of
    // the machine.
    settings.UIProperties->UserLanguage = QStringLiteral("en-US");
    QFile golden(QStringLiteral(MERVANE_TEST_DATA_DIR "/config/UserSettings-fresh-linux.json"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Compares bytes, so key order, indentation, number format and the end of the file all count.
    EXPECT_EQ(writeJsonRecord(settings), golden.readAll());
}

TEST_F(SettingsManagerTest, SaveWritesTheGoldenBytesAndFixesThePath)
{
    // No copy anywhere and no folder yet: the first save creates the per-user folder.
    EXPECT_FALSE(SettingsManager::LoadSettings());
    // Settings() returns a reference, so this edits the very object that the save writes.
    SettingsManager::Settings().UIProperties->UserLanguage = QStringLiteral("en-US");
    // waitFor() runs an event loop until the task has finished, then hands over its result.
    EXPECT_TRUE(QCoro::waitFor(SettingsManager::SaveSettingsAsync()));
    EXPECT_EQ(SettingsManager::configFile().ResolvedPath, userFile());
    QFile golden(QStringLiteral(MERVANE_TEST_DATA_DIR "/config/UserSettings-fresh-linux.json"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(ConfigTestFolders::readFile(userFile()), golden.readAll());
}

// A round trip through the file, with values that are easily lost: a negative fraction, a null
// string, a decimal without an exact binary form (0.07), characters that get escaped, and zero.
TEST_F(SettingsManagerTest, SavedFileLoadsBackTheSameValues)
{
    EXPECT_FALSE(SettingsManager::LoadSettings());
    AppSettings& settings = SettingsManager::Settings();
    settings.WindowProperties->Top = -12.25;
    settings.UIProperties->UserLanguage = QString();
    settings.UIProperties->NavSpeed = 0.07;
    settings.StartUp->LastFile = QStringLiteral("/home/u/Pictures/a \"quoted\" <name> & +'`.png");
    settings.Sorting->SortPreference = -1;
    settings.Navigation->PositiveIterations = 0;
    ASSERT_TRUE(QCoro::waitFor(SettingsManager::SaveSettingsAsync()));
    const QByteArray text = ConfigTestFolders::readFile(userFile());
    EXPECT_TRUE(text.contains("\"UserLanguage\": null,"));
    EXPECT_TRUE(text.contains("\"LastFile\": \"/home/u/Pictures/a \\u0022quoted\\u0022 \\u003Cname\\u003E \\u0026 "
                              "\\u002B\\u0027\\u0060.png\","));

    ASSERT_TRUE(SettingsManager::LoadSettings());
    const AppSettings& loaded = SettingsManager::Settings();
    EXPECT_EQ(loaded.WindowProperties->Top, -12.25);
    EXPECT_TRUE(loaded.UIProperties->UserLanguage.isNull());
    EXPECT_EQ(loaded.UIProperties->NavSpeed, 0.07);
    EXPECT_EQ(loaded.StartUp->LastFile, QStringLiteral("/home/u/Pictures/a \"quoted\" <name> & +'`.png"));
    EXPECT_EQ(loaded.Sorting->SortPreference, -1);
    // Zero survives the repair on load because NegativeIterations is still 4, so the pair has a
    // positive sum.
    EXPECT_EQ(loaded.Navigation->PositiveIterations, 0);
    EXPECT_EQ(loaded.Navigation->NegativeIterations, 4);
}

TEST_F(SettingsManagerTest, NullSectionIsWrittenAsObjectAfterLoad)
{
    // Loading replaces the null Gallery with a default section, which the save then writes out.
    // The unknown key "theme" is not carried over.
    ASSERT_TRUE(loadFrom(R"({"Gallery": null, "theme": {}})"));
    ASSERT_TRUE(QCoro::waitFor(SettingsManager::SaveSettingsAsync()));
    const QByteArray text = ConfigTestFolders::readFile(userFile());
    EXPECT_TRUE(text.contains("\"Gallery\": {\n    \"IsBottomGalleryShown\": false,"));
    EXPECT_FALSE(text.contains("\"theme\""));
}

TEST_F(SettingsManagerTest, OverlappingSavesEndWithTheLatestState)
{
    EXPECT_FALSE(SettingsManager::LoadSettings());
    // The tasks are kept so that the result of each save can be checked after all of them have
    // been requested.
    std::vector<QCoro::Task<bool>> saves;
    for (int i = 1; i <= 8; ++i) {
        SettingsManager::Settings().Sorting->SortPreference = i;
        saves.push_back(SettingsManager::SaveSettingsAsync());
    }
    // Changed after the eighth request, yet expected in the file: the last write must use the
    // state current when it runs, not a copy taken at the call.
    SettingsManager::Settings().UIProperties->Looping = true;
    for (auto& save : saves)
        EXPECT_TRUE(QCoro::waitFor(save));
    ASSERT_TRUE(SettingsManager::LoadSettings());
    EXPECT_EQ(SettingsManager::Settings().Sorting->SortPreference, 8);
    EXPECT_TRUE(SettingsManager::Settings().UIProperties->Looping);
}

TEST_F(SettingsManagerTest, FireAndForgetSaveCompletes)
{
    EXPECT_FALSE(SettingsManager::LoadSettings());
    SettingsManager::Settings().Theme->Dark = false;
    SettingsManager::SaveSettingsAsync(); // not awaited
    // A later awaited save runs after it, so the file is complete when it returns.
    SettingsManager::Settings().Theme->GlassTheme = true;
    ASSERT_TRUE(QCoro::waitFor(SettingsManager::SaveSettingsAsync()));
    ASSERT_TRUE(SettingsManager::LoadSettings());
    // Dark is true by default, so false here can only have come through the file.
    EXPECT_FALSE(SettingsManager::Settings().Theme->Dark);
    EXPECT_TRUE(SettingsManager::Settings().Theme->GlassTheme);
}

TEST_F(SettingsManagerTest, NonFiniteValueFailsTheSaveAndKeepsTheFile)
{
    ASSERT_TRUE(loadFrom(R"({"WindowProperties": {"Top": 5}})"));
    // JSON has no notation for infinity, so the settings cannot be written as a whole.
    SettingsManager::Settings().WindowProperties->Left = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(QCoro::waitFor(SettingsManager::SaveSettingsAsync()));
    // The file still holds the original text, not a partial or reformatted one.
    EXPECT_EQ(ConfigTestFolders::readFile(userFile()), QByteArray(R"({"WindowProperties": {"Top": 5}})"));
    // A failed save leaves the value in memory as it was.
    EXPECT_EQ(SettingsManager::Settings().WindowProperties->Left, std::numeric_limits<double>::infinity());
}

TEST_F(SettingsManagerTest, AWritableLocalFolderIsLeftAloneButAPortableOneKeepsTheSettings)
{
    // This folder exists but is empty, and that alone must not draw the settings into it.
    folders.makeLocalFolder();
    EXPECT_FALSE(SettingsManager::LoadSettings());
    ASSERT_TRUE(QCoro::waitFor(SettingsManager::SaveSettingsAsync()));
    EXPECT_EQ(SettingsManager::configFile().ResolvedPath, userFile());
    EXPECT_TRUE(QDir(folders.localFolder()).isEmpty());

    // The key bindings beside the executable make it a portable install: the settings follow them.
    QFile::remove(userFile());
    // The first save fixed the path to the per-user file. Without this reset the next save would
    // go there again.
    SettingsManager::configFile().ResolvedPath.reset();
    ConfigTestFolders::writeFile(folders.localFile(QStringLiteral("keybindings.json")), "{}");
    // Still false, since key bindings alone supply no settings.
    EXPECT_FALSE(SettingsManager::LoadSettings());
    ASSERT_TRUE(QCoro::waitFor(SettingsManager::SaveSettingsAsync()));
    const QString local = folders.localFile(settingsName);
    EXPECT_EQ(SettingsManager::configFile().ResolvedPath, local);
    EXPECT_TRUE(ConfigTestFolders::readFile(local).startsWith("{\n  \"Version\": 1.8,"));
    EXPECT_FALSE(QFileInfo::exists(userFile()));
}

TEST_F(SettingsManagerTest, UnreadableFileIsKeptAsBackup)
{
    // Valid JSON, but ZoomSpeed is a string, so the load rejects it.
    const QByteArray broken = R"({"Zoom": {"ZoomSpeed": "fast"}})";
    EXPECT_FALSE(loadFrom(broken));
    EXPECT_EQ(ConfigTestFolders::readFile(userFile()), broken);
    EXPECT_EQ(ConfigTestFolders::readFile(userFile() + QStringLiteral(".bak")), broken);
    ASSERT_TRUE(QCoro::waitFor(SettingsManager::SaveSettingsAsync()));
    // The save replaces the main file with good settings, and the user's rejected text remains in
    // the backup.
    EXPECT_EQ(ConfigTestFolders::readFile(userFile() + QStringLiteral(".bak")), broken);
    EXPECT_TRUE(ConfigTestFolders::readFile(userFile()).startsWith("{\n  \"Version\": 1.8,"));
}

// Holds the expected values after loading. A row that sets only one section expects the defaults
// for the other: 3 for ColorTheme, 6 and 4 for the iterations.
struct RepairCase
{
    const char* json;
    int colorTheme;
    int positive;
    int negative;
};

// ColorTheme is brought into 0 to 12: 13 becomes 12 and -1 becomes 0. The iterations are judged as
// a pair: -5 and 3 add up to -2 and are replaced by 6 and 4, while -3 and 9 add up to 6 and stay,
// negative number included. The row with -2147483648 twice has a sum that does not fit 32 bits.
const RepairCase repairCases[] = {
    { R"({"Theme": {"ColorTheme": 13}})", 12, 6, 4 },
    { R"({"Theme": {"ColorTheme": 2147483647}})", 12, 6, 4 },
    { R"({"Theme": {"ColorTheme": -1}})", 0, 6, 4 },
    { R"({"Theme": {"ColorTheme": -2147483648}})", 0, 6, 4 },
    { R"({"Theme": {"ColorTheme": 12}})", 12, 6, 4 },
    { R"({"Theme": {"ColorTheme": 0}})", 0, 6, 4 },
    { R"({"Theme": {"ColorTheme": 1}})", 1, 6, 4 },
    { R"({"Navigation": {"PositiveIterations": 0, "NegativeIterations": 0}})", 3, 6, 4 },
    { R"({"Navigation": {"PositiveIterations": -5, "NegativeIterations": 3}})", 3, 6, 4 },
    { R"({"Navigation": {"PositiveIterations": -2147483648, "NegativeIterations": -2147483648}})", 3, 6, 4 },
    { R"({"Navigation": {"PositiveIterations": 0, "NegativeIterations": 1}})", 3, 0, 1 },
    { R"({"Navigation": {"PositiveIterations": -3, "NegativeIterations": 9}})", 3, -3, 9 },
};

TEST_F(SettingsManagerTest, EditedValuesThatWouldStopTheProgramAreRepairedOnLoad)
{
    for (const auto& c : repairCases) {
        // A number out of range is corrected and the load still succeeds, unlike a value of the
        // wrong type, which rejects the file.
        ASSERT_TRUE(loadFrom(QByteArray(c.json))) << c.json;
        const AppSettings& settings = SettingsManager::Settings();
        EXPECT_EQ(settings.Theme->ColorTheme, c.colorTheme) << c.json;
        EXPECT_EQ(settings.Navigation->PositiveIterations, c.positive) << c.json;
        EXPECT_EQ(settings.Navigation->NegativeIterations, c.negative) << c.json;
    }
}

TEST_F(SettingsManagerTest, ResetDeletesOnlyThePerUserCopy)
{
    ConfigTestFolders::writeFile(userFile(), R"({"Theme": {"Dark": false}})");
    ConfigTestFolders::writeFile(folders.localFile(settingsName), R"({"Theme": {"Dark": false}})");
    ASSERT_TRUE(SettingsManager::LoadSettings());
    EXPECT_FALSE(SettingsManager::Settings().Theme->Dark);
    SettingsManager::ResetDefaults();
    EXPECT_FALSE(QFileInfo::exists(userFile()));
    EXPECT_TRUE(QFileInfo::exists(folders.localFile(settingsName)));
    expectFresh(SettingsManager::Settings());
    // The local copy still says false, so the reset takes the defaults and does not load the
    // remaining file.
    EXPECT_TRUE(SettingsManager::Settings().Theme->Dark);
}

TEST_F(SettingsManagerTest, EnsureSettingsSuppliesSectionsAndStampsVersion)
{
    AppSettings settings;
    settings.Version = 3;
    settings.Zoom = Zoom {};
    // Set by hand to show that a section already present is kept and not replaced by a default
    // one.
    settings.Zoom->ZoomSpeed = 2;
    AppSettings& same = SettingsManager::EnsureSettings(settings);
    // The settings are completed in place, and the result refers to the caller's own object.
    EXPECT_EQ(&same, &settings);
    EXPECT_EQ(settings.Version, 1.8);
    EXPECT_EQ(settings.Zoom->ZoomSpeed, 2);
    ASSERT_TRUE(settings.UIProperties);
    EXPECT_EQ(settings.UIProperties->UserLanguage, QStringLiteral("en"));
    EXPECT_TRUE(settings.Navigation && settings.StartUp && settings.Theme);
}

TEST_F(SettingsManagerTest, LinuxTakesTheConstructorValues)
{
    EXPECT_TRUE(SettingsManager::GetDefaultUIProperties().IsTaskbarProgressEnabled);
    EXPECT_FALSE(SettingsManager::GetDefaultUIProperties().OpenInSameWindow);
    EXPECT_EQ(SettingsManager::GetDefaultZoom().ZoomSpeed, 0.3);
}

TEST_F(SettingsManagerTest, PerUserFolderUnderXdgConfigHome)
{
    // A second environment laid over the fixture's. As a local it is destroyed before the
    // fixture's member, so the two sets of guards unwind in reverse order.
    ConfigTestFolders xdg(ConfigTestFolders::PerUser::XdgConfigHome);
    EXPECT_FALSE(SettingsManager::LoadSettings());
    ASSERT_TRUE(QCoro::waitFor(SettingsManager::SaveSettingsAsync()));
    EXPECT_EQ(SettingsManager::configFile().ResolvedPath, xdg.userFile(settingsName));
    EXPECT_TRUE(QFileInfo(xdg.userFile(settingsName)).isFile());
}

} // namespace
