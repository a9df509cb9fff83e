// What every load and navigation falls back on. ShowStartUpMenu returns the main window to its start
// screen and resets the title, the gallery, the menus, the taskbar, the loading indicator and the
// list. ReloadAsync recovers from a failed load (and is the reload command): the current file again
// when there is a list, else the newest history entry when its file exists, else the start-up menu.
// A recovery never starts another recovery: one that would is the start-up menu instead.
#pragma once

#include <QString>

#include <functional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class MainViewModel;

class ErrorHandling
{
public:
    // On the GUI thread the reset happens before it returns; from another thread it is posted there.
    static void ShowStartUpMenu(MainViewModel* vm);
    static QCoro::Task<void> ReloadAsync(MainViewModel* vm);
    // A short message in the window's message overlay (a failed load says what went wrong).
    static void ShowMessage(MainViewModel* vm, const QString& message);
    // A message made of interface texts, in the interface language even when asked for before the
    // language is read at start-up (TooltipHelper::ShowTranslatedMessage).
    static void ShowTranslatedMessage(MainViewModel* vm, std::function<QString()> compose);
};

} // namespace mervane::ui
