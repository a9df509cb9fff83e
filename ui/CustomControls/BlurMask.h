// A frosted-glass backdrop: draws, inside its own rectangle, a blurred copy of what the source item
// draws there (the drop overlay lays one over the window's content).
//
// The source is grabbed whenever the mask's place, size, radius or source changes (refresh() asks
// again, for a source whose drawing changed), blurred on a worker and drawn as one texture. The
// source must not contain the mask. BlurEnabled false draws nothing, so what lies behind shows
// through unchanged. QML sets them as blurEnabled and blurRadius (QML names start in lower case).
#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class BlurMask : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool blurEnabled READ BlurEnabled WRITE setBlurEnabled NOTIFY BlurEnabledChanged FINAL)
    // The blur's standard deviation, the same on both axes.
    Q_PROPERTY(double blurRadius READ BlurRadius WRITE setBlurRadius NOTIFY BlurRadiusChanged FINAL)
    Q_PROPERTY(QQuickItem* source READ source WRITE setSource NOTIFY sourceChanged FINAL)
    // A blurred picture is ready to be drawn.
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY contentChanged FINAL)

public:
    explicit BlurMask(QQuickItem* parent = nullptr);

    bool BlurEnabled() const { return m_enabled; }
    void setBlurEnabled(bool enabled);
    double BlurRadius() const { return m_radius; }
    void setBlurRadius(double radius);
    QQuickItem* source() const { return m_source; }
    void setSource(QQuickItem* source);
    bool hasContent() const { return !m_blurred.isNull(); }
    QImage content() const { return m_blurred; }

    Q_INVOKABLE void refresh();

    // A Gaussian-like blur (three box blurs) of standard deviation sigma; the picture itself for a
    // sigma below 0.5.
    static QImage blurred(const QImage& picture, double sigma);

Q_SIGNALS:
    void BlurEnabledChanged();
    void BlurRadiusChanged();
    void sourceChanged();
    void contentChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void scheduleRefresh();
    void setContent(const QImage& image);

    bool m_enabled = true;
    double m_radius = 3;
    QPointer<QQuickItem> m_source;
    QImage m_blurred;
    bool m_refreshQueued = false;
    bool m_textureStale = true;
    quint64 m_generation = 0;
};

} // namespace mervane::ui
