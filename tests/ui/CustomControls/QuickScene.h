// A QML scene in a shown window (offscreen platform, software scene graph) for the control tests.
#pragma once

#include "tests/support/TestTimeouts.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace mervane::test {

class QuickScene
{
public:
    // `properties` are given to the root as it is created (its required properties).
    explicit QuickScene(const QByteArray& qml, QSize size = QSize(400, 300), const QVariantMap& properties = {})
    {
        // Where the module's QML files live (Qt 6.4 does not search there by itself).
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&m_engine);
        component.setData(qml, QUrl());
        m_errors = component.errorString();
        // Qt 6.4 crashes creating a component that did not compile: report its errors instead.
        if (component.isError())
            return;
        m_root.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties)));
        if (!m_root) {
            m_errors += component.errorString();
            return;
        }
        m_window.resize(size);
        m_root->setSize(QSizeF(size));
        m_root->setParentItem(m_window.contentItem());
        m_window.show();
        m_exposed = mervane::test::waitForWindowExposed(&m_window);
    }

    ~QuickScene()
    {
        // Items go before the window and the engine they belong to.
        m_root.reset();
    }

    bool ready() const { return m_root && m_exposed; }
    QString errors() const { return m_errors; }
    QQuickWindow& window() { return m_window; }
    QQuickItem* root() const { return m_root.get(); }

    template <typename T = QQuickItem> T* find(const QString& objectName) const
    {
        return m_root->findChild<T*>(objectName);
    }

    // An item anywhere in the window as drawn, pop-ups in its overlay included.
    QQuickItem* findDrawn(const QString& objectName) { return itemNamed(m_window.contentItem(), objectName); }

    // The first item named `name` below `from` in the item tree (a view's rows and a pop-up's content
    // have no object parent there); `visibleOnly` skips hidden ones.
    static QQuickItem* itemNamed(QQuickItem* from, const QString& name, bool visibleOnly = false)
    {
        for (QQuickItem* child : from->childItems()) {
            if (child->objectName() == name && (!visibleOnly || child->isVisible()))
                return child;
            if (QQuickItem* found = itemNamed(child, name, visibleOnly))
                return found;
        }
        return nullptr;
    }

    // The centre of an item in window coordinates.
    static QPoint centreOf(const QQuickItem* item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

private:
    QQmlEngine m_engine;
    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_root;
    QString m_errors;
    bool m_exposed = false;
};

} // namespace mervane::test
