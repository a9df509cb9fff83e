// The annotation editor while it is open over the main view (MainViewModel.AnnotationEditor): the
// file it edits, its annotations with their history, the pointer gestures, the style column and the
// status line, and the two saves. The overlay binds its controls to the properties below and hands
// user input to the invokable methods; the canvas item draws `document()`.
//
// Opening holds the modal-open layer (navigation, the wheel, menu toggles and key shortcuts of the
// main window rest) until the editor closes. The file is read on a worker: its upright size, a
// display-size copy for the canvas, its snapshot; the full picture is read again only for the
// burn-in, on a worker, from the file itself. A save refuses a file that changed since it was
// opened. "Save as" and "Overwrite" go through the save-target service (the program's save dialog,
// its one question before a file is replaced, which offers Save as when an overwrite would drop
// frames or pages), then the safe writer; the written file is then shown and the editor closes. GUI
// thread only.
#pragma once

#include "core/Annotation/AnnotationDocument.h"
#include "core/Annotation/AnnotationGestures.h"
#include "core/Annotation/AnnotationSource.h"
#include "core/Annotation/AnnotationStylePanel.h"
#include "core/Infrastructure/DialogState.h"
#include "core/Infrastructure/Property.h"

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <memory>
#include <optional>

namespace mervane::ui {

class MainViewModel;

class AnnotationEditorViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The editor's openers create it.")

    // The language of the editor's fixed texts (AnnotationEditorTexts), chosen when it opened.
    Q_PROPERTY(bool IsChinese READ IsChinese CONSTANT FINAL)
    MERVANE_READONLY_PROPERTY(QStringList, ToolNames)
    MERVANE_READONLY_PROPERTY(QStringList, Palette)
    MERVANE_READONLY_PROPERTY(int, CurrentTool, 0)
    MERVANE_READONLY_PROPERTY(QVariant, DisplayImage)
    MERVANE_READONLY_PROPERTY(double, ImageWidth, 0)
    MERVANE_READONLY_PROPERTY(double, ImageHeight, 0)
    MERVANE_READONLY_PROPERTY(bool, IsLoaded, false)
    MERVANE_READONLY_PROPERTY(int, Revision, 0)
    MERVANE_READONLY_PROPERTY(QString, StatusText)
    MERVANE_READONLY_PROPERTY(bool, StatusIsError, false)
    MERVANE_READONLY_PROPERTY(bool, IsSaving, false)
    MERVANE_READONLY_PROPERTY(bool, CanUndo, false)
    MERVANE_READONLY_PROPERTY(bool, CanRedo, false)
    MERVANE_READONLY_PROPERTY(bool, ToolComboEnabled, true)
    MERVANE_READONLY_PROPERTY(bool, DeleteEnabled, true)
    MERVANE_READONLY_PROPERTY(bool, ClearEnabled, true)
    MERVANE_READONLY_PROPERTY(bool, ApplyStyleEnabled, true)
    MERVANE_READONLY_PROPERTY(bool, SaveAsEnabled, true)
    MERVANE_READONLY_PROPERTY(bool, OverwriteEnabled, false)
    // Closing while marks are drawn that were not saved asks first (Keep editing, Discard).
    MERVANE_READONLY_PROPERTY(bool, IsDiscardQuestionShown, false)
    // The style column.
    MERVANE_READONLY_PROPERTY(QString, StyleTitle)
    MERVANE_READONLY_PROPERTY(bool, ShapeGroupShown, false)
    MERVANE_READONLY_PROPERTY(bool, TextGroupShown, false)
    MERVANE_READONLY_PROPERTY(bool, MosaicGroupShown, false)
    MERVANE_READONLY_PROPERTY(bool, ApplyStyleShown, false)
    MERVANE_READONLY_PROPERTY(QString, StrokeColorText)
    MERVANE_READONLY_PROPERTY(double, LineWidth, 4)
    // An emptied line-width or font-size box: it counts as 4 or 32.
    MERVANE_READONLY_PROPERTY(bool, LineWidthEmpty, false)
    MERVANE_READONLY_PROPERTY(QString, AnnotationText)
    MERVANE_READONLY_PROPERTY(double, FontSize, 32)
    MERVANE_READONLY_PROPERTY(bool, FontSizeEmpty, false)
    MERVANE_READONLY_PROPERTY(QString, TextBackgroundText)
    MERVANE_READONLY_PROPERTY(int, MosaicStyle, 0)
    MERVANE_READONLY_PROPERTY(int, BrushIndex, 1)
    MERVANE_READONLY_PROPERTY(double, MosaicSize, 16)
    MERVANE_READONLY_PROPERTY(QString, MosaicSizeValueText)
    MERVANE_READONLY_PROPERTY(double, Strength, 0)
    MERVANE_READONLY_PROPERTY(QString, StrengthLabel)
    MERVANE_READONLY_PROPERTY(QString, StrengthValueText)
    MERVANE_READONLY_PROPERTY(QString, MosaicColor)
    MERVANE_READONLY_PROPERTY(QString, HexText)
    MERVANE_READONLY_PROPERTY(QString, ColorCaption)
    // The font of texts on the canvas (the burn-in uses the same file).
    MERVANE_READONLY_PROPERTY(QString, TextFontFamily)

public:
    AnnotationEditorViewModel(
        MainViewModel* vm, core::AnnotationTool initialTool, bool chinese, QObject* parent = nullptr);
    ~AnnotationEditorViewModel() override;

