// Middle-button auto-scroll for a scroll viewer (AutoScrollViewer.qml): a middle click records the
// press point and shows the sign there; from then on the content scrolls by itself every 16 ms, at
// a speed that grows with the pointer's distance from the press point beyond a dead zone of 20
// units, until the user clicks again, presses another button, or the viewer or its window loses
// focus. It sees presses before the content does; the middle press never reaches the content,
// other presses do.
//
// The viewer binds the scroll extent, the viewport and the scroll-bar visibilities in and applies
// the offset changes that scrollBy asks for.
#pragma once

#include "ui/ImageViewing/AutoScrollModel.h"

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class AutoScrollController : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QSizeF extent READ extent WRITE setExtent NOTIFY scrollGeometryChanged FINAL)
    Q_PROPERTY(QSizeF viewport READ viewport WRITE setViewport NOTIFY scrollGeometryChanged FINAL)
    // Their own signal: the bars they show change the viewport, which must not re-evaluate them.
    Q_PROPERTY(int verticalScrollBarVisibility READ verticalScrollBarVisibility WRITE setVerticalScrollBarVisibility
            NOTIFY scrollBarVisibilityChanged FINAL)
    Q_PROPERTY(int horizontalScrollBarVisibility READ horizontalScrollBarVisibility WRITE
            setHorizontalScrollBarVisibility NOTIFY scrollBarVisibilityChanged FINAL)
    Q_PROPERTY(bool autoScrolling READ isAutoScrolling NOTIFY autoScrollingChanged FINAL)
    // Where the sign is shown and whether it is turned for sideways scrolling.
    Q_PROPERTY(bool signVisible READ signVisible NOTIFY signChanged FINAL)
    Q_PROPERTY(double signRotation READ signRotation NOTIFY signChanged FINAL)
    Q_PROPERTY(QPointF autoScrollOrigin READ AutoScrollOrigin NOTIFY signChanged FINAL)

public:
    explicit AutoScrollController(QQuickItem* parent = nullptr);
    ~AutoScrollController() override;

    QSizeF extent() const { return m_extent; }
    void setExtent(QSizeF extent);
    QSizeF viewport() const { return m_viewport; }
    void setViewport(QSizeF viewport);
    int verticalScrollBarVisibility() const { return int(m_vertical); }
    void setVerticalScrollBarVisibility(int visibility);
    int horizontalScrollBarVisibility() const { return int(m_horizontal); }
    void setHorizontalScrollBarVisibility(int visibility);
    bool isAutoScrolling() const { return m_autoScrolling; }
    bool signVisible() const { return m_signVisible; }
    double signRotation() const { return m_signRotation; }

    // Shared by every viewer: the press point and the latest pointer position while auto-scroll runs.
    static QPointF AutoScrollOrigin();
    static QPointF AutoScrollPos();

    AutoScrollModel::Capability CanScroll() const;
    // A middle press at `position`: starts auto-scroll, or stops it when it runs.
    void StartAutoScroll(QPointF position);
    void StopAutoScroll();
    // One step at the pointer's current distance.
    Q_INVOKABLE void PerformAutoScroll();
    // One line up or down (keyboard scrolling).
    Q_INVOKABLE void lineUp();
    Q_INVOKABLE void lineDown();

Q_SIGNALS:
    void scrollGeometryChanged();
    void scrollBarVisibilityChanged();
    void autoScrollingChanged();
    void signChanged();
    // The viewer moves its offset by (dx, dy), kept within its range.
    void scrollBy(double dx, double dy);

protected:
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // The event's pointer in this item's coordinates.
    QPointF positionOf(const QSinglePointEvent* event) const;
    // True when the press was taken (a middle press).
    bool handlePress(QPointF position, Qt::MouseButton button);
    void pointerMoved(QPointF position);
    void setAutoScrolling(bool on);
    void updateSign();

    QSizeF m_extent;
    QSizeF m_viewport;
    AutoScrollModel::ScrollBarVisibility m_vertical = AutoScrollModel::ScrollBarVisibility::Auto;
    AutoScrollModel::ScrollBarVisibility m_horizontal = AutoScrollModel::ScrollBarVisibility::Auto;
    bool m_autoScrolling = false;
    bool m_signVisible = false;
    double m_signRotation = 0;
    QTimer m_timer;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_windowActive;
};

} // namespace mervane::ui
