/*
 * Keeps one shared set of hooks for navigation and leads decodes through it. A decode uses the
 * decoder that was set, or the default one, which picks a trust level from the folder the file
 * lies in. decodeNow runs it on the calling thread, while decodeOnPool first gathers the decoder,
 * a copy of the file record and the allowance, and then gives them to a worker. The allowances are
 * small predicates over a byte count that say whether the full picture may stay in memory.
 */
#include "ui/Navigation/NavigationEnvironment.h"

#include "core/FileHandling/ArchiveExtraction.h"
#include "core/FileHandling/TempFileHelper.h"
#include "core/Imaging/GetImageModel.h"
#include "core/Imaging/ReductionGate.h"
#include "core/Infrastructure/Async.h"
#include "core/Keybindings/MainKeyboardShortcuts.h"
#include "core/Navigation/FilePaths.h"
#include "core/Preloading/PreLoaderConfig.h"
#include "ui/ImageViewing/DisplayCopies.h"

namespace mervane::ui {
namespace {

// The separator belongs to the compared prefix: for the folder /tmp/a, the path /tmp/a/x.png is
// inside and /tmp/ab/x.png is not.
bool isInside(const QString& path, const QString& folder)
{
    // Without this test an empty folder would give the prefix "/", and every absolute Unix path
    // would count as inside.
    if (folder.trimmed().isEmpty())
        return false;
    const QString root = QDir::cleanPath(folder);
    return path == root || path.startsWith(root + u'/');
}

} // namespace

NavigationEnvironment& NavigationEnvironment::current()
{
    static NavigationEnvironment environment = [] {
        NavigationEnvironment fresh;
        fresh.decode = &NavigationEnvironment::defaultDecode;
        return fresh;
    }();
    return environment;
}

core::ImageModelPtr NavigationEnvironment::defaultDecode(
    const QFileInfo& file, std::stop_token stop, const core::FullResolutionAllowance& keepFullResolution)
{
    if (stop.stop_requested())
        return core::GetImageModel::CreateErrorImageModel(file);
    const QString path = core::fullPathOf(file);
    const QString download = core::TempFileHelper::TempFilePath();
    // The download location is a private folder, or the downloaded file inside it.
    const QString downloadFolder
        = !download.trimmed().isEmpty() && QFileInfo(download).isFile() ? core::folderOf(download) : download;
    // Either folder is enough. If the download is the file /tmp/d/a.png, the folder compared is
    // /tmp/d, so the file itself matches.
    const bool untrusted = isInside(path, core::ArchiveExtraction::TempFolderPath()) || isInside(path, downloadFolder);
    return core::GetImageModel::getImageModel(file, std::nullopt,
        untrusted ? core::ImageTrust::Untrusted : core::ImageTrust::Trusted,
        core::ViewerDecode { DisplayCopies::shownSize(), keepFullResolution });
}

void NavigationEnvironment::reset()
{
    // Fields not set here go back to their defaults. The object is assigned over, not replaced, so
    // references from current() stay valid.
    NavigationEnvironment fresh;
    fresh.decode = &NavigationEnvironment::defaultDecode;
    current() = std::move(fresh);
}

NavigationEnvironment::Decoder NavigationEnvironment::decoderInForce()
{
    // Calling an empty std::function throws, hence the fallback. The result is a copy, which a
    // later reset() cannot change under its holder.
    const Decoder& decoder = current().decode;
    return decoder ? decoder : Decoder(&defaultDecode);
}

core::ImageModelPtr NavigationEnvironment::decodeNow(
    const QFileInfo& file, std::stop_token stop, const core::FullResolutionAllowance& keepFullResolution)
{
    return decoderInForce()(file, stop, keepFullResolution);
}

QCoro::Task<core::ImageModelPtr> NavigationEnvironment::decodeOnPool(
    const QFileInfo& file, std::stop_token stop, core::FullResolutionAllowance keepFullResolution)
{
    // Left empty, the allowance would mean that the full picture is always kept, so the budget
    // takes its place before the job is made.
    if (!keepFullResolution)
        keepFullResolution = withinFullResolutionBudget();
    // Read here, on the caller's thread: the worker touches neither the environment nor the caller's
    // record. A plain function, not a coroutine: nothing it is given has to outlive this call.
    return core::runOnPool(stop,
        [copy = core::privateCopy(file), decoder = decoderInForce(), keep = std::move(keepFullResolution)](
            std::stop_token token) {
            // The user waits on this picture: it goes before the preloader's.
            const core::ReductionGate::Urgent urgent;
            return decoder(copy, token, keep);
        });
}

core::FullResolutionAllowance NavigationEnvironment::alwaysFullResolution()
{
    return [](qint64) { return true; };
}

core::FullResolutionAllowance NavigationEnvironment::displayCopyOnly()
{
    return [](qint64) { return false; };
}

core::FullResolutionAllowance NavigationEnvironment::withinFullResolutionBudget()
{
    // The budget is read once, when the allowance is made. A picture of exactly that size is still
    // kept.
    return [budget = core::PreLoaderConfig::FullResolutionBudget()](qint64 bytes) { return bytes <= budget; };
}

bool NavigationEnvironment::keyHeld() const
{
    return isKeyHeldDown ? isKeyHeldDown() : core::MainKeyboardShortcuts::IsKeyHeldDown();
}

} // namespace mervane::ui
