// The three texts that describe the current image.
#pragma once

#include <QString>

namespace mervane::core {

struct WindowTitles
{
    // The title bar's text.
    QString Title;
    // The window's own title: the title followed by " - Mervane" (the error forms have no suffix).
    QString WindowTitle;
    // The title bar's tooltip: the title with the file name replaced by the full path.
    QString TitleTooltip;

    friend bool operator==(const WindowTitles&, const WindowTitles&) = default;
};

} // namespace mervane::core
