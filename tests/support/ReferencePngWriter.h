// The yardstick the PNG encoder is measured against, in the tests and in mervane-bench: libpng
// writing the same pixels at zlib's level 6 with its usual filters (none for a palette or samples
// below 8 bits, otherwise its adaptive choice of each row's filter), in the smallest lossless colour
// type and depth the pixels allow: grey at 1, 2, 4 or 8 bits when every pixel is grey and opaque
// (a palette of 1, 2 or 4 bits instead where a grey picture has few levels off the grey scale's
// steps), a palette of 1, 2, 4 or 8 bits for an 8-bit picture of at most 256 colours (the colours
// not opaque first, for a short transparency chunk), otherwise grey or RGB with alpha only where a
// pixel is not opaque; 16 bits a sample for 16-bit formats. Its choices are made here on their own,
// not with the encoder's code.
#pragma once

#include <QByteArray>
#include <QImage>

namespace mervane::test {

class ReferencePngWriter
{
public:
    struct Output
    {
        QByteArray bytes; // empty when libpng failed
        int colourType = -1;
        int bitDepth = 0;
    };

    // `chunks` (whole chunks, as the encoder's file carries them) go right after the header.
    static Output write(const QImage& pixels, int level = 6, const QByteArray& chunks = {});
};

} // namespace mervane::test
