/*
 * Keeps a miniature panel in step with a zoom-and-pan control and turns drags on the panel into
 * translations of that control. UpdateVisibility does the main pass: it works out margins and
 * miniature size, shows or hides the panel by the current scale, and starts the single-shot hide
 * timer. When the timer fires, the panel only asks for a fade; the view runs it and reports back
 * through fadeFinished, which does the hiding. A press sets the dragging flag, which holds off
 * both layout changes and hiding until release or loss of the grab.
 */
#include "ui/ImageViewing/ZoomPreviewer.h"

#include "ui/ImageViewing/WindowResizing.h"
#include "ui/ImageViewing/ZoomPanControl.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"
#include "ui/ViewModels/MainViewModel.h"

namespace mervane::ui {

using Geometry = core::ZoomPreviewerGeometry;

ZoomPreviewer::ZoomPreviewer(QQuickItem* parent)
    : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setOpacity(0);
    // Opacity does not affect input in Qt Quick, so a transparent item must also be disabled or it
    // would still take presses. The two are changed together wherever the panel is shown or
    // hidden.
    setEnabled(false);
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(HideDelayMilliseconds);
    connect(&m_hideTimer, &QTimer::timeout, this, &ZoomPreviewer::hideTimerFired);
}

ZoomPreviewer::~ZoomPreviewer() = default;

// Defined here because converting the QPointer needs the full type, which the header only
// forward-declares. The answer turns null by itself when the control is destroyed.
ZoomPanControl* ZoomPreviewer::zoomPanControl() const
{
    return m_zoomPan;
}

MainViewModel* ZoomPreviewer::mainViewModel() const
{
    return m_vm;
}

void ZoomPreviewer::setZoomPanControl(ZoomPanControl* control)
{
    if (control == m_zoomPan)
        return;
    m_zoomPan = control;
    Q_EMIT zoomPanControlChanged();
}

void ZoomPreviewer::setPreviewedControl(QQuickItem* control)
{
    if (control == m_previewed)
        return;
    m_previewed = control;
    Q_EMIT previewedControlChanged();
}

void ZoomPreviewer::setMainViewModel(MainViewModel* vm)
{
    if (vm == m_vm)
        return;
    m_vm = vm;
    Q_EMIT mainViewModelChanged();
}

void ZoomPreviewer::setCanvas(QQuickItem* canvas)
{
    if (canvas == m_canvas)
        return;
    m_canvas = canvas;
    Q_EMIT canvasChanged();
}

void ZoomPreviewer::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    Q_EMIT hoveredChanged();
    // Once the pointer has left, the panel fades after the usual rest like after any other change.
    if (!hovered && !m_dragging && currentScale() != 1.0)
        RestartHideTimer();
}

double ZoomPreviewer::currentScale() const
{
    // Without a control the scale counts as 1.0, which the callers read as not zoomed.
    return m_zoomPan ? m_zoomPan->zoomScale() : 1.0;
}

void ZoomPreviewer::show()
{
    // A running fade has to stop first, or it would go on lowering the opacity set on the next
    // line.
    Q_EMIT fadeCancelled();
    setOpacity(1);
    setEnabled(true);
}

void ZoomPreviewer::SetInvisible()
{
    Q_EMIT fadeCancelled();
    setOpacity(0);
    setEnabled(false);
}

void ZoomPreviewer::UpdateVisibility()
{
    if (!m_zoomPan) {
        SetInvisible();
        return;
    }
    // Margins, size and visibility stay as they are during a drag, so the panel does not shift
    // under the pointer.
    if (m_dragging)
        return;
    if (m_vm) {
        Geometry::MarginInputs in;
        in.HoverbarCounts = m_vm->HoverbarViewModel()->IsHoverbarVisible()
            && m_vm->HoverbarViewModel()->IsHoverBarCreated() && m_hoverBarOpacity > 0;
        const QQuickItem* host = parentItem();
        in.MainViewWidth = host ? host->width() : 0;
        in.MainViewHeight = host ? host->height() : 0;
        in.HoverbarMaxWidth = m_vm->HoverbarViewModel()->MaxWidth();
        in.BottomGalleryVisible = PreviewModeLogic::IsBottomGalleryVisible();
        in.GalleryHeight = WindowResizing::GetGalleryHeight(m_vm);
        in.HoverbarBottomHeight = m_hoverBarBottomHeight;
        in.GalleryMarginBottom = in.GalleryHeight;
        const QSizeF margins = Geometry::margins(in);
        setrightMargin(margins.width());
        setbottomMargin(margins.height());
        UpdateSize();
    }
    if (currentScale() > 1) {
        show();
        UpdateViewportRect();
    } else {
        SetInvisible();
    }
    // A scale below 1, say 0.8, also gets here, but SetInvisible has just set the opacity to 0 and
    // RestartHideTimer then does nothing.
    if (!m_dragging && !m_hovered && currentScale() != 1.0)
        RestartHideTimer();
}

