// The sort commands of the sort menus and the two values those menus show as ticked items. The
// commands run command-table entries and exist once the table is bound. SortOrder and IsAscending
// start from the stored sort preference and direction; the menus' items write them when ticked.
#pragma once

#include "core/FileHandling/SortFilesBy.h"
#include "core/Infrastructure/Property.h"
#include "ui/ViewModels/CommandProperty.h"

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
    MERVANE_PROPERTY(mervane::core::SortFilesBy, SortOrder, mervane::core::SortFilesBy::Name)
    MERVANE_PROPERTY(bool, IsAscending, true)

public:
    // Reads the sort preference and direction from the loaded settings.
    explicit FileSortingViewModel(QObject* parent = nullptr);

    // SortOrder and IsAscending from the current settings (after a reset).
    void refreshFromSettings();

    // Creates the sort commands from the command table's entries.
    void bindCommandTable(const ICommandTable& table);

Q_SIGNALS:
    void CommandsChanged();
};

} // namespace mervane::ui
