// Where two frames differ, as a readable text ("same" when they do not): the number of differing
// pixels and the first of them.
#pragma once

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace mervane::test {

inline std::string frameDifference(const QImage& first, const QImage& second)
{
    const QImage a = first.convertToFormat(QImage::Format_ARGB32);
    const QImage b = second.convertToFormat(QImage::Format_ARGB32);
    if (a.size() != b.size())
        return "sizes differ";
    int count = 0;
    QPoint at;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                at = QPoint(x, y);
        }
    }
    if (count == 0)
        return "same";
    return QStringLiteral("%1 pixels differ, first at %2,%3: %4 against %5")
        .arg(count)
        .arg(at.x())
        .arg(at.y())
        .arg(a.pixel(at), 8, 16)
        .arg(b.pixel(at), 8, 16)
        .toStdString();
}

// The largest difference of any channel of any pixel of two frames of one size, within the rows
// from top up to bottom (the last row when bottom is below 0).
inline int largestChannelDifference(const QImage& first, const QImage& second, int top = 0, int bottom = -1)
{
    const QImage a = first.convertToFormat(QImage::Format_RGB32);
    const QImage b = second.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int y = std::max(0, top); y < (bottom < 0 ? a.height() : std::min(bottom, a.height())); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({ largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)) });
        }
    }
    return largest;
}

} // namespace mervane::test
