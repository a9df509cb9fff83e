// The open and folder dialogs (saving has its own dialog: SaveDialogController), shown by the main view's dialog host
// (FilePickerHost.qml) on the GUI thread: the host answers each request with the chosen path, or an empty one when the
// user cancels. Without a host (no main view yet) nothing is shown and nothing is chosen. One
// dialog at a time: a request while one is open gets no answer of its own (nothing is chosen).
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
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

    static QCoro::Task<std::optional<QString>> SelectFile();
    // The open dialog with multiple selection: the chosen files' paths in the dialog's order, none
    // when cancelled.
    static QCoro::Task<QStringList> SelectFiles();
    // Its filters: "All Images" and the ten single image formats.
    static QStringList selectFilesFilters();
    static QCoro::Task<QString> SelectDirectory();
    // The formats the save dialog offers (SaveDialogController), and the name it suggests for a
    // path (a random 8.3 name when there is none).
    static QStringList saveFileFilters();
    static QString GetSuggestedFileName(const QString& path);
    // Shows the dialog and opens the choice (the menus close first); nothing when cancelled.
    static QCoro::Task<void> SelectAndLoadFile(MainViewModel* vm);
    static QCoro::Task<void> SelectAndLoadDirectory(MainViewModel* vm);

    // For the host.
    Q_INVOKABLE void attachHost();
    Q_INVOKABLE void detachHost();
    Q_INVOKABLE void answer(const QString& localPath);
    // A dialog's choice; only local files are taken.
    Q_INVOKABLE void answerUrl(const QUrl& url);
    // The choice of the dialog with multiple selection.
    Q_INVOKABLE void answerUrls(const QList<QUrl>& urls);

Q_SIGNALS:
    void openFileRequested(const QString& title, const QStringList& filters);
    void openFilesRequested(const QString& title, const QStringList& filters);
    void openFolderRequested(const QString& title);
    void answered(const QString& localPath);

private:
    explicit FilePicker(QObject* parent = nullptr);
    QCoro::Task<QString> ask(int kind);
    void answerAll(const QStringList& localPaths);

    int m_hosts = 0;
    // Every path of the last answer.
    QStringList m_answers;
    bool m_open = false;
};

} // namespace mervane::ui
