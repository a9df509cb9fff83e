// The annotation layer of the editor's canvas: the annotations of an editor drawn over the picture
// (which is a separate item below it, uploaded once), with the selection's frame and handle. It is
// the only thing redrawn while the pointer drags, and it draws in image pixels scaled to its size.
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
    Q_PROPERTY(mervane::ui::AnnotationEditorViewModel* editor READ editor WRITE setEditor NOTIFY editorChanged)

public:
    explicit AnnotationCanvas(QQuickItem* parent = nullptr);

    AnnotationEditorViewModel* editor() const { return m_editor; }
    void setEditor(AnnotationEditorViewModel* editor);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void editorChanged();

private:
    void paintAnnotation(QPainter& painter, const core::ImageAnnotation& annotation) const;
    void paintSelection(QPainter& painter, const core::ImageAnnotation& annotation) const;

    QPointer<AnnotationEditorViewModel> m_editor;
    QMetaObject::Connection m_revision;
};

} // namespace mervane::ui
