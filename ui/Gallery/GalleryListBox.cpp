/*
 * Shows the gallery's tile model as a sideways-scrolling list that keeps tile views just for the
 * rows near the viewport. Model, metric and scroll changes mostly set flags and call polish();
 * updatePolish() then brings the layout up to date, limits the scroll position, places the tiles
 * and asks the loader for their pictures, in that order. Tiles leaving the range go to a pool and
 * are rewritten for other rows. The scroll position m_contentX is in layout units and is shared by
 * layout, scrolling and hit geometry. Presses and menu requests come back from the tiles and are
 * resolved to a file through the model.
 */
#include "ui/Gallery/GalleryListBox.h"

#include "ui/Gallery/GalleryFunctions.h"
#include "ui/Gallery/GalleryItem.h"
#include "ui/Gallery/GalleryService.h"
#include "ui/Gallery/GalleryThumbnailLoader.h"
#include "ui/Gallery/GalleryTileModel.h"
#include "ui/Gallery/GalleryTrace.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QLoggingCategory>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace mervane::ui {
namespace {

Q_LOGGING_CATEGORY(lcGalleryList, "mervane.gallery.list", QtWarningMsg)

constexpr double kWheelStep = 64;
// Tile views kept for reuse beyond those on screen.
constexpr int kPoolLimit = 64;

} // namespace

GalleryListBox::GalleryListBox(QQuickItem* parent)
    : QQuickItem(parent)
    , m_content(new QQuickItem(this))
{
    // Tiles are also made for a margin outside the viewport, so they would be drawn over the
    // neighbours without clipping.
    setClip(true);
    m_layout.setPadding(m_padding);
}

GalleryListBox::~GalleryListBox()
{
    detachModel();
}

// ---- Properties ----

MainViewModel* GalleryListBox::viewModel() const
{
    return m_vm;
}

GalleryItem* GalleryListBox::hoveredItem() const
{
    return m_hovered;
}

// The old model and loader are disconnected while m_model and m_gallery still point to them. With
// no gallery behind the new view model, m_model stays null and the list counts 0 rows.
void GalleryListBox::setViewModel(MainViewModel* vm)
{
    if (vm == m_vm)
        return;
    detachModel();
    if (m_gallery)
        disconnect(m_gallery->thumbnails(), nullptr, this, nullptr);
    m_vm = vm;
    m_gallery = GalleryService::of(vm);
    if (m_gallery) {
        m_gallery->attachList(this);
        m_model = m_gallery->tiles();
        // The loader has forgotten what was asked for. The range { 0, -1 } stands for "nothing
        // asked", so the next requestThumbnails() sees a difference and sends the rows again.
        connect(m_gallery->thumbnails(), &GalleryThumbnailLoader::requestsDropped, this, [this] {
            m_wantedRange = { 0, -1 };
            polish();
        });
        attachModel();
    }
    Q_EMIT viewModelChanged();
}

void GalleryListBox::setDelegate(QQmlComponent* delegate)
{
    if (delegate == m_delegate)
        return;
    // Tiles on show go to the pool first, so the loop below deletes these as well as the spare
    // ones; none made by the old delegate is reused.
    releaseAll();
    for (GalleryItem* tile : std::as_const(m_pool))
        tile->deleteLater();
    m_pool.clear();
    m_delegate = delegate;
    polish();
    Q_EMIT delegateChanged();
}

void GalleryListBox::setItemWidth(double width)
{
    // NaN is accepted as a width but never equals itself, so without the second test setting NaN
    // again would lay out the whole list anew.
    if (width == m_metrics.ItemWidth || (std::isnan(width) && std::isnan(m_metrics.ItemWidth)))
        return;
    m_metrics.ItemWidth = width;
    metricsChangedInternally();
}

void GalleryListBox::setItemHeight(double height)
{
    if (height == m_metrics.ItemHeight)
        return;
    m_metrics.ItemHeight = height;
    metricsChangedInternally();
}

Thickness GalleryListBox::itemMargin() const
{
    return { m_metrics.MarginLeft, m_metrics.MarginTop, m_metrics.MarginRight, m_metrics.MarginBottom };
}

