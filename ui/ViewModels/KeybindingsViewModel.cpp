/*
 * Keeps the editor's rows in one list model per group and derives a flat list of matches from
 * them. A new filter text and a refill of the groups both end in refilter, which rebuilds the
 * matches from scratch. The matches are copies, so a group altered directly leaves them stale
 * until the next refilter. The conflict notice is likewise plain text, fixed when it is made.
 */
#include "ui/ViewModels/KeybindingsViewModel.h"

namespace mervane::ui {

namespace {

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

bool containsText(const QString& text, const QString& filter)
{
    // The emptiness test matters for an empty filter, which contains() finds in any string, even
    // an empty one.
    return !text.isEmpty() && text.contains(filter, Qt::CaseInsensitive);
}

} // namespace

KeybindingsViewModel::KeybindingsViewModel(QObject* parent)
    : QObject(parent)
    , m_filteredKeys(new KeyBindingsListModel(this))
{
    for (auto& group : m_groups)
        group = new KeyBindingsListModel(this);
    // Goes through the setter, so clearing also updates IsFiltering and the matches and notifies
    // the views.
    m_clearFiltering = new core::Command(QStringLiteral("ClearFiltering"),
        core::Command::sync([this](const QVariant&) { setFilterText(QString()); }), this);
}

void KeybindingsViewModel::setFilterText(const QString& text)
{
    if (m_filterText == text)
        return;
    m_filterText = text;
    setIsFiltering(!isBlank(m_filterText));
    refilter();
    // Emitted last, so handlers find IsFiltering and FilteredKeys already brought up to date.
    Q_EMIT FilterTextChanged();
}

void KeybindingsViewModel::setRows(const core::KeybindingRowGroups& rows)
{
    // Groups are paired by index, so both arrays must follow the same group order. Filtering waits
    // until all are refilled, or matches could mix old and new rows.
    for (std::size_t i = 0; i < m_groups.size(); ++i)
        m_groups[i]->setRows(rows.groups[i]);
    refilter();
}

void KeybindingsViewModel::noteRebinding(const QString& gestureText, const QString& previous, const QString& current)
{
    // Binding a key again to the command that already had it takes it from nobody, so an older
    // notice is removed too.
    if (previous.isEmpty() || previous == current) {
        setConflictText(QString());
        return;
    }
    // A command is named by its row's display name, else by its command name.
    const auto commandLabel = [this](const QString& name) {
        for (const KeyBindingsListModel* group : m_groups) {
            for (const core::KeyBindingsModel& row : group->rows()) {
                if (row.MethodName == name && !row.FriendlyMethodName.isEmpty())
                    return row.FriendlyMethodName;
            }
        }
        return name;
    };
    // With gesture "F", a previous command displayed as "Search" and a current command "Crop"
    // without a display name, the text reads "F: Search → Crop".
    setConflictText(gestureText + QStringLiteral(": ") + commandLabel(previous) + QStringLiteral(" \u2192 ")
        + commandLabel(current));
}

bool KeybindingsViewModel::MatchesFilter(const core::KeyBindingsModel& row, const QString& filter)
{
    return containsText(row.FriendlyMethodName, filter) || containsText(row.MethodName, filter)
        || containsText(row.Key, filter) || containsText(row.AltKey, filter);
}

void KeybindingsViewModel::refilter()
{
    QList<core::KeyBindingsModel> matches;
    if (!isBlank(m_filterText)) {
        for (const KeyBindingsListModel* group : m_groups) {
            for (const core::KeyBindingsModel& row : group->rows()) {
                if (MatchesFilter(row, m_filterText))
                    matches.append(row);
            }
        }
    }
    // Also runs for a blank filter, where the empty list removes the matches of the previous one.
    m_filteredKeys->setRows(matches);
}

} // namespace mervane::ui
