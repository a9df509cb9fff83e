// The language page's list: one entry per language file of the languages folder, under the name of
// the language its file name denotes (files whose name is no known language under that bare name),
// ordered by that name. The entry of the interface language is selected when the page is shown; a
// choice takes effect when the list's drop-down closes: the interface switches to that language at
// once, everywhere (only English and Chinese exist: another code loads English), and the names are
// given again in the new language. Nothing is saved here; the setting UIProperties.UserLanguage
// reaches the file with the next save.
#pragma once

#include "ui/Views/Config/SettingsPage.h"

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class LanguageSettingsPage : public mervane::ui::SettingsPage
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList languageNames READ languageNames NOTIFY languagesChanged FINAL)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged FINAL)
    // The drop-down's greatest height for the screen's working area.
    Q_PROPERTY(int dropDownMaxHeight READ dropDownMaxHeight CONSTANT FINAL)

public:
    explicit LanguageSettingsPage(QObject* parent = nullptr);

    QStringList languageNames() const;
    QStringList languageCodes() const;
    int selectedIndex() const { return m_selectedIndex; }
    int dropDownMaxHeight() const { return m_dropDownMaxHeight; }

    // Lists the language files again and selects the interface language's entry.
    void reload() override;
    // The drop-down opened: without a selection, the first entry whose code starts with the
    // interface language (any letter case) is selected.
    Q_INVOKABLE void dropDownOpened();
    // The selection moved (keyboard or pointer); nothing changes until the drop-down closes.
    Q_INVOKABLE void select(int index);
    // The drop-down closed: the selected language comes into effect unless it is the one in use.
    Q_INVOKABLE void dropDownClosed();

    // Whether an entry's code names the stored language: codes of 4 characters or more by their last
    // two characters, 2-character codes by the stored language's first two, others whole.
    static bool matchesStoredLanguage(const QString& code, const QString& stored);
    static int dropDownHeightFor(double workingAreaHeight);
    // The language's name: "English", "Chinese (China)"; the code itself when it names no language.
    // In a Chinese interface a Chinese language is named in Chinese ("简体中文（中国）"), the others in
    // English, which is the only language Qt names them in besides their own.
    static QString displayNameFor(const QString& code, bool chineseInterface);
    // The same in the interface language of the moment.
    static QString displayNameFor(const QString& code);
    // The code an entry applies: its text up to its last dot.
    static QString codeToApply(const QString& entryCode);
    // Changes the interface language to `code` and refreshes every text.
    static QCoro::Task<void> switchLanguage(MainViewModel* vm, QString code);

Q_SIGNALS:
    void languagesChanged();
    void selectedIndexChanged();

private:
    struct Entry
    {
        QString code;
        QString name;
    };
    void setSelectedIndex(int index);
    // The entry of the stored language; -1 when none names it.
    int storedIndex() const;
    void selectStored();

    QList<Entry> m_entries;
    QMetaObject::Connection m_languageApplied;
    int m_selectedIndex = -1;
    int m_dropDownMaxHeight = 360;
};

} // namespace mervane::ui
