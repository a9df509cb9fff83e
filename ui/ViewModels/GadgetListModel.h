// A list of value records (a Q_GADGET type T) as a model for QML's repeaters: one role per property
// of T, named after it, so that a delegate declares the roles it reads as typed required properties
// ("required property string header") instead of reading members of an untyped map. Setting rows of
// the same count tells only the rows that changed, so the delegates stay and their bindings follow.
// GUI thread only.
#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaProperty>

namespace mervane::ui {

template <typename T> class GadgetListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    const QList<T>& rows() const { return m_rows; }

    void setRows(QList<T> rows)
    {
        if (rows.size() != m_rows.size()) {
            beginResetModel();
            m_rows = std::move(rows);
            endResetModel();
            return;
        }
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows[i] == m_rows[i])
                continue;
            m_rows[i] = rows[i];
            Q_EMIT dataChanged(index(int(i)), index(int(i)));
        }
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const QMetaObject& meta = T::staticMetaObject;
        const int property = role - Qt::UserRole;
        if (!index.isValid() || index.row() >= m_rows.size() || property < 0 || property >= meta.propertyCount())
            return {};
        return meta.property(property).readOnGadget(&m_rows[index.row()]);
    }

    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> names;
        const QMetaObject& meta = T::staticMetaObject;
        for (int i = 0; i < meta.propertyCount(); ++i)
            names.insert(Qt::UserRole + i, meta.property(i).name());
        return names;
    }

private:
    QList<T> m_rows;
};

} // namespace mervane::ui
