/*
 * Keeps one number, m_current, as the state of the bar: the index of the open title, or -1.
 * Opening, switching and closing all end in setCurrent, which emits stateChanged; close adds
 * closeRequested. Input arrives through the filter on the window, which finds the title under the
 * pointer or reads the key, and calls press, hover or step. Titles, menus and shown flags are
 * three parallel lists that grow together, so an index fits all three or none.
 */
#include "ui/Views/UC/Menus/MenuBarController.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <utility>

namespace mervane::ui {

MenuBarController::MenuBarController(QObject* parent)
    : QObject(parent)
{ }

MenuBarController::~MenuBarController()
{
    // The guarded pointer is null if the window was destroyed first, and then there is no filter
    // to remove.
    if (m_window)
        m_window->removeEventFilter(this);
}

void MenuBarController::setWindow(QQuickWindow* window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
    Q_EMIT windowChanged();
}

void MenuBarController::setTitle(int index, QQuickItem* title, QObject* menu)
{
    if (index < 0)
        return;
    // Indexes may arrive in any order: registering title 2 first makes rows 0 and 1 with null
    // items, and all three stay hidden until setShown says otherwise.
    while (m_titles.size() <= index) {
        m_titles.append(nullptr);
        m_menus.append(nullptr);
        m_shown.append(false);
    }
    m_titles[index] = title;
    m_menus[index] = menu;
}

QObject* MenuBarController::menuAt(int index) const
{
    return index >= 0 && index < m_menus.size() ? m_menus[index].data() : nullptr;
}

void MenuBarController::setShown(int index, bool shown)
{
    if (index < 0)
        return;
    while (m_shown.size() <= index) {
        m_titles.append(nullptr);
        m_menus.append(nullptr);
        m_shown.append(false);
    }
    m_shown[index] = shown;
}

bool MenuBarController::isShown(int index) const
{
    return index >= 0 && index < m_shown.size() && m_shown.at(index);
}

void MenuBarController::open()
{
    for (int i = 0; i < m_shown.size(); ++i) {
        if (m_shown.at(i)) {
            setCurrent(i);
            return;
        }
    }
    // Nothing to show: the bar gives its place back at once.
    Q_EMIT closeRequested();
}

void MenuBarController::close()
{
    if (m_current < 0)
        return;
    // The index goes to -1 before closeRequested, so a menuClosed that arrives while the listeners
    // shut the menu finds another index and does not close the bar a second time.
    setCurrent(-1);
    Q_EMIT closeRequested();
}

void MenuBarController::press(int index)
{
    if (!isShown(index))
        return;
    // The flag is spent by this press: after a hover opened title 2, the first press on it keeps
    // the menu and a second one closes it.
    const bool cameWithPointer = std::exchange(m_openedByPointer, false);
    if (index != m_current)
        setCurrent(index);
    else if (!cameWithPointer)
        close();
}

void MenuBarController::hover(int index)
{
    if (menuOpen() && index != m_current && isShown(index)) {
        setCurrent(index);
        // Set after setCurrent, which clears the flag.
        m_openedByPointer = true;
    }
}

void MenuBarController::step(int delta)
{
    const int count = int(m_shown.size());
    if (!menuOpen() || delta == 0 || count == 0)
        return;
    const int direction = delta > 0 ? 1 : -1;
    int index = m_current;
    for (int moved = 0; moved != delta;) {
        int next = index;
        // The next shown title that way, round the ends; none but the open one: stay.
        for (int tries = 0; tries < count; ++tries) {
            // Adding count keeps the sum from going negative: with four titles, a step of -1 from
            // 0 gives (0 - 1 + 4) % 4 = 3.
            next = (next + direction + count) % count;
            if (m_shown.at(next))
                break;
        }
        if (!m_shown.at(next))
            return;
        index = next;
        moved += direction;
    }
    setCurrent(index);
}

void MenuBarController::menuClosed(int index)
{
    // A menu closed because another title was chosen is not the bar closing.
    if (index == m_current)
        close();
}

void MenuBarController::setCurrent(int index)
{
    // Cleared before the early return, so a step that comes back round to the same title also ends
    // the pointer's claim on it.
    m_openedByPointer = false;
    if (m_current == index)
        return;
    m_current = index;
    Q_EMIT stateChanged();
}

int MenuBarController::titleAt(const QPointF& scenePosition) const
{
    for (int i = 0; i < m_titles.size(); ++i) {
        const QQuickItem* title = m_titles.at(i);
        if (title && isShown(i) && title->isVisible() && title->contains(title->mapFromScene(scenePosition)))
            return i;
    }
    return -1;
}

QQuickItem* MenuBarController::openPopupItem() const
{
    const QObject* menu = m_menus.value(m_current);
    if (!menu)
        return nullptr;
    // A menu's rows sit in its content item, a child of the item that shows the pop-up.
    auto* content = menu->property("contentItem").value<QQuickItem*>();
    return content ? content->parentItem() : nullptr;
}

bool MenuBarController::openMenuHasKeys() const
{
    const QQuickItem* own = openPopupItem();
    // Climbs from the focused item to the first pop-up it meets. With nothing focused, or focus
    // outside any pop-up, the keys count as the open menu's.
    for (const QQuickItem* item = m_window ? m_window->activeFocusItem() : nullptr; item; item = item->parentItem()) {
        if (item == own)
            return true;
        // Another pop-up (a sub-menu of the open menu) has the keys.
        if (item->inherits("QQuickPopupItem"))
            return false;
    }
    return true;
}

bool MenuBarController::rightOpensSubmenu() const
{
    const auto hasSubmenu
        = [](const QObject* row) { return row && row->property("subMenu").value<QObject*>() != nullptr; };
    // The focused row is asked first; the menu's current row is the fallback, and stays null if
    // the call to itemAt fails.
    if (m_window && hasSubmenu(m_window->activeFocusItem()))
        return true;
    QObject* menu = m_menus.value(m_current);
    if (!menu)
        return false;
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(
        menu, "itemAt", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, menu->property("currentIndex").toInt()));
    return hasSubmenu(row);
}

