/*
 * Holds the gallery's rows as two parallel lists, the files and a record of what is known of each,
 * with the pictures in a cache keyed by path. Edits change both lists together between Qt's begin
 * and end calls and mark the path index stale; indexOf rebuilds it when next asked. followList
 * turns a changed folder list into single row edits, or into one reset through relayRows when
 * there are too many. Finished thumbnails come in through setThumbnail, and needsThumbnail tells
 * from the same records whether a tile must be asked for again.
 */
#include "ui/Gallery/GalleryTileModel.h"

#include "core/Localization/TranslationManager.h"
#include "core/Navigation/FilePaths.h"
#include "ui/Gallery/GalleryThumbInfo.h"

#include <QSet>

#include <algorithm>

namespace mervane::ui {
namespace {

QString loadingText()
{
    return core::TranslationManager::GetTranslation(QStringLiteral("Loading"));
}

} // namespace

GalleryTileModel::GalleryTileModel(QObject* parent, qint64 cacheBytes)
    : QAbstractListModel(parent)
    , m_cache(cacheBytes)
{ }

int GalleryTileModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a tile, and tiles have no children.
    return parent.isValid() ? 0 : count();
}

QHash<int, QByteArray> GalleryTileModel::roleNames() const
{
    return {
        { FileLocationRole, "FileLocation" },
        { FileNameRole, "FileName" },
        { FileSizeRole, "FileSize" },
        { FileDateRole, "FileDate" },
        { ThumbnailRole, "Thumbnail" },
        { StateRole, "State" },
    };
}

QVariant GalleryTileModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row < 0 || row >= count())
        return {};
    switch (role) {
    case FileLocationRole:
        return pathAt(row);
    case Qt::DisplayRole:
    case FileNameRole:
        return nameAt(row);
    case FileSizeRole:
        return fileSizeTextAt(row);
    case FileDateRole:
        return fileDateTextAt(row);
    case ThumbnailRole:
        return m_cache.Peek(pathAt(row));
    case StateRole:
        return QVariant::fromValue(stateAt(row));
    default:
        return {};
    }
}

QString GalleryTileModel::pathAt(int row) const
{
    return row >= 0 && row < count() ? core::fullPathOf(m_files.at(row)) : QString();
}

QString GalleryTileModel::nameAt(int row) const
{
    return row >= 0 && row < count() ? GalleryThumbInfo::nameWithoutExtension(pathAt(row)) : QString();
}

int GalleryTileModel::indexOf(const QString& path) const
{
    // Built on demand, so a run of edits costs one pass over the folder at the next look-up, not
    // one per edit. Any change to m_files must call invalidateIndex, or paths resolve to wrong
    // rows.
    if (!m_indexValid) {
        m_index.clear();
        m_index.reserve(count());
        for (int row = count() - 1; row >= 0; --row)
            m_index.insert(pathAt(row), row); // the first row wins for a path listed twice
        m_indexValid = true;
    }
    return m_index.value(path, -1);
}

void GalleryTileModel::setFiles(QList<QFileInfo> files)
{
    beginResetModel();
    m_files = std::move(files);
    // The records start afresh, but the cache is left alone: a path already in it shows its
    // picture at once. clear() empties the cache too.
    m_records.assign(static_cast<std::size_t>(m_files.size()), TileRecord {});
    invalidateIndex();
    endResetModel();
}

void GalleryTileModel::clear()
{
    beginResetModel();
    m_files.clear();
    m_records.clear();
    m_cache.Clear();
    invalidateIndex();
    endResetModel();
}

bool GalleryTileModel::AddGalleryItem(int index, const QFileInfo& file)
{
    if (index < 0)
        return false;
    // An index past the end appends; a negative one is refused above.
    const int row = std::min(index, count());
    beginInsertRows({}, row, row);
    m_files.insert(row, file);
    m_records.insert(m_records.begin() + row, TileRecord {});
    invalidateIndex();
    endInsertRows();
    return true;
}

