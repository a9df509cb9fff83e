#include "core/FileSearch/FileSearchIndex.h"

#include <algorithm>

namespace mervane::core {

namespace {

// Folds `size` units from `in` into `out` (the same size): see FileSearchIndex::fold.
void foldUnits(const char16_t* in, qsizetype size, char16_t* out)
{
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
}

// The name part of a path without copying it (what QFileInfo::fileName() returns).
QStringView nameInPath(const QString& path)
{
    return QStringView(path).mid(path.lastIndexOf(u'/') + 1);
}

// The first place at or after `from` where `needle` (not empty) starts in `text`: the first unit is
// found by Qt's vectorised character scan, the rest compared in place.
qsizetype findFolded(QStringView text, QStringView needle, qsizetype from)
{
    const QChar first = needle.front();
    const qsizetype rest = needle.size() - 1;
    const QChar* tail = needle.data() + 1;
    while (from <= text.size() - needle.size()) {
        const qsizetype at = text.indexOf(first, from);
        if (at < 0 || at > text.size() - needle.size())
            return -1;
        if (std::equal(tail, tail + rest, text.data() + at + 1))
            return at;
        from = at + 1;
    }
    return -1;
}

// A typed text narrows the last hits only when they are fewer than one name in this many.
constexpr std::size_t NarrowingShare = 8;

// How often a scan looks at its stop token (in matches or names).
constexpr unsigned StopCheckMask = 0x3FF;

} // namespace

QString FileSearchIndex::fold(const QString& text)
{
    QString folded(text.size(), Qt::Uninitialized);
    foldUnits(
        reinterpret_cast<const char16_t*>(text.constData()), text.size(), reinterpret_cast<char16_t*>(folded.data()));
    return folded;
}

FileSearchIndex::FileSearchIndex(QList<QFileInfo> files, std::stop_token stop)
    : m_files(std::move(files))
{
    m_starts.reserve(std::size_t(m_files.size()) + 1);
    // Room for typical names at once; the text grows by doubling past that.
    m_text.reserve(m_files.size() * 32);
    for (qsizetype i = 0; i < m_files.size(); ++i) {
        if ((i & StopCheckMask) == 0 && stop.stop_requested())
            return;
        const QString path = m_files.at(i).filePath();
        const QStringView name = nameInPath(path);
        const qsizetype at = m_text.size();
        m_starts.push_back(at);
        m_text.resize(at + name.size() + 1);
        char16_t* out = reinterpret_cast<char16_t*>(m_text.data()) + at;
        foldUnits(reinterpret_cast<const char16_t*>(name.data()), name.size(), out);
        out[name.size()] = u'\0';
    }
    m_starts.push_back(m_text.size());
    m_complete = true;
}

bool FileSearchIndex::isFor(const QList<QFileInfo>& files) const
{
    return m_complete && files.size() == m_files.size() && files.constData() == m_files.constData();
}

QStringView FileSearchIndex::name(std::size_t i) const
{
    return QStringView(m_text).mid(m_starts[i], m_starts[i + 1] - m_starts[i] - 1);
}

FileSearchIndex::Hits FileSearchIndex::find(const QString& query, std::stop_token stop, const Hits* narrowing) const
{
    if (!m_complete)
        return {};
    if (query.trimmed().isEmpty())
        return { QString(), {}, true };
    const QString folded = fold(query);
    // Narrowing pays where the earlier text matched few names; over most of them one vectorised scan
    // of the whole text is faster than looking name by name.
    if (narrowing && narrowing->complete && !narrowing->folded.isEmpty() && folded.contains(narrowing->folded)
        && narrowing->files.size() * NarrowingShare < m_starts.size())
        return scanWithin(folded, *narrowing, stop);
    return scanAll(folded, stop);
}

namespace {

// The files of one scan by score, each in list order (so ranking needs no sort). Kept per thread
// with their room, so a key stroke that matches every name allocates only its answer.
struct SearchRanks
{
    // Marks the earlier hits of a narrowed scan, one byte per name.
    std::vector<char> candidate;
    std::vector<int> whole;
    std::vector<int> starts;
    std::vector<int> inside;

