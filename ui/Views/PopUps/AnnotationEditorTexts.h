// The annotation editor's fixed texts as its views show them: one typed property per text, in the
// editor's language (`chinese`, which the view takes from the editor's view model). The texts
// themselves are core::AnnotationTexts; they are not translation keys.
//
// QML:  AnnotationEditorTexts { id: texts; chinese: editor !== null && editor.IsChinese }
//       Button { text: texts.UndoButton }
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One text: a property named after its key.
#define MERVANE_ANNOTATION_TEXT(Key)                                                                                   \
    Q_PROPERTY(QString Key READ Key NOTIFY chineseChanged FINAL)                                                       \
public:                                                                                                                \
    QString Key() const                                                                                                \
    {                                                                                                                  \
        return text(QStringLiteral(#Key));                                                                             \
    }                                                                                                                  \
                                                                                                                       \
private:

namespace mervane::ui {

// Gives QML one read-only string property per editor text, all governed by a single language flag.
// Each use of the macro declares a property and a getter of the same name; the getter passes that
// name, as a string, to text(), which looks it up for the current language. No text is stored
// here: chineseChanged is the notify signal of every property, so one emission makes the bindings
// read again. The macro ends in a private section, so public members declared after it need their
// own access label.
class AnnotationEditorTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool chinese READ chinese WRITE setChinese NOTIFY chineseChanged FINAL)

    MERVANE_ANNOTATION_TEXT(UndoButton)
    MERVANE_ANNOTATION_TEXT(RedoButton)
    MERVANE_ANNOTATION_TEXT(DeleteButton)
    MERVANE_ANNOTATION_TEXT(ClearButton)
    MERVANE_ANNOTATION_TEXT(StrokeColorLabel)
    MERVANE_ANNOTATION_TEXT(LineWidthLabel)
    MERVANE_ANNOTATION_TEXT(TextLabel)
    MERVANE_ANNOTATION_TEXT(FontSizeLabel)
    MERVANE_ANNOTATION_TEXT(TextBackgroundLabel)
    MERVANE_ANNOTATION_TEXT(MosaicStyleLabel)
    MERVANE_ANNOTATION_TEXT(MosaicPixelStyleText)
    MERVANE_ANNOTATION_TEXT(MosaicBlurStyleText)
    MERVANE_ANNOTATION_TEXT(MosaicSolidStyleText)
    MERVANE_ANNOTATION_TEXT(MosaicPixelStyleHint)
    MERVANE_ANNOTATION_TEXT(MosaicBlurStyleHint)
    MERVANE_ANNOTATION_TEXT(MosaicSolidStyleHint)
    MERVANE_ANNOTATION_TEXT(MosaicBrushSizeLabel)
    MERVANE_ANNOTATION_TEXT(MosaicBrushThinText)
    MERVANE_ANNOTATION_TEXT(MosaicBrushNormalText)
    MERVANE_ANNOTATION_TEXT(MosaicBrushWideText)
    MERVANE_ANNOTATION_TEXT(MosaicBrushExtraWideText)
    MERVANE_ANNOTATION_TEXT(MosaicSizeLabel)
    MERVANE_ANNOTATION_TEXT(MosaicColorLabel)
    MERVANE_ANNOTATION_TEXT(MosaicColorPickerHint)
    MERVANE_ANNOTATION_TEXT(MosaicPaletteLabel)
    MERVANE_ANNOTATION_TEXT(OpenMosaicColorPickerText)
    MERVANE_ANNOTATION_TEXT(MosaicColorFlyoutTitle)
    MERVANE_ANNOTATION_TEXT(ConfirmMosaicPickerColorButton)
    MERVANE_ANNOTATION_TEXT(ApplyMosaicColorButton)
    MERVANE_ANNOTATION_TEXT(ApplyStyleButton)
    MERVANE_ANNOTATION_TEXT(HelpText)
    MERVANE_ANNOTATION_TEXT(CancelButton)
    MERVANE_ANNOTATION_TEXT(OverwriteButton)
    MERVANE_ANNOTATION_TEXT(SaveAsButton)
    MERVANE_ANNOTATION_TEXT(HexWatermark)
    MERVANE_ANNOTATION_TEXT(ToolComboTip)
    MERVANE_ANNOTATION_TEXT(UndoButtonTip)
    MERVANE_ANNOTATION_TEXT(RedoButtonTip)
    MERVANE_ANNOTATION_TEXT(DeleteButtonTip)
    MERVANE_ANNOTATION_TEXT(ClearButtonTip)
    MERVANE_ANNOTATION_TEXT(ApplyStyleButtonTip)
    MERVANE_ANNOTATION_TEXT(MosaicBrushSizeComboTip)
    MERVANE_ANNOTATION_TEXT(MosaicSizeSliderTip)
    MERVANE_ANNOTATION_TEXT(OpenMosaicColorPickerButtonTip)
    MERVANE_ANNOTATION_TEXT(MosaicColorHexBoxTip)
    MERVANE_ANNOTATION_TEXT(ApplyMosaicColorButtonTip)
    MERVANE_ANNOTATION_TEXT(MosaicColorStrengthSliderTip)
    MERVANE_ANNOTATION_TEXT(OverwriteButtonTip)
    MERVANE_ANNOTATION_TEXT(SaveAsButtonTip)
    MERVANE_ANNOTATION_TEXT(DiscardQuestion)
    MERVANE_ANNOTATION_TEXT(DiscardNote)
    MERVANE_ANNOTATION_TEXT(KeepEditingButton)
    MERVANE_ANNOTATION_TEXT(DiscardButton)
    MERVANE_ANNOTATION_TEXT(CloseButtonTip)

public:
    using QObject::QObject;

    // False until the view sets it, so texts read before that are looked up with the flag off.
    bool chinese() const { return m_chinese; }
    // Signals only on a real change, so setting the same value again leaves the bindings alone.
    // The flag is stored before the signal goes out, so getters that run during it already read
    // the new language.
    void setChinese(bool chinese);

Q_SIGNALS:
    // Serves the flag and the text properties alike. A text property added with another notify
    // signal would stay in the old language on screen after a switch.
    void chineseChanged();

private:
    // The getters made by the macro call this by its plain name, so renaming it means changing the
    // macro too. It reads the flag at each call and caches nothing.
    QString text(const QString& key) const;

    // Change it only through setChinese: a direct write would leave bindings already evaluated on
    // the old language.
    bool m_chinese = false;
};

} // namespace mervane::ui
