// One list of key-binding editor rows for the views (roles friendlyMethodName, methodName, key, altKey,
// isReadOnly): a group of the editor, or the rows that match its filter. Filled and emptied in place
// on the GUI thread; the list object itself never changes.
#pragma once

#include "core/Keybindings/KeyBindingsModel.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class KeyBindingsListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The key-binding editor owns its lists.")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role {
        FriendlyMethodNameRole = Qt::UserRole + 1,
        MethodNameRole,
        KeyRole,
        AltKeyRole,
        IsReadOnlyRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    const QList<core::KeyBindingsModel>& rows() const { return m_rows; }
    // Replaces the content (a reset of the view's rows).
    void setRows(const QList<core::KeyBindingsModel>& rows);
    void append(const core::KeyBindingsModel& row);
    void clear();

Q_SIGNALS:
    void countChanged();

private:
    QList<core::KeyBindingsModel> m_rows;
};

} // namespace mervane::ui
