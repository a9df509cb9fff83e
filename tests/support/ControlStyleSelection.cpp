// Every test process of the views selects the program's control style before its first engine, as
// the application does, so that the views' controls are the ones the program shows.
#include "ui/OrvixTheme/ControlStyle.h"

#include <QCoreApplication>

namespace {

void selectControlStyle()
{
    mervane::ui::ControlStyle::select();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(selectControlStyle)