    // Opens an editor over the main view with its initial tool (none when one is open already).
    static AnnotationEditorViewModel* Open(MainViewModel* vm, core::AnnotationTool initialTool);

    bool IsChinese() const { return m_chinese; }
    const core::AnnotationDocument& document() const { return m_document; }
    const core::AnnotationStylePanel& stylePanel() const { return m_panel; }
    // The annotation the pointer is drawing, moving or resizing (the selected one), or null.
    const core::ImageAnnotation* dragged() const
    {
        return m_gestures.isCreating() || m_gestures.isMoving() || m_gestures.isResizing() ? m_document.selected()
                                                                                           : nullptr;
    }
    QString sourcePath() const { return m_sourcePath; }
    bool isOpen() const { return m_open; }

    // Reads the shown file for the canvas (once; Open starts it); the copy fits inside
    // `displayLimit` device pixels.
    Q_INVOKABLE void start(QSize displayLimit);
    QCoro::Task<void> LoadSourceAsync(QSize displayLimit);

    Q_INVOKABLE void selectTool(int index);
    // Pointer on the canvas, in image pixels.
    Q_INVOKABLE void press(double x, double y, bool leftButton);
    Q_INVOKABLE void move(double x, double y);
    Q_INVOKABLE void release();

    Q_INVOKABLE void Undo();
    Q_INVOKABLE void Redo();
    Q_INVOKABLE void DeleteSelected();
    Q_INVOKABLE void ClearAnnotations();
    Q_INVOKABLE void ApplyStyleToSelected();
    // Back, the close button and Escape: closes at once when nothing would be lost, else asks.
    Q_INVOKABLE void Close();
    // The answers to the question.
    Q_INVOKABLE void keepEditing();
    Q_INVOKABLE void discardAndClose();
    // Marks are drawn that no save has written.
    bool hasUnsavedMarks() const;
    // The main window is asked to close: true when the editor asks first, and the window waits (a
    // Discard then closes the editor and the window; Keep editing keeps both).
    bool askBeforeWindowCloses();

    // A key that reached the editor; true when it used it.
    Q_INVOKABLE bool keyPressed(int key, int modifiers);
    enum class KeyAction { None, Undo, Redo, Delete, Close, KeepEditing, Discard, Swallow };
    // While the question is shown it has every key: Escape keeps editing, Enter discards.
    static KeyAction keyAction(int key, Qt::KeyboardModifiers modifiers, bool saving, bool asking = false);

