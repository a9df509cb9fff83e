// The shared style classes a view puts on a control, as one attached object per control:
//
//     Button { StyleClass.hover: StyleClass.AltHover; StyleClass.active: isCurrent }
//     Label { StyleClass.text: StyleClass.Txt | StyleClass.Bold }
//
// The style's control files read them (control.StyleClass.hover ...); a control without the attached
// object has every class off. Code that switches a class at run time writes the same properties.
//
//  hover        the look under the pointer; on a button one of the nine pointer-over looks, on a
//               label Hover turns its text to the accent colour; on a PathIcon IconHover fills the
//               icon with the accent colour
//  active       the control stands for the current item (secondary accent background and border)
//  focusBorder  an accent border of 1 while the keyboard focus is inside the control
//  changeColor  check-box glyphs in the secondary text colour
//  frame        ButtonBorder: the large framed menu buttons; BorderStyle: the small framed buttons next
//               to fields (on a Frame: only the main border colour); MainBtn: the wide action buttons;
//               classes combine (BorderStyleMainBtn: the framed wide action buttons of the tool
//               views), the later of ButtonBorder, BorderStyle, MainBtn winning where both set a value
//  text         Txt: the ordinary text; Bold: headings; TxtShadow: text lifted off the background
//  input        the framed text boxes and drop-down lists of the tool views
//  noHover      a menu item that is never highlighted under the pointer or the keyboard
//  noCornerRadius  square corners for a menu and its end items
//  alt          the alternative look of a tab (the batch tool windows' tab strips)
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class StyleClass : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("StyleClass is only used as an attached property.")
    QML_ATTACHED(mervane::ui::StyleClass)
    Q_PROPERTY(HoverClass hover READ hover WRITE setHover NOTIFY changed FINAL)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY changed FINAL)
    Q_PROPERTY(bool focusBorder READ focusBorder WRITE setFocusBorder NOTIFY changed FINAL)
    Q_PROPERTY(bool changeColor READ changeColor WRITE setChangeColor NOTIFY changed FINAL)
    Q_PROPERTY(FrameClasses frame READ frame WRITE setFrame NOTIFY changed FINAL)
    Q_PROPERTY(TextClasses text READ text WRITE setText NOTIFY changed FINAL)
    Q_PROPERTY(bool input READ input WRITE setInput NOTIFY changed FINAL)
    Q_PROPERTY(bool noHover READ noHover WRITE setNoHover NOTIFY changed FINAL)
    Q_PROPERTY(bool noCornerRadius READ noCornerRadius WRITE setNoCornerRadius NOTIFY changed FINAL)
    Q_PROPERTY(bool alt READ alt WRITE setAlt NOTIFY changed FINAL)

public:
    enum HoverClass {
        NoHover,
        Hover,
        AccentHover,
        ErrorHover,
        AltHover,
        NoBorderHover,
        NoBorderHoverAlt,
        ForegroundHover,
        ForegroundHoverAlt,
        NoAnimHover,
        IconHover,
    };
    Q_ENUM(HoverClass)

    enum FrameClass {
        NoFrame = 0x0,
        ButtonBorder = 0x1,
        BorderStyle = 0x2,
        MainBtn = 0x4,
        // The framed wide action buttons of the tool views (QML's compiler takes no bitwise operators).
        BorderStyleMainBtn = BorderStyle | MainBtn,
    };
    Q_DECLARE_FLAGS(FrameClasses, FrameClass)
    Q_FLAG(FrameClasses)

    enum TextClass { Txt = 0x1, Bold = 0x2, TxtShadow = 0x4 };
    Q_DECLARE_FLAGS(TextClasses, TextClass)
    Q_FLAG(TextClasses)

    explicit StyleClass(QObject* parent = nullptr);

    static StyleClass* qmlAttachedProperties(QObject* object);
    // The attached object of `object` when a view gave it one; null otherwise.
    static StyleClass* of(const QObject* object);

    HoverClass hover() const { return m_hover; }
    void setHover(HoverClass value);
    bool active() const { return m_active; }
    void setActive(bool value);
    bool focusBorder() const { return m_focusBorder; }
    void setFocusBorder(bool value);
    bool changeColor() const { return m_changeColor; }
    void setChangeColor(bool value);
    FrameClasses frame() const { return m_frame; }
    void setFrame(FrameClasses value);
    TextClasses text() const { return m_text; }
    void setText(TextClasses value);
    bool input() const { return m_input; }
    void setInput(bool value);
    bool noHover() const { return m_noHover; }
    void setNoHover(bool value);
    bool noCornerRadius() const { return m_noCornerRadius; }
    void setNoCornerRadius(bool value);
    bool alt() const { return m_alt; }
    void setAlt(bool value);

    // The run-time switches of the hover classes: a control whose class is `from` takes `to`; any
    // other class stays.
    void switchHover(HoverClass from, HoverClass to);

Q_SIGNALS:
    void changed();

private:
    template <typename T> void assign(T& member, T value);

    HoverClass m_hover = NoHover;
    bool m_active = false;
    bool m_focusBorder = false;
    bool m_changeColor = false;
    FrameClasses m_frame;
    TextClasses m_text;
    bool m_input = false;
    bool m_noHover = false;
    bool m_noCornerRadius = false;
    bool m_alt = false;
};

} // namespace mervane::ui

Q_DECLARE_OPERATORS_FOR_FLAGS(mervane::ui::StyleClass::TextClasses)
Q_DECLARE_OPERATORS_FOR_FLAGS(mervane::ui::StyleClass::FrameClasses)
