/*
 * Places a plain text on the clipboard through ClipboardService, which also plays the copy
 * animation.
 */
#include "ui/FileOperations/ClipboardTextOperations.h"

#include "ui/FileOperations/ClipboardService.h"

#include <QMimeData>

namespace mervane::ui {

QCoro::Task<bool> ClipboardTextOperations::CopyTextToClipboard(QString text)
{
    if (text.trimmed().isEmpty() || !ClipboardService::GetClipboard())
        co_return false;
    // The text is stored as it came; trimming serves just the blank test, so surrounding spaces
    // are kept.
    QCoro::Task<bool> copying = ClipboardService::ExecuteClipboardOperation([text] {
        auto data = std::make_unique<QMimeData>();
        data->setText(text);
        return ClipboardService::setContent(std::move(data));
    });
    co_return co_await std::move(copying);
}

} // namespace mervane::ui
