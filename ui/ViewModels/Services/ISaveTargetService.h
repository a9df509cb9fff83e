// Where a save goes, decided in one place for every path that writes a user's file (save, save as,
// resize, convert, crop, print to a file, annotation, stitch, effects). The file-operations layer
// implements it; the composition root hands it over (MainViewModel::setSaveTargetService). GUI
// thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <optional>

namespace mervane::ui {

struct SaveTargetRequest
{
    // The dialog starts in this path's folder with its file name typed in.
    QString suggestedPath;
    // The dialog's title, already translated.
    QString title;
    // "Name (*.a *.b)" entries; empty: every format the program can write.
    QStringList nameFilters;
    // An object inside the window that shows the dialog and its questions (an item, or the window
    // itself); null: the main window.
    QPointer<QObject> context;
};

class ISaveTargetService
{
public:
    virtual ~ISaveTargetService() = default;

    // The save dialog, then the program's own question before an existing file is replaced, and
    // refusal (with a message in the window) of a target that is not a regular file, is read-only,
    // or has an extension the program cannot write. The chosen path, or nothing when the user
    // cancelled or the target was refused. A path returned here may be replaced by the safe writer.
    virtual QCoro::Task<std::optional<QString>> ChooseSaveTarget(SaveTargetRequest request) = 0;

    // The question before a save replaces `path` in place (Save, Overwrite); `note` adds a line to
    // it (for example that only the first frame of an animation would be kept). The same refusals
    // as above. True when the user agreed and the target may be replaced.
    virtual QCoro::Task<bool> ConfirmReplace(QString path, QString note, QPointer<QObject> context) = 0;

    // The question before a save replaces `path` in place when the save cannot keep all of the
    // file (`note` says what is lost): the user may agree, choose Save as instead, or cancel. The same
    // refusals as above (a refusal answers Cancel).
    enum class ReplaceAnswer { Replace, SaveAs, Cancel };
    virtual QCoro::Task<ReplaceAnswer> AskReplaceOrSaveAs(QString path, QString note, QPointer<QObject> context)
    {
        // Without a third button: agreeing is Replace, anything else Cancel.
        // Named: GCC 12 destroys temporaries of a co_await expression twice.
        QCoro::Task<bool> asking = ConfirmReplace(std::move(path), std::move(note), std::move(context));
        const bool agreed = co_await std::move(asking);
        co_return agreed ? ReplaceAnswer::Replace : ReplaceAnswer::Cancel;
    }

    // ConfirmReplace for a file of a format the caller writes itself (a PDF, say): `nameFilters` name
    // the extensions it writes ("Name (*.a *.b)").
    virtual QCoro::Task<bool> ConfirmReplaceOfFormat(
        QString path, QString note, QStringList nameFilters, QPointer<QObject> context)
    {
        Q_UNUSED(nameFilters);
        return ConfirmReplace(std::move(path), std::move(note), std::move(context));
    }
};

} // namespace mervane::ui
