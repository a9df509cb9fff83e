// The mini-map of a zoomed image: a small panel in the bottom-right corner of the image view that
// shows the whole image 150 units high with a rectangle around the part visible in the viewer.
// Dragging the rectangle moves the view. It shows only while the image is zoomed in, fades out
// 2.5 seconds after the last change (not while the pointer rests on it or drags), and keeps clear
// of the hover bar and the bottom gallery. The zoom-and-pan control tells it when the zoom or the
// translation changed. ZoomPreviewer.qml draws it; this is its logic.
#pragma once

#include "core/Infrastructure/Property.h"
#include "core/Sizing/ZoomPreviewerGeometry.h"

#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class MainViewModel;
class ZoomPanControl;

class ZoomPreviewer : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ZoomPreviewerItem)
    Q_MOC_INCLUDE("ui/ViewModels/MainViewModel.h")
    Q_MOC_INCLUDE("ui/ImageViewing/ZoomPanControl.h")

    Q_PROPERTY(mervane::ui::ZoomPanControl* zoomPanControl READ zoomPanControl WRITE setZoomPanControl NOTIFY
            zoomPanControlChanged FINAL)
    // The control whose content is previewed: the zoom-and-pan control's content.
    Q_PROPERTY(QQuickItem* previewedControl READ previewedControl WRITE setPreviewedControl NOTIFY
            previewedControlChanged FINAL)
    Q_PROPERTY(mervane::ui::MainViewModel* mainViewModel READ mainViewModel WRITE setMainViewModel NOTIFY
            mainViewModelChanged FINAL)
    // The canvas over the miniature, in which the viewport rectangle is drawn.
    Q_PROPERTY(QQuickItem* canvas READ canvas WRITE setCanvas NOTIFY canvasChanged FINAL)
    // The hover bar's opacity and the height of its bottom border, as the host lays them out.
    MERVANE_PROPERTY(double, hoverBarOpacity, 1.0)
    MERVANE_PROPERTY(double, hoverBarBottomHeight, 0.0)
    // The pointer rests on the panel (the view's hover handler writes it).
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY hoveredChanged FINAL)
    MERVANE_READONLY_PROPERTY(QRectF, viewportRect)
    MERVANE_READONLY_PROPERTY(double, miniatureWidth, 0.0)
    MERVANE_READONLY_PROPERTY(double, miniatureHeight, 150.0)
    MERVANE_READONLY_PROPERTY(double, miniatureSecondaryWidth, 0.0)
    MERVANE_READONLY_PROPERTY(double, rightMargin, 25.0)
    MERVANE_READONLY_PROPERTY(double, bottomMargin, 25.0)
    MERVANE_READONLY_PROPERTY(bool, dragging, false)

public:
    static constexpr int HideDelayMilliseconds = 2500;
    static constexpr int FadeMilliseconds = 500;

    explicit ZoomPreviewer(QQuickItem* parent = nullptr);
    ~ZoomPreviewer() override;

    ZoomPanControl* zoomPanControl() const;
    void setZoomPanControl(ZoomPanControl* control);
    QQuickItem* previewedControl() const { return m_previewed; }
    void setPreviewedControl(QQuickItem* control);
    MainViewModel* mainViewModel() const;
    void setMainViewModel(MainViewModel* vm);
    QQuickItem* canvas() const { return m_canvas; }
    void setCanvas(QQuickItem* canvas);
    bool hovered() const { return m_hovered; }
    void setHovered(bool hovered);

    // Places the panel, sizes the miniature and shows the panel while zoomed in (hides it otherwise).
    Q_INVOKABLE void UpdateVisibility();
    // Moves the rectangle to the part of the image that the viewer shows.
    Q_INVOKABLE void UpdateViewportRect();
    Q_INVOKABLE void UpdateSize();
    // Hidden at once, taking no pointer input.
    Q_INVOKABLE void SetInvisible();
    // The user closed the panel: hidden and switched off until turned on again.
    Q_INVOKABLE void close();
    // The fade of the view has ended.
    Q_INVOKABLE void fadeFinished();
    bool isHideTimerActive() const { return m_hideTimer.isActive(); }

Q_SIGNALS:
    void zoomPanControlChanged();
    void previewedControlChanged();
    void mainViewModelChanged();
    void canvasChanged();
    void hoveredChanged();
    // The view fades the panel out over FadeMilliseconds, then calls fadeFinished().
    void fadeOutRequested();
    // A running fade stops: the panel is shown again.
    void fadeCancelled();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    void show();
    void RestartHideTimer();
    void hideTimerFired();
    QRectF GetCurrentViewportRect() const;
    double currentScale() const;

    QPointer<ZoomPanControl> m_zoomPan;
    QPointer<QQuickItem> m_previewed;
    QPointer<MainViewModel> m_vm;
    QPointer<QQuickItem> m_canvas;
    bool m_hovered = false;
    QTimer m_hideTimer;
};

} // namespace mervane::ui
