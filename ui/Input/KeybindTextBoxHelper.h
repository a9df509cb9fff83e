// The C++ side of the key-binding box (KeybindTextBox.qml): its display text, the capture of a key
// pressed in it, and the main window's Escape close, which a capturing box withholds.
//
// A capture changes the binding table (KeybindCapture), announces from which command the key was
// taken (rebound: the key-bindings window hands it to its editor's model), writes keybindings.json (one write at a
// time; a change made meanwhile is written by one more write) and announces bindingsChanged, so that every box shows
// the table as it is now. One instance for the process, GUI thread only.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QQmlEngine;
class QJSEngine;

namespace mervane::ui {

class MainViewModel;

class KeybindTextBoxHelper : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(KeybindCapture)
    QML_SINGLETON
    // What follows a row's command name in the names assistive tools read of its two boxes (", first
    // key" and ", second key"), in the interface language.
    Q_PROPERTY(QStringList slotNames READ slotNames NOTIFY languageChanged FINAL)

public:
    static KeybindTextBoxHelper* instance();
    static KeybindTextBoxHelper* create(QQmlEngine*, QJSEngine*);

    // The text of a box: the command's first gesture (main box) or last (alternative box).
    Q_INVOKABLE static QString displayText(const QString& methodName, bool isReadOnly, bool alt);
    // The text a box shows while it waits for a key (the language's "PressKey"; empty without one).
    Q_INVOKABLE static QString pressKeyText();
    static QStringList slotNames();
    // A key pressed in an editable box; true when the table changed.
    Q_INVOKABLE bool keyPressed(const QString& methodName, bool alt, int qtKey, int qtModifiers, quint32 nativeKey);
    // Hands the main view model over: a rebinding then reaches its key-bindings editor, while the
    // key-bindings window has made one. A later call replaces the earlier one.
    void attachTo(MainViewModel* vm);
    // A capturing box withholds the main window's Escape close; leaving it gives it back.
    Q_INVOKABLE static void setEscapeCloseEnabled(bool enabled);

    // Completes when the file writes started so far have ended (tests).
    QCoro::Task<void> waitForSaves();
    bool isSaving() const { return m_saving; }

Q_SIGNALS:
    void languageChanged();
    void bindingsChanged();
    // A key was bound to `methodName`: `gesture` as shown ("Ctrl + D"), `takenFrom` the command that
    // had it (empty when none).
    void rebound(const QString& gesture, const QString& takenFrom, const QString& methodName);
    void savesFinished();

private:
    KeybindTextBoxHelper();
    QCoro::Task<void> save();

    QMetaObject::Connection m_editorConnection;
    bool m_saving = false;
    bool m_savePending = false;
};

} // namespace mervane::ui