void GalleryListBox::setItemMargin(const Thickness& margin)
{
    if (margin == itemMargin())
        return;
    m_metrics.MarginLeft = margin.left;
    m_metrics.MarginTop = margin.top;
    m_metrics.MarginRight = margin.right;
    m_metrics.MarginBottom = margin.bottom;
    metricsChangedInternally();
}

void GalleryListBox::setStretch(int stretch)
{
    // Numbers outside 0 to 3 are ignored, which keeps the cast below within the range the list
    // accepts.
    if (stretch < 0 || stretch > 3 || stretch == this->stretch())
        return;
    m_metrics.Stretch = static_cast<core::ThumbnailStretch>(stretch);
    metricsChangedInternally();
}

void GalleryListBox::setOrientation(Qt::Orientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    metricsChangedInternally();
}

void GalleryListBox::setPadding(double padding)
{
    if (padding == m_padding)
        return;
    m_padding = padding;
    // The layout holds its own copy of the padding, while verticalOffset() reads m_padding; both
    // must change together.
    m_layout.setPadding(padding);
    metricsChangedInternally();
}

void GalleryListBox::metricsChangedInternally()
{
    // The widths are recomputed at the next ensureLayout(). m_realizeAll is needed as well,
    // because realize() otherwise just moves and resizes tiles that stay, leaving their old margin
    // and box size.
    m_widthsDirty = true;
    m_realizeAll = true;
    polish();
    Q_EMIT metricsChanged();
}

void GalleryListBox::setCurrentIndex(int index)
{
    if (index == m_currentIndex)
        return;
    const int old = m_currentIndex;
    m_currentIndex = index;
    // Just the two tiles concerned are touched, if they exist. A row without a tile gets its
    // selected state from applyTile() when it is scrolled in, and an index outside the list
    // selects nothing.
    if (GalleryItem* tile = m_realized.value(old))
        tile->setIsSelected(false);
    if (GalleryItem* tile = m_realized.value(index))
        tile->setIsSelected(true);
    Q_EMIT currentIndexChanged();
}

void GalleryListBox::setContentX(double x)
{
    // Infinity is how ScrollToHome() and ScrollToEnd() name the two ends; NaN fails the comparison
    // and goes to 0. With 1000 of content in a list 300 wide, plus infinity becomes 700.
    if (!std::isfinite(x))
        x = x > 0 ? maxContentX() : 0;
    x = std::clamp(x, 0.0, std::max(0.0, maxContentX()));
    if (x == m_contentX)
        return;
    m_contentX = x;
    // Recorded here so that updatePolish() does not signal the same position a second time.
    m_emittedContentX = x;
    polish();
    Q_EMIT contentXChanged();
}

double GalleryListBox::contentWidth() const
{
    return m_layout.count() > 0 ? m_layout.contentWidth() : 0.0;
}

void GalleryListBox::setCacheMargin(double share)
{
    // The margin is a share of the list's width on either side: 0.5 in a list 800 wide keeps tiles
    // for 400 more to the left and to the right.
    share = std::clamp(share, 0.0, 4.0);
    if (share == m_cacheMargin)
        return;
    m_cacheMargin = share;
    polish();
    Q_EMIT cacheMarginChanged();
}

int GalleryListBox::count() const
{
    return m_model ? m_model->count() : 0;
}

// ---- Rules ----

double GalleryListBox::wheelStep(double verticalDelta, bool reverse)
{
    // The sign alone decides the direction, the distance is fixed: a positive delta gives +64, or
    // -64 when reversed.
    const bool up = verticalDelta > 0;
    return up != reverse ? kWheelStep : -kWheelStep;
}

double GalleryListBox::centredOffset(double itemX, int visibleCount, double averageWidth)
{
    // Works with the average width instead of the real widths of the tiles between. For a tile at
    // 1000 with 5 visible tiles averaging 100, k is 3 and the offset 1000 - 300 + 50 = 750.
    const int k = (visibleCount + 1) / 2;
    return itemX - k * averageWidth + averageWidth * 0.5;
}

// A partly shown tile counts as visible; one that merely touches the edge, such as left equal to
// the list's width, does not.
bool GalleryListBox::isVisibleIn(const QRectF& rect, const QSizeF& listSize)
{
    return rect.left() < listSize.width() && rect.left() + rect.width() > 0 && rect.top() < listSize.height()
        && rect.top() + rect.height() > 0;
}

