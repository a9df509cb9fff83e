// What the settings pages with code of their own share: the main view model they work on, and
// reload(), which a page runs each time it is shown, so that its lists show the settings as they are
// now (changed meanwhile by a key, a menu or another page) without writing anything. A user's choice
// is a call of the page's choose... method: it writes the setting (and saves where the page says),
// and does nothing for no selection (-1) or for the entry already chosen. GUI thread only.
#pragma once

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
    Q_PROPERTY(mervane::ui::MainViewModel* vm READ vm WRITE setVm NOTIFY vmChanged)

public:
    using QObject::QObject;

    MainViewModel* vm() const;
    void setVm(MainViewModel* vm);

    Q_INVOKABLE virtual void reload() = 0;

Q_SIGNALS:
    void vmChanged();

protected:
    // Writes the settings file without waiting (saves run one after another).
    static void saveSettings();
    // Stores a list index and announces it; false when it was already that.
    template <typename Owner> bool assignIndex(int& member, int value, void (Owner::*changed)())
    {
        if (member == value)
            return false;
        member = value;
        Q_EMIT(static_cast<Owner*>(this)->*changed)();
        return true;
    }

private:
    QPointer<MainViewModel> m_vm;
};

} // namespace mervane::ui
