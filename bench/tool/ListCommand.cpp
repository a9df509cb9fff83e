// mervane-bench list DIR: lists the images of DIR and sorts them by name in the natural order,
// as opening a file in that folder does.
#include "BenchCommand.h"
#include "core-linux/LinuxPlatformService.h"

#include <QElapsedTimer>
#include <QFileInfo>

namespace {

int runList(const QStringList& args)
{
    if (args.size() != 1)
        return mervane::bench::failWith(QStringLiteral("list"), QStringLiteral("usage: list DIR"));
    // isDir() is false for a missing path as well as for a plain file, so both end here.
    const QFileInfo folder(args.front());
    if (!folder.isDir())
        return mervane::bench::failWith(QStringLiteral("list"), QStringLiteral("not a folder: ") + args.front());

    // Made before the timer starts, so that only the listing itself is measured.
    const mervane::platform::LinuxPlatformService platform;
    QElapsedTimer timer;
    timer.start();
    const QList<QFileInfo> files = platform.GetFiles(folder, mervane::core::FileListOptions {});
    // Nanoseconds divided as a double keep the fraction: 2,500,000 ns becomes 2.5 ms.
    const double milliseconds = double(timer.nsecsElapsed()) / 1e6;

    // The first and last names show the order the listing came in; for an empty folder both are
    // empty strings, since front() and back() need at least one element.
    mervane::bench::printJsonLine(QJsonObject {
        { QStringLiteral("command"), QStringLiteral("list") },
        { QStringLiteral("folder"), folder.absoluteFilePath() },
        { QStringLiteral("count"), files.size() },
        { QStringLiteral("ms"), milliseconds },
        { QStringLiteral("first"), files.isEmpty() ? QString() : files.front().fileName() },
        { QStringLiteral("last"), files.isEmpty() ? QString() : files.back().fileName() },
    });
    return 0;
}

const mervane::bench::BenchCommandRegistrar listCommandRegistrar { QStringLiteral("list"), QStringLiteral("DIR"),
    QStringLiteral("lists and sorts the images of DIR by name"), &runList };

} // namespace
