// mervane-bench open DIR FILE [--runs N]: opens FILE (a name in DIR, or a path) the way the viewer's
// first load does, with the real navigation stack and no window: the header read, the folder listed
// beside the decode, the image put on show. Reports when the image was on show and when the first
// load had finished (list, title, preloading started), per run and best.
#include "BenchCommand.h"
#include "HeadlessNavigation.h"

#include "ui/Navigation/NavigationManager.h"
#include "ui/Navigation/QuickLoad.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

#include <algorithm>

namespace {

using namespace mervane;

int runOpen(const QStringList& args)
{
    const QString command = QStringLiteral("open");
    if (args.size() < 2)
        return bench::failWith(command, QStringLiteral("usage: open DIR FILE [--runs N]"));
    const QDir folder(args.at(0));
    const QString path = QFileInfo(args.at(1)).isAbsolute() ? args.at(1) : folder.filePath(args.at(1));
    if (!QFileInfo(path).isFile())
        return bench::failWith(command, QStringLiteral("no such file: ") + path);
    int runs = 1;
    if (const qsizetype at = args.indexOf(QStringLiteral("--runs")); at >= 0 && at + 1 < args.size())
        runs = std::max(1, args.at(at + 1).toInt());

    bench::HeadlessNavigation stack;
    QJsonArray perRun;
    std::vector<double> shownMs;
    std::vector<double> doneMs;
    int files = 0;
    for (int run = 0; run < runs; ++run) {
        ui::NavigationManager::reset();
        stack.clearShown();
        stack.startClock();
        bench::HeadlessNavigation::run(ui::QuickLoad::QuickLoadAsync(stack.vm(), path, false));
        const double done = double(stack.elapsedNanoseconds()) / 1e6;
        if (stack.shown().empty())
            return bench::failWith(command, QStringLiteral("the image was not shown"));
        const double shown = double(stack.shown().front().nanoseconds) / 1e6;
        files = ui::NavigationManager::GetCount();
        shownMs.push_back(shown);
        doneMs.push_back(done);
        perRun.append(QJsonObject { { QStringLiteral("shownMs"), std::round(shown * 100) / 100 },
            { QStringLiteral("doneMs"), std::round(done * 100) / 100 } });
    }
    const auto best = [](const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); };
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.at(values.size() / 2);
    };
    bench::printJsonLine(QJsonObject {
        { QStringLiteral("command"), command },
        { QStringLiteral("file"), QFileInfo(path).absoluteFilePath() },
        { QStringLiteral("files"), files },
        { QStringLiteral("width"), stack.vm()->Orvixer()->PixelWidth() },
        { QStringLiteral("height"), stack.vm()->Orvixer()->PixelHeight() },
        { QStringLiteral("bestShownMs"), std::round(best(shownMs) * 100) / 100 },
        { QStringLiteral("bestDoneMs"), std::round(best(doneMs) * 100) / 100 },
        { QStringLiteral("medianShownMs"), std::round(median(shownMs) * 100) / 100 },
        { QStringLiteral("medianDoneMs"), std::round(median(doneMs) * 100) / 100 },
        { QStringLiteral("runs"), perRun },
    });
    return 0;
}

const bench::BenchCommandRegistrar openCommandRegistrar { QStringLiteral("open"), QStringLiteral("DIR FILE [--runs N]"),
    QStringLiteral("opens FILE of DIR as the first load does (no window); ms until the image is on show and "
                   "until the list is made"),
    &runOpen };

} // namespace
