// What every tool window does the same way, for its QML frame: its title, fixed once it has loaded
// (the title text of its key followed by its suffix: " - Mervane", or "  - Mervane" for the about,
// key-bindings and single-image resize windows; the about window's has none for a Japanese
// interface), and Escape, which closes it: on its press, or (the key-bindings window, whose boxes
// take Escape themselves) on its release while the main window's Escape close is allowed.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QWindow;

namespace mervane::ui {

class GenericWindowHelper : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The text and the suffix joined; a null or empty text gives the suffix alone.
    Q_INVOKABLE static QString composeTitle(const QString& text, const QString& suffix);
    // The title of the language record's text of `key` (absent: the suffix alone).
    Q_INVOKABLE static QString windowTitle(const QString& key, const QString& suffix);
    // The title of the translation of `key` (the key itself when the record lacks it).
    Q_INVOKABLE static QString translatedTitle(const QString& key, const QString& suffix);
    // The about window's title: the text of "About", with the suffix "  - Mervane" unless the
    // interface language is Japanese.
    Q_INVOKABLE static QString aboutWindowTitle();
    static QString aboutWindowTitleFor(const QString& aboutText, const QString& userLanguage);
    // Escape in a tool window: the main window must not close on the same key's release, and this
    // window closes.
    Q_INVOKABLE static void closeOnEscape(QWindow* window);
    // Escape released in a window that closes on the release: it closes (and the main window's
    // Escape close is withheld) only while that close is allowed. True when it closed.
    Q_INVOKABLE static bool closeOnEscapeRelease(QWindow* window);
};

} // namespace mervane::ui