bool MenuBarController::handleKey(int key)
{
    switch (key) {
    case Qt::Key_Escape:
        if (!openMenuHasKeys())
            return false;
        close();
        return true;
    case Qt::Key_Left:
        if (!openMenuHasKeys())
            return false;
        step(-1);
        return true;
    case Qt::Key_Right:
        if (!openMenuHasKeys() || rightOpensSubmenu())
            return false;
        step(1);
        return true;
    default:
        return false;
    }
}

bool MenuBarController::eventFilter(QObject* watched, QEvent* event)
{
    // The event's kind first: a window also sends events while it is being destroyed, when it is no
    // longer a QQuickWindow, and comparing it with the guarded pointer would cast it to one.
    if (!event->isInputEvent() || watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!menuOpen() || !handleKey(key->key()))
            return false;
        // Kept until the real release, so that the release of an Escape that closed the menu is
        // swallowed although menuOpen is false by then.
        m_keyTaken = key->key();
        return true;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (m_keyTaken == 0 || key->key() != m_keyTaken)
            return false;
        if (!key->isAutoRepeat())
            m_keyTaken = 0;
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!menuOpen())
            return false;
        const int index = titleAt(mouse->scenePosition());
        if (index < 0)
            return false;
        m_pressTaken = true;
        // A double-click or another button is taken without acting, so that the items below do not
        // see it.
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
            press(index);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!m_pressTaken)
            return false;
        // With left and right both down, the first release still reports a button held, so the
        // later one is taken too.
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
            m_pressTaken = false;
        return true;
    case QEvent::MouseMove: {
        if (!menuOpen())
            return false;
        const int index = titleAt(static_cast<QMouseEvent*>(event)->scenePosition());
        if (index >= 0)
            hover(index);
        // Passed on, so the items under the pointer still get their moves.
        return false;
    }
    default:
        return false;
    }
}

} // namespace mervane::ui
