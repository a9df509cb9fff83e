/*
 * Joins the parts handed in by the QML view to the view model, the display service and the window.
 * The setters store the parts and announce them; the joining happens in OnLoaded, which runs at
 * component completion, and after that when the view model changes or the item enters a window.
 * Zoom, scroll and gesture calls then go on to the zoom control or the scroll viewer, and size
 * changes go to the display service. The parts are held as QPointers and may be null, so the
 * methods that use one check it first.
 */
#include "ui/ImageViewing/ImageViewer.h"

#include "ui/ImageViewing/AutoScrollController.h"
#include "ui/ImageViewing/IDisplayNavigation.h"
#include "ui/ImageViewing/ImageDisplayService.h"
#include "ui/ImageViewing/PicBox.h"
#include "ui/ImageViewing/RotationTransformer.h"
#include "ui/ImageViewing/WindowResizing.h"
#include "ui/ImageViewing/ZoomPanControl.h"
#include "ui/ImageViewing/ZoomPreviewer.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QLoggingCategory>
#include <QNativeGestureEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace mervane::ui {

namespace {
Q_LOGGING_CATEGORY(lcViewer, "mervane.display.viewer", QtWarningMsg)
}

ImageViewer::ImageViewer(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Without this the item would receive no mouse presses, and mousePressEvent could not start a
    // window drag.
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(false);
}

// Defined here, where RotationTransformer is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
ImageViewer::~ImageViewer() = default;

ImageViewer* ImageViewer::of(const MainViewModel* vm)
{
    return vm ? qobject_cast<ImageViewer*>(vm->ImageViewer()) : nullptr;
}

MainViewModel* ImageViewer::mainViewModel() const
{
    return m_vm;
}

ImageViewer* ImageViewer::create(QQmlEngine& engine, MainViewModel* vm)
{
    if (ImageViewer* existing = of(vm))
        return existing;
    // From its compiled file: nothing is compiled at run time.
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Mervane/Ui/ImageViewing/ImageViewer.qml")));
    QObject* object = component.createWithInitialProperties({ { QStringLiteral("vm"), QVariant::fromValue(vm) } });
    auto* viewer = qobject_cast<ImageViewer*>(object);
    if (!viewer) {
        qCWarning(lcViewer).noquote() << "The image viewer cannot be made:" << component.errorString();
        // The root object may be null, or exist with another type; deleting null does nothing.
        delete object;
        return nullptr;
    }
    // Keeps the QML engine's garbage collector from deleting the viewer; the parent set next
    // deletes it together with the view model.
    QQmlEngine::setObjectOwnership(viewer, QQmlEngine::CppOwnership);
    viewer->setParent(vm);
    return viewer;
}

void ImageViewer::setMainViewModel(MainViewModel* vm)
{
    if (vm == m_vm)
        return;
    // Drops the links to the previous model, so that its file changes no longer reach the image
    // shown for the new one.
    for (const auto& connection : m_modelConnections)
        disconnect(connection);
    m_modelConnections.clear();
    m_vm = vm;
    if (vm) {
        m_modelConnections.append(
            connect(vm->Orvixer(), &OrvixerModel::FileInfoChanged, this, &ImageViewer::updateAnimationFile));
        m_modelConnections.append(
            connect(vm->Orvixer(), &OrvixerModel::ImageTypeChanged, this, &ImageViewer::updateAnimationFile));
    }
    Q_EMIT mainViewModelChanged();
    // Before completion this is left to componentComplete, when the parts set by the view are in
    // place.
    if (isComponentComplete())
        OnLoaded();
}

// Connected to both the file and the type signal, since either may change first; the later one
// finds both values current.
void ImageViewer::updateAnimationFile()
{
    if (!m_vm || !m_mainImage)
        return;
    const core::ImageType type = m_vm->Orvixer()->ImageType();
    // Left as it is for other types: only the animated types read it.
    if (type == core::ImageType::AnimatedGif || type == core::ImageType::AnimatedWebp)
        m_mainImage->setAnimationFilePath(m_vm->Orvixer()->FileInfo().absoluteFilePath());
}

void ImageViewer::setZoomPanControl(ZoomPanControl* control)
{
    if (control == m_zoomPan)
        return;
    m_zoomPan = control;
    Q_EMIT partsChanged();
}

void ImageViewer::setMainImage(PicBox* image)
{
    if (image == m_mainImage)
        return;
    // The slot below is a lambda and cannot be named, so a null slot removes every connection of
    // this signal to the viewer. Otherwise a replaced image could still ask for full pictures.
    if (m_mainImage)
        disconnect(m_mainImage, &PicBox::morePixelsWanted, this, nullptr);
    m_mainImage = image;
    // Zoomed past its display copy: the navigation brings the full picture. Queued, so that every
    // value of the image being put on show is in place first.
    if (image) {
        connect(
            image, &PicBox::morePixelsWanted, this,
            [this] {
                const ImageDisplayService* display = ImageDisplayService::of(m_vm);
                if (IDisplayNavigation* navigation = display ? display->navigation() : nullptr)
                    navigation->ShowFullPicture();
            },
            Qt::QueuedConnection);
    }
    Q_EMIT partsChanged();
}

void ImageViewer::setMainBorder(QQuickItem* border)
{
    if (border == m_mainBorder)
        return;
    m_mainBorder = border;
    Q_EMIT partsChanged();
}

