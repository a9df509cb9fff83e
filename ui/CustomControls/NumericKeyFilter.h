// Which key presses a numeric text box lets through: digits, a few editing and navigation keys,
// and Ctrl+A/C/V/X; every other key that would type a character is dropped. Escape keeps the focus
// in the box and goes no further.
//
// verdict() is the rule by key. forTextBox() applies it as the box sees keys before its own text
// handling: keys that type nothing (arrows, Home, Ctrl+Z, ...) are left to the text box's own
// editing, so only characters are filtered. Pasted text is not filtered; readers of the box parse it.
//
// QML: NumericKeyFilter.forTextBox(event.key, event.modifiers, event.text) (a singleton).
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class NumericKeyFilter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Verdict {
        Pass, // the key goes on as if there were no filter
        Drop, // the key press is consumed: no character is typed
        KeepFocus, // Escape: the box keeps the focus and the key is consumed
    };
    Q_ENUM(Verdict)

    explicit NumericKeyFilter(QObject* parent = nullptr);

    static Verdict verdict(int key, Qt::KeyboardModifiers modifiers);
    static Verdict forTextBox(int key, Qt::KeyboardModifiers modifiers, const QString& text);

    Q_INVOKABLE static int forTextBox(int key, int modifiers, const QString& text);
};

} // namespace mervane::ui
