/*
 * Presents a flat list of key-binding rows to Qt views, keeping its own copy of the rows. Every
 * change is wrapped in the matching begin and end calls, and the count signal follows after them,
 * so its handlers already read the new size.
 */
#include "ui/ViewModels/KeyBindingsListModel.h"

namespace mervane::ui {

int KeyBindingsListModel::rowCount(const QModelIndex& parent) const
{
    // List rows have no children, so any valid parent gets 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant KeyBindingsListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const core::KeyBindingsModel& row = m_rows.at(index.row());
    switch (role) {
    case FriendlyMethodNameRole:
    case Qt::DisplayRole:
        return row.FriendlyMethodName;
    case MethodNameRole:
        return row.MethodName;
    case KeyRole:
        return row.Key;
    case AltKeyRole:
        return row.AltKey;
    case IsReadOnlyRole:
        return row.IsReadOnly;
    default:
        return {};
    }
}

QHash<int, QByteArray> KeyBindingsListModel::roleNames() const
{
    // The base class's names are not merged in, so QML delegates know the rows by these five names
    // only.
    return {
        { FriendlyMethodNameRole, "friendlyMethodName" },
        { MethodNameRole, "methodName" },
        { KeyRole, "key" },
        { AltKeyRole, "altKey" },
        { IsReadOnlyRole, "isReadOnly" },
    };
}

void KeyBindingsListModel::setRows(const QList<core::KeyBindingsModel>& rows)
{
    // Compared before the rows are overwritten; replacing five rows with five others resets the
    // views but emits no count change.
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = rows;
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

void KeyBindingsListModel::append(const core::KeyBindingsModel& row)
{
    const int at = int(m_rows.size());
    // First and last are inclusive positions after the insertion: appending to three rows
    // announces 3 to 3.
    beginInsertRows(QModelIndex(), at, at);
    m_rows.append(row);
    endInsertRows();
    Q_EMIT countChanged();
}

void KeyBindingsListModel::clear()
{
    // Clearing an empty list causes neither a reset nor a signal.
    if (m_rows.isEmpty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
    Q_EMIT countChanged();
}

} // namespace mervane::ui
