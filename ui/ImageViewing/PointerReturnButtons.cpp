/*
 * Holds one table of registered button items for the whole process, whichever instance registers
 * them, and gives each button a fixed return point.
 */
#include "ui/ImageViewing/PointerReturnButtons.h"

namespace mervane::ui {

PointerReturnButtons::PointerReturnButtons(QObject* parent)
    : QObject(parent)
{ }

std::array<QPointer<QQuickItem>, PointerReturnButtons::ButtonCount>& PointerReturnButtons::items()
{
    static std::array<QPointer<QQuickItem>, ButtonCount> registered;
    return registered;
}

void PointerReturnButtons::setButton(Button button, QQuickItem* item)
{
    // ButtonCount is the table's size and not a button, so it and values outside the enum are
    // dropped here and give null in button().
    if (button >= 0 && button < ButtonCount)
        items()[button] = item;
}

QQuickItem* PointerReturnButtons::button(Button button)
{
    return button >= 0 && button < ButtonCount ? items()[button].data() : nullptr;
}

QPointF PointerReturnButtons::returnPoint(Button button)
{
    switch (button) {
    case ClickArrowLeft:
        return { 15, 95 };
    case ClickArrowRight:
        return { 65, 95 };
    case BottomRotateRight:
    case HoverRotateRight:
    case HoverRotateLeft:
        return { 11, 7 };
    default:
        return { 50, 10 };
    }
}

} // namespace mervane::ui
