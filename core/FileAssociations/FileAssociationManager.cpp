#include "core/FileAssociations/FileAssociationManager.h"

#include <mutex>
#include <stdexcept>

namespace mervane::core {

namespace {

std::mutex& serviceMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<IFileAssociationService>& currentService()
{
    static std::shared_ptr<IFileAssociationService> instance;
    return instance;
}

} // namespace

void FileAssociationManager::Initialize(std::shared_ptr<IFileAssociationService> service)
{
    if (!service)
        throw std::invalid_argument("service");
    const std::lock_guard lock(serviceMutex());
    currentService() = std::move(service);
}

std::shared_ptr<IFileAssociationService> FileAssociationManager::service()
{
    const std::lock_guard lock(serviceMutex());
    return currentService();
}

QString FileAssociationManager::defaultDescription(const QString& extension)
{
    qsizetype start = 0;
    while (start < extension.size() && extension.at(start) == QLatin1Char('.'))
        ++start;
    return extension.mid(start) + QStringLiteral(" Image File");
}

QCoro::Task<bool> FileAssociationManager::AssociateFile(QString extension, std::optional<QString> description)
{
    const std::shared_ptr<IFileAssociationService> held = service();
    if (!held)
        co_return false;
    const QString text = description ? *description : defaultDescription(extension);
    co_return co_await held->RegisterFileAssociation(extension, text);
}

QCoro::Task<bool> FileAssociationManager::UnassociateFile(QString extension)
{
    const std::shared_ptr<IFileAssociationService> held = service();
    if (!held)
        co_return false;
    if (!co_await held->IsFileAssociated(extension))
        co_return false;
    co_return co_await held->UnregisterFileAssociation(extension);
}

QCoro::Task<bool> FileAssociationManager::IsFileAssociated(QString extension)
{
    const std::shared_ptr<IFileAssociationService> held = service();
    if (!held)
        co_return false;
    co_return co_await held->IsFileAssociated(extension);
}

} // namespace mervane::core
