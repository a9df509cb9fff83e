// Shared set-up for the translation tests: a languages folder of its own, captured user-language writes and the
// translation manager's hooks restored afterwards.
#pragma once

#include "core/Localization/TranslationManager.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <gtest/gtest.h>

namespace mervane::test {

class LocalizationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        languages = folder.makeDir(QStringLiteral("Languages"));
        core::TranslationManager::setLanguagesDirectory(languages);
        core::TranslationManager::InstallEmptyTranslation();
        core::TranslationManager::setUserLanguageSink([this](const QString& code) {
            storedLanguage = code;
            ++stores;
        });
        core::TranslationManager::setUserLanguageSource([this] { return storedLanguage; });
    }

    void TearDown() override
    {
        // The tests after this one find no language loaded, as the process started.
        core::TranslationManager::InstallEmptyTranslation();
        core::TranslationManager::setLanguagesDirectory(QString());
        core::TranslationManager::setUserLanguageSink({});
        core::TranslationManager::setUserLanguageSource({});
    }

    QString writeLanguage(const QString& name, const QByteArray& json) const
    {
        return folder.write(QStringLiteral("Languages/") + name, json);
    }

    static bool load(const QString& code) { return awaitTask(core::TranslationManager::LoadLanguage(code)); }

    // The About text of the record in force, or "<absent>".
    static QString currentAbout()
    {
        const auto record = core::TranslationManager::Translation();
        if (!record)
            return QStringLiteral("<no record>");
        return record->About().value_or(QStringLiteral("<absent>"));
    }

    TempFolder folder;
    QString languages;
    QString storedLanguage = QStringLiteral("unset");
    int stores = 0;
};

} // namespace mervane::test
