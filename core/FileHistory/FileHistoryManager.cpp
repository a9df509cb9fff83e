/*
 * Keeps the recent-files list, the position in it and the sort flag in one process-wide state
 * behind a mutex, and loads and saves them as a configuration file. New entries are appended, and
 * the position is an index into the list or -1 for none. Methods that announce a change do so
 * after releasing the lock, because a receiver on the same thread may call back in and the mutex
 * is not recursive. InitializeAsync has to run before SaveToFileAsync, which writes nothing until
 * the file is set.
 */
#include "core/FileHistory/FileHistoryManager.h"

#include "core/Config/ConfigFile.h"
#include "core/Config/ConfigFileManager.h"
#include "core/FileHandling/ArchiveExtraction.h"
#include "core/FileHandling/RegularFile.h"
#include "core/FileHandling/SupportedFiles.h"
#include "core/FileHistory/FileHistoryChanges.h"
#include "core/FileHistory/FileHistoryFile.h"
#include "core/Infrastructure/Async.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <mutex>

namespace mervane::core {

// Were the reader's limit the smaller one, loading would drop entries that a save had written.
static_assert(FileHistoryFile::KeptUnpinnedEntries == FileHistoryManager::MaxUnpinnedEntries);

namespace {

struct HistoryState
{
    // Guards all the fields below; the functions ending in "Locked" expect it to be held.
    std::mutex mutex;
    QList<FileHistoryEntry> entries;
    // Index into entries, or -1. Code that removes an entry must also correct it.
    int currentIndex = -1;
    bool sortingDescending = false;
    // Unset until InitializeAsync and again after reset.
    std::optional<ConfigFile> file;
    // An empty function means that the history is enabled.
    std::function<bool()> isEnabled;
};

HistoryState& historyState()
{
    static HistoryState state;
    return state;
}

// The callback is copied under the lock but called without it, so it may use this class itself
// without a deadlock.
bool historyEnabled()
{
    HistoryState& s = historyState();
    std::function<bool()> source;
    {
        std::lock_guard lock(s.mutex);
        source = s.isEnabled;
    }
    return !source || source();
}

bool historyIsBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// An empty list gives -1, as both bounds are then -1; index 7 in a list of 3 gives 2.
int historyClampedIndex(int index, qsizetype count)
{
    return std::clamp(index, -1, int(count) - 1);
}

// Compares exactly, letter case included, unlike historyEntryByString. Null paths are passed over
// explicitly because Qt treats a null and an empty string as equal.
int historyIndexOf(const QList<FileHistoryEntry>& entries, const QString& path)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!entries.at(i).Path.isNull() && entries.at(i).Path == path)
            return int(i);
    }
    return -1;
}

// The add rule under the lock: an entry already listed becomes current, otherwise the oldest
// unpinned entry makes room when 50 are unpinned and the new one is appended.
void historyAddLocked(HistoryState& s, const QString& path)
{
    // The entry keeps its place in the list; only the position moves to it.
    if (const int existing = historyIndexOf(s.entries, path); existing >= 0) {
        s.currentIndex = existing;
        return;
    }
    const auto unpinned
        = std::count_if(s.entries.cbegin(), s.entries.cend(), [](const FileHistoryEntry& e) { return !e.IsPinned; });
    // Pinned entries neither count nor make room. The limit also guarantees that the search below
    // finds an entry, so erase never gets the end iterator.
    if (unpinned >= FileHistoryManager::MaxUnpinnedEntries) {
        const auto oldest
            = std::find_if(s.entries.begin(), s.entries.end(), [](const FileHistoryEntry& e) { return !e.IsPinned; });
        const int removed = int(oldest - s.entries.begin());
        s.entries.erase(oldest);
        if (s.currentIndex >= removed)
            s.currentIndex = std::max(-1, s.currentIndex - 1);
    }
    s.entries.append(FileHistoryEntry { path, false });
    s.currentIndex = int(s.entries.size()) - 1;
}

void historyChanged()
{
    FileHistoryChanges::instance().notify();
}

