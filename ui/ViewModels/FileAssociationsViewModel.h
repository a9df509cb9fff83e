// The file-associations page's state: the file-type table (one per process, kept by the main view
// model), the filter text, and the apply, unassociate, reset, select-all and unselect-all commands.
// The rules of the page live here: which rows the filter shows, what a group's box shows for its
// visible rows, and the list height for the screen. GUI thread.
#pragma once

#include "core/FileAssociations/FileTypeGroup.h"
#include "core/Infrastructure/Property.h"
#include "ui/ViewModels/CommandProperty.h"
#include "ui/ViewModels/ReadOnlyList.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class MainViewModel;

class FileAssociationsViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main view model owns the file-associations view model.")

    Q_PROPERTY(QQmlListProperty<mervane::core::FileTypeGroup> FileTypeGroups READ groupList CONSTANT FINAL)
    MERVANE_PROPERTY(QString, FilterText)
    MERVANE_READONLY_PROPERTY(bool, IsProcessing, false)
    MERVANE_READONLY_PROPERTY(double, Opacity, 1.0)
    // Why the last apply or unassociate did not reach every file type; empty when it did.
    MERVANE_READONLY_PROPERTY(QString, LastError)
    // What the last apply or unassociate did, once it reached every file type; empty otherwise and
    // while one runs.
    MERVANE_READONLY_PROPERTY(QString, LastResult)
    // The height of the list of file types for the screen the window is on.
    MERVANE_READONLY_PROPERTY(double, ListHeight, 500.0)
    MERVANE_COMMAND(ApplyCommand)
    MERVANE_COMMAND(UnassociateCommand)
    MERVANE_COMMAND(ClearFilterCommand)
    MERVANE_COMMAND(ResetCommand)
    MERVANE_COMMAND(SelectAllCommand)
    MERVANE_COMMAND(UnselectAllCommand)

public:
    explicit FileAssociationsViewModel(QObject* parent = nullptr);

    // The one view model of the process, kept in the main view model's AssociationsViewModel: made
    // (as its child) the first time it is asked for. Its groups take the names of each language put
    // into effect afterwards.
    static FileAssociationsViewModel* ensureFor(MainViewModel* vm);
    // The groups' names in the language in force (rows and choices stay).
    void renameGroups();

    const QList<core::FileTypeGroup*>& FileTypeGroups() const { return m_groups; }
    QQmlListProperty<core::FileTypeGroup> groupList() { return readOnlyList(this, &m_groups); }

    QCoro::Task<bool> ApplyFileAssociations();
    QCoro::Task<void> UnassociateFileAssociations();
    QCoro::Task<bool> SetFileAssociations(bool unassociate);
    void ResetFileTypesToDefault();
    void SelectAllFileTypes();
    void UnselectAllFileTypes();
    void UnselectFileTypes();

    // The texts a row and a group are filtered by.
    Q_INVOKABLE static QString rowFilterText(const mervane::core::FileTypeItem* item);
    // Whether a box with this filter text shows under the filter (letter case ignored; a blank filter
    // shows everything).
    Q_INVOKABLE static bool matchesFilter(const QString& text, const QString& filter);
    // A group box's state from its rows that the filter shows: any unset or a mixture gives
    // PartiallyChecked, all checked (or none shown) Checked, all unchecked Unchecked. Also stored as
    // the group's selection.
    Q_INVOKABLE void UpdateGroupCheckboxState(mervane::core::FileTypeGroup* group);
    // A click on a group's box: every row of the group (also hidden ones) takes the new state.
    Q_INVOKABLE void setGroupSelection(mervane::core::FileTypeGroup* group, Qt::CheckState state);
    // A row's box changed by the user.
    Q_INVOKABLE void setRowSelection(
        mervane::core::FileTypeGroup* group, mervane::core::FileTypeItem* item, Qt::CheckState state);

    static double listHeightFor(double workingAreaHeight);

Q_SIGNALS:
    void CommandsChanged();

private:
    void nameUnsetGroups();
    QCoro::Task<void> runSetFileAssociations(bool unassociate);

    QList<core::FileTypeGroup*> m_groups;
};

} // namespace mervane::ui
