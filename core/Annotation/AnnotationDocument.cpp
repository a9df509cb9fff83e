/*
 * Keeps the list of marks in step with its selection, revision and undo history, and answers the
 * geometry questions of the mouse handling. Appending, removing by index and replacing change only
 * the list and the revision, so the caller ends such an edit with Commit; deleting the selection
 * and clearing commit by themselves. Undo and redo take a snapshot from the history and put it in
 * place of the list. The moving and clamping functions return changed copies and rely on the
 * picture size having been set before.
 */
#include "core/Annotation/AnnotationDocument.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mervane::core {

// Neither raises the revision nor moves existing marks into the new size. Both values must not be
// negative, as they serve as upper limits for clamping from 0.
void AnnotationDocument::setImageSize(double width, double height)
{
    m_imageWidth = width;
    m_imageHeight = height;
}

// The pointer leads into the list itself, so it must not be kept across an edit, undo or redo.
const ImageAnnotation* AnnotationDocument::find(const QUuid& id) const
{
    for (const ImageAnnotation& a : m_annotations) {
        if (a.Id == id)
            return &a;
    }
    return nullptr;
}

const ImageAnnotation* AnnotationDocument::selected() const
{
    return m_selectedId ? find(*m_selectedId) : nullptr;
}

void AnnotationDocument::append(const ImageAnnotation& annotation)
{
    m_annotations.push_back(annotation);
    ++m_revision;
}

// The selection is left as it is: if it named the removed mark, selected() gives null until
// EnsureSelectionExists clears it.
void AnnotationDocument::removeAt(std::size_t index)
{
    if (index < m_annotations.size())
        m_annotations.erase(m_annotations.begin() + std::ptrdiff_t(index));
    ++m_revision;
}

int AnnotationDocument::indexOf(const QUuid& id) const
{
    for (std::size_t i = 0; i < m_annotations.size(); ++i) {
        if (m_annotations[i].Id == id)
            return int(i);
    }
    return -1;
}

void AnnotationDocument::ReplaceAnnotation(
    const QUuid& id, const std::function<ImageAnnotation(const ImageAnnotation&)>& update)
{
    const int index = indexOf(id);
    if (index < 0)
        return;
    // `update` receives a reference into the list and the index is used again afterwards, so it
    // must not change the list itself.
    const ImageAnnotation changed = update(m_annotations[std::size_t(index)]);
    // An equal result leaves the revision alone, which spares the canvas a redraw.
    if (changed == m_annotations[std::size_t(index)])
        return;
    m_annotations[std::size_t(index)] = changed;
    ++m_revision;
}

void AnnotationDocument::restore(const AnnotationHistory::Snapshot& snapshot)
{
    m_annotations = snapshot;
    ++m_revision;
    // Must follow the new list, since the selected Id is looked up in it.
    EnsureSelectionExists();
}

void AnnotationDocument::Undo()
{
    restore(m_history.Undo());
}

void AnnotationDocument::Redo()
{
    restore(m_history.Redo());
}

bool AnnotationDocument::DeleteSelected()
{
    if (!m_selectedId)
        return false;
    const QUuid id = *m_selectedId;
    // Removes every mark with this Id, whereas find and indexOf stop at the first.
    std::erase_if(m_annotations, [&](const ImageAnnotation& a) { return a.Id == id; });
    m_selectedId.reset();
    ++m_revision;
    // Commit records the list as it stands, so it has to come after the removal.
    Commit();
    return true;
}

bool AnnotationDocument::ClearAnnotations()
{
    if (m_annotations.empty())
        return false;
    m_annotations.clear();
    m_selectedId.reset();
    ++m_revision;
    Commit();
    return true;
}

void AnnotationDocument::EnsureSelectionExists()
{
    if (m_selectedId && !find(*m_selectedId))
        setSelectedId(std::nullopt);
}

std::optional<ImageAnnotation> AnnotationDocument::FindAnnotation(QPointF p) const
{
    // Backwards, because the last mark is drawn on top.
    for (auto it = m_annotations.rbegin(); it != m_annotations.rend(); ++it) {
        const ImageAnnotation& a = *it;
        if (a.Tool == AnnotationTool::Line || a.Tool == AnnotationTool::Arrow) {
            if (DistanceToSegment(p, QPointF(a.X1, a.Y1), QPointF(a.X2, a.Y2)) <= std::max(10.0, 2.0 * a.StrokeWidth))
                return a;
            // A slanted line's box covers much empty area, so lines skip the box test below.
            continue;
        }
        if (std::min(a.X1, a.X2) - 8 <= p.x() && p.x() <= std::max(a.X1, a.X2) + 8 && std::min(a.Y1, a.Y2) - 8 <= p.y()
            && p.y() <= std::max(a.Y1, a.Y2) + 8)
            return a;
    }
    return std::nullopt;
}

