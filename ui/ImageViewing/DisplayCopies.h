// The screen that decoded pictures get their display copies for.
//
// A decoded picture larger than the screen also gets a smaller copy (core::DisplayCopy), made on the
// decoding worker right after the decode; the image drawing control draws that copy as it is, so a
// picture is ready to draw the moment it is chosen, and the preload cache keeps many copies for the
// memory of one full picture. The size here is the screen the drawing control shows pictures on, in
// device pixels; the start-up sets it before the first decode and the control keeps it current. Any
// thread.
#pragma once

#include <QSizeF>

namespace mervane::ui {

class DisplayCopies
{
public:
    // The largest texture side assumed until the first frame has asked the GPU; every current GPU
    // offers at least this.
    static constexpr int AssumedMaxTextureSide = 8192;

    // The size, in device pixels, of the screen pictures are shown on (empty: no copies are made).
    static void setShownSize(QSizeF shown);
    static QSizeF shownSize();

    // The scale the control draws `pictureSize` at for a shown size: 1 for the picture itself.
    static double copyScaleFor(QSizeF pictureSize, QSizeF shown);

    // Forgets the size (tests, the program's end).
    static void clear();
};

} // namespace mervane::ui
