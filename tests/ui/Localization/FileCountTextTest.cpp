// The batch window's file count takes the word that goes with the number, in English and Chinese.
#include "ui/Localization/FileCountText.h"
#include "core/Config/SettingsManager.h"
#include "core/Localization/TranslationManager.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"
#include "ui/ViewModels/CurrentSettings.h"

#include <gtest/gtest.h>

using namespace mervane;
using ui::FileCountText;

namespace {

// One row of the table. The texts are UTF-8, and an empty singular or plural stands for a word the
// language file does not have.
struct CountCase
{
    qsizetype count;
    const char* singular;
    const char* plural;
    const char* language;
    const char* expected;
};

class FileCountTextCases : public ::testing::TestWithParam<CountCase>
{ };

// Calls compose() with all its inputs given, so these cases need neither settings nor a loaded
// language.
TEST_P(FileCountTextCases, TheWordGoesWithTheNumber)
{
    const CountCase& c = GetParam();
    EXPECT_EQ(FileCountText::compose(
                  c.count, QString::fromUtf8(c.singular), QString::fromUtf8(c.plural), QString::fromUtf8(c.language)),
        QString::fromUtf8(c.expected));
}

// A region does not change the rule, as en-GB shows, and zero takes the plural. With no plural the
// singular steps in, giving "3 file"; with no word at all the number stands alone, without a
// trailing space.
INSTANTIATE_TEST_SUITE_P(FileCountText, FileCountTextCases,
    ::testing::Values(CountCase { 3, "file", "files", "en", "3 files" },
        CountCase { 1, "file", "files", "en", "1 file" }, CountCase { 0, "file", "files", "en-GB", "0 files" },
        CountCase { 1000, "file", "files", "en", "1000 files" },
        // Chinese counts with its measure word, one file too.
        CountCase { 3, "文件", "个文件", "zh-CN", "3 个文件" }, CountCase { 1, "文件", "个文件", "zh-CN", "1 个文件" },
        // A language file without a plural, or without any word.
        CountCase { 3, "file", "", "en", "3 file" }, CountCase { 2, "", "", "en", "2" }));

// text() is given just the number and the singular. The plural comes from the "Files" entry of the
// loaded language, and the rule for one file from UserLanguage, so both have to be switched
// together.
TEST(FileCountTextTest, TakesThePluralOfTheLanguageInForce)
{
    core::SettingsManager::SetDefaults();
    test::TempFolder folder;
    const QString language = folder.write(QStringLiteral("zh-CN.json"), R"({"File":"文件","Files":"个文件"})");
    core::TranslationManager::InstallEmptyTranslation();
    test::awaitTask(core::TranslationManager::LoadLanguageFromFileAsync(language));
    ui::settings::ui().UserLanguage = QStringLiteral("zh-CN");
    EXPECT_EQ(FileCountText::text(3, QStringLiteral("文件")), QStringLiteral("3 个文件"));
    // One file still takes the "Files" entry in Chinese, although the singular was passed in.
    EXPECT_EQ(FileCountText::text(1, QStringLiteral("文件")), QStringLiteral("1 个文件"));

    const QString english = folder.write(QStringLiteral("en.json"), R"({"File":"file","Files":"files"})");
    test::awaitTask(core::TranslationManager::LoadLanguageFromFileAsync(english));
    ui::settings::ui().UserLanguage = QStringLiteral("en");
    EXPECT_EQ(FileCountText::text(3, QStringLiteral("file")), QStringLiteral("3 files"));
    EXPECT_EQ(FileCountText::text(1, QStringLiteral("file")), QStringLiteral("1 file"));
    // Translation and settings are shared by the whole process, so they are put back for the tests
    // that follow.
    core::TranslationManager::InstallEmptyTranslation();
    core::SettingsManager::SetDefaults();
}

} // namespace
