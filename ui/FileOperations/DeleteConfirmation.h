// The question of the delete pop-up: which file, to the trash or for good, and the texts to show.
// The delete action asks it; the pop-up (DeleteDialog.qml) is shown while IsOpen and answers with
// confirm() or cancel(). The path is the one captured when the user asked, whatever is shown by the
// time the answer comes. One question at a time: a new one replaces an open one. GUI thread.
#pragma once

#include "core/Infrastructure/Property.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace mervane::ui {

class MainViewModel;

class DeleteConfirmation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    MERVANE_PROPERTY(bool, IsOpen, false)
    MERVANE_PROPERTY(QString, PromptText, QString())
    // The file's name followed by "?".
    MERVANE_PROPERTY(QString, PromptFileName, QString())
    MERVANE_PROPERTY(QString, ConfirmButtonText, QString())

public:
    static DeleteConfirmation& instance();
    static DeleteConfirmation* create(QQmlEngine*, QJSEngine*);

    void ask(MainViewModel* vm, const QString& path, bool recycle);
    const QString& path() const { return m_path; }
    bool recycle() const { return m_recycle; }

    // Deletes the file asked about and closes the question; the outcome shows as a message.
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel();

private:
    explicit DeleteConfirmation(QObject* parent = nullptr);

    QPointer<MainViewModel> m_vm;
    QString m_path;
    bool m_recycle = true;
};

} // namespace mervane::ui
