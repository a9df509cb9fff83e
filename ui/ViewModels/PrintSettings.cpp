/*
 * Holds the choices of one print job as separate notifying properties and converts them to and
 * from a plain PrintOptions record. Changes that affect the page are also gathered into the single
 * signal layoutChanged, so a preview needs only one connection.
 */
#include "ui/ViewModels/PrintSettings.h"

#include <cmath>
#include <limits>

namespace mervane::ui {

PrintSettings::PrintSettings(QObject* parent)
    : QObject(parent)
{
    for (auto signal :
        { &PrintSettings::PaperSizeChanged, &PrintSettings::OrientationChanged, &PrintSettings::ScaleModeChanged,
            &PrintSettings::ColorModeChanged, &PrintSettings::MarginTopChanged, &PrintSettings::MarginBottomChanged,
            &PrintSettings::MarginLeftChanged, &PrintSettings::MarginRightChanged }) {
        connect(this, signal, this, &PrintSettings::layoutChanged);
    }
}

// The values are matched to the fields of PrintOptions by position. Most are plain ints, so the
// compiler would not notice two swapped ones.
PrintOptions PrintSettings::options() const
{
    return { PrinterName(), PaperSize(), Orientation(), ScaleMode(), ColorMode(), Copies(), MarginTop(), MarginBottom(),
        MarginLeft(), MarginRight() };
}

// The setters run one after another, so a listener may see a mix of old and new options until the
// last has run.
void PrintSettings::setOptions(const PrintOptions& options)
{
    setPrinterName(options.PrinterName);
    setPaperSize(options.PaperSize);
    setOrientation(options.Orientation);
    setScaleMode(options.ScaleMode);
    setColorMode(options.ColorMode);
    setCopies(options.Copies);
    setMarginTop(options.MarginTop);
    setMarginBottom(options.MarginBottom);
    setMarginLeft(options.MarginLeft);
    setMarginRight(options.MarginRight);
}

// For example, 100 gives 25.4 and so 25, and 75 gives 19.05 and so 19.
int PrintSettings::HundredthsInchToMm(int hundredths)
{
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const double mm = std::nearbyint(double(hundredths) * 0.254);
    if (mm >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(mm);
}

} // namespace mervane::ui
