// The order of file names that the caller chooses (the desktop's natural order: digit runs compare
// by value, letters without regard to case).
#pragma once

#include <QList>
#include <QString>

#include <vector>

namespace mervane::core {

class INameComparer
{
public:
    virtual ~INameComparer() = default;

    // Negative when a comes first, 0 when equal, positive when b comes first.
    virtual int compare(const QString& a, const QString& b) const = 0;

    // Positions of names in ascending order. The default sorts with compare(); implementations
    // with sort keys override it so that each name is analysed once instead of per comparison.
    virtual std::vector<qsizetype> ascendingOrder(const QList<QString>& names) const;
};

} // namespace mervane::core
