// Pictures for the display tests: solid colours, quadrants with a marked centre, and a small
// animated GIF.
#pragma once

#include "tests/support/GifWriter.h"

#include <QImage>
#include <QPainter>

namespace mervane::test {

inline const QRgb kRed = qRgb(255, 0, 0);
inline const QRgb kGreen = qRgb(0, 255, 0);
inline const QRgb kBlue = qRgb(0, 0, 255);
inline const QRgb kYellow = qRgb(255, 255, 0);
inline const QRgb kMagenta = qRgb(255, 0, 255);
inline const QRgb kWhite = qRgb(255, 255, 255);

// Four quadrants of solid colour (red, green / blue, yellow) with a magenta centre square.
inline QImage quadrants(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, QColor(kRed));
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, QColor(kGreen));
    painter.fillRect(0, height / 2, width / 2, height - height / 2, QColor(kBlue));
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, QColor(kYellow));
    painter.fillRect(width * 2 / 5, height * 2 / 5, width / 5, height / 5, QColor(kMagenta));
    return image;
}

inline QImage solid(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// 4 x 4, two frames of 100 ms: red, then green; loops forever.
inline QByteArray redGreenGif()
{
    GifLayout layout;
    layout.width = 4;
    layout.height = 4;
    layout.globalTable = { qRgb(0, 0, 0), kRed, kGreen, kBlue };
    layout.loopCount = 0;
    for (int index : { 1, 2 }) {
        GifFrameLayout frame;
        frame.width = 4;
        frame.height = 4;
        frame.indexes = std::vector<int>(16, index);
        frame.delay = 10;
        layout.frames.push_back(frame);
    }
    return writeGif(layout);
}

} // namespace mervane::test
