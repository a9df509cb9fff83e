// The program's typeface: Roboto in four weights, compiled into the resources, made the
// application's default font.
#pragma once

namespace mervane::app {

class ApplicationFonts
{
public:
    // Registers the fonts and sets Roboto as the default; false when a font could not be read
    // (the system's default font stays then).
    static bool install();
};

} // namespace mervane::app
