// The system side of file associations: offering this program as the handler of a file extension,
// withdrawing that offer, and telling whether the user's choice for an extension is this program.
// Each platform layer implements it; the file-associations page reaches it through
// FileAssociationManager. Every member runs its work off the calling thread.
#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace mervane::core {

class IFileAssociationService
{
public:
    virtual ~IFileAssociationService() = default;

    // extension with or without its leading "."; true when the program was registered for it.
    virtual QCoro::Task<bool> RegisterFileAssociation(QString extension, QString description) = 0;
    // True when the program's registration for the extension is gone (also when there was none).
    virtual QCoro::Task<bool> UnregisterFileAssociation(QString extension) = 0;
    // True when the user's current choice for the extension is this program.
    virtual QCoro::Task<bool> IsFileAssociated(QString extension) = 0;
};

} // namespace mervane::core
