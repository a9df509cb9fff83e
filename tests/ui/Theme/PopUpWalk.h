// Walks what a window can show: each of its tabs in turn, and on each, every pop-up (lists, menus,
// calendars, tooltips...) whose owner is on screen, opened one at a time, once per walk. Found by type rather than
// by name, so views added later are walked too. Used by the contrast tests.
#pragma once

#include "tests/support/AnimationClock.h"
#include "tests/support/TestTimeouts.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <vector>

namespace mervane::test {

class PopUpWalk
{
public:
    explicit PopUpWalk(QQuickWindow* window, QQuickItem* root = nullptr)
        : m_window(window)
        , m_root(root ? root : window->contentItem())
    { }

    // `visit` once as the window is (page ""), then once per other tab of its tab strips (page
    // " tab NAME"), each shown by a click; the tab shown first is shown again at the end.
    void eachPage(const std::function<void(const QString& page)>& visit)
    {
        visit(QString());
        std::vector<QPointer<QQuickItem>> tabs;
        QPointer<QQuickItem> shownFirst;
        collect(m_root, "QQuickTabButton", tabs);
        for (const QPointer<QQuickItem>& tab : tabs) {
            if (tab->property("checked").toBool() && !shownFirst)
                shownFirst = tab;
        }
        for (const QPointer<QQuickItem>& tab : tabs) {
            if (!tab || !tab->isVisible() || !tab->isEnabled() || tab->property("checked").toBool())
                continue;
            click(tab);
            visit(QStringLiteral(" tab ") + tab->property("text").toString());
        }
        if (shownFirst && !shownFirst->property("checked").toBool())
            click(shownFirst);
    }

    // `visit` with each pop-up's name and its drawn item (frame and content) while it is open.
    void eachPopUp(const std::function<void(const QString& name, QQuickItem* root)>& visit)
    {
        // Pop-ups are children of the window or of an item as objects, and belong to an item
        // (their parent) on screen.
        std::vector<QPointer<QObject>> popUps;
        QList<QObject*> objects = m_window->findChildren<QObject*>();
        objects += m_window->contentItem()->findChildren<QObject*>();
        for (QQuickItem* child : m_window->contentItem()->childItems())
            objects += child->findChildren<QObject*>();
        for (QObject* object : objects) {
            auto* owner = object->inherits("QQuickPopup") ? object->property("parent").value<QQuickItem*>() : nullptr;
            const bool mine = owner && (owner == m_root || m_root->isAncestorOf(owner));
            if (mine && std::find(popUps.begin(), popUps.end(), object) == popUps.end())
                popUps.emplace_back(object);
        }
        for (const QPointer<QObject>& popUp : popUps) {
            if (!popUp || popUp->property("visible").toBool() || m_visited.contains(popUp.data()))
                continue;
            auto* owner = popUp->property("parent").value<QQuickItem*>();
            if (!owner || !owner->isVisible())
                continue;
            // A tooltip with nothing to say never shows.
            if (popUp->inherits("QQuickToolTip") && popUp->property("text").toString().isEmpty())
                continue;
            const auto opened = [&](int timeout) {
                return waitFor([&] { return !popUp || popUp->property("opened").toBool(); }, timeout) && popUp;
            };
            // A button's pop-up opens as a click on the button opens it (the click may prepare what it
            // shows); a tooltip, or a pop-up its button does not open, is opened directly.
            bool open = false;
            if (!popUp->inherits("QQuickToolTip") && owner->inherits("QQuickAbstractButton")) {
                QMetaObject::invokeMethod(owner, "clicked");
                open = opened(300);
            }
            if (!popUp)
                continue;
            // A tooltip shows without its delay here: what it shows is the same.
            const QVariant delay = popUp->property("delay");
            if (delay.isValid())
                popUp->setProperty("delay", 0);
            if (!open) {
                if (popUp->metaObject()->indexOfMethod("ensureBuilt()") >= 0)
                    QMetaObject::invokeMethod(popUp, "ensureBuilt");
                QMetaObject::invokeMethod(popUp, "open");
                if (!opened(2000)) {
                    if (popUp && delay.isValid())
                        popUp->setProperty("delay", delay);
                    continue;
                }
            }
            m_visited.insert(popUp.data());
            settle(popUp);
            auto* content = popUp->property("contentItem").value<QQuickItem*>();
            QQuickItem* drawn = content && content->parentItem() ? content->parentItem() : content;
            if (drawn)
                visit(nameOf(popUp), drawn);
            if (popUp && delay.isValid())
                popUp->setProperty("delay", delay);
            if (popUp) {
                QMetaObject::invokeMethod(popUp, "close");
                (void)waitFor([&] { return !popUp || !popUp->property("visible").toBool(); }, 2000);
            }
        }
    }

private:
    // Waits for a pop-up whose content grows into place (the calendar, the clock) to keep its size:
    // its transitions end, and then its layout, laid out again as events arrive, holds.
    static void settle(const QPointer<QObject>& popUp)
    {
        const auto size = [&] { return QSizeF(popUp->property("width").toReal(), popUp->property("height").toReal()); };
        for (int i = 0; i < 60 && popUp; ++i) {
            (void)waitForAnimationsToEnd(scaled(2000));
            const QSizeF before = size();
            QTest::qWait(5);
            if (!popUp || (size() == before && !animationsRunning()))
                return;
        }
    }

    static void collect(QQuickItem* item, const char* type, std::vector<QPointer<QQuickItem>>& found)
    {
        if (item->inherits(type))
            found.emplace_back(item);
        for (QQuickItem* child : item->childItems())
            collect(child, type, found);
    }

    void click(QQuickItem* item)
    {
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre);
        // The page takes its place (a grab lays it out and draws it).
        QTest::qWait(10);
    }

    static QString nameOf(QObject* popUp)
    {
        QString name = popUp->objectName();
        if (name.isEmpty())
            name = QString::fromLatin1(popUp->metaObject()->className()).section(QStringLiteral("_QMLTYPE"), 0, 0);
        if (auto* owner = popUp->property("parent").value<QQuickItem*>(); owner && !owner->objectName().isEmpty())
            name = owner->objectName() + QStringLiteral(" > ") + name;
        return QStringLiteral("pop-up ") + name;
    }

    QQuickWindow* m_window;
    QQuickItem* m_root;
    // Each pop-up is opened once per walk, on the first page that shows its owner.
    QSet<QObject*> m_visited;
};

} // namespace mervane::test
