// Qt's own texts in the interface language: the words of the parts Qt draws itself (the in-window
// file dialog's buttons, the standard buttons, the printing system's names) come from Qt's
// translation catalogues (the "qt" catalogue of Qt's translations folder) for a Chinese interface,
// and stay Qt's English ones otherwise; the file dialog's two labels that Qt's catalogue lacks
// ("Filter", "File name") are the language file's texts of the same words. A language switch while
// the program runs changes them at once: the engine retranslates the texts of Qt's own markup. The
// dialog's dates follow the system's locale, as every date of the program does.
#pragma once

#include <QObject>
#include <QString>
#include <QTranslator>

#include <memory>

class QQmlEngine;

namespace mervane::ui {

class QtTranslations : public QObject
{
    Q_OBJECT

public:
    // `engine` (may be null) is retranslated on every change; the folder is Qt's translations
    // folder unless one is given.
    explicit QtTranslations(QQmlEngine* engine = nullptr, QString folder = QString(), QObject* parent = nullptr);
    ~QtTranslations() override;

    // Puts Qt's texts for the interface language `userLanguage` ("zh-CN", "en"...) in force. False
    // when no catalogue could be read for a Chinese interface (Qt's English texts stay).
    bool apply(const QString& userLanguage);
    // Follows the settings' interface language from now on (and takes the current one).
    void followSettings();

    // The catalogue's language for an interface language: Chinese for a code starting with "zh",
    // none (Qt's own English) otherwise.
    static QString catalogueLanguage(const QString& userLanguage);

private:
    QQmlEngine* m_engine;
    QString m_folder;
    QString m_installed;
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<QTranslator> m_dialogTexts;
};

} // namespace mervane::ui
