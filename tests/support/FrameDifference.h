// Where two frames differ, as a readable text ("same" when they do not): the number of differing
// pixels and the first of them.
#pragma once

#include <QImage>
#include <QString>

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

} // namespace mervane::test
