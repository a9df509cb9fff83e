// The logic of one window's open dialog (OpenDialogHost.qml declares one per window that opens
// files: the main view and the tool-window frame). FilePicker finds the host of a request's window
// here (DialogHosts) and runs the dialog through it:
//
//  - it opens in the start folder it is given (the shown picture's folder; the home folder when that
//    folder is gone), lists the folder's subfolders and, for files, those of the chosen format;
//  - a click selects a row; with several files, Ctrl+click adds or takes one and Shift+click takes
//    the rows from the last one clicked; a double click enters a folder or opens a file;
//  - Open takes the selected files (a selected folder alone is entered), or in a folder dialog the
//    selected folder, else the one shown; a path typed into the path bar and Enter goes to that
//    folder or opens that file;
//  - Cancel ends it with nothing.
//
// One request at a time per window. GUI thread only.
#pragma once

#include "core/Infrastructure/Property.h"
#include "ui/FileOperations/FolderBrowser.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class OpenDialogController : public mervane::ui::FolderBrowser
{
    Q_OBJECT
    QML_ELEMENT

    MERVANE_READONLY_PROPERTY(bool, IsOpen, false)
    MERVANE_READONLY_PROPERTY(int, Kind, 0)
    MERVANE_READONLY_PROPERTY(QString, Title)
    // The selected rows of the list, in the list's order, and for the list's rows whether each is
    // selected (up to the last selected one).
    MERVANE_READONLY_PROPERTY(QList<int>, SelectedRows)
    MERVANE_READONLY_PROPERTY(QList<bool>, RowSelected)
    // Button and caption texts in the interface's language, read as the dialog opens.
    MERVANE_READONLY_PROPERTY(QString, OpenText)
    MERVANE_READONLY_PROPERTY(QString, CancelText)
    MERVANE_READONLY_PROPERTY(QString, UpText)
    MERVANE_READONLY_PROPERTY(QString, FilterText)
    // The path box's name for assistive tools (it has no label of its own).
    MERVANE_READONLY_PROPERTY(QString, FolderText)

public:
    enum Kinds { OneFile, SeveralFiles, OneFolder };
    Q_ENUM(Kinds)

    explicit OpenDialogController(QObject* parent = nullptr);
    ~OpenDialogController() override;

    // The host that shows a request made from `context` (DialogHosts); null when there is none.
    static OpenDialogController* hostFor(QObject* context);

    // The dialog; the chosen paths (one for a single file or a folder), none when cancelled. Empty
    // filters: every file.
    QCoro::Task<QStringList> choose(Kinds kind, QString title, QStringList nameFilters, QString startFolder);

    // Starts the dialog without waiting (tests); `finished` tells the result.
    Q_INVOKABLE void open(int kind, const QString& title, const QStringList& nameFilters, const QString& startFolder);

    // The dialog's controls (besides the folder and the filter).
    // A click on a row (the list numbers its rows from 0).
    Q_INVOKABLE void clickRow(int row, bool control, bool shift);
    Q_INVOKABLE bool isSelected(int row) const { return m_selected.contains(row); }
    // A file's size and date as its row shows them, in the interface's language.
    Q_INVOKABLE static QString detailsOf(double size, const QDateTime& modified);
    // Open with the paths of the selected rows (the view reads them off its list), or a double
    // click on one row's path.
    Q_INVOKABLE void accept(const QStringList& paths);
    // Enter in the path bar.
    Q_INVOKABLE void acceptTyped(const QString& text);
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    // The dialog ended: the chosen paths, none when cancelled.
    void finished(const QStringList& paths);

protected:
    // Another folder or filter: nothing selected.
    void browsingChanged() override { clearSelection(); }

private:
    void finish(const QStringList& paths);
    void clearSelection();
    void publishSelection();
    // A typed text as a path: absolute, "~" for the home folder, else inside the shown folder.
    QString resolve(const QString& text) const;

    QSet<int> m_selected;
    int m_anchor = -1;
};

} // namespace mervane::ui
