// The pointer on the annotation canvas: a press with a drawing tool creates an annotation (selected)
// whose second point follows the pointer, or a brush stroke that grows by points at least one pixel
// apart (city-block); a press with the selection tool selects the topmost annotation under it and
// moves it, or resizes it from its handle. Every position is clamped to the picture on arrival. The
// release ends the gesture: a click with the text tool gets a box sized by the font, a shape smaller
// than 2 × 2 pixels made by a click is dropped, and the list is committed once. Between press and
// release nothing reaches the history. GUI thread only.
#pragma once

#include "core/Annotation/AnnotationDocument.h"
#include "core/Annotation/AnnotationStyle.h"
#include "core/Annotation/AnnotationTool.h"

#include <QPointF>

#include <optional>
#include <vector>

namespace mervane::core {

class AnnotationGestures
{
public:
    explicit AnnotationGestures(AnnotationDocument& document)
        : m_document(document)
    { }

    struct PressOutcome
    {
        // The press started a gesture or a selection (false: nothing was done).
        bool accepted = false;
        // The selection tool pressed: `hit` is the annotation under the pointer, or none.
        bool selecting = false;
        std::optional<ImageAnnotation> hit;
    };

    // A left press at a canvas position (image pixels). The caller ignores presses while no picture
    // is loaded or a save runs.
    PressOutcome Press(QPointF position, AnnotationTool tool, const AnnotationStyle& style);
    // True when the list changed.
    bool Move(QPointF position);
    // True when a gesture ended (and the list was committed).
    bool Release();

    bool isCreating() const { return m_isCreating; }
    bool isMoving() const { return m_isMoving; }
    bool isResizing() const { return m_isResizing; }

    // A new annotation with the whole current style, whatever its tool.
    static ImageAnnotation CreateAnnotation(AnnotationTool tool, QPointF start, QPointF end,
        const ImageAnnotation::PointList& points, const AnnotationStyle& style);

private:
    AnnotationDocument& m_document;
    bool m_isCreating = false;
    bool m_isMoving = false;
    bool m_isResizing = false;
    QPointF m_dragStart;
    std::optional<ImageAnnotation> m_dragAnnotation;
    std::optional<std::vector<AnnotationPoint>> m_strokePoints;
};

} // namespace mervane::core
