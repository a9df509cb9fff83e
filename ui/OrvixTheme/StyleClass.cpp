/*
 * Holds the style classes attached to one control and announces their changes. Each setter goes
 * through assign(), which stores and signals only a value that differs, so writing the same value
 * again wakes no binding. All properties share the one changed() signal, so a change of one
 * re-evaluates bindings on the others too.
 */
#include "StyleClass.h"

#include <QtQml/qqml.h>

namespace mervane::ui {

StyleClass::StyleClass(QObject* parent)
    : QObject(parent)
{ }

StyleClass* StyleClass::qmlAttachedProperties(QObject* object)
{
    // The control becomes the parent, so the attached object is deleted together with it.
    return new StyleClass(object);
}

StyleClass* StyleClass::of(const QObject* object)
{
    // Passing false keeps the lookup from creating an attached object.
    return qobject_cast<StyleClass*>(qmlAttachedPropertiesObject<StyleClass>(object, false));
}

template <typename T> void StyleClass::assign(T& member, T value)
{
    if (member == value)
        return;
    // Stored before the signal, so handlers already read the new value.
    member = value;
    Q_EMIT changed();
}

void StyleClass::setHover(HoverClass value)
{
    assign(m_hover, value);
}

void StyleClass::setActive(bool value)
{
    assign(m_active, value);
}

void StyleClass::setFocusBorder(bool value)
{
    assign(m_focusBorder, value);
}

void StyleClass::setChangeColor(bool value)
{
    assign(m_changeColor, value);
}

void StyleClass::setFrame(FrameClasses value)
{
    assign(m_frame, value);
}

void StyleClass::setText(TextClasses value)
{
    assign(m_text, value);
}

void StyleClass::setInput(bool value)
{
    assign(m_input, value);
}

void StyleClass::setNoHover(bool value)
{
    assign(m_noHover, value);
}

void StyleClass::setNoCornerRadius(bool value)
{
    assign(m_noCornerRadius, value);
}

void StyleClass::setAlt(bool value)
{
    assign(m_alt, value);
}

void StyleClass::switchHover(HoverClass from, HoverClass to)
{
    if (m_hover == from)
        setHover(to);
}

} // namespace mervane::ui
