// Draws the current image: a bitmap, a vector document rendered by librsvg at the size it is shown
// at, an animated GIF or WebP (its first frame, with the animation played over it), or two
// bitmaps side by side. It stretches what it draws to its own box on each axis: the layout around
// it gives it a box of the image's proportions.
//
// Each picture becomes textures once: the picture itself, or, while it is drawn below half size, a
// smooth copy made on a worker at about the shown size (so reduced images stay free of aliasing
// without per-frame work). A source that is a display copy (a picture scaled to the screen when it
// was decoded) is drawn as it is; shown larger than it holds pixels for, the control asks for the
// full picture (morePixelsWanted). A picture larger than the GPU's largest texture is cut into tiles. The
// shown size follows displayZoom (the zoom around the control) after the zoom has settled; while
// zooming only the transform above it changes. Vector documents are parsed and rendered only on a
// worker, never while laying out or drawing.
//
// Pictures are shared QImage values: a cache that drops an image never frees what is drawn here.
#pragma once

#include "core/Imaging/ImageType.h"
#include "core/Infrastructure/Property.h"
#include "ui/ImageViewing/PicBoxPlan.h"

#include <QImage>
#include <QQuickItem>
#include <QSizeF>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace mervane::core {
class IGifInstance;
}

namespace mervane::ui {

class AnimatedImageItem;

class PicBox : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    // A QImage (bitmap, or an animation's first frame) or a QString holding an SVG document.
    Q_PROPERTY(QVariant source READ Source WRITE setSource NOTIFY SourceChanged FINAL)
    // The second bitmap side by side.
    Q_PROPERTY(
        QVariant secondarySource READ SecondarySource WRITE setSecondarySource NOTIFY SecondarySourceChanged FINAL)
    // The second image's width side by side, in this control's units.
    Q_PROPERTY(double secondaryImageWidth READ SecondaryImageWidth WRITE setSecondaryImageWidth NOTIFY
            SecondaryImageWidthChanged FINAL)
    Q_PROPERTY(
        mervane::core::ImageKind::ImageType imageType READ ImageType WRITE setImageType NOTIFY ImageTypeChanged FINAL)
    // The file of an animated image; the animation plays only while this is set and the type is animated.
    Q_PROPERTY(QString animationFilePath READ AnimationFilePath WRITE setAnimationFilePath NOTIFY
            AnimationFilePathChanged FINAL)
    // Draw the two sources side by side.
    Q_PROPERTY(bool showSideBySide READ showSideBySide WRITE setShowSideBySide NOTIFY showSideBySideChanged FINAL)
    // The scale applied around this control (the zoom); the picture is prepared for it once it settles.
    Q_PROPERTY(double displayZoom READ displayZoom WRITE setDisplayZoom NOTIFY displayZoomChanged FINAL)
    // The translation applied around this control (the pan); the picture is prepared again only once
    // both the zoom and the pan have rested.
    Q_PROPERTY(QPointF displayOffset READ displayOffset WRITE setDisplayOffset NOTIFY displayOffsetChanged FINAL)
    // Where to draw while this control has no area of its own (the main view's size).
    Q_PROPERTY(QSizeF fallbackViewportSize READ fallbackViewportSize WRITE setFallbackViewportSize NOTIFY
            fallbackViewportSizeChanged FINAL)
    // The largest texture side to use; 0 uses the GPU's limit.
    Q_PROPERTY(int maxTextureSize READ maxTextureSize WRITE setMaxTextureSize NOTIFY maxTextureSizeChanged FINAL)
    // False while the control is out of sight (a hidden panel): pictures are prepared once it is shown.
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged FINAL)
    // True while an animation player is attached and running.
    Q_PROPERTY(bool animating READ isAnimating NOTIFY animatingChanged FINAL)
    // The pixel size of the whole picture the source shows: larger than the source's own when the
    // source is a display copy. Empty: the source's own.
    Q_PROPERTY(QSizeF fullSize READ fullSize WRITE setFullSize NOTIFY fullSizeChanged FINAL)

