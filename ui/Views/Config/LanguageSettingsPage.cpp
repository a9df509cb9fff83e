/*
 * Builds a sorted list of languages from the language files and keeps one selected position in it.
 * Opening the drop-down may fill in a missing selection, select() only moves it, and closing the
 * drop-down starts switchLanguage(), which stores the code, loads the texts and refreshes the
 * interface. When the view model reports that a language was applied, reload() builds the names
 * again. Positions are valid only for the current m_entries, so each rebuild also works out the
 * selection anew.
 */
#include "ui/Views/Config/LanguageSettingsPage.h"

#include "core/Infrastructure/Async.h"
#include "core/Localization/FixedTexts.h"
#include "core/Localization/LanguageErrors.h"
#include "core/Localization/LanguageSettingsBridge.h"
#include "core/Localization/LanguageUpdater.h"
#include "core/Localization/TranslationManager.h"
#include "core/Localization/TranslationViewModel.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/ScreenHelper.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QCollator>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace mervane::ui {

LanguageSettingsPage::LanguageSettingsPage(QObject* parent)
    : SettingsPage(parent)
{
    const ScreenSize screen = ScreenHelper::screenSize();
    // A screen that reports no working area height is measured by the fallback size instead.
    m_dropDownMaxHeight = dropDownHeightFor(
        screen.WorkingAreaHeight > 0 ? screen.WorkingAreaHeight : ScreenSize::fallback().WorkingAreaHeight);
    connect(this, &SettingsPage::vmChanged, this, [this] {
        // The link to the previous view model is cut first; otherwise that one would go on
        // reloading this page.
        disconnect(m_languageApplied);
        // A language put into effect (from this page or elsewhere) names the entries anew.
        if (vm())
            m_languageApplied = connect(
                vm()->Translation(), &core::TranslationViewModel::LanguageApplied, this, &LanguageSettingsPage::reload);
        reload();
    });
    // A language chosen elsewhere (a reset) is shown as the selection too.
    connect(&settings::live(), &core::UserSettings::UserLanguageChanged, this, &LanguageSettingsPage::selectStored);
}

QStringList LanguageSettingsPage::languageNames() const
{
    QStringList names;
    for (const Entry& entry : m_entries)
        names << entry.name;
    return names;
}

QStringList LanguageSettingsPage::languageCodes() const
{
    QStringList codes;
    for (const Entry& entry : m_entries)
        codes << entry.code;
    return codes;
}

void LanguageSettingsPage::reload()
{
    if (!vm())
        return;
    QList<Entry> entries;
    try {
        for (const QFileInfo& file : core::TranslationManager::GetLanguages()) {
            const QString code = file.completeBaseName();
            entries.append({ code, displayNameFor(code) });
        }
    } catch (const core::LanguagesDirectoryError&) {
        // No languages folder: an empty list.
    }
    QCollator collator;
    // The sort follows the locale's collation rules rather than character codes, and entries with
    // equal names keep the order in which GetLanguages() gave them.
    std::stable_sort(entries.begin(), entries.end(),
        [&collator](const Entry& a, const Entry& b) { return collator.compare(a.name, b.name) < 0; });
    m_entries = std::move(entries);
    // Set directly and announced unconditionally, because the same number may now mean another
    // entry. The names are announced first, so that a view has the new list when it reads the
    // selection.
    m_selectedIndex = storedIndex();
    Q_EMIT languagesChanged();
    Q_EMIT selectedIndexChanged();
}

int LanguageSettingsPage::storedIndex() const
{
    const QString stored = settings::live().UserLanguage();
    int selected = -1;
    // The loop goes on after a match, so the last one wins: with en-US stored, both en and en-US
    // match, and the one further down the sorted list is selected.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (matchesStoredLanguage(m_entries.at(i).code, stored))
            selected = static_cast<int>(i);
    }
    return selected;
}

void LanguageSettingsPage::selectStored()
{
    setSelectedIndex(storedIndex());
}

void LanguageSettingsPage::dropDownOpened()
{
    if (m_selectedIndex >= 0)
        return;
    const QString stored = settings::ui().UserLanguage;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        // This catches cases that storedIndex() does not: with en stored, en-US fails there, since
        // its last two characters are US, but it starts with en and is selected here.
        if (m_entries.at(i).code.startsWith(stored, Qt::CaseInsensitive)) {
            setSelectedIndex(static_cast<int>(i));
            return;
        }
    }
}