// ---- The model ----

void GalleryListBox::attachModel()
{
    if (!m_model)
        return;
    connect(m_model, &QAbstractItemModel::modelReset, this, &GalleryListBox::onModelReset);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &GalleryListBox::onRowsChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &GalleryListBox::onRowsChanged);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, &GalleryListBox::onRowsChanged);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &GalleryListBox::onDataChanged);
    // Rows already in the model sent their signals before the connection existed, so they are
    // taken in as if the model had just been reset.
    onModelReset();
}

void GalleryListBox::detachModel()
{
    releaseAll();
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = nullptr;
}

// Forgets the gallery but keeps the view model. From here on realize() makes no tiles and
// requestThumbnails() returns at once.
void GalleryListBox::detachGallery()
{
    detachModel();
    m_gallery = nullptr;
}

void GalleryListBox::onModelReset()
{
    releaseAll();
    // Written without a signal; updatePolish() compares it with m_emittedContentX and reports the
    // change.
    m_contentX = 0;
    // Without an anchor, width changes arriving before the next layout cannot shift the view.
    m_anchorColumn = -1;
    m_widthsDirty = true;
    m_wantedRange = { 0, -1 };
    polish();
    Q_EMIT countChanged();
}

void GalleryListBox::onRowsChanged()
{
    // Tiles are keyed by row, and the rows may now mean other files, so no tile can stay where it
    // is. The scroll position is kept and limited at the next layout.
    releaseAll();
    m_widthsDirty = true;
    m_wantedRange = { 0, -1 };
    polish();
    Q_EMIT countChanged();
}

void GalleryListBox::onDataChanged(const QModelIndex& first, const QModelIndex& last)
{
    if (!m_model)
        return;
    const int from = std::max(0, first.row());
    const int to = std::min(last.row(), m_model->count() - 1);
    const bool keepWidths = m_widthsDirty; // all widths are computed anew at the next layout anyway
    for (int row = from; row <= to; ++row) {
        // A tile on show that lacks its picture now (its file was written anew) is asked for again.
        if (m_realized.contains(row) && m_model->needsThumbnail(row, m_wantedHeight))
            m_wantedRange = { 0, -1 };
        // While the widths are dirty the layout may still hold the old row count, so it must not
        // be asked about this row. The column's width is read before and after the change, since
        // just the widest cell decides whether later columns move.
        if (!keepWidths) {
            const int column = m_layout.columnOf(row);
            const double before = m_layout.widestInColumn(column);
            m_layout.setCellWidth(row, core::GalleryLayout::cellWidth(m_metrics, pictureWidthFor(row)));
            // Columns left of the tile that anchors the view move it: the view moves with them.
            const double after = m_layout.widestInColumn(column);
            // Example: the anchor is in column 5 and column 2 grows from 100 to 130. The anchor's
            // cell moves right by 30, and adding 30 to the scroll position keeps it still on
            // screen.
            if (column < m_anchorColumn && before != after)
                m_contentX += after - before;
        }
        if (GalleryItem* tile = m_realized.value(row))
            applyTile(tile, row);
    }
    polish();
}

double GalleryListBox::pictureWidthFor(int row) const
{
    // Picture sizes are in device pixels and the layout is not: 300 pixels at a ratio of 1.5 are
    // 200 wide. A row without a picture passes an empty size, and boxWidth() picks the width.
    const QSizeF pixels = m_model ? m_model->pictureSizeAt(row) : QSizeF();
    return core::GalleryLayout::boxWidth(m_metrics, pixels.isEmpty() ? QSizeF() : pixels / devicePixelRatio());
}

double GalleryListBox::devicePixelRatio() const
{
    return window() ? window()->effectiveDevicePixelRatio() : 1.0;
}

bool GalleryListBox::isFullGallery() const
{
    return m_vm && m_vm->Gallery()->IsFullGalleryOpen();
}

// ---- Layout ----

void GalleryListBox::recomputeWidths()
{
    const int total = count();
    // Cells start at width 0 and are then filled one by one. This visits the whole list, which is
    // why it runs just when m_widthsDirty is set.
    m_layout.reset(total, 0);
    for (int row = 0; row < total; ++row)
        m_layout.setCellWidth(row, core::GalleryLayout::cellWidth(m_metrics, pictureWidthFor(row)));
    m_widthsDirty = false;
}

