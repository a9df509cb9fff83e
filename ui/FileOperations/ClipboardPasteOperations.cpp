#include "ui/FileOperations/ClipboardPasteOperations.h"

#include "ui/FileOperations/ClipboardFileOperations.h"
#include "ui/FileOperations/ClipboardImageOperations.h"
#include "ui/FileOperations/ClipboardPayload.h"
#include "ui/FileOperations/ClipboardService.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"

#include <QClipboard>
#include <QMimeData>

namespace mervane::ui {

QCoro::Task<void> ClipboardPasteOperations::Paste(MainViewModel* vm)
{
    QClipboard* clipboard = ClipboardService::GetClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (!vm || !data)
        co_return;
    if (const std::optional<QStringList> files = ClipboardPayload::localFiles(*data)) {
        QCoro::Task<void> opening = ClipboardFileOperations::ProcessStorageItems(*files, vm);
        co_await std::move(opening);
        co_return;
    }
    const std::optional<QString> text = ClipboardPayload::boundedText(*data);
    // A text too large to be a path, link or Base64 image, or binary junk, with no picture beside it.
    if (!text && data->hasText() && ClipboardPayload::encodedImage(*data).isEmpty()) {
        TooltipHelper::ShowTooltipMessage(vm, ServiceCalls::Text("UnableToRender"), true);
        co_return;
    }
    if (!text || text->trimmed().isEmpty()) {
        QCoro::Task<void> pasting = ClipboardImageOperations::PasteClipboardImage(vm);
        co_await std::move(pasting);
        co_return;
    }
    QCoro::Task<void> loading = NavigationManager::LoadPicFromStringAsync(*text, vm);
    co_await std::move(loading);
}

} // namespace mervane::ui