void LanguageSettingsPage::select(int index)
{
    // An index outside the list becomes -1, which dropDownClosed() treats as nothing chosen.
    setSelectedIndex(index >= 0 && index < m_entries.size() ? index : -1);
}

void LanguageSettingsPage::dropDownClosed()
{
    if (m_selectedIndex < 0 || m_selectedIndex >= m_entries.size())
        return;
    const QString code = codeToApply(m_entries.at(m_selectedIndex).code);
    if (code.isEmpty() || code == settings::ui().UserLanguage)
        return;
    core::runContained(switchLanguage(vm(), code), {}, QString());
}

QCoro::Task<void> LanguageSettingsPage::switchLanguage(MainViewModel* vm, QString code)
{
    // The view model can be destroyed while the load is awaited, so after that point it is reached
    // only through this guarded pointer. The method is static and takes the code by value, so it
    // does not depend on the page staying alive either.
    QPointer<MainViewModel> root(vm);
    // The change signal of this setting leads to selectStored(), so the selection can be worked
    // out again before the new texts are loaded.
    settings::live().setUserLanguage(code);
    QCoro::Task<bool> loading = core::TranslationManager::LoadLanguage(code);
    co_await std::move(loading);
    if (!root)
        co_return;
    // Read beforehand so that the lambda carries a plain number and no pointer to the view model.
    const int scaleX = root->Orvixer()->ScaleX();
    QCoro::Task<> refreshing = core::LanguageUpdater::UpdateLanguageAsync(
        root->Translation(),
        [scaleX] { return core::LanguageSettingsBridge::stateValuesFrom(core::SettingsManager::Settings(), scaleX); },
        true);
    co_await std::move(refreshing);
}

void LanguageSettingsPage::setSelectedIndex(int index)
{
    if (m_selectedIndex == index)
        return;
    m_selectedIndex = index;
    Q_EMIT selectedIndexChanged();
}

bool LanguageSettingsPage::matchesStoredLanguage(const QString& code, const QString& stored)
{
    if (code.size() >= 4)
        return stored.size() >= 2 && code.right(2) == stored.right(2);
    // A two-letter code takes in regional forms: de matches a stored de-AT. A three-letter code
    // such as fil has to equal the stored text, letter case included.
    if (code.size() == 2)
        return stored.size() >= 2 && code == stored.left(2);
    return code == stored;
}

int LanguageSettingsPage::dropDownHeightFor(double workingAreaHeight)
{
    // NaN compares false with every limit and would otherwise end up at 360. The limits are
    // inclusive: 650 gives 290, 651 gives 320.
    if (std::isnan(workingAreaHeight) || workingAreaHeight <= 500)
        return 240;
    if (workingAreaHeight <= 650)
        return 290;
    if (workingAreaHeight <= 700)
        return 320;
    return 360;
}

QString LanguageSettingsPage::displayNameFor(const QString& code)
{
    return displayNameFor(code, core::FixedTexts::chinese());
}

QString LanguageSettingsPage::displayNameFor(const QString& code, bool chineseInterface)
{
    // QLocale turns a name it does not know into the C locale. For a bare language code it fills
    // in a territory by itself, so whether to show one has to be decided from the code's text.
    const QLocale locale(code);
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return code;
    // A code with a region names it; a bare language code shows the language alone.
    const bool withRegion = code.contains(u'-') || code.contains(u'_');
    if (chineseInterface && locale.language() == QLocale::Chinese) {
        const QString language = locale.nativeLanguageName();
        return withRegion ? language + u'（' + locale.nativeTerritoryName() + u'）' : language;
    }
    const QString language = QLocale::languageToString(locale.language());
    if (withRegion)
        return language + QStringLiteral(" (") + QLocale::territoryToString(locale.territory()) + u')';
    return language;
}

QString LanguageSettingsPage::codeToApply(const QString& entryCode)
{
    // Entry codes lose only the file name's last suffix, so en.old.json is listed as en.old and
    // applied as en. A code without a dot is applied whole.
    const qsizetype dot = entryCode.lastIndexOf(u'.');
    return dot < 0 ? entryCode : entryCode.left(dot);
}

} // namespace mervane::ui
