// The names of one folder list prepared for the file search: each name is case-folded once, so a key
// stroke compares folded code units only. Folding maps one UTF-16 code unit (or one surrogate pair)
// to one, so positions in a folded name are positions in the name. Built on a worker; read-only
// afterwards and shareable between threads.
#pragma once

#include "core/FileSearch/FileSearchResult.h"

#include <QList>
#include <QString>

#include <stop_token>
#include <vector>

namespace mervane::core {

class FileSearchIndex
{
public:
    // Stops early when asked; a stopped index is incomplete (isComplete() false).
    explicit FileSearchIndex(QList<QFileInfo> files, std::stop_token stop = {});

    // Whether the index was built from this very list (the same shared data, unchanged since).
    bool isFor(const QList<QFileInfo>& files) const;
    bool isComplete() const { return m_complete; }
    // One match: the file's place in the list, its score and where the query starts in its name.
    struct Hit
    {
        int file;
        int score;
        int start;
    };
    // Best match first (ranks as FileSearcher does); empty for a blank query or when stopped. Only
    // the places are listed: a caller that shows a few results at a time makes each one when shown.
    std::vector<Hit> hits(const QString& query, std::stop_token stop = {}) const;
    FileSearchResult resultOf(const Hit& hit, const QString& query) const;
    // Every hit as a result.
    QList<FileSearchResult> search(const QString& query, std::stop_token stop = {}) const;

    // The text folded one code unit (or surrogate pair) against one.
    static QString fold(const QString& text);

private:
    QList<QFileInfo> m_files;
    std::vector<QString> m_folded;
    bool m_complete = false;
};

} // namespace mervane::core
