// The main window's one input filter: it sees every key and wheel event of the window before any item.
//
//  - Key presses go to the keyboard dispatch, key releases (not the synthetic ones of auto-repeat) reset
//    it, and losing the activation forgets the held keys and modifiers. Keys are never consumed: the
//    focused control receives each one as well. While a menu or another Qt Quick pop-up is open, its
//    keys are its own and none reaches the dispatch (Escape closes the menu, never the window).
//  - A wheel event over the image view goes to the wheel rules first and is consumed when they handle
//    it; elsewhere the items have it first (the main view passes what they leave to WheelShortcutArea).
//  - A press of a side button of the mouse runs the side-button rules; the press is not consumed.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

class QKeyEvent;
class QWheelEvent;
class QQuickWindow;

namespace mervane::ui {

class MainWindowInputFilter : public QObject
{
    Q_OBJECT

public:
    // Installs itself on the window and follows its activation; owned by the window.
    static MainWindowInputFilter* install(QQuickWindow* window);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The Qt key and modifiers of the key-down being dispatched (for handing it on to a pop-up).
    struct KeyPress
    {
        int key = 0;
        Qt::KeyboardModifiers modifiers;
    };
    static KeyPress lastKeyPress();

private:
    explicit MainWindowInputFilter(QQuickWindow* window);
    bool overImageView(const QWheelEvent& event) const;
    bool hasOpenQuickPopup() const;

    QPointer<QQuickWindow> m_window;
};

} // namespace mervane::ui
