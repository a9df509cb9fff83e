/*
 * Checks how the window configurations are read from and written to JSON files in temporary test
 * folders. A test loads a configuration, which fills WindowProperties and ResolvedPath, may change
 * and save it, and then looks at the record, the path or the bytes on disk. LoadAsync and
 * SaveAsync are coroutines, so the tests wait for them with QCoro::waitFor before they look at a
 * result. The cases cover damaged files, defaults, key order, failed saves and overlapping calls.
 */
#include "core/Config/BatchResizeWindowConfig.h"
#include "core/Config/ImageInfoWindowConfig.h"
#include "core/Config/KeybindingWindowConfig.h"
#include "core/Config/SettingsWindowConfig.h"
#include "tests/core/Config/ConfigTestFolders.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

#include <limits>

namespace {

using namespace mervane::core;
using mervane::test::ConfigTestFolders;

struct BatchCase
{
    const char* name;
    const char* json; // nullptr: no file
    bool fromFile; // false: every key has its default
};

// One bad value discards the whole file. The row with the fractional Top also holds a good
// ConvertToIndex of 3, yet it expects 0, so a loader that kept the good keys would fail.
// 2147483648 is one more than a signed 32-bit integer can hold. A trailing comma and a byte-order
// mark are accepted, but comments are not.
const BatchCase batchCases[] = {
    { "no file", nullptr, false },
    { "empty file", "", false },
    { "null root", "null", false },
    { "array root", "[1]", false },
    { "comment", "{ /* c */ \"ConvertToIndex\": 3 }", false },
    { "text after the root", "{\"ConvertToIndex\": 3} x", false },
    { "fractional Top", R"({"Top": 1.5, "ConvertToIndex": 3})", false },
    { "index as string", R"({"ConvertToIndex": "3", "CompressionIndex": 1})", false },
    { "Maximized null", R"({"Maximized": null, "ConvertToIndex": 3})", false },
    { "Top out of range", R"({"Top": 2147483648, "ConvertToIndex": 3})", false },
    { "trailing comma", R"({"ConvertToIndex": 3, "CompressionIndex": 1,})", true },
    { "byte-order mark", "\xEF\xBB\xBF{\"ConvertToIndex\": 3, \"CompressionIndex\": 1}", true },
    { "other case and unknown keys",
        R"({"converttoindex": 5, "Extra": [], "ConvertToIndex": 3, "CompressionIndex": 1})", true },
};

TEST(WindowConfigTest, BatchResizeLoadTable)
{
    for (const auto& c : batchCases) {
        // Made anew for each row and before the configuration, so a row does not depend on a file
        // that an earlier one wrote.
        ConfigTestFolders folders;
        const QString path = folders.userFile(QStringLiteral("BatchResizeWindow.json"));
        if (c.json)
            ConfigTestFolders::writeFile(path, QByteArray(c.json));
        BatchResizeWindowConfig config;
        QCoro::waitFor(config.LoadAsync());
        // This has to stop the test, because the next line dereferences the record.
        ASSERT_TRUE(config.WindowProperties) << c.name;
        const BatchResizeWindowProperties& record = *config.WindowProperties;
        EXPECT_EQ(record.ConvertToIndex, c.fromFile ? 3 : 0) << c.name;
        EXPECT_EQ(record.CompressionIndex, c.fromFile ? 1 : 0) << c.name;
        // No row holds a valid Top, Maximized or IsQualityEnabled, so these stay absent whether
        // the file was accepted or not.
        EXPECT_FALSE(record.Top) << c.name;
        EXPECT_FALSE(record.Maximized) << c.name;
        EXPECT_FALSE(record.IsQualityEnabled) << c.name;
        // The resolved path is kept even when the file was missing, so the first save writes there.
        EXPECT_EQ(config.ResolvedPath, path) << c.name;
    }
}

TEST(WindowConfigTest, ImageInfoDefaultsAndNullSizes)
{
    ConfigTestFolders folders;
    ImageInfoWindowConfig missing;
    QCoro::waitFor(missing.LoadAsync());
    // With no file at all, the record still comes with this window's own default size.
    EXPECT_EQ(missing.WindowProperties->Width, 850);
    EXPECT_EQ(missing.WindowProperties->Height, 495);

    ConfigTestFolders::writeFile(folders.userFile(QStringLiteral("ImageInfoWindow.json")),
        R"({"Top": -20, "Left": 30, "Width": null, "Maximized": true})");
    ImageInfoWindowConfig config;
    QCoro::waitFor(config.LoadAsync());
    const auto& record = *config.WindowProperties;
    // Negative positions are valid and come back unchanged.
    EXPECT_EQ(record.Top, -20);
    EXPECT_EQ(record.Left, 30);
    EXPECT_FALSE(record.Width); // null stays absent; 850 is only for a missing key
    EXPECT_EQ(record.Height, 495);
    EXPECT_TRUE(record.Maximized);
}

TEST(WindowConfigTest, SavedFileHoldsEveryKeyInOrder)
{
    ConfigTestFolders folders;
    SettingsWindowConfig config;
    // Called although no file exists yet: after a load WindowProperties is set, and the lines
    // below write through it.
    QCoro::waitFor(config.LoadAsync());
    config.WindowProperties->Left = 100;
    config.WindowProperties->Top = 200;
    config.WindowProperties->LastTab = 5;
    QCoro::waitFor(config.SaveAsync());
    const QString path = folders.userFile(QStringLiteral("SettingsWindow.json"));
    EXPECT_EQ(config.ResolvedPath, path);
    // Left was set before Top, yet Top comes first, so the order is fixed by the writer and not by
    // the assignments. Absent sizes are written as null instead of being left out, and no line
    // break follows the closing brace.
    EXPECT_EQ(ConfigTestFolders::readFile(path),
        QByteArray("{\n  \"Top\": 200,\n  \"Left\": 100,\n  \"Width\": null,\n  \"Height\": null,\n"
                   "  \"Maximized\": false,\n  \"LastTab\": 5\n}"));

    // A second object has no values in memory from the first, so what it shows must come from the
    // file.
    SettingsWindowConfig again;
    QCoro::waitFor(again.LoadAsync());
    EXPECT_EQ(again.WindowProperties->LastTab, 5);
    EXPECT_EQ(again.WindowProperties->Left, 100);
}

TEST(WindowConfigTest, BatchResizeChoicesSurviveARestart)
{
    ConfigTestFolders folders;
    {
        BatchResizeWindowConfig config;
        QCoro::waitFor(config.LoadAsync());
        config.WindowProperties->ConvertToIndex = 3;
        config.WindowProperties->CompressionIndex = 1;
        // A size with a fraction shows that sizes are not rounded to whole numbers on the way
        // through the file.
        config.WindowProperties->Width = 612.5;
        config.WindowProperties->Height = 480;
        QCoro::waitFor(config.SaveAsync());
    }
    // The first configuration is gone by now, as after a restart, so only the file can carry the
    // choices over.
    BatchResizeWindowConfig config;
    QCoro::waitFor(config.LoadAsync());
    EXPECT_EQ(config.WindowProperties->ConvertToIndex, 3);
    EXPECT_EQ(config.WindowProperties->CompressionIndex, 1);
    EXPECT_EQ(config.WindowProperties->Width, 612.5);
    EXPECT_EQ(config.WindowProperties->Height, 480);
}

TEST(WindowConfigTest, FailedSaveLeavesThePathAbsent)
{
    ConfigTestFolders folders;
    ImageInfoWindowConfig config;
    QCoro::waitFor(config.LoadAsync());
    // JSON has no way to write NaN, so this value makes the save fail.
    config.WindowProperties->Width = std::numeric_limits<double>::quiet_NaN();
    QCoro::waitFor(config.SaveAsync());
    // The load had set a path even without a file, so the failed save must have cleared it. No
    // file may appear either.
    EXPECT_FALSE(config.ResolvedPath);
    EXPECT_FALSE(QFileInfo::exists(folders.userFile(QStringLiteral("ImageInfoWindow.json"))));
}

TEST(WindowConfigTest, OverlappingSaveAndLoadRunInOrder)
{
    ConfigTestFolders folders;
    SettingsWindowConfig config;
    QCoro::waitFor(config.LoadAsync());
    config.WindowProperties->LastTab = 7;
    // The save is not awaited before the load is started. If the load overtook it, it would find
    // no file and replace the 7 with the default.
    auto save = config.SaveAsync();
    auto load = config.LoadAsync(); // reads the finished file
    QCoro::waitFor(save);
    QCoro::waitFor(load);
    EXPECT_EQ(config.WindowProperties->LastTab, 7);
}

TEST(WindowConfigTest, KeybindingWindowFileIsOnlyRead)
{
    ConfigTestFolders folders;
    // The file lies in the local folder and the test writes none to the user folder, so the load
    // has to find it there and report that path.
    ConfigTestFolders::writeFile(
        folders.localFile(QStringLiteral("KeybindingWindowConfig.json")), R"({"Width": 640, "Height": 480.5})");
    KeybindingWindowConfig config;
    QCoro::waitFor(config.LoadAsync());
    EXPECT_EQ(config.ResolvedPath, folders.localFile(QStringLiteral("KeybindingWindowConfig.json")));
    EXPECT_EQ(config.WindowProperties->Width, 640);
    EXPECT_EQ(config.WindowProperties->Height, 480.5);
    EXPECT_FALSE(config.WindowProperties->Left);
}

TEST(WindowConfigTest, FileNames)
{
    // These names are what users have on disk, so changing one would leave their saved values
    // unread. The keybinding window's name is the one that ends in WindowConfig.
    EXPECT_EQ(BatchResizeWindowConfig().FileName(), QStringLiteral("BatchResizeWindow.json"));
    EXPECT_EQ(ImageInfoWindowConfig().FileName(), QStringLiteral("ImageInfoWindow.json"));
    EXPECT_EQ(KeybindingWindowConfig().FileName(), QStringLiteral("KeybindingWindowConfig.json"));
    EXPECT_EQ(SettingsWindowConfig().FileName(), QStringLiteral("SettingsWindow.json"));
}

} // namespace
