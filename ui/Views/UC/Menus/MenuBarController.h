// The title bar's menu bar, behaving as desktop menu bars do: at most one title's menu is open, and
// that title is highlighted. While a menu is open
//  - a press on another title opens that title's menu, a press on the open title closes it;
//  - the pointer moving onto another title opens that title's menu; the press that follows on it
//    keeps it open (the user clicked the title whose menu they came to open);
//  - Left and Right open the neighbouring title's menu (over hidden titles, round the ends), unless a
//    sub-menu of the open menu has the keys or Right opens the highlighted entry's sub-menu;
//  - Escape closes the menu, and is not seen by anything else.
// The bar as a whole closes (closeRequested) whenever its menu closes other than by switching to
// another title: an entry ran, a press outside the bar and the menu, Escape, a press on the open title.
//
// The view registers each title (its item and its menu) and says which titles are shown. While a menu
// is open the controller sees the window's keys and pointer ahead of its items, so a press on a title
// is never first taken as a press outside the open menu. GUI thread only.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

namespace mervane::ui {

class MenuBarController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The window whose keys and pointer the bar watches while a menu is open.
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged FINAL)
    // The highlighted title, -1 while no menu is open.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY stateChanged FINAL)
    // Whether the highlighted title's menu is open.
    Q_PROPERTY(bool menuOpen READ menuOpen NOTIFY stateChanged FINAL)

public:
    explicit MenuBarController(QObject* parent = nullptr);
    ~MenuBarController() override;

    QQuickWindow* window() const { return m_window.data(); }
    void setWindow(QQuickWindow* window);
    int currentIndex() const { return m_current; }
    bool menuOpen() const { return m_current >= 0; }

    // The title at `index`: its item (for the pointer) and its menu (a Menu, for the keys).
    Q_INVOKABLE void setTitle(int index, QQuickItem* title, QObject* menu);
    // The menu registered for the title at `index`, or null.
    Q_INVOKABLE QObject* menuAt(int index) const;
    // Whether the title at `index` is shown; a hidden title is passed over and never opened.
    Q_INVOKABLE void setShown(int index, bool shown);
    bool isShown(int index) const;

    // The bar opens: the first shown title's menu opens.
    Q_INVOKABLE void open();
    // The open menu closes, and with it the bar.
    Q_INVOKABLE void close();
    // A press on the title at `index`.
    Q_INVOKABLE void press(int index);
    // The pointer came onto the title at `index`.
    Q_INVOKABLE void hover(int index);
    // Opens the menu `delta` shown titles to the right (negative: to the left), round the ends.
    Q_INVOKABLE void step(int delta);
    // The menu of the title at `index` closed by itself (an entry ran, a press outside it).
    Q_INVOKABLE void menuClosed(int index);

Q_SIGNALS:
    void windowChanged();
    void stateChanged();
    // The bar's menu closed: the bar gives its place back.
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setCurrent(int index);
    int titleAt(const QPointF& scenePosition) const;
    bool handleKey(int key);
    // Whether the keys belong to the open menu itself (not to one of its sub-menus).
    bool openMenuHasKeys() const;
    // Whether Right would open a sub-menu of the open menu's highlighted entry.
    bool rightOpensSubmenu() const;
    QQuickItem* openPopupItem() const;

    QPointer<QQuickWindow> m_window;
    QList<QPointer<QQuickItem>> m_titles;
    QList<QPointer<QObject>> m_menus;
    QList<bool> m_shown;
    int m_current = -1;
    // The open menu came with the pointer, and no press has been made on its title since.
    bool m_openedByPointer = false;
    // A press the bar took: its release is the bar's too.
    bool m_pressTaken = false;
    int m_keyTaken = 0;
};

} // namespace mervane::ui
