/*
 * Keeps a scale and a translation and changes them in step: a zoom request is first checked for a
 * reset, then scaled around a point, then limited so that the content stays in view. Panning
 * shares the same limit. The view and content sizes must be set beforehand, because the centre
 * point and the limit are worked out from them.
 */
#include "core/Sizing/ZoomPanModel.h"

#include "core/Config/AppSettings.h"
#include "core/Config/Rules/ZoomStep.h"

#include <algorithm>
#include <cmath>

namespace mervane::core {

namespace {

// A default QSizeF has sides of -1, so a size that was never set counts as unknown here.
bool usable(const QSizeF& size)
{
    return size.width() > 0 && size.height() > 0;
}

// One axis: content of size c in a view of size v.
double constrainAxis(double translation, double view, double content)
{
    if (view >= content)
        return (view - content) * 0.5;
    // For larger content the translation ends up between view - content and 0: with a view of 500
    // and content of 800, -400 becomes -300 and 20 becomes 0.
    translation = std::min(translation, 0.0);
    if (view > translation + content)
        translation = view - content;
    return translation;
}

} // namespace

ZoomPanSettings ZoomPanSettings::fromSettings(const AppSettings& settings)
{
    const core::Zoom zoom = settings.Zoom.value_or(core::Zoom {});
    ZoomPanSettings result;
    result.ZoomSpeed = zoom.ZoomSpeed;
    result.AvoidZoomingOut = zoom.AvoidZoomingOut;
    result.IsZoomAnimated = zoom.IsZoomAnimated;
    result.IsShowingZoomPercentagePopup = zoom.IsShowingZoomPercentagePopup;
    result.DoubleClickBehavior = settings.UIProperties.value_or(core::UIProperties {}).DoubleClickBehavior;
    return result;
}

ZoomPanModel::ZoomResult ZoomPanModel::ZoomWithPointerWheelCore(
    bool zoomIn, QPointF point, const ZoomPanSettings& settings)
{
    const ZoomStepResult step
        = zoomStep(m_scale, zoomIn ? ZoomDirection::In : ZoomDirection::Out, settings.ZoomSpeed, false);
    return ZoomBy(step.Scale, point, settings);
}

ZoomPanModel::ZoomResult ZoomPanModel::ZoomBy(
    double scale, std::optional<QPointF> point, const ZoomPanSettings& settings)
{
    // A scale that is not a number fails these comparisons and reaches ApplyZoom, which answers
    // Unchanged.
    if ((settings.AvoidZoomingOut && scale < 1)
        || (scale >= 1 - m_deadzoneTolerance && scale <= 1 + m_deadzoneTolerance)) {
        ResetZoom();
        return ZoomResult::Reset;
    }
    return ApplyZoom(scale, point.value_or(CenterPoint()));
}

ZoomPanModel::ZoomResult ZoomPanModel::ApplyZoom(double scale, QPointF point)
{
    if (!std::isfinite(scale))
        return ZoomResult::Unchanged;
    ApplyScaleAroundPoint(scale, point);
    ConstrainTranslationToBounds();
    m_zoomValue = scale * 100;
    return ZoomResult::Zoomed;
}

void ZoomPanModel::ResetZoom()
{
    ApplyZoom(1.0, CenterPoint());
    m_zoomValue = 100;
}

void ZoomPanModel::ResetZoomSlim()
{
    m_panning = false;
    m_scale = 1.0;
    m_translation = QPointF();
    // The scale is already 1, so this returns early; the constraint after it is what places the
    // content.
    ApplyScaleAroundPoint(1.0, CenterPoint());
    ConstrainTranslationToBounds();
    m_zoomValue = 100;
}

void ZoomPanModel::ApplyScaleAroundPoint(double scale, QPointF point)
{
    if (std::abs(m_scale - scale) < 1e-9)
        return;
    // Dividing by the old scale finds the content point under the pointer, and multiplying by the
    // new one places it again: from scale 1 to 2 around x = 100 with translation 0 gives -100, and
    // 100 * 2 - 100 is still 100.
    m_translation = point - (point - m_translation) / m_scale * scale;
    m_scale = scale;
}

std::optional<QSizeF> ZoomPanModel::effectiveContentSize() const
{
    if (usable(m_contentSize))
        return m_contentSize;
    if (usable(m_contentDesiredSize))
        return m_contentDesiredSize;
    return std::nullopt;
}

void ZoomPanModel::ConstrainTranslationToBounds()
{
    const std::optional<QSizeF> content = effectiveContentSize();
    if (!content)
        return;
    m_translation.setX(constrainAxis(m_translation.x(), m_viewSize.width(), content->width() * m_scale));
    m_translation.setY(constrainAxis(m_translation.y(), m_viewSize.height(), content->height() * m_scale));
}

void ZoomPanModel::SetConstrainedTranslation(double x, double y)
{
    m_translation = QPointF(x, y);
    ConstrainTranslationToBounds();
}

bool ZoomPanModel::startPanning(QPointF position)
{
    if (!(std::abs(m_scale) > PanningThreshold))
        return false;
    m_panning = true;
    m_panStart = position;
    m_panStartTranslation = m_translation;
    return true;
}

bool ZoomPanModel::pan(QPointF position)
{
    if (!m_panning)
        return false;
    // Measured from the press rather than from the last move, so movement cut off at an edge does
    // not add up to an offset between pointer and content.
    m_translation = m_panStartTranslation + (position - m_panStart);
    ConstrainTranslationToBounds();
    return true;
}

bool ZoomPanModel::endPanning()
{
    const bool was = m_panning;
    m_panning = false;
    return was;
}

} // namespace mervane::core
