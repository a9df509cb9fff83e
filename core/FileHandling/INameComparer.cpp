#include "core/FileHandling/INameComparer.h"

#include <algorithm>
#include <numeric>

namespace mervane::core {

std::vector<qsizetype> INameComparer::ascendingOrder(const QList<QString>& names) const
{
    std::vector<qsizetype> order(size_t(names.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return compare(names[a], names[b]) < 0; });
    return order;
}

} // namespace mervane::core
