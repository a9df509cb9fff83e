#include "core/FileSearch/FileSearchIndex.h"

namespace mervane::core {

QString FileSearchIndex::fold(const QString& text)
{
    QString folded(text.size(), Qt::Uninitialized);
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    char16_t* out = reinterpret_cast<char16_t*>(folded.data());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = in[i];
        if (unit < 0x80) {
            out[i] = (unit >= u'A' && unit <= u'Z') ? char16_t(unit + 32) : unit;
        } else if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(in[i + 1])) {
            const char32_t folded32 = QChar::toCaseFolded(QChar::surrogateToUcs4(unit, in[i + 1]));
            // A supplementary letter folds to another supplementary one: still two units.
            if (QChar::requiresSurrogates(folded32)) {
                out[i] = QChar::highSurrogate(folded32);
                out[i + 1] = QChar::lowSurrogate(folded32);
            } else {
                out[i] = unit;
                out[i + 1] = in[i + 1];
            }
            ++i;
        } else {
            out[i] = char16_t(QChar::toCaseFolded(char32_t(unit)));
        }
    }
    return folded;
}

FileSearchIndex::FileSearchIndex(QList<QFileInfo> files, std::stop_token stop)
    : m_files(std::move(files))
{
    m_folded.reserve(std::size_t(m_files.size()));
    for (qsizetype i = 0; i < m_files.size(); ++i) {
        if ((i & 0x3FF) == 0 && stop.stop_requested())
            return;
        m_folded.push_back(fold(m_files.at(i).fileName()));
    }
    m_complete = true;
}

bool FileSearchIndex::isFor(const QList<QFileInfo>& files) const
{
    return m_complete && files.size() == m_files.size() && files.constData() == m_files.constData();
}

std::vector<FileSearchIndex::Hit> FileSearchIndex::hits(const QString& query, std::stop_token stop) const
{
    if (query.trimmed().isEmpty() || !m_complete)
        return {};
    const QString folded = fold(query);
    // One list per score keeps each score's hits in list order without sorting.
    std::vector<Hit> whole;
    std::vector<Hit> starts;
    std::vector<Hit> inside;
    for (std::size_t i = 0; i < m_folded.size(); ++i) {
        if ((i & 0x3FFF) == 0 && stop.stop_requested())
            return {};
        const QString& name = m_folded[i];
        if (name.size() < folded.size())
            continue;
        const qsizetype at = name.indexOf(folded, 0, Qt::CaseSensitive);
        if (at < 0)
            continue;
        if (name.size() == folded.size())
            whole.push_back({ int(i), 100, int(at) });
        else if (at == 0)
            starts.push_back({ int(i), 50, 0 });
        else
            inside.push_back({ int(i), 25, int(at) });
    }
    whole.reserve(whole.size() + starts.size() + inside.size());
    whole.insert(whole.end(), starts.begin(), starts.end());
    whole.insert(whole.end(), inside.begin(), inside.end());
    return whole;
}

FileSearchResult FileSearchIndex::resultOf(const Hit& hit, const QString& query) const
{
    return { m_files.at(hit.file), hit.start, hit.start + int(query.size()) };
}

QList<FileSearchResult> FileSearchIndex::search(const QString& query, std::stop_token stop) const
{
    const std::vector<Hit> found = hits(query, stop);
    QList<FileSearchResult> results;
    results.reserve(qsizetype(found.size()));
    for (const Hit& hit : found)
        results.append(resultOf(hit, query));
    return results;
}

} // namespace mervane::core
