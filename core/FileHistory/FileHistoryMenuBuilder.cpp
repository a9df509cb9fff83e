/*
 * Builds the menu in one pass over the history: pinned rows go straight into the result, unpinned
 * ones into a second list that is put in display order at the end and appended.
 */
#include "core/FileHistory/FileHistoryMenuBuilder.h"

#include <algorithm>

namespace mervane::core {

QString FileHistoryMenuBuilder::NameOf(const QString& path)
{
    // Without a separator both searches give -1, so the cut starts at 0 and the whole path is the
    // name; a path that ends in a separator gives an empty name.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    QString name = path.mid(cut + 1);
    if (name.size() > MaxNameLength)
        name = name.left(MaxNameLength) + QStringLiteral("...");
    return name;
}

QList<FileHistoryMenuRow> FileHistoryMenuBuilder::BuildMenu(
    const QList<FileHistoryEntry>& entries, const QString& activePath, bool isSortingDescending)
{
    const auto rowOf = [&activePath](const FileHistoryEntry& entry, int number) {
        FileHistoryMenuRow row;
        row.path = entry.Path;
        row.pinned = entry.IsPinned;
        row.number = number;
        // An entry without a path keeps its place (and its number) but shows nothing.
        if (!entry.Path.isEmpty()) {
            row.name = NameOf(entry.Path);
            row.active = !activePath.isEmpty() && entry.Path == activePath;
        }
        return row;
    };

    QList<FileHistoryMenuRow> rows;
    QList<FileHistoryMenuRow> unpinned;
    for (const FileHistoryEntry& entry : entries) {
        if (entry.IsPinned)
            rows.append(rowOf(entry, 0));
        else
            unpinned.append(rowOf(entry, int(unpinned.size()) + 1));
    }
    if (!rows.isEmpty()) {
        rows.prepend(FileHistoryMenuRow { FileHistoryMenuRow::Kind::PinnedHeading, {}, {}, 0, false, false });
        rows.append(FileHistoryMenuRow { FileHistoryMenuRow::Kind::Separator, {}, {}, 0, false, false });
    }
    // Turned round only after numbering, so unpinned A, B, C shown newest first read C 3, B 2, A
    // 1.
    if (!isSortingDescending)
        std::reverse(unpinned.begin(), unpinned.end());
    rows.append(unpinned);
    return rows;
}

} // namespace mervane::core
