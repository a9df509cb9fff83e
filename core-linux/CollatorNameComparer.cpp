#include "core-linux/CollatorNameComparer.h"

#include <QCollator>
#include <QCollatorSortKey>

#include <algorithm>
#include <numeric>

namespace mervane::platform {

namespace {

// A collator is not safe to share between threads; each thread keeps its own.
const QCollator& naturalCollator()
{
    thread_local const QCollator collator = [] {
        // The "C" locale has no collation rules (and ignores numeric mode): use English rules there.
        QLocale locale;
        if (locale.language() == QLocale::C)
            locale = QLocale(QLocale::English, QLocale::UnitedStates);
        QCollator c(locale);
        c.setNumericMode(true);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

} // namespace

int CollatorNameComparer::compare(const QString& a, const QString& b) const
{
    return naturalCollator().compare(a, b);
}

std::vector<qsizetype> CollatorNameComparer::ascendingOrder(const QList<QString>& names) const
{
    const QCollator& collator = naturalCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(names.size()));
    for (const QString& name : names)
        keys.push_back(collator.sortKey(name));
    std::vector<qsizetype> order(size_t(names.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::sort(order.begin(), order.end(),
        [&](qsizetype a, qsizetype b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    return order;
}

} // namespace mervane::platform
