/*
 * Runs one session of drawing annotations on the current picture, from reading the file to burning
 * the marks in and closing. Pointer, key and panel input goes to the gestures, the document and
 * the style panel; changed() then makes the canvas redraw, and syncPanel() copies the panel's
 * state into the properties the view binds to. Reading and writing happen on pool threads, and the
 * coroutines check a guarded pointer after awaiting, because the editor may have gone. Saving
 * waits for a loaded file, and IsSaving blocks closing and a second save while a write is under
 * way.
 */
#include "ui/ViewModels/AnnotationEditorViewModel.h"

#include "core/Annotation/AnnotatedImageWriter.h"
#include "core/Annotation/AnnotationFont.h"
#include "core/Annotation/AnnotationTexts.h"
#include "core/Annotation/ImageAnnotationRenderer.h"
#include "core/Config/SettingsManager.h"
#include "core/FileHandling/WriteFailure.h"
#include "core/Infrastructure/Async.h"
#include "core/Platform/IPlatformWindowService.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/MenuManager.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/INavigationService.h"
#include "ui/ViewModels/Services/ISaveTargetService.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>

#include <cmath>
#include <utility>

// The threshold is warning level, so the timing messages logged with qCDebug appear only when this
// category is turned on.
Q_LOGGING_CATEGORY(lcAnnotate, "mervane.annotate", QtWarningMsg)

