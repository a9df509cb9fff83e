// The gallery's tile list: lays the tiles out in columns (one row for the bottom strip, as many rows as
// fit for the full gallery), scrolls horizontally, and makes tile views only for the tiles on screen and
// a margin around them, reusing them as the user scrolls; a folder of 100,000 files builds a few dozen
// tiles. It tells the thumbnail loader which tiles it shows, the nearest last, so that those are made
// first and tiles scrolled past are dropped.
//
// Its own rules: a wheel turn scrolls 64 units per event (the direction reversed by the setting
// Zoom.HorizontalReverseScroll); centring a tile in the bottom strip places it by the average width of
// the visible tiles, in the full gallery it brings the tile into view; Home and End jump to the ends.
// It takes no keys (the window's key bindings act) and needs no tile to exist to know where a tile is.
// GUI thread.
#pragma once

#include "core/Gallery/GalleryLayout.h"
#include "ui/Gallery/GalleryItem.h"
#include "ui/Gallery/GalleryNavigation.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Thickness.h"

#include <QHash>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QVector>
#include <QtQml/qqmlregistration.h>

#include <limits>

namespace mervane::ui {

class GalleryService;
class GalleryTileModel;

class GalleryListBox : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(mervane::ui::MainViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged FINAL)
    Q_PROPERTY(QQmlComponent* delegate READ delegate WRITE setDelegate NOTIFY delegateChanged FINAL)
    Q_PROPERTY(double itemWidth READ itemWidth WRITE setItemWidth NOTIFY metricsChanged FINAL)
    Q_PROPERTY(double itemHeight READ itemHeight WRITE setItemHeight NOTIFY metricsChanged FINAL)
    Q_PROPERTY(mervane::ui::Thickness itemMargin READ itemMargin WRITE setItemMargin NOTIFY metricsChanged FINAL)
    // GalleryViewModel::TileStretch as its number.
    Q_PROPERTY(int stretch READ stretch WRITE setStretch NOTIFY metricsChanged FINAL)
    // Horizontal: one row; vertical: the tiles wrap into columns as high as the list.
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation NOTIFY metricsChanged FINAL)
    Q_PROPERTY(double padding READ padding WRITE setPadding NOTIFY metricsChanged FINAL)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged FINAL)
    Q_PROPERTY(double contentX READ contentX WRITE setContentX NOTIFY contentXChanged FINAL)
    Q_PROPERTY(double contentWidth READ contentWidth NOTIFY contentWidthChanged FINAL)
    // How far beyond each side of the view tiles are kept made, as a share of the view's width.
    Q_PROPERTY(double cacheMargin READ cacheMargin WRITE setCacheMargin NOTIFY cacheMarginChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
    Q_PROPERTY(int realizedCount READ realizedCount NOTIFY realizedCountChanged FINAL)
    // The tile under the pointer (its tooltip shows), or null.
    Q_PROPERTY(mervane::ui::GalleryItem* hoveredItem READ hoveredItem NOTIFY hoveredItemChanged FINAL)

public:
    explicit GalleryListBox(QQuickItem* parent = nullptr);
    ~GalleryListBox() override;

    MainViewModel* viewModel() const;
    void setViewModel(MainViewModel* vm);
    QQmlComponent* delegate() const { return m_delegate; }
    void setDelegate(QQmlComponent* delegate);
    double itemWidth() const { return m_metrics.ItemWidth; }
    void setItemWidth(double width);
    double itemHeight() const { return m_metrics.ItemHeight; }
    void setItemHeight(double height);
    Thickness itemMargin() const;
    void setItemMargin(const Thickness& margin);
    int stretch() const { return static_cast<int>(m_metrics.Stretch); }
    void setStretch(int stretch);
    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation);
    double padding() const { return m_padding; }
    void setPadding(double padding);
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);
    double contentX() const { return m_contentX; }
    void setContentX(double x);
    double contentWidth() const;
    double cacheMargin() const { return m_cacheMargin; }
    void setCacheMargin(double share);
    int count() const;
    int realizedCount() const { return static_cast<int>(m_realized.size()); }
    GalleryItem* hoveredItem() const;

    // ---- Scrolling ----
    Q_INVOKABLE void ScrollToCenterOfItem(int index);
    Q_INVOKABLE void ScrollToHome();
    Q_INVOKABLE void ScrollToEnd();
    // One view right (true) or left.
    Q_INVOKABLE void PageBy(bool right);
    // The tiles near `index` (its column and three on each side) where they are laid out.
    GalleryNavigation::Entries ItemPositionsAround(int index);
    // A laid-out tile's list item (without its margin) in the list's own coordinates.
    QRectF itemRect(int index);
    // The tiles whose list item meets the view, in order.
    QList<int> visibleIndexes();

    // ---- Rules ----
    // The wheel's step: 64 units right for a turn up, left for a turn down (a purely sideways turn counts
    // as down), the other way round when reversed.
    static double wheelStep(double verticalDelta, bool reverse);
    // The offset that centres an item whose left edge is at itemX among n visible items of average
    // width a: itemX - k * a + a / 2 with k = (n + 1) / 2 in whole numbers.
    static double centredOffset(double itemX, int visibleCount, double averageWidth);
    // Whether a rectangle (list coordinates) shows in a list of that size: strictly inside on both axes.
    static bool isVisibleIn(const QRectF& rect, const QSizeF& listSize);

    // ---- From the tiles ----
    void pressTile(GalleryItem* tile);
    void requestTileMenu(GalleryItem* tile, QPointF at);
    void tileHovered(GalleryItem* tile, bool hovered);
    // The tile menu opened for `index` has closed.
    Q_INVOKABLE void tileMenuClosed();

    // The gallery is going away.
    void detachGallery();

