// The open and folder dialogs (saving has its own dialog: SaveDialogController): the program's own
// open dialog (OpenDialogController) of the window that asks, else of the window the user works in,
// else of the main window. Each starts in the folder it is given: the shown picture's folder
// (startFolderOf), the home folder without one. Without a host (no window shown yet), or while the
// window's dialog is already open, nothing is shown and nothing is chosen.
#pragma once

#include <QJSEngine>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace mervane::ui {

class MainViewModel;

class FilePicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static FilePicker& instance();
    static FilePicker* create(QQmlEngine*, QJSEngine*);

    // The file-type filters of the open dialog, in the dialog's "Name (*.a *.b)" form: all
    // supported images first, then the single formats and the archives.
    static QStringList openFileFilters();
    // A translated title followed by " - Mervane".
    static QString title(const char* key);

    // The folder the open dialogs start in: the shown picture's folder, else the home folder.
    Q_INVOKABLE static QString startFolderOf(mervane::ui::MainViewModel* vm);

    // One file, several files (the chosen paths in the list's order) or a folder; nothing when
    // cancelled. `context`: an item or window of the window that asks.
    static QCoro::Task<std::optional<QString>> SelectFile(QString startFolder, QObject* context = nullptr);
    static QCoro::Task<QStringList> SelectFiles(QString startFolder, QObject* context = nullptr);
    // Their filters: "All Images" and the ten single image formats.
    static QStringList selectFilesFilters();
    static QCoro::Task<QString> SelectDirectory(
        QString startFolder, QObject* context = nullptr, QString title = QString());
    // The formats the save dialog offers (SaveDialogController), and the name it suggests for a
    // path (a random 8.3 name when there is none).
    static QStringList saveFileFilters();
    static QString GetSuggestedFileName(const QString& path);
    // Shows the dialog and opens the choice (the menus close first); nothing when cancelled.
    static QCoro::Task<void> SelectAndLoadFile(MainViewModel* vm);
    static QCoro::Task<void> SelectAndLoadDirectory(MainViewModel* vm);

    // For views: the open dialog of `context`'s window (kind: OpenDialogController::Kinds, title:
    // a translation key), then `chosen` with the chosen paths, unless cancelled or `context` has gone.
    Q_INVOKABLE void openFor(
        QObject* context, int kind, const QString& titleKey, const QString& startFolder, const QJSValue& chosen);

private:
    explicit FilePicker(QObject* parent = nullptr);
    // The engine of the views that call openFor.
    QPointer<QJSEngine> m_engine;
    static QCoro::Task<QStringList> choose(
        int kind, QString title, QStringList filters, QString startFolder, QObject* context);
};

} // namespace mervane::ui
