// The recent-files history as navigation uses it: shown files are added, deleted and renamed files
// follow, and recovery opens the newest entry. The history subsystem implements it; until one is
// handed to NavigationEnvironment, navigation keeps no history. GUI thread.
#pragma once

#include <QString>

#include <optional>

namespace mervane::ui {

class INavigationHistory
{
public:
    virtual ~INavigationHistory() = default;

    // A full path or a link; an entry already listed only becomes the current one.
    virtual void Add(const QString& entry) = 0;
    virtual void Remove(const QString& path) = 0;
    virtual void Rename(const QString& oldPath, const QString& newPath) = 0;
    // The entry added most recently, or none when the history is empty.
    virtual std::optional<QString> GetLastEntry() const = 0;
};

} // namespace mervane::ui
