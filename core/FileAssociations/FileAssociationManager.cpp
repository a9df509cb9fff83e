/*
 * Passes file association requests on to one shared service that can be exchanged at run time.
 * Each request takes its own shared pointer under the mutex and then works without the lock, so a
 * service replaced in the meantime stays alive until the request is done.
 */
#include "core/FileAssociations/FileAssociationManager.h"

#include <mutex>
#include <stdexcept>

namespace mervane::core {

namespace {

// A local static is created on first use and its creation is thread-safe, so the order in which
// other statics start up does not matter.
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
    // Tested before the lock, so a failed call leaves the current service in place.
    if (!service)
        throw std::invalid_argument("service");
    const std::lock_guard lock(serviceMutex());
    // If no request still holds the old service, it is destroyed here with the mutex locked, so
    // its destructor must not call back into this class.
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
    // ".jpg" gives "jpg Image File"; only leading dots go, so ".tar.gz" gives "tar.gz Image File".
    return extension.mid(start) + QStringLiteral(" Image File");
}

QCoro::Task<bool> FileAssociationManager::AssociateFile(QString extension, std::optional<QString> description)
{
    const std::shared_ptr<IFileAssociationService> held = service();
    if (!held)
        co_return false;
    const QString text = description ? *description : defaultDescription(extension);
    // Named: GCC 12 destroys temporaries of a co_await expression twice.
    QCoro::Task<bool> registering = held->RegisterFileAssociation(extension, text);
    co_return co_await std::move(registering);
}

QCoro::Task<bool> FileAssociationManager::UnassociateFile(QString extension)
{
    // The question and the removal below go to this same service, even if another one is installed
    // between the two awaits.
    const std::shared_ptr<IFileAssociationService> held = service();
    if (!held)
        co_return false;
    QCoro::Task<bool> asking = held->IsFileAssociated(extension);
    if (!co_await std::move(asking))
        co_return false;
    QCoro::Task<bool> unregistering = held->UnregisterFileAssociation(extension);
    co_return co_await std::move(unregistering);
}

QCoro::Task<bool> FileAssociationManager::IsFileAssociated(QString extension)
{
    const std::shared_ptr<IFileAssociationService> held = service();
    if (!held)
        co_return false;
    QCoro::Task<bool> asking = held->IsFileAssociated(extension);
    co_return co_await std::move(asking);
}

} // namespace mervane::core
