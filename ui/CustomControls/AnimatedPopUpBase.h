// What every in-window dialog does, whatever it shows (AnimatedPopUp.qml draws it):
//  - animatedOpening() shows it, opens a modal layer (DialogState) and asks for the opening
//    animation (openingStarted); animatedClosing(removeFromParent) closes the layer at once, before
//    anything moves, and asks for the closing animation (closingStarted). The QML reports the end of
//    each animation; after closing the pop-up is hidden and `closed` tells its owner, which removes
//    it (deactivates its Loader) when removeFromParent is true.
//  - overlayPressed(insideFrame): a press on the dimmed area outside the frame closes the pop-up
//    when clickingOutsideCloses is set.
//  - While a modal layer is open, the main window's key handling (MainWindowInput, the one route of
//    keys to pop-ups) closes the first open pop-up on Escape (closeFirstOpen) and hands it any other
//    key (sendKeyToFirstOpen), which raises its KeyChanged.
//
// A pop-up closes its modal layer exactly once, also when it is closed twice or destroyed while open.
#pragma once

#include "core/Infrastructure/DialogState.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class AnimatedPopUpBase : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool clickingOutsideCloses READ clickingOutsideCloses WRITE setClickingOutsideCloses NOTIFY
            clickingOutsideClosesChanged FINAL)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged FINAL)

public:
    explicit AnimatedPopUpBase(QQuickItem* parent = nullptr);
    ~AnimatedPopUpBase() override;

    bool clickingOutsideCloses() const;
    void setClickingOutsideCloses(bool value);
    // From the start of the opening to the start of the closing.
    bool isOpen() const;

    Q_INVOKABLE void animatedOpening();
    Q_INVOKABLE void animatedClosing(bool removeFromParent = true);
    Q_INVOKABLE void overlayPressed(bool insideFrame);
    // Called by the QML when its animations end.
    Q_INVOKABLE void openingAnimationFinished();
    Q_INVOKABLE void closingAnimationFinished();

    // The open pop-ups, first opened first.
    static QList<AnimatedPopUpBase*> openPopUps();
    // Closes the first open pop-up; false when none is open.
    static bool closeFirstOpen();
    // Raises KeyChanged on the first open pop-up; false when none is open.
    static bool sendKeyToFirstOpen(int key, Qt::KeyboardModifiers modifiers);

Q_SIGNALS:
    void clickingOutsideClosesChanged();
    void isOpenChanged();
    void openingStarted();
    void opened();
    void closingStarted();
    void closed(bool removeFromParent);
    // A key pressed while this is the first open pop-up (Escape excepted).
    void KeyChanged(int key, int modifiers);

private:
    void setOpen(bool open);

    bool m_clickingOutsideCloses = false;
    bool m_removeFromParent = true;
    core::DialogState::Layer m_modal;
};

} // namespace mervane::ui
