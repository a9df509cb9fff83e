/*
 * Places gallery cells in columns filled from top to bottom, each column as wide as its widest
 * cell. Edits only store cell widths and lower a mark to the first column they affect; queries
 * that need horizontal positions call ensure(), which rebuilds the running column offsets from
 * that mark on. These const queries therefore write shared state without a lock, so calls from
 * several threads must be serialised by the caller.
 */
#include "core/Gallery/GalleryLayout.h"

#include "core/Gallery/StretchScaling.h"

#include <algorithm>
#include <cmath>

namespace mervane::core {

double GalleryLayout::boxWidth(const TileMetrics& metrics, QSizeF picture)
{
    // A finite ItemWidth settles the box whatever the picture; otherwise the width follows from
    // the picture's shape at the given height.
    if (std::isfinite(metrics.ItemWidth))
        return std::max(metrics.ItemWidth, kMinBoxWidth);
    const double inner = std::max(0.0, metrics.ItemHeight - 2 * kPictureFrame);
    if (picture.isEmpty())
        picture = QSizeF(inner * kUnknownAspect, inner);
    const double infinite = std::numeric_limits<double>::infinity();
    const double width = StretchScaling::sizeIn(QSizeF(infinite, inner), picture, metrics.Stretch).width();
    // A width that is not finite counts as 0, which leaves the two frames or the minimum width,
    // whichever is larger.
    return std::max(kMinBoxWidth, (std::isfinite(width) ? width : 0) + 2 * kPictureFrame);
}

double GalleryLayout::cellWidth(const TileMetrics& metrics, double boxWidth)
{
    return metrics.MarginLeft + 2 * kItemFrame + boxWidth + metrics.MarginRight;
}

double GalleryLayout::cellHeight(const TileMetrics& metrics)
{
    return metrics.MarginTop + 2 * kItemFrame + std::max(0.0, metrics.ItemHeight) + metrics.MarginBottom;
}

int GalleryLayout::rowsFitting(double listHeight, double padding, double cellHeight)
{
    if (!(cellHeight > 0) || !std::isfinite(listHeight))
        return 1;
    // A height of 500 with padding 10 and cells of 150 gives 480 / 150 = 3.2, so 3 rows.
    const double rows = std::floor((listHeight - 2 * padding) / cellHeight);
    return rows >= 1 ? static_cast<int>(std::min(rows, 100000.0)) : 1;
}

void GalleryLayout::reset(int count, double cellWidth)
{
    m_widths.assign(static_cast<std::size_t>(std::max(0, count)), static_cast<float>(cellWidth));
    m_dirtyFrom = 0;
}

void GalleryLayout::touch(int index)
{
    // Offsets up to the start of the item's column stay valid: with 3 rows, index 7 marks column
    // 2. That also covers insert and remove, which shift only the items from the index on.
    m_dirtyFrom = std::min(m_dirtyFrom, static_cast<std::size_t>(std::max(0, index) / m_rows));
}

void GalleryLayout::setCellWidth(int index, double width)
{
    // Compared as float, the stored type: a double such as 0.1 would differ from its own stored
    // copy and mark the offsets stale each time.
    if (index < 0 || index >= count() || m_widths[static_cast<std::size_t>(index)] == static_cast<float>(width))
        return;
    m_widths[static_cast<std::size_t>(index)] = static_cast<float>(width);
    touch(index);
}

void GalleryLayout::insert(int index, double width)
{
    index = std::clamp(index, 0, count());
    m_widths.insert(m_widths.begin() + index, static_cast<float>(width));
    touch(index);
}

void GalleryLayout::remove(int index)
{
    if (index < 0 || index >= count())
        return;
    m_widths.erase(m_widths.begin() + index);
    touch(index);
}

void GalleryLayout::setRows(int rows)
{
    rows = std::max(1, rows);
    if (rows == m_rows)
        return;
    m_rows = rows;
    m_dirtyFrom = 0;
}

void GalleryLayout::setCellHeight(double height)
{
    m_cellHeight = std::max(0.0, height);
}

void GalleryLayout::setPadding(double padding)
{
    if (padding == m_padding)
        return;
    m_padding = padding;
    m_dirtyFrom = 0;
}

int GalleryLayout::columns() const
{
    return (count() + m_rows - 1) / m_rows;
}

double GalleryLayout::cellWidthAt(int index) const
{
    return index >= 0 && index < count() ? m_widths[static_cast<std::size_t>(index)] : 0.0;
}

void GalleryLayout::ensure() const
{
    // One offset per column plus the right edge of the last, so even an empty list has an entry
    // for front() and back().
    const std::size_t wanted = static_cast<std::size_t>(columns()) + 1;
    if (m_columnX.size() != wanted) {
        // Offsets of a longer list start where the old one ended.
        m_dirtyFrom = std::min(m_dirtyFrom, m_columnX.empty() ? std::size_t(0) : m_columnX.size() - 1);
        m_columnX.resize(wanted);
    }
    if (m_dirtyFrom >= wanted)
        return;
    std::size_t column = std::min(m_dirtyFrom, wanted - 1);
    if (column == 0)
        m_columnX[0] = m_padding;
    const std::size_t rows = static_cast<std::size_t>(m_rows);
    for (; column + 1 < wanted; ++column) {
        const std::size_t first = column * rows;
        const std::size_t last = std::min(first + rows, m_widths.size());
        float widest = 0;
        for (std::size_t i = first; i < last; ++i)
            widest = std::max(widest, m_widths[i]);
        m_columnX[column + 1] = m_columnX[column] + widest;
    }
    m_dirtyFrom = wanted;
}

double GalleryLayout::contentWidth() const
{
    ensure();
    return m_columnX.back() + m_padding;
}

double GalleryLayout::columnX(int column) const
{
    ensure();
    return m_columnX[static_cast<std::size_t>(std::clamp(column, 0, columns()))];
}

double GalleryLayout::columnWidth(int column) const
{
    if (column < 0 || column >= columns())
        return 0;
    ensure();
    return m_columnX[static_cast<std::size_t>(column) + 1] - m_columnX[static_cast<std::size_t>(column)];
}

double GalleryLayout::widestInColumn(int column) const
{
    if (column < 0 || column >= columns())
        return 0;
    const std::size_t first = static_cast<std::size_t>(column) * static_cast<std::size_t>(m_rows);
    const std::size_t last = std::min(first + static_cast<std::size_t>(m_rows), m_widths.size());
    float widest = 0;
    for (std::size_t i = first; i < last; ++i)
        widest = std::max(widest, m_widths[i]);
    return widest;
}

GalleryLayout::Rect GalleryLayout::cellRect(int index) const
{
    if (index < 0 || index >= count())
        return {};
    const int column = index / m_rows;
    const int row = index % m_rows;
    // Items run down a column first: with 3 rows, index 7 is column 2, row 1. The width is the
    // cell's own and may be less than the column's.
    return { columnX(column), m_padding + row * m_cellHeight, cellWidthAt(index), m_cellHeight };
}

int GalleryLayout::columnAt(double x) const
{
    const int total = columns();
    if (total == 0)
        return -1;
    ensure();
    // Finds the first column start beyond x and steps back one, so an x exactly on a start belongs
    // to that column. The final right edge is left out of the search.
    const auto it = std::upper_bound(m_columnX.begin(), m_columnX.end() - 1, x);
    const int column = static_cast<int>(it - m_columnX.begin()) - 1;
    return std::clamp(column, 0, total - 1);
}

std::pair<int, int> GalleryLayout::indexRange(double left, double right) const
{
    const int total = columns();
    if (total == 0 || !(right > left))
        return { 0, -1 };
    ensure();
    if (right <= m_columnX.front() || left >= m_columnX.back())
        return { 0, -1 };
    const int first = columnAt(left);
    int last = columnAt(right);
    // The right bound is exclusive: with columns starting at 10 and 110, the range 10 to 110 drops
    // column 1 and, with 3 full rows, gives 0 to 2.
    if (last > first && m_columnX[static_cast<std::size_t>(last)] >= right)
        --last;
    return { first * m_rows, std::min(count() - 1, (last + 1) * m_rows - 1) };
}

} // namespace mervane::core
