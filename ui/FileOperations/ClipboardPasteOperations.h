// Paste: copied files first (the first opens here, further ones in new windows), then a text (a
// path, folder, link, archive or Base64 image, resolved by the string loader), then a picture.
// Nothing usable on the clipboard changes nothing. GUI thread.
#pragma once

#include <qcoro/qcorotask.h>

namespace mervane::ui {

class MainViewModel;

class ClipboardPasteOperations
{
public:
    static QCoro::Task<void> Paste(MainViewModel* vm);
};

} // namespace mervane::ui
