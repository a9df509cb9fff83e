// What the settings pages with code of their own share: the main view model they work on, reload()
// (run each time a page is shown; only pages that list something besides settings need it), and the
// rule for their lists. A list's index is read from the settings each time (so a change made by a key,
// a menu or another page shows at once) and announced with the settings it is read from. A user's
// choice is a call of the page's choose... method: it writes the setting (and saves where the page
// says), and does nothing for no selection (-1) or for the entry already chosen. GUI thread only.
#pragma once

#include "core/Config/UserSettings.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqml.h>

namespace mervane::ui {

class MainViewModel;

class SettingsPage : public QObject
{
    Q_OBJECT
    // Known to QML as the base of the pages, so that their views bind vm and reload() by type. Pages
    // derive from it by its full name: the type registration takes the base class as it is written.
    QML_ANONYMOUS
    Q_PROPERTY(mervane::ui::MainViewModel* vm READ vm WRITE setVm NOTIFY vmChanged FINAL)

public:
    using QObject::QObject;

    MainViewModel* vm() const;
    void setVm(MainViewModel* vm);

    Q_INVOKABLE virtual void reload() { }

Q_SIGNALS:
    void vmChanged();

protected:
    // Writes the settings file without waiting (saves run one after another).
    static void saveSettings();
    // `notify` of `page` is emitted whenever one of the settings changes.
    template <typename Page, typename... Changed>
    static void follow(Page* page, void (Page::*notify)(), Changed... changed)
    {
        (QObject::connect(&core::UserSettings::instance(), changed, page, notify), ...);
    }

private:
    QPointer<MainViewModel> m_vm;
};

} // namespace mervane::ui
