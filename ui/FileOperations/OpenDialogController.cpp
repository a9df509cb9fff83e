#include "ui/FileOperations/OpenDialogController.h"

#include "core/FileHandling/FileExtensions.h"
#include "core/Localization/RegionalFormat.h"
#include "ui/FileOperations/DialogHosts.h"
#include "ui/FileOperations/DialogPaths.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QLoggingCategory>

#include <qcoro/qcorosignal.h>

#include <algorithm>

Q_LOGGING_CATEGORY(lcOpenDialog, "mervane.files.dialog", QtWarningMsg)

namespace mervane::ui {
namespace {

QList<QPointer<OpenDialogController>>& openDialogHosts()
{
    static QList<QPointer<OpenDialogController>> list;
    return list;
}

} // namespace

OpenDialogController::OpenDialogController(QObject* parent)
    : FolderBrowser(parent)
{
    openDialogHosts().append(this);
    // The dialog's folder list reads its folder as soon as it exists: a small one until it opens, not
    // the working folder of the process.
    enterFolder(QDir::homePath());
}

OpenDialogController::~OpenDialogController()
{
    openDialogHosts().removeAll(this);
    openDialogHosts().removeAll(nullptr);
    // Whoever waits is answered: the window and its dialog are going.
    if (IsOpen())
        Q_EMIT finished({});
}

OpenDialogController* OpenDialogController::hostFor(QObject* context)
{
    return DialogHosts::pick(openDialogHosts(), context);
}

void OpenDialogController::open(
    int kind, const QString& title, const QStringList& nameFilters, const QString& startFolder)
{
    if (IsOpen())
        return;
    setOpenText(ServiceCalls::Text("Open"));
    setCancelText(ServiceCalls::Text("Cancel"));
    setUpText(ServiceCalls::Text("Up"));
    setFilterText(ServiceCalls::Text("Filter"));
    setFolderText(ServiceCalls::Text("Folder"));
    setKind(std::clamp(kind, int(OneFile), int(OneFolder)));
    setTitle(title);
    setFilters(nameFilters);
    enterFolder(DialogPaths::startFolder(startFolder));
    setIsOpen(true);
    qCInfo(lcOpenDialog).noquote() << "open dialog:" << Title() << "| button:" << OpenText() << "| folder:" << Folder();
}

QCoro::Task<QStringList> OpenDialogController::choose(
    Kinds kind, QString title, QStringList nameFilters, QString startFolder)
{
    if (IsOpen())
        co_return QStringList();
    open(kind, title, nameFilters, startFolder);
    // Named: GCC 12 destroys temporaries of a co_await expression twice.
    auto answer = qCoro(this, &OpenDialogController::finished);
    const QStringList chosen = co_await std::move(answer);
    co_return chosen;
}

void OpenDialogController::clickRow(int row, bool control, bool shift)
{
    if (row < 0)
        return;
    const bool several = Kind() == SeveralFiles;
    if (several && shift && m_anchor >= 0) {
        // The rows from the last one clicked to this one; Ctrl keeps what was selected besides.
        if (!control)
            m_selected.clear();
        for (int i = std::min(m_anchor, row); i <= std::max(m_anchor, row); ++i)
            m_selected.insert(i);
    } else if (several && control) {
        if (!m_selected.remove(row))
            m_selected.insert(row);
        m_anchor = row;
    } else {
        m_selected = { row };
        m_anchor = row;
    }
    publishSelection();
}

void OpenDialogController::clearSelection()
{
    m_selected.clear();
    m_anchor = -1;
    publishSelection();
}

void OpenDialogController::publishSelection()
{
    QList<int> rows(m_selected.begin(), m_selected.end());
    std::sort(rows.begin(), rows.end());
    QList<bool> selected(rows.isEmpty() ? 0 : rows.last() + 1, false);
    for (const int row : std::as_const(rows))
        selected[row] = true;
    setSelectedRows(rows);
    setRowSelected(selected);
}

QString OpenDialogController::detailsOf(double size, const QDateTime& modified)
{
    // The program's one size formatter, and dates in the user's regional format.
    return core::FileExtensions::GetReadableFileSize(qint64(size)) + QStringLiteral("    ")
        + core::RegionalFormat::locale().toString(modified, QLocale::ShortFormat);
}

void OpenDialogController::accept(const QStringList& paths)
{
    if (!IsOpen())
        return;
    QStringList folders;
    QStringList files;
    for (const QString& path : paths) {
        const QFileInfo entry(path);
        if (entry.isDir())
            folders << QDir::cleanPath(entry.absoluteFilePath());
        else if (entry.isFile())
            files << QDir::cleanPath(entry.absoluteFilePath());
    }
    if (Kind() == OneFolder) {
        // The selected folder, else the one shown.
        finish({ folders.isEmpty() ? Folder() : folders.first() });
        return;
    }
    if (!files.isEmpty()) {
        finish(Kind() == SeveralFiles ? files : QStringList { files.first() });
        return;
    }
    // Only a folder chosen: it is entered.
    if (!folders.isEmpty())
        enterFolder(folders.first());
}

QString OpenDialogController::resolve(const QString& text) const
{
    return DialogPaths::resolve(text, Folder());
}

void OpenDialogController::acceptTyped(const QString& text)
{
    if (!IsOpen())
        return;
    const QString path = resolve(text);
    const QFileInfo entry(path);
    if (entry.isDir()) {
        enterFolder(path);
        return;
    }
    if (entry.isFile() && Kind() != OneFolder)
        finish({ path });
    // Anything else names nothing to open: the dialog stays as it is.
}

void OpenDialogController::cancel()
{
    if (IsOpen())
        finish({});
}

void OpenDialogController::finish(const QStringList& paths)
{
    qCInfo(lcOpenDialog).noquote() << "open dialog ended:"
                                   << (paths.isEmpty() ? QStringLiteral("(cancelled)") : paths.join(u'|'));
    clearSelection();
    setIsOpen(false);
    Q_EMIT finished(paths);
}

} // namespace mervane::ui
