/*
 * Supplies the editor's wording in English and Chinese from one constant table. Callers pass a key
 * and a language flag to text, which picks one half of the entry and returns it as a QString;
 * toolNames builds its list through the same lookup. The language is not stored here, so each call
 * states it, and isChinese derives the flag from a language name. An unknown key is returned as it
 * is, which keeps a lookup from failing.
 */
#include "core/Annotation/AnnotationTexts.h"

#include <QHash>

#include <utility>

namespace mervane::core {
namespace {

using Pair = std::pair<const char*, const char*>; // English, Chinese

// The table is built on the first call and lives until the program ends; the language guarantees
// that this happens once even if several threads arrive together. Entries hold pointers to string
// literals, which stay valid for the whole run, so the returned reference and its pointers can be
// used without copying. A pair built from a temporary string would leave a dangling pointer
// behind.
const QHash<QString, Pair>& table()
{
    // Keys are matched exactly, including case, and callers write them as plain literals, so
    // renaming one here without its callers makes the key itself appear on screen. Each pair is
    // English first, Chinese second; swapping the two compiles without complaint and shows the
    // wrong language. Both halves must carry the same placeholders, because the caller fills them
    // without knowing the language: "ColorCurrent" with #FF007AFF gives "Current: #FF007AFF", and
    // "TooLarge" takes the width as %1 and the height as %2.
    static const QHash<QString, Pair> texts {
        // Buttons and labels.
        { "UndoButton", { "Undo one", "撤销一步" } },
        { "RedoButton", { "Redo one", "重做一步" } },
        { "DeleteButton", { "Delete selected", "删除所选" } },
        { "ClearButton", { "Clear all", "清空标注" } },
        { "StyleTitle", { "Annotation style", "标注样式" } },
        { "StrokeColorLabel", { "Shape / text color", "图形 / 文字颜色" } },
        { "LineWidthLabel", { "Line width", "线宽" } },
        { "TextLabel", { "Text", "文字内容" } },
        { "FontSizeLabel", { "Font size", "字号" } },
        { "TextBackgroundLabel", { "Text background color", "文字背景色" } },
        { "MosaicStyleLabel", { "Choose the masking effect", "直接选择遮挡效果" } },
        { "MosaicPixelStyleText", { "Natural pixels", "自然像素" } },
        { "MosaicBlurStyleText", { "Soft blur", "柔和模糊" } },
        { "MosaicSolidStyleText", { "Solid color", "纯色遮挡" } },
        { "MosaicPixelStyleHint", { "Keeps source colors", "保留原图色彩" } },
        { "MosaicBlurStyleHint", { "Softens image details", "柔化图像细节" } },
        { "MosaicSolidStyleHint", { "Full color cover", "完全颜色遮挡" } },
        { "MosaicBrushSizeLabel", { "Brush width", "画笔粗细" } },
        { "MosaicBrushThinText", { "Thin", "细" } },
        { "MosaicBrushNormalText", { "Normal", "标准" } },
        { "MosaicBrushWideText", { "Wide", "粗" } },
        { "MosaicBrushExtraWideText", { "Extra wide", "特粗" } },
        { "MosaicSizeLabel", { "Pixel size / blur strength", "像素颗粒 / 模糊强度" } },
        { "MosaicColorLabel", { "Any color", "任意颜色" } },
        { "MosaicColorPickerHint",
            { "Open the picker for an instant preview, then use Confirm selection to commit it.",
                "打开取色器后，点选任意颜色会立即预览；点击弹层中的“确认选择”即可明确提交。" } },
        { "MosaicPaletteLabel", { "Common colors (click to use)", "常用颜色（点击立即使用）" } },
        { "OpenMosaicColorPickerText", { "Open full color picker", "打开完整取色器" } },
        { "MosaicColorFlyoutTitle", { "Choose color (live preview)", "选择颜色（选取后立即预览）" } },
        { "ConfirmMosaicPickerColorButton", { "Confirm selection", "确认选择" } },
        { "ApplyMosaicColorButton", { "Apply typed color", "应用输入颜色" } },
        { "ApplyStyleButton", { "Apply style to selection", "应用样式到选中标注" } },
        { "HelpText",
            { "Hold the left mouse button to paint and release to finish one stroke. Undo removes one stroke at a "
              "time. Mosaic strokes do not show selection boxes.",
                "按住鼠标左键直接涂抹，松开完成一笔。每点一次“撤销一步”只回退上一笔。马赛克画笔不会显示框选外框。" } },
        { "CancelButton", { "Back", "返回" } },
        { "OverwriteButton", { "Overwrite original", "覆盖原图" } },
        { "SaveAsButton", { "Save as", "另存为" } },
        // The note of the program's question before the original is replaced.
        { "OverwriteNote",
            { "Mervane writes and fully verifies a same-folder temporary file before atomic replacement; failures "
              "preserve the original.",
                "Mervane 会先写入同目录临时文件、完整解码验证，再原子替换；失败时保留原图。" } },
        { "HexWatermark", { "#RRGGBB 或 #AARRGGBB", "#RRGGBB 或 #AARRGGBB" } },
        // Tooltips.
        { "ToolComboTip", { "Select an annotation tool", "选择标注工具" } },
        { "UndoButtonTip", { "Undo exactly one action (Ctrl+Z)", "每次只撤回一个操作（Ctrl+Z）" } },
        { "RedoButtonTip",
            { "Redo exactly one action (Ctrl+Y / Ctrl+Shift+Z)", "每次只恢复一个操作（Ctrl+Y / Ctrl+Shift+Z）" } },
        { "DeleteButtonTip", { "Delete the selected annotation (Delete)", "删除当前选中的标注（Delete）" } },
        { "ClearButtonTip", { "Remove all annotations from the current image", "清空当前图片的全部标注" } },
        { "ApplyStyleButtonTip",
            { "Apply color, line width, text, and mosaic options to the selection",
                "把颜色、线宽、文字和马赛克参数应用到所选标注" } },
        { "MosaicBrushSizeComboTip",
            { "Choose brush width from visual line samples", "通过线条粗细直接选择画笔大小" } },
        { "MosaicSizeSliderTip", { "Adjust pixel size or blur strength", "调整像素颗粒或模糊强度" } },
        { "OpenMosaicColorPickerButtonTip",
            { "Open the full picker with live preview and an explicit confirm button",
                "打开完整取色器；选色后立即预览，弹层内有明确确认按钮" } },
        { "MosaicColorHexBoxTip",
            { "Enter #RRGGBB or #AARRGGBB, then press Enter or leave the field",
                "输入 #RRGGBB 或 #AARRGGBB，按回车或失焦确认" } },
        { "ApplyMosaicColorButtonTip",
            { "Apply the typed hex color and update the current stroke",
                "应用十六进制输入框中的颜色，并立即更新当前笔划" } },
        { "MosaicColorStrengthSliderTip",
            { "Live preview: left keeps source colors; right fully applies the selected color",
                "拖动时立即预览：最左保留原图色彩，最右完全使用所选颜色" } },
        { "OverwriteButtonTip",
            { "Overwrite the original after a second confirmation", "覆盖当前原图，需要再次确认" } },
        { "SaveAsButtonTip",
            { "Save as a new PNG without modifying the original", "保存为新的 PNG 图片，不修改原图" } },
        { "CloseButtonTip", { "Close editor", "关闭编辑器" } },
        // Tool names.
        { "Tool0", { "Select / move", "选择 / 移动" } },
        { "Tool1", { "Mosaic", "马赛克" } },
        { "Tool2", { "Text", "文字框" } },
        { "Tool3", { "Rectangle", "矩形框" } },
        { "Tool4", { "Ellipse", "椭圆框" } },
        { "Tool5", { "Line", "直线" } },
        { "Tool6", { "Arrow", "箭头" } },
        // Loading and saving.
        { "NoLocalFile", { "There is no editable local image file.", "当前没有可编辑的本地图片文件。" } },
        { "Loading", { "Loading image…", "正在加载图片…" } },
        { "Loaded", { "Choose a tool and drag on the image.", "请选择工具并在图片上拖动。" } },
        { "LoadFailed", { "Unable to open image: ", "无法打开图片：" } },
        { "TooLarge",
            { "the picture is too large to edit (%1 × %2 pixels).", "图片太大，无法编辑（%1 × %2 像素）。" } },
        { "Saving", { "Rendering, writing, and fully verifying image…", "正在渲染、写入并完整验证图片…" } },
        { "SaveRefused", { "Save failed; the original remains unchanged.", "保存失败；原图保持不变。" } },
        { "Saved", { "Saved: ", "已保存：" } },
        { "SaveFailed", { "Save failed: ", "保存失败：" } },
        { "SourceChanged",
            { "the image file was changed or removed after the editor opened it; the original remains unchanged.",
                "编辑器打开后图片文件已被修改或删除；原图保持不变。" } },
        { "FirstFrameOnly",
            { "This file has several frames or pages; overwriting keeps only the first one. Use Save as to keep the "
              "original whole.",
                "此文件包含多帧或多页；覆盖后只保留第一帧。若要保留完整原图，请使用“另存为”。" } },
        { "OtherPagesKept",
            { "The marks go onto the first page; the other pages stay as they are.",
                "标注只加在第一页；其他页面保持不变。" } },
        { "ReadOnly", { "the file is read-only; the original remains unchanged.", "文件为只读；原图保持不变。" } },
        { "DiskFull", { "the disk is full; nothing was changed.", "磁盘已满；未做任何更改。" } },
        { "SaveDialogTitle", { "Save annotated image", "保存标注图片" } },
        // The question before marks that were not saved are thrown away.
        { "DiscardQuestion", { "Discard the annotations that were not saved?", "放弃尚未保存的标注？" } },
        { "DiscardNote",
            { "Closing the editor now loses them; Keep editing returns to them.",
                "现在关闭编辑器会丢失这些标注；点击“继续编辑”可返回。" } },
        { "KeepEditingButton", { "Keep editing", "继续编辑" } },
        { "DiscardButton", { "Discard", "放弃标注" } },
        // Canvas and style panel.
        { "MosaicHint",
            { "Hold the left mouse button to paint; release to finish one stroke.",
                "按住鼠标左键直接涂抹；松开完成一笔。" } },
        { "DefaultText", { "Text", "文字" } },
        { "TitleMosaic", { "Mosaic brush", "马赛克画笔" } },
        { "TitleText", { "Text style", "文字样式" } },
        { "TitleShape", { "Shape style", "图形样式" } },
        { "TitleNone", { "Choose a tool or annotation", "选择工具或已有标注" } },
        { "CoverOpacity", { "Cover opacity", "遮挡不透明度" } },
        { "TintStrength", { "Selected-color tint strength", "所选颜色叠加强度" } },
        { "StrengthSource", { "0% · source colors", "0% · 原图色彩" } },
        { "StrengthSelected", { "100% · selected color", "100% · 所选颜色" } },
        { "PixelateChosen", { "Natural pixels selected.", "已选择自然像素：保留原图颜色并生成像素颗粒。" } },
        { "BlurChosen", { "Soft blur selected.", "已选择柔和模糊：柔化细节，不使用方形色块。" } },
        { "SolidChosen", { "Solid color cover selected.", "已选择纯色遮挡：使用当前颜色覆盖涂抹路径。" } },
        { "SelectFirst", { "Select an annotation first.", "请先用“选择 / 移动”工具选中一个标注。" } },
        { "InvalidColor",
            { "Invalid color. Use #RRGGBB or #AARRGGBB.", "颜色格式无效，请使用 #RRGGBB 或 #AARRGGBB。" } },
        { "StyleApplied", { "Style applied.", "样式已应用。" } },
        { "LabelPixelate", { "Pixel blocks", "像素方块" } },
        { "LabelBlur", { "Soft blur", "柔和模糊" } },
        { "LabelSolid", { "Solid color", "纯色遮挡" } },
        // Mosaic colour.
        { "ColorCurrent", { "Current: %1", "当前使用：%1" } },
        { "ColorPreviewing", { "%1 (previewing; confirm to lock)", "%1（已即时预览，点击确认锁定）" } },
        { "TypedColorApplied",
            { "Confirmed %1 for the current and next stroke.", "已确认颜色 %1，当前笔划和下一笔将立即使用。" } },
        { "PickerColorConfirmed",
            { "Confirmed %1 for the current and next stroke.", "已确认颜色 %1，当前笔划和下一笔已同步更新。" } },
        { "PaletteColorChosen", { "Using common color %1.", "已使用常用颜色 %1。" } },
        { "TypedColorInvalid",
            { "Invalid color; restored the last valid color.", "颜色格式无效，已恢复上一次有效颜色。" } },
        { "PickerColorInvalid",
            { "Unable to read the picker color; choose again.", "无法读取取色器颜色，请重新选择。" } },
    };
    return texts;
}

} // namespace

// Looks at the first two letters only and ignores their case, so "zh", "zh-CN" and "ZH_TW" count
// as Chinese whatever region or script follows. An empty name, a single letter or another language
// such as "en-US" gives false, which makes English the default.
bool AnnotationTexts::isChinese(const QString& userLanguage)
{
    return userLanguage.size() >= 2 && userLanguage.left(2).compare(QLatin1String("zh"), Qt::CaseInsensitive) == 0;
}

// Returns a new QString for each call, so the caller may fill its placeholders or append to it
// without changing the table. Placeholders come back unfilled; the style panel, for example,
// applies arg to the result.
QString AnnotationTexts::text(const QString& key, bool chinese)
{
    const auto found = table().constFind(key);
    // A missing key is not an error: "Tool9" comes back as "Tool9". This makes a forgotten entry
    // visible in the window instead of leaving an empty label, but no log or exception points to
    // it.
    if (found == table().cend())
        return key;
    // The literals are decoded as UTF-8, so this source has to be stored and compiled with UTF-8
    // literals. With another execution character set the Chinese half, and English texts with
    // signs such as the ellipsis or the multiplication sign, would come out garbled.
    return QString::fromUtf8(chinese ? found->second : found->first);
}

// The position in the list equals the number in the key: index 0 is "Select / move", index 1 is
// "Mosaic" and index 6 is "Arrow". A caller that maps a list index to a tool depends on this
// order, so an entry inserted in the middle shifts the meaning of those after it.
QStringList AnnotationTexts::toolNames(bool chinese)
{
    QStringList names;
    // The bound is written out and not taken from the table, so a further tool name needs both a
    // new entry and a higher bound. With only the bound raised, the list would end in the bare key
    // "Tool7"; with only the entry added, the name would not appear.
    for (int i = 0; i <= 6; ++i)
        names << text(QStringLiteral("Tool%1").arg(i), chinese);
    return names;
}

} // namespace mervane::core
