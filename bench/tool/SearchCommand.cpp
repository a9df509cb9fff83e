// mervane-bench search [N] [QUERY...]: types the queries one after another (each one key stroke) into
// the file search over N names (100,000 by default), as the pop-up does: rank, narrowed to the last
// hits when the text extends the last one, then make the first batch it shows. Reports the mean and
// the slowest key stroke over five rounds (meanMs, slowestMs) and the same for every query scanned
// over the whole list (scanMeanMs, scanSlowestMs: a first key stroke). The names are folded once per
// list when the pop-up opens (indexMs).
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
        queries = { QStringLiteral("i"), QStringLiteral("im"), QStringLiteral("img"), QStringLiteral("img_"),
            QStringLiteral("img_0"), QStringLiteral("img_01"), QStringLiteral("img_012"), QStringLiteral("holiday"),
            QStringLiteral("zzz") };
    QList<QFileInfo> files;
    files.reserve(count);
    for (int i = 0; i < count; ++i)
        files.append(QFileInfo(QStringLiteral("/photos/2024/IMG_%1 holiday.jpg").arg(i, 6, 10, QLatin1Char('0'))));
    QElapsedTimer indexing;
    indexing.start();
    const mervane::core::FileSearchIndex index(files);
    const double indexMs = double(indexing.nsecsElapsed()) / 1e6;
    struct Times
    {
        double slowest = 0;
        double total = 0;
        int strokes = 0;
    };
    // One key stroke: rank, then make the first batch the pop-up shows.
    const auto stroke = [&index](const QString& query, const mervane::core::FileSearchIndex::Hits* last, Times& times) {
        QElapsedTimer timer;
        timer.start();
        mervane::core::FileSearchIndex::Hits found = index.find(query, {}, last);
        QList<mervane::core::FileSearchResult> shown;
        for (std::size_t i = 0; i < found.files.size() && i < 25; ++i)
            shown.append(index.resultOf(found, found.files[i]));
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        times.slowest = std::max(times.slowest, ms);
        times.total += ms;
        ++times.strokes;
        return found;
    };
    Times typing;
    Times scanning;
    QJsonArray hits;
    for (int round = 0; round < 5; ++round) {
        mervane::core::FileSearchIndex::Hits last;
        for (const QString& query : std::as_const(queries)) {
            last = stroke(query, &last, typing);
            (void)stroke(query, nullptr, scanning);
            if (round == 0)
                hits.append(int(last.files.size()));
        }
    }
    mervane::bench::printJsonLine(QJsonObject {
        { QStringLiteral("command"), command },
        { QStringLiteral("files"), count },
        { QStringLiteral("queries"), int(queries.size()) },
        { QStringLiteral("hits"), hits },
        { QStringLiteral("slowestMs"), typing.slowest },
        { QStringLiteral("meanMs"), typing.total / double(typing.strokes) },
        { QStringLiteral("scanSlowestMs"), scanning.slowest },
        { QStringLiteral("scanMeanMs"), scanning.total / double(scanning.strokes) },
        { QStringLiteral("indexMs"), indexMs },
    });
    return 0;
}

const mervane::bench::BenchCommandRegistrar reg { QStringLiteral("search"), QStringLiteral("[N] [QUERY...]"),
    QStringLiteral("ranks N file names (100,000 by default) against each query as one key stroke of the file search"),
    &runSearch };

} // namespace
