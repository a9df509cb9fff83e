// A view model's list of objects as QML sees it: typed (the views read each element's members
// without a cast) and read-only (QML counts and reads it, never appends, replaces or clears).
#pragma once

#include <QList>
#include <QObject>
#include <QtQml/qqmllist.h>

namespace mervane::ui {

template <typename T> QQmlListProperty<T> readOnlyList(QObject* owner, const QList<T*>* list)
{
    return QQmlListProperty<T>(
        owner, const_cast<QList<T*>*>(list),
        [](QQmlListProperty<T>* property) -> qsizetype {
            return static_cast<const QList<T*>*>(property->data)->size();
        },
        [](QQmlListProperty<T>* property, qsizetype index) -> T* {
            return static_cast<const QList<T*>*>(property->data)->value(index);
        });
}

} // namespace mervane::ui
