/*
 * Sorts lists of positions instead of the file records themselves. The sort preference picks an
 * order function, that function returns a permutation of 0 to count - 1, and the public call
 * copies the files out in that sequence. Size, time and extension orders collect their keys before
 * sorting, name order is left to the comparer, and random order is a shuffle. A standard exception
 * or a permutation of the wrong length gives an empty list, so a failure looks the same as having
 * had nothing to sort.
 */
#include "core/FileHandling/FileSortOrder.h"

#include "core/FileHandling/FilesLog.h"
#include "core/FileHandling/SupportedFiles.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QRandomGenerator>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace mervane::core {

namespace {

using Order = std::vector<qsizetype>;

Order identityOrder(qsizetype count)
{
    Order order(size_t(count), 0);
    std::iota(order.begin(), order.end(), qsizetype(0));
    return order;
}

// Stable in both directions: equal keys keep the listing order.
template <typename Key> Order stableOrder(const std::vector<Key>& keys, bool ascending)
{
    Order order = identityOrder(qsizetype(keys.size()));
    // Descending swaps the operands instead of reversing the result, which would also turn ties
    // around. Keys 5, 3, 5 give 0, 2, 1 this way; reversing the ascending 1, 0, 2 would give 2, 0,
    // 1.
    if (ascending)
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return keys[a] < keys[b]; });
    else
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return keys[b] < keys[a]; });
    return order;
}

template <typename KeyOf> Order keyOrder(const QList<QFileInfo>& files, bool ascending, KeyOf keyOf)
{
    // Reading the keys up front keeps the comparison consistent even if a file changes during the
    // sort, and spares a file lookup per comparison.
    std::vector<qint64> keys;
    keys.reserve(size_t(files.size()));
    for (const QFileInfo& file : files)
        keys.push_back(keyOf(file));
    return stableOrder(keys, ascending);
}

Order extensionOrder(const QList<QFileInfo>& files, bool ascending)
{
    // The user's language order, letter case only breaking ties. The "C" locale has no collation
    // rules (it compares code units, so ".PNG" would come before ".jpg"): English rules stand in.
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    const QCollator collator(locale);
    // Sort keys can be compared with each other because they all come from the one collator above.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(files.size()));
    for (const QFileInfo& file : files)
        keys.push_back(collator.sortKey(SupportedFiles::extensionOf(file.fileName()).toString()));
    Order order = identityOrder(files.size());
    const auto less = [&](qsizetype a, qsizetype b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; };
    if (ascending)
        std::stable_sort(order.begin(), order.end(), less);
    else
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return less(b, a); });
    return order;
}

Order randomOrder(qsizetype count)
{
    Order order = identityOrder(count);
    std::mt19937_64 generator(QRandomGenerator::global()->generate64());
    std::shuffle(order.begin(), order.end(), generator);
    return order;
}

Order nameOrder(const QList<QFileInfo>& files, bool ascending, const INameComparer& compareNames)
{
    QList<QString> names;
    names.reserve(files.size());
    for (const QFileInfo& file : files)
        names.append(file.fileName());
    Order order = compareNames.ascendingOrder(names);
    // Reversing turns ties around too, unlike the key orders: two equal names listed as 0, 1 come
    // out as 1, 0.
    if (!ascending)
        std::reverse(order.begin(), order.end());
    return order;
}

// The times compared at the precision the file system keeps them.
Order timeOrder(const QList<QFileInfo>& files, bool ascending, const IFileTimes& times, FileTimeKind kind)
{
    return keyOrder(files, ascending, [&](const QFileInfo& f) { return times.timeOf(f.absoluteFilePath(), kind); });
}

Order orderFor(const QList<QFileInfo>& files, const FileListOptions& options, const INameComparer& compareNames,
    const IFileTimes& times)
{
    const bool ascending = options.Ascending;
    switch (FileSortOrder::GetSortOrder(options.SortPreference)) {
    case SortFilesBy::FileSize:
        return keyOrder(files, ascending, [](const QFileInfo& f) { return f.size(); });
    case SortFilesBy::CreationTime:
        return timeOrder(files, ascending, times, FileTimeKind::Creation);
    case SortFilesBy::Extension:
        return extensionOrder(files, ascending);
    case SortFilesBy::LastAccessTime:
        return timeOrder(files, ascending, times, FileTimeKind::LastAccess);
    case SortFilesBy::LastWriteTime:
        return timeOrder(files, ascending, times, FileTimeKind::LastWrite);
    case SortFilesBy::Random:
        return randomOrder(files.size());
    case SortFilesBy::Name:
        // Name leaves the switch and shares the return below, so a value without a case would also
        // be sorted by name.
        break;
    }
    return nameOrder(files, ascending, compareNames);
}

} // namespace

SortFilesBy FileSortOrder::GetSortOrder(int sortPreference)
{
    // The range is tested before the cast, so a stored 0, -1 or 7 becomes Name and no value
    // outside the enumeration reaches the switch.
    return sortPreference >= 1 && sortPreference <= 6 ? SortFilesBy(sortPreference) : SortFilesBy::Name;
}

QList<QFileInfo> FileSortOrder::SortIEnumerable(
    const QList<QFileInfo>& files, const FileListOptions& options, const INameComparer& compareNames)
{
    // The temporary lives until the full expression ends, which covers the whole nested call that
    // holds it by reference.
    return SortIEnumerable(files, options, compareNames, FileInfoTimes());
}

QList<QFileInfo> FileSortOrder::SortIEnumerable(const QList<QFileInfo>& files, const FileListOptions& options,
    const INameComparer& compareNames, const IFileTimes& times)
{
    try {
        const Order order = orderFor(files, options, compareNames, times);
        // The comparer must return each position once. The length is checked here; the positions
        // are then used directly as indexes.
        if (qsizetype(order.size()) != files.size())
            return {};
        QList<QFileInfo> sorted;
        sorted.reserve(files.size());
        for (qsizetype index : order)
            sorted.append(files[index]);
        return sorted;
    } catch (const std::exception& error) {
        qCWarning(lcFiles) << "sorting failed:" << error.what();
        return {};
    }
}

} // namespace mervane::core
