// The appearance page's choices: the theme list (0 dark, 1 light, 2 glass; the glass theme shows
// whatever the Dark setting says), the accent colour (a colour-theme index) and the image area's
// background (a background index). Each choice is applied to the running program at once and kept in
// the settings record, which the next save writes; the page itself saves nothing. The three indices are
// read from the settings, so a change made elsewhere (the change-background command) moves the page's
// ring too. GUI thread only.
#pragma once

#include "ui/Views/Config/SettingsPage.h"

#include <QBrush>
#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class AppearanceSettingsPage : public mervane::ui::SettingsPage
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int themeIndex READ themeIndex NOTIFY themeIndexChanged FINAL)
    // The ColorTheme setting; an index without a button (1, or above 12) rings no button.
    Q_PROPERTY(int accentIndex READ accentIndex NOTIFY accentIndexChanged FINAL)
    Q_PROPERTY(int backgroundIndex READ backgroundIndex NOTIFY backgroundIndexChanged FINAL)

public:
    explicit AppearanceSettingsPage(QObject* parent = nullptr);

    int themeIndex() const;
    int accentIndex() const;
    int backgroundIndex() const;

    Q_INVOKABLE void chooseTheme(int index);
    Q_INVOKABLE void chooseAccent(int colorTheme);
    Q_INVOKABLE void chooseBackground(int index);

    // The colour an accent button shows.
    Q_INVOKABLE static QColor accentColor(int colorTheme);
    // What a background button shows: the background of its index, the checkerboards with smaller
    // tiles.
    Q_INVOKABLE static QBrush backgroundPreview(int index);

Q_SIGNALS:
    void themeIndexChanged();
    void accentIndexChanged();
    void backgroundIndexChanged();
};

} // namespace mervane::ui
