// Holds the one association service of the process and supplies the default description of a file
// type. Without a service every call answers false and does nothing. Callable from any thread.
#pragma once

#include "core/Platform/IFileAssociationService.h"

#include <QString>

#include <memory>
#include <optional>

namespace mervane::core {

class FileAssociationManager
{
public:
    // Replaces the service; a null one throws std::invalid_argument("service").
    static void Initialize(std::shared_ptr<IFileAssociationService> service);
    static std::shared_ptr<IFileAssociationService> service();

    // Registers the extension; an absent description becomes the extension without its leading dots
    // followed by " Image File".
    static QCoro::Task<bool> AssociateFile(QString extension, std::optional<QString> description = std::nullopt);
    // Withdraws the registration, only when the user's choice is this program; false otherwise.
    static QCoro::Task<bool> UnassociateFile(QString extension);
    static QCoro::Task<bool> IsFileAssociated(QString extension);

    static QString defaultDescription(const QString& extension);
};

} // namespace mervane::core