// Two passes, so that an equal path anywhere wins over an earlier one that merely contains the
// text: "b.png" picks the entry "b.png" even when "/a/b.png" comes first.
std::optional<FileHistoryEntry> historyEntryByString(const QList<FileHistoryEntry>& entries, const QString& text)
{
    if (historyIsBlank(text))
        return std::nullopt;
    for (const FileHistoryEntry& entry : entries) {
        if (!entry.Path.isNull() && entry.Path.compare(text, Qt::CaseInsensitive) == 0)
            return entry;
    }
    // An entry without a path is passed over by the containment search too.
    for (const FileHistoryEntry& entry : entries) {
        if (!entry.Path.isNull() && entry.Path.contains(text, Qt::CaseInsensitive))
            return entry;
    }
    return std::nullopt;
}

} // namespace

void FileHistoryManager::setEnabledSource(std::function<bool()> isEnabled)
{
    HistoryState& s = historyState();
    std::lock_guard lock(s.mutex);
    s.isEnabled = std::move(isEnabled);
}

QCoro::Task<void> FileHistoryManager::InitializeAsync()
{
    {
        HistoryState& s = historyState();
        std::lock_guard lock(s.mutex);
        ConfigFile file(QString::fromLatin1(FileName));
        file.ResolvedPath = ConfigFileManager::ResolveDefaultConfigPath(file);
        s.file = std::move(file);
    }
    // Started after the block above has released the mutex, since loading locks it again and a
    // lock must not be held while a coroutine is suspended.
    QCoro::Task<void> loading = LoadFromFileAsync();
    co_await std::move(loading);
    {
        HistoryState& s = historyState();
        std::lock_guard lock(s.mutex);
        // Replaces the position left by loading: browsing starts at the last entry, or at -1 for
        // an empty list.
        s.currentIndex = int(s.entries.size()) - 1;
    }
    historyChanged();
}

QCoro::Task<void> FileHistoryManager::LoadFromFileAsync()
{
    if (!historyEnabled())
        co_return;
    // Uses a ConfigFile of its own, so loading does not depend on InitializeAsync having set the
    // shared one.
    const QString path = ConfigFile(QString::fromLatin1(FileName)).TryGetCurrentUserConfigPath();
    if (path.isEmpty())
        co_return;
    // Named: GCC 12 destroys temporaries of a co_await expression twice.
    QFuture<FileHistoryFile::ReadResult> reading = QtConcurrent::run([path] {
        // A file above the bound is not even read.
        const std::optional<QByteArray> bytes = RegularFile::readAll(path, FileHistoryFile::MaxFileBytes);
        return bytes ? FileHistoryFile::read(*bytes) : FileHistoryFile::ReadResult {};
    });
    auto readingDone = core::awaitFuture(std::move(reading));
    const FileHistoryFile::ReadResult read = co_await std::move(readingDone);
    // The flag is unset when the file could not be read or understood; the list in memory then
    // stays as it is.
    if (!read.IsSortingDescending)
        co_return;
    {
        HistoryState& s = historyState();
        std::lock_guard lock(s.mutex);
        s.sortingDescending = *read.IsSortingDescending;
        // The list from the file takes over, then the paths held in memory are added again by the
        // usual rule. With A, B in the file and B, C in memory the result is A, B, C with C
        // current.
        const QList<FileHistoryEntry> addedMeanwhile
            = std::exchange(s.entries, read.Entries.value_or(QList<FileHistoryEntry> {}));
        s.currentIndex = historyClampedIndex(s.currentIndex, s.entries.size());
        for (const FileHistoryEntry& entry : addedMeanwhile) {
            if (!entry.Path.isNull())
                historyAddLocked(s, entry.Path);
        }
    }
    historyChanged();
}

