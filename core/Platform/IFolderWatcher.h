// Follows one folder (optionally with its subfolders) on disk and reports files that appear,
// disappear, change their name or are written anew there. The platform layer implements it; the image list of the
// viewer consumes it. Events arrive on the thread that owns the watcher, in the order they happened;
// folders themselves are not reported.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace mervane::core {

class IFolderWatcher : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~IFolderWatcher() override = default;

    // Starts following folder, with every subfolder below it when includeSubfolders is set (links to
    // folders are not followed). Ends any earlier watch first. False when the folder cannot be
    // watched; nothing is reported then.
    virtual bool start(const QString& folder, bool includeSubfolders) = 0;
    // Ends the watch; nothing is reported afterwards.
    virtual void stop() = 0;
    // The folder given to start, empty when not watching.
    virtual QString folder() const = 0;

Q_SIGNALS:
    // Full paths, clean and absolute.
    void Created(const QString& path);
    void Deleted(const QString& path);
    void Renamed(const QString& oldPath, const QString& newPath);
    // A program wrote into the file and closed it: its contents may have changed.
    void Changed(const QString& path);
    // The watch could not report every change (events were lost, a subfolder moved or the folder
    // itself went away): whatever the folder holds must be read again.
    void Invalidated();
};

using FolderWatcherFactory = std::function<std::unique_ptr<IFolderWatcher>()>;

} // namespace mervane::core