// Functions that read geometry call this themselves, so they get current values between a change
// and the next polish. Cell height and row count are refreshed at each call, because a new list
// height changes the rows without marking the widths dirty.
void GalleryListBox::ensureLayout()
{
    const double cell = core::GalleryLayout::cellHeight(m_metrics);
    m_layout.setCellHeight(cell);
    m_layout.setRows(m_orientation == Qt::Horizontal ? 1 : core::GalleryLayout::rowsFitting(height(), m_padding, cell));
    if (m_widthsDirty)
        recomputeWidths();
}

double GalleryListBox::maxContentX()
{
    ensureLayout();
    // Content narrower than the list cannot scroll: 900 in a list 1000 wide gives 0, not -100.
    return std::max(0.0, contentWidth() - width());
}

double GalleryListBox::verticalOffset() const
{
    // Centres the rows with their padding: at height 500, padding 10 and 4 rows of 100, the block
    // is 420 and the offset 40. A block taller than the list starts at 0.
    const double block = 2 * m_padding + m_layout.rows() * m_layout.cellHeight();
    return std::max(0.0, (height() - block) / 2);
}

// The tile that should hold still when widths change: the current one if any part of its cell is
// on screen, else the first tile of the column at the left edge. With 3 rows, column 7 gives index
// 21.
int GalleryListBox::anchorIndex()
{
    if (m_currentIndex >= 0 && m_currentIndex < m_layout.count()) {
        const core::GalleryLayout::Rect cell = m_layout.cellRect(m_currentIndex);
        if (cell.right() > m_contentX && cell.X < m_contentX + width())
            return m_currentIndex;
    }
    const int column = m_layout.columnAt(m_contentX);
    return column < 0 ? -1 : column * m_layout.rows();
}

QRectF GalleryListBox::itemRect(int index)
{
    ensureLayout();
    if (index < 0 || index >= m_layout.count())
        return {};
    const core::GalleryLayout::Rect cell = m_layout.cellRect(index);
    // The result is in the list's own coordinates, without the margins. A cell at 300 and 120
    // wide, with side margins of 5 and a scroll position of 200, gives x 105 and width 110.
    return { cell.X + m_metrics.MarginLeft - m_contentX, cell.Y + m_metrics.MarginTop + verticalOffset(),
        cell.Width - m_metrics.MarginLeft - m_metrics.MarginRight,
        cell.Height - m_metrics.MarginTop - m_metrics.MarginBottom };
}

QList<int> GalleryListBox::visibleIndexes()
{
    ensureLayout();
    QList<int> visible;
    const auto [first, last] = m_layout.indexRange(m_contentX, m_contentX + width());
    for (int index = first; index <= last; ++index) {
        // indexRange() works with whole cells; this drops those of which just the margin reaches
        // into view.
        if (isVisibleIn(itemRect(index), size()))
            visible.append(index);
    }
    return visible;
}

GalleryNavigation::Entries GalleryListBox::ItemPositionsAround(int index)
{
    ensureLayout();
    GalleryNavigation::Entries entries;
    if (index < 0 || index >= m_layout.count())
        return entries;
    const int column = m_layout.columnOf(index);
    const int rows = m_layout.rows();
    // Takes three columns on either side of the tile's own. In column 5 with 2 rows that is
    // indexes 4 to 17, columns 2 to 8, cut off at the ends of the list.
    const int first = std::max(0, (column - 3) * rows);
    const int last = std::min(m_layout.count() - 1, (column + 4) * rows - 1);
    for (int i = first; i <= last; ++i) {
        // Adding the scroll position back gives x in content coordinates, so the entries do not
        // depend on where the list is scrolled.
        const QRectF rect = itemRect(i).translated(m_contentX, 0);
        entries.append({ i, rect.topLeft(), rect.width(), rect.height() });
    }
    return entries;
}

// ---- Scrolling ----

