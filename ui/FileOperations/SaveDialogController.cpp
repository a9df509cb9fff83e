/*
 * Runs one window's save dialog and its replace questions as a small state machine over Mode.
 * There are two kinds of request: choose opens the dialog and waits for finished, confirm shows a
 * question or a refusal with no dialog beneath it and waits for confirmed. In the dialog, accept
 * resolves the typed name, has SaveTargetDecision judge it, then ends the request or moves to
 * Asking or Telling. The handlers of the buttons serve both kinds and tell them apart by
 * m_confirming. A request starts only while Mode is Closed, so ending one must bring Mode back
 * there before its signal goes out.
 */
#include "ui/FileOperations/SaveDialogController.h"

#include "core/Saving/SaveLogging.h"
#include "core/Saving/SaveTargetDecision.h"
#include "ui/FileOperations/DialogHosts.h"
#include "ui/FileOperations/DialogPaths.h"
#include "ui/FileOperations/FilePicker.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"

#include <QDir>
#include <QFileInfo>
#include <QQuickWindow>

#include <qcoro/qcorosignal.h>

namespace mervane::ui {
namespace {

using core::SaveTargetDecision;
using core::SaveTargetVerdict;

QList<QPointer<SaveDialogController>>& saveDialogHosts()
{
    static QList<QPointer<SaveDialogController>> list;
    return list;
}

// The first extension a single filter lists, dot included, since callers append it straight to a
// name; empty when the filter names none.
QString firstFilterExtension(const QString& filter)
{
    const QStringList extensions = SaveTargetDecision::extensionsOfFilters({ filter });
    return extensions.isEmpty() ? QString() : extensions.first();
}

} // namespace

SaveDialogController::SaveDialogController(QObject* parent)
    : FolderBrowser(parent)
{
    saveDialogHosts().append(this);
}

SaveDialogController::~SaveDialogController()
{
    // The entry for this object still matches here, because a QPointer is cleared only later, in
    // the QObject destructor. The second pass sweeps out entries whose host is already gone.
    saveDialogHosts().removeAll(this);
    saveDialogHosts().removeAll(nullptr);
    // Whoever waits is answered: the window and its dialog are going.
    if (IsDialogOpen())
        Q_EMIT finished(QString());
    else if (m_confirming)
        Q_EMIT confirmed(int(Outcome::Cancelled));
}

SaveDialogController* SaveDialogController::hostFor(QObject* context)
{
    return DialogHosts::pick(saveDialogHosts(), context);
}

void SaveDialogController::readTexts()
{
    setSaveText(ServiceCalls::Text("Save"));
    setCancelText(ServiceCalls::Text("Cancel"));
    setCloseText(ServiceCalls::Text("Close"));
    setSaveAsText(ServiceCalls::Text("SaveAs"));
    setFileNameText(ServiceCalls::Text("FileName"));
    setFormatText(ServiceCalls::Text("ImageFormat"));
    setUpText(ServiceCalls::Text("Up"));
    setReplaceText(SaveTargetDecision::replaceButtonText());
}

void SaveDialogController::open(const QString& suggestedPath, const QString& title, const QStringList& nameFilters)
{
    if (isBusy())
        return;
    readTexts();
    // Taken from the caller's own filters, not from the ones shown: when the caller gives none,
    // the dialog still lists the program's formats.
    m_writable = SaveTargetDecision::extensionsOfFilters(nameFilters);
    const QStringList filters = nameFilters.isEmpty() ? FilePicker::saveFileFilters() : nameFilters;
    const QFileInfo suggested(suggestedPath);
    const QString name = FilePicker::GetSuggestedFileName(suggestedPath);
    // The extension for names typed without one: a suggested "photo.png" gives ".png", and a
    // suggestion without an extension falls back to the first filter's first one.
    m_defaultExtension = SaveTargetDecision::extensionOf(name);
    if (m_defaultExtension.isEmpty() && !filters.isEmpty())
        m_defaultExtension = firstFilterExtension(filters.first());
    // A relative suggestion gives no folder of its own, so an empty one is handed over rather than
    // a folder relative to the working directory.
    const QString folder = DialogPaths::startFolder(suggested.isAbsolute() ? suggested.absolutePath() : QString());
    setTitle(title.isEmpty() ? FilePicker::title("SaveAs") : title);
    setFilters(filters);
    enterFolder(folder);
    setSuggestedName(name);
    setBaseNameLength(baseLengthOf(name));
    setQuestionText({});
    setNoteText({});
    setMessageText({});
    setOffersSaveAs(false);
    m_pending.clear();
    setIsDialogOpen(true);
    // Mode changes last, so whoever reacts to it finds the texts, the folder and the name already
    // set.
    setMode(Browsing);
    qCInfo(lcSave).noquote() << "save dialog:" << Title() << "| button:" << SaveText() << "| folder:" << Folder()
                             << "| name:" << name;
}

QCoro::Task<std::optional<QString>> SaveDialogController::choose(
    QString suggestedPath, QString title, QStringList nameFilters)
{
    if (isBusy())
        co_return std::nullopt;
    open(suggestedPath, title, nameFilters);
    // Named: GCC 12 destroys temporaries of a co_await expression twice.
    auto answer = qCoro(this, &SaveDialogController::finished);
    const QString chosen = co_await std::move(answer);
    // An empty path is how finished tells of a cancelled dialog. Nothing after the wait reads a
    // member, as the destructor may be what answered.
    if (chosen.isEmpty())
        co_return std::nullopt;
    co_return chosen;
}

QCoro::Task<SaveDialogController::Outcome> SaveDialogController::confirm(
    QString path, QString note, QStringList writable, bool saveAs)
{
    if (isBusy())
        co_return Outcome::Cancelled;
    const SaveTargetDecision decision = SaveTargetDecision::decide(path, writable);
    if (decision.Verdict == SaveTargetVerdict::NewFile)
        co_return Outcome::Agreed; // nothing there to replace
    readTexts();
    const QString name = QFileInfo(path).fileName();
    // Set before Mode leaves Closed: the button handlers and the destructor use it to pick the
    // signal that ends this request.
    m_confirming = true;
    if (decision.Verdict == SaveTargetVerdict::Refused) {
        setMessageText(SaveTargetDecision::messageFor(decision.Problem, name, writable));
        setMode(Telling);
    } else {
        setQuestionText(SaveTargetDecision::replaceQuestion(name));
        qCInfo(lcSave).noquote() << "save question:" << QuestionText();
        setNoteText(note);
        setOffersSaveAs(saveAs);
        setMode(Asking);
    }
    auto answer = qCoro(this, &SaveDialogController::confirmed);
    const int outcome = co_await std::move(answer);
    // The signal carries the outcome as an int, which is turned back into the enum here.
    co_return Outcome(outcome);
}

QString SaveDialogController::nameForFilter(const QString& name) const
{
    // The first filter lists every format: the name keeps its own.
    if (FilterIndex() <= 0 || FilterIndex() >= NameFilters().size())
        return name;
    const QString extension = firstFilterExtension(NameFilters().at(FilterIndex()));
    const QStringList accepted = SaveTargetDecision::extensionsOfFilters({ NameFilters().at(FilterIndex()) });
    const QString current = SaveTargetDecision::extensionOf(name);
    if (extension.isEmpty() || name.trimmed().isEmpty() || accepted.contains(current.toLower()))
        return name;
    return name.left(name.size() - current.size()) + extension;
}

// Counts the characters before the extension, its dot excluded: "photo.png" has 9, the extension
// 4, which leaves 5.
int SaveDialogController::baseLengthOf(const QString& name) const
{
    return int(name.size() - SaveTargetDecision::extensionOf(name).size());
}

QString SaveDialogController::resolve(const QString& name) const
{
    const QString typed = name.trimmed();
    QString path = DialogPaths::resolve(typed, Folder());
    if (path.isEmpty())
        return {};
    // A folder comes back untouched, so that accept can enter it instead of looking for a folder
    // name with an extension added.
    if (typed.endsWith(u'/') || QFileInfo(path).isDir())
        return path;
    // "x." or ".png" gets no extension added ("x..jpg", a hidden ".png.jpg"): the check says why it is
    // no name to save under.
    const QString fileName = QFileInfo(path).fileName();
    if (SaveTargetDecision::extensionOf(path).isEmpty() && !SaveTargetDecision::endsWithDot(fileName)
        && !SaveTargetDecision::isOnlyExtension(fileName)) {
        // With the first filter chosen, "holiday" takes the default extension found by open, say
        // ".png"; with a later filter it takes that filter's first extension.
        const QString extension
            = FilterIndex() > 0 ? firstFilterExtension(NameFilters().value(FilterIndex())) : m_defaultExtension;
        path += extension;
    }
    return path;
}

// Works only while browsing, so a second press under an open question or message does nothing. A
// link to a folder is not entered but goes on to the decision like a file name.
void SaveDialogController::accept(const QString& name)
{
    if (Mode() != Browsing)
        return;
    const QString path = resolve(name);
    // A folder's name opens that folder.
    if (!path.isEmpty() && QFileInfo(path).isDir() && !QFileInfo(path).isSymLink()) {
        enterFolder(path);
        return;
    }
    const SaveTargetDecision decision = SaveTargetDecision::decide(path, m_writable);
    const QString fileName = QFileInfo(path).fileName();
    switch (decision.Verdict) {
    case SaveTargetVerdict::NewFile:
        finish(path);
        return;
    case SaveTargetVerdict::Replace:
        // Kept until the question is answered: answer ends the dialog with this path, or clears it
        // and returns to browsing.
        m_pending = path;
        setQuestionText(SaveTargetDecision::replaceQuestion(fileName));
        qCInfo(lcSave).noquote() << "save question:" << QuestionText();
        setNoteText({});
        setOffersSaveAs(false);
        setMode(Asking);
        return;
    case SaveTargetVerdict::Refused:
        setMessageText(SaveTargetDecision::messageFor(decision.Problem, fileName, m_writable));
        qCInfo(lcSave).noquote() << "save refused:" << MessageText();
        setMode(Telling);
        return;
    }
}

// Under a question or message the dialog asked for, this ends the whole dialog, not just the
// question; answer(false) is the way back to browsing.
void SaveDialogController::cancel()
{
    if (m_confirming)
        endConfirmation(Outcome::Cancelled);
    else if (IsDialogOpen())
        finish(QString());
}

void SaveDialogController::answer(bool agreed)
{
    if (Mode() != Asking)
        return;
    if (m_confirming) {
        endConfirmation(agreed ? Outcome::Agreed : Outcome::Cancelled);
        return;
    }
    if (agreed) {
        finish(m_pending);
        return;
    }
    // Back to the dialog, the name as typed.
    m_pending.clear();
    setMode(Browsing);
}

// Counts only for a question from confirm that offered this answer; a question asked by the dialog
// itself never does.
void SaveDialogController::answerSaveAs()
{
    if (Mode() == Asking && m_confirming && OffersSaveAs())
        endConfirmation(Outcome::SaveAs);
}

void SaveDialogController::dismissMessage()
{
    if (Mode() != Telling)
        return;
    // A refusal shown by confirm has no dialog to return to, so dismissing it counts as cancelled.
    if (m_confirming)
        endConfirmation(Outcome::Cancelled);
    else
        setMode(Browsing);
}

void SaveDialogController::finish(QString path)
{
    // By value: the path may be m_pending, which is cleared here.
    qCInfo(lcSave).noquote() << "save dialog ended:" << (path.isEmpty() ? QStringLiteral("(cancelled)") : path);
    m_pending.clear();
    // The state is closed before the signal, because the signal can resume the waiting caller at
    // once and isBusy must then let a new request in.
    setIsDialogOpen(false);
    setMode(Closed);
    Q_EMIT finished(path);
}

void SaveDialogController::endConfirmation(Outcome outcome)
{
    // Cleared with Mode before the signal, for the same reason as in finish: the next request may
    // start from inside it.
    m_confirming = false;
    setMode(Closed);
    Q_EMIT confirmed(int(outcome));
}

} // namespace mervane::ui
