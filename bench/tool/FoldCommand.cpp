// mervane-bench fold [N]: folds N changes on disk as a folder in heavy churn reports them (files
// created and deleted again, one in ten staying, a rename now and then) into one batch, as the image
// list gathers them between two updates, and reports the time it took.
#include "BenchCommand.h"

#include "core/Navigation/FileListChanges.h"

#include <QElapsedTimer>

namespace {

int runFold(const QStringList& args)
{
    const QString command = QStringLiteral("fold");
    bool ok = true;
    const int count = args.isEmpty() ? 50'000 : args.first().toInt(&ok);
    if (!ok || count <= 0)
        return mervane::bench::failWith(command, QStringLiteral("usage: fold [N]"));
    QElapsedTimer timer;
    timer.start();
    mervane::core::FileListChanges changes;
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("/churn/t%1.png").arg(i);
        changes.fileCreated(path);
        if (i % 10 != 0)
            changes.fileDeleted(path);
        if (i % 100 == 0)
            changes.fileRenamed(path, path + QStringLiteral(".renamed.png"));
    }
    const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
    mervane::bench::printJsonLine(QJsonObject {
        { QStringLiteral("command"), command },
        { QStringLiteral("changes"), count },
        { QStringLiteral("created"), int(changes.created().size()) },
        { QStringLiteral("ms"), milliseconds },
    });
    return 0;
}

const mervane::bench::BenchCommandRegistrar foldCommandRegistrar { QStringLiteral("fold"), QStringLiteral("[N]"),
    QStringLiteral("folds N changes of a folder in churn (50,000 by default) into one batch"), &runFold };

} // namespace
