// mervane-bench history FILE: the recent-files submenu with FILE as the history file. Loads FILE as
// "FileHistory.json" from a private configuration folder as the program does at start-up, builds
// the submenu (its controller and rows, on the offscreen platform with the software scene graph),
// opens it and waits for its first frame; reports the entries kept, the time of each step and the
// peak resident memory of the process.
#include "BenchCommand.h"

#include "core/Config/ConfigFile.h"
#include "core/FileHistory/FileHistoryManager.h"
#include "ui/OrvixTheme/ControlStyle.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <qcoro/qcorotask.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

namespace {

// The process's peak resident set (VmHWM) in kilobytes; -1 when unknown.
qint64 historyPeakResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The row items made under item (the submenu's rows are named "RecentFileRow" and their index).
int historyRowItems(const QQuickItem* item)
{
    int count = item->objectName().startsWith(QLatin1String("RecentFileRow")) ? 1 : 0;
    for (const QQuickItem* child : item->childItems())
        count += historyRowItems(child);
    return count;
}

double historyMilliseconds(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

const char* historyScene = "import QtQuick\n"
                           "import Mervane.Ui\n"
                           "Item {\n"
                           "    id: host\n"
                           "    required property QtObject vm\n"
                           "    RecentFilesMenu { objectName: \"recent\"; vm: host.vm }\n"
                           "}\n";

int runHistory(const QStringList& args)
{
    const QString command = QStringLiteral("history");
    if (args.size() != 1 || !QFile::exists(args.first()))
        return bench::failWith(command, QStringLiteral("usage: history FILE (an existing history file)"));
    QTemporaryDir folder;
    if (!folder.isValid())
        return bench::failWith(command, QStringLiteral("cannot create a temporary folder"));
    qputenv("MERVANE_CONFIG_ROOT", folder.path().toUtf8());
    core::ConfigFile::setLocalConfigFolder(folder.filePath(QStringLiteral("local")));
    if (!QFile::copy(args.first(), folder.filePath(QString::fromLatin1(core::FileHistoryManager::FileName))))
        return bench::failWith(command, QStringLiteral("cannot copy the history file"));
    const qint64 fileBytes = QFileInfo(args.first()).size();

    QElapsedTimer clock;
    clock.start();
    QCoro::waitFor(core::FileHistoryManager::InitializeAsync());
    const double loadMs = historyMilliseconds(clock);
    const int kept = int(core::FileHistoryManager::Entries().size());

    ui::ControlStyle::select();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject viewModel;
    QQuickWindow window;
    window.resize(900, 900);
    window.show();

    clock.restart();
    QQmlComponent component(&engine);
    component.setData(historyScene, QUrl());
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(
        component.createWithInitialProperties({ { QStringLiteral("vm"), QVariant::fromValue(&viewModel) } })));
    if (!root)
        return bench::failWith(command, component.errorString());
    root->setSize(QSizeF(900, 900));
    root->setParentItem(window.contentItem());
    const double buildMs = historyMilliseconds(clock);

    // Open, then wait for the frame that shows the rows.
    QObject* menu = root->findChild<QObject*>(QStringLiteral("recent"));
    clock.restart();
    QEventLoop frames;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &frames, [&] {
        if (menu->property("visible").toBool())
            frames.quit();
    });
    QTimer::singleShot(600000, &frames, &QEventLoop::quit);
    QMetaObject::invokeMethod(menu, "open");
    window.update();
    frames.exec();
    const double openMs = historyMilliseconds(clock);

    bench::printJsonLine(QJsonObject {
        { QStringLiteral("command"), command },
        { QStringLiteral("file"), args.first() },
        { QStringLiteral("fileBytes"), double(fileBytes) },
        { QStringLiteral("entriesKept"), kept },
        { QStringLiteral("loadMs"), loadMs },
        { QStringLiteral("buildMs"), buildMs },
        { QStringLiteral("openMs"), openMs },
        { QStringLiteral("menuMs"), buildMs + openMs },
        { QStringLiteral("rowItems"), historyRowItems(window.contentItem()) },
        { QStringLiteral("peakRssMB"), double(historyPeakResidentKilobytes()) / 1024.0 },
    });
    root.reset();
    return 0;
}

const bench::BenchCommandRegistrar reg { QStringLiteral("history"), QStringLiteral("FILE"),
    QStringLiteral("loads FILE as the recent-files history, builds and opens the recent-files submenu (times, "
                   "peak RSS)"),
    &runHistory };

} // namespace
