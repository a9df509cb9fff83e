// A layer of the editor's canvas over the picture (which is a separate item below, uploaded once):
// the annotations of an editor with the selection's frame and handle, drawn in image pixels scaled
// to the picture's size on screen. The settled layer fills the picture and draws every annotation
// but the one the pointer drags; it is redrawn when a drag starts or ends and on changes outside a
// drag. The live layer (`live`) holds only the dragged annotation and its frame, placed and sized
// to what they cover, so a drag redraws and uploads that small part alone.
#pragma once

#include "ui/ViewModels/AnnotationEditorViewModel.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class AnnotationCanvas : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(mervane::ui::AnnotationEditorViewModel* editor READ editor WRITE setEditor NOTIFY editorChanged FINAL)
    Q_PROPERTY(bool live READ live WRITE setLive NOTIFY liveChanged FINAL)

public:
    explicit AnnotationCanvas(QQuickItem* parent = nullptr);

    AnnotationEditorViewModel* editor() const { return m_editor; }
    void setEditor(AnnotationEditorViewModel* editor);
    bool live() const { return m_live; }
    void setLive(bool live);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void editorChanged();
    void liveChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void changed();
    // The live layer's place: the dragged annotation's painted bounds on screen (hidden without one).
    void placeLiveLayer();
    void paintAnnotation(QPainter& painter, const core::ImageAnnotation& annotation) const;
    void paintSelection(QPainter& painter, const core::ImageAnnotation& annotation) const;

    QPointer<AnnotationEditorViewModel> m_editor;
    QMetaObject::Connection m_revision;
    QMetaObject::Connection m_parentWidth;
    QMetaObject::Connection m_parentHeight;
    bool m_live = false;
    bool m_wasDragging = false;
};

} // namespace mervane::ui
