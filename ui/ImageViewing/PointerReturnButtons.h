// The buttons that move the pointer back onto themselves when the window moved under them: a click
// on one of them can change the image and, under auto-fit, the window's size and place. Each
// button registers itself here once; the view-model flag that its click sets says which one the
// user pressed. QML reaches it as the singleton "PointerReturnButtons".
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace mervane::ui {

class PointerReturnButtons : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // In the order the flags are handled.
    enum Button {
        BottomPrevious,
        BottomNext,
        HoverNext,
        HoverPrevious,
        ClickArrowLeft,
        ClickArrowRight,
        BottomRotateRight,
        HoverRotateRight,
        HoverRotateLeft,
        ButtonCount
    };
    Q_ENUM(Button)

    explicit PointerReturnButtons(QObject* parent = nullptr);

    // Remembers the item of a button (null forgets it).
    Q_INVOKABLE void setButton(mervane::ui::PointerReturnButtons::Button button, QQuickItem* item);

    static QQuickItem* button(Button button);
    // The point inside the button that the pointer goes back to.
    static QPointF returnPoint(Button button);

private:
    static std::array<QPointer<QQuickItem>, ButtonCount>& items();
};

} // namespace mervane::ui
