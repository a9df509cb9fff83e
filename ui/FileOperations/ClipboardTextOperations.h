// Copies a text (the current file's path) to the clipboard.
#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace mervane::ui {

class ClipboardTextOperations
{
public:
    // False for a blank text or without a clipboard.
    static QCoro::Task<bool> CopyTextToClipboard(QString text);
};

} // namespace mervane::ui
