// The application's Qt palette made from the theme's colours, and kept so: what draws from a palette
// rather than from the theme (Qt's own Quick file and folder dialogs, shown where the desktop offers
// no native one, and the controls our style leaves to Qt's defaults inside them) takes the current
// theme's colours, dark or light, and follows each change of the theme.
#pragma once

#include <QObject>
#include <QPalette>

namespace mervane::ui {

class Theme;

class ApplicationPalette : public QObject
{
    Q_OBJECT

public:
    // Applies the palette of `theme` to the application now and after each change of the theme.
    explicit ApplicationPalette(Theme* theme);

    // The palette for the theme as it is now: opaque colours (a dialog lies over other content).
    static QPalette from(const Theme& theme);

private:
    void apply();

    Theme* m_theme;
    bool m_pending = false;
};

} // namespace mervane::ui
