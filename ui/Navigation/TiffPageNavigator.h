// Paging through a multi-page TIFF: while the current file is a TIFF, next and previous show its
// pages before they leave it. The page record belongs to the file it was read from; a record of
// another file is dropped before the next page step. NavigationManager forwards to it. GUI thread.
#pragma once

#include "core/FileHandling/TiffNavigationInfo.h"

#include <QFileInfo>
#include <QString>

#include <memory>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class MainViewModel;

class TiffPageNavigator
{
public:
    // A step on the TIFF at `path` (the current file): the first forward step reads every page and
    // shows the second; further steps show the following or previous pages; a step past either end
    // goes to `target`, the neighbouring file. A backward step on a TIFF not in page mode leaves it.
    static QCoro::Task<void> TiffNavigation(MainViewModel* vm, QString path, int target);

    // A file being opened: when it is a TIFF of two pages or more, reads its pages, shows the first
    // through the page route and returns true. False for anything else (the caller shows the image).
    static QCoro::Task<bool> CheckIfTiffAndUpdate(MainViewModel* vm, QFileInfo file, int index);

    static std::shared_ptr<core::TiffNavigationInfo> TiffInfo();
    // The full path of the file the record belongs to; empty without a record.
    static QString TiffInfoPath();
    static void DisposeTiffInfo();
};

} // namespace mervane::ui