bool GalleryTileModel::RenameGalleryItem(int oldIndex, int newIndex, const QString& newPath)
{
    if (oldIndex < 0 || oldIndex >= count())
        return false;
    // The new name is set in place before any move, and the cached picture follows it. It
    // therefore stands even when newIndex lies outside the rows and false is returned.
    m_cache.Rename(pathAt(oldIndex), newPath);
    m_files[oldIndex] = QFileInfo(newPath);
    invalidateIndex();
    changed(oldIndex);
    if (newIndex == oldIndex)
        return true;
    if (newIndex < 0 || newIndex >= count())
        return false;
    // Qt counts the destination before the move: one further when moving down.
    beginMoveRows({}, oldIndex, oldIndex, {}, newIndex > oldIndex ? newIndex + 1 : newIndex);
    // Unlike beginMoveRows, these take the final row. Moving row 1 of A B C D to 3 tells Qt 4, but
    // taking B out leaves A C D, and putting it in at 3 gives A C D B.
    m_files.move(oldIndex, newIndex);
    const TileRecord record = m_records[static_cast<std::size_t>(oldIndex)];
    m_records.erase(m_records.begin() + oldIndex);
    m_records.insert(m_records.begin() + newIndex, record);
    invalidateIndex();
    endMoveRows();
    return true;
}

bool GalleryTileModel::RemoveGalleryItem(int index, const QString& path)
{
    // The index is a hint that holds only if the path still stands there; otherwise the path
    // decides.
    int row = index;
    if (row < 0 || row >= count() || pathAt(row) != path)
        row = indexOf(path);
    if (row < 0)
        return false;
    // The file must still be in m_files here: the thumbnail loader answers rowsAboutToBeRemoved by
    // reading pathAt for the rows that go, to cancel their requests.
    beginRemoveRows({}, row, row);
    m_files.removeAt(row);
    m_records.erase(m_records.begin() + row);
    m_cache.Remove(path);
    invalidateIndex();
    endRemoveRows();
    return true;
}

