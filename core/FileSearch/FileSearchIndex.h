// The names of one folder list prepared for the file search: each name is case-folded once into one
// contiguous text, so a key stroke is a single scan over folded code units (no allocation, no
// pointer chasing per name). Folding maps one UTF-16 code unit (or one surrogate pair) to one, so
// positions in a folded name are positions in the name. Built on a worker; read-only afterwards and
// shareable between threads.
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
    int size() const { return int(m_files.size()); }
    // One match: the file's place in the list, its score and where the query starts in its name.
    struct Hit
    {
        int file;
        int score;
        int start;
    };
    // The files that match one query, best match first (ranks as FileSearcher does), as places in
    // the list: a caller that shows a few results at a time makes each one when shown (hitOf,
    // resultOf), so a key stroke that matches every name copies nothing but these numbers.
    struct Hits
    {
        // The folded query these hits are for.
        QString folded;
        std::vector<int> files;
        // False when the search was stopped before the end (the files are then empty).
        bool complete = false;
    };
    // Empty for a blank query or when stopped. With `narrowing` (complete hits of an earlier query on
    // this index), a query that contains the earlier one looks only at the names that matched it.
    Hits find(const QString& query, std::stop_token stop = {}, const Hits* narrowing = nullptr) const;
    // The match of a found file (one of found.files).
    Hit hitOf(const Hits& found, int file) const;
    FileSearchResult resultOf(const Hits& found, int file) const;
    // Every hit as a result.
    QList<FileSearchResult> search(const QString& query, std::stop_token stop = {}) const;

    // The text folded one code unit (or surrogate pair) against one.
    static QString fold(const QString& text);

private:
    // The folded name of file `i`.
    QStringView name(std::size_t i) const;
    Hits scanAll(const QString& folded, const std::stop_token& stop) const;
    Hits scanWithin(const QString& folded, const Hits& narrowing, const std::stop_token& stop) const;
    // Where a folded query starts in name `file`, or -1.
    qsizetype matchIn(std::size_t file, const QString& folded) const;

    QList<QFileInfo> m_files;
    // Every folded name, each followed by a NUL; name i starts at m_starts[i] and ends one unit
    // before m_starts[i + 1].
    QString m_text;
    std::vector<qsizetype> m_starts;
    bool m_complete = false;
};

} // namespace mervane::core
