// What a drag carries, as the main view acts on it: the first dropped file, folder or archive opens
// here and further dropped images open in new windows (unless OpenInSameWindow is on; at most
// ClipboardFileOperations::MaxFurtherWindows of them); without files, the link the drag carries
// ("text/x-moz-url" from browsers, else a web link in the URI list) opens. A file, whether dropped
// or linked, is a file or nothing: one that is not there is Missing (said so), never a link. While
// dragged, the preview shows a folder, archive or link icon, or the image itself. Pure, any thread.
#pragma once

#include <QString>
#include <QStringList>

class QMimeData;

namespace mervane::ui {

struct DropPlan
{
    enum class Kind { Nothing, Image, Folder, Archive, Link, Missing };

    Kind kind = Kind::Nothing;
    // The local path (of a missing file too), or the link.
    QString first;
    // Further images for new windows.
    QStringList further;
    // Dropped files left out because their names are not UTF-8.
    int unreadable = 0;

    // Folder first while dragging (a folder named like an image shows the folder icon).
    static DropPlan forDrag(const QMimeData& data);
    static DropPlan forDrop(const QMimeData& data, bool openInSameWindow);
    // The first line of the browsers' link format (UTF-16 little-endian), as it stands; empty when
    // absent.
    static QString mozUrl(const QMimeData& data);
};

} // namespace mervane::ui
