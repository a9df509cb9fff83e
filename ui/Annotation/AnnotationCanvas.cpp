/*
 * Paints an editor's annotations, then the frame and handle of the selected one, onto a Qt Quick
 * item. Painting is driven by the editor: setEditor links its revision signal to update(), and the
 * scene graph later calls paint, which scales the painter once from image pixels to item size. The
 * two private painters therefore work purely in image coordinates. Both rely on paint having
 * checked that the editor exists, and each restores the painter state it changes. Colours, boxes
 * and sizes come from AnnotationCanvasRules, so this code decides only how shapes are drawn.
 */
#include "ui/Annotation/AnnotationCanvas.h"

#include "core/Annotation/AnnotationCanvasRules.h"
#include "ui/ViewModels/AnnotationEditorViewModel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace mervane::ui {
namespace {

using core::AnnotationCanvasRules;
using core::AnnotationTool;
using core::ImageAnnotation;
using core::MosaicStyle;

constexpr double headSpread = std::numbers::pi / 7.0;

void line(QPainter& painter, QPointF from, QPointF to, const QColor& colour, double thickness)
{
    // A thickness below 1 is raised to one image pixel, and flat caps end the stroke exactly at
    // its two points.
    painter.setPen(QPen(colour, std::max(1.0, thickness), Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from, to);
}

} // namespace

AnnotationCanvas::AnnotationCanvas(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void AnnotationCanvas::setEditor(AnnotationEditorViewModel* editor)
{
    if (m_editor == editor)
        return;
    // The old editor's link goes first, or its revisions would keep repainting this canvas. On the
    // first call the connection is empty and this does nothing.
    disconnect(m_revision);
    m_editor = editor;
    if (editor)
        m_revision = connect(editor, &AnnotationEditorViewModel::RevisionChanged, this, [this] { update(); });
    Q_EMIT editorChanged();
    // A null editor needs the repaint too, so that the old annotations disappear.
    update();
}

void AnnotationCanvas::paint(QPainter* painter)
{
    // The size test also guards the two divisions in the scaling below.
    if (!m_editor || m_editor->ImageWidth() <= 0 || m_editor->ImageHeight() <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    // With a picture 4000 wide in an item 1000 wide, a stroke of 8 image pixels shows as 2.
    painter->scale(width() / m_editor->ImageWidth(), height() / m_editor->ImageHeight());
    const core::AnnotationDocument& document = m_editor->document();
    for (const ImageAnnotation& annotation : document.annotations())
        paintAnnotation(*painter, annotation);
    // Drawn after the loop, so that no annotation covers the frame or handle.
    if (const ImageAnnotation* selected = document.selected())
        paintSelection(*painter, *selected);
}

void AnnotationCanvas::paintAnnotation(QPainter& painter, const ImageAnnotation& a) const
{
    painter.save();
    const QColor stroke = AnnotationCanvasRules::strokeColor(a);
    const QRectF box = AnnotationCanvasRules::box(a);
    switch (a.Tool) {
    case AnnotationTool::Text: {
        QFont font(m_editor->TextFontFamily());
        font.setPixelSize(int(std::round(std::max(8.0, a.FontSize))));
        const QFontMetricsF metrics(font);
        // The box gives only the left top corner and the wrapping width; the height follows from
        // the text. A box 200 wide wraps at 190, and text measured as 120 by 40 gets a background
        // of 130 by 44.
        const double maxWidth = std::max(30.0, box.width());
        const QRectF textBox = metrics.boundingRect(
            QRectF(0, 0, std::max(1.0, maxWidth - 10), 1e6), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, a.Text);
        const QRectF block(box.left(), box.top(), textBox.width() + 10, textBox.height() + 4);
        painter.fillRect(block, AnnotationCanvasRules::textBackground(a));
        painter.setFont(font);
        painter.setPen(stroke);
        // The inset takes the padding off again, leaving the measured size. The flags must match
        // those of the measurement, or the lines could break differently and leave the background.
        painter.drawText(block.adjusted(5, 2, -5, -2), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, a.Text);
        break;
    }
    case AnnotationTool::Rectangle:
    case AnnotationTool::Ellipse:
        painter.setBrush(Qt::NoBrush);
        // Qt draws a pen of width 0 as a one-pixel line, so no stroke needs NoPen.
        painter.setPen(a.StrokeWidth > 0 ? QPen(stroke, a.StrokeWidth) : QPen(Qt::NoPen));
        if (a.Tool == AnnotationTool::Rectangle)
            painter.drawRect(box);
        else
            painter.drawEllipse(box);
        break;
    case AnnotationTool::Line:
        line(painter, { a.X1, a.Y1 }, { a.X2, a.Y2 }, stroke, a.StrokeWidth);
        break;
    case AnnotationTool::Arrow: {
        const QPointF tip(a.X2, a.Y2);
        line(painter, { a.X1, a.Y1 }, tip, stroke, a.StrokeWidth);
        // The head is two strokes running back from the tip, each turned by headSpread from the
        // shaft. For an arrow from (0, 0) to (100, 0) with a head length of 20 they end near (82,
        // 9) and (82, -9). If both ends coincide, atan2 gives 0 and the head points right.
        const double theta = std::atan2(a.Y2 - a.Y1, a.X2 - a.X1);
        const double length = AnnotationCanvasRules::arrowHeadLength(a.StrokeWidth);
        for (const double side : { -headSpread, headSpread })
            line(painter, tip, { a.X2 - std::cos(theta + side) * length, a.Y2 - std::sin(theta + side) * length },
                stroke, a.StrokeWidth);
        break;
    }
    case AnnotationTool::Mosaic: {
        const QColor wash = AnnotationCanvasRules::mosaicWash(a);
        if (a.hasPoints()) {
            const double thickness = AnnotationCanvasRules::mosaicThickness(a);
            const bool blocks = a.MosaicStyle == MosaicStyle::Pixelate;
            painter.setOpacity(AnnotationCanvasRules::mosaicOpacity(a));
            painter.setPen(QPen(wash, thickness, Qt::SolidLine, blocks ? Qt::SquareCap : Qt::RoundCap,
                blocks ? Qt::MiterJoin : Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            QPolygonF points;
            for (const core::AnnotationPoint& p : *a.Points)
                points << QPointF(p.X, p.Y);
            painter.drawPolyline(points);
            // A polyline of one point draws nothing, so a single point becomes a dot as wide as
            // the stroke.
            if (points.size() == 1) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(wash);
                painter.drawEllipse(points.front(), thickness / 2, thickness / 2);
            }
        } else {
            painter.fillRect(box, wash);
            painter.setPen(QPen(AnnotationCanvasRules::regionBorderColor(), 1));
            painter.drawRect(box);
            painter.setPen(Qt::white);
            painter.drawText(box, Qt::AlignCenter, m_editor->stylePanel().GetMosaicPreviewLabel(a));
        }
        break;
    }
    case AnnotationTool::Select:
    default:
        break;
    }
    painter.restore();
}

void AnnotationCanvas::paintSelection(QPainter& painter, const ImageAnnotation& a) const
{
    // A mosaic gets neither frame nor handle, even while selected.
    if (a.Tool == AnnotationTool::Mosaic)
        return;
    const double imageWidth = m_editor->ImageWidth();
    const double imageHeight = m_editor->ImageHeight();
    const QRectF frame = AnnotationCanvasRules::selectionFrame(a);
    const QColor colour = AnnotationCanvasRules::selectionColor();
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, AnnotationCanvasRules::selectionFrameThickness(imageWidth, imageHeight)));
    painter.drawRect(frame);
    const double k = AnnotationCanvasRules::handleSize(imageWidth, imageHeight);
    // The handle is centred on the frame's bottom right corner, half of it outside: for a corner
    // at (200, 100) and a size of 12 it covers 194 to 206 by 94 to 106.
    painter.fillRect(QRectF(frame.right() - k / 2, frame.bottom() - k / 2, k, k), colour);
    painter.restore();
}

} // namespace mervane::ui
