// The style column as state: groups and titles per tool, loading a selection, the strengths kept
// per mosaic effect, value texts, brush widths, live updates of a selected stroke (one history step
// at the end of the gesture), applying the style, and the mosaic colour's hex box, palette and picker.
#include "core/Annotation/AnnotationStylePanel.h"
#include "core/Annotation/AnnotationCanvasRules.h"
#include "core/Annotation/AnnotationGestures.h"

#include <gtest/gtest.h>

using namespace mervane::core;

namespace {

// A fixture with one document shared by the gestures and the panel, so a stroke drawn through one
// can be checked through the other.
struct Editor
{
    // The picture size is set before the panel starts, so every test begins with a 600 × 400
    // document and a started panel.
    Editor()
    {
        document.setImageSize(600, 400);
        panel.start();
    }

    // The style is read from the panel at the press, so a test sets up the panel before it calls
    // this. The tests below also rely on the new annotation being the selected one after the
    // release.
    void draw(AnnotationTool tool, QPointF from, QPointF to)
    {
        gestures.Press(from, tool, panel.style());
        gestures.Move(to);
        gestures.Release();
    }

    // Declared first because the gestures and the panel are built on this document. Members are
    // constructed in this order and destroyed in reverse, so the document outlives both.
    AnnotationDocument document;
    AnnotationGestures gestures { document };
    AnnotationStylePanel panel { document, false };
};

} // namespace

TEST(AnnotationStylePanelTest, GroupsAndTitlePerTool)
{
    struct Case
    {
        std::optional<AnnotationTool> tool;
        bool shape, text, mosaic, apply;
        const char* title;
    };
    const Case cases[] = {
        { std::nullopt, false, false, false, false, "Choose a tool or annotation" },
        { AnnotationTool::Select, false, false, false, false, "Choose a tool or annotation" },
        { AnnotationTool::Mosaic, false, false, true, true, "Mosaic brush" },
        { AnnotationTool::Text, true, true, false, true, "Text style" },
        { AnnotationTool::Rectangle, true, false, false, true, "Shape style" },
        { AnnotationTool::Arrow, true, false, false, true, "Shape style" },
    };
    Editor e;
    // One panel goes through all the cases in turn, so each call must also hide what the case
    // before it showed: Rectangle comes after Text and has to switch the text group off again.
    for (const Case& c : cases) {
        e.panel.UpdateStylePanelVisibility(c.tool);
        EXPECT_EQ(e.panel.shapeGroupShown, c.shape) << c.title;
        EXPECT_EQ(e.panel.textGroupShown, c.text) << c.title;
        EXPECT_EQ(e.panel.mosaicGroupShown, c.mosaic) << c.title;
        EXPECT_EQ(e.panel.applyShown, c.apply) << c.title;
        EXPECT_EQ(e.panel.title, QString::fromUtf8(c.title));
    }
    // The second argument selects the Chinese texts; the fixture passes false and gets the English
    // ones.
    AnnotationStylePanel chinese(e.document, true);
    chinese.UpdateStylePanelVisibility(AnnotationTool::Mosaic);
    EXPECT_EQ(chinese.title, QStringLiteral("马赛克画笔"));
}