    void clear()
    {
        whole.clear();
        starts.clear();
        inside.clear();
    }
    void add(int file, qsizetype nameLength, qsizetype at, qsizetype length)
    {
        if (nameLength == length)
            whole.push_back(file);
        else if (at == 0)
            starts.push_back(file);
        else
            inside.push_back(file);
    }
    std::vector<int> ranked() const
    {
        std::vector<int> files;
        files.reserve(whole.size() + starts.size() + inside.size());
        files.insert(files.end(), whole.begin(), whole.end());
        files.insert(files.end(), starts.begin(), starts.end());
        files.insert(files.end(), inside.begin(), inside.end());
        return files;
    }
};

// Room for every name at once: a scan never grows (and copies) its lists midway.
SearchRanks& searchRanks(std::size_t names)
{
    thread_local SearchRanks ranks;
    ranks.clear();
    for (std::vector<int>* list : { &ranks.whole, &ranks.starts, &ranks.inside })
        list->reserve(names);
    return ranks;
}

} // namespace

FileSearchIndex::Hits FileSearchIndex::scanAll(const QString& folded, const std::stop_token& stop) const
{
    SearchRanks& ranks = searchRanks(m_starts.size() - 1);
    const QStringView text(m_text);
    const qsizetype length = folded.size();
    const std::size_t count = m_starts.size() - 1;
    std::size_t i = 0;
    qsizetype from = 0;
    unsigned matches = 0;
    while (i < count) {
        if ((++matches & StopCheckMask) == 0 && stop.stop_requested())
            return { folded, {}, false };
        const qsizetype at = findFolded(text, folded, from);
        if (at < 0)
            break;
        // The name the match starts in; a match that runs past its end is no match of that name,
        // and no later start in the same name can fit either.
        while (m_starts[i + 1] <= at)
            ++i;
        const qsizetype begin = m_starts[i];
        const qsizetype end = m_starts[i + 1] - 1;
        if (at + length <= end)
            ranks.add(int(i), end - begin, at - begin, length);
        from = m_starts[i + 1];
        ++i;
    }
    if (stop.stop_requested())
        return { folded, {}, false };
    return { folded, ranks.ranked(), true };
}

FileSearchIndex::Hits FileSearchIndex::scanWithin(
    const QString& folded, const Hits& narrowing, const std::stop_token& stop) const
{
    // The earlier hits, marked in list order: only these names can hold the longer query.
    SearchRanks& ranks = searchRanks(m_starts.size() - 1);
    std::vector<char>& candidate = ranks.candidate;
    candidate.assign(m_starts.size() - 1, 0);
    for (const int file : narrowing.files)
        candidate[std::size_t(file)] = 1;
    const qsizetype length = folded.size();
    unsigned looked = 0;
    for (std::size_t file = 0; file < candidate.size(); ++file) {
        if (!candidate[file])
            continue;
        if ((++looked & StopCheckMask) == 0 && stop.stop_requested())
            return { folded, {}, false };
        const qsizetype at = matchIn(file, folded);
        if (at >= 0)
            ranks.add(int(file), name(file).size(), at, length);
    }
    if (stop.stop_requested())
        return { folded, {}, false };
    return { folded, ranks.ranked(), true };
}

qsizetype FileSearchIndex::matchIn(std::size_t file, const QString& folded) const
{
    const QStringView text = name(file);
    return folded.isEmpty() || text.size() < folded.size() ? -1 : findFolded(text, folded, 0);
}

FileSearchIndex::Hit FileSearchIndex::hitOf(const Hits& found, int file) const
{
    const qsizetype at = matchIn(std::size_t(file), found.folded);
    if (at < 0)
        return { file, 0, 0 };
    const int score = name(std::size_t(file)).size() == found.folded.size() ? 100 : at == 0 ? 50 : 25;
    return { file, score, int(at) };
}

FileSearchResult FileSearchIndex::resultOf(const Hits& found, int file) const
{
    const Hit hit = hitOf(found, file);
    return { m_files.at(file), hit.start, hit.start + int(found.folded.size()) };
}

QList<FileSearchResult> FileSearchIndex::search(const QString& query, std::stop_token stop) const
{
    const Hits found = find(query, stop);
    QList<FileSearchResult> results;
    results.reserve(qsizetype(found.files.size()));
    for (const int file : found.files)
        results.append(resultOf(found, file));
    return results;
}

} // namespace mervane::core
