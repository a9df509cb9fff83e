// Whether the file on show is still the file whose picture the user sees. The commands that replace
// or change that file (the crop, a save over it, resize in place, optimise, a rating) check it
// before they write and refuse a file another program replaced or wrote since its picture was read;
// after a change of its own the program takes the file as it left it for the one seen.
// GUI thread, except stillSeen.
#pragma once

#include "core/Saving/FileSnapshot.h"

#include <QString>

#include <optional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class MainViewModel;

class SeenFile
{
public:
    // The file at path as it was when the picture on show was read from it; where that is not known
    // (a picture without a record), the file as it is now, read on a worker.
    static QCoro::Task<std::optional<core::FileSnapshot>> snapshotAsync(MainViewModel* vm, QString path);
    // Any thread: whether the file at path is still the one seen.
    static bool stillSeen(const QString& path, const std::optional<core::FileSnapshot>& seen);
    // Whether the file on show at path is still the one seen, checked on a worker; when it is not,
    // says so in the window and answers false. True when nothing is known of it.
    static QCoro::Task<bool> checkAsync(MainViewModel* vm, QString path);
    // After the program changed the file on show itself (a rating, new times), from the state seen:
    // the file as it is now becomes the one seen, unless another picture was shown meanwhile.
    static QCoro::Task<void> followOwnChangeAsync(
        MainViewModel* vm, QString path, std::optional<core::FileSnapshot> seen);

    // "The file was changed or removed after it was shown; it was left as it is."
    static QString changedMessage();
    // The editors' form, which the annotation editor shows: "Save failed: the image file was
    // changed or removed after the editor opened it; the original remains unchanged."
    static QString editorChangedMessage();
};

} // namespace mervane::ui
