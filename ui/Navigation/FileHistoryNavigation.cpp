/*
 * Adapts the static FileHistoryManager to the INavigationHistory interface; the object holds no
 * state, so instances share one history, and an empty result of GetLastEntry passes through
 * unchanged.
 */
#include "ui/Navigation/FileHistoryNavigation.h"

#include "core/FileHistory/FileHistoryManager.h"

namespace mervane::ui {

void FileHistoryNavigation::Add(const QString& entry)
{
    core::FileHistoryManager::Add(entry);
}

void FileHistoryNavigation::Remove(const QString& path)
{
    core::FileHistoryManager::Remove(path);
}

void FileHistoryNavigation::Rename(const QString& oldPath, const QString& newPath)
{
    core::FileHistoryManager::Rename(oldPath, newPath);
}

std::optional<QString> FileHistoryNavigation::GetLastEntry() const
{
    return core::FileHistoryManager::GetLastEntry();
}

} // namespace mervane::ui