// The order is: replaced tiles, outdated pictures, removals, renames, moves, additions. With tiles
// a b c, the new list c x d and b renamed to x: a goes (b c), b becomes x (x c), c moves up (c x),
// and d joins at row 2 (c x d).
void GalleryTileModel::followList(
    const QList<QFileInfo>& files, const QList<QPair<QString, QString>>& renames, const QStringList& created)
{
    // A file renamed onto the name of another one replaced it: that one's tile goes, and the renamed
    // file's tile (with its picture) takes the name below.
    QSet<QString> renamedAway;
    for (const auto& rename : renames)
        renamedAway.insert(rename.first);
    for (const auto& [oldPath, newPath] : renames) {
        // A name that is itself renamed away is not replaced: with a to b and b to c, the tile of
        // b belongs to the file that becomes c.
        const int replaced = renamedAway.contains(newPath) ? -1 : indexOf(newPath);
        if (replaced >= 0 && indexOf(oldPath) >= 0)
            RemoveGalleryItem(replaced, newPath);
    }
    QStringList outdated;
    for (const QString& path : created) {
        const int row = indexOf(path);
        if (row < 0)
            continue;
        // Asked for again at any height; the old picture stays on show until the new one comes.
        TileRecord& record = m_records[static_cast<std::size_t>(row)];
        // Height 0 makes needsThumbnail ask again, and a failed tile must go back to Waiting,
        // since failed ones are never asked for.
        record.MadeHeight = 0;
        record.Outdated = true;
        if (record.State == TileState::Failed)
            record.State = TileState::Waiting;
        outdated.append(path);
    }
    // Sent before dataChanged: the loader first forgets its running requests for these paths.
    // Otherwise a view asking again on the change would be taken as already served by the old
    // request.
    if (!outdated.isEmpty())
        Q_EMIT picturesOutdated(outdated);
    for (const QString& path : std::as_const(outdated))
        changed(indexOf(path));

    // Runs parallel to files: the same position means the same file, which relayRows and the
    // additions rely on.
    QStringList wanted;
    wanted.reserve(files.size());
    for (const QFileInfo& file : files)
        wanted.append(core::fullPathOf(file));
    const QSet<QString> wantedSet(wanted.cbegin(), wanted.cend());
    QSet<QString> renamed;
    for (const auto& [oldPath, newPath] : renames) {
        // A file renamed to a name outside the list is not kept, so its tile goes with the deleted
        // ones.
        if (wantedSet.contains(newPath))
            renamed.insert(oldPath);
    }

    // Deleted files: their tiles go, from the end (many at once: the rows are laid anew below).
    int removals = 0;
    // Going backwards, a removal does not shift the rows still to be visited.
    for (int row = count() - 1; row >= 0; --row) {
        const QString path = pathAt(row);
        if (wantedSet.contains(path) || renamed.contains(path))
            continue;
        if (++removals > kMaxSingleEdits)
            return relayRows(files, wanted);
        RemoveGalleryItem(row, path);
    }
    // Renamed files keep their tiles and pictures under the new name ...
    for (const auto& [oldPath, newPath] : renames) {
        const int row = renamed.contains(oldPath) ? indexOf(oldPath) : -1;
        if (row >= 0)
            RenameGalleryItem(row, row, newPath);
    }
    // ... and move to their places in the new order, as do tiles that changed places otherwise.
    QSet<QString> kept;
    for (int row = 0; row < count(); ++row)
        kept.insert(pathAt(row));
    // Counts the places of files that have a tile already; new ones are skipped until the end.
    // Rows before it are in their final order, so tiles are pulled upwards. Bringing a b c to b c
    // a takes two moves, b to 0 and then c to 1: one tile going down costs a move for each tile it
    // passes, which counts towards the limit.
    int position = 0;
    int moves = 0;
    for (const QString& path : std::as_const(wanted)) {
        if (!kept.contains(path))
            continue;
        if (pathAt(position) != path) {
            if (++moves > kMaxSingleEdits)
                return relayRows(files, wanted);
            RenameGalleryItem(indexOf(path), position, path);
        }
        ++position;
    }
    // Files that joined: a tile each where the list has them.
    int additions = 0;
    // Counted beforehand, so that a large batch goes straight to one reset with no rows inserted
    // first.
    for (const QString& path : std::as_const(wanted))
        additions += kept.contains(path) ? 0 : 1;
    if (additions > kMaxSingleEdits)
        return relayRows(files, wanted);
    // In ascending order the files before i all have their tiles by now, so i is the row itself.
    for (int i = 0; i < wanted.size(); ++i) {
        if (!kept.contains(wanted.at(i)))
            AddGalleryItem(i, files.at(i));
    }
    // The list's own entries from now on (the same paths, shared with the folder list).
    m_files = files;
    invalidateIndex();
}

// Replaces all rows in one reset, so views get a single signal. Records are carried over by path,
// files not known before get a fresh one, and pictures of paths no longer wanted leave the cache.
void GalleryTileModel::relayRows(const QList<QFileInfo>& files, const QStringList& wanted)
{
    // What is known of each file stays with it.
    QHash<QString, TileRecord> known;
    for (int row = 0; row < count(); ++row)
        known.insert(pathAt(row), m_records[static_cast<std::size_t>(row)]);
    const QSet<QString> wantedSet(wanted.cbegin(), wanted.cend());
    for (auto it = known.cbegin(); it != known.cend(); ++it) {
        if (!wantedSet.contains(it.key()))
            m_cache.Remove(it.key());
    }
    beginResetModel();
    m_files = files;
    m_records.assign(static_cast<std::size_t>(files.size()), TileRecord {});
    for (int row = 0; row < count(); ++row)
        m_records[static_cast<std::size_t>(row)] = known.value(wanted.at(row));
    invalidateIndex();
    endResetModel();
}

