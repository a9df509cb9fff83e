// The style column of the annotation editor as state: the values of its controls (stroke colour,
// line width, text, font size, text background; the mosaic brush's effect, width, block size,
// colour and strength), which groups it shows and its title, the value texts of the two mosaic
// sliders, and the mosaic colour with its hex box and picker. New annotations take their style from
// here; a selected annotation loads its style into it; a selected mosaic stroke follows the mosaic
// controls at once (one history step at the end of the gesture); "apply style" writes everything
// into the selection. Operations that report something return the status line's text.
//
// While a save runs (setSaving), the list is being read by the renderer: nothing here changes it.
// GUI thread only.
#pragma once

#include "core/Annotation/AnnotationDocument.h"
#include "core/Annotation/AnnotationStyle.h"
#include "core/Annotation/AnnotationTool.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

namespace mervane::core {

class AnnotationStylePanel
{
public:
    struct Status
    {
        QString text;
        bool error = false;
    };

    // The ten colours of both palettes, in order.
    static const QStringList& palette();
    // The brush widths of the four brush-size entries.
    static double brushWidthAt(int index);

    AnnotationStylePanel(AnnotationDocument& document, bool chinese);

    void setSaving(bool saving) { m_saving = saving; }
    bool chinese() const { return m_chinese; }

    // The control values.
    QString strokeColorText = QStringLiteral("#FFFF3B30");
    std::optional<double> lineWidth = 4;
    QString annotationText = QStringLiteral("文字");
    std::optional<double> fontSize = 32;
    QString textBackgroundText = QStringLiteral("#99000000");
    int brushIndex = 1;
    double mosaicSize = 16;
    double strength = 0;

    // What the panel shows.
    bool shapeGroupShown = false;
    bool textGroupShown = false;
    bool mosaicGroupShown = false;
    bool applyShown = false;
    QString title;
    QString sizeValueText;
    QString strengthLabel;
    QString strengthValueText;
    QString colourCaption;
    // The hex box's text and whether the user typed in it since it was last written.
    QString hexText;
    bool hexTextEdited = false;

    MosaicStyle mosaicStyle() const { return m_mosaicStyle; }
    QString mosaicColor() const { return m_mosaicColor; }
    double tintStrength() const { return m_tintStrength; }
    double coverOpacity() const { return m_coverOpacity; }
    bool previewing() const { return m_previewing; }

    // The style a new annotation takes.
    AnnotationStyle style() const;

    // The panel's start: effect Pixelate, the current colour, the value texts.
    void start();
    // Groups and title for a tool, or for none.
    void UpdateStylePanelVisibility(std::optional<AnnotationTool> tool);
    // Fills every control from the annotation without changing it or the history.
    void LoadSelectedStyle(const ImageAnnotation& annotation);
    Status SelectMosaicStyle(MosaicStyle style);
    void SetMosaicStyle(MosaicStyle style);
    void UpdateMosaicValueLabels();
    double GetSelectedMosaicBrushSize() const { return brushWidthAt(brushIndex); }
    // Selects the entry nearest to the width (the earlier one on a tie).
    void SetMosaicBrushSize(double width);
    // A selected mosaic stroke takes the mosaic controls' values; commit adds the history step.
    void UpdateSelectedMosaicFromControls(bool commit);
    Status ApplyStyleToSelected(AnnotationTool currentTool);
    QString GetMosaicPreviewLabel(const ImageAnnotation& annotation) const;

    // The control events.
    void brushIndexChanged(int index);
    void brushDropDownClosed() { UpdateSelectedMosaicFromControls(true); }
    void mosaicSizeChanged(double value);
    void strengthChanged(double value);
    void sliderReleased() { UpdateSelectedMosaicFromControls(true); }

    // The mosaic colour.
    void SetMosaicColor(const QString& text);
    // A colour picked in the picker (hue 0..1 or negative for grey, saturation and value 0..1), shown
    // at once; a black pick of a spectrum at zero brightness is lifted to full brightness. The
    // colour the picker should show afterwards.
    QColor PickerColorChanged(double hue, double saturation, double value);
    std::optional<Status> ApplyMosaicColorText(bool showStatus, bool commit, bool* applied = nullptr);
    Status SelectMosaicColorFromPalette(const QString& colour);
    Status ConfirmMosaicPickerColor();
    void hexTextChanged(const QString& text);
    std::optional<Status> hexEnterPressed() { return ApplyMosaicColorText(true, true); }
    void hexFocusLost();

private:
    QString text(const char* key) const;
    void rememberStrength(MosaicStyle style, double value);
    void updateColourCaption();

    AnnotationDocument& m_document;
    bool m_chinese = false;
    bool m_saving = false;
    bool m_suppressStyleEvents = false;
    bool m_previewing = false;
    MosaicStyle m_mosaicStyle = MosaicStyle::Pixelate;
    double m_tintStrength = 0;
    double m_coverOpacity = 100;
    QString m_mosaicColor = QStringLiteral("#FF000000");
};

} // namespace mervane::core
