// Gives printing and the wallpaper command a file the system can use: the current image's own file
// when it is in a common format, otherwise a new PNG (at the destination the caller names, by
// default in the temporary folder). GUI thread.
#pragma once

#include <QString>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class MainViewModel;

class ImageFormatConverter
{
public:
    // The path to use, or the empty text when no file could be made. A PNG is written to destination
    // (a path that must not exist yet; empty: temporaryPngPath()). Throws std::invalid_argument
    // ("vm") without a view model.
    static QCoro::Task<QString> ConvertToCommonSupportedFormatAsync(
        QString path, MainViewModel* vm, QString destination = QString());
    // A new, unused temporary PNG path: the temporary folder, a random GUID and ".png".
    static QString temporaryPngPath();
};

} // namespace mervane::ui
