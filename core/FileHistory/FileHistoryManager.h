// The recent-files history: the paths the viewer has shown, oldest first, each of which can be
// pinned, with a current position that the previous/next history commands move along.
//
// Process-wide and reached from any thread: every operation takes one lock; the file is read and
// written outside it. "FileHistory.json" is read once at start-up (InitializeAsync) and written
// once when the main window closes (SaveToFileAsync). At most 50 unpinned entries are kept (Add
// evicts the oldest unpinned one, and loading keeps the newest fifty of the file) and at most 5
// pinned (pinning a sixth unpins the first in the list; a hand-edited file may bring up to 100). Paths compare exactly,
// except GetEntryByString (and so the lookup of Rename), which ignores case. Switching the history off stops Add, the
// load and the save; the rest works. Every change of the list or of the sort flag is announced through
// FileHistoryChanges.
#pragma once

#include "core/FileHistory/FileHistoryEntry.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace mervane::core {

class FileHistoryManager
{
public:
    static constexpr int MaxUnpinnedEntries = 50;
    static constexpr int MaxPinnedEntries = 5;
    static constexpr const char* FileName = "FileHistory.json";

    // Whether the history is on; read at each gated call (unset: on). Set once by the program.
    static void setEnabledSource(std::function<bool()> isEnabled);

    // Resolves the file, loads it and makes the newest entry current.
    static QCoro::Task<void> InitializeAsync();
    // Replaces the list and the sort flag from the file. Entries added while the file was being
    // read are kept after the loaded ones (as if added again), so the file opened at start-up is
    // not lost. A missing or unreadable file leaves the history as it was.
    static QCoro::Task<void> LoadFromFileAsync();
    // Writes the first 5 pinned and then the first 50 unpinned entries. Reports nothing.
    static QCoro::Task<void> SaveToFileAsync();

    static void Add(const QString& path);
    static void SetPinnedState(const QString& path, bool pinned);
    static std::optional<QString> GetNextEntry();
    static std::optional<QString> GetPreviousEntry();
    static std::optional<QString> GetLastEntry();
    static std::optional<FileHistoryEntry> GetEntryByString(const QString& text);
    static void Clear();
    static bool Remove(const QString& path);
    static void Rename(const QString& oldPath, const QString& newPath);

    static int CurrentIndex();
    // Clamped into -1 .. count - 1.
    static void setCurrentIndex(int index);
    static bool HasNext();
    static std::optional<QString> CurrentEntry();
    // The file the history is read from; empty before InitializeAsync or when there is none.
    static QString CurrentFileHistoryFile();
    static bool IsSortingDescending();
    static void setIsSortingDescending(bool descending);
    // A copy of the list, oldest first.
    static QList<FileHistoryEntry> Entries();

    // Empty history, no file, history on (tests).
    static void reset();
};

} // namespace mervane::core
