// The main view's drop target: while files or a link are dragged over it, it tells the preview
// overlay what to show (a folder, archive or link icon, or the dragged image); on drop it opens
// what was dropped through the string loader, as the command line does, and hands further dropped
// images to new windows. GUI thread.
#pragma once

#include "ui/FileOperations/DropPlan.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class FileDropArea : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(mervane::ui::MainViewModel* vm READ vm WRITE setVm NOTIFY vmChanged FINAL)
    Q_PROPERTY(bool dragging READ dragging NOTIFY previewChanged FINAL)
    Q_PROPERTY(PreviewKind previewKind READ previewKind NOTIFY previewChanged FINAL)
    // The dragged image as a local file URL (empty unless previewKind is Image).
    Q_PROPERTY(QUrl previewSource READ previewSource NOTIFY previewChanged FINAL)
    // The dragged image as the open folder's preload cache holds it, when it does (shown at once,
    // without reading the file); null otherwise.
    Q_PROPERTY(QImage cachedPreview READ cachedPreview NOTIFY previewChanged FINAL)
    Q_PROPERTY(bool hasCachedPreview READ hasCachedPreview NOTIFY previewChanged FINAL)
    // The caption, in the language of the moment the drag entered.
    Q_PROPERTY(QString caption READ caption NOTIFY previewChanged FINAL)

public:
    enum PreviewKind { NoPreview, ImagePreview, FolderPreview, ArchivePreview, LinkPreview };
    Q_ENUM(PreviewKind)

    explicit FileDropArea(QQuickItem* parent = nullptr);

    MainViewModel* vm() const { return m_vm; }
    void setVm(MainViewModel* vm);
    bool dragging() const { return m_dragging; }
    PreviewKind previewKind() const { return m_previewKind; }
    QUrl previewSource() const { return m_previewSource; }
    QImage cachedPreview() const { return m_cachedPreview; }
    bool hasCachedPreview() const { return !m_cachedPreview.isNull(); }
    // The decoded bitmap of the file in the open folder's preload cache; null when it is not cached
    // (or still loading, or a vector image). Never decodes.
    static QImage cachedPictureOf(const QString& path);
    QString caption() const { return m_caption; }

    // Opens what a drop carried (the first here, further images in new windows).
    static QCoro::Task<void> Drop(DropPlan plan, MainViewModel* vm);

Q_SIGNALS:
    void vmChanged();
    void previewChanged();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setPreview(bool dragging, PreviewKind kind, const QUrl& source, const QImage& cached = {});

    QPointer<MainViewModel> m_vm;
    bool m_dragging = false;
    PreviewKind m_previewKind = NoPreview;
    QUrl m_previewSource;
    QImage m_cachedPreview;
    QString m_caption;
};

} // namespace mervane::ui
