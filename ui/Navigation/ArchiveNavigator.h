// Moving to the next or previous archive of the folder that holds the archive being browsed (or the
// current image): natural name order, wrapping around; opened through the archive route. GUI thread.
#pragma once

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class MainViewModel;

class ArchiveNavigator
{
public:
    static QCoro::Task<void> NavigateBetweenArchives(bool next, MainViewModel* vm);
};

} // namespace mervane::ui
