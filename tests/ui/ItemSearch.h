// Finding items of a Qt Quick scene by name in the tests.
#pragma once

#include <QQuickItem>
#include <QString>

namespace mervane::test {

// Items made by a repeater have no object parent: the item tree is searched as well.
inline QQuickItem* findItem(QQuickItem* item, const QString& name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

} // namespace mervane::test
