// The recent-files history as navigation sees it: forwards to the process-wide store.
#pragma once

#include "ui/Navigation/INavigationHistory.h"

namespace mervane::ui {

class FileHistoryNavigation : public INavigationHistory
{
public:
    void Add(const QString& entry) override;
    void Remove(const QString& path) override;
    void Rename(const QString& oldPath, const QString& newPath) override;
    std::optional<QString> GetLastEntry() const override;
};

} // namespace mervane::ui
