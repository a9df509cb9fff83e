// The results of the file-search pop-up as a list for QML: the file name, its full path and the
// matched part. Replaced for each query, extended while the rest of a long result trickles in,
// emptied when the pop-up goes. GUI thread.
#pragma once

#include "core/FileSearch/FileSearchResult.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class FileSearchResultsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the current-image model")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)

public:
    enum Role { FileNameRole = Qt::UserRole + 1, FilePathRole, MatchStartRole, MatchEndRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void replace(QList<core::FileSearchResult> results);
    void append(const core::FileSearchResult& result);
    void clear();
    const QList<core::FileSearchResult>& results() const { return m_results; }

Q_SIGNALS:
    void countChanged();

private:
    QList<core::FileSearchResult> m_results;
};

} // namespace mervane::ui