TEST(AnnotationStylePanelTest, StrengthIsRememberedPerEffect)
{
    Editor e;
    EXPECT_EQ(e.panel.strengthValueText, QStringLiteral("0% · source colors"));
    e.panel.strengthChanged(35);
    e.panel.SelectMosaicStyle(MosaicStyle::SolidColor);
    EXPECT_EQ(e.panel.strength, 100);
    EXPECT_EQ(e.panel.strengthLabel, QStringLiteral("Cover opacity"));
    EXPECT_EQ(e.panel.strengthValueText, QStringLiteral("100%"));
    e.panel.strengthChanged(0);
    EXPECT_EQ(e.panel.strengthValueText, QStringLiteral("0%"));
    // The 35 was set under the starting effect, before the cover was chosen. It comes back for the
    // blur, so these two effects share one strength, while the cover keeps its own and starts at
    // 100.
    const AnnotationStylePanel::Status status = e.panel.SelectMosaicStyle(MosaicStyle::Blur);
    EXPECT_EQ(status.text, QStringLiteral("Soft blur selected."));
    EXPECT_EQ(e.panel.strength, 35);
    // A stored cover opacity of 0 comes back as 1.
    e.panel.SelectMosaicStyle(MosaicStyle::SolidColor);
    EXPECT_EQ(e.panel.strength, 1);

    struct Case
    {
        double value;
        const char* text;
    };
    // Halves go down here: 56.5 reads 56%, and the size 20.5 below reads 20. Both results are
    // even, so these values do not tell cutting off from rounding halves to the even number.
    const Case texts[]
        = { { 0, "0% · source colors" }, { 100, "100% · selected color" }, { 57, "57%" }, { 56.5, "56%" } };
    // The blur is chosen first because the wording depends on the effect: 0 and 100 carry an
    // explanation here, but under the solid cover they read plain 0% and 100%.
    e.panel.SelectMosaicStyle(MosaicStyle::Blur);
    for (const Case& c : texts) {
        e.panel.strengthChanged(c.value);
        EXPECT_EQ(e.panel.strengthValueText, QString::fromUtf8(c.text)) << c.value;
    }
    e.panel.mosaicSizeChanged(20.5);
    EXPECT_EQ(e.panel.sizeValueText, QStringLiteral("20"));
}

TEST(AnnotationStylePanelTest, BrushWidths)
{
    Editor e;
    struct Case
    {
        double width;
        int index;
    };
    // The widths by index are 16, 28, 44 and 64, and the nearest one wins. 30 is 2 away from 28,
    // so it gives index 1. A tie goes to the thinner brush: 22 is 6 away from both 16 and 28 and
    // gives 0, and 36 is 8 away from both 28 and 44 and gives 1. Widths beyond either end take the
    // end brush.
    const Case cases[] = { { 30, 1 }, { 22, 0 }, { 36, 1 }, { 64, 3 }, { 1000, 3 }, { 0, 0 } };
    for (const Case& c : cases) {
        e.panel.SetMosaicBrushSize(c.width);
        EXPECT_EQ(e.panel.brushIndex, c.index) << c.width;
    }
    // An index of -1 is answered with the width of index 1, not with the thinnest brush.
    EXPECT_EQ(AnnotationStylePanel::brushWidthAt(-1), 28);
    EXPECT_EQ(AnnotationStylePanel::brushWidthAt(2), 44);
}

TEST(AnnotationStylePanelTest, LoadingASelectionChangesNothing)
{
    Editor e;
    e.panel.annotationText = QStringLiteral("Hello");
    e.panel.fontSize = 40;
    e.draw(AnnotationTool::Text, { 10, 10 }, { 200, 80 });
    e.panel.brushIndexChanged(3);
    e.panel.strengthChanged(30);
    e.draw(AnnotationTool::Mosaic, { 300, 300 }, { 350, 320 });
    const int steps = e.document.history().snapshotCount();

    // The panel must differ from the stored text, or the check after the load could not show that
    // the text came from the annotation.
    e.panel.annotationText = QStringLiteral("changed");
    e.panel.LoadSelectedStyle(e.document.annotations()[0]);
    EXPECT_EQ(e.panel.annotationText, QStringLiteral("Hello"));
    EXPECT_EQ(e.panel.fontSize, 40);
    EXPECT_TRUE(e.panel.textGroupShown);
    EXPECT_EQ(e.panel.title, QStringLiteral("Text style"));

    // A changed copy is loaded, not the stored stroke. Its width of 30 is no brush width, so the
    // panel shows the nearest brush, 28. The stored stroke must still have 64 at the end, which
    // shows that loading writes nothing back.
    ImageAnnotation wide = e.document.annotations()[1];
    wide.StrokeWidth = 30;
    e.panel.LoadSelectedStyle(wide);
    EXPECT_EQ(e.panel.brushIndex, 1);
    EXPECT_TRUE(e.panel.mosaicGroupShown);
    EXPECT_FALSE(e.panel.shapeGroupShown);
    EXPECT_EQ(e.panel.strength, 30);
    EXPECT_EQ(e.document.history().snapshotCount(), steps);
    EXPECT_EQ(e.document.annotations()[1].StrokeWidth, 64);
}