public:
    explicit PicBox(QQuickItem* parent = nullptr);
    ~PicBox() override;

    const QVariant& Source() const { return m_source; }
    void setSource(const QVariant& source);
    const QVariant& SecondarySource() const { return m_secondarySource; }
    void setSecondarySource(const QVariant& source);
    double SecondaryImageWidth() const { return m_secondaryImageWidth; }
    void setSecondaryImageWidth(double width);
    core::ImageType ImageType() const { return m_imageType; }
    void setImageType(core::ImageType type);
    const QString& AnimationFilePath() const { return m_animationFilePath; }
    void setAnimationFilePath(const QString& path);

    bool showSideBySide() const { return m_showSideBySide; }
    void setShowSideBySide(bool on);
    double displayZoom() const { return m_displayZoom; }
    void setDisplayZoom(double zoom);
    QPointF displayOffset() const { return m_displayOffset; }
    void setDisplayOffset(QPointF offset);
    QSizeF fallbackViewportSize() const { return m_fallbackViewportSize; }
    void setFallbackViewportSize(QSizeF size);
    int maxTextureSize() const { return m_maxTextureSize; }
    bool isActive() const { return m_active; }
    void setActive(bool active);
    void setMaxTextureSize(int size);
    bool isAnimating() const;
    QSizeF fullSize() const { return m_fullSize; }
    void setFullSize(QSizeF size);

    // The size of the shown picture: the bitmap's pixels, the document's box; 0 x 0 without one.
    QSizeF GetImageSize() const;

    // What a type change does: a bitmap or animated type keeps only a bitmap source; leaving the
    // animated types releases the player.
    void UpdateSource(core::ImageType type);

    // The plan drawn for the first or second picture (tests and the previewer).
    const std::optional<PicBoxPlan>& plan(int slot) const { return m_slots[slot].plan; }
    // True while a worker prepares a picture.
    bool isPreparing() const;

    // The largest texture side this control cuts pictures to.
    int effectiveMaxTextureSize() const;

Q_SIGNALS:
    void SourceChanged();
    void SecondarySourceChanged();
    void SecondaryImageWidthChanged();
    void ImageTypeChanged();
    void AnimationFilePathChanged();
    void showSideBySideChanged();
    void displayZoomChanged();
    void displayOffsetChanged();
    void fallbackViewportSizeChanged();
    void maxTextureSizeChanged();
    void activeChanged();
    void animatingChanged();
    // A prepared picture was taken into use.
    void planChanged();
    void fullSizeChanged();
    // The source is a display copy shown larger than it holds pixels for: the full picture is wanted.
    // Once per source.
    void morePixelsWanted();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // What a plan was prepared for; a request equal to the plan in place is not repeated.
    struct Request
    {
        std::uint64_t sourceKey = 0;
        double scale = 0;
        QSize svgTarget;
        int maxTextureSide = 0;
        friend bool operator==(const Request&, const Request&) = default;
    };

    struct Slot
    {
        std::optional<PicBoxPlan> plan;
        std::optional<Request> planRequest;
        std::optional<Request> pendingRequest;
        std::uint64_t generation = 0;
    };

    void sourcesChanged();
    void scheduleSettledPlan();
    void planSlot(int slot, const QImage& image, const QString& svg, QSizeF shownSize);
    void startWorker(int slot, const Request& request, const QImage& image, const QString& svg);
    void takePlan(int slot, std::uint64_t generation, const Request& request, std::optional<PicBoxPlan> plan);
    void clearSlot(int slot);
    void askForMorePixels(const QImage& image, QSizeF shown);
    QSizeF shownSizeOf(int slot) const;
    QRectF viewport() const;

    void CleanupResources();
    void updateAnimation();
    void takePlayer(std::uint64_t generation, std::shared_ptr<core::IGifInstance> player);
    void placeAnimation();

    QImage bitmapOf(const QVariant& value) const;
    // Side by side with a second picture; without one (the last picture of a folder, no looping) the
    // first is shown alone.
    bool showsPair() const;

    QVariant m_source;
    QVariant m_secondarySource;
    double m_secondaryImageWidth = 0;
    core::ImageType m_imageType = core::ImageType::Invalid;
    QString m_animationFilePath;
    bool m_showSideBySide = false;
    double m_displayZoom = 1.0;
    QPointF m_displayOffset;
    QSizeF m_fallbackViewportSize;
    int m_maxTextureSize = 0;
    bool m_active = true;
    QSizeF m_fullSize;
    // The source the full picture was last asked for.
    std::uint64_t m_morePixelsAskedFor = 0;

    Slot m_slots[2];
    QTimer m_settleTimer;
    // Changes of the source, the type and the file in one turn of the event loop make one player.
    QTimer m_animationTimer;
    int m_workers = 0;

    AnimatedImageItem* m_animation = nullptr;
    QString m_animationKey;
    std::uint64_t m_animationGeneration = 0;
};

} // namespace mervane::ui
