// The gallery's see-through veil over the picture. While the list scrolls in the software renderer
// it shows a held copy of what it covers instead: every frame of a scroll would otherwise draw the
// window's colour, the smoothed picture and the veil again through the grid the tiles leave, and
// the raster engine hands each such see-through or smoothed draw to its thread pool and waits.
//
// The copy is taken in one frame: the veil draws nothing itself but takes the pixels the window
// holds under it once everything behind is drawn, lays the veil over them and puts the result back.
// Items in front that hide what is behind (the tiles' opaque pictures) must let it through for that
// frame (`capturing`: the view draws them at an opacity just under one, which looks the same). From
// the next frame the veil is opaque and copies the held pixels where the frame needs them, in bands
// the raster engine draws on the calling thread. Anything behind that changes while the copy is held
// stays as it was until the hold ends (a scroll lasts a moment). Where an opaque item in front hid
// part of what is behind and then moves away, that part is veiled over what the window holds for one
// frame and the copy is taken again; after two such takes in one hold the plain veil draws instead.
// A new size or colour takes the copy again. Other renderers, and pixels that are not one unit, draw
// the plain veil.
#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <memory>

namespace mervane::ui {

class GalleryBackdrop : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
    // While true the memory of a copy is kept ready (made on a worker), so taking one costs no more than
    // the copy itself.
    Q_PROPERTY(bool prepared READ isPrepared WRITE setPrepared NOTIFY preparedChanged FINAL)
    // While true a copy of the veiled picture is shown (and taken first).
    Q_PROPERTY(bool held READ isHeld WRITE setHeld NOTIFY heldChanged FINAL)
    // True for the frame the copy is taken in: items in front must not hide what is behind.
    Q_PROPERTY(bool capturing READ isCapturing NOTIFY capturingChanged FINAL)

public:
    explicit GalleryBackdrop(QQuickItem* parent = nullptr);
    ~GalleryBackdrop() override;

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    bool isPrepared() const { return m_prepared; }
    void setPrepared(bool prepared);
    bool isHeld() const { return m_held; }
    void setHeld(bool held);
    bool isCapturing() const { return m_state == State::Capturing; }
    // True while the held copy is drawn (tests).
    bool isShowingCopy() const { return m_state == State::Showing; }
    // How many copies were taken into memory already made for them (tests).
    int copiesTakenInPlace() const;

    // What the node shares with this item: the copy and how its taking went. Written by the node
    // while drawing, read on the GUI thread after the frame.
    struct Shared;

Q_SIGNALS:
    void colorChanged();
    void preparedChanged();
    void heldChanged();
    void capturingChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    enum class State { Plain, Capturing, Showing };

    void setState(State state);
    // Takes the copy again, or draws the plain veil when none can be taken here.
    void retake();
    void frameDone();
    // True where copies are drawn: the software renderer at one pixel per unit.
    bool drawsCopies() const;
    // Makes the memory for a copy of this item's size on a worker.
    void prepareBuffer();

    QColor m_color;
    bool m_prepared = false;
    bool m_held = false;
    // The memory made for the next copy, handed to the node while it is synchronised.
    QImage m_buffer;
    std::uint64_t m_bufferGeneration = 0;
    QTimer m_prepareTimer;
    State m_state = State::Plain;
    // The state the node in place was made for.
    State m_nodeState = State::Plain;
    // The next node is made anew (the copy is taken again).
    bool m_renew = false;
    int m_retakes = 0;
    // Numbers the takes: what a node reports belongs to the take it was made for.
    std::uint64_t m_take = 0;
    std::shared_ptr<Shared> m_shared;
    QMetaObject::Connection m_frameConnection;
};

} // namespace mervane::ui