TEST(AnnotationStylePanelTest, ASelectedStrokeFollowsTheMosaicControls)
{
    Editor e;
    e.draw(AnnotationTool::Mosaic, { 100, 100 }, { 200, 150 });
    const int steps = e.document.history().snapshotCount();
    // The revision moves with each change, the snapshot count only with a history step. Comparing
    // both tells a live change from one that can be undone.
    const int revision = e.document.revision();
    // A slider drag changes the stroke at every step without a history step; the release adds one.
    e.panel.mosaicSizeChanged(30);
    e.panel.mosaicSizeChanged(32);
    EXPECT_EQ(e.document.annotations()[0].MosaicBlockSize, 32);
    EXPECT_GT(e.document.revision(), revision);
    EXPECT_EQ(e.document.history().snapshotCount(), steps);
    e.panel.sliderReleased();
    EXPECT_EQ(e.document.history().snapshotCount(), steps + 1);

    // While a save runs the stroke stays as it is.
    e.panel.setSaving(true);
    e.panel.mosaicSizeChanged(40);
    e.panel.sliderReleased();
    EXPECT_EQ(e.document.annotations()[0].MosaicBlockSize, 32);
    // Saving is switched off again so that the next checks depend on the selected tool alone and
    // not on the lock during a save.
    e.panel.setSaving(false);

    // With a rectangle selected the sliders change no annotation.
    e.draw(AnnotationTool::Rectangle, { 300, 300 }, { 400, 380 });
    // A copy by value, so the comparisons below cover the whole annotation as it was before the
    // sliders moved.
    const ImageAnnotation rectangle = e.document.annotations()[1];
    const int before = e.document.history().snapshotCount();
    e.panel.strengthChanged(80);
    e.panel.sliderReleased();
    EXPECT_TRUE(e.document.annotations()[1] == rectangle);
    EXPECT_EQ(e.document.history().snapshotCount(), before);
    // A palette colour with a rectangle selected changes the mosaic colour only.
    e.panel.SelectMosaicColorFromPalette(QStringLiteral("#FF34C759"));
    EXPECT_EQ(e.panel.mosaicColor(), QStringLiteral("#FF34C759"));
    EXPECT_TRUE(e.document.annotations()[1] == rectangle);
    EXPECT_EQ(e.document.history().snapshotCount(), before);
}

TEST(AnnotationStylePanelTest, ApplyingTheStyle)
{
    Editor e;
    EXPECT_EQ(e.panel.ApplyStyleToSelected(AnnotationTool::Select).text, QStringLiteral("Select an annotation first."));
    e.draw(AnnotationTool::Line, { 10, 10 }, { 100, 100 });
    // Surrounding spaces are dropped, but the stored text keeps its lower case and gets no alpha
    // digits, unlike the mosaic colour box.
    e.panel.strokeColorText = QStringLiteral(" #00ff00 ");
    e.panel.lineWidth = 9;
    // All the colour boxes must be readable before anything is applied: the selected line has no
    // text, yet a three-digit text background refuses the whole call.
    e.panel.textBackgroundText = QStringLiteral("#FFF");
    const AnnotationStylePanel::Status refused = e.panel.ApplyStyleToSelected(AnnotationTool::Select);
    EXPECT_TRUE(refused.error);
    EXPECT_EQ(refused.text, QStringLiteral("Invalid color. Use #RRGGBB or #AARRGGBB."));
    e.panel.textBackgroundText = QStringLiteral("#99000000");
    const int steps = e.document.history().snapshotCount();
    EXPECT_EQ(e.panel.ApplyStyleToSelected(AnnotationTool::Select).text, QStringLiteral("Style applied."));
    EXPECT_EQ(e.document.annotations()[0].StrokeColor, QStringLiteral("#00ff00"));
    EXPECT_EQ(e.document.annotations()[0].StrokeWidth, 9);
    EXPECT_EQ(e.document.history().snapshotCount(), steps + 1);

    // On a mosaic stroke the brush width goes in; an invalid typed mosaic colour stops silently.
    e.draw(AnnotationTool::Mosaic, { 200, 200 }, { 250, 250 });
    e.panel.brushIndexChanged(0);
    e.panel.hexTextChanged(QStringLiteral("bad"));
    // The refusal gives an empty status, but it also puts the last valid colour back into the box.
    // That is why the same call goes through the second time, with the width 16 of brush 0.
    EXPECT_TRUE(e.panel.ApplyStyleToSelected(AnnotationTool::Mosaic).text.isEmpty());
    EXPECT_EQ(e.panel.hexText, QStringLiteral("#FF000000"));
    e.panel.ApplyStyleToSelected(AnnotationTool::Mosaic);
    EXPECT_EQ(e.document.annotations()[1].StrokeWidth, 16);
    EXPECT_EQ(e.panel.GetMosaicPreviewLabel(e.document.annotations()[1]), QStringLiteral("Pixel blocks · 16"));
}

