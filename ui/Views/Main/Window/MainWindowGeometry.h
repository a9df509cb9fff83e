// The one writer of the main window's position, size and maximum size. Everything that wants the
// window elsewhere asks here: the auto-fit (the window takes the size of its content), centring,
// the stored placement, a check that the window is inside its working area. Requests made in one
// turn of the event loop are merged and applied together as one rectangle, computed from the
// window's current geometry and the working area of its screen; the window keeps its centre when
// it grows or shrinks, and its whole frame stays inside the working area.
//
// The window system has the last word: once it has answered (the window reports the geometry that
// was asked for, or a while has passed), the window is checked against the working area again and
// the pointer goes back onto the button whose click changed the window. Nothing is applied while a
// state transition runs or while the window is maximised, minimised or in full screen; a request
// made then waits for the window to be normal again.
#pragma once

#include "ui/Views/Main/Window/MainWindowPlacement.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWindow>

#include <optional>

namespace mervane::ui {

class MainViewModel;

class MainWindowGeometry : public QObject
{
    Q_OBJECT

public:
    explicit MainWindowGeometry(MainViewModel* vm, QObject* parent = nullptr);

    void attach(QWindow* window);

    // The auto-fitted window takes its content's size (when it has one); any window is checked
    // against the working area.
    void requestFit();
    // Centre the window in its working area.
    void requestCentre();
    // Start from this rectangle (the stored placement) instead of the window's current one.
    void requestRectangle(const QRect& rectangle);
    // True while requests wait (a state transition runs); false applies what waited.
    void setHeld(bool held);
    // Before the window leaves the normal state: the working-area cap on its size would also cap a
    // maximised or full-screen window under some window managers.
    void releaseSizeCap();

    // The size an auto-fitted window takes for its content now, or nothing (no content to fit, or
    // the window is not auto-fitted). The start screen is content of a fixed size.
    std::optional<QSize> contentSize() const;
    // Whether the normal window has the size an auto-fitted window takes now (true when it follows
    // no content): false once the window manager has given it another one.
    bool hasFittedSize() const;
    // The window's geometry as it is its own: while an editor's room made it larger, the size it
    // goes back to (about its present centre) when the room is given back.
    QRect ownGeometry() const;
    // True from applying a geometry until the window system has answered it.
    bool isAwaitingAnswer() const { return m_target.has_value(); }
    // True while nothing asked for waits to be applied or answered.
    bool isSettled() const { return !m_scheduled && !m_held && !m_target; }

Q_SIGNALS:
    // The window system answered a geometry applied here; `changed` when the window's place or size
    // is not what it was before.
    void answered(bool changed);

private:
    void schedule();
    void apply();
    // What an applied geometry asks for now: the content's size, the minimum, a centring.
    PlacementRequest request(const QRect& area) const;
    // An editor's room that makes the window larger is remembered with the size before it, which
    // the window takes back when the room goes (unless the user resized the window meanwhile).
    void followEditorRoom(const QRect& current, PlacementRequest& request);
    void onWindowGeometryChanged();
    void onAnswered();
    QRect workingArea() const;
    // The smallest size the window may have now, within the working area.
    QSize minimumSize(const QRect& area) const;
    bool isNormal() const;

    MainViewModel* m_vm = nullptr;
    QPointer<QWindow> m_window;
    bool m_scheduled = false;
    bool m_held = false;
    bool m_centre = false;
    std::optional<QRect> m_rectangle;
    // What the window system last reported (QWindow::geometry() gives what was last asked for as
    // soon as it is asked), and what was last asked of it and not answered yet.
    QRect m_reported;
    std::optional<QRect> m_target;
    QRect m_geometryBefore;
    bool m_corrected = false;
    QTimer m_answerTimeout;
    // While an editor's room lasts: the window's geometry before it, and the size the room gave it.
    std::optional<QRect> m_beforeRoom;
    QSize m_roomSize;
};

} // namespace mervane::ui
