#include "core/Localization/LanguageSettingsBridge.h"
#include "core/Config/ConfigFile.h"
#include "core/Config/SettingsManager.h"
#include "core/Localization/TranslationManager.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

using namespace mervane;
using namespace mervane::core;

namespace {

QString shippedLanguagesFolder()
{
    return QDir(QStringLiteral(MERVANE_TEST_DATA_DIR "/../../data/Config/Languages")).absolutePath();
}

class LanguageSettingsBridgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        local = std::make_unique<test::LocalConfigGuard>(folder.makeDir(QStringLiteral("local")));
        SettingsManager::LoadSettings();
        TranslationManager::setLanguagesDirectory(shippedLanguagesFolder());
        TranslationManager::InstallEmptyTranslation();
        LanguageSettingsBridge::connectToSettings();
    }

    void TearDown() override
    {
        TranslationManager::setUserLanguageSink({});
        TranslationManager::setUserLanguageSource({});
        TranslationManager::setLanguagesDirectory(QString());
        local.reset();
    }

    test::TempFolder folder;
    std::unique_ptr<test::LocalConfigGuard> local;
    test::ConfigRootGuard root { folder.filePath(QStringLiteral("user")) };
};

TEST_F(LanguageSettingsBridgeTest, LoadedLanguageIsStoredInTheSettings)
{
    struct Row
    {
        const char* asked;
        const char* stored;
        const char* about;
    };
    const Row rows[] = {
        { "zh-TW", "zh-CN", "zh" },
        { "en-GB", "en", "en" },
        { "fr", "en", "en" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.asked);
        ASSERT_TRUE(test::awaitTask(TranslationManager::LoadLanguage(QString::fromLatin1(row.asked))));
        EXPECT_EQ(SettingsManager::Settings().UIProperties->UserLanguage, QString::fromLatin1(row.stored));
        EXPECT_EQ(TranslationManager::userLanguage(), QString::fromLatin1(row.stored));
        // The shipped files differ in language: the Chinese record holds CJK text.
        const QString about = TranslationManager::GetTranslation(QStringLiteral("About"));
        const bool chinese = std::any_of(about.begin(), about.end(), [](QChar c) { return c.unicode() >= 0x4E00; });
        EXPECT_EQ(chinese, QByteArray(row.about) == "zh") << about.toStdString();
    }
}

TEST_F(LanguageSettingsBridgeTest, StateValuesComeFromTheSettings)
{
    AppSettings& settings = SettingsManager::Settings();
    settings.UIProperties->ShowInterface = false;
    settings.UIProperties->Looping = true;
    settings.Zoom->ScrollEnabled = true;
    settings.Zoom->CtrlZoom = false;
    settings.Gallery->IsBottomGalleryShown = true;
    settings.Navigation->IsFileHistoryEnabled = false;

    const LanguageStateValues values = LanguageSettingsBridge::stateValuesFrom(settings, -1);
    EXPECT_EQ(values.ScaleX, -1);
    EXPECT_FALSE(values.ShowInterface);
    EXPECT_TRUE(values.Looping);
    EXPECT_TRUE(values.ScrollEnabled);
    EXPECT_FALSE(values.CtrlZoom);
    EXPECT_TRUE(values.IsBottomGalleryShown);
    EXPECT_FALSE(values.IsFileHistoryEnabled);
    EXPECT_EQ(values.ShowBottomNavBar, settings.UIProperties->ShowBottomNavBar);
    EXPECT_EQ(values.IsUsingTouchPad, settings.Zoom->IsUsingTouchPad);
}

} // namespace
