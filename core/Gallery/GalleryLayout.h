// Where the gallery's tiles stand: columns of `rows` tiles each, filled top to bottom and left to
// right, as wide as their widest tile, after a padding; one row for the bottom strip, as many rows as
// fit for the full gallery. Every tile has the same height; widths follow the pictures.
//
// Sizes are device-independent pixels. A tile's cell is its list item (one-pixel frame) with the
// item margin around it; the item holds the picture box (two-pixel frame) whose height is the item
// height. Positions are computed for every tile from the widths alone, so the list needs no tile to
// exist to know where any tile is. Column offsets are rebuilt lazily from the first changed column.
#pragma once

#include "core/Config/Rules/StretchModeResolver.h"

#include <QSizeF>

#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

namespace mervane::core {

class GalleryLayout
{
public:
    static constexpr double kItemFrame = 1;
    static constexpr double kPictureFrame = 2;
    static constexpr double kMinBoxWidth = 25;
    // Width to height of a picture not known yet: the common 3:2 of photographs.
    static constexpr double kUnknownAspect = 1.5;

    struct TileMetrics
    {
        // A number: every box is this wide; not a number: each box is as wide as its picture needs.
        double ItemWidth = std::numeric_limits<double>::quiet_NaN();
        double ItemHeight = 0;
        ThumbnailStretch Stretch = ThumbnailStretch::Uniform;
        double MarginLeft = 0;
        double MarginTop = 0;
        double MarginRight = 0;
        double MarginBottom = 0;
        friend bool operator==(const TileMetrics&, const TileMetrics&) = default;
    };

    struct Rect
    {
        double X = 0;
        double Y = 0;
        double Width = 0;
        double Height = 0;
        double right() const { return X + Width; }
        double bottom() const { return Y + Height; }
        friend bool operator==(const Rect&, const Rect&) = default;
    };

    // The picture box's width; `picture` is the picture's size, empty when not known yet.
    static double boxWidth(const TileMetrics& metrics, QSizeF picture);
    static double cellWidth(const TileMetrics& metrics, double boxWidth);
    static double cellHeight(const TileMetrics& metrics);
    // How many rows fit into a list of that height (at least one).
    static int rowsFitting(double listHeight, double padding, double cellHeight);

    void reset(int count, double cellWidth);
    void setCellWidth(int index, double width);
    void insert(int index, double width);
    void remove(int index);
    void setRows(int rows);
    void setCellHeight(double height);
    void setPadding(double padding);

    int count() const { return static_cast<int>(m_widths.size()); }
    int rows() const { return m_rows; }
    int columns() const;
    double padding() const { return m_padding; }
    double cellHeight() const { return m_cellHeight; }
    double cellWidthAt(int index) const;
    double contentWidth() const;

    int columnOf(int index) const { return index / m_rows; }
    double columnX(int column) const;
    double columnWidth(int column) const;
    // The widest cell of a column, read from the cells themselves (no offsets are rebuilt).
    double widestInColumn(int column) const;
    // The cell of a tile (content coordinates).
    Rect cellRect(int index) const;
    // The column that holds x, clamped to the columns there are; -1 without tiles.
    int columnAt(double x) const;
    // The first and last tile of the columns that meet [left, right); first > last when none.
    std::pair<int, int> indexRange(double left, double right) const;

private:
    void touch(int index);
    void ensure() const;

    std::vector<float> m_widths;
    int m_rows = 1;
    double m_cellHeight = 0;
    double m_padding = 0;
    // Left edge of each column, and one past the last: m_columnX[c + 1] - m_columnX[c] is its width.
    mutable std::vector<double> m_columnX;
    // Columns from this one on need their offsets again.
    mutable std::size_t m_dirtyFrom = 0;
};

} // namespace mervane::core