TEST(AnnotationStylePanelTest, MosaicColour)
{
    Editor e;
    EXPECT_EQ(e.panel.colourCaption, QStringLiteral("Current: #FF000000"));
    e.draw(AnnotationTool::Mosaic, { 100, 100 }, { 200, 150 });
    const int steps = e.document.history().snapshotCount();

    // Typed, trimmed and upper-cased, confirmed by Enter: the stroke takes it, one history step.
    e.panel.hexTextChanged(QStringLiteral(" #ff00ff "));
    // The result is optional, so it is asserted before it is read. Six digits get full alpha in
    // front: #ff00ff becomes #FFFF00FF.
    const auto typed = e.panel.hexEnterPressed();
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->text, QStringLiteral("Confirmed #FFFF00FF for the current and next stroke."));
    EXPECT_EQ(e.panel.hexText, QStringLiteral("#FFFF00FF"));
    EXPECT_EQ(e.document.annotations()[0].MosaicColor, QStringLiteral("#FFFF00FF"));
    EXPECT_EQ(e.document.history().snapshotCount(), steps + 1);

    // Not a colour: Enter restores the last valid one with an error; leaving the box then does nothing.
    e.panel.hexTextChanged(QStringLiteral("nonsense"));
    const auto invalid = e.panel.hexEnterPressed();
    ASSERT_TRUE(invalid);
    EXPECT_TRUE(invalid->error);
    EXPECT_EQ(e.panel.hexText, QStringLiteral("#FFFF00FF"));
    e.panel.hexFocusLost();
    // The same bad text again, this time left without Enter: losing the focus restores the colour
    // too, and neither way adds a history step.
    e.panel.hexTextChanged(QStringLiteral("nonsense"));
    e.panel.hexFocusLost();
    EXPECT_EQ(e.panel.hexText, QStringLiteral("#FFFF00FF"));
    EXPECT_EQ(e.document.history().snapshotCount(), steps + 1);

    // The picker: from black, a pick gets full brightness; live on the stroke, confirmed later.
    e.panel.SetMosaicColor(QStringLiteral("#FF000000"));
    // Black has a brightness of 0, and at 0 every hue is black. The pick passes 0 as its last
    // value and still returns 255, 0, 0; without the lift no pick from black could be seen.
    const QColor lifted = e.panel.PickerColorChanged(0.0, 1.0, 0.0);
    EXPECT_EQ(lifted.rgb(), QColor(255, 0, 0).rgb());
    EXPECT_EQ(e.panel.colourCaption, QStringLiteral("#FFFF0000 (previewing; confirm to lock)"));
    EXPECT_EQ(e.document.annotations()[0].MosaicColor, QStringLiteral("#FFFF0000"));
    // Counted anew after the preview, so the difference below is the confirmation's step alone.
    const int beforeConfirm = e.document.history().snapshotCount();
    EXPECT_EQ(e.panel.ConfirmMosaicPickerColor().text,
        QStringLiteral("Confirmed #FFFF0000 for the current and next stroke."));
    EXPECT_EQ(e.panel.colourCaption, QStringLiteral("Current: #FFFF0000"));
    EXPECT_EQ(e.document.history().snapshotCount(), beforeConfirm + 1);

    // A palette colour, then confirming without picking, confirms the palette colour.
    e.panel.SelectMosaicColorFromPalette(QStringLiteral("#ff007aff"));
    // The palette colour replaces the earlier red pick as the one to confirm, and its lower-case
    // digits come back in upper case.
    EXPECT_EQ(e.panel.ConfirmMosaicPickerColor().text,
        QStringLiteral("Confirmed #FF007AFF for the current and next stroke."));
}