void ZoomPreviewer::UpdateSize()
{
    if (!m_vm)
        return;
    const OrvixerModel* orvixer = m_vm->Orvixer();
    const Geometry::Miniature miniature = Geometry::miniatureSize(orvixer->PixelWidth(), orvixer->PixelHeight(),
        settings::imageScaling().ShowImageSideBySide, orvixer->ImageWidth(), orvixer->ImageHeight(),
        orvixer->SecondaryImageWidth());
    setminiatureHeight(miniature.Height > 0 ? miniature.Height : Geometry::MiniatureHeight);
    // Without a usable width the previous widths stay, while the height falls back to its default.
    if (miniature.Width > 0) {
        setminiatureWidth(miniature.Width);
        setminiatureSecondaryWidth(miniature.SecondaryWidth);
    }
}

QRectF ZoomPreviewer::GetCurrentViewportRect() const
{
    if (!m_zoomPan || !m_previewed || !m_canvas)
        return {};
    return Geometry::GetCurrentViewportRect(m_zoomPan->zoomScale(),
        QPointF(m_zoomPan->translateX(), m_zoomPan->translateY()), m_zoomPan->size(), m_previewed->size(),
        m_canvas->size());
}

void ZoomPreviewer::UpdateViewportRect()
{
    if (!m_zoomPan || !m_previewed)
        return;
    const QRectF rect = GetCurrentViewportRect();
    // Also the case when no canvas is set. The last rectangle stays, and the panel stops taking
    // input even though UpdateVisibility has just enabled it.
    if (rect.isNull()) {
        UpdateSize();
        setEnabled(false);
        return;
    }
    setviewportRect(rect);
}

void ZoomPreviewer::RestartHideTimer()
{
    if (opacity() == 0)
        return;
    m_hideTimer.start();
}

void ZoomPreviewer::hideTimerFired()
{
    // Checked again because a drag, a hover or a zoom reset may have come after the timer was
    // started.
    if (m_dragging || m_hovered || currentScale() == 1.0)
        return;
    Q_EMIT fadeOutRequested();
}

void ZoomPreviewer::fadeFinished()
{
    setOpacity(0);
    setEnabled(false);
}

void ZoomPreviewer::close()
{
    // Stopped first, since a late timeout would request a fade for a panel that is already hidden.
    m_hideTimer.stop();
    SetInvisible();
    settings::live().setIsShowingZoomPreviewer(false);
    if (m_vm)
        m_vm->MainWindow()->setIsZoomPreviewerVisible(false);
}

void ZoomPreviewer::mousePressEvent(QMouseEvent* event)
{
    if (!m_zoomPan || !m_canvas || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The viewport rectangle is in canvas coordinates, so the press is mapped there before the
    // border test.
    const QPointF position = m_canvas->mapFromItem(this, event->position());
    if (!Geometry::IsPointInViewportBorder(position, m_viewportRect)) {
        event->ignore();
        return;
    }
    setdragging(true);
    m_hideTimer.stop();
    event->accept();
}

void ZoomPreviewer::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || !m_zoomPan || !m_previewed || !m_canvas) {
        event->ignore();
        return;
    }
    const QPointF onCanvas = m_canvas->mapFromItem(this, event->position());
    const QPointF point
        = Geometry::ConvertPreviewPositionToMainControlPosition(onCanvas, m_canvas->size(), m_previewed->size());
    const double s = m_zoomPan->zoomScale();
    // Puts the chosen content point in the middle of the viewer. With a width of 800, scale 2 and
    // point x 300, the translation is 400 - 600 = -200, and 2 * 300 - 200 = 400 is the centre.
    m_zoomPan->SetConstrainedTranslation(
        m_zoomPan->width() * 0.5 - s * point.x(), m_zoomPan->height() * 0.5 - s * point.y());
    event->accept();
}

void ZoomPreviewer::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        event->ignore();
        return;
    }
    setdragging(false);
    RestartHideTimer();
    event->accept();
}

void ZoomPreviewer::mouseUngrabEvent()
{
    // The grab can be lost without a release, and the drag must end then too. After an ordinary
    // release the flag is already false and nothing happens twice.
    if (m_dragging) {
        setdragging(false);
        RestartHideTimer();
    }
}

} // namespace mervane::ui
