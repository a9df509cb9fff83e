// The translation manager: folding codes, choosing and loading files, and look-ups by key.
#include "LocalizationTestSupport.h"

#include "core/Localization/LanguageErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

#include <stdexcept>

using mervane::core::LanguageFileError;
using mervane::core::LanguagesDirectoryError;
using mervane::core::TranslationManager;
using mervane::test::LocalizationTest;

namespace {

TEST(TranslationManagerFold, ReducesEveryCodeToASupportedOne)
{
    const struct
    {
        QString code;
        const char* folded;
    } cases[] = {
        { QStringLiteral("zh"), "zh-CN" },
        { QStringLiteral("ZH-tw"), "zh-CN" },
        { QStringLiteral("zh-Hant"), "zh-CN" },
        { QStringLiteral("Zh-Hans"), "zh-CN" },
        { QStringLiteral("zH"), "zh-CN" },
        { QStringLiteral("zh-CN"), "zh-CN" },
        { QStringLiteral("z"), "en" },
        { QStringLiteral(""), "en" },
        { QString(), "en" },
        { QStringLiteral("fr"), "en" },
        { QStringLiteral("en-US"), "en" },
        { QStringLiteral(" zh"), "en" },
        { QStringLiteral("\u017Dh"), "en" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslationManager::NormalizeSupportedLanguage(c.code), QString::fromLatin1(c.folded))
            << c.code.toStdString();
}

TEST(TranslationManagerDirectory, SitsBesideTheExecutable)
{
    EXPECT_EQ(TranslationManager::GetLanguagesDirectory(),
        QCoreApplication::applicationDirPath() + QStringLiteral("/Config/Languages/"));
}

TEST(TranslationManagerLookup, YieldsTheKeyWithoutARecord)
{
    // Each test runs in its own process under CTest; when the whole binary runs, an earlier test installed one.
    if (TranslationManager::Translation())
        GTEST_SKIP() << "a record is already installed in this process";
    EXPECT_EQ(TranslationManager::GetTranslation(QStringLiteral("About")), QStringLiteral("About"));
    EXPECT_EQ(TranslationManager::GetTranslation(QString()), QString());
}

class TranslationManagerTest : public LocalizationTest
{ };

TEST_F(TranslationManagerTest, LooksUpTextsWithKeyFallbacks)
{
    writeLanguage(QStringLiteral("en.json"),
        R"({"About":"About Mervane","Apply":"","Cancel":null,"FileAlreadyExistsError":"x","Uncompressed":"y"})");
    ASSERT_TRUE(load(QStringLiteral("en")));
    const struct
    {
        QString key;
        QString expected;
    } cases[] = {
        { QStringLiteral("About"), QStringLiteral("About Mervane") },
        { QStringLiteral("Apply"), QStringLiteral("") }, // an empty text stays empty
        { QStringLiteral("Cancel"), QStringLiteral("Cancel") }, // absent text
        { QStringLiteral("Close"), QStringLiteral("Close") }, // not in the file
        { QStringLiteral("about"), QStringLiteral("about") }, // other letter case
        { QStringLiteral("FileAlreadyExistsError"), QStringLiteral("FileAlreadyExistsError") },
        { QStringLiteral("Uncompressed"), QStringLiteral("Uncompressed") },
        { QStringLiteral(""), QStringLiteral("") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslationManager::GetTranslation(c.key), c.expected) << c.key.toStdString();
    EXPECT_FALSE(TranslationManager::GetTranslation(QStringLiteral("Apply")).isNull());
    EXPECT_THROW(TranslationManager::GetTranslation(QString()), std::invalid_argument);
}

TEST_F(TranslationManagerTest, ListsJsonEntriesOnly)
{
    writeLanguage(QStringLiteral("en.json"), "{}");
    writeLanguage(QStringLiteral("de.JSON"), "{}");
    writeLanguage(QStringLiteral("readme.txt"), "");
    writeLanguage(QStringLiteral("en.json.bak"), "");
    folder.makeDir(QStringLiteral("Languages/folder.json"));
    QStringList names;
    for (const QFileInfo& entry : TranslationManager::GetLanguages())
        names << entry.fileName();
    names.sort();
    EXPECT_EQ(names, (QStringList { "de.JSON", "en.json", "folder.json" }));
}

TEST_F(TranslationManagerTest, ChoosesTheFileByPrefix)
{
    const struct
    {
        QStringList files;
        QString code;
        QString chosen;
    } cases[] = {
        { { "en.json", "zh-CN.json" }, "zh-CN", "zh-CN.json" },
        { { "en.json", "zh-CN.json" }, "en", "en.json" },
        { { "en-GB.json", "zh-CN.json" }, "en", "en-GB.json" }, // prefix test
        { { "en.json", "zh-cn.json" }, "zh-CN", "en.json" }, // case-sensitive
        { { "en.json", "zh-CN-extra.json" }, "zh-CN", "zh-CN-extra.json" },
        { { "zh-CN.json" }, "en", "en.json" }, // fallback, even though it is missing
        { {}, "zh-CN", "en.json" },
    };
    for (const auto& c : cases) {
        mervane::test::TempFolder local;
        const QString dir = local.makeDir(QStringLiteral("L")) + QLatin1Char('/');
        for (const QString& name : c.files)
            local.write(QStringLiteral("L/") + name, "{}");
        TranslationManager::setLanguagesDirectory(dir);
        EXPECT_EQ(QFileInfo(TranslationManager::DetermineLanguageFilePath(c.code)).fileName(), c.chosen)
            << c.code.toStdString() << " in " << c.files.join(QLatin1Char(',')).toStdString();
    }
}

TEST_F(TranslationManagerTest, LoadOutcomes)
{
    const struct
    {
        const char* name;
        QByteArray content; // of en.json
        bool loaded;
        const char* about; // About in force afterwards
    } cases[] = {
        { "valid file", R"({"About":"About Mervane"})", true, "About Mervane" },
        { "holds only null", "null", false, "previous" },
        { "number value", R"({"About":7})", false, "previous" },
        { "comment", R"({"About":"x" /* c */})", false, "previous" },
        { "empty file", "", false, "previous" },
        { "array", "[]", false, "previous" },
    };
    for (const auto& c : cases) {
        writeLanguage(QStringLiteral("zh-CN.json"), R"({"About":"previous"})");
        ASSERT_TRUE(load(QStringLiteral("zh-CN")));
        storedLanguage = QStringLiteral("zh-CN");
        writeLanguage(QStringLiteral("en.json"), c.content);
        EXPECT_EQ(load(QStringLiteral("en-US")), c.loaded) << c.name;
        EXPECT_EQ(currentAbout(), QString::fromUtf8(c.about)) << c.name;
        EXPECT_EQ(storedLanguage, c.loaded ? QStringLiteral("en") : QStringLiteral("zh-CN")) << c.name;
    }
}

TEST_F(TranslationManagerTest, MissingEnglishFileIsFalse)
{
    writeLanguage(QStringLiteral("fr.json"), R"({"About":"fr"})");
    EXPECT_FALSE(load(QStringLiteral("fr")));
    EXPECT_EQ(currentAbout(), QStringLiteral("<absent>"));
    EXPECT_EQ(stores, 0);
}

TEST_F(TranslationManagerTest, ChineseWithoutChineseFileLoadsEnglish)
{
    writeLanguage(QStringLiteral("en.json"), R"({"About":"About"})");
    EXPECT_TRUE(load(QStringLiteral("zh")));
    EXPECT_EQ(currentAbout(), QStringLiteral("About"));
    EXPECT_EQ(storedLanguage, QStringLiteral("zh-CN"));
}

TEST_F(TranslationManagerTest, MissingDirectoryIsAnError)
{
    TranslationManager::setLanguagesDirectory(folder.filePath(QStringLiteral("missing")));
    EXPECT_THROW(load(QStringLiteral("en")), LanguagesDirectoryError);
    EXPECT_THROW(TranslationManager::GetLanguages(), LanguagesDirectoryError);
    EXPECT_EQ(currentAbout(), QStringLiteral("<absent>"));
    EXPECT_EQ(stores, 0);
    EXPECT_THROW(mervane::test::awaitTask(TranslationManager::DetermineAndLoadLanguage()), LanguagesDirectoryError);
    EXPECT_EQ(stores, 1); // the system language is stored before loading
}

TEST_F(TranslationManagerTest, LoadFromFileFailsWithoutChangingTheRecord)
{
    const QString good = writeLanguage(QStringLiteral("good.json"), R"({"About":"good"})");
    mervane::test::awaitTask(TranslationManager::LoadLanguageFromFileAsync(good));
    EXPECT_EQ(currentAbout(), QStringLiteral("good"));
    const QString bad = writeLanguage(QStringLiteral("bad.json"), R"({"About":false})");
    EXPECT_THROW(mervane::test::awaitTask(TranslationManager::LoadLanguageFromFileAsync(bad)), LanguageFileError);
    EXPECT_THROW(mervane::test::awaitTask(TranslationManager::LoadLanguageFromFileAsync(QString())), LanguageFileError);
    EXPECT_THROW(mervane::test::awaitTask(TranslationManager::LoadLanguageFromFileAsync(folder.filePath("none.json"))),
        LanguageFileError);
    EXPECT_EQ(currentAbout(), QStringLiteral("good"));
    EXPECT_EQ(stores, 0); // reading a file alone never touches the user language
}

TEST_F(TranslationManagerTest, SystemLanguageIsStoredBeforeLoading)
{
    const struct
    {
        const char* locale;
        const char* stored;
    } cases[] = { { "zh_TW", "zh-CN" }, { "zh_CN", "zh-CN" }, { "ja_JP", "en" }, { "de_DE", "en" } };
    const QLocale previous;
    for (const auto& c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        storedLanguage.clear();
        // No language file at all: the load is false, but the folded code stays stored.
        mervane::test::awaitTask(TranslationManager::DetermineAndLoadLanguage());
        EXPECT_EQ(storedLanguage, QString::fromLatin1(c.stored)) << c.locale;
    }
    QLocale::setDefault(previous);
}

TEST_F(TranslationManagerTest, LaterLoadWins)
{
    writeLanguage(QStringLiteral("en.json"), R"({"About":"English"})");
    writeLanguage(QStringLiteral("zh-CN.json"), R"({"About":"Chinese"})");
    auto first = TranslationManager::LoadLanguage(QStringLiteral("zh-CN"));
    auto second = TranslationManager::LoadLanguage(QStringLiteral("en"));
    EXPECT_TRUE(mervane::test::awaitTask(std::move(second)));
    EXPECT_TRUE(mervane::test::awaitTask(std::move(first)));
    EXPECT_EQ(currentAbout(), QStringLiteral("English"));
    EXPECT_EQ(storedLanguage, QStringLiteral("en"));
}

} // namespace
