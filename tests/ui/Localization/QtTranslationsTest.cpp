/*
 * Checks that Qt's own texts follow the interface language, by asking QCoreApplication::translate
 * for them as Qt's dialogs do. A QtTranslations object picks a catalogue from the language code,
 * applies it to the whole application and takes it away again when it is destroyed. Since that
 * state is shared, each test relies on the objects of earlier tests being gone. The file dialog's
 * labels come from the TranslationManager's language record instead, and need the object but no
 * call to apply().
 */
#include "ui/Localization/QtTranslations.h"

#include "core/Localization/TranslationManager.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace mervane;

namespace {

QString cancel()
{
    // The standard button's text, as Qt's dialogs show it.
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

// The language part decides, whatever its case, so "ZH-tw" gets the zh_CN catalogue as well. "z"
// makes sure that a code shorter than the prefix is not matched.
TEST(QtTranslations, ChineseInterfacesTakeQtsChineseCatalogue)
{
    for (const char* code : { "zh-CN", "zh", "ZH-tw" })
        EXPECT_EQ(ui::QtTranslations::catalogueLanguage(QString::fromLatin1(code)), QStringLiteral("zh_CN")) << code;
    for (const char* code : { "en", "fr-FR", "z", "" })
        EXPECT_TRUE(ui::QtTranslations::catalogueLanguage(QString::fromLatin1(code)).isEmpty()) << code;
}

TEST(QtTranslations, QtsOwnTextsFollowTheInterfaceLanguage)
{
    ui::QtTranslations translations;
    ASSERT_EQ(cancel(), QStringLiteral("Cancel"));
    ASSERT_TRUE(translations.apply(QStringLiteral("zh-CN")));
    EXPECT_EQ(cancel(), QStringLiteral("取消"));
    // The name the print dialog gives the PDF printer.
    EXPECT_NE(
        QCoreApplication::translate("QPrintDialog", "Print to File (PDF)"), QStringLiteral("Print to File (PDF)"));
    // The same language again changes nothing; English puts Qt's own texts back.
    EXPECT_TRUE(translations.apply(QStringLiteral("zh-CN")));
    EXPECT_EQ(cancel(), QStringLiteral("取消"));
    EXPECT_TRUE(translations.apply(QStringLiteral("en")));
    EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
    // Ends with the Chinese texts in force, so the destructor has to remove them or the next tests
    // would start in Chinese.
    ASSERT_TRUE(translations.apply(QStringLiteral("zh-CN")));
}

// The file dialog's labels that Qt's catalogue lacks are the language record's words.
TEST(QtTranslations, TheFileDialogsLabelsAreTheLanguagesWords)
{
    ui::QtTranslations translations;
    const auto label = [](const char* source) { return QCoreApplication::translate("FileDialog", source); };
    core::TranslationManager::InstallEmptyTranslation();
    // With an empty language record a label falls back to its source text.
    EXPECT_EQ(label("Filter"), QStringLiteral("Filter"));
    test::awaitTask(core::TranslationManager::LoadLanguageFromFileAsync(
        QStringLiteral(MERVANE_TEST_DATA_DIR "/../../data/Config/Languages/zh-CN.json")));
    EXPECT_EQ(label("Filter"), QStringLiteral("筛选"));
    EXPECT_EQ(label("File name"), QStringLiteral("文件名"));
    // A label without a word in the record stays as it is, and so does a known word asked for in
    // another context, as the next check shows.
    EXPECT_EQ(label("Show Details..."), QStringLiteral("Show Details..."));
    EXPECT_EQ(QCoreApplication::translate("Other", "Filter"), QStringLiteral("Filter"));
    core::TranslationManager::InstallEmptyTranslation();
}

TEST(QtTranslations, LeavingTakesTheTextsAway)
{
    {
        ui::QtTranslations translations;
        ASSERT_TRUE(translations.apply(QStringLiteral("zh-CN")));
    }
    EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
}

TEST(QtTranslations, AMissingCatalogueLeavesQtsEnglish)
{
    test::TempFolder empty;
    // The second argument replaces the folder the catalogues are read from; an empty one makes
    // apply() fail and must leave the texts alone.
    ui::QtTranslations translations(nullptr, empty.path());
    EXPECT_FALSE(translations.apply(QStringLiteral("zh-CN")));
    EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
}

} // namespace