Q_SIGNALS:
    void viewModelChanged();
    void delegateChanged();
    void metricsChanged();
    void currentIndexChanged();
    void contentXChanged();
    void contentWidthChanged();
    void cacheMarginChanged();
    void countChanged();
    void realizedCountChanged();
    void hoveredItemChanged();
    // A tile asked for its context menu at a point of the list; `path` is its file.
    void tileMenuRequested(int index, const QString& path, double x, double y);

protected:
    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void attachModel();
    void detachModel();
    void onModelReset();
    void onRowsChanged();
    void onDataChanged(const QModelIndex& first, const QModelIndex& last);
    void metricsChangedInternally();
    double pictureWidthFor(int row) const;
    void recomputeWidths();
    void ensureLayout();
    double maxContentX();
    double verticalOffset() const;
    int anchorIndex();
    void realize();
    GalleryItem* takeTile();
    void releaseAll();
    void applyTile(GalleryItem* tile, int row);
    QPointF tilePosition(const core::GalleryLayout::Rect& cell) const;
    void requestThumbnails();
    double devicePixelRatio() const;
    bool isFullGallery() const;

    QPointer<MainViewModel> m_vm;
    QPointer<GalleryService> m_gallery;
    QPointer<GalleryTileModel> m_model;
    QPointer<QQmlComponent> m_delegate;
    core::GalleryLayout::TileMetrics m_metrics;
    Qt::Orientation m_orientation = Qt::Horizontal;
    double m_padding = 4;
    int m_currentIndex = -1;
    double m_contentX = 0;
    double m_cacheMargin = 0.5;
    core::GalleryLayout m_layout;
    bool m_widthsDirty = true;
    bool m_realizeAll = true;
    QQuickItem* m_content = nullptr;
    QHash<int, GalleryItem*> m_realized;
    QVector<GalleryItem*> m_pool;
    QPointer<GalleryItem> m_hovered;
    // The file whose tile menu is open; its tile is framed wherever it stands.
    QString m_menuPath;
    // The column of the tile that holds the view still while widths change (from the last layout).
    int m_anchorColumn = -1;
    double m_emittedContentX = 0;
    double m_emittedContentWidth = 0;
    std::pair<int, int> m_wantedRange { 0, -1 };
    std::uint32_t m_wantedHeight = 0;
};

} // namespace mervane::ui
