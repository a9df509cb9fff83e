// A new sort order chosen by the user: the setting changes at once; when there is a list, it is
// sorted again on a worker while the same image stays shown, and a newer choice overtakes an older
// one. GUI thread.
#pragma once

#include "core/FileHandling/SortFilesBy.h"

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::core {
class IPlatformSpecificService;
}

namespace mervane::ui {

class MainViewModel;

class FileListManager
{
public:
    static QCoro::Task<void> UpdateFileList(
        core::IPlatformSpecificService* platform, MainViewModel* vm, core::SortFilesBy sortBy);
    static QCoro::Task<void> UpdateFileList(
        core::IPlatformSpecificService* platform, MainViewModel* vm, bool ascending);
    // The re-sort itself: lists the list's folder again in the current order and keeps the shown
    // file current. A listing that fails or comes back empty changes nothing.
    static QCoro::Task<void> UpdateFileList(core::IPlatformSpecificService* platform, MainViewModel* vm);
};

} // namespace mervane::ui
