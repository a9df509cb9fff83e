// One entry of a built menu: the row of its table applied to the view models when the menu opened.
// The menu views bind these properties; a press calls trigger().
#pragma once

#include "ui/Views/UC/Menus/MenuEntry.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mervane::core {
class Command;
}

namespace mervane::ui {

class CommandMenuModel;

class MenuEntryItem : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Menus make their entries.")
    Q_PROPERTY(bool isSeparator READ isSeparator CONSTANT FINAL)
    Q_PROPERTY(bool isDoubled READ isDoubled CONSTANT FINAL)
    Q_PROPERTY(bool isSubmenu READ isSubmenu CONSTANT FINAL)
    Q_PROPERTY(bool isHistory READ isHistory CONSTANT FINAL)
    Q_PROPERTY(bool isPlaceholder READ isPlaceholder CONSTANT FINAL)
    Q_PROPERTY(QString name READ name CONSTANT FINAL)
    Q_PROPERTY(bool checkable READ checkable CONSTANT FINAL)
    Q_PROPERTY(bool staysOpen READ staysOpen CONSTANT FINAL)
    Q_PROPERTY(QString icon READ icon NOTIFY stateChanged FINAL)
    Q_PROPERTY(mervane::ui::CommandMenuModel* submenu READ submenu CONSTANT FINAL)
    Q_PROPERTY(QString text READ text NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString keyText READ keyText NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString toolTip READ toolTip NOTIFY stateChanged FINAL)
    // What assistive tools read it by: its text, or the name of what a toggle switches where its text
    // tells the state.
    Q_PROPERTY(QString spokenText READ spokenText NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool shown READ shown NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool enabled READ enabled NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool checked READ checked NOTIFY stateChanged FINAL)

public:
    MenuEntryItem(MenuEntry entry, CommandMenuModel* menu);

    const MenuEntry& entry() const { return m_entry; }
    bool isSeparator() const { return m_entry.kind == MenuEntry::Kind::Separator; }
    bool isDoubled() const { return isSeparator() && m_entry.doubled; }
    bool isSubmenu() const { return m_entry.kind == MenuEntry::Kind::Submenu; }
    bool isHistory() const { return m_entry.kind == MenuEntry::Kind::History; }
    bool isPlaceholder() const { return m_entry.kind == MenuEntry::Kind::Placeholder; }
    QString name() const { return m_entry.name.isEmpty() ? m_entry.header : m_entry.name; }
    bool checkable() const { return m_entry.checkable; }
    bool staysOpen() const { return m_entry.staysOpen; }
    QString icon() const { return m_icon.isEmpty() ? m_entry.icon : m_icon; }
    CommandMenuModel* submenu() const { return m_submenu; }
    void setSubmenu(CommandMenuModel* submenu) { m_submenu = submenu; }

    QString text() const { return m_text; }
    QString keyText() const { return m_keyText; }
    QString toolTip() const { return m_toolTip; }
    QString spokenText() const { return m_spokenText.isEmpty() ? m_text : m_spokenText; }
    bool shown() const { return m_shown; }
    bool enabled() const { return m_enabled; }
    bool checked() const { return m_checked; }
    // The command the entry runs; null for a window entry, a separator or a submenu.
    core::Command* command() const { return m_command; }
    void setCommand(core::Command* command) { m_command = command; }
    // The name the key-binding table and the preview-mode gate know the entry's command by.
    QString commandName() const;

    // Sets the state read when the menu opened or was refreshed; notifies once when anything changed.
    void setState(QString text, QString keyText, bool shown, bool enabled, bool checked);
    // The tooltip, the icon read from the view models (empty: the row's own icon) and the name read
    // by assistive tools (empty: the text).
    void setLooks(QString toolTip, QString icon, QString spokenText = {});

    // Runs the entry's command (with the file shown when the menu opened, where it takes one);
    // nothing when it is disabled or hidden.
    Q_INVOKABLE void trigger();

Q_SIGNALS:
    void stateChanged();

private:
    MenuEntry m_entry;
    CommandMenuModel* m_menu;
    CommandMenuModel* m_submenu = nullptr;
    QPointer<core::Command> m_command;
    QString m_text;
    QString m_keyText;
    QString m_toolTip;
    QString m_icon;
    QString m_spokenText;
    bool m_shown = false;
    bool m_enabled = false;
    bool m_checked = false;
};

} // namespace mervane::ui
