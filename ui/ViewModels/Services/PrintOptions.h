// The options of one print job as a plain value: what the print dialog's settings hold, copied for the
// print job and the preview, which may run off the GUI thread; and what a printer starts a job with.
#pragma once

#include <QString>

namespace mervane::ui {

struct PrintOptions
{
    QString PrinterName;
    QString PaperSize;
    int Orientation = 0; // 0 portrait, 1 landscape
    int ScaleMode = 0; // 0 Fit, 1 Fill, 2 Stretch, 3 Center
    int ColorMode = 0; // 0 Auto, 1 Color, 2 black and white
    int Copies = 1;
    int MarginTop = 0; // millimetres
    int MarginBottom = 0;
    int MarginLeft = 0;
    int MarginRight = 0;

    friend bool operator==(const PrintOptions&, const PrintOptions&) = default;
};

// A printer's default paper (by name), orientation and colour.
struct PrinterDefaults
{
    QString PaperName;
    bool Landscape = false;
    bool IsColor = true;
};

} // namespace mervane::ui
