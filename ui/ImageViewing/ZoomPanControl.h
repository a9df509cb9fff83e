// Zooms and pans its content (the image scroll viewer) by a scale and a translation that the view
// applies as the content's transform: with the wheel and touch-pad gestures around the pointer,
// with the zoom commands around its centre; it snaps back to the fitted size near 100 percent,
// pans by dragging while zoomed in, resets on a double click, writes the zoom into the
// current-image model and the title, and drives the zoom previewer. The maths live in
// core::ZoomPanModel; the layout sizes of the image are never touched.
//
// Zooming changes only the transform: nothing is redrawn or prepared while it runs.
#pragma once

#include "core/Sizing/ZoomPanModel.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QWheelEvent;

namespace mervane::ui {

class MainViewModel;
class ZoomPreviewer;

class ZoomPanControl : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("ui/ViewModels/MainViewModel.h")
    Q_MOC_INCLUDE("ui/ImageViewing/ZoomPreviewer.h")

    // A requested scale within 1 - tolerance .. 1 + tolerance resets instead.
    Q_PROPERTY(double deadzoneTolerance READ deadzoneTolerance WRITE setDeadzoneTolerance NOTIFY
            deadzoneToleranceChanged FINAL)
    // The transform of the content: a point p of it is shown at p * zoomScale + (translateX, translateY).
    Q_PROPERTY(double zoomScale READ zoomScale NOTIFY transformChanged FINAL)
    Q_PROPERTY(double translateX READ translateX NOTIFY transformChanged FINAL)
    Q_PROPERTY(double translateY READ translateY NOTIFY transformChanged FINAL)
    // The zoom in percent (100: the fitted size).
    Q_PROPERTY(double zoomValue READ ZoomValue NOTIFY zoomValueChanged FINAL)
    // True while changes of the transform should be animated (0.25 s).
    Q_PROPERTY(bool transitionsEnabled READ transitionsEnabled NOTIFY transitionsEnabledChanged FINAL)
    Q_PROPERTY(bool panning READ isPanning NOTIFY panningChanged FINAL)
    // The zoomed item; by default the first child.
    Q_PROPERTY(QQuickItem* content READ content WRITE setContent NOTIFY contentChanged FINAL)
    Q_PROPERTY(mervane::ui::MainViewModel* mainViewModel READ mainViewModel WRITE setMainViewModel NOTIFY
            mainViewModelChanged FINAL)
    Q_PROPERTY(mervane::ui::ZoomPreviewer* previewer READ previewer WRITE setPreviewer NOTIFY previewerChanged FINAL)

public:
    static constexpr int TransitionMilliseconds = 250;

    explicit ZoomPanControl(QQuickItem* parent = nullptr);
    ~ZoomPanControl() override;

    double deadzoneTolerance() const { return m_model.deadzoneTolerance(); }
    void setDeadzoneTolerance(double tolerance);
    double zoomScale() const { return m_model.scale(); }
    double translateX() const { return m_model.translation().x(); }
    double translateY() const { return m_model.translation().y(); }
    double ZoomValue() const { return m_model.zoomValue(); }
    bool transitionsEnabled() const { return m_transitions; }
    bool isPanning() const { return m_model.isPanning(); }
    QQuickItem* content() const;
    void setContent(QQuickItem* content);
    MainViewModel* mainViewModel() const;
    void setMainViewModel(MainViewModel* vm);
    ZoomPreviewer* previewer() const;
    void setPreviewer(ZoomPreviewer* previewer);
    const core::ZoomPanModel& model() const { return m_model; }

    // Ties the previewer to this control and draws its rectangle once; the image viewer calls it
    // each time it is loaded.
    Q_INVOKABLE void Initialize();

    // A wheel step: in for a positive vertical delta, at the pointer.
    void ZoomWithPointerWheel(const QWheelEvent& event);
    Q_INVOKABLE void ZoomWithPointerWheelCore(bool zoomIn, QPointF point);
    // Zoom to `scale` around `point` (this control's coordinates; the centre when absent).
    void ZoomBy(double scale, bool animated, std::optional<QPointF> point = std::nullopt);
    Q_INVOKABLE void zoomBy(double scale, bool animated) { ZoomBy(scale, animated); }
    // Zoom to scale * factor around the centre, animated as the settings say.
    Q_INVOKABLE void ZoomOut(double factor);
    // Back to the fitted size with the title refreshed.
    Q_INVOKABLE void ResetZoom(bool animated);
    // Back to the fitted size at once, without title or pop-up (a new image).
    Q_INVOKABLE void ResetZoomSlim();
    Q_INVOKABLE void SetConstrainedTranslation(double x, double y);
    QPointF CenterPoint() const { return QPointF(width() * 0.5, height() * 0.5); }

Q_SIGNALS:
    void deadzoneToleranceChanged();
    void transformChanged();
    void zoomValueChanged();
    void transitionsEnabledChanged();
    void panningChanged();
    void contentChanged();
    void mainViewModelChanged();
    void previewerChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    void ApplyZoomAndTitle(core::ZoomPanModel::ZoomResult result, bool animated);
    void SetZoomValue(double value);
    void SetTransitions(bool enabled);
    void UpdateChildTransform();
    void updateContentSize();
    void updatePreviewer();
    void hidePreviewer();
    void watchContent(QQuickItem* content);
    void zoomValueWritten();

    core::ZoomPanModel m_model;
    double m_reportedZoom = 100;
    bool m_transitions = false;
    QPointer<QQuickItem> m_content;
    bool m_contentSet = false;
    QPointer<MainViewModel> m_vm;
    QPointer<ZoomPreviewer> m_previewer;
    QMetaObject::Connection m_zoomValueConnection;
    QList<QMetaObject::Connection> m_contentConnections;
};

} // namespace mervane::ui
