/*
 * Offers the sort order of the file list and the commands that change it. The order is not stored
 * here: it is read from and written to the live settings, and their change signal is passed on as
 * SortOrderChanged, so a change made elsewhere arrives the same way. The commands come from a
 * table bound after construction.
 */
#include "ui/ViewModels/FileSortingViewModel.h"

#include "core/Config/Rules/SortPreference.h"
#include "ui/ViewModels/CommandFactory.h"
#include "ui/ViewModels/CurrentSettings.h"

namespace mervane::ui {
FileSortingViewModel::FileSortingViewModel(QObject* parent)
    : QObject(parent)
{
    connect(
        &settings::live(), &core::UserSettings::SortPreferenceChanged, this, &FileSortingViewModel::SortOrderChanged);
}

core::SortFilesBy FileSortingViewModel::SortOrder() const
{
    // The key the list is sorted by, also for a stored number that names none.
    return static_cast<core::SortFilesBy>(core::interpretSortPreference(settings::live().SortPreference()));
}

void FileSortingViewModel::setSortOrder(core::SortFilesBy order)
{
    // Compares with the interpreted order, so choosing the order already in force writes nothing,
    // even if the stored number names none. A real change is announced through the settings'
    // signal, not from here.
    if (order == SortOrder())
        return;
    settings::live().setSortPreference(static_cast<int>(order));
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
    // Sent once, after all eight commands are set, so that a view reading them again finds none
    // left over from before the binding.
    Q_EMIT CommandsChanged();
}

} // namespace mervane::ui
