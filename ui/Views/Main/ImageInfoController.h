// The logic of the image-information view (ImageInfoView.qml): it follows the current file, fills the
// EXIF view model on a worker, writes an edited value into the file when the user confirms it (Enter
// or Tab in its box, or a closed list), and tells the user why a write did not happen.
//
//  - refresh(): reads the current file's values again. Refreshes run one at a time; one asked for
//    while another runs follows it (the latest file wins).
//  - editField(name): writes the value of the EXIF view model's property `name` into its tag; on a
//    write the view is refreshed from the file. A box whose text is what the refresh read writes
//    nothing, unless the file changed on disk since: then the shown value is written (or, when it is
//    no value to write, the view is refreshed). The GPS fields are shown only; their edits write
//    nothing. A refused or failed write sets `message`.
//  - The colour representation list writes its pick (0, 1, 2 and "uncalibrated" 65535); the
//    compression, orientation and resolution-unit lists only show the file's value.
// GUI thread only.
#pragma once

#include "core/Saving/FileSnapshot.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>

#include <coroutine>
#include <vector>
#endif

namespace mervane::core {
class ExifViewModel;
struct ExifWriteResult;
} // namespace mervane::core

namespace mervane::ui {

class ImageInfoController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(mervane::ui::MainViewModel* vm READ vm WRITE setVm NOTIFY vmChanged FINAL)
    // The current file's name, folder and full path (empty without a file).
    Q_PROPERTY(QString fileName READ fileName NOTIFY fileChanged FINAL)
    Q_PROPERTY(QString folder READ folder NOTIFY fileChanged FINAL)
    Q_PROPERTY(QString fullPath READ fullPath NOTIFY fileChanged FINAL)
    Q_PROPERTY(bool hasFile READ hasFile NOTIFY fileChanged FINAL)
    // The file's readable size, written by each refresh.
    Q_PROPERTY(QString fileSizeText READ fileSizeText NOTIFY fileSizeTextChanged FINAL)
    // The last thing to tell the user; `messageShown` fires for each one.
    Q_PROPERTY(QString message READ message NOTIFY messageShown FINAL)
    // A refresh is running.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged FINAL)

public:
    explicit ImageInfoController(QObject* parent = nullptr);
    ~ImageInfoController() override;

    MainViewModel* vm() const { return m_vm; }
    void setVm(MainViewModel* vm);
    QString fileName() const;
    QString folder() const;
    QString fullPath() const;
    bool hasFile() const;
    QString fileSizeText() const { return m_fileSizeText; }
    QString message() const { return m_message; }
    bool refreshing() const { return m_refreshing; }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void editField(const QString& name);
    // A box's text as typed goes into the EXIF view model's property `name` (nothing is written yet).
    Q_INVOKABLE void setFieldText(const QString& name, const QString& text);
    // The colour representation list closed: its entry (0 to 3) goes into ColorSpace.
    Q_INVOKABLE void writeColorRepresentation(int index);
    // The list's entry for a ColorSpace value, and back; -1 for a value without entry.
    Q_INVOKABLE static int colorRepresentationIndex(int colorSpace);
    Q_INVOKABLE static int colorSpaceOfIndex(int index);
    // The current refresh, if any, then a new one; completes when the new one has.
    QCoro::Task<void> refreshAsync();
    // The write of one field, as editField runs it.
    QCoro::Task<void> editFieldAsync(QString name);

    void showMessage(const QString& text);
    void showResult(const core::ExifWriteResult& result);

Q_SIGNALS:
    void vmChanged();
    void fileChanged();
    // The shown picture's pixel size changed (a resize, another picture).
    void pictureSizeChanged();
    void fileSizeTextChanged();
    void messageShown();
    void refreshingChanged();

private:
    core::ExifViewModel* exif() const;
    QCoro::Task<void> runRefreshes();
    QCoro::Task<void> refreshOnce();
    QCoro::Task<void> writeColorSpaceAsync(int value);
    // Whether the file is still as it was when the values were last read (off the GUI thread).
    QCoro::Task<bool> fileUnchangedSinceRefresh(std::optional<QFileInfo> file);
    void rememberLoaded(const std::optional<core::FileSnapshot>& snapshot);
    void setRefreshing(bool refreshing);
    // Ends the running pass: its waiters go on (at once, also when this controller is going).
    void finishRefreshing();

    QPointer<MainViewModel> m_vm;
    QString m_fileSizeText;
    QString m_message;
    bool m_refreshing = false;
    bool m_refreshPending = false;
    // Callers of refreshAsync waiting for the running pass.
    std::vector<std::coroutine_handle<>> m_refreshWaiters;
    // The field texts as the last refresh read them, and the file as it was then: a field whose box
    // still holds that text is not written again while the file is unchanged.
    QHash<QString, QString> m_loaded;
    std::optional<core::FileSnapshot> m_loadedSnapshot;
    int m_loadedColorSpace = -1;
};

} // namespace mervane::ui
