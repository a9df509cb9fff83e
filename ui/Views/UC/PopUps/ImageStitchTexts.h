// The image stitcher's fixed texts, Chinese or English, chosen once when the stitcher opens (Chinese
// when the interface language starts with "zh"). They are not translation keys.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

// Supplies the stitcher's wording as read-only properties for QML and as plain methods for
// messages built in C++. Nearly every getter hands an English and a Chinese literal to pick(),
// which chooses by the one flag set in the constructor; count() makes the same choice itself
// because its English needs a plural. Nothing changes after construction, which is what lets the
// properties be CONSTANT: QML reads them without a change signal, so a new language needs a new
// object.
class ImageStitchTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The image stitcher makes its texts.")

    Q_PROPERTY(bool IsChinese READ IsChinese CONSTANT FINAL)
    Q_PROPERTY(QString Title READ Title CONSTANT FINAL)
    Q_PROPERTY(QString Description READ Description CONSTANT FINAL)
    Q_PROPERTY(QString Add READ Add CONSTANT FINAL)
    Q_PROPERTY(QString Remove READ Remove CONSTANT FINAL)
    Q_PROPERTY(QString Direction READ Direction CONSTANT FINAL)
    Q_PROPERTY(QString Horizontal READ Horizontal CONSTANT FINAL)
    Q_PROPERTY(QString Vertical READ Vertical CONSTANT FINAL)
    Q_PROPERTY(QString Spacing READ Spacing CONSTANT FINAL)
    Q_PROPERTY(QString Background READ Background CONSTANT FINAL)
    Q_PROPERTY(QString Safety READ Safety CONSTANT FINAL)
    Q_PROPERTY(QString Cancel READ Cancel CONSTANT FINAL)
    Q_PROPERTY(QString Save READ Save CONSTANT FINAL)
    Q_PROPERTY(QString AddTip READ AddTip CONSTANT FINAL)
    Q_PROPERTY(QString RemoveTip READ RemoveTip CONSTANT FINAL)
    Q_PROPERTY(QString MoveUpTip READ MoveUpTip CONSTANT FINAL)
    Q_PROPERTY(QString MoveDownTip READ MoveDownTip CONSTANT FINAL)
    Q_PROPERTY(QString SaveTip READ SaveTip CONSTANT FINAL)
    Q_PROPERTY(QString CloseTip READ CloseTip CONSTANT FINAL)

public:
    // Takes the language as a flag rather than reading the settings itself, so either language can
    // be made directly; interfaceIsChinese() gives the value that follows the user's setting.
    explicit ImageStitchTexts(bool chinese, QObject* parent = nullptr);

    // Chinese when the UserLanguage setting starts with "zh" in any letter case.
    static bool interfaceIsChinese();

    bool IsChinese() const { return m_chinese; }
    QString Title() const { return pick(u"Image stitch", u"多图拼接"); }
    QString Description() const
    {
        // Adjacent literals join into one string before the call, so the comma after the second
        // piece is what separates English from Chinese. Each piece needs its own trailing space
        // where words meet.
        return pick(u"Select at least two images, order them, and combine them horizontally or vertically. Source "
                    u"images are never modified.",
            u"选择至少两张图片，调整顺序后横向或纵向合并。输入图片不会被修改。");
    }
    QString Add() const { return pick(u"Add images", u"添加图片"); }
    QString Remove() const { return pick(u"Remove", u"移除"); }
    QString Direction() const { return pick(u"Direction", u"拼接方向"); }
    QString Horizontal() const { return pick(u"Horizontal", u"横向拼接"); }
    QString Vertical() const { return pick(u"Vertical", u"纵向拼接"); }
    QString Spacing() const { return pick(u"Spacing (pixels)", u"图片间距（像素）"); }
    QString Background() const { return pick(u"Background color (ARGB / RGB)", u"背景色（ARGB / RGB）"); }
    QString Safety() const
    {
        return pick(u"Output is always saved as a new image. Dimensions and total pixels are checked before rendering.",
            u"输出始终另存为新图片。生成前会检查最大边长和总像素，避免超大画布造成内存失控。");
    }
    QString Cancel() const { return pick(u"Cancel", u"取消"); }
    QString Save() const { return pick(u"Stitch and save as", u"拼接并另存为"); }
    QString AddTip() const { return pick(u"Select one or more images", u"一次选择一张或多张图片"); }
    QString RemoveTip() const
    {
        return pick(u"Remove the selected entry without deleting the file", u"从拼接清单移除所选图片，不删除文件");
    }
    QString MoveUpTip() const { return pick(u"Move the selected image earlier", u"将所选图片前移"); }
    QString MoveDownTip() const { return pick(u"Move the selected image later", u"将所选图片后移"); }
    QString SaveTip() const
    {
        return pick(
            u"Create and safely save a new image without overwriting sources", u"生成新图片并安全另存，不覆盖输入原图");
    }
    QString CloseTip() const { return pick(u"Close", u"关闭"); }

    // The line under the list: n images selected.
    QString count(int n) const;
    // The status messages.
    QString tooFewImages() const { return pick(u"Select at least two images.", u"请至少选择两张图片。"); }
    QString invalidColor() const
    {
        // With eight digits alpha comes first: #80FF0000 is a half-transparent red, and #RRGGBB
        // carries no alpha.
        return pick(
            u"Invalid background color. Use #RRGGBB or #AARRGGBB.", u"背景色格式无效，请使用 #RRGGBB 或 #AARRGGBB。");
    }
    QString rendering() const { return pick(u"Rendering and verifying image…", u"正在生成并验证图片…"); }
    QString saveFailed() const
    {
        return pick(u"Save failed. Source images were not modified.", u"保存失败，输入图片未被修改。");
    }
    // The path is appended, not put in through arg(), so a file name holding "%1" is shown
    // unchanged.
    QString saved(const QString& path) const { return pick(u"Saved: ", u"已保存：") + path; }
    // Only the prefix follows the chosen language; the message is shown in whatever language it
    // arrives.
    QString stitchFailed(const QString& message) const { return pick(u"Stitch failed: ", u"拼接失败：") + message; }

private:
    // English comes first, Chinese second; swapped arguments still compile and show the wrong
    // language. Both must be null-terminated, since fromUtf16() gets no length and reads up to the
    // terminator. The characters are copied into a new QString on each call.
    QString pick(const char16_t* english, const char16_t* chinese) const
    {
        return QString::fromUtf16(m_chinese ? chinese : english);
    }

    // Written only by the constructor. A setter would break the CONSTANT properties, as QML would
    // keep showing the old texts.
    bool m_chinese = false;
};

} // namespace mervane::ui
