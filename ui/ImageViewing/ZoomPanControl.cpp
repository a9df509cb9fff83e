/*
 * Turns wheel, mouse and command input into calls on the zoom model and announces what came of
 * them. Zoom steps and the ordinary reset end in ApplyZoomAndTitle, which signals the transform,
 * reports the percentage and refreshes the title; pans and size changes signal the transform and
 * update the previewer directly. The model holds scale, translation and pan state, so it has to be
 * changed before any signal goes out. The previewer must be set before Initialize, which otherwise
 * does nothing.
 */
#include "ui/ImageViewing/ZoomPanControl.h"

#include "core/Config/Rules/ZoomStep.h"
#include "ui/ImageViewing/TitleManager.h"
#include "ui/ImageViewing/ZoomPreviewer.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QWheelEvent>

#include <cmath>

namespace mervane::ui {

namespace {

core::ZoomPanSettings zoomSettings()
{
    return core::ZoomPanSettings::fromSettings(settings::record());
}

bool onlyShift(const QInputEvent* event)
{
    // An exact comparison: Shift together with Control does not count.
    return event->modifiers() == Qt::ShiftModifier;
}

// How long the zoom percentage stays in the message overlay.
constexpr int kPopupMilliseconds = 1000;

} // namespace

ZoomPanControl::ZoomPanControl(QQuickItem* parent)
    : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
}

ZoomPanControl::~ZoomPanControl() = default;

void ZoomPanControl::setDeadzoneTolerance(double tolerance)
{
    if (tolerance == m_model.deadzoneTolerance())
        return;
    m_model.setDeadzoneTolerance(tolerance);
    Q_EMIT deadzoneToleranceChanged();
}

QQuickItem* ZoomPanControl::content() const
{
    // Once set explicitly, the content no longer falls back to the first child, even if it was set
    // to null or has since been destroyed.
    if (m_contentSet)
        return m_content;
    const QList<QQuickItem*> children = childItems();
    return children.isEmpty() ? nullptr : children.first();
}

void ZoomPanControl::setContent(QQuickItem* content)
{
    // The first call counts even with null, because it switches the default to the first child
    // off.
    if (m_contentSet && content == m_content)
        return;
    m_contentSet = true;
    m_content = content;
    watchContent(content);
    Q_EMIT contentChanged();
}

void ZoomPanControl::watchContent(QQuickItem* item)
{
    // The former item's connections go first; otherwise its size changes would still start updates
    // here.
    for (const auto& connection : m_contentConnections)
        disconnect(connection);
    m_contentConnections.clear();
    if (item) {
        for (auto signal : { &QQuickItem::widthChanged, &QQuickItem::heightChanged, &QQuickItem::implicitWidthChanged,
                 &QQuickItem::implicitHeightChanged })
            m_contentConnections.append(connect(item, signal, this, &ZoomPanControl::updateContentSize));
    }
    updateContentSize();
}

void ZoomPanControl::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // The comparison holds only for the first child, so children added later do not replace the
    // default content.
    if (change == ItemChildAddedChange && !m_contentSet && value.item == content()) {
        watchContent(value.item);
        Q_EMIT contentChanged();
    } else if (change == ItemSceneChange && !value.window && m_model.isPanning()) {
        // Without a window no release event can be relied on to end the drag, so it is ended here.
        m_model.endPanning();
        Q_EMIT panningChanged();
    }
}

void ZoomPanControl::setMainViewModel(MainViewModel* vm)
{
    if (vm == m_vm)
        return;
    // Cut before the switch, so that zoom values written to the former view model no longer reach
    // this control.
    disconnect(m_zoomValueConnection);
    m_vm = vm;
    if (vm)
        m_zoomValueConnection
            = connect(vm->Orvixer(), &OrvixerModel::ZoomValueChanged, this, &ZoomPanControl::zoomValueWritten);
    Q_EMIT mainViewModelChanged();
}

ZoomPreviewer* ZoomPanControl::previewer() const
{
    return m_previewer;
}

