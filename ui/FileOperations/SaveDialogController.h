// The logic of one window's save dialog and save questions (SaveTargetHost.qml declares one per
// window that saves). The save-target service finds the host of a request's window here and runs
// the dialog through it:
//
//  - choose: the dialog opens in the suggested path's folder with its name typed in; Save checks the
//    typed name (SaveTargetDecision): a new file ends the dialog with its path, an existing file asks
//    "<name> already exists. Replace it?" (Replace ends it, Cancel goes back to the dialog), a refused
//    target says why and goes back to the dialog. Cancel ends it with nothing.
//  - confirm: the question alone (before a save replaces a file in place), or the refusal alone.
//
// A name without an extension takes the chosen format's (or the suggested name's); a relative name
// is taken inside the shown folder. One request at a time per window. GUI thread only.
#pragma once

#include "core/Infrastructure/Property.h"
#include "ui/FileOperations/FolderBrowser.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <optional>

namespace mervane::ui {

class SaveDialogController : public mervane::ui::FolderBrowser
{
    Q_OBJECT
    QML_ELEMENT

    MERVANE_READONLY_PROPERTY(int, Mode, 0)
    // The dialog is open (it stays under a question or a message it asked for).
    MERVANE_READONLY_PROPERTY(bool, IsDialogOpen, false)
    MERVANE_READONLY_PROPERTY(QString, Title)
    // The name typed in when the dialog opens, and the length of its part before the extension.
    MERVANE_READONLY_PROPERTY(QString, SuggestedName)
    MERVANE_READONLY_PROPERTY(int, BaseNameLength, 0)
    MERVANE_READONLY_PROPERTY(QString, QuestionText)
    MERVANE_READONLY_PROPERTY(QString, NoteText)
    MERVANE_READONLY_PROPERTY(QString, MessageText)
    MERVANE_READONLY_PROPERTY(bool, OffersSaveAs, false)
    // Button and caption texts in the interface's language, read as the dialog opens.
    MERVANE_READONLY_PROPERTY(QString, SaveText)
    MERVANE_READONLY_PROPERTY(QString, CancelText)
    MERVANE_READONLY_PROPERTY(QString, CloseText)
    MERVANE_READONLY_PROPERTY(QString, SaveAsText)
    MERVANE_READONLY_PROPERTY(QString, ReplaceText)
    MERVANE_READONLY_PROPERTY(QString, FileNameText)
    MERVANE_READONLY_PROPERTY(QString, FormatText)
    MERVANE_READONLY_PROPERTY(QString, UpText)

public:
    enum Modes { Closed, Browsing, Asking, Telling };
    Q_ENUM(Modes)
    // How a question or a message ended.
    enum class Outcome { Agreed, SaveAs, Cancelled };

    explicit SaveDialogController(QObject* parent = nullptr);
    ~SaveDialogController() override;

    // The host that shows a request made from `context` (DialogHosts: its window's, else the focused
    // window's, else the main window's). Null when there is none.
    static SaveDialogController* hostFor(QObject* context);
    bool isBusy() const { return Mode() != Closed; }

    // The dialog; the chosen path, or nothing. Empty filters: the program's image formats.
    QCoro::Task<std::optional<QString>> choose(QString suggestedPath, QString title, QStringList nameFilters);
    // The question before `path` is replaced in place (`writable`: extensions the caller writes, empty
    // for images), or the refusal. saveAs: a third answer, Save as.
    QCoro::Task<Outcome> confirm(QString path, QString note, QStringList writable, bool saveAs);

    // Starts the dialog without waiting (tests, QML); `finished` tells the result.
    Q_INVOKABLE void open(const QString& suggestedPath, const QString& title, const QStringList& nameFilters);

    // The dialog's controls (besides the folder and the format).
    // The name box's text when the format changes: its extension becomes the format's.
    Q_INVOKABLE QString nameForFilter(const QString& name) const;
    Q_INVOKABLE int baseLengthOf(const QString& name) const;
    Q_INVOKABLE void accept(const QString& name);
    Q_INVOKABLE void cancel();
    // The question's buttons, and the message's.
    Q_INVOKABLE void answer(bool agreed);
    Q_INVOKABLE void answerSaveAs();
    Q_INVOKABLE void dismissMessage();

    // The path a typed name stands for (tests).
    QString resolve(const QString& name) const;

Q_SIGNALS:
    // The dialog ended: the chosen path, or "" (cancelled).
    void finished(const QString& path);
    // A question or message without the dialog ended.
    void confirmed(int outcome);

private:
    void finish(QString path);
    void endConfirmation(Outcome outcome);
    void readTexts();

    bool m_confirming = false;
    QString m_pending;
    QStringList m_writable;
    QString m_defaultExtension;
};

} // namespace mervane::ui
