/*
 * Builds the rows of a text box's context menu from a fixed table. load() waits for a valid
 * palette colour, turns each table entry into a translated row and then announces the result; once
 * it has succeeded, further calls change nothing.
 */
#include "TextBoxActions.h"

#include "core/Localization/TranslationManager.h"
#include "ui/OrvixTheme/Icons/Icons.h"
#include "ui/OrvixTheme/Theme.h"

namespace mervane::ui {

TextBoxActions::TextBoxActions(QObject* parent)
    : QObject(parent)
{ }

const QList<TextBoxActions::Entry>& TextBoxActions::table()
{
    // Built once and shared by all instances; its order is the order of the menu rows.
    static const QList<Entry> entries {
        { QStringLiteral("selectAll"), QStringLiteral("SelectAll"), QStringLiteral("CheckboxOutlineImage"), false },
        { QStringLiteral("cut"), QStringLiteral("Cut"), QStringLiteral("CutGeometry"), true },
        { QStringLiteral("copy"), QStringLiteral("Copy"), QStringLiteral("CopyGeometry"), false },
        { QStringLiteral("paste"), QStringLiteral("FilePaste"), QStringLiteral("PasteGeometry"), true },
        { QStringLiteral("clear"), QStringLiteral("Clear"), QStringLiteral("RecycleGeometry"), true },
    };
    return entries;
}

bool TextBoxActions::isEnabled(const Entry& entry, bool readOnly)
{
    // For a read-only box, cut gives false and copy gives true.
    return !(readOnly && entry.needsWritable);
}

bool TextBoxActions::load()
{
    if (m_loaded)
        return true;
    const QColor iconColor = Theme::instance()->color(QStringLiteral("MainTextColor"));
    if (!iconColor.isValid())
        return false; // tried again at the next opening
    QList<TextBoxMenuEntry> entries;
    for (const Entry& entry : table()) {
        // The text of the language in force now; the menu keeps it.
        entries.append({ entry.action, core::TranslationManager::GetTranslation(entry.translationKey),
            Icons::instance().contains(entry.icon) ? entry.icon : QString(), entry.needsWritable });
    }
    // Rows, colour and flag are all set before the signal, so a handler of loadedChanged finds
    // them complete.
    m_entries.setRows(std::move(entries));
    m_iconColor = iconColor;
    m_loaded = true;
    Q_EMIT loadedChanged();
    return true;
}

} // namespace mervane::ui
