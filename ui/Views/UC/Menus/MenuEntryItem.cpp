/*
 * Holds what one entry currently shows and hands a permitted press to its menu, which does the
 * running.
 */
#include "ui/Views/UC/Menus/MenuEntryItem.h"

#include "core/Infrastructure/Command.h"
#include "ui/Views/UC/Menus/CommandMenuModel.h"

#include <utility>

namespace mervane::ui {

MenuEntryItem::MenuEntryItem(MenuEntry entry, CommandMenuModel* menu)
    : QObject(menu)
    , m_entry(std::move(entry))
    , m_menu(menu)
{ }

QString MenuEntryItem::commandName() const
{
    // A window entry has no command object, so the row's own name comes first; an entry with
    // neither gives an empty string.
    if (!m_entry.commandName.isEmpty())
        return m_entry.commandName;
    return m_command ? m_command->Name() : QString();
}

void MenuEntryItem::setState(QString text, QString keyText, bool shown, bool enabled, bool checked)
{
    // Compared as a whole first, so a refresh that changes nothing emits nothing.
    if (text == m_text && keyText == m_keyText && shown == m_shown && enabled == m_enabled && checked == m_checked)
        return;
    m_text = std::move(text);
    m_keyText = std::move(keyText);
    m_shown = shown;
    m_enabled = enabled;
    m_checked = checked;
    Q_EMIT stateChanged();
}

void MenuEntryItem::setLooks(QString toolTip, QString icon, QString spokenText)
{
    if (toolTip == m_toolTip && icon == m_icon && spokenText == m_spokenText)
        return;
    m_toolTip = std::move(toolTip);
    m_icon = std::move(icon);
    m_spokenText = std::move(spokenText);
    Q_EMIT stateChanged();
}

void MenuEntryItem::trigger()
{
    // The state may have changed since the view drew the entry, so it is checked here too.
    if (!m_shown || !m_enabled || isSeparator() || isSubmenu() || isHistory() || isPlaceholder())
        return;
    m_menu->run(*this);
}

} // namespace mervane::ui
