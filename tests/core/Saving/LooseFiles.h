// Picture files stored with room to spare, for the optimiser's tests: a smaller lossless form exists.
#pragma once

#include "tests/core/Saving/SavingFixtures.h"
#include "tests/support/GifWriter.h"

#include <QtEndian>

namespace mervane::test {

// A PNG stored without compression.
inline QByteArray loosePng(const QImage& picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setCompression(0);
    writer.write(picture);
    return png;
}

// An icon of one PNG picture, stored without compression.
inline QByteArray looseIcon(const QImage& picture)
{
    const QByteArray png = loosePng(picture);
    QByteArray ico(6 + 16, '\0');
    qToLittleEndian(quint16(1), ico.data() + 2);
    qToLittleEndian(quint16(1), ico.data() + 4);
    ico[6] = char(picture.width());
    ico[7] = char(picture.height());
    qToLittleEndian(quint16(1), ico.data() + 10);
    qToLittleEndian(quint16(32), ico.data() + 12);
    qToLittleEndian(quint32(png.size()), ico.data() + 14);
    qToLittleEndian(quint32(ico.size()), ico.data() + 18);
    return ico + png;
}

// A GIF whose codes never grow past the smallest width: an encoder that does better exists.
inline QByteArray looseGif()
{
    GifLayout layout;
    layout.width = 40;
    layout.height = 30;
    layout.globalTable = { qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255) };
    GifFrameLayout frame;
    frame.width = 40;
    frame.height = 30;
    for (int i = 0; i < 40 * 30; ++i)
        frame.indexes.push_back((i / 7) % 4);
    frame.minimumCodeSize = 2;
    frame.rawData = subBlocks(lzwEncode(frame.indexes, 2)) + QByteArray(1, '\0');
    layout.frames = { frame };
    return writeGif(layout);
}

} // namespace mervane::test