void GalleryListBox::ScrollToCenterOfItem(int index)
{
    ensureLayout();
    if (index < 0 || index >= m_layout.count())
        return;
    if (isFullGallery()) {
        // The tile is brought into view with its margin.
        const core::GalleryLayout::Rect cell = m_layout.cellRect(index);
        // The list moves as little as possible, and not at all for a cell wholly in view. With the
        // view at 0 to 800, a cell from 900 to 1000 scrolls it to 200.
        if (cell.X < m_contentX)
            setContentX(cell.X);
        else if (cell.right() > m_contentX + width())
            setContentX(cell.right() - width());
        return;
    }
    // With no tile visible, as in a list without width, there is no average to work with and the
    // position stays.
    const QList<int> visible = visibleIndexes();
    if (visible.isEmpty())
        return;
    double total = 0;
    for (const int i : visible)
        total += itemRect(i).width();
    const double average = total / visible.size();
    // itemRect() has the scroll position taken off; it is added back, as centredOffset() expects a
    // place in the content.
    const double itemX = itemRect(index).x() + m_contentX - m_padding;
    setContentX(centredOffset(itemX, static_cast<int>(visible.size()), average));
}

void GalleryListBox::ScrollToHome()
{
    setContentX(-std::numeric_limits<double>::infinity());
}

void GalleryListBox::ScrollToEnd()
{
    setContentX(std::numeric_limits<double>::infinity());
}

void GalleryListBox::PageBy(bool right)
{
    setContentX(m_contentX + (right ? width() : -width()));
}

void GalleryListBox::wheelEvent(QWheelEvent* event)
{
    // Every wheel turn over the gallery is its own; the list scrolls sideways only.
    event->accept();
    // Devices that report no vertical angle are read by their pixel delta. wheelStep() uses just
    // the sign, so the two units may be mixed.
    const double delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->pixelDelta().y();
    setContentX(m_contentX + wheelStep(delta, settings::zoom().HorizontalReverseScroll));
}

// ---- Tiles ----

void GalleryListBox::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A new height can change the row count and so the cells' places; tiles that stay are written
    // anew in full.
    m_realizeAll = true;
    polish();
}

void GalleryListBox::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // pictureWidthFor() divides by this ratio, so the stored widths no longer hold.
    if (change == ItemDevicePixelRatioHasChanged)
        m_widthsDirty = true;
    if (change == ItemSceneChange && value.window && GalleryTrace::enabled()) {
        // The frames of the first seconds after the gallery was opened.
        connect(value.window, &QQuickWindow::frameSwapped, this, [] {
            const double since = GalleryTrace::sinceOpen();
            if (since >= 0 && since < 2500)
                GalleryTrace::mark("frame");
        });
    }
    if (change == ItemVisibleHasChanged || change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        polish();
}

void GalleryListBox::updatePolish()
{
    ensureLayout();
    // Repeated here because onDataChanged() and onModelReset() write m_contentX directly, and
    // because content or list may have changed size since the last scroll.
    m_contentX = std::clamp(m_contentX, 0.0, std::max(0.0, contentWidth() - width()));
    if (m_contentX != m_emittedContentX) {
        m_emittedContentX = m_contentX;
        Q_EMIT contentXChanged();
    }
    if (contentWidth() != m_emittedContentWidth) {
        m_emittedContentWidth = contentWidth();
        Q_EMIT contentWidthChanged();
    }
    // Scrolling moves this one parent item, not each tile. The rounding keeps tiles, themselves at
    // whole positions, from landing between units.
    m_content->setPosition(QPointF(-std::round(m_contentX), 0));
    realize();
    requestThumbnails();
    // Kept for onDataChanged(), which needs the anchor as it was in the last finished layout.
    const int anchor = anchorIndex();
    m_anchorColumn = anchor < 0 ? -1 : m_layout.columnOf(anchor);
}

