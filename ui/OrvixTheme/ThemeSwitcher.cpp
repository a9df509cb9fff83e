/*
 * Forwards QML calls to the theme and colour managers and holds no state of its own. Choices and
 * colour indexes are passed on unchecked, as plain integers.
 */
#include "ThemeSwitcher.h"

#include "ui/OrvixTheme/ColorManager.h"
#include "ui/OrvixTheme/ThemeManager.h"

namespace mervane::ui {

ThemeSwitcher::ThemeSwitcher(QObject* parent)
    : QObject(parent)
{ }

void ThemeSwitcher::setTheme(int choice)
{
    ThemeManager::SetTheme(choice);
}

void ThemeSwitcher::setAccentColors(int colorTheme)
{
    ColorManager::UpdateAccentColors(colorTheme);
}

QColor ThemeSwitcher::accentColor(int colorTheme) const
{
    return ColorManager::GetColor(colorTheme);
}

} // namespace mervane::ui
