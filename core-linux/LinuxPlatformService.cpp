#include "core-linux/LinuxPlatformService.h"

#include "core-linux/FreedesktopTrash.h"
#include "core-linux/ScreenSaverInhibitor.h"

#include "core/FileHandling/FileListRetriever.h"
#include "core/Infrastructure/Async.h"

#include <QFile>
#include <QFileInfo>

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

QCoro::Task<bool> LinuxPlatformService::DeleteFile(QString path, bool recycle)
{
    auto deleteTask = core::runOnPool({}, [path, recycle] {
        const QFileInfo file(path);
        if (!file.exists() && !file.isSymLink())
            return true;
        if (recycle)
            return FreedesktopTrash::moveToTrash(path);
        return QFile::remove(path) || !QFileInfo::exists(path);
    });
    co_return co_await std::move(deleteTask);
}

void LinuxPlatformService::DisableScreensaver()
{
    if (!m_screenSaver)
        m_screenSaver = std::make_unique<ScreenSaverInhibitor>(QDBusConnection::sessionBus());
    m_screenSaver->inhibit(QStringLiteral("A slideshow is running"));
}

void LinuxPlatformService::EnableScreensaver()
{
    if (m_screenSaver)
        m_screenSaver->release();
}

} // namespace mervane::platform
