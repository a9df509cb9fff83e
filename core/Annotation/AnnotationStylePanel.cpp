/*
 * Holds the style controls' values and carries them to and from the selected annotation. Control
 * events store their value, refresh the captions and pass through
 * UpdateSelectedMosaicFromControls, which writes into a selected mosaic stroke and commits only
 * when told to. LoadSelectedStyle goes the other way, with m_suppressStyleEvents set so that
 * filling the controls does not write back into the document. Colour input is normalized before it
 * becomes the mosaic colour, and the last valid colour stays when that fails.
 */
#include "core/Annotation/AnnotationStylePanel.h"

#include "core/Annotation/AnnotationColor.h"
#include "core/Annotation/AnnotationTexts.h"

#include <array>
#include <cmath>

namespace mervane::core {
namespace {

int roundHalfEven(double value)
{
    return int(std::nearbyint(value));
}

// Sets a flag for the length of a scope, clearing it on every way out.
class Suppress
{
public:
    explicit Suppress(bool& flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    // Clears the flag instead of restoring its earlier value, so guards on the same flag must not
    // be nested: the inner one would end the outer one's protection early. SetMosaicStyle
    // therefore creates its guard only when the flag is clear.
    ~Suppress() { m_flag = false; }
    Suppress(const Suppress&) = delete;
    Suppress& operator=(const Suppress&) = delete;

private:
    bool& m_flag;
};

} // namespace

const QStringList& AnnotationStylePanel::palette()
{
    static const QStringList colours { QStringLiteral("#FFFF3B30"), QStringLiteral("#FFFF9500"),
        QStringLiteral("#FFFFCC00"), QStringLiteral("#FF34C759"), QStringLiteral("#FF00C7BE"),
        QStringLiteral("#FF007AFF"), QStringLiteral("#FF5856D6"), QStringLiteral("#FFAF52DE"),
        QStringLiteral("#FFFFFFFF"), QStringLiteral("#FF000000") };
    return colours;
}

double AnnotationStylePanel::brushWidthAt(int index)
{
    static constexpr std::array<double, 4> widths { 16, 28, 44, 64 };
    // An index outside 0..3, such as -1 for no selection, gives 28, the same width as entry 1.
    return index >= 0 && index < int(widths.size()) ? widths[std::size_t(index)] : 28;
}

// The document is held by reference and must outlive the panel.
AnnotationStylePanel::AnnotationStylePanel(AnnotationDocument& document, bool chinese)
    : m_document(document)
    , m_chinese(chinese)
{ }

QString AnnotationStylePanel::text(const char* key) const
{
    return AnnotationTexts::text(QString::fromLatin1(key), m_chinese);
}

AnnotationStyle AnnotationStylePanel::style() const
{
    AnnotationStyle s;
    s.strokeColorText = strokeColorText;
    s.lineWidth = lineWidth;
    s.text = annotationText;
    s.fontSize = fontSize;
    s.textBackgroundText = textBackgroundText;
    s.mosaicBrushSize = GetSelectedMosaicBrushSize();
    s.mosaicSize = mosaicSize;
    s.mosaicStyle = m_mosaicStyle;
    s.mosaicColor = m_mosaicColor;
    s.strength = strength;
    s.chinese = m_chinese;
    return s;
}

void AnnotationStylePanel::start()
{
    // Effect and colour go through their setters because these also fill the strength, the hex box
    // and the colour caption, which have no text before this call.
    SetMosaicStyle(MosaicStyle::Pixelate);
    SetMosaicColor(m_mosaicColor);
    UpdateMosaicValueLabels();
}

void AnnotationStylePanel::UpdateStylePanelVisibility(std::optional<AnnotationTool> tool)
{
    // No tool counts as Select, which hides the groups and the apply button. Text shows the shape
    // group as well as its own, since it also uses the stroke colour.
    const AnnotationTool shown = tool.value_or(AnnotationTool::Select);
    const bool shape = shown == AnnotationTool::Rectangle || shown == AnnotationTool::Ellipse
        || shown == AnnotationTool::Line || shown == AnnotationTool::Arrow;
    shapeGroupShown = shape || shown == AnnotationTool::Text;
    textGroupShown = shown == AnnotationTool::Text;
    mosaicGroupShown = shown == AnnotationTool::Mosaic;
    applyShown = shapeGroupShown || mosaicGroupShown;
    title = mosaicGroupShown ? text("TitleMosaic")
        : textGroupShown     ? text("TitleText")
        : shape              ? text("TitleShape")
                             : text("TitleNone");
}

// Cover opacity and tint strength share one slider but are remembered apart; Pixelate and Blur
// share the tint value. Without this a solid cover at 100 would turn into a full tint when the
// effect changes.
void AnnotationStylePanel::rememberStrength(MosaicStyle style, double value)
{
    if (style == MosaicStyle::SolidColor)
        m_coverOpacity = value;
    else
        m_tintStrength = value;
}

void AnnotationStylePanel::LoadSelectedStyle(const ImageAnnotation& a)
{
    // Must be set before the first setter runs. With the flag up, SetMosaicStyle neither stores
    // the old slider value nor replaces strength, and change events caused by filling the controls
    // do not reach the selected stroke.
    Suppress guard(m_suppressStyleEvents);
    strokeColorText = a.StrokeColor;
    // The stroke width means a brush entry for a mosaic and a line width for the other tools, so
    // only the matching control is filled and the other keeps its value for later annotations.
    if (a.Tool == AnnotationTool::Mosaic)
        SetMosaicBrushSize(a.StrokeWidth);
    else
        lineWidth = a.StrokeWidth;
    annotationText = a.Text;
    fontSize = a.FontSize;
    textBackgroundText = a.TextBackgroundColor;
    mosaicSize = a.MosaicBlockSize;
    SetMosaicStyle(a.MosaicStyle);
    SetMosaicColor(a.MosaicColor);
    // Strength is written after the style and remembered under the annotation's own effect, so
    // that a later change of effect starts from the right pair of values. The labels are refreshed
    // last because SetMosaicStyle built them from the earlier strength.
    strength = a.MosaicColorStrength;
    rememberStrength(a.MosaicStyle, a.MosaicColorStrength);
    UpdateStylePanelVisibility(a.Tool);
    UpdateMosaicValueLabels();
}

AnnotationStylePanel::Status AnnotationStylePanel::SelectMosaicStyle(MosaicStyle style)
{
    SetMosaicStyle(style);
    UpdateSelectedMosaicFromControls(true);
    switch (style) {
    case MosaicStyle::Blur:
        return { text("BlurChosen"), false };
    case MosaicStyle::SolidColor:
        return { text("SolidChosen"), false };
    case MosaicStyle::Pixelate:
    default:
        return { text("PixelateChosen"), false };
    }
}

void AnnotationStylePanel::SetMosaicStyle(MosaicStyle style)
{
    // The old effect's strength has to be stored before m_mosaicStyle is overwritten. From
    // Pixelate at 30 with a cover opacity of 100, choosing SolidColor stores 30 as the tint and
    // shows 100; going back to Pixelate shows 30 again.
    if (!m_suppressStyleEvents && style != m_mosaicStyle)
        rememberStrength(m_mosaicStyle, strength);
    m_mosaicStyle = style;
    if (!m_suppressStyleEvents) {
        Suppress guard(m_suppressStyleEvents);
        // A remembered opacity of 0 is raised to 1, so switching to the solid cover does not start
        // with one that is fully transparent.
        strength = style == MosaicStyle::SolidColor ? std::max(1.0, m_coverOpacity) : m_tintStrength;
    }
    UpdateMosaicValueLabels();
}

void AnnotationStylePanel::UpdateMosaicValueLabels()
{
    sizeValueText = QString::number(roundHalfEven(mosaicSize));
    // The special texts are chosen by the rounded value: with a tint, 0.4 already shows the source
    // text and 99.5 the full colour text. A solid cover shows the plain percentage throughout.
    const int rounded = roundHalfEven(strength);
    if (m_mosaicStyle == MosaicStyle::SolidColor) {
        strengthLabel = text("CoverOpacity");
        strengthValueText = QString::number(rounded) + u'%';
        return;
    }
    strengthLabel = text("TintStrength");
    strengthValueText = rounded <= 0 ? text("StrengthSource")
        : rounded >= 100             ? text("StrengthSelected")
                                     : QString::number(rounded) + u'%';
}

void AnnotationStylePanel::SetMosaicBrushSize(double width)
{
    int best = 0;
    for (int i = 1; i < 4; ++i) {
        // The strict comparison keeps the earlier entry on a tie: 36 is 8 away from both 28 and
        // 44, so index 1 stays.
        if (std::abs(brushWidthAt(i) - width) < std::abs(brushWidthAt(best) - width))
            best = i;
    }
    brushIndex = best;
}

void AnnotationStylePanel::UpdateSelectedMosaicFromControls(bool commit)
{
    if (m_suppressStyleEvents || m_saving)
        return;
    const ImageAnnotation* selected = m_document.selected();
    if (!selected || selected->Tool != AnnotationTool::Mosaic)
        return;
    ImageAnnotation changed = *selected;
    changed.StrokeWidth = GetSelectedMosaicBrushSize();
    changed.MosaicBlockSize = roundHalfEven(mosaicSize);
    changed.MosaicStyle = m_mosaicStyle;
    changed.MosaicColor = m_mosaicColor;
    changed.MosaicColorStrength = roundHalfEven(strength);
    // Unchanged values do not touch the document. The commit below is still made in that case,
    // because the live calls of the same gesture passed false and have already changed the stroke;
    // the closing call turns their sum into one history step.
    if (!(changed == *selected))
        m_document.ReplaceAnnotation(changed.Id, [&](const ImageAnnotation&) { return changed; });
    if (commit)
        m_document.Commit();
}

AnnotationStylePanel::Status AnnotationStylePanel::ApplyStyleToSelected(AnnotationTool currentTool)
{
    if (!m_document.selectedId())
        return { text("SelectFirst"), true };
    QString stroke;
    QString background;
    // Both colours are checked before anything is written, so a bad text background also stops the
    // change of a shape that has no text.
    if (!AnnotationColor::TryNormalizeColor(strokeColorText, stroke)
        || !AnnotationColor::TryNormalizeColor(textBackgroundText, background))
        return { text("InvalidColor"), true };
    const ImageAnnotation* selected = m_document.selected();
    if (currentTool == AnnotationTool::Mosaic || (selected && selected->Tool == AnnotationTool::Mosaic)) {
        bool applied = false;
        // Takes up a colour typed in the hex box but not yet confirmed. It is called without a
        // commit because the replacement below ends with its own, which keeps the operation to one
        // history step. When the text is invalid the box has already been reset, and the empty
        // status ends the operation without a change.
        ApplyMosaicColorText(false, false, &applied);
        if (!applied)
            return { QString(), false };
    }
    m_document.ReplaceAnnotation(*m_document.selectedId(), [&](const ImageAnnotation& old) {
        ImageAnnotation next = old;
        next.StrokeColor = stroke;
        // The width comes from the control that belongs to the annotation's own tool, not the
        // current tool. Empty number boxes fall back to 4 and 32.
        next.StrokeWidth = old.Tool == AnnotationTool::Mosaic ? GetSelectedMosaicBrushSize() : lineWidth.value_or(4.0);
        next.Text = annotationText;
        next.FontSize = fontSize.value_or(32.0);
        next.TextBackgroundColor = background;
        next.MosaicBlockSize = roundHalfEven(mosaicSize);
        next.MosaicStyle = m_mosaicStyle;
        next.MosaicColor = m_mosaicColor;
        next.MosaicColorStrength = roundHalfEven(strength);
        return next;
    });
    m_document.Commit();
    return { text("StyleApplied"), false };
}

QString AnnotationStylePanel::GetMosaicPreviewLabel(const ImageAnnotation& a) const
{
    switch (a.MosaicStyle) {
    case MosaicStyle::SolidColor:
        return text("LabelSolid") + QStringLiteral(" · ") + QString::number(a.MosaicColorStrength) + u'%';
    case MosaicStyle::Blur:
        return text("LabelBlur") + QStringLiteral(" · ") + QString::number(a.MosaicBlockSize);
    case MosaicStyle::Pixelate:
    default:
        return text("LabelPixelate") + QStringLiteral(" · ") + QString::number(a.MosaicBlockSize);
    }
}

void AnnotationStylePanel::brushIndexChanged(int index)
{
    brushIndex = index;
    if (!m_suppressStyleEvents)
        UpdateSelectedMosaicFromControls(false);
}

void AnnotationStylePanel::mosaicSizeChanged(double value)
{
    mosaicSize = value;
    UpdateMosaicValueLabels();
    // Dragging updates the stroke without a history step; sliderReleased adds the step at the end.
    UpdateSelectedMosaicFromControls(false);
}

void AnnotationStylePanel::strengthChanged(double value)
{
    strength = value;
    // While an annotation is being loaded the event is only an echo of the control being filled,
    // so the remembered strengths are left to LoadSelectedStyle.
    if (!m_suppressStyleEvents)
        rememberStrength(m_mosaicStyle, value);
    UpdateMosaicValueLabels();
    UpdateSelectedMosaicFromControls(false);
}

void AnnotationStylePanel::updateColourCaption()
{
    colourCaption = (m_previewing ? text("ColorPreviewing") : text("ColorCurrent")).arg(m_mosaicColor);
}

void AnnotationStylePanel::SetMosaicColor(const QString& colourText)
{
    QString normalized;
    // An unreadable colour changes nothing, not even the hex box. A valid one rewrites the box in
    // normalized form and ends both the typed state and the preview.
    if (!AnnotationColor::TryNormalizeMosaicColor(colourText, normalized))
        return;
    m_mosaicColor = normalized;
    hexText = normalized;
    hexTextEdited = false;
    m_previewing = false;
    updateColourCaption();
}

QColor AnnotationStylePanel::PickerColorChanged(double hue, double saturation, double value)
{
    QColor colour
        = QColor::fromHsvF(std::clamp(hue, -1.0, 1.0), std::clamp(saturation, 0.0, 1.0), std::clamp(value, 0.0, 1.0));
    // A pick in the spectrum while the brightness is at zero would stay black: it gets full brightness.
    if (colour.red() == 0 && colour.green() == 0 && colour.blue() == 0 && value <= 0.001)
        colour = QColor::fromHsvF(std::clamp(hue, -1.0, 1.0), std::clamp(saturation, 0.0, 1.0), 1.0, 1.0);
    QString normalized;
    if (!AnnotationColor::TryNormalizeMosaicColor(AnnotationColor::argbText(colour), normalized))
        return colour;
    m_mosaicColor = normalized;
    hexText = normalized;
    hexTextEdited = false;
    // The colour is already in use and on the selected stroke, but without a history step;
    // ConfirmMosaicPickerColor clears the preview mark and commits.
    m_previewing = true;
    updateColourCaption();
    UpdateSelectedMosaicFromControls(false);
    return colour;
}

std::optional<AnnotationStylePanel::Status> AnnotationStylePanel::ApplyMosaicColorText(
    bool showStatus, bool commit, bool* applied)
{
    // Without typing, the current colour is confirmed again, which also ends a preview. On failure
    // the box returns to that colour and the edited flag is cleared, so the same bad text is not
    // tried again when focus leaves.
    const QString typed = hexTextEdited ? hexText : m_mosaicColor;
    QString normalized;
    if (AnnotationColor::TryNormalizeMosaicColor(typed, normalized)) {
        SetMosaicColor(normalized);
        if (commit)
            UpdateSelectedMosaicFromControls(true);
        if (applied)
            *applied = true;
        if (showStatus)
            return Status { text("TypedColorApplied").arg(m_mosaicColor), false };
        return std::nullopt;
    }
    hexText = m_mosaicColor;
    hexTextEdited = false;
    if (applied)
        *applied = false;
    if (showStatus)
        return Status { text("TypedColorInvalid"), true };
    return std::nullopt;
}

AnnotationStylePanel::Status AnnotationStylePanel::SelectMosaicColorFromPalette(const QString& colour)
{
    SetMosaicColor(colour);
    UpdateSelectedMosaicFromControls(true);
    return { text("PaletteColorChosen").arg(m_mosaicColor), false };
}

AnnotationStylePanel::Status AnnotationStylePanel::ConfirmMosaicPickerColor()
{
    QString normalized;
    if (!AnnotationColor::TryNormalizeMosaicColor(m_mosaicColor, normalized))
        return { text("PickerColorInvalid"), true };
    SetMosaicColor(normalized);
    UpdateSelectedMosaicFromControls(true);
    return { text("PickerColorConfirmed").arg(m_mosaicColor), false };
}

void AnnotationStylePanel::hexTextChanged(const QString& typed)
{
    // Text equal to the stored one is the box reporting what the panel wrote itself. Counting it
    // as typing would make the next loss of focus apply and commit a colour nobody entered.
    if (typed == hexText)
        return;
    hexText = typed;
    hexTextEdited = true;
}

void AnnotationStylePanel::hexFocusLost()
{
    // Only typed text is applied, so merely passing through the box leaves the document and a
    // running preview alone.
    if (hexTextEdited)
        ApplyMosaicColorText(false, true);
}

} // namespace mervane::core
