// The look of a button in each state: its own colours at rest, and what its pointer-over class,
// the pressed and active states and the focus class make of them. A button binds its background,
// border and content colour to the shown* properties; palette values follow theme changes.
//
// hoverClass (one of the looks under the pointer, StyleClass.hover):
//   Hover              accent background and border, the accent's text colour
//   AccentHover        secondary accent background and border, the secondary accent's text colour
//   ErrorHover         error background, secondary text
//   AltHover           alternative hover background, secondary border
//   NoBorderHover      hover background, border untouched
//   NoBorderHoverAlt   secondary accent background, the secondary accent's text colour
//   ForegroundHover    accent text
//   ForegroundHoverAlt alternative hover background, the page's text colour
//   NoAnimHover        accent background, the accent's text colour
// The looks take effect at once: the hover colours are reached within the first hundredth of the hover
// time, which no eye tells from an instant change.
// active: secondary accent background and border and their text colour (the current item); pressed
// Hover (the secondary accent fill and its text colour) and AltHover
// buttons that are not active take their pressed look; focusClass: an accent border of 1 while the
// focus is inside the button.
#pragma once

#include "ui/OrvixTheme/StyleClass.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class ButtonLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        mervane::ui::StyleClass::HoverClass hoverClass READ hoverClass WRITE setHoverClass NOTIFY inputChanged FINAL)
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY inputChanged FINAL)
    Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY inputChanged FINAL)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY inputChanged FINAL)
    Q_PROPERTY(bool focusClass READ focusClass WRITE setFocusClass NOTIFY inputChanged FINAL)
    Q_PROPERTY(bool focusWithin READ focusWithin WRITE setFocusWithin NOTIFY inputChanged FINAL)
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY inputChanged FINAL)
    Q_PROPERTY(QColor border READ border WRITE setBorder NOTIFY inputChanged FINAL)
    Q_PROPERTY(double borderWidth READ borderWidth WRITE setBorderWidth NOTIFY inputChanged FINAL)
    Q_PROPERTY(QColor foreground READ foreground WRITE setForeground NOTIFY inputChanged FINAL)
    Q_PROPERTY(QColor shownBackground READ shownBackground NOTIFY lookChanged FINAL)
    Q_PROPERTY(QColor shownBorder READ shownBorder NOTIFY lookChanged FINAL)
    Q_PROPERTY(double shownBorderWidth READ shownBorderWidth NOTIFY lookChanged FINAL)
    Q_PROPERTY(QColor shownForeground READ shownForeground NOTIFY lookChanged FINAL)

public:
    explicit ButtonLook(QObject* parent = nullptr);

    StyleClass::HoverClass hoverClass() const { return m_hoverClass; }
    void setHoverClass(StyleClass::HoverClass value);
    bool hovered() const { return m_hovered; }
    void setHovered(bool value);
    bool pressed() const { return m_pressed; }
    void setPressed(bool value);
    bool active() const { return m_active; }
    void setActive(bool value);
    bool focusClass() const { return m_focusClass; }
    void setFocusClass(bool value);
    bool focusWithin() const { return m_focusWithin; }
    void setFocusWithin(bool value);
    QColor background() const { return m_background; }
    void setBackground(const QColor& value);
    QColor border() const { return m_border; }
    void setBorder(const QColor& value);
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double value);
    QColor foreground() const { return m_foreground; }
    void setForeground(const QColor& value);

    QColor shownBackground() const { return m_shownBackground; }
    QColor shownBorder() const { return m_shownBorder; }
    double shownBorderWidth() const { return m_shownBorderWidth; }
    QColor shownForeground() const { return m_shownForeground; }

Q_SIGNALS:
    void inputChanged();
    void lookChanged();

private:
    template <typename T> void assign(T& member, const T& value);
    void update();

    StyleClass::HoverClass m_hoverClass = StyleClass::NoHover;
    bool m_hovered = false;
    bool m_pressed = false;
    bool m_active = false;
    bool m_focusClass = false;
    bool m_focusWithin = false;
    QColor m_background { Qt::transparent };
    QColor m_border { Qt::transparent };
    double m_borderWidth = 0;
    QColor m_foreground;
    QColor m_shownBackground { Qt::transparent };
    QColor m_shownBorder { Qt::transparent };
    double m_shownBorderWidth = 0;
    QColor m_shownForeground;
};

} // namespace mervane::ui
