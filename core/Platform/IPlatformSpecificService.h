// File and system operations that differ between operating systems. The application object
// implements it (through the platform layer of each system); view models hold it. Nothing in
// core or ui calls an operating-system API directly.
#pragma once

#include "core/FileHandling/FileListOptions.h"
#include "core/Platform/ClipboardTextRead.h"

#include <QFileInfo>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <vector>

namespace mervane::core {

class IPlatformSpecificService
{
public:
    virtual ~IPlatformSpecificService() = default;

    // The desktop's natural name order: digit runs compare by value ("2" before "10"), letters
    // without regard to case. Negative, zero or positive.
    virtual int CompareStrings(const QString& a, const QString& b) const = 0;

    // Positions of names in that order, each name analysed once (for long lists).
    virtual std::vector<qsizetype> SortedNameOrder(const QList<QString>& names) const = 0;

    // The supported images of the file's folder (or of the folder itself), listed and sorted by
    // options with the natural name order. Runs on any thread; call it off the GUI thread.
    virtual QList<QFileInfo> GetFiles(const QFileInfo& file, const FileListOptions& options) const = 0;

    // Extracts the archive's images into destinationFolder with an archiver installed on the
    // system, for formats the built-in reader cannot open. True on success; false when no archiver
    // is available or it fails.
    virtual QCoro::Task<bool> ExtractWithLocalSoftwareAsync(QString archivePath, QString destinationFolder) = 0;

    // Deletes the file: into the desktop's trash when recycle is set, else for good. True when the
    // file no longer exists at path afterwards. Recycling fails, and the file stays, when it cannot
    // reach a trash folder (the caller may then offer a permanent delete). Runs its work off the
    // calling thread.
    virtual QCoro::Task<bool> DeleteFile(QString path, bool recycle) = 0;

    // Offers the desktop's choice of programs for the file (without one, opens it in its default
    // program). A blank path or a missing file does nothing. False when nothing could take the file
    // (no chooser, no opener, or the opener found no program for it). Waits for the desktop: call it
    // off the GUI thread.
    virtual bool OpenWith(const QString& path) = 0;
    // Opens the file manager at the file's folder with the file selected (without a file manager
    // service, the folder alone). A blank path does nothing. False when neither could be shown. Off
    // the GUI thread.
    virtual bool LocateOnDisk(const QString& path) = 0;
    // The file manager's properties of the file; false when they could not be shown. Off the GUI thread.
    virtual bool ShowFileProperties(const QString& path) = 0;
    // Opens an http or https link in the user's browser; any other text does nothing (false).
    // Off the GUI thread.
    virtual bool OpenLink(const QString& link) = 0;
    // Makes the image the desktop wallpaper in a style (0 tile, 1 centre, 2 stretch, 3 fit, 4 fill;
    // any other number fills). Runs its work off the calling thread; fails with a message for the
    // user when the desktop has no such setting or refuses the change.
    virtual QCoro::Task<void> SetAsWallpaper(QString path, int style) = 0;
    // The lock-screen picture: no desktop offers a way to set it here; false, nothing changes.
    virtual bool SetAsLockScreen(const QString& path) = 0;

    // The clipboard's text, read off the calling thread over the desktop's own protocol, at most
    // maxBytes of it (UTF-8): a text larger than that is not read whole and comes back TooLarge, so
    // that a huge text never stalls the GUI thread. Unavailable where the platform has no such way
    // (the caller reads the clipboard through Qt then).
    virtual QCoro::Task<ClipboardTextRead> ReadClipboardText(qint64 maxBytes)
    {
        Q_UNUSED(maxBytes);
        co_return ClipboardTextRead {};
    }

    // Keeps the display and the system awake while a slideshow runs: asks the desktop to hold off
    // the screen saver. Where the desktop offers no way to ask, nothing happens. GUI thread.
    virtual void DisableScreensaver() = 0;
    // Withdraws that request (a second call does nothing). GUI thread.
    virtual void EnableScreensaver() = 0;
};

} // namespace mervane::core
