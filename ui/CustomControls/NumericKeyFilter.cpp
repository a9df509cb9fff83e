#include "NumericKeyFilter.h"

namespace mervane::ui {

NumericKeyFilter::NumericKeyFilter(QObject* parent)
    : QObject(parent)
{ }

NumericKeyFilter::Verdict NumericKeyFilter::verdict(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Delete:
    // The key beside the Enter key on US keyboards, in both its levels.
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return Pass;
    case Qt::Key_Escape:
        return KeepFocus;
    case Qt::Key_A:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_X:
        // Exactly Ctrl; the keypad flag says nothing about the letter keys' modifiers.
        return (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier ? Pass : Drop;
    default:
        break;
    }
    // Top-row and keypad digits alike, whatever modifiers are held.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return Pass;
    return Drop;
}

NumericKeyFilter::Verdict NumericKeyFilter::forTextBox(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (key == Qt::Key_Escape)
        return KeepFocus;
    const bool typesCharacter = !text.isEmpty() && text.front().isPrint();
    return typesCharacter ? verdict(key, modifiers) : Pass;
}

int NumericKeyFilter::forTextBox(int key, int modifiers, const QString& text)
{
    return forTextBox(key, Qt::KeyboardModifiers::fromInt(modifiers), text);
}

} // namespace mervane::ui
