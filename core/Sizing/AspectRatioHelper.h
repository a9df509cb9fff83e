// Keeps a width box and a height box in the image's aspect ratio while the user types: typing
// into one fills in the other; a percentage ("50%") in either sets both to that share of the
// image's pixel size.
#pragma once

#include <QString>

namespace mervane::core {

class AspectRatioHelper
{
public:
    struct Boxes
    {
        QString Width;
        QString Height;

        friend bool operator==(const Boxes&, const Boxes&) = default;
    };

    // The texts both boxes should hold after the edited box (the width box when editingWidth)
    // changed. ratio is pixel width / pixel height.
    //
    // - A percentage p > 0 in the edited box: both boxes get the pixel size times p / 100 (cut to
    //   a whole number within 0..4294967295); the edited box keeps a trailing space.
    // - Otherwise, when the edited box holds a whole number, the other box gets width / ratio or
    //   height * ratio, rounded half to even, within 0..4294967295. The other box is filled in
    //   whatever it held, so an empty box never blocks typing into its partner.
    // - When the edited box holds no whole number, its last character is dropped (when it has at
    //   least two); the other box is never shortened.
    static Boxes SetAspectRatioForTextBox(const QString& widthText, const QString& heightText, bool editingWidth,
        double ratio, int pixelWidth, int pixelHeight);
};

} // namespace mervane::core
