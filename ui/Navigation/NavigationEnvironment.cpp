#include "ui/Navigation/NavigationEnvironment.h"

#include "core/FileHandling/ArchiveExtraction.h"
#include "core/FileHandling/TempFileHelper.h"
#include "core/Imaging/GetImageModel.h"
#include "core/Keybindings/MainKeyboardShortcuts.h"
#include "core/Navigation/FilePaths.h"

namespace mervane::ui {
namespace {

bool isInside(const QString& path, const QString& folder)
{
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

core::ImageModelPtr NavigationEnvironment::defaultDecode(const QFileInfo& file, std::stop_token stop)
{
    if (stop.stop_requested())
        return core::GetImageModel::CreateErrorImageModel(file);
    const QString path = core::fullPathOf(file);
    const QString download = core::TempFileHelper::TempFilePath();
    // The download location is a private folder, or the downloaded file inside it.
    const QString downloadFolder
        = !download.trimmed().isEmpty() && QFileInfo(download).isFile() ? core::folderOf(download) : download;
    const bool untrusted = isInside(path, core::ArchiveExtraction::TempFolderPath()) || isInside(path, downloadFolder);
    return core::GetImageModel::getImageModel(
        file, std::nullopt, untrusted ? core::ImageTrust::Untrusted : core::ImageTrust::Trusted);
}

void NavigationEnvironment::reset()
{
    NavigationEnvironment fresh;
    fresh.decode = &NavigationEnvironment::defaultDecode;
    current() = std::move(fresh);
}

bool NavigationEnvironment::keyHeld() const
{
    return isKeyHeldDown ? isKeyHeldDown() : core::MainKeyboardShortcuts::IsKeyHeldDown();
}

} // namespace mervane::ui
