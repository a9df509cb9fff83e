// The annotations of one editor: the list in drawing order (the last is on top), its undo history,
// the selection (held by Id) and the size of the upright picture, with the list's edits and
// geometry rules: replacing one record by a changed copy, undo and redo, delete and clear, the hit
// test, the resize handle, and moving and clamping inside the picture. GUI thread only.
#pragma once

#include "core/Annotation/AnnotationHistory.h"
#include "core/Annotation/ImageAnnotation.h"

#include <QPointF>
#include <QUuid>

#include <functional>
#include <optional>
#include <vector>

namespace mervane::core {

class AnnotationDocument
{
public:
    void setImageSize(double width, double height);
    double imageWidth() const { return m_imageWidth; }
    double imageHeight() const { return m_imageHeight; }

    const std::vector<ImageAnnotation>& annotations() const { return m_annotations; }
    // Grows with every change of the list or the selection (the canvas redraws when it moved).
    int revision() const { return m_revision; }
    AnnotationHistory& history() { return m_history; }
    const AnnotationHistory& history() const { return m_history; }

    std::optional<QUuid> selectedId() const { return m_selectedId; }
    void setSelectedId(std::optional<QUuid> id)
    {
        if (id != m_selectedId)
            ++m_revision;
        m_selectedId = id;
    }
    // The annotation with that Id, or null.
    const ImageAnnotation* find(const QUuid& id) const;
    // The selected annotation, or null.
    const ImageAnnotation* selected() const;

    void append(const ImageAnnotation& annotation);
    void removeAt(std::size_t index);
    int indexOf(const QUuid& id) const;
    // Puts update(old) in place of the first annotation with that Id; nothing when there is none.
    void ReplaceAnnotation(const QUuid& id, const std::function<ImageAnnotation(const ImageAnnotation&)>& update);

    // One history step of the list as it is now (nothing when it equals the current snapshot).
    void Commit() { m_history.Commit(m_annotations); }
    // The list replaced by the snapshot's copies; the selection cleared when its annotation is gone.
    void Undo();
    void Redo();
    // Removes the selected annotation and commits; false (and no step) without a selection.
    bool DeleteSelected();
    // Empties the list and commits; false (and no step) when it is empty.
    bool ClearAnnotations();
    void EnsureSelectionExists();

    // The topmost annotation at p: lines and arrows within max(10, 2 × width) of the segment, every
    // other kind (mosaic strokes by their centre line's box) within 8 pixels of its box.
    std::optional<ImageAnnotation> FindAnnotation(QPointF p) const;
    // Whether p is on the one handle at the bottom-right corner of the box (never for a mosaic),
    // within max(14, longer side / 60).
    bool IsResizeHandle(const ImageAnnotation& annotation, QPointF p) const;
    double handleTolerance() const;
    static double DistanceToSegment(QPointF p, QPointF a, QPointF b);

    // The annotation shifted by (dx, dy), the shift limited so that its box stays inside the picture.
    ImageAnnotation MoveAnnotation(const ImageAnnotation& annotation, double dx, double dy) const;
    // The four coordinates clamped to the picture (the points are left alone).
    ImageAnnotation ClampAnnotation(const ImageAnnotation& annotation) const;
    QPointF ClampPoint(QPointF p) const;
    // A copy with new points (a new sequence) and their bounding box as X1..Y2.
    static ImageAnnotation UpdateMosaicStroke(
        const ImageAnnotation& annotation, const std::vector<AnnotationPoint>& points);

private:
    void restore(const AnnotationHistory::Snapshot& snapshot);

    std::vector<ImageAnnotation> m_annotations;
    AnnotationHistory m_history;
    std::optional<QUuid> m_selectedId;
    double m_imageWidth = 0;
    double m_imageHeight = 0;
    int m_revision = 0;
};

} // namespace mervane::core
