/*
 * Holds the search hits shown in a QML list. A new batch swaps in whole through a model reset,
 * while later hits are added as single rows, so views need not rebuild for each one. Both paths
 * emit the count signal after the rows have changed.
 */
#include "ui/FileOperations/FileSearchResultsModel.h"

namespace mervane::ui {

int FileSearchResultsModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is itself a result and has no children.
    return parent.isValid() ? 0 : int(m_results.size());
}

QVariant FileSearchResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_results.size())
        return {};
    const core::FileSearchResult& result = m_results.at(index.row());
    switch (role) {
    case FileNameRole:
        return result.File.fileName();
    case FilePathRole:
        return result.File.absoluteFilePath();
    case MatchStartRole:
        return result.MatchStartIndex;
    case MatchEndRole:
        return result.MatchEndIndex;
    default:
        return {};
    }
}

QHash<int, QByteArray> FileSearchResultsModel::roleNames() const
{
    return { { FileNameRole, "fileName" }, { FilePathRole, "filePath" }, { MatchStartRole, "matchStart" },
        { MatchEndRole, "matchEnd" } };
}

void FileSearchResultsModel::replace(QList<core::FileSearchResult> results)
{
    beginResetModel();
    m_results = std::move(results);
    endResetModel();
    Q_EMIT countChanged();
}

void FileSearchResultsModel::append(const core::FileSearchResult& result)
{
    // With 25 results held, first and last are both 25, the index the new row gets; views must be
    // told before the list grows.
    beginInsertRows({}, int(m_results.size()), int(m_results.size()));
    m_results.append(result);
    endInsertRows();
    Q_EMIT countChanged();
}

void FileSearchResultsModel::clear()
{
    // Clearing an empty model causes no reset and no count signal.
    if (m_results.isEmpty())
        return;
    replace({});
}

} // namespace mervane::ui