GalleryTileModel::TileState GalleryTileModel::stateAt(int row) const
{
    return row >= 0 && row < count() ? m_records[static_cast<std::size_t>(row)].State : TileState::Waiting;
}

QImage GalleryTileModel::thumbnailAt(int row, bool use)
{
    if (row < 0 || row >= count())
        return {};
    return use ? m_cache.Use(pathAt(row)) : m_cache.Peek(pathAt(row));
}

QSizeF GalleryTileModel::pictureSizeAt(int row) const
{
    if (row < 0 || row >= count())
        return {};
    const TileRecord& record = m_records[static_cast<std::size_t>(row)];
    // Taken from the record, so the size stays known when the cache no longer holds the picture.
    return { record.PictureWidth, record.PictureHeight };
}

QString GalleryTileModel::fileSizeTextAt(int row) const
{
    if (row < 0 || row >= count())
        return {};
    const qint64 size = m_records[static_cast<std::size_t>(row)].Size;
    return size >= 0 ? GalleryThumbInfo::sizeText(size) : loadingText();
}

QString GalleryTileModel::fileDateTextAt(int row) const
{
    if (row < 0 || row >= count())
        return {};
    const QDateTime& date = m_records[static_cast<std::size_t>(row)].LastWrite;
    return date.isValid() ? GalleryThumbInfo::dateText(date) : loadingText();
}

bool GalleryTileModel::needsThumbnail(int row, std::uint32_t height) const
{
    if (row < 0 || row >= count())
        return false;
    const TileRecord& record = m_records[static_cast<std::size_t>(row)];
    if (record.State == TileState::Failed)
        return false;
    // A picture made for 128 serves a request for 96 but not one for 160. The cache is checked
    // too, as it may have lost the picture while the record still says it was made.
    return record.MadeHeight < height || m_cache.Peek(pathAt(row)).isNull();
}

bool GalleryTileModel::setThumbnail(const core::ThumbnailResult& result, int rowHint)
{
    // Rows may have shifted since the request, so the hint counts only if its path matches. It
    // spares a look-up that may have to rebuild the index over the whole folder.
    const int row
        = rowHint >= 0 && rowHint < count() && pathAt(rowHint) == result.Path ? rowHint : indexOf(result.Path);
    if (row < 0)
        return false;
    TileRecord& record = m_records[static_cast<std::size_t>(row)];
    record.Size = result.Size;
    record.LastWrite = result.LastWrite;
    // A file written anew that gives no picture now does not keep the picture of what it held.
    if (std::exchange(record.Outdated, false) && result.Image.isNull())
        m_cache.Remove(result.Path);
    // A new picture replaces the old one. Without one, a tile that still has a picture keeps it
    // and its state: made for 128 and failed at 256, it now counts as made for 256, so 256 is not
    // tried again. A tile with neither becomes Failed.
    if (!result.Image.isNull()) {
        m_cache.Insert(result.Path, result.Image);
        record.PictureWidth = static_cast<float>(result.Image.width());
        record.PictureHeight = static_cast<float>(result.Image.height());
        // The height asked for, not the image's own: a picture that came out smaller is not
        // requested over and over.
        record.MadeHeight = result.Height;
        record.State = TileState::Loaded;
    } else if (!m_cache.Peek(result.Path).isNull()) {
        // A picture made before stays when a larger one fails; it is not asked for again.
        record.MadeHeight = std::max(record.MadeHeight, result.Height);
    } else {
        record.State = TileState::Failed;
    }
    changed(row);
    return true;
}

void GalleryTileModel::changed(int row)
{
    // No roles are named, which tells views that all may have changed: a thumbnail result brings
    // size, date and state along with the picture.
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at);
}

} // namespace mervane::ui