void ImageViewer::setImageScrollViewer(AutoScrollController* viewer)
{
    if (viewer == m_scrollViewer)
        return;
    m_scrollViewer = viewer;
    Q_EMIT partsChanged();
}

void ImageViewer::setLayoutRotation(double angle)
{
    if (angle == m_layoutRotation)
        return;
    m_layoutRotation = angle;
    Q_EMIT layoutRotationChanged();
}

void ImageViewer::setMirror(double scale, bool animated)
{
    if (scale == m_mirrorScale && animated == m_mirrorAnimated)
        return;
    // The animation flag is set first, so that the change itself is animated (or not).
    m_mirrorAnimated = animated;
    Q_EMIT mirrorChanged();
    m_mirrorScale = scale;
    Q_EMIT mirrorChanged();
}

void ImageViewer::componentComplete()
{
    QQuickItem::componentComplete();
    OnLoaded();
}

// Can run several times for one viewer, so whatever is added here must bear repetition; without a
// view model it does nothing and waits for a later call.
void ImageViewer::OnLoaded()
{
    if (!m_vm)
        return;
    InitializeImageTransformer();
    if (m_zoomPan)
        m_zoomPan->Initialize();
    applyInterpolation();
    updateAnimationFile();
    // Registers the viewer with its view model, which is where of() looks for it, and through it
    // create().
    m_vm->setImageViewer(this);
    reportContainerSize();
}

void ImageViewer::InitializeImageTransformer()
{
    if (m_transformer)
        return;
    // The callback holds a guarded pointer, so it yields null instead of a dangling viewer if it
    // is called after the viewer is destroyed.
    QPointer<ImageViewer> self(this);
    m_transformer
        = std::make_unique<RotationTransformer>(this, [self] { return self ? self->mainViewModel() : nullptr; });
}

void ImageViewer::applyInterpolation()
{
    if (m_mainImage) {
        m_mainImage->setSmooth(!settings::imageScaling().IsScalingSetToNearestNeighbor);
        // Asks for a repaint, so that a picture already on screen is drawn again with the new
        // setting.
        m_mainImage->update();
    }
}

// Passes the wanted scale, not the factor: at 1.5 it asks for 1.5 * 1.2 = 1.8. ZoomOut hands over
// its factor instead.
void ImageViewer::ZoomIn()
{
    if (m_zoomPan)
        m_zoomPan->ZoomBy(
            m_zoomPan->zoomScale() * ZoomInFactor, settings::zoom().IsZoomAnimated, m_zoomPan->CenterPoint());
}

void ImageViewer::ZoomOut()
{
    if (m_zoomPan)
        m_zoomPan->ZoomOut(ZoomOutFactor);
}

// Only the sign of the delta counts: 0.01 and 0.5 make the same inward step, and zero or less
// steps outward. The position is mapped because the control has its own coordinates within the
// rotated, mirrored layout.
void ImageViewer::TouchMagnifyEvent(double delta, QPointF position)
{
    if (m_zoomPan)
        m_zoomPan->ZoomWithPointerWheelCore(delta > 0, m_zoomPan->mapFromItem(this, position));
}

void ImageViewer::scrollLine(bool up)
{
    if (!m_scrollViewer)
        return;
    if (up)
        m_scrollViewer->lineUp();
    else
        m_scrollViewer->lineDown();
}

// Only the zoom gesture is taken here; other native gestures go to the base class with the
// remaining events.
bool ImageViewer::event(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            TouchMagnifyEvent(gesture->value(), gesture->position());
            event->accept();
            return true;
        }
    }
    return QQuickItem::event(event);
}

void ImageViewer::mousePressEvent(QMouseEvent* event)
{
    // With the interface hidden and the image at its fitted size, dragging the image moves the window.
    const bool onImage = m_mainBorder && m_mainBorder->contains(m_mainBorder->mapFromItem(this, event->position()));
    if (event->button() == Qt::LeftButton && onImage && !PreviewModeLogic::IsInterfaceVisible() && m_zoomPan
        && m_zoomPan->ZoomValue() == 100 && window()) {
        // Hands the drag over to the window system, which moves the window from here on.
        window()->startSystemMove();
        event->accept();
        return;
    }
    // An ignored press does not make this item the mouse grabber and can go on to the items
    // beneath it.
    event->ignore();
}

void ImageViewer::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A move without a resize leaves the room for the image unchanged, so nothing is reported.
    if (newGeometry.size() != oldGeometry.size())
        reportContainerSize();
}

void ImageViewer::reportContainerSize()
{
    if (ImageDisplayService* service = ImageDisplayService::of(m_vm))
        service->setContainerSize(size());
}

void ImageViewer::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // The window is null when the item leaves a scene; watchWindow then keeps the last one, and
    // OnLoaded is not run. An item that enters a window before completion is set up by
    // componentComplete.
    if (change == ItemSceneChange) {
        watchWindow(value.window);
        if (value.window && isComponentComplete())
            OnLoaded();
    }
}

void ImageViewer::watchWindow(QQuickWindow* window)
{
    // The window's own size changes are handled by the main window's controller, which knows when
    // they come from a state transition.
    if (!window)
        return;
    if (ImageDisplayService* service = ImageDisplayService::of(m_vm))
        service->setMainWindow(window);
}

} // namespace mervane::ui