void GalleryListBox::realize()
{
    const int before = realizedCount();
    // A hidden or empty-sized list keeps no tiles. requestThumbnails() then finds none and tells
    // the loader that nothing is wanted.
    if (!m_model || !m_delegate || !isVisible() || width() <= 0 || height() <= 0) {
        releaseAll();
        if (before != realizedCount())
            Q_EMIT realizedCountChanged();
        return;
    }
    const double margin = m_cacheMargin * width();
    // With a margin share of 0.5, a width of 800 and a position of 1000, cells from 600 to 2200
    // get tiles.
    const auto [first, last] = m_layout.indexRange(m_contentX - margin, m_contentX + width() + margin);
    // Tiles out of range are pooled before new rows are filled, so takeTile() can reuse them in
    // the same pass.
    for (auto it = m_realized.begin(); it != m_realized.end();) {
        if (it.key() >= first && it.key() <= last) {
            ++it;
            continue;
        }
        GalleryItem* tile = it.value();
        it = m_realized.erase(it);
        // The tile will next show another file, so it must not stay the hovered one.
        if (m_hovered == tile) {
            m_hovered = nullptr;
            Q_EMIT hoveredItemChanged();
        }
        tile->setVisible(false);
        m_pool.append(tile);
    }
    for (int row = first; row <= last; ++row) {
        GalleryItem* tile = m_realized.value(row);
        if (!tile) {
            tile = takeTile();
            // The delegate failed and would fail for the following rows too; the next polish tries
            // again.
            if (!tile)
                break;
            m_realized.insert(row, tile);
            applyTile(tile, row);
        } else if (m_realizeAll) {
            applyTile(tile, row);
        } else {
            // A kept tile's contents are still right, but its place may have moved when a column
            // to the left changed width.
            const core::GalleryLayout::Rect cell = m_layout.cellRect(row);
            tile->setPosition(tilePosition(cell));
            tile->setSize(QSizeF(cell.Width, cell.Height));
        }
    }
    m_realizeAll = false;
    if (!m_realized.isEmpty())
        GalleryTrace::markOnce("tiles-made");
    while (m_pool.size() > kPoolLimit)
        m_pool.takeLast()->deleteLater();
    if (before != realizedCount())
        Q_EMIT realizedCountChanged();
}

GalleryItem* GalleryListBox::takeTile()
{
    // A pooled tile still carries its previous file's values; the caller must run applyTile() on
    // it.
    if (!m_pool.isEmpty()) {
        GalleryItem* tile = m_pool.takeLast();
        tile->setVisible(true);
        return tile;
    }
    QQmlContext* context = m_delegate->creationContext() ? m_delegate->creationContext() : qmlContext(this);
    QObject* created = m_delegate->beginCreate(context);
    auto* tile = qobject_cast<GalleryItem*>(created);
    if (!tile) {
        qCWarning(lcGalleryList) << "The tile delegate must be a GalleryItem:" << m_delegate->errorString();
        if (created) {
            // A creation that was begun has to be completed even though the object is then thrown
            // away.
            m_delegate->completeCreate();
            delete created;
        }
        return nullptr;
    }
    // m_realized and m_pool hold plain pointers, so the QML engine must not collect the tile.
    // Parent and list are set before completeCreate(), so Component.onCompleted in the delegate
    // already finds them.
    QQmlEngine::setObjectOwnership(tile, QQmlEngine::CppOwnership);
    tile->setParent(this);
    tile->setParentItem(m_content);
    tile->setList(this);
    m_delegate->completeCreate();
    return tile;
}

// Hides the tiles and pools them instead of deleting them, so a reset or folder change can reuse
// them. The pool may exceed its limit until realize() trims it.
void GalleryListBox::releaseAll()
{
    if (m_hovered) {
        m_hovered = nullptr;
        Q_EMIT hoveredItemChanged();
    }
    for (GalleryItem* tile : std::as_const(m_realized)) {
        tile->setVisible(false);
        m_pool.append(tile);
    }
    m_realized.clear();
}

QPointF GalleryListBox::tilePosition(const core::GalleryLayout::Rect& cell) const
{
    // Whole pixels: a tile's contents keep their place on the pixel grid when the tile is reused for
    // another file, and drawing in software copies pictures instead of resampling them.
    return { std::round(cell.X), std::round(cell.Y + verticalOffset()) };
}