namespace mervane::ui {
namespace {

// The family of the annotation font, registered with Qt once.
QString annotationFontFamily()
{
    // The static is set on the first call only. A failure is kept as well: with no font file, or a
    // font that Qt refuses (id -1), the family stays empty for the rest of the run.
    static const QString family = [] {
        const QString path = core::AnnotationFont::filePath();
        if (path.isEmpty())
            return QString();
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return families.value(0);
    }();
    return family;
}

// The picture the main view shows for `path`, when it is a bitmap no larger than about the display
// copy would be and has the shape of the picture's size: the editor shows it at once while its own
// copy is read.
std::optional<QImage> viewerCopy(MainViewModel* vm, const QString& path, QSize displayLimit)
{
    // The main view may already have moved on to another picture, whose pixels would be wrong
    // here.
    if (!vm || vm->Orvixer()->FileInfo().absoluteFilePath() != path)
        return std::nullopt;
    const QVariant shown = vm->Orvixer()->ImageSource();
    if (shown.metaType() != QMetaType::fromType<QImage>())
        return std::nullopt;
    QImage image = shown.value<QImage>();
    const double width = vm->Orvixer()->PixelWidth();
    const double height = vm->Orvixer()->PixelHeight();
    if (image.isNull() || width <= 0 || height <= 0)
        return std::nullopt;
    // The ratios may differ by 1%. For a 4000x3000 picture (1.333) a 1000x750 copy passes, while a
    // 750x1000 copy (0.75), turned on its side, is refused.
    if (std::abs(image.width() / double(image.height()) - width / height) > 0.01 * width / height)
        return std::nullopt;
    // Half as much again as the limit is accepted: for 1920x1080 that is up to 2880x1620. An
    // invalid limit skips the test.
    if (displayLimit.isValid()
        && (image.width() > displayLimit.width() * 3 / 2 || image.height() > displayLimit.height() * 3 / 2))
        return std::nullopt;
    return image;
}

// How a write ended when no exception was thrown; SaveAsync() has a status text for each.
// SourceChanged means that the writer was never called.
enum class SaveOutcome { Written, Refused, SourceChanged, DiskFull };

// On a worker: the burn-in from the file itself, then the safe writer.
SaveOutcome renderAndWrite(const QString& source, const std::optional<core::FileSnapshot>& snapshot,
    const std::vector<core::ImageAnnotation>& annotations, const QString& target)
{
    // Checking first spares the rendering when the file has already changed; the second check
    // catches a change made during it.
    if (!core::FileSnapshot::StillMatches(source, snapshot))
        return SaveOutcome::SourceChanged;
    const core::AnnotatedPicture picture = core::ImageAnnotationRenderer::Render(source, annotations);
    // The file read for the burn-in must be the one the annotations were drawn on.
    if (!core::FileSnapshot::StillMatches(source, snapshot))
        return SaveOutcome::SourceChanged;
    // Set up before the write, because problem() is asked about it once the write has failed.
    const core::WriteFailure::Watch write;
    if (core::AnnotatedImageWriter::write(picture, target))
        return SaveOutcome::Written;
    return write.problem() == core::WriteProblem::DiskFull ? SaveOutcome::DiskFull : SaveOutcome::Refused;
}

} // namespace

// Opens a modal dialog layer that closeNow() releases, and leaves the editor showing its tools but
// with saving off. The file is not touched here: start() reads it.
AnnotationEditorViewModel::AnnotationEditorViewModel(
    MainViewModel* vm, core::AnnotationTool initialTool, bool chinese, QObject* parent)
    : QObject(parent)
    , m_vm(vm)
    , m_chinese(chinese)
    , m_modal(core::DialogState::instance().openLayer())
    , m_panel(m_document, chinese)
    , m_currentTool(initialTool)
{
    setToolNames(core::AnnotationTexts::toolNames(chinese));
    setPalette(core::AnnotationStylePanel::palette());
    // The view uses this int property and the code uses m_currentTool; both have to change
    // together, as in selectTool().
    setCurrentTool(int(initialTool));
    setTextFontFamily(annotationFontFamily());
    m_openedAt.start();
    // Nothing is editable until the file has been read.
    setSaveAsEnabled(false);
    // UpdateToolLabels() ends by copying the panel's fields into the properties, so the panel is
    // started before it.
    m_panel.start();
    UpdateHistoryButtons();
    UpdateToolLabels();
}

AnnotationEditorViewModel::~AnnotationEditorViewModel() = default;

// Opens the editor, one at a time: null comes back when there is no main view model or an editor
// is already open. The editor is a child of the main view model and deletes itself after closing,
// so callers must not keep the pointer beyond that.
AnnotationEditorViewModel* AnnotationEditorViewModel::Open(MainViewModel* vm, core::AnnotationTool initialTool)
{
    if (!vm || vm->AnnotationEditor())
        return nullptr;
    MenuManager::CloseMenus(vm);
    // Without settings the language is not asked for and the editor does not use the Chinese
    // texts.
    const bool chinese
        = core::SettingsManager::HasSettings() && core::AnnotationTexts::isChinese(settings::ui().UserLanguage);
    auto* editor = new AnnotationEditorViewModel(vm, initialTool, chinese, vm);
    // The file is read on a worker while the view is being made: a display copy the size of the screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The limit is in physical pixels: a 1280x800 screen at a ratio of 1.5 gives 1920x1200. The
    // load runs up to its first await inside this call, so the main view's copy can be in place
    // before the editor is published.
    editor->start(screen ? (QSizeF(screen->size()) * screen->devicePixelRatio()).toSize() : QSize(1920, 1080));
    vm->setAnnotationEditor(editor);
    return editor;
}

QString AnnotationEditorViewModel::text(const char* key) const
{
    return core::AnnotationTexts::text(QString::fromLatin1(key), m_chinese);
}

void AnnotationEditorViewModel::SetStatus(const QString& message, bool isError)
{
    setStatusText(message);
    setStatusIsError(isError);
}

// No status, or one without text, leaves the message on show as it is.
void AnnotationEditorViewModel::report(const std::optional<core::AnnotationStylePanel::Status>& status)
{
    if (status && !status->text.isEmpty())
        SetStatus(status->text, status->error);
}

// Called after each input that may have altered something. It compares the document's revision and
// the drag state with those last seen and raises Revision only on a difference, so two calls in a
// row for one edit cause one redraw.
void AnnotationEditorViewModel::changed()
{
    // The canvas also redraws when a drag starts or ends (its layers change).
    const bool dragging = dragged() != nullptr;
    if (m_document.revision() != m_seenRevision || dragging != m_seenDragging) {
        m_seenRevision = m_document.revision();
        m_seenDragging = dragging;
        setRevision(Revision() + 1);
    }
    UpdateHistoryButtons();
}

// Copies one way, from the panel to the properties. An edit that reaches only a property is
// therefore lost at the next call.
void AnnotationEditorViewModel::syncPanel()
{
    setStyleTitle(m_panel.title);
    setShapeGroupShown(m_panel.shapeGroupShown);
    setTextGroupShown(m_panel.textGroupShown);
    setMosaicGroupShown(m_panel.mosaicGroupShown);
    setApplyStyleShown(m_panel.applyShown);
    setStrokeColorText(m_panel.strokeColorText);
    // An empty box is carried by the separate flag: the number falls back to 4, and the flag tells
    // it apart from a 4 that was typed.
    setLineWidth(m_panel.lineWidth.value_or(4.0));
    setLineWidthEmpty(!m_panel.lineWidth);
    setAnnotationText(m_panel.annotationText);
    setFontSize(m_panel.fontSize.value_or(32.0));
    setFontSizeEmpty(!m_panel.fontSize);
    setTextBackgroundText(m_panel.textBackgroundText);
    setMosaicStyle(int(m_panel.mosaicStyle()));
    setBrushIndex(m_panel.brushIndex);
    setMosaicSize(m_panel.mosaicSize);
    setMosaicSizeValueText(m_panel.sizeValueText);
    setStrength(m_panel.strength);
    setStrengthLabel(m_panel.strengthLabel);
    setStrengthValueText(m_panel.strengthValueText);
    setMosaicColor(m_panel.mosaicColor());
    setHexText(m_panel.hexText);
    setColorCaption(m_panel.colourCaption);
}

// Depends on the history and on IsSaving, so it has to run after either changes.
void AnnotationEditorViewModel::UpdateHistoryButtons()
{
    setCanUndo(m_document.history().CanUndo() && !IsSaving());
    setCanRedo(m_document.history().CanRedo() && !IsSaving());
}

void AnnotationEditorViewModel::UpdateToolLabels()
{
    // The style panel follows the drawing tool, or the selected mark when the tool is Select. With
    // Select and a mosaic mark selected, the effective tool is Mosaic; with nothing selected it
    // stays empty.
    std::optional<core::AnnotationTool> effective;
    if (m_currentTool != core::AnnotationTool::Select)
        effective = m_currentTool;
    else if (const core::ImageAnnotation* selected = m_document.selected())
        effective = selected->Tool;
    m_panel.UpdateStylePanelVisibility(effective);
    // Tests the tool itself, not the effective one: selecting a mosaic mark does not replace the
    // status text.
    if (m_currentTool == core::AnnotationTool::Mosaic)
        setStatusText(text("MosaicHint"));
    syncPanel();
}

// Final for this editor: the flag is not cleared again, and SetEditingEnabled(true) then leaves
// the tools, the style button and both saves off.
void AnnotationEditorViewModel::DisableEditing()
{
    m_editingDisabled = true;
    setToolComboEnabled(false);
    setApplyStyleEnabled(false);
    setSaveAsEnabled(false);
    setOverwriteEnabled(false);
}

// Callers must set IsSaving and IsLoaded to their new values first: the save buttons read
// IsLoaded() here, and the history buttons read IsSaving() at the end.
void AnnotationEditorViewModel::SetEditingEnabled(bool enabled)
{
    const bool canSave = enabled && !m_editingDisabled && IsLoaded();
    setToolComboEnabled(enabled && !m_editingDisabled);
    setDeleteEnabled(enabled);
    setClearEnabled(enabled);
    setApplyStyleEnabled(enabled && !m_editingDisabled);
    // Both saves ask through the program's save dialog and its questions.
    setSaveAsEnabled(canSave && canAskSaveTarget());
    // Overwriting also needs the source file to be there at this moment, so the disk is asked on
    // each call.
    setOverwriteEnabled(
        canSave && canAskSaveTarget() && !m_sourcePath.trimmed().isEmpty() && QFileInfo::exists(m_sourcePath));
    UpdateHistoryButtons();
}

// Only the first call has an effect.
void AnnotationEditorViewModel::start(QSize displayLimit)
{
    if (m_started)
        return;
    m_started = true;
    // Receives an exception that escapes the load. The editor may have been deleted by then, hence
    // the guarded pointer in the handler.
    core::runContained(
        LoadSourceAsync(displayLimit),
        [self = QPointer<AnnotationEditorViewModel>(this)](const QString& message) {
            if (self)
                self->SetStatus(message, true);
        },
        text("LoadFailed"));
}

QCoro::Task<void> AnnotationEditorViewModel::LoadSourceAsync(QSize displayLimit)
{
    const QFileInfo shown = m_vm ? m_vm->Orvixer()->FileInfo() : QFileInfo();
    // The path is fixed here for the whole session. The saves use it even if the main view shows
    // something else later.
    m_sourcePath = shown.filePath().isEmpty() ? QString() : shown.absoluteFilePath();
    if (m_sourcePath.trimmed().isEmpty() || !QFileInfo::exists(m_sourcePath)) {
        SetStatus(text("NoLocalFile"), true);
        DisableEditing();
        co_return;
    }
    SetStatus(text("Loading"), false);
    // The main view's own copy of the picture shows at once; the editor's copy replaces it when read.
    if (const std::optional<QImage> shown = viewerCopy(m_vm, m_sourcePath, displayLimit)) {
        // The size is that of the picture, not of the copy: a 6000x4000 picture may show through a
        // 1500x1000 copy. IsLoaded is still false, so presses on it draw nothing.
        setImageWidth(m_vm->Orvixer()->PixelWidth());
        setImageHeight(m_vm->Orvixer()->PixelHeight());
        setDisplayImage(QVariant::fromValue(*shown));
        qCDebug(lcAnnotate) << "the viewer's copy" << shown->size() << "shown" << m_openedAt.elapsed()
                            << "ms after the editor opened";
    }
    const qint64 readStart = m_openedAt.elapsed();
    const QPointer<AnnotationEditorViewModel> self(this);
    // The worker gets copies of all it needs, including the translated message, and never touches
    // the editor, which may be deleted while it reads.
    const QString path = m_sourcePath;
    const QString tooLarge = text("TooLarge");
    // Filled only when the read succeeds. An exception leaves it empty and puts its message in
    // failure.
    std::optional<core::AnnotationSource> source;
    QString failure;
    try {
        // Tasks are named before they are awaited (GCC 12 destroys temporaries of an awaited
        // expression too early).
        QCoro::Task<core::AnnotationSource> reading = core::runOnPool({}, [path, displayLimit, tooLarge] {
            QElapsedTimer reading;
            reading.start();
            core::AnnotationSource read = core::AnnotationSource::load(path, displayLimit, tooLarge);
            qCDebug(lcAnnotate) << "read on a worker in" << reading.elapsed() << "ms";
            return read;
        });
        core::AnnotationSource loaded = co_await std::move(reading);
        source = std::move(loaded);
    } catch (...) {
        failure = core::errorMessageFor(std::current_exception(), QStringLiteral("?"));
    }
    // A closed editor lives on until its queued deletion runs, so m_open is tested as well as the
    // pointer.
    if (!self || !m_open)
        co_return;
    if (!source) {
        // The surface stays empty: the main view's copy goes too.
        setDisplayImage(QVariant());
        setImageWidth(0);
        setImageHeight(0);
        SetStatus(text("LoadFailed") + failure, true);
        DisableEditing();
        co_return;
    }
    // Identifies the file as it was read; renderAndWrite() refuses to save if the file no longer
    // matches.
    m_sourceSnapshot = source->Snapshot;
    m_frameCount = source->FrameCount;
    m_overwriteKeepsPages = source->OverwriteKeepsPages;
    m_document.setImageSize(source->UprightSize.width(), source->UprightSize.height());
    setImageWidth(source->UprightSize.width());
    setImageHeight(source->UprightSize.height());
    setDisplayImage(QVariant::fromValue(source->DisplayCopy));
    qCDebug(lcAnnotate) << "display copy" << source->DisplayCopy.size() << "of" << source->UprightSize << "read from"
                        << readStart << "ms, in place" << m_openedAt.elapsed() << "ms after the editor opened";
    // Must come before SetEditingEnabled(), which keeps both saves off while IsLoaded() is false.
    setIsLoaded(true);
    SetEditingEnabled(true);
    changed();
    SetStatus(text("Loaded"), false);
}

// Logs the first picture that appears, which may be the main view's copy, and ignores later calls.
void AnnotationEditorViewModel::pictureOnScreen()
{
    if (m_pictureOnScreen || !DisplayImage().isValid())
        return;
    m_pictureOnScreen = true;
    qCDebug(lcAnnotate) << "picture on screen" << m_openedAt.elapsed() << "ms after the editor opened";
}

void AnnotationEditorViewModel::selectTool(int index)
{
    // 1 to 6 are taken as drawing tools; any other index, such as 0, -1 or 7, gives Select.
    m_currentTool = index >= 1 && index <= 6 ? core::AnnotationTool(index) : core::AnnotationTool::Select;
    setCurrentTool(int(m_currentTool));
    UpdateToolLabels();
}

// Presses before the file is loaded are ignored because the document does not have the picture's
// size yet.
void AnnotationEditorViewModel::press(double x, double y, bool leftButton)
{
    if (IsSaving() || !IsLoaded() || !leftButton)
        return;
    // The panel's current style goes along, so that a mark started by this press can take it.
    const core::AnnotationGestures::PressOutcome outcome
        = m_gestures.Press(QPointF(x, y), m_currentTool, m_panel.style());
    // Selecting a mark loads its style into the panel, so that editing starts from the mark's own
    // values. A press that hits nothing still refreshes the labels, because the effective tool may
    // have become empty.
    if (outcome.selecting) {
        if (outcome.hit)
            m_panel.LoadSelectedStyle(*outcome.hit);
        UpdateToolLabels();
    }
    changed();
}

void AnnotationEditorViewModel::move(double x, double y)
{
    if (m_gestures.Move(QPointF(x, y)))
        changed();
}

// changed() is called even when the marks are the same, since the end of a drag alone requires a
// redraw.
void AnnotationEditorViewModel::release()
{
    m_gestures.Release();
    changed();
}

void AnnotationEditorViewModel::Undo()
{
    m_document.Undo();
    // The step may alter which mark is selected, and with it the effective tool.
    UpdateToolLabels();
    changed();
}

void AnnotationEditorViewModel::Redo()
{
    m_document.Redo();
    UpdateToolLabels();
    changed();
}

void AnnotationEditorViewModel::DeleteSelected()
{
    if (IsSaving() || !m_document.DeleteSelected())
        return;
    UpdateToolLabels();
    changed();
}

void AnnotationEditorViewModel::ClearAnnotations()
{
    if (IsSaving() || !m_document.ClearAnnotations())
        return;
    UpdateToolLabels();
    changed();
}

void AnnotationEditorViewModel::ApplyStyleToSelected()
{
    if (IsSaving())
        return;
    report(m_panel.ApplyStyleToSelected(m_currentTool));
    syncPanel();
    changed();
}

// Counts the marks left, not the steps taken: drawing one mark and undoing it leaves nothing to
// ask about.
bool AnnotationEditorViewModel::hasUnsavedMarks() const
{
    // A successful save closes the editor: whatever is still drawn was not written.
    return !m_document.annotations().empty();
}

// Closes at once when nothing is drawn. Otherwise it only puts up the question, and
// discardAndClose() or keepEditing() carries on from there; a second call while the question is up
// does nothing.
void AnnotationEditorViewModel::Close()
{
    if (IsSaving() || !m_open || IsDiscardQuestionShown())
        return;
    if (hasUnsavedMarks()) {
        setIsDiscardQuestionShown(true);
        return;
    }
    closeNow();
}

void AnnotationEditorViewModel::keepEditing()
{
    // Also drops a waiting window close, so that a later discard closes only the editor.
    m_windowCloseWaits = false;
    setIsDiscardQuestionShown(false);
}

void AnnotationEditorViewModel::discardAndClose()
{
    if (!IsDiscardQuestionShown() || IsSaving())
        return;
    // Both values are taken out before closeNow(), so the window close below does not depend on
    // the state of a closed editor.
    const bool closeWindow = std::exchange(m_windowCloseWaits, false);
    setIsDiscardQuestionShown(false);
    const QPointer<MainViewModel> vm = m_vm;
    closeNow();
    // m_open is false by now, so askBeforeWindowCloses() returns false if it is called again and
    // the window is not held back a second time.
    if (closeWindow && vm && vm->PlatformWindowService())
        vm->PlatformWindowService()->CloseMainWindow();
}

// True means that the question is now up and the window has to stay open. If the user discards the
// marks, discardAndClose() closes the window itself.
bool AnnotationEditorViewModel::askBeforeWindowCloses()
{
    if (!m_open || IsSaving() || !hasUnsavedMarks())
        return false;
    m_windowCloseWaits = true;
    setIsDiscardQuestionShown(true);
    return true;
}

// Clearing m_open first makes a second call, even one from a closed() handler, return at once. The
// deletion is queued because callers such as SaveAsync() are still running in this object.
void AnnotationEditorViewModel::closeNow()
{
    if (IsSaving() || !m_open)
        return;
    m_open = false;
    m_modal.release();
    if (m_vm && m_vm->AnnotationEditor() == this)
        m_vm->setAnnotationEditor(nullptr);
    Q_EMIT closed();
    deleteLater();
}

// Decides from its arguments alone and changes nothing; keyPressed() carries the action out.
AnnotationEditorViewModel::KeyAction AnnotationEditorViewModel::keyAction(
    int key, Qt::KeyboardModifiers modifiers, bool saving, bool asking)
{
    // While the question is up only Escape and Enter count. The other keys are used up, so that
    // Ctrl+Z, say, does not alter the marks behind it.
    if (asking) {
        if (key == Qt::Key_Escape)
            return KeyAction::KeepEditing;
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return KeyAction::Discard;
        return KeyAction::Swallow;
    }
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    // Ctrl+Z undoes; Ctrl+Shift+Z and Ctrl+Y redo.
    if (key == Qt::Key_Z && control)
        return modifiers.testFlag(Qt::ShiftModifier) ? KeyAction::Redo : KeyAction::Undo;
    if (key == Qt::Key_Y && control)
        return KeyAction::Redo;
    if (key == Qt::Key_Delete && !saving)
        return KeyAction::Delete;
    if (key == Qt::Key_Escape && !saving)
        return KeyAction::Close;
    return KeyAction::None;
}

// Returns whether the key was used up. A key that maps to an action counts as used even when the
// action finds nothing to do, such as Delete with no mark selected.
bool AnnotationEditorViewModel::keyPressed(int key, int modifiers)
{
    switch (keyAction(key, Qt::KeyboardModifiers(modifiers), IsSaving(), IsDiscardQuestionShown())) {
    case KeyAction::Undo:
        Undo();
        return true;
    case KeyAction::Redo:
        Redo();
        return true;
    case KeyAction::Delete:
        DeleteSelected();
        return true;
    case KeyAction::Close:
        Close();
        return true;
    case KeyAction::KeepEditing:
        keepEditing();
        return true;
    case KeyAction::Discard:
        discardAndClose();
        return true;
    case KeyAction::Swallow:
        return true;
    case KeyAction::None:
        break;
    }
    return false;
}

void AnnotationEditorViewModel::strokeColorEdited(const QString& value)
{
    // The panel is what the drawing code reads. Without this line the next syncPanel() would put
    // the old text back into the box.
    m_panel.strokeColorText = value;
    setStrokeColorText(value);
}

void AnnotationEditorViewModel::strokePaletteClicked(const QString& colour)
{
    strokeColorEdited(colour);
}

void AnnotationEditorViewModel::lineWidthEdited(double value)
{
    // The view passes NaN for an emptied box. The panel then holds no value at all, while the
    // property falls back to 4.
    m_panel.lineWidth = std::isnan(value) ? std::nullopt : std::optional<double>(value);
    setLineWidth(m_panel.lineWidth.value_or(4.0));
    setLineWidthEmpty(!m_panel.lineWidth);
}

void AnnotationEditorViewModel::annotationTextEdited(const QString& value)
{
    m_panel.annotationText = value;
    setAnnotationText(value);
}

void AnnotationEditorViewModel::fontSizeEdited(double value)
{
    // Handled like the line width, with 32 as the number shown for an empty box.
    m_panel.fontSize = std::isnan(value) ? std::nullopt : std::optional<double>(value);
    setFontSize(m_panel.fontSize.value_or(32.0));
    setFontSizeEmpty(!m_panel.fontSize);
}

void AnnotationEditorViewModel::textBackgroundEdited(const QString& value)
{
    m_panel.textBackgroundText = value;
    setTextBackgroundText(value);
}

void AnnotationEditorViewModel::selectMosaicStyle(int style)
{
    // An index out of range goes to the nearest style: -1 becomes 0 and 5 becomes 2.
    report(m_panel.SelectMosaicStyle(core::MosaicStyle(std::clamp(style, 0, 2))));
    syncPanel();
    changed();
}

void AnnotationEditorViewModel::brushIndexChosen(int index)
{
    m_panel.brushIndexChanged(index);
    syncPanel();
    changed();
}

void AnnotationEditorViewModel::brushDropDownClosed()
{
    m_panel.brushDropDownClosed();
    changed();
}

// The value goes to the panel first, and syncPanel() brings back the size the panel holds together
// with its label.
void AnnotationEditorViewModel::mosaicSizeMoved(double value)
{
    m_panel.mosaicSizeChanged(value);
    syncPanel();
    changed();
}

void AnnotationEditorViewModel::strengthMoved(double value)
{
    m_panel.strengthChanged(value);
    syncPanel();
    changed();
}

void AnnotationEditorViewModel::sliderReleased()
{
    m_panel.sliderReleased();
    changed();
}

// Only the panel gets the typed text. The HexText property keeps the value of the last sync, which
// syncTypedHex() relies on.
void AnnotationEditorViewModel::hexEdited(const QString& value)
{
    m_panel.hexTextChanged(value);
}

void AnnotationEditorViewModel::hexEnter()
{
    report(m_panel.hexEnterPressed());
    syncTypedHex();
}

// Unlike Enter, leaving the box puts no message in the status line.
void AnnotationEditorViewModel::hexFocusLost()
{
    m_panel.hexFocusLost();
    syncTypedHex();
}

void AnnotationEditorViewModel::applyTypedColor()
{
    report(m_panel.ApplyMosaicColorText(true, true));
    syncTypedHex();
}

void AnnotationEditorViewModel::syncTypedHex()
{
    // Has to be compared before syncPanel(), which makes the two equal. If the property holds
    // #FF0000, "#GG" is typed and the panel goes back to #FF0000, the setter has no change to
    // announce, so the signal is sent by hand below.
    const bool unchanged = HexText() == m_panel.hexText;
    syncPanel();
    // The box still shows what was typed (a colour that was refused, say) while the text it should
    // show is the one it had: it reads that again.
    if (unchanged)
        Q_EMIT HexTextChanged();
    changed();
}

void AnnotationEditorViewModel::mosaicPaletteClicked(const QString& colour)
{
    report(m_panel.SelectMosaicColorFromPalette(colour));
    syncPanel();
    changed();
}

// Returns the colour the panel settled on, so that the picker can show that one.
QColor AnnotationEditorViewModel::pickerPicked(double hue, double saturation, double value)
{
    const QColor shown = m_panel.PickerColorChanged(hue, saturation, value);
    syncPanel();
    changed();
    return shown;
}

void AnnotationEditorViewModel::confirmPickerColor()
{
    const core::AnnotationStylePanel::Status status = m_panel.ConfirmMosaicPickerColor();
    report(status);
    syncPanel();
    changed();
    // A refused colour only sets the error status; the confirmation signal is not sent.
    if (!status.error)
        Q_EMIT pickerConfirmed();
}

QString AnnotationEditorViewModel::previewLabel(int index) const
{
    const auto& list = m_document.annotations();
    // The sign is tested before the cast, since -1 as a size_t would be a huge index. An index
    // outside the list gives an empty label.
    return index >= 0 && std::size_t(index) < list.size() ? m_panel.GetMosaicPreviewLabel(list[std::size_t(index)])
                                                          : QString();
}

QString AnnotationEditorViewModel::suggestedSaveName(const QString& sourcePath)
{
    // Only the last suffix is dropped: trip.day1.jpg becomes trip.day1-annotated.png.
    return QFileInfo(sourcePath).completeBaseName() + QStringLiteral("-annotated.png");
}

void AnnotationEditorViewModel::saveAs()
{
    // Catches what escapes the coroutine, such as a failing dialog. Write errors are handled
    // inside SaveAsync(), which sets its own status.
    core::runContained(
        SaveAsAsync(),
        [self = QPointer<AnnotationEditorViewModel>(this)](const QString& message) {
            if (self)
                self->SetStatus(self->text("SaveFailed") + message, true);
        },
        QStringLiteral("?"));
}

void AnnotationEditorViewModel::overwrite()
{
    core::runContained(
        OverwriteAsync(),
        [self = QPointer<AnnotationEditorViewModel>(this)](const QString& message) {
            if (self)
                self->SetStatus(self->text("SaveFailed") + message, true);
        },
        QStringLiteral("?"));
}

QCoro::Task<void> AnnotationEditorViewModel::SaveAsAsync()
{
    // Checked again here because OverwriteAsync() also comes this way after its question, when the
    // state may have changed.
    if (m_sourcePath.trimmed().isEmpty() || IsSaving() || !SaveAsEnabled() || !canAskSaveTarget())
        co_return;
    const QPointer<AnnotationEditorViewModel> self(this);
    SaveTargetRequest request;
    // Suggests a new name in the source's own folder, so accepting it does not replace the source.
    request.suggestedPath = QDir(QFileInfo(m_sourcePath).absolutePath()).filePath(suggestedSaveName(m_sourcePath));
    request.title = text("SaveDialogTitle");
    request.context = m_viewItem;
    QCoro::Task<std::optional<QString>> choosing = m_vm->saveTargetService()->ChooseSaveTarget(request);
    const std::optional<QString> target = co_await std::move(choosing);
    // No target means that the user cancelled; the editor stays as it was.
    if (!self || !target || target->trimmed().isEmpty())
        co_return;
    QCoro::Task<void> saving = SaveAsync(*target);
    co_await std::move(saving);
}

bool AnnotationEditorViewModel::canAskSaveTarget() const
{
    return m_vm && m_vm->saveTargetService();
}

QString AnnotationEditorViewModel::overwriteNote() const
{
    // Only the first frame or page is burnt in: an animation keeps only it, a TIFF its other pages too.
    if (m_frameCount > 1)
        return text(m_overwriteKeepsPages ? "OtherPagesKept" : "FirstFrameOnly") + u'\n' + text("OverwriteNote");
    return text("OverwriteNote");
}

QCoro::Task<void> AnnotationEditorViewModel::OverwriteAsync()
{
    if (m_sourcePath.trimmed().isEmpty() || IsSaving() || !OverwriteEnabled() || !canAskSaveTarget())
        co_return;
    const QPointer<AnnotationEditorViewModel> self(this);
    ISaveTargetService* service = m_vm->saveTargetService();
    const QString note = overwriteNote();
    // One question: a file whose other frames or pages would be lost offers Save as instead.
    ISaveTargetService::ReplaceAnswer answer = ISaveTargetService::ReplaceAnswer::Cancel;
    if (m_frameCount > 1 && !m_overwriteKeepsPages) {
        QCoro::Task<ISaveTargetService::ReplaceAnswer> asking
            = service->AskReplaceOrSaveAs(m_sourcePath, note, m_viewItem);
        answer = co_await std::move(asking);
    } else {
        // The yes or no is turned into the same answer type, so the code below handles both
        // questions alike.
        QCoro::Task<bool> asking = service->ConfirmReplace(m_sourcePath, note, m_viewItem);
        const bool agreed = co_await std::move(asking);
        answer = agreed ? ISaveTargetService::ReplaceAnswer::Replace : ISaveTargetService::ReplaceAnswer::Cancel;
    }
    if (!self || !m_open)
        co_return;
    // SaveAsAsync() asks for a target of its own; the source path is not passed on.
    if (answer == ISaveTargetService::ReplaceAnswer::SaveAs) {
        QCoro::Task<void> savingAs = SaveAsAsync();
        co_await std::move(savingAs);
    } else if (answer == ISaveTargetService::ReplaceAnswer::Replace) {
        QCoro::Task<void> saving = SaveAsync(m_sourcePath);
        co_await std::move(saving);
    }
}

// Locks the editor, writes on a pool thread, then either unlocks it with an error status and the
// marks intact, or closes it and loads the written file in the main view.
QCoro::Task<void> AnnotationEditorViewModel::SaveAsync(QString target)
{
    if (IsSaving() || m_sourcePath.trimmed().isEmpty() || !IsLoaded())
        co_return;
    const QPointer<AnnotationEditorViewModel> self(this);
    const QPointer<MainViewModel> vm = m_vm;
    // Set before SetEditingEnabled(false), which updates the undo and redo buttons from it.
    setIsSaving(true);
    m_panel.setSaving(true);
    SetEditingEnabled(false);
    SetStatus(text("Saving"), false);
    const QString source = m_sourcePath;
    const QString destination = QFileInfo(target).absoluteFilePath();
    // A read-only file is never replaced (no write permission for us, or none at all, which even
    // a process that may write anything respects).
    const QFileInfo existing(destination);
    const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // A file with mode 0444 has none of the three bits and is refused even where isWritable()
    // returns true, as it can for root. A target that does not exist yet skips the test.
    if (existing.exists() && (!existing.isWritable() || !(existing.permissions() & writeBits))) {
        setIsSaving(false);
        m_panel.setSaving(false);
        SetEditingEnabled(true);
        SetStatus(text("SaveFailed") + text("ReadOnly"), true);
        co_return;
    }
    // The worker gets copies of the snapshot and the marks, so it does not depend on the editor
    // while it writes.
    const std::optional<core::FileSnapshot> snapshot = m_sourceSnapshot;
    const std::vector<core::ImageAnnotation> annotations = m_document.annotations();
    // Stays empty only when the worker threw; failure then holds the message.
    std::optional<SaveOutcome> outcome;
    QString failure;
    try {
        QCoro::Task<SaveOutcome> writing = core::runOnPool({}, [source, snapshot, annotations, destination] {
            return renderAndWrite(source, snapshot, annotations, destination);
        });
        const SaveOutcome written = co_await std::move(writing);
        outcome = written;
    } catch (...) {
        failure = core::errorMessageFor(std::current_exception(), QStringLiteral("?"));
    }
    // The write has ended by now, whatever became of the editor. m_open needs no test, because
    // closeNow() does nothing during a save.
    if (!self)
        co_return;
    // IsSaving goes first, since SetEditingEnabled() reads it for the history buttons.
    const auto endSaving = [this] {
        setIsSaving(false);
        m_panel.setSaving(false);
        SetEditingEnabled(true);
    };
    if (!outcome) {
        endSaving();
        SetStatus(text("SaveFailed") + failure, true);
        co_return;
    }
    if (*outcome == SaveOutcome::SourceChanged) {
        endSaving();
        SetStatus(text("SaveFailed") + text("SourceChanged"), true);
        co_return;
    }
    if (*outcome == SaveOutcome::DiskFull) {
        endSaving();
        SetStatus(text("SaveFailed") + text("DiskFull"), true);
        co_return;
    }
    if (*outcome == SaveOutcome::Refused) {
        endSaving();
        SetStatus(text("SaveRefused"), true);
        co_return;
    }
    SetStatus(text("Saved") + destination, false);
    // The shown picture and the preloaded neighbours are read again from the new file.
    if (vm && vm->navigationService()) {
        // On Save as these are two files, on an overwrite the same one. Both leave the preloader
        // before the load below, which could otherwise meet the old pixels.
        vm->navigationService()->RemoveItemFromPreLoader(source);
        vm->navigationService()->RemoveItemFromPreLoader(destination);
    }
    // closeNow() returns without closing while IsSaving is true, so the save has to end first.
    endSaving();
    // The marks are in the written file.
    closeNow();
    // The editor is closed and queued for deletion, so from here on only the local copies vm and
    // destination are used.
    if (vm && vm->navigationService()) {
        QCoro::Task<void> loading = vm->navigationService()->LoadPicFromFile(destination);
        co_await std::move(loading);
    }
}

} // namespace mervane::ui
