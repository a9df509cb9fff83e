// mervane-bench search [N] [QUERY...]: ranks the names of N files (100,000 by default) against each
// query as the file-search pop-up does for one key stroke, and reports the slowest and the mean time
// per query and the first batch the pop-up shows. The names are folded once per list (the pop-up's
// first key stroke on a list pays for it, reported as indexMs); each key stroke then only compares.
#include "BenchCommand.h"

#include "core/FileSearch/FileSearchIndex.h"

#include <QElapsedTimer>
#include <QJsonArray>

namespace {

int runSearch(const QStringList& args)
{
    const QString command = QStringLiteral("search");
    bool ok = true;
    const int count = args.isEmpty() ? 100'000 : args.first().toInt(&ok);
    if (!ok || count <= 0)
        return mervane::bench::failWith(command, QStringLiteral("usage: search [N] [QUERY...]"));
    QStringList queries = args.mid(1);
    if (queries.isEmpty())
        queries = { QStringLiteral("i"), QStringLiteral("im"), QStringLiteral("img_"), QStringLiteral("img_12"),
            QStringLiteral("img_1234"), QStringLiteral("zzz") };
    QList<QFileInfo> files;
    files.reserve(count);
    for (int i = 0; i < count; ++i)
        files.append(QFileInfo(QStringLiteral("/photos/2024/IMG_%1 holiday.jpg").arg(i, 6, 10, QLatin1Char('0'))));
    QElapsedTimer indexing;
    indexing.start();
    const mervane::core::FileSearchIndex index(files);
    const double indexMs = double(indexing.nsecsElapsed()) / 1e6;
    double slowest = 0;
    double total = 0;
    QJsonArray hits;
    for (const QString& query : std::as_const(queries)) {
        QElapsedTimer timer;
        timer.start();
        // What the pop-up does for one key stroke: rank, then make the first batch it shows.
        const auto results = index.hits(query);
        QList<mervane::core::FileSearchResult> shown;
        for (std::size_t i = 0; i < results.size() && i < 25; ++i)
            shown.append(index.resultOf(results[i], query));
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        slowest = std::max(slowest, ms);
        total += ms;
        hits.append(int(results.size()));
    }
    mervane::bench::printJsonLine(QJsonObject {
        { QStringLiteral("command"), command },
        { QStringLiteral("files"), count },
        { QStringLiteral("queries"), int(queries.size()) },
        { QStringLiteral("hits"), hits },
        { QStringLiteral("slowestMs"), slowest },
        { QStringLiteral("meanMs"), total / double(queries.size()) },
        { QStringLiteral("indexMs"), indexMs },
    });
    return 0;
}

const mervane::bench::BenchCommandRegistrar reg { QStringLiteral("search"), QStringLiteral("[N] [QUERY...]"),
    QStringLiteral("ranks N file names (100,000 by default) against each query as one key stroke of the file search"),
    &runSearch };

} // namespace
