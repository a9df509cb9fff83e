/*
 * Gives access to Qt's clipboard, places content on it, and runs a caller's placing operation with
 * the copy animation after a success.
 */
#include "ui/FileOperations/ClipboardService.h"

#include "ui/CustomControls/AnimationsHelper.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace mervane::ui {

QClipboard* ClipboardService::GetClipboard()
{
    // Qt's clipboard needs a QGuiApplication, so a plain QCoreApplication, or none at all, gives
    // null.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

QCoro::Task<bool> ClipboardService::ExecuteClipboardOperation(std::function<bool()> operation, bool animate)
{
    bool placed = false;
    try {
        // An empty function counts as having placed nothing.
        placed = operation && operation();
    } catch (...) {
        co_return false;
    }
    if (placed && animate) {
        if (AnimationsHelper* animations = AnimationsHelper::instance()) {
            QCoro::Task<> playing = animations->CopyAnimation();
            co_await std::move(playing);
        }
    }
    co_return placed;
}

bool ClipboardService::setContent(std::unique_ptr<QMimeData> data)
{
    QClipboard* clipboard = GetClipboard();
    if (!clipboard || !data)
        return false;
    // The clipboard takes ownership, hence the release; on the early return above, the unique_ptr
    // frees the data.
    clipboard->setMimeData(data.release(), QClipboard::Clipboard);
    return true;
}

} // namespace mervane::ui
