/*
 * Centres a dialog window over its owner's frame, within the working area of the owner's screen,
 * and can give the focus back to the owner.
 */
#include "ui/FileOperations/DialogPlacement.h"

#include "core/Sizing/ScreenFit.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>

namespace mervane::ui {

void DialogPlacement::placeOver(QWindow* dialog, QWindow* owner)
{
    if (!dialog || !owner)
        return;
    QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    // The owner's frame as the window system draws it; the dialog is frameless.
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QRect place = core::ScreenFit::centredOver(owner->frameGeometry(), dialog->size(), area);
    // The dialog changes screen before it gets its geometry, which is computed for the owner's
    // screen.
    if (screen && dialog->screen() != screen)
        dialog->setScreen(screen);
    dialog->setGeometry(place);
}

void DialogPlacement::placeOver(QWindow* dialog, QQuickItem* owner)
{
    // An item outside a window gives null, and the dialog stays where it is.
    placeOver(dialog, owner ? static_cast<QWindow*>(owner->window()) : nullptr);
}

void DialogPlacement::activate(QQuickItem* owner)
{
    QWindow* window = owner ? owner->window() : nullptr;
    if (window && window->isVisible())
        window->requestActivate();
}

} // namespace mervane::ui
