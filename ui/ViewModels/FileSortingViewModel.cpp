#include "ui/ViewModels/FileSortingViewModel.h"

#include "core/Config/Rules/SortPreference.h"
#include "ui/ViewModels/CommandFactory.h"
#include "ui/ViewModels/CurrentSettings.h"

namespace mervane::ui {
FileSortingViewModel::FileSortingViewModel(QObject* parent)
    : QObject(parent)
{
    refreshFromSettings();
}

void FileSortingViewModel::refreshFromSettings()
{
    // The menus tick the stored key after a restart (the list itself is sorted by it).
    setSortOrder(static_cast<core::SortFilesBy>(core::interpretSortPreference(settings::sorting().SortPreference)));
    setIsAscending(settings::sorting().Ascending);
}

void FileSortingViewModel::bindCommandTable(const ICommandTable& table)
{
    m_SortFilesByNameCommand = CommandFactory::fromTable(table, QStringLiteral("SortFilesByName"), this);
    m_SortFilesByCreationTimeCommand
        = CommandFactory::fromTable(table, QStringLiteral("SortFilesByCreationTime"), this);
    m_SortFilesByLastAccessTimeCommand
        = CommandFactory::fromTable(table, QStringLiteral("SortFilesByLastAccessTime"), this);
    m_SortFilesBySizeCommand = CommandFactory::fromTable(table, QStringLiteral("SortFilesBySize"), this);
    m_SortFilesByExtensionCommand = CommandFactory::fromTable(table, QStringLiteral("SortFilesByExtension"), this);
    m_SortFilesRandomlyCommand = CommandFactory::fromTable(table, QStringLiteral("SortFilesRandomly"), this);
    m_SortFilesAscendingCommand = CommandFactory::fromTable(table, QStringLiteral("SortFilesAscending"), this);
    m_SortFilesDescendingCommand = CommandFactory::fromTable(table, QStringLiteral("SortFilesDescending"), this);
    Q_EMIT CommandsChanged();
}

} // namespace mervane::ui