double AnnotationDocument::handleTolerance() const
{
    return std::max(14.0, std::max(m_imageWidth, m_imageHeight) / 60.0);
}

bool AnnotationDocument::IsResizeHandle(const ImageAnnotation& a, QPointF p) const
{
    if (a.Tool == AnnotationTool::Mosaic)
        return false;
    const double tolerance = handleTolerance();
    // The corner is taken from the larger coordinates, so for an arrow drawn up and to the right
    // neither end lies on the handle.
    return std::abs(p.x() - std::max(a.X1, a.X2)) <= tolerance && std::abs(p.y() - std::max(a.Y1, a.Y2)) <= tolerance;
}

double AnnotationDocument::DistanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double smallest = std::numeric_limits<double>::denorm_min();
    // A segment without length would divide 0 by 0 below; the distance to its one point is the
    // answer.
    if (std::abs(d.x()) < smallest && std::abs(d.y()) < smallest)
        return std::hypot(p.x() - a.x(), p.y() - a.y());
    // The projection is held to the segment's ends: for (0,0) to (10,0) and p = (13,4), t is 1.3,
    // cut to 1, and the distance is 5.
    const double t = std::clamp(QPointF::dotProduct(p - a, d) / QPointF::dotProduct(d, d), 0.0, 1.0);
    const QPointF nearest = a + t * d;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

ImageAnnotation AnnotationDocument::MoveAnnotation(const ImageAnnotation& a, double dx, double dy) const
{
    // In a picture 100 wide, a mark from 20 to 50 may shift by -20 to 50, so dx = 80 ends at 70 to
    // 100 with its width kept. The box must not be larger than the picture, or the limits would
    // cross.
    dx = std::clamp(dx, -std::min(a.X1, a.X2), m_imageWidth - std::max(a.X1, a.X2));
    dy = std::clamp(dy, -std::min(a.Y1, a.Y2), m_imageHeight - std::max(a.Y1, a.Y2));
    ImageAnnotation moved = a;
    moved.X1 += dx;
    moved.X2 += dx;
    moved.Y1 += dy;
    moved.Y2 += dy;
    if (a.Points) {
        // Copies of a record share their points, so the shift goes into a new vector and leaves
        // the others unchanged.
        auto points = std::make_shared<std::vector<AnnotationPoint>>(*a.Points);
        for (AnnotationPoint& point : *points) {
            point.X += dx;
            point.Y += dy;
        }
        moved.Points = std::move(points);
    }
    return moved;
}

ImageAnnotation AnnotationDocument::ClampAnnotation(const ImageAnnotation& a) const
{
    ImageAnnotation clamped = a;
    // Each end is clamped by itself, so unlike a move this can shrink the mark: 80 to 120 in a
    // width of 100 becomes 80 to 100.
    clamped.X1 = std::clamp(a.X1, 0.0, m_imageWidth);
    clamped.X2 = std::clamp(a.X2, 0.0, m_imageWidth);
    clamped.Y1 = std::clamp(a.Y1, 0.0, m_imageHeight);
    clamped.Y2 = std::clamp(a.Y2, 0.0, m_imageHeight);
    return clamped;
}

QPointF AnnotationDocument::ClampPoint(QPointF p) const
{
    return QPointF(std::clamp(p.x(), 0.0, m_imageWidth), std::clamp(p.y(), 0.0, m_imageHeight));
}

ImageAnnotation AnnotationDocument::UpdateMosaicStroke(
    const ImageAnnotation& annotation, const std::vector<AnnotationPoint>& points)
{
    ImageAnnotation stroke = annotation;
    // With no points there is no smallest or largest element to read; the old box stays and the
    // stroke gets an empty sequence.
    if (!points.empty()) {
        const auto [minX, maxX]
            = std::minmax_element(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.X < b.X; });
        const auto [minY, maxY]
            = std::minmax_element(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.Y < b.Y; });
        stroke.X1 = minX->X;
        stroke.Y1 = minY->Y;
        stroke.X2 = maxX->X;
        stroke.Y2 = maxY->Y;
    }
    stroke.Points = std::make_shared<const std::vector<AnnotationPoint>>(points);
    return stroke;
}

} // namespace mervane::core
