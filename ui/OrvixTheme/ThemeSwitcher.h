// The theme switch as QML reaches it: the appearance page's theme list and accent buttons.
//
//     ThemeSwitcher.setTheme(ThemeSwitcher.Light)   // Dark, Light, Glass
//     ThemeSwitcher.setAccentColors(10)             // a colour-theme index
//     ThemeSwitcher.accentColor(10)                 // the colour of an accent button
//
// The settings change in memory; whoever calls saves them.
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace mervane::ui {

class ThemeSwitcher : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Choice { Dark = 0, Light = 1, Glass = 2 };
    Q_ENUM(Choice)

    explicit ThemeSwitcher(QObject* parent = nullptr);

    Q_INVOKABLE void setTheme(int choice);
    Q_INVOKABLE void setAccentColors(int colorTheme);
    Q_INVOKABLE QColor accentColor(int colorTheme) const;
};

} // namespace mervane::ui