MainViewModel* ZoomPanControl::mainViewModel() const
{
    return m_vm;
}

void ZoomPanControl::setPreviewer(ZoomPreviewer* previewer)
{
    if (previewer == m_previewer)
        return;
    m_previewer = previewer;
    Q_EMIT previewerChanged();
}

void ZoomPanControl::Initialize()
{
    if (!m_previewer)
        return;
    m_previewer->setZoomPanControl(this);
    m_previewer->setPreviewedControl(content());
    m_previewer->UpdateViewportRect();
}

void ZoomPanControl::updateContentSize()
{
    QQuickItem* item = content();
    m_model.setContentSize(item ? item->size() : QSizeF());
    m_model.setContentDesiredSize(item ? QSizeF(item->implicitWidth(), item->implicitHeight()) : QSizeF());
    // A content that changed its size is kept in view at once (view and content sizes change one
    // after the other, so the translation follows whichever comes last).
    m_model.ConstrainTranslationToBounds();
    UpdateChildTransform();
    if (m_model.isZoomed())
        updatePreviewer();
}

void ZoomPanControl::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    m_model.setViewSize(newGeometry.size());
    // A mere move of the item leaves the translation's bounds as they were, so only a new size
    // leads to an update.
    if (newGeometry.size() != oldGeometry.size()) {
        m_model.ConstrainTranslationToBounds();
        UpdateChildTransform();
        updatePreviewer();
    }
}

void ZoomPanControl::SetTransitions(bool enabled)
{
    if (enabled == m_transitions)
        return;
    m_transitions = enabled;
    Q_EMIT transitionsEnabledChanged();
}

void ZoomPanControl::UpdateChildTransform()
{
    Q_EMIT transformChanged();
}

void ZoomPanControl::SetZoomValue(double value)
{
    if (value != m_reportedZoom) {
        m_reportedZoom = value;
        Q_EMIT zoomValueChanged();
    }
    // Written even when the reported value is unchanged. A change signal from this write reaches
    // zoomValueWritten, which does nothing because the model already holds the same zoom.
    if (m_vm)
        m_vm->Orvixer()->setZoomValue(value);
}

void ZoomPanControl::zoomValueWritten()
{
    // Another writer (a new image with the zoom kept) set a value that is not the zoom on show:
    // the model tells the real zoom again, and the title follows.
    if (m_vm && m_vm->Orvixer()->ZoomValue() != m_model.zoomValue()) {
        // If this write signals again, the two values agree by then and the handler stops.
        m_vm->Orvixer()->setZoomValue(m_model.zoomValue());
        TitleManager::SetTitle(m_vm);
    }
}

void ZoomPanControl::ApplyZoomAndTitle(core::ZoomPanModel::ZoomResult result, bool animated)
{
    // Set before the transform signal, so the view already knows whether to animate when the new
    // values arrive.
    SetTransitions(animated);
    // An unchanged zoom skips only the transform and the value; the title and the pop-up are still
    // refreshed, so a step at a limit gets an answer too.
    if (result != core::ZoomPanModel::ZoomResult::Unchanged) {
        UpdateChildTransform();
        SetZoomValue(m_model.zoomValue());
    }
    if (m_vm)
        TitleManager::SetTitle(m_vm);
    if (settings::zoom().IsShowingZoomPercentagePopup && m_vm) {
        // The text function takes a factor, not a percentage: a zoom value of 150 is passed as
        // 1.5.
        TooltipHelper::ShowTooltipMessageContinually(
            m_vm, core::zoomPercentageText(m_model.zoomValue() / 100.0), true, kPopupMilliseconds);
    }
}

void ZoomPanControl::ZoomWithPointerWheel(const QWheelEvent& event)
{
    ZoomWithPointerWheelCore(event.angleDelta().y() > 0, mapFromScene(event.scenePosition()));
}

