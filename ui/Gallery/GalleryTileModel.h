// The gallery's tiles: one row per file of the folder list the gallery shows, in list order, with what
// the thumbnail workers found out about each file (its picture, length and date). The tiles' texts and
// every tile action read the file from here, never from a label.
//
// Rows are the folder list itself (a shared copy, so even 100,000 files cost next to nothing) plus a
// small record per row. Pictures live in a cache with a byte budget, keyed by path: a picture that
// dropped out is made again when its tile is shown again. The rows follow the folder: files added,
// removed and renamed on disk move tiles without losing the pictures of the others. GUI thread.
#pragma once

#include "core/Gallery/IThumbnailMaker.h"
#include "core/Gallery/ThumbnailCache.h"

#include <QAbstractListModel>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPair>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <vector>

namespace mervane::ui {

class GalleryTileModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The gallery owns its tile model.")

public:
    enum Role {
        FileLocationRole = Qt::UserRole + 1,
        FileNameRole,
        FileSizeRole,
        FileDateRole,
        ThumbnailRole,
        StateRole,
    };
    // Waiting: nothing known yet; Loaded: a picture was made; Failed: the file gave no picture.
    enum class TileState { Waiting, Loaded, Failed };
    Q_ENUM(TileState)

    // The default budget keeps about a thousand full-gallery tiles.
    static constexpr qint64 kDefaultCacheBytes = 160LL * 1024 * 1024;

    explicit GalleryTileModel(QObject* parent = nullptr, qint64 cacheBytes = kDefaultCacheBytes);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // ---- Rows ----
    int count() const { return static_cast<int>(m_files.size()); }
    // Replaces every row (the pictures of paths still listed stay in the cache).
    void setFiles(QList<QFileInfo> files);
    // Empties the list and drops every picture.
    void clear();
    QString pathAt(int row) const;
    QString nameAt(int row) const;
    // The row of a full path, -1 when none.
    int indexOf(const QString& path) const;

    // The tile edits that follow the folder:
    // A file appeared: a tile at `index`, appended when the index is past the end; false for a negative
    // index.
    bool AddGalleryItem(int index, const QFileInfo& file);
    // The file at oldIndex got the new full path and stands at newIndex in the list now. False (nothing
    // changes) when oldIndex is outside the rows; false with the new name kept in place when newIndex is.
    bool RenameGalleryItem(int oldIndex, int newIndex, const QString& newPath);
    // The file with this full path was deleted: its tile goes. The index is where the caller last saw it;
    // a tile that holds another file is never removed (false), nor is anything when the path is absent.
    bool RemoveGalleryItem(int index, const QString& path);
    // Brings the rows in line with a new list of the folder (renames as old and new full paths; created:
    // files written anew, whose pictures are made again) through the edits above: deleted files' tiles
    // go, renamed files keep their tiles and pictures and move to their places, new files get tiles.
    // A file written anew keeps its old picture on show until the new one comes (a file that now gives
    // none loses it); picturesOutdated names those files.
    // Edits of more than a few hundred tiles at once lay the rows anew instead (pictures kept).
    void followList(const QList<QFileInfo>& files, const QList<QPair<QString, QString>>& renames = {},
        const QStringList& created = {});

    // ---- What the workers found ----
    TileState stateAt(int row) const;
    // The cached picture, or null; `use` counts it as recently used.
    QImage thumbnailAt(int row, bool use = false);
    // The picture's size in pixels, known once a picture was made (kept when the picture drops out).
    QSizeF pictureSizeAt(int row) const;
    QString fileSizeTextAt(int row) const;
    QString fileDateTextAt(int row) const;
    // True when the tile has no picture at least this tall (and the file did not fail already).
    bool needsThumbnail(int row, std::uint32_t height) const;
    // A worker's result; `rowHint` is where the tile stood when it was asked for. False when no tile
    // holds the path any more.
    bool setThumbnail(const core::ThumbnailResult& result, int rowHint = -1);

    const core::ThumbnailCache& cache() const { return m_cache; }

Q_SIGNALS:
    // These files were written anew: pictures made of them before, or on their way, show what was there.
    void picturesOutdated(const QStringList& paths);

private:
    struct TileRecord
    {
        qint64 Size = -1;
        QDateTime LastWrite;
        float PictureWidth = 0;
        float PictureHeight = 0;
        std::uint32_t MadeHeight = 0;
        TileState State = TileState::Waiting;
        // The file was written anew since its picture was made.
        bool Outdated = false;
    };

    // Edits beyond this many in one change lay the rows anew instead.
    static constexpr int kMaxSingleEdits = 256;

    void relayRows(const QList<QFileInfo>& files, const QStringList& wanted);
    void invalidateIndex() const { m_indexValid = false; }
    void changed(int row);

    QList<QFileInfo> m_files;
    std::vector<TileRecord> m_records;
    core::ThumbnailCache m_cache;
    mutable QHash<QString, int> m_index;
    mutable bool m_indexValid = false;
};

} // namespace mervane::ui
