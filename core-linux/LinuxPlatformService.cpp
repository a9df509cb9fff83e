#include "core-linux/LinuxPlatformService.h"

#include "core/FileHandling/FileListRetriever.h"

namespace mervane::platform {

LinuxPlatformService::LinuxPlatformService() = default;
LinuxPlatformService::~LinuxPlatformService() = default;

int LinuxPlatformService::CompareStrings(const QString& a, const QString& b) const
{
    return m_names.compare(a, b);
}

std::vector<qsizetype> LinuxPlatformService::SortedNameOrder(const QList<QString>& names) const
{
    return m_names.ascendingOrder(names);
}

QList<QFileInfo> LinuxPlatformService::GetFiles(const QFileInfo& file, const core::FileListOptions& options) const
{
    return core::FileListRetriever::RetrieveFiles(file, options, m_names, m_times);
}

QCoro::Task<bool> LinuxPlatformService::ExtractWithLocalSoftwareAsync(QString, QString)
{
    co_return false;
}

} // namespace mervane::platform