QCoro::Task<void> FileHistoryManager::SaveToFileAsync()
{
    if (!historyEnabled())
        co_return;
    HistoryState& s = historyState();
    ConfigFile file(QString::fromLatin1(FileName));
    FileHistoryEntries record;
    {
        std::lock_guard lock(s.mutex);
        if (!s.file)
            co_return;
        // Also reached after a save that returned no path, since its result is stored at the end
        // of this method.
        if (!s.file->ResolvedPath || historyIsBlank(*s.file->ResolvedPath))
            s.file->ResolvedPath = ConfigFileManager::ResolveDefaultConfigPath(*s.file);
        // The write works on copies taken under the lock, so the history can change while it runs.
        file = *s.file;
        record.IsSortingDescending = s.sortingDescending;
        // Pinned entries are written first, then the unpinned ones, each group in list order: u1,
        // p1, u2 is saved as p1, u1, u2 and comes back in that order.
        int pinned = 0;
        for (const FileHistoryEntry& entry : std::as_const(s.entries)) {
            if (entry.IsPinned && pinned < MaxPinnedEntries) {
                record.Entries.append(entry);
                ++pinned;
            }
        }
        int unpinned = 0;
        for (const FileHistoryEntry& entry : std::as_const(s.entries)) {
            if (!entry.IsPinned && unpinned < MaxUnpinnedEntries) {
                record.Entries.append(entry);
                ++unpinned;
            }
        }
    }
    QCoro::Task<std::optional<QString>> saving
        = ConfigFileManager::saveConfigTextAsync(file, file.ResolvedPath, FileHistoryFile::write(record));
    const std::optional<QString> written = co_await std::move(saving);
    // Locked anew after the wait, and the file is tested again because reset may have removed it
    // in the meantime.
    std::lock_guard lock(s.mutex);
    if (s.file)
        s.file->ResolvedPath = written;
}

void FileHistoryManager::Add(const QString& path)
{
    if (!historyEnabled() || historyIsBlank(path))
        return;
    // While an archive is browsed only archives enter the history, never its extracted images.
    if (!historyIsBlank(ArchiveExtraction::TempFolderPath()) && !SupportedFiles::IsArchive(path))
        return;
    {
        HistoryState& s = historyState();
        std::lock_guard lock(s.mutex);
        historyAddLocked(s, path);
    }
    historyChanged();
}

void FileHistoryManager::SetPinnedState(const QString& path, bool pinned)
{
    {
        HistoryState& s = historyState();
        std::lock_guard lock(s.mutex);
        const int index = historyIndexOf(s.entries, path);
        // Asking for the state an entry already has changes nothing and notifies nobody.
        if (index < 0 || s.entries.at(index).IsPinned == pinned)
            return;
        if (pinned) {
            const auto count = std::count_if(
                s.entries.cbegin(), s.entries.cend(), [](const FileHistoryEntry& e) { return e.IsPinned; });
            // At the limit the first pinned entry in the list gives up its pin instead of the
            // request being refused. It is never the entry asked for, which is known to be
            // unpinned here. Nothing moves in the list, so index stays valid.
            if (count >= MaxPinnedEntries) {
                const auto first = std::find_if(
                    s.entries.begin(), s.entries.end(), [](const FileHistoryEntry& e) { return e.IsPinned; });
                first->IsPinned = false;
            }
        }
        s.entries[index].IsPinned = pinned;
    }
    historyChanged();
}

std::optional<QString> FileHistoryManager::GetNextEntry()
{
    HistoryState& s = historyState();
    std::lock_guard lock(s.mutex);
    // At the last entry the position stays where it is. From -1 the first call goes to entry 0.
    if (s.entries.isEmpty() || s.currentIndex >= int(s.entries.size()) - 1)
        return std::nullopt;
    ++s.currentIndex;
    return s.entries.at(s.currentIndex).Path;
}

std::optional<QString> FileHistoryManager::GetPreviousEntry()
{
    HistoryState& s = historyState();
    std::lock_guard lock(s.mutex);
    // Covers both -1 and 0: neither has an entry before it.
    if (s.currentIndex <= 0)
        return std::nullopt;
    --s.currentIndex;
    return s.entries.at(s.currentIndex).Path;
}

std::optional<QString> FileHistoryManager::GetLastEntry()
{
    HistoryState& s = historyState();
    std::lock_guard lock(s.mutex);
    if (s.entries.isEmpty() || s.entries.last().Path.isNull())
        return std::nullopt;
    return s.entries.last().Path;
}

std::optional<FileHistoryEntry> FileHistoryManager::GetEntryByString(const QString& text)
{
    HistoryState& s = historyState();
    std::lock_guard lock(s.mutex);
    // Returns a copy, which stays valid when the list changes after the lock is released.
    return historyEntryByString(s.entries, text);
}