TEST(AnnotationCanvasRulesTest, PreviewNumbers)
{
    ImageAnnotation stroke;
    stroke.Tool = AnnotationTool::Mosaic;
    stroke.MosaicColor = QStringLiteral("#FF112233");
    struct Case
    {
        MosaicStyle style;
        int strength;
        QRgb wash;
    };
    // The first byte is the alpha, the strength as a share of 255 with the fraction cut off: 30
    // gives 76.5, so 0x4C, and 50 gives 127.5, so 0x7F. A blur at 10 would get 25 but is raised to
    // 0x48, which is 72. A pixelation at 0 shows a fixed grey in place of the mosaic colour. The
    // solid cover has neither exception: at 0 it is fully transparent.
    const Case cases[] = {
        { MosaicStyle::Pixelate, 0, 0x667E8A97 },
        { MosaicStyle::Blur, 10, 0x48112233 },
        { MosaicStyle::Pixelate, 30, 0x4C112233 },
        { MosaicStyle::Pixelate, 50, 0x7F112233 },
        { MosaicStyle::SolidColor, 0, 0x00112233 },
        { MosaicStyle::SolidColor, 100, 0xFF112233 },
    };
    for (const Case& c : cases) {
        stroke.MosaicStyle = c.style;
        stroke.MosaicColorStrength = c.strength;
        EXPECT_EQ(AnnotationCanvasRules::mosaicWash(stroke).rgba(), c.wash) << c.strength;
    }
    stroke.MosaicStyle = MosaicStyle::Blur;
    stroke.StrokeWidth = 28;
    // A blur is previewed wider than its brush: 28 × 1.18 = 33.04. The stroke still carries the
    // strength 100 of the last case above.
    EXPECT_DOUBLE_EQ(AnnotationCanvasRules::mosaicThickness(stroke), 33.04);
    EXPECT_DOUBLE_EQ(AnnotationCanvasRules::mosaicOpacity(stroke), 0.62);
    // The head is four times the line width, 5 × 4 = 20, but not shorter than 12: a width of 2
    // would give only 8.
    EXPECT_EQ(AnnotationCanvasRules::arrowHeadLength(2), 12);
    EXPECT_EQ(AnnotationCanvasRules::arrowHeadLength(5), 20);
    EXPECT_EQ(AnnotationCanvasRules::selectionFrameThickness(1200, 800), 2);
    EXPECT_EQ(AnnotationCanvasRules::handleSize(1200, 800), 15);
    // A quarter of the size in each direction, but the handle goes from 15 to 8 and not to 3.75,
    // so it does not shrink in proportion.
    EXPECT_EQ(AnnotationCanvasRules::selectionFrameThickness(300, 200), 1);
    EXPECT_EQ(AnnotationCanvasRules::handleSize(300, 200), 8);
    ImageAnnotation flat;
    flat.X1 = 10;
    flat.X2 = 40;
    flat.Y1 = flat.Y2 = 5;
    // A level line has no height, so its box is given 1 and its selection frame 6. Both keep the
    // top left corner at 10, 5 and grow downwards; the width of 30 is large enough to stay.
    EXPECT_EQ(AnnotationCanvasRules::box(flat), QRectF(10, 5, 30, 1));
    EXPECT_EQ(AnnotationCanvasRules::selectionFrame(flat), QRectF(10, 5, 30, 6));
    flat.StrokeColor = QStringLiteral("#FFF");
    // The three-digit form does not count as a colour here either, but drawing does not fail: the
    // preview falls back to an opaque red.
    EXPECT_EQ(AnnotationCanvasRules::strokeColor(flat).rgba(), 0xFFFF3B30u);
}
