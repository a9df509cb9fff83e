// The platform services of core, implemented for Linux desktops.
#pragma once

#include "core-linux/CollatorNameComparer.h"
#include "core-linux/LinuxFileTimes.h"
#include "core/Platform/IPlatformSpecificService.h"

namespace mervane::platform {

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

private:
    CollatorNameComparer m_names;
    LinuxFileTimes m_times;
};

} // namespace mervane::platform
