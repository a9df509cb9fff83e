// A save that may take the place of the current image (the title-bar rename, the image-information
// rename, the convert view, the single-image resize): written by the safe writer, the old file moved
// to the trash when the format changed (kept, with a message, when there is no trash), and the new
// file shown. GUI thread.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class MainViewModel;

class SaveImageHandler
{
public:
    // True when the image now lies at the destination. An existing file at another destination is
    // never replaced when the save replaces the current image (paths compare exactly, as the file
    // system does); that and a failed save show the "could not be saved" message.
    static QCoro::Task<bool> SaveImageWithPossibleNavigation(MainViewModel* vm, QString sourcePath,
        QString destinationPath, bool replacesCurrent, QString extension, std::optional<std::uint32_t> width = {},
        std::optional<std::uint32_t> height = {}, std::optional<std::uint32_t> quality = {}, bool optimize = false);

    // Said when the old file of a format change cannot be moved to the trash (it is kept).
    static QString oldFileKeptMessage();
};

} // namespace mervane::ui