    // The style controls.
    Q_INVOKABLE void strokeColorEdited(const QString& text);
    Q_INVOKABLE void strokePaletteClicked(const QString& colour);
    // NaN: the box was emptied.
    Q_INVOKABLE void lineWidthEdited(double value);
    Q_INVOKABLE void annotationTextEdited(const QString& text);
    Q_INVOKABLE void fontSizeEdited(double value);
    Q_INVOKABLE void textBackgroundEdited(const QString& text);
    Q_INVOKABLE void selectMosaicStyle(int style);
    Q_INVOKABLE void brushIndexChosen(int index);
    Q_INVOKABLE void brushDropDownClosed();
    Q_INVOKABLE void mosaicSizeMoved(double value);
    Q_INVOKABLE void strengthMoved(double value);
    Q_INVOKABLE void sliderReleased();
    Q_INVOKABLE void hexEdited(const QString& text);
    Q_INVOKABLE void hexEnter();
    Q_INVOKABLE void hexFocusLost();
    Q_INVOKABLE void applyTypedColor();
    Q_INVOKABLE void mosaicPaletteClicked(const QString& colour);
    // The colour picker: a pick (hue, saturation, value 0..1; hue below 0 for grey) previews at once;
    // the colour the picker should show afterwards.
    Q_INVOKABLE QColor pickerPicked(double hue, double saturation, double value);
    Q_INVOKABLE void confirmPickerColor();
    Q_INVOKABLE QString previewLabel(int index) const;

    // The saves.
    Q_INVOKABLE void saveAs();
    Q_INVOKABLE void overwrite();
    QCoro::Task<void> SaveAsAsync();
    QCoro::Task<void> OverwriteAsync();
    QCoro::Task<void> SaveAsync(QString target);

    // "name-annotated.png" beside the file ("-annotated.png" for a name without a base).
    static QString suggestedSaveName(const QString& sourcePath);
    // The item that shows the editor (the save dialog and its question open in its window).
    void setViewItem(QObject* item) { m_viewItem = item; }
    Q_INVOKABLE void attachView(QObject* item) { setViewItem(item); }
    // The view has put a frame with the picture on screen (logged once, for the timing script).
    Q_INVOKABLE void pictureOnScreen();

Q_SIGNALS:
    void closed();
    // The picker closes after a confirmed colour.
    void pickerConfirmed();

private:
    QString text(const char* key) const;
    QString overwriteNote() const;
    bool canAskSaveTarget() const;
    void SetStatus(const QString& text, bool isError);
    void report(const std::optional<core::AnnotationStylePanel::Status>& status);
    void DisableEditing();
    void SetEditingEnabled(bool enabled);
    void UpdateHistoryButtons();
    void UpdateToolLabels();
    void syncPanel();
    void syncTypedHex();
    void changed();
    void closeNow();

    QPointer<MainViewModel> m_vm;
    bool m_chinese = false;
    bool m_open = true;
    bool m_editingDisabled = false;
    bool m_started = false;
    core::DialogState::Layer m_modal;
    core::AnnotationDocument m_document;
    core::AnnotationGestures m_gestures { m_document };
    core::AnnotationStylePanel m_panel;
    core::AnnotationTool m_currentTool = core::AnnotationTool::Select;
    QString m_sourcePath;
    std::optional<core::FileSnapshot> m_sourceSnapshot;
    int m_frameCount = 1;
    bool m_overwriteKeepsPages = false;
    int m_seenRevision = -1;
    bool m_seenDragging = false;
    QPointer<QObject> m_viewItem;
    QElapsedTimer m_openedAt;
    bool m_pictureOnScreen = false;
    // The question was asked for the main window's close, which a Discard goes on with.
    bool m_windowCloseWaits = false;
};

} // namespace mervane::ui
