// The private folders that downloads and archive extractions make in the temporary folder
// ("mervane-" and a random name), and the removal of those that killed or interrupted runs left
// behind.
//
// Each folder is marked as the program's own when it is made: a marker file beside it (its name and
// ".mark"), written before the folder is used. Only marked folders are ever swept, so a folder of
// the same form of name that the user made ("mervane-photos") is never touched, however old.
//
// A folder in use is locked: a lock file beside it (its name and ".lock", a QLockFile naming this
// process) is held for as long as this process runs, so the folder itself stays as its users expect
// it (empty once its files are removed). At start-up every marked "mervane-" folder of the user whose
// lock is stale (its process has ended, however recently) is removed with everything in it (never
// through a link nor into a file system mounted inside it: FolderRemoval), and so
// is a marked one without a lock that has not changed within the last minute (younger, it may be a
// folder another instance has just made and is about to lock); so are the lock files and markers
// that killed runs left beside folders already gone. When the program closes, the folders it still
// holds (a download that was still running) go too.
#pragma once

#include <QString>
#include <QtGlobal>

#include <chrono>

namespace mervane::core {

class TemporaryFolders
{
public:
    // The lock file of a folder.
    static QString lockPathOf(const QString& folder) { return folder + QStringLiteral(".lock"); }
    // The marker of a folder made here.
    static QString markerPathOf(const QString& folder) { return folder + QStringLiteral(".mark"); }
    // A folder without a lock that changed more recently than this is never removed by the sweep.
    static constexpr std::chrono::seconds MinAge { 60 };

    // Makes a new private folder (mode 0700, a fresh random name) in the user's temporary folder, marks
    // it and locks it for this process; empty when it cannot be made. Thread-safe.
    static QString create();

    // Removes a folder made here with everything in it, its marker, and lets go of its lock.
    static void remove(const QString& folder);
    // Lets go of the lock of a folder made here, and removes its marker, once the folder is gone (its
    // user removed it).
    static void releaseIfGone(const QString& folder);

    // Removes every folder this process made and still holds, with everything in it, and lets go of
    // their locks: the last step of closing. Returns how many were removed.
    static int removeAllHeld();

    // Removes the stale folders of the user userId (the owner of the folders) from the temporary
    // folder, with their content; returns how many were removed. Synchronous: run it on a worker.
    static int removeStale(quint32 userId);

    // Writes the marker of folder (a new file; false when one is there already or it cannot be written).
    static bool mark(const QString& folder);
    // True when folder carries the marker of a folder made here: a regular file (not a link) beside
    // it that userId owns.
    static bool isMarked(const QString& folder, quint32 userId);

    // True when name has the form of our folders ("mervane-" and six or eight letters or digits).
    // (The extraction folders of earlier versions have six.)
    static bool isOurName(const QString& name);
};

} // namespace mervane::core
