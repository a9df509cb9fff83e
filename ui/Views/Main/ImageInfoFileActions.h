// The file actions of the image-information view (ImageInfoView.qml):
//  - rename(box, text): Enter in the file-name box renames the current file within its folder by the
//    rename box's rules (a separator, "." or ".." refused with its message); Enter in the folder or
//    full-path box moves it (a missing folder is created). Another extension converts it; nothing is
//    written over another file (RenameOperation). The view is busy meanwhile and shows the file
//    afterwards; when the file stays where it was (refused, failed), pathKept() tells the view to
//    show its name and place again.
//  - resize(...): Enter in the width or height box resizes the file in place by the box that had
//    the focus, the other side following the aspect ratio, once the user has agreed to the
//    save-target question that names the new size (a size that changes nothing asks nothing). When
//    the file keeps its size (the question refused, the write failed), sizeKept() tells the view to
//    show the file's size again.
//  - adjustAspectRatio(...): while typing in a size box, the other box's size, the megapixels, the
//    print sizes and the aspect ratio of the typed size.
//  - removeImageData(): removes the file's EXIF profile (its turn and colour profile stay).
//  - the file's creation, modification and access times, and setting one of them.
// Failures are told through the controller's message, and so is the refusal of every change on one
// of the program's temporary copies (a picture of an archive, a download). GUI thread only.
#pragma once

#include "ui/ViewModels/MainViewModel.h"
#include "ui/Views/Main/ImageInfoController.h"
#include "ui/Views/Main/TypedSizeFigures.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QtQml/qqmlregistration.h>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class ImageInfoFileActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(mervane::ui::MainViewModel* vm READ vm WRITE setVm NOTIFY vmChanged FINAL)
    Q_PROPERTY(
        mervane::ui::ImageInfoController* controller READ controller WRITE setController NOTIFY controllerChanged FINAL)
    // A rename or resize is running: the view dims its content and shows its spinner.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)
    // The file's times as the local clock shows them ("yyyy-MM-ddTHH:mm:ss"; empty without a file).
    Q_PROPERTY(QString creationTime READ creationTime NOTIFY timesChanged FINAL)
    Q_PROPERTY(QString lastWriteTime READ lastWriteTime NOTIFY timesChanged FINAL)
    Q_PROPERTY(QString lastAccessTime READ lastAccessTime NOTIFY timesChanged FINAL)

public:
    enum PathBox { FileNameBox = 0, FolderBox = 1, FullPathBox = 2 };
    Q_ENUM(PathBox)
    enum FileTime { Creation = 0, LastWrite = 1, LastAccess = 2 };
    Q_ENUM(FileTime)

    explicit ImageInfoFileActions(QObject* parent = nullptr);

    MainViewModel* vm() const { return m_vm; }
    void setVm(MainViewModel* vm);
    ImageInfoController* controller() const { return m_controller; }
    void setController(ImageInfoController* controller);
    bool busy() const { return m_busy; }
    QString creationTime() const { return m_times[Creation]; }
    QString lastWriteTime() const { return m_times[LastWrite]; }
    QString lastAccessTime() const { return m_times[LastAccess]; }

    // The path a box's text names: the folder with the new name, the new folder with the name, or
    // the text itself; empty for a blank text, a name that is no name (a separator, "." or "..") or
    // without a file.
    Q_INVOKABLE QString targetPath(int box, const QString& text) const;
    Q_INVOKABLE void rename(int box, const QString& text);
    Q_INVOKABLE void resize(bool widthDrives, const QString& widthText, const QString& heightText);
    // The texts of the two boxes, and, when both are whole numbers of at least 1, the figures of that
    // size.
    Q_INVOKABLE mervane::ui::TypedSizeFigures adjustAspectRatio(
        bool widthEdited, const QString& widthText, const QString& heightText);
    Q_INVOKABLE void removeImageData();
    Q_INVOKABLE void readTimes();
    // Sets one time of the file on disk (the other two stay), on a worker; the times are read again
    // afterwards and a refused change is told.
    Q_INVOKABLE void setFileTime(int which, const QString& value);
    QCoro::Task<void> setFileTimeAsync(int which, QString value);
    // The write itself, on any thread: the last-write or last-access time of an existing file; false
    // when it could not be set (or for the creation time, which Linux keeps no way to set).
    static bool writeFileTime(const QString& path, int which, const QDateTime& moment);

    // The line the question before a resize adds: the size the picture gets and the one it has.
    static QString resizeNote(QSize now, QSize target);

    QCoro::Task<void> renameAsync(int box, QString text);
    QCoro::Task<void> resizeAsync(bool widthDrives, QString widthText, QString heightText);
    QCoro::Task<void> removeImageDataAsync();

Q_SIGNALS:
    void vmChanged();
    void controllerChanged();
    void busyChanged();
    void timesChanged();
    // A resize that was asked for left the file as it was.
    void sizeKept();
    // A rename or move that was asked for left the file where it was.
    void pathKept();

private:
    void setBusy(bool busy);
    void tell(const QString& text);

    QPointer<MainViewModel> m_vm;
    QPointer<ImageInfoController> m_controller;
    bool m_busy = false;
    QString m_times[3];
};

} // namespace mervane::ui
