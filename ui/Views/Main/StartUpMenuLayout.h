// The start screen's two layouts: regular, and compact when the view is narrower than 720 or lower
// than 520.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

struct StartUpMenuLayout
{
    Q_GADGET
    QML_VALUE_TYPE(startUpMenuLayout)
    Q_PROPERTY(bool compact MEMBER compact FINAL)
    Q_PROPERTY(double logoSize MEMBER logoSize FINAL)
    Q_PROPERTY(double titleFontSize MEMBER titleFontSize FINAL)
    Q_PROPERTY(bool taglineVisible MEMBER taglineVisible FINAL)
    Q_PROPERTY(double cardPaddingX MEMBER cardPaddingX FINAL)
    Q_PROPERTY(double cardPaddingY MEMBER cardPaddingY FINAL)
    Q_PROPERTY(bool buttonsVertical MEMBER buttonsVertical FINAL)
    Q_PROPERTY(double buttonSpacing MEMBER buttonSpacing FINAL)

public:
    bool compact = false;
    double logoSize = 112;
    double titleFontSize = 34;
    bool taglineVisible = true;
    // Card padding: left and right, top and bottom.
    double cardPaddingX = 38;
    double cardPaddingY = 32;
    bool buttonsVertical = false;
    double buttonSpacing = 12;

    bool operator==(const StartUpMenuLayout&) const = default;

    static StartUpMenuLayout forSize(double width, double height);
};

} // namespace mervane::ui
