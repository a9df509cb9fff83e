// The platform services of core, implemented for Linux desktops.
#pragma once

#include "core-linux/CollatorNameComparer.h"
#include "core-linux/LinuxFileTimes.h"
#include "core/Platform/IPlatformSpecificService.h"

#include <memory>

namespace mervane::platform {

class ScreenSaverInhibitor;

class LinuxPlatformService : public core::IPlatformSpecificService
{
public:
    LinuxPlatformService();
    ~LinuxPlatformService() override;

    int CompareStrings(const QString& a, const QString& b) const override;
    std::vector<qsizetype> SortedNameOrder(const QList<QString>& names) const override;
    QList<QFileInfo> GetFiles(const QFileInfo& file, const core::FileListOptions& options) const override;
    // The built-in archive reader opens every archive kind on Linux (7z included), so no external
    // archiver is run: always false.
    QCoro::Task<bool> ExtractWithLocalSoftwareAsync(QString archivePath, QString destinationFolder) override;
    // Recycling goes to the freedesktop trash and fails where the file cannot land in a trash
    // folder (FreedesktopTrash); the file then stays.
    QCoro::Task<bool> DeleteFile(QString path, bool recycle) override;
    // Through the desktop's screen-saver service on the session bus; nothing without one.
    void DisableScreensaver() override;
    void EnableScreensaver() override;

private:
    CollatorNameComparer m_names;
    LinuxFileTimes m_times;
    // Made on first use, on the GUI thread.
    std::unique_ptr<ScreenSaverInhibitor> m_screenSaver;
};

} // namespace mervane::platform
