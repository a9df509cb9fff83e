// The printed size of an image in centimetres and inches, and its size in megapixels.
#pragma once

#include <QString>

namespace mervane::core {

struct PrintSizes
{
    // "25.4 x 16.93 Centimeters" (the unit word in the current language)
    QString PrintSizeCm;
    // "10 x 6.67 Inches"
    QString PrintSizeInch;
    // "6 MegaPixels"
    QString SizeMp;

    friend bool operator==(const PrintSizes&, const PrintSizes&) = default;
};

class PrintSizing
{
public:
    // Numbers with at most two decimals in the current locale. A resolution that is not a positive
    // finite number has no printed size: both print texts are then empty.
    static PrintSizes GetPrintSizes(int pixelWidth, int pixelHeight, double dpiX, double dpiY);

    // "0.##": at most two decimals, trailing zeros and a bare separator dropped.
    static QString formatShortNumber(double value);
};

} // namespace mervane::core
