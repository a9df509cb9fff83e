// The print dialog as the launcher knows it ("PrintPreview", no placement record) and the Print
// command.
//
// Each opening makes a new dialog model in MainViewModel.PrintPreview (the previous one goes), which
// reads the printers on the thread pool and takes the image on show at full resolution. Print while
// the dialog is open brings it forward and hands it the image on show now, so the dialog always
// prints the image it was last asked to print. With the print preview switched off in the settings,
// Print sends the image straight to the default printer with the default options (the dialog still
// opens when only the PDF printer exists, since it needs a file name); a failure is shown in the
// main window.
//
// PrintFile prints the file a view names (a gallery tile's, say): the image on show when that is
// the file, else the file decoded at full size, upright; a file that gives no picture is told in the
// main window and nothing is printed.
#pragma once

#include "ui/ToolWindows/ToolWindowKind.h"

#include <qcoro/qcorotask.h>

namespace mervane::ui {

class PrintPreviewViewModel;

class PrintPreviewWindowKind
{
public:
    static ToolWindowKind make();
    static QCoro::Task<void> Print(MainViewModel* vm);
    static QCoro::Task<void> PrintFile(MainViewModel* vm, QString path);
    // Hands the dialog the image on show, at full resolution.
    static QCoro::Task<void> takeShownImage(MainViewModel* vm, PrintPreviewViewModel* dialog);
};

} // namespace mervane::ui
