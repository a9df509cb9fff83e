// The sort commands of the sort menus and the two values those menus show as ticked items. The
// commands run command-table entries and exist once the table is bound. SortOrder is the stored sort
// preference as a sort key (Sorting.SortPreference, read as the file list reads it), IsAscending the
// stored direction (Sorting.Ascending): writing them writes the settings.
#pragma once

#include "core/FileHandling/SortFilesBy.h"
#include "core/Infrastructure/Property.h"
#include "ui/ViewModels/CommandProperty.h"
#include "ui/ViewModels/SettingAlias.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class ICommandTable;

class FileSortingViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main view model owns the sorting view model.")

    MERVANE_COMMAND(SortFilesByNameCommand)
    MERVANE_COMMAND(SortFilesByCreationTimeCommand)
    MERVANE_COMMAND(SortFilesByLastAccessTimeCommand)
    MERVANE_COMMAND(SortFilesBySizeCommand)
    MERVANE_COMMAND(SortFilesByExtensionCommand)
    MERVANE_COMMAND(SortFilesRandomlyCommand)
    MERVANE_COMMAND(SortFilesAscendingCommand)
    MERVANE_COMMAND(SortFilesDescendingCommand)
    Q_PROPERTY(mervane::core::SortFilesBy SortOrder READ SortOrder WRITE setSortOrder NOTIFY SortOrderChanged FINAL)
    MERVANE_SETTING_ALIAS(bool, IsAscending, Ascending)

public:
    explicit FileSortingViewModel(QObject* parent = nullptr);

    core::SortFilesBy SortOrder() const;
    void setSortOrder(core::SortFilesBy order);
    Q_SIGNAL void SortOrderChanged();

    // Creates the sort commands from the command table's entries.
    void bindCommandTable(const ICommandTable& table);

Q_SIGNALS:
    void CommandsChanged();
};

} // namespace mervane::ui