void ZoomPanControl::ZoomWithPointerWheelCore(bool zoomIn, QPointF point)
{
    const core::ZoomPanSettings s = zoomSettings();
    const core::ZoomStepResult step = core::zoomStep(
        m_model.scale(), zoomIn ? core::ZoomDirection::In : core::ZoomDirection::Out, s.ZoomSpeed, false);
    // The step result is a complete target scale, not a factor to multiply by.
    ZoomBy(step.Scale, s.IsZoomAnimated, point);
}

void ZoomPanControl::ZoomBy(double scale, bool animated, std::optional<QPointF> point)
{
    if (!content())
        return;
    const auto result = m_model.ZoomBy(scale, point.value_or(CenterPoint()), zoomSettings());
    // The model may answer a zoom request with a reset, when the scale falls into the dead zone
    // around 1.
    if (result == core::ZoomPanModel::ZoomResult::Reset)
        hidePreviewer();
    ApplyZoomAndTitle(result, animated);
    updatePreviewer();
}

void ZoomPanControl::ZoomOut(double factor)
{
    // The factor decides the direction: from scale 2, 0.5 asks for 1 and 1.5 asks for 3.
    ZoomBy(m_model.scale() * factor, settings::zoom().IsZoomAnimated);
}

void ZoomPanControl::ResetZoom(bool animated)
{
    if (!content())
        return;
    hidePreviewer();
    m_model.ResetZoom();
    // Passing Reset makes the transform and the value go out even if the picture was already at
    // its fitted size.
    ApplyZoomAndTitle(core::ZoomPanModel::ZoomResult::Reset, animated);
}

void ZoomPanControl::ResetZoomSlim()
{
    SetTransitions(false);
    // Read before the reset, which may clear the pan state.
    const bool wasPanning = m_model.isPanning();
    m_model.ResetZoomSlim();
    UpdateChildTransform();
    SetZoomValue(100);
    if (wasPanning) {
        // The button may still be held; giving up the grab keeps its further moves from reaching
        // this item.
        ungrabMouse();
        Q_EMIT panningChanged();
    }
    hidePreviewer();
}

void ZoomPanControl::SetConstrainedTranslation(double x, double y)
{
    m_model.SetConstrainedTranslation(x, y);
    UpdateChildTransform();
    updatePreviewer();
}

void ZoomPanControl::updatePreviewer()
{
    if (m_previewer) {
        m_previewer->UpdateVisibility();
        m_previewer->UpdateViewportRect();
    }
}

void ZoomPanControl::hidePreviewer()
{
    if (m_previewer)
        m_previewer->SetInvisible();
}

void ZoomPanControl::mousePressEvent(QMouseEvent* event)
{
    // An ignored press leaves the mouse grab to the items below, and the moves that follow go
    // there too.
    if (!content() || onlyShift(event) || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Animation would make the picture lag behind the pointer during a drag.
    SetTransitions(false);
    if (!m_model.startPanning(event->position())) {
        // Left to the views below (the window drag of the image viewer).
        event->ignore();
        return;
    }
    Q_EMIT panningChanged();
    event->accept();
}

void ZoomPanControl::mouseMoveEvent(QMouseEvent* event)
{
    // The model refuses the move when no drag is running, and the event is passed on.
    if (onlyShift(event) || !m_model.pan(event->position())) {
        event->ignore();
        return;
    }
    UpdateChildTransform();
    updatePreviewer();
}

void ZoomPanControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_model.endPanning())
        Q_EMIT panningChanged();
    event->ignore();
}

void ZoomPanControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!content() || onlyShift(event) || event->button() != Qt::LeftButton
        || settings::ui().DoubleClickBehavior != 1) {
        event->ignore();
        return;
    }
    // The press that belongs to this double click may have started a drag; it is ended before the
    // zoom is reset.
    if (m_model.endPanning())
        Q_EMIT panningChanged();
    ResetZoom(settings::zoom().IsZoomAnimated);
    event->accept();
}

void ZoomPanControl::mouseUngrabEvent()
{
    // Covers a grab lost without a release, for example to another item; the test keeps the signal
    // from going out when no drag was running.
    if (m_model.endPanning())
        Q_EMIT panningChanged();
}

} // namespace mervane::ui