// Each value is written even if it seems unchanged, since a reused tile would otherwise show parts
// of its former file. The row must exist in both model and layout.
void GalleryListBox::applyTile(GalleryItem* tile, int row)
{
    const core::GalleryLayout::Rect cell = m_layout.cellRect(row);
    tile->setPosition(tilePosition(cell));
    tile->setSize(QSizeF(cell.Width, cell.Height));
    tile->setIndex(row);
    tile->setFileLocation(m_model->pathAt(row));
    tile->setFileName(m_model->nameAt(row));
    tile->setFileSize(m_model->fileSizeTextAt(row));
    tile->setFileDate(m_model->fileDateTextAt(row));
    tile->setThumbnail(m_model->thumbnailAt(row, true));
    tile->setState(m_model->stateAt(row));
    tile->setIsSelected(row == m_currentIndex);
    // Compared by path, not by row, so the frame follows the file when rows shift under an open
    // menu.
    tile->setIsMenuOpen(!m_menuPath.isEmpty() && tile->FileLocation() == m_menuPath);
    tile->setItemMargin(itemMargin());
    tile->setBoxWidth(cell.Width - m_metrics.MarginLeft - m_metrics.MarginRight - 2 * core::GalleryLayout::kItemFrame);
    tile->setBoxHeight(std::max(0.0, m_metrics.ItemHeight));
    tile->setStretch(stretch());
}

void GalleryListBox::requestThumbnails()
{
    if (!m_gallery || !m_model)
        return;
    const std::uint32_t height = GalleryThumbnailLoader::requestHeight(m_metrics.ItemHeight, devicePixelRatio());
    std::pair<int, int> range { 0, -1 };
    if (!m_realized.isEmpty()) {
        // The keys are not taken to be sorted, so both ends of the range are searched for.
        const auto [low, high]
            = std::minmax_element(m_realized.keyBegin(), m_realized.keyEnd(), [](int a, int b) { return a < b; });
        range = { *low, *high };
    }
    // An unchanged range and height would repeat the last request. Code that needs a repeat resets
    // m_wantedRange first.
    if (range == m_wantedRange && height == m_wantedHeight)
        return;
    m_wantedRange = range;
    m_wantedHeight = height;
    // The tiles nearest the middle of the view are asked for last: they are made first.
    QList<int> rows = m_realized.keys();
    const double middle = m_contentX + width() / 2;
    auto distance = [&](int row) {
        const core::GalleryLayout::Rect cell = m_layout.cellRect(row);
        return std::abs(cell.X + cell.Width / 2 - middle);
    };
    // Farthest first: with the middle at 450, tiles centred at 100, 400 and 900 are sent in the
    // order 900, 100, 400.
    std::sort(rows.begin(), rows.end(), [&](int a, int b) { return distance(a) > distance(b); });
    m_gallery->thumbnails()->setWanted(rows, height);
}

void GalleryListBox::pressTile(GalleryItem* tile)
{
    if (!m_vm || !m_model)
        return;
    const int index = tile->Index();
    // The file as the model holds it now, the one the user sees in the tile.
    const QString path = m_model->pathAt(index);
    if (path.isEmpty())
        return;
    // The index is set before the file is opened, so the pressed tile is already the current one
    // when PressTile() closes the full gallery.
    m_vm->Orvixer()->setIndex(index);
    GalleryFunctions::PressTile(m_vm, path);
}

void GalleryListBox::requestTileMenu(GalleryItem* tile, QPointF at)
{
    if (!m_model)
        return;
    const int index = tile->Index();
    const QString path = m_model->pathAt(index);
    if (path.isEmpty())
        return;
    // Clears the frame of an earlier menu. It also empties m_menuPath, so it has to run before the
    // new path is stored.
    tileMenuClosed();
    m_menuPath = path;
    tile->setIsMenuOpen(true);
    Q_EMIT tileMenuRequested(index, path, at.x(), at.y());
}

void GalleryListBox::tileMenuClosed()
{
    m_menuPath.clear();
    // Pooled tiles may keep the flag; applyTile() sets it anew before they are shown for another
    // row.
    for (GalleryItem* tile : std::as_const(m_realized))
        tile->setIsMenuOpen(false);
}

void GalleryListBox::tileHovered(GalleryItem* tile, bool hovered)
{
    // A leave counts just for the tile that is hovered now. If the pointer's entry into B is
    // reported before its exit from A, the late exit leaves B hovered.
    GalleryItem* now = hovered ? tile : (m_hovered == tile ? nullptr : m_hovered.data());
    if (now == m_hovered)
        return;
    m_hovered = now;
    Q_EMIT hoveredItemChanged();
}

} // namespace mervane::ui
