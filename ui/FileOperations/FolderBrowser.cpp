/*
 * Keeps a dialog's folder and name filter in step with the values derived from them. Each change
 * sets those values first and calls browsingChanged last, so an override sees the finished state.
 */
#include "ui/FileOperations/FolderBrowser.h"

#include "ui/FileOperations/DialogPaths.h"

#include <QDir>
#include <QFileInfo>

namespace mervane::ui {

void FolderBrowser::setHost(QQuickItem* host)
{
    if (m_host == host)
        return;
    m_host = host;
    Q_EMIT hostChanged();
}

void FolderBrowser::enterFolder(const QString& path)
{
    const QFileInfo folder(path);
    if (!folder.isDir())
        return;
    const QString clean = QDir::cleanPath(folder.absoluteFilePath());
    setFolder(clean);
    setFolderUrl(QUrl::fromLocalFile(clean));
    // False at a root such as "/", where goUp finds no parent and changes nothing.
    setCanGoUp(!QDir(clean).isRoot());
    browsingChanged();
}

void FolderBrowser::goUp()
{
    QDir folder(Folder());
    if (folder.cdUp())
        enterFolder(folder.absolutePath());
}

void FolderBrowser::selectFilter(int index)
{
    if (index < 0 || index >= NameFilters().size() || index == FilterIndex())
        return;
    setFilterIndex(index);
    setFilterPatterns(DialogPaths::patternsOf(NameFilters().at(index)));
    browsingChanged();
}

void FolderBrowser::setFilters(const QStringList& filters)
{
    setNameFilters(filters);
    if (filters.isEmpty()) {
        setFilterIndex(0);
        setFilterPatterns({ QStringLiteral("*") });
        browsingChanged();
        return;
    }
    // If index 0 was already chosen, selectFilter(0) would return early and keep the previous
    // list's patterns; -1 equals no valid index.
    m_FilterIndex = -1;
    selectFilter(0);
}

} // namespace mervane::ui