void FileHistoryManager::Clear()
{
    {
        HistoryState& s = historyState();
        std::lock_guard lock(s.mutex);
        s.entries.clear();
        s.currentIndex = -1;
    }
    historyChanged();
}

bool FileHistoryManager::Remove(const QString& path)
{
    {
        HistoryState& s = historyState();
        std::lock_guard lock(s.mutex);
        const int index = historyIndexOf(s.entries, path);
        if (index < 0)
            return false;
        s.entries.removeAt(index);
        // With 3 current, removing 1 makes it 2, still the same entry; removing 3 itself also
        // gives 2, the entry before it. Removing 4 leaves it alone, and removing 0 while it is
        // current gives -1.
        if (s.currentIndex >= index)
            s.currentIndex = std::max(-1, s.currentIndex - 1);
    }
    historyChanged();
    return true;
}

void FileHistoryManager::Rename(const QString& oldPath, const QString& newPath)
{
    if (historyIsBlank(oldPath) || historyIsBlank(newPath))
        return;
    {
        HistoryState& s = historyState();
        std::lock_guard lock(s.mutex);
        // The old path is searched for loosely, ignoring letter case and accepting a part of a
        // path.
        const std::optional<FileHistoryEntry> found = historyEntryByString(s.entries, oldPath);
        if (!found || historyIsBlank(found->Path))
            return;
        // The search gave only a copy, so the entry is located again by its exact path. Its pin
        // and its place in the list are kept.
        if (const int index = historyIndexOf(s.entries, found->Path); index >= 0)
            s.entries[index].Path = newPath;
    }
    historyChanged();
}

int FileHistoryManager::CurrentIndex()
{
    HistoryState& s = historyState();
    std::lock_guard lock(s.mutex);
    return s.currentIndex;
}

void FileHistoryManager::setCurrentIndex(int index)
{
    HistoryState& s = historyState();
    std::lock_guard lock(s.mutex);
    // Out-of-range values are limited, not refused: with 3 entries, 10 becomes 2 and -5 becomes
    // -1. No change is announced.
    s.currentIndex = historyClampedIndex(index, s.entries.size());
}

bool FileHistoryManager::HasNext()
{
    HistoryState& s = historyState();
    std::lock_guard lock(s.mutex);
    return !s.entries.isEmpty() && s.currentIndex < int(s.entries.size()) - 1;
}

std::optional<QString> FileHistoryManager::CurrentEntry()
{
    HistoryState& s = historyState();
    std::lock_guard lock(s.mutex);
    if (s.currentIndex < 0 || s.currentIndex >= int(s.entries.size()) || s.entries.at(s.currentIndex).Path.isNull())
        return std::nullopt;
    return s.entries.at(s.currentIndex).Path;
}

QString FileHistoryManager::CurrentFileHistoryFile()
{
    HistoryState& s = historyState();
    std::lock_guard lock(s.mutex);
    // Empty until InitializeAsync has set the file.
    return s.file ? s.file->TryGetCurrentUserConfigPath() : QString();
}

bool FileHistoryManager::IsSortingDescending()
{
    HistoryState& s = historyState();
    std::lock_guard lock(s.mutex);
    return s.sortingDescending;
}

void FileHistoryManager::setIsSortingDescending(bool descending)
{
    {
        HistoryState& s = historyState();
        std::lock_guard lock(s.mutex);
        // Only the flag changes; the entries keep their stored order, so whoever shows them has to
        // apply it.
        s.sortingDescending = descending;
    }
    historyChanged();
}

QList<FileHistoryEntry> FileHistoryManager::Entries()
{
    HistoryState& s = historyState();
    std::lock_guard lock(s.mutex);
    // The caller gets its own list, and later changes to the history do not show in it.
    return s.entries;
}

// Returns to the state before InitializeAsync without telling receivers. Saving then does nothing
// until the file is set again, and with no source left the history counts as enabled.
void FileHistoryManager::reset()
{
    HistoryState& s = historyState();
    std::lock_guard lock(s.mutex);
    s.entries.clear();
    s.currentIndex = -1;
    s.sortingDescending = false;
    s.file.reset();
    s.isEnabled = {};
}

} // namespace mervane::core
