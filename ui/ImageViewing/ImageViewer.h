// The central view of the main window while an image is open: a layout rotation (the rotation and
// mirror of RotationTransformer) around the zoom-and-pan control, the image scroll viewer, the
// image's box and the drawing control (ImageViewer.qml lays them out and binds them to the view
// models). It zooms by the zoom commands and touch-pad gestures, drags the window when the
// interface is hidden, and tells the display service the size of the area that holds the image.
//
// It fills the main view; the main view model keeps it (MainViewModel::ImageViewer) for the
// commands that reach it.
#pragma once

#include "ui/ImageViewing/AutoScrollController.h"
#include "ui/ImageViewing/PicBox.h"
#include "ui/ImageViewing/ZoomPanControl.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QNativeGestureEvent;
class QQmlEngine;

namespace mervane::ui {

class MainViewModel;
class RotationTransformer;

class ImageViewer : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ImageViewerItem)
    Q_MOC_INCLUDE("ui/ViewModels/MainViewModel.h")

    Q_PROPERTY(mervane::ui::MainViewModel* mainViewModel READ mainViewModel WRITE setMainViewModel NOTIFY
            mainViewModelChanged FINAL)
    // The named parts, set by the view.
    Q_PROPERTY(mervane::ui::ZoomPanControl* zoomPanControl READ zoomPanControl WRITE setZoomPanControl NOTIFY
            partsChanged FINAL)
    Q_PROPERTY(mervane::ui::PicBox* mainImage READ mainImage WRITE setMainImage NOTIFY partsChanged FINAL)
    Q_PROPERTY(QQuickItem* mainBorder READ mainBorder WRITE setMainBorder NOTIFY partsChanged FINAL)
    Q_PROPERTY(mervane::ui::AutoScrollController* imageScrollViewer READ imageScrollViewer WRITE setImageScrollViewer
            NOTIFY partsChanged FINAL)
    // The rotation of the layout (degrees, clockwise) and the horizontal mirror (1 or -1).
    Q_PROPERTY(double layoutRotation READ layoutRotation NOTIFY layoutRotationChanged FINAL)
    Q_PROPERTY(double mirrorScale READ mirrorScale NOTIFY mirrorChanged FINAL)
    Q_PROPERTY(bool mirrorAnimated READ mirrorAnimated NOTIFY mirrorChanged FINAL)

public:
    static constexpr double ZoomInFactor = 1.2;
    static constexpr double ZoomOutFactor = 0.8333333333333334;
    static constexpr int MirrorMilliseconds = 200;

    explicit ImageViewer(QQuickItem* parent = nullptr);
    ~ImageViewer() override;

    // The image viewer of a main view model, or null.
    static ImageViewer* of(const MainViewModel* vm);
    // Makes the one image viewer of the main view model (ImageViewer.qml); it lives as long as the
    // view model and the main view hosts it. An existing one is returned as it is.
    static ImageViewer* create(QQmlEngine& engine, MainViewModel* vm);

    MainViewModel* mainViewModel() const;
    void setMainViewModel(MainViewModel* vm);
    ZoomPanControl* zoomPanControl() const { return m_zoomPan; }
    void setZoomPanControl(ZoomPanControl* control);
    PicBox* mainImage() const { return m_mainImage; }
    void setMainImage(PicBox* image);
    QQuickItem* mainBorder() const { return m_mainBorder; }
    void setMainBorder(QQuickItem* border);
    AutoScrollController* imageScrollViewer() const { return m_scrollViewer; }
    void setImageScrollViewer(AutoScrollController* viewer);

    double layoutRotation() const { return m_layoutRotation; }
    void setLayoutRotation(double angle);
    double mirrorScale() const { return m_mirrorScale; }
    bool mirrorAnimated() const { return m_mirrorAnimated; }
    void setMirror(double scale, bool animated);

    RotationTransformer* rotationTransformer() const { return m_transformer.get(); }

    // The zoom commands: in by 1.2, out by 1 / 1.2, around the centre.
    Q_INVOKABLE void ZoomIn();
    Q_INVOKABLE void ZoomOut();
    // A touch-pad magnify step at `position` (this view's coordinates).
    void TouchMagnifyEvent(double delta, QPointF position);
    // One line of the image scroll viewer, up or down.
    void scrollLine(bool up);
    // Nearest-neighbour or smooth drawing, as the settings say.
    Q_INVOKABLE void applyInterpolation();

Q_SIGNALS:
    void mainViewModelChanged();
    void partsChanged();
    void layoutRotationChanged();
    void mirrorChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void OnLoaded();
    void InitializeImageTransformer();
    void watchWindow(QQuickWindow* window);
    void reportContainerSize();
    // The animation plays from the file of the image on show.
    void updateAnimationFile();

    QPointer<MainViewModel> m_vm;
    QPointer<ZoomPanControl> m_zoomPan;
    QPointer<PicBox> m_mainImage;
    QPointer<QQuickItem> m_mainBorder;
    QPointer<AutoScrollController> m_scrollViewer;
    double m_layoutRotation = 0;
    double m_mirrorScale = 1;
    bool m_mirrorAnimated = false;
    std::unique_ptr<RotationTransformer> m_transformer;
    QList<QMetaObject::Connection> m_modelConnections;
};

} // namespace mervane::ui
