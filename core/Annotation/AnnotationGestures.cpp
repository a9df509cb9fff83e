/*
 * Turns press, move and release into edits of a shared AnnotationDocument. Press records the
 * clamped start point and sets the flags that choose the branch Move takes; Move rewrites the
 * selected annotation in place, finding it by the document's selected id; Release tidies up what a
 * mere click created, clears the gesture state and commits. The document must outlive this object,
 * which holds it by reference.
 */
#include "core/Annotation/AnnotationGestures.h"

#include "core/Annotation/AnnotationColor.h"

#include <cmath>

namespace mervane::core {

ImageAnnotation AnnotationGestures::CreateAnnotation(AnnotationTool tool, QPointF start, QPointF end,
    const ImageAnnotation::PointList& points, const AnnotationStyle& style)
{
    ImageAnnotation a;
    a.Id = QUuid::createUuid();
    a.Tool = tool;
    a.X1 = start.x();
    a.Y1 = start.y();
    a.X2 = end.x();
    a.Y2 = end.y();
    QString stroke;
    // Colour text that does not normalise falls back to a fixed colour, so half-typed input still
    // gives a drawable annotation.
    a.StrokeColor
        = AnnotationColor::TryNormalizeColor(style.strokeColorText, stroke) ? stroke : QStringLiteral("#FFFF3B30");
    a.StrokeWidth = tool == AnnotationTool::Mosaic ? style.mosaicBrushSize : style.lineWidth.value_or(4.0);
    // Only blank text is replaced by the placeholder; other text keeps its leading and trailing
    // spaces.
    a.Text = style.text.trimmed().isEmpty() ? (style.chinese ? QStringLiteral("文字") : QStringLiteral("Text"))
                                            : style.text;
    a.FontSize = style.fontSize.value_or(32.0);
    QString background;
    a.TextBackgroundColor = AnnotationColor::TryNormalizeColor(style.textBackgroundText, background)
        ? background
        : QStringLiteral("#99000000");
    // In the default rounding mode nearbyint takes halves to the even number: 12.5 becomes 12,
    // 13.5 becomes 14.
    a.MosaicBlockSize = std::int32_t(std::nearbyint(style.mosaicSize));
    a.MosaicStyle = style.mosaicStyle;
    a.MosaicColor = style.mosaicColor;
    a.MosaicColorStrength = std::int32_t(std::nearbyint(style.strength));
    a.Points = points;
    return a;
}

AnnotationGestures::PressOutcome AnnotationGestures::Press(
    QPointF position, AnnotationTool tool, const AnnotationStyle& style)
{
    const QPointF p = m_document.ClampPoint(position);
    m_dragStart = p;
    PressOutcome outcome;
    outcome.accepted = true;
    if (tool != AnnotationTool::Select) {
        ImageAnnotation::PointList points;
        if (tool == AnnotationTool::Mosaic) {
            m_strokePoints = std::vector<AnnotationPoint> { AnnotationPoint { p.x(), p.y() } };
            // The annotation gets its own constant copy, so points added to m_strokePoints later
            // cannot alter one already in the document.
            points = std::make_shared<const std::vector<AnnotationPoint>>(*m_strokePoints);
        }
        const ImageAnnotation created = CreateAnnotation(tool, p, p, points, style);
        m_document.append(created);
        m_document.setSelectedId(created.Id);
        m_dragAnnotation = created;
        m_isCreating = true;
        return outcome;
    }
    outcome.selecting = true;
    outcome.hit = m_document.FindAnnotation(p);
    m_document.setSelectedId(outcome.hit ? std::optional<QUuid>(outcome.hit->Id) : std::nullopt);
    // This snapshot stays as it was at the press; Move offsets it instead of the annotation's
    // latest state.
    m_dragAnnotation = outcome.hit;
    m_isMoving = outcome.hit.has_value();
    // Resizing is a variant of moving: both flags are set on a handle, so Move must test
    // m_isResizing inside its moving branch.
    m_isResizing = outcome.hit && m_document.IsResizeHandle(*outcome.hit, p);
    return outcome;
}

bool AnnotationGestures::Move(QPointF position)
{
    if (!m_isCreating && !m_isMoving)
        return false;
    const QPointF p = m_document.ClampPoint(position);
    const std::optional<QUuid> selected = m_document.selectedId();
    if (m_isCreating && selected) {
        const ImageAnnotation* current = m_document.find(*selected);
        if (current && current->Tool == AnnotationTool::Mosaic) {
            if (!m_strokePoints)
                m_strokePoints.emplace();
            // Measured from the last kept point, so slow motion still adds up: from (10, 10), a
            // pointer at (10.4, 10.5) is 0.9 away and skipped, one at (10.6, 10.5) is 1.1 away and
            // kept.
            const bool far = m_strokePoints->empty()
                || std::abs(m_strokePoints->back().X - p.x()) + std::abs(m_strokePoints->back().Y - p.y()) >= 1;
            if (far)
                m_strokePoints->push_back(AnnotationPoint { p.x(), p.y() });
            const std::vector<AnnotationPoint> points = *m_strokePoints;
            m_document.ReplaceAnnotation(
                *selected, [&](const ImageAnnotation& a) { return AnnotationDocument::UpdateMosaicStroke(a, points); });
        } else {
            m_document.ReplaceAnnotation(*selected, [&](const ImageAnnotation& a) {
                ImageAnnotation next = a;
                next.X2 = p.x();
                next.Y2 = p.y();
                return next;
            });
        }
        return true;
    }
    if (m_isMoving && m_dragAnnotation && selected) {
        if (m_isResizing) {
            m_document.ReplaceAnnotation(*selected, [&](const ImageAnnotation& a) {
                ImageAnnotation next = a;
                next.X2 = p.x();
                next.Y2 = p.y();
                return m_document.ClampAnnotation(next);
            });
        } else {
            // The offset is the whole way from the press, so it does not accumulate: pressed at 10
            // and dragged to 15, then 20, the snapshot shifts by 5, then by 10.
            const ImageAnnotation moved
                = m_document.MoveAnnotation(*m_dragAnnotation, p.x() - m_dragStart.x(), p.y() - m_dragStart.y());
            m_document.ReplaceAnnotation(*selected, [&](const ImageAnnotation&) { return moved; });
        }
        return true;
    }
    return false;
}

bool AnnotationGestures::Release()
{
    const std::optional<QUuid> selected = m_document.selectedId();
    if (m_isCreating && selected) {
        const int index = m_document.indexOf(*selected);
        if (index >= 0) {
            const ImageAnnotation a = m_document.annotations()[std::size_t(index)];
            const bool tiny = std::abs(a.X2 - a.X1) < 2 && std::abs(a.Y2 - a.Y1) < 2;
            switch (a.Tool) {
            case AnnotationTool::Text:
                // Font size 40 gives a box of 200 by 72, while size 20 gets the minimum of 160 by
                // 48; the picture's right and bottom edges cut it off.
                if (std::abs(a.X2 - a.X1) < 5 && std::abs(a.Y2 - a.Y1) < 5) {
                    m_document.ReplaceAnnotation(a.Id, [&](const ImageAnnotation& old) {
                        ImageAnnotation sized = old;
                        sized.X2 = std::min(m_document.imageWidth(), old.X1 + std::max(160.0, 5 * old.FontSize));
                        sized.Y2 = std::min(m_document.imageHeight(), old.Y1 + std::max(48.0, 1.8 * old.FontSize));
                        return sized;
                    });
                }
                break;
            case AnnotationTool::Rectangle:
            case AnnotationTool::Ellipse:
            case AnnotationTool::Line:
            case AnnotationTool::Arrow:
                if (tiny) {
                    m_document.removeAt(std::size_t(index));
                    // The removed annotation's id must not stay selected.
                    m_document.setSelectedId(std::nullopt);
                }
                break;
            // A mosaic click is kept as a stroke of one point.
            default:
                break;
            }
        }
    }
    // A selection press that hit nothing set neither flag, so its release commits nothing.
    if (!m_isCreating && !m_isMoving)
        return false;
    m_isCreating = false;
    m_isMoving = false;
    m_isResizing = false;
    m_strokePoints.reset();
    m_dragAnnotation.reset();
    m_document.Commit();
    return true;
}

} // namespace mervane::core
