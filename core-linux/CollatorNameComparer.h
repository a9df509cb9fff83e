// The natural name order on Linux: ICU collation in numeric mode, letter case ignored.
#pragma once

#include "core/FileHandling/INameComparer.h"

namespace mervane::platform {

class CollatorNameComparer : public core::INameComparer
{
public:
    int compare(const QString& a, const QString& b) const override;
    // Computes one collation key per name, then sorts the keys.
    std::vector<qsizetype> ascendingOrder(const QList<QString>& names) const override;
};

} // namespace mervane::platform
