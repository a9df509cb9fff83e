#include "core-linux/CollatorNameComparer.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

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

// The slices run on a pool of their own: callers are often pool threads themselves, and a caller
// that blocks on work queued behind it in the same pool can starve it on a machine with few cores.
QThreadPool& slicePool()
{
    static QThreadPool pool;
    return pool;
}

} // namespace

int CollatorNameComparer::compare(const QString& a, const QString& b) const
{
    return naturalCollator().compare(a, b);
}

std::vector<qsizetype> CollatorNameComparer::ascendingOrder(const QList<QString>& names) const
{
    // The names are cut into slices; each slice computes its keys and sorts itself on the thread
    // pool (each thread with its own collator), then sorted slices are merged pairwise.
    constexpr qsizetype sliceSize = 8192;
    const qsizetype sliceCount = (names.size() + sliceSize - 1) / sliceSize;
    std::vector<std::vector<QCollatorSortKey>> keys(static_cast<size_t>(sliceCount));
    std::vector<std::vector<qsizetype>> runs(static_cast<size_t>(sliceCount));
    const auto key
        = [&](qsizetype i) -> const QCollatorSortKey& { return keys[size_t(i / sliceSize)][size_t(i % sliceSize)]; };
    const auto less = [&](qsizetype a, qsizetype b) { return key(a).compare(key(b)) < 0; };

    const auto sortSlice = [&](std::vector<qsizetype>& run) {
        const qsizetype slice = qsizetype(&run - runs.data());
        const QCollator& collator = naturalCollator();
        const qsizetype begin = slice * sliceSize;
        const qsizetype end = std::min(names.size(), begin + sliceSize);
        std::vector<QCollatorSortKey>& sliceKeys = keys[size_t(slice)];
        sliceKeys.reserve(size_t(end - begin));
        for (qsizetype i = begin; i < end; ++i)
            sliceKeys.push_back(collator.sortKey(names[i]));
        run.resize(size_t(end - begin));
        std::iota(run.begin(), run.end(), begin);
        std::sort(run.begin(), run.end(), less);
    };
    if (sliceCount > 1)
        QtConcurrent::blockingMap(&slicePool(), runs, sortSlice);
    else if (sliceCount == 1)
        sortSlice(runs.front());

    while (runs.size() > 1) {
        std::vector<std::vector<qsizetype>> merged((runs.size() + 1) / 2);
        const auto mergePair = [&](std::vector<qsizetype>& out) {
            const size_t pair = size_t(&out - merged.data());
            std::vector<qsizetype>& first = runs[2 * pair];
            if (2 * pair + 1 == runs.size()) {
                out = std::move(first);
                return;
            }
            const std::vector<qsizetype>& second = runs[2 * pair + 1];
            out.resize(first.size() + second.size());
            std::merge(first.begin(), first.end(), second.begin(), second.end(), out.begin(), less);
        };
        QtConcurrent::blockingMap(&slicePool(), merged, mergePair);
        runs = std::move(merged);
    }
    return runs.empty() ? std::vector<qsizetype>() : std::move(runs.front());
}

} // namespace mervane::platform
