// The state and maths of zooming and panning the image view: a scale and a translation applied to
// the content (a content point p is shown at p * scale + translation, the origin being the
// content's top-left corner). The control that shows it applies the transform and does the side
// effects (title, pop-up, previewer) that the results call for.
//
// Scale 1 is the fitted size; the zoom value is the scale in percent.
#pragma once

#include <QPointF>
#include <QSizeF>

#include <optional>

namespace mervane::core {

struct AppSettings;

// The zoom settings that zooming reads, copied from the settings record.
struct ZoomPanSettings
{
    double ZoomSpeed = 0.3;
    bool AvoidZoomingOut = true;
    bool IsZoomAnimated = false;
    bool IsShowingZoomPercentagePopup = false;
    // 1: a double click resets the zoom.
    int DoubleClickBehavior = 1;

    static ZoomPanSettings fromSettings(const AppSettings& settings);
};

class ZoomPanModel
{
public:
    static constexpr double DefaultDeadzoneTolerance = 0.05;
    // Panning starts only above this scale.
    static constexpr double PanningThreshold = 1.0001;

    enum class ZoomResult {
        Zoomed, // a new scale was applied
        Reset, // back to the fitted size
        Unchanged, // the scale was not a finite number: nothing changed
    };

    // A requested scale within 1 - tolerance .. 1 + tolerance (both included) resets instead.
    double deadzoneTolerance() const { return m_deadzoneTolerance; }
    void setDeadzoneTolerance(double tolerance) { m_deadzoneTolerance = tolerance; }

    double scale() const { return m_scale; }
    QPointF translation() const { return m_translation; }
    double zoomValue() const { return m_zoomValue; }
    bool isZoomed() const { return m_scale != 1.0; }

    // The control's own size, and the content's size (its laid-out size, else its desired size).
    QSizeF viewSize() const { return m_viewSize; }
    void setViewSize(const QSizeF& size) { m_viewSize = size; }
    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF& size) { m_contentSize = size; }
    // Used when the content's laid-out size is unknown.
    void setContentDesiredSize(const QSizeF& size) { m_contentDesiredSize = size; }

    // The centre of the control.
    QPointF CenterPoint() const { return QPointF(m_viewSize.width() * 0.5, m_viewSize.height() * 0.5); }

    // One wheel or gesture step around `point`: the scale plus or minus the zoom speed, at least 0.09.
    ZoomResult ZoomWithPointerWheelCore(bool zoomIn, QPointF point, const ZoomPanSettings& settings);

    // Zoom to `scale` around `point` (the centre when absent). Below 1 with AvoidZoomingOut, or
    // inside the dead zone, it resets instead.
    ZoomResult ZoomBy(double scale, std::optional<QPointF> point, const ZoomPanSettings& settings);

    // Applies a scale that is a finite number around the point, keeps the content in view and sets
    // the zoom value to scale * 100; Unchanged otherwise.
    ZoomResult ApplyZoom(double scale, QPointF point);

    // Back to the fitted size (scale 1 around the centre, zoom value 100).
    void ResetZoom();
    // The same, starting from a zero translation (a new image).
    void ResetZoomSlim();

    // Keeps the content point under `point` where it is while the scale becomes `scale`.
    void ApplyScaleAroundPoint(double scale, QPointF point);

    // Centres content smaller than the view on that axis; larger content never leaves a gap.
    // Nothing while the content size is unknown.
    void ConstrainTranslationToBounds();

    void SetConstrainedTranslation(double x, double y);

    // A left press: starts panning when zoomed in above the threshold. False when it did not.
    bool startPanning(QPointF position);
    // A move while panning: the translation follows the pointer. False when not panning.
    bool pan(QPointF position);
    // True when a pan ended.
    bool endPanning();
    bool isPanning() const { return m_panning; }

private:
    std::optional<QSizeF> effectiveContentSize() const;

    double m_deadzoneTolerance = DefaultDeadzoneTolerance;
    double m_scale = 1.0;
    QPointF m_translation;
    double m_zoomValue = 100.0;
    QSizeF m_viewSize;
    QSizeF m_contentSize;
    QSizeF m_contentDesiredSize;

    bool m_panning = false;
    QPointF m_panStart;
    QPointF m_panStartTranslation;
};

} // namespace mervane::core
