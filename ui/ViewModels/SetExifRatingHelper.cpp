#include "ui/ViewModels/SetExifRatingHelper.h"

#include "core/Exif/ExifWriter.h"
#include "core/Localization/TranslationManager.h"
#include "core/ViewModels/ExifViewModel.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/SeenFile.h"

#include <QPointer>

namespace mervane::ui {

namespace {

// "3 stars", or "Remove rating" for 0, in the interface's language.
QString ratingText(std::uint16_t rating)
{
    const QString key = rating == 0 ? QStringLiteral("RemoveStarRating") : QStringLiteral("_%1Star").arg(rating);
    return core::TranslationManager::GetTranslation(key);
}

} // namespace

bool SetExifRatingHelper::CanProceed(MainViewModel* vm)
{
    return vm != nullptr && vm->Orvixer()->currentFile().has_value();
}

QCoro::Task<void> SetExifRatingHelper::SetStars(MainViewModel* vm, std::uint16_t rating)
{
    if (!CanProceed(vm))
        co_return;
    QPointer<MainViewModel> root(vm);
    const QFileInfo file = *vm->Orvixer()->currentFile();
    const QString path = file.absoluteFilePath();
    // The rating is the picture the user sees: a file that took its place keeps its own.
    const std::optional<core::FileSnapshot> seen = vm->Orvixer()->seenSnapshotOf(path);
    QCoro::Task<bool> checking = SeenFile::checkAsync(vm, path);
    if (!co_await std::move(checking) || !root)
        co_return;
    QCoro::Task<core::ExifWriteResult> writing = core::ExifWriter::SetExifRatingAsync(file, rating);
    const core::ExifWriteResult result = co_await std::move(writing);
    if (!root)
        co_return;
    if (!result.succeeded()) {
        // Said each time, also when it repeats the last message.
        TooltipHelper::ShowTooltipMessageEachTime(root, result.message(), true, 2000);
        co_return;
    }
    // The picture is as it was: its file stays the one seen.
    QCoro::Task<void> following = SeenFile::followOwnChangeAsync(root, path, seen);
    co_await std::move(following);
    if (!root)
        co_return;
    if (auto* exif = qobject_cast<core::ExifViewModel*>(root->Exif()))
        exif->setExifRating(rating);
    TooltipHelper::ShowTooltipMessage(root, ratingText(rating), true);
}

} // namespace mervane::ui
