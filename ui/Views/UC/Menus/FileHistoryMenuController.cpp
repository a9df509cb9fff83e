/*
 * Presents the file history as a flat list model and carries out the actions on its rows. Change
 * signals are gathered into one refresh(), which rebuilds the rows from the manager's entries, the
 * active path and the sort order. Opening a row first asks the menu to close, then hands the path
 * to m_loader if one is set, or else to the navigation code. The root is read by property name,
 * and a missing root or branch gives an empty or null result.
 */
#include "ui/Views/UC/Menus/FileHistoryMenuController.h"

#include "core/FileHandling/ArchiveExtraction.h"
#include "core/FileHistory/FileHistoryChanges.h"
#include "core/FileHistory/FileHistoryManager.h"
#include "core/Infrastructure/Command.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace mervane::ui {
namespace {

QString historyRowKind(core::FileHistoryMenuRow::Kind kind)
{
    switch (kind) {
    case core::FileHistoryMenuRow::Kind::PinnedHeading:
        return QStringLiteral("heading");
    case core::FileHistoryMenuRow::Kind::Separator:
        return QStringLiteral("separator");
    case core::FileHistoryMenuRow::Kind::Entry:
        break;
    }
    return QStringLiteral("entry");
}

// Follows two property names in turn and gives null as soon as a step yields no object; a null
// start is allowed.
QObject* historyObjectAt(QObject* object, const char* first, const char* second)
{
    QObject* branch = object ? object->property(first).value<QObject*>() : nullptr;
    return branch ? branch->property(second).value<QObject*>() : nullptr;
}

} // namespace

FileHistoryMenuController::FileHistoryMenuController(QObject* parent)
    : QAbstractListModel(parent)
{
    // Queued, so the slot runs from the event loop after the code that changed the history has
    // returned.
    connect(&core::FileHistoryChanges::instance(), &core::FileHistoryChanges::changed, this,
        &FileHistoryMenuController::scheduleRefresh, Qt::QueuedConnection);
    refresh();
}

int FileHistoryMenuController::rowCount(const QModelIndex& parent) const
{
    // A valid parent means the children of a row, and a flat list has none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FileHistoryMenuController::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const core::FileHistoryMenuRow& row = m_rows.at(index.row());
    switch (role) {
    case KindRole:
        return historyRowKind(row.kind);
    case PathRole:
        return row.path;
    case Qt::DisplayRole:
    case NameRole:
        return row.name;
    case NumberRole:
        return row.number;
    case PinnedRole:
        return row.pinned;
    case ActiveRole:
        return row.active;
    default:
        return {};
    }
}

QHash<int, QByteArray> FileHistoryMenuController::roleNames() const
{
    return { { KindRole, "kind" }, { PathRole, "path" }, { NameRole, "name" }, { NumberRole, "number" },
        { PinnedRole, "pinned" }, { ActiveRole, "active" } };
}

void FileHistoryMenuController::setViewModel(QObject* root)
{
    if (m_root == root)
        return;
    m_root = root;
    Q_EMIT viewModelChanged();
    refresh();
}

void FileHistoryMenuController::scheduleRefresh()
{
    // Several changes in a row (a load adds and makes current) rebuild once.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    // A zero timer fires when control returns to the event loop, so five changes before that give
    // one rebuild. The flag is cleared before refresh(), so a change made during it can schedule
    // another.
    QTimer::singleShot(0, this, [this] {
        m_refreshPending = false;
        refresh();
    });
}

void FileHistoryMenuController::refresh()
{
    // Switched off, the submenu is hidden and keeps what it showed.
    if (!settings::navigation().IsFileHistoryEnabled)
        return;
    // The rows are replaced between the begin and end of the reset, which tells attached views to
    // discard what they had read. rowsRebuilt follows the end, so its listeners find the new rows.
    beginResetModel();
    m_sortingDescending = core::FileHistoryManager::IsSortingDescending();
    m_rows = core::FileHistoryMenuBuilder::BuildMenu(
        core::FileHistoryManager::Entries(), activePath(), m_sortingDescending);
    m_historyFile = core::FileHistoryManager::CurrentFileHistoryFile();
    endResetModel();
    Q_EMIT rowsRebuilt();
}

QString FileHistoryMenuController::activePath() const
{
    // While an archive is browsed its own entry is the one on show, not an extracted image.
    if (!core::ArchiveExtraction::TempFolderPath().isEmpty())
        return core::ArchiveExtraction::ArchivePath();
    // Without a root or a file the path is empty.
    QObject* orvixer = m_root ? m_root->property("Orvixer").value<QObject*>() : nullptr;
    return orvixer ? orvixer->property("FileInfo").value<QFileInfo>().filePath() : QString();
}

void FileHistoryMenuController::open(const QString& path)
{
    if (path.isEmpty())
        return;
    Q_EMIT closeRequested();
    // A loader that has been set replaces the navigation code altogether and works without a view
    // model.
    if (m_loader) {
        m_loader(path);
        return;
    }
    auto* vm = qobject_cast<MainViewModel*>(m_root.data());
    if (!vm)
        return;
    // An entry that is a local path names that file or nothing: a file moved away since is said to be
    // missing, its path never read as a text holding a link. Downloaded pictures keep their links.
    if (QDir::isAbsolutePath(path))
        (void)NavigationManager::LoadPicFromPathAsync(path, vm);
    else
        (void)NavigationManager::LoadPicFromStringAsync(path, vm);
}

void FileHistoryMenuController::setPinned(const QString& path, bool pinned)
{
    core::FileHistoryManager::SetPinnedState(path, pinned);
}

void FileHistoryMenuController::clear()
{
    core::FileHistoryManager::Clear();
    // Refreshes directly instead of waiting for the queued signal, so with the history switched on
    // the rows are up to date on return.
    refresh();
}

void FileHistoryMenuController::toggleSort()
{
    // The order lives in the manager; m_sortingDescending is a copy that refresh() takes again.
    core::FileHistoryManager::setIsSortingDescending(!core::FileHistoryManager::IsSortingDescending());
    refresh();
}

QString FileHistoryMenuController::text(const char* name) const
{
    QObject* translation = m_root ? m_root->property("Translation").value<QObject*>() : nullptr;
    return translation ? translation->property(name).toString() : QString();
}

// Looked up at each call, so it follows a change of root.
QObject* FileHistoryMenuController::showHistoryFileCommand() const
{
    return historyObjectAt(m_root, "Tools", "ShowRecentHistoryFileCommand");
}

bool FileHistoryMenuController::canShowHistoryFile() const
{
    return showHistoryFileCommand() != nullptr;
}

void FileHistoryMenuController::showHistoryFile()
{
    // The cast gives null for a missing object or one that is not a command, and then the menu is
    // not asked to close either.
    if (auto* command = qobject_cast<core::Command*>(showHistoryFileCommand())) {
        Q_EMIT closeRequested();
        command->execute();
    }
}

} // namespace mervane::ui
