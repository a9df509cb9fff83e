// QML bindings to the translation view model follow a language switch while the program runs.
#include "core/Localization/LanguageUpdater.h"
#include "core/Localization/TranslationManager.h"
#include "core/Localization/TranslationViewModel.h"
#include "tests/support/AwaitTask.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

// The language code lives in m_language for the whole run: the TranslationManager reads and writes
// it through the two callbacks, so the user's settings are not involved.
class TestTranslationBinding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Points at the program's real language files, so the test also needs the "About" and
        // "Flip" entries to exist there.
        core::TranslationManager::setLanguagesDirectory(
            QDir(QStringLiteral(MERVANE_TEST_DATA_DIR "/../../data/Config/Languages")).absolutePath());
        core::TranslationManager::InstallEmptyTranslation();
        core::TranslationManager::setUserLanguageSink([this](const QString& code) { m_language = code; });
        core::TranslationManager::setUserLanguageSource([this] { return m_language; });
    }

    // The callbacks capture this test object and the manager's state is static, so they must be
    // cleared before the object goes.
    void cleanupTestCase()
    {
        core::TranslationManager::setUserLanguageSink({});
        core::TranslationManager::setUserLanguageSource({});
        core::TranslationManager::setLanguagesDirectory(QString());
    }

    void boundTextsFollowTheLanguage()
    {
        // Declared before the engine and the item, so it is destroyed after them and the bindings
        // never refer to a dead view model.
        core::TranslationViewModel translation;
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Mervane.Ui
            Item {
                required property TranslationViewModel translation
                property string about: translation.About
                property string flip: translation.IsFlipped
            })",
            QUrl());
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        // The property is required in the QML, so the item cannot be created without being given
        // it here.
        std::unique_ptr<QObject> item(component.createWithInitialProperties(
            { { QStringLiteral("translation"), QVariant::fromValue(&translation) } }));
        QVERIFY(item);
        // Nothing is loaded yet, so the bound text is empty. This shows that the texts below
        // arrive through the bindings.
        QCOMPARE(item->property("about").toString(), QString());

        const auto stateValues = [] { return core::LanguageStateValues {}; };
        m_language = QStringLiteral("en");
        test::awaitTask(core::LanguageUpdater::UpdateLanguageAsync(&translation, stateValues, true));
        const QString english = item->property("about").toString();
        QVERIFY(!english.isEmpty());
        QCOMPARE(english, core::TranslationManager::GetTranslation(QStringLiteral("About")));
        // The IsFlipped property carries the text of the key "Flip"; the two names differ.
        QCOMPARE(item->property("flip").toString(), core::TranslationManager::GetTranslation(QStringLiteral("Flip")));

        m_language = QStringLiteral("zh-CN");
        test::awaitTask(core::LanguageUpdater::UpdateLanguageAsync(&translation, stateValues, true));
        // Read from the same item as before. It was not created again, so the new text can come
        // from a change signal of the view model alone.
        const QString chinese = item->property("about").toString();
        QVERIFY(!chinese.isEmpty());
        QVERIFY(chinese != english);
        QCOMPARE(chinese, core::TranslationManager::GetTranslation(QStringLiteral("About")));
        QCOMPARE(item->property("flip").toString(), core::TranslationManager::GetTranslation(QStringLiteral("Flip")));
    }

private:
    // The code of the language in force, set by the test before each update and by the manager
    // through its sink.
    QString m_language;
};

QTEST_MAIN(TestTranslationBinding)
#include "tst_TranslationBinding.moc"
