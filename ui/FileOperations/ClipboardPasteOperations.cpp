#include "ui/FileOperations/ClipboardPasteOperations.h"

#include "core/Infrastructure/InputLimits.h"
#include "core/Platform/IPlatformSpecificService.h"

#include "ui/FileOperations/ClipboardFileOperations.h"
#include "ui/FileOperations/ClipboardImageOperations.h"
#include "ui/FileOperations/ClipboardPayload.h"
#include "ui/FileOperations/ClipboardService.h"
#include "ui/Navigation/ErrorHandling.h"
#include "ui/Navigation/InstanceHandOff.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"

#include <QClipboard>
#include <QMimeData>
#include <QPointer>

namespace mervane::ui {

QCoro::Task<void> ClipboardPasteOperations::Paste(MainViewModel* vm)
{
    const QPointer<QClipboard> clipboard = ClipboardService::GetClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (!vm || !data)
        co_return;
    int unreadable = 0;
    if (const std::optional<QStringList> files = ClipboardPayload::localFiles(*data, &unreadable)) {
        // Taken as text, such a name would stand for another file, or none.
        if (unreadable > 0)
            ErrorHandling::ShowMessage(vm, InstanceHandOff::unreadableNameMessage());
        QCoro::Task<void> opening = ClipboardFileOperations::ProcessStorageItems(*files, vm);
        co_await std::move(opening);
        co_return;
    }
    std::optional<QString> text;
    bool unusableText = false;
    if (data->hasText()) {
        // The text is read off the GUI thread where the platform can, and a text too large to be a
        // path, link or Base64 image is refused before it is read whole.
        core::ClipboardTextRead read;
        if (core::IPlatformSpecificService* platform = vm->PlatformService()) {
            QPointer<MainViewModel> alive(vm);
            QCoro::Task<core::ClipboardTextRead> reading
                = platform->ReadClipboardText(core::InputLimits::Base64TextMaxBytes);
            read = co_await std::move(reading);
            data = alive && clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
            if (!data)
                co_return;
        }
        switch (read.Result) {
        case core::ClipboardTextRead::Status::Read:
            text = ClipboardPayload::acceptableText(read.Text);
            unusableText = !text;
            break;
        case core::ClipboardTextRead::Status::TooLarge:
            unusableText = true;
            break;
        case core::ClipboardTextRead::Status::NoText:
            break;
        case core::ClipboardTextRead::Status::Unavailable:
            text = ClipboardPayload::boundedText(*data);
            unusableText = !text && data->hasText();
            break;
        }
    }
    // A text too large to be a path, link or Base64 image, or binary junk, with no picture beside it.
    if (unusableText && ClipboardPayload::encodedImage(*data).isEmpty()) {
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
