/*
 * Keeps up to two translators in the application: the dialog labels for this object's whole life,
 * and a Qt catalogue that apply swaps when the catalogue language changes. m_installed holds the
 * language of the loaded catalogue and is empty when there is none. followSettings makes apply run
 * once at once and again on each change of the setting.
 */
#include "ui/Localization/QtTranslations.h"

#include "core/Config/Rules/LanguageTag.h"
#include "core/Config/UserSettings.h"
#include "core/Localization/TranslationManager.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlEngine>

namespace mervane::ui {
namespace {

// The labels of Qt's in-window file dialog that Qt's catalogues do not translate, by the language
// record's texts of the same words.
class DialogTexts : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "FileDialog") != 0)
            return {};
        const char* key = qstrcmp(sourceText, "Filter") == 0 ? "Filter"
            : qstrcmp(sourceText, "File name") == 0          ? "FileName"
                                                             : nullptr;
        if (!key)
            return {};
        const QString name = QString::fromLatin1(key);
        const QString text = core::TranslationManager::GetTranslation(name);
        // A record without the text gives the key: Qt's own word stays.
        return text == name || text.isEmpty() ? QString() : text;
    }
    // No catalogue file is loaded into this translator, so the base class would call it empty, and
    // Qt announces no language change when an empty translator is installed.
    bool isEmpty() const override { return false; }
};

} // namespace

QtTranslations::QtTranslations(QQmlEngine* engine, QString folder, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_folder(folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : std::move(folder))
    , m_dialogTexts(std::make_unique<DialogTexts>())
{
    // Qt asks the newest translator first, so a catalogue installed later by apply goes before
    // these labels, which serve what it lacks.
    QCoreApplication::installTranslator(m_dialogTexts.get());
}

QtTranslations::~QtTranslations()
{
    QCoreApplication::removeTranslator(m_dialogTexts.get());
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

QString QtTranslations::catalogueLanguage(const QString& userLanguage)
{
    return core::isChineseLanguageTag(userLanguage) ? QStringLiteral("zh_CN") : QString();
}

bool QtTranslations::apply(const QString& userLanguage)
{
    const QString language = catalogueLanguage(userLanguage);
    // A failed load leaves m_installed empty, so the next call for Chinese tries again, while "en"
    // maps to empty and ends here when no catalogue is loaded.
    if (language == m_installed) {
        // The dialog's labels are the language record's, which may have changed.
        if (m_engine)
            m_engine->retranslate();
        return true;
    }
    bool loaded = true;
    if (m_translator) {
        // The application keeps only a raw pointer, so the translator is taken out before it is
        // destroyed.
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    m_installed.clear();
    if (!language.isEmpty()) {
        auto translator = std::make_unique<QTranslator>();
        // "qt_zh_CN" names the catalogues of Qt's modules (base, declarative...).
        loaded = translator->load(QLocale(language), QStringLiteral("qt"), QStringLiteral("_"), m_folder);
        if (loaded) {
            QCoreApplication::installTranslator(translator.get());
            m_translator = std::move(translator);
            m_installed = language;
        }
    }
    if (m_engine)
        m_engine->retranslate();
    return loaded;
}

void QtTranslations::followSettings()
{
    core::UserSettings& settings = core::UserSettings::instance();
    // With this object as context, the connection ends when it is destroyed.
    connect(&settings, &core::UserSettings::UserLanguageChanged, this,
        [this] { apply(core::UserSettings::instance().UserLanguage()); });
    apply(settings.UserLanguage());
}

} // namespace mervane::ui
