// The colour texts of the annotation editor: the two checks, and the renderer's colour rules.
#include "core/Annotation/AnnotationColor.h"
#include "core/Annotation/AnnotationTexts.h"

#include <gtest/gtest.h>

using namespace mervane::core;

// Tables of colour and language texts are run through AnnotationColor and AnnotationTexts and
// compared with the exact results. The two normalizing checks return whether a text is accepted
// and write an output in either case, so their tests fill it with a marker first. The renderer's
// functions turn the editor's alpha-first colours into texts with alpha last. The language test
// covers the choice of Chinese and a few sample texts.
TEST(AnnotationColorTest, StrokeColourCheckWantsSevenOrNineCharacters)
{
    struct Case
    {
        const char* text;
        bool accepted;
        const char* normalized;
    };
    // Length is counted after trimming: the first row has 9 characters left. A refused text is
    // still written back trimmed, so "red" gives false but comes out as "red".
    const Case cases[] = {
        { "  #FF55C48A ", true, "#FF55C48A" },
        { "#ff3b30", true, "#ff3b30" },
        { "#FFF", false, "#FFF" }, // readable, but four characters
        { "#GGHHII", false, "#GGHHII" }, // seven characters, not hex
        { "skyblue", true, "skyblue" }, // a seven-letter colour name
        { "red", false, "red" },
        { "", false, "" },
        { "#12345678X", false, "#12345678X" },
    };
    for (const Case& c : cases) {
        // The marker shows up in the comparison if a refusal leaves the output untouched.
        QString normalized = QStringLiteral("unchanged");
        EXPECT_EQ(AnnotationColor::TryNormalizeColor(QString::fromUtf8(c.text), normalized), c.accepted) << c.text;
        EXPECT_EQ(normalized, QString::fromUtf8(c.normalized)) << c.text;
    }
}

TEST(AnnotationColorTest, MosaicColourBecomesUpperCaseArgb)
{
    struct Case
    {
        const char* text;
        bool accepted;
        const char* normalized;
    };
    // Short forms double each digit: "#8F00" is alpha 88, red FF, green 00, blue 00. Without
    // alpha, FF is put in front. Unlike the stroke check, a refusal empties the output.
    const Case cases[] = {
        { " #ff34c759 ", true, "#FF34C759" },
        { "#00C7BE", true, "#FF00C7BE" },
        { "#F00", true, "#FFFF0000" },
        { "#8F00", true, "#88FF0000" },
        { "Red", true, "#FFFF0000" },
        { "   ", false, "" },
        { "", false, "" },
        { "#12345", false, "" },
        { "not a colour", false, "" },
    };
    for (const Case& c : cases) {
        QString normalized = QStringLiteral("unchanged");
        EXPECT_EQ(AnnotationColor::TryNormalizeMosaicColor(QString::fromUtf8(c.text), normalized), c.accepted)
            << c.text;
        EXPECT_EQ(normalized, QString::fromUtf8(c.normalized)) << c.text;
    }
}

TEST(AnnotationColorTest, RendererColourTexts)
{
    // The first pair of digits moves to the end: 80 FF0000 becomes FF0000 80. Six digits and names
    // have no alpha pair to move and stay as they are.
    EXPECT_EQ(AnnotationColor::magickColorText(QStringLiteral("#80FF0000")), QStringLiteral("#FF000080"));
    EXPECT_EQ(AnnotationColor::magickColorText(QStringLiteral("#FF0000")), QStringLiteral("#FF0000"));
    EXPECT_EQ(AnnotationColor::magickColorText(QStringLiteral("red")), QStringLiteral("red"));

    struct Case
    {
        const char* colour;
        int strength;
        const char* canvas; // empty: refused
    };
    // The strength is a percentage of the colour's own alpha: 0x80 is 128, and 50 % of it is 64,
    // or 0x40. Without an alpha pair the base is 255. Strengths outside 0 to 100 act like the
    // nearest limit, so -5 gives 00.
    const Case cases[] = {
        { "#80FF0000", 50, "#FF000040" }, { "#FF0000", 100, "#FF0000FF" },
        { "FF0000", 150, "#FF0000FF" }, // without "#", strength above 100
        { "#FF0000", -5, "#FF000000" }, { "#FF00FF00", 50, "#00FF0080" }, // 127.5 rounds to the even 128
        { "#ZZ00FF00", 50, "" }, // the alpha part is no hex
        { "red", 100, "#redFF" }, // a name gets digits after it, which the imaging library refuses
    };
    for (const Case& c : cases) {
        const std::optional<QString> canvas
            = AnnotationColor::overlayColorText(QString::fromUtf8(c.colour), c.strength);
        // An empty expected text means that no value at all may be returned, which differs from
        // returning an empty string.
        if (*c.canvas == '\0')
            EXPECT_FALSE(canvas.has_value()) << c.colour;
        else
            EXPECT_EQ(canvas.value_or(QString()), QString::fromUtf8(c.canvas)) << c.colour;
    }
}

TEST(AnnotationTextsTest, LanguageChoiceAndTexts)
{
    struct Case
    {
        const char* language;
        bool chinese;
    };
    // Only the first two letters decide, in any case: "cn-zh" contains zh but does not begin with
    // it, and "z" is too short.
    const Case cases[] = { { "zh-CN", true }, { "ZH-cn", true }, { "zH", true }, { "zh", true }, { "en", false },
        { "z", false }, { "", false }, { "cn-zh", false } };
    for (const Case& c : cases)
        EXPECT_EQ(AnnotationTexts::isChinese(QString::fromUtf8(c.language)), c.chinese) << c.language;
    EXPECT_EQ(AnnotationTexts::text(QStringLiteral("SaveAsButton"), false), QStringLiteral("Save as"));
    EXPECT_EQ(AnnotationTexts::text(QStringLiteral("SaveAsButton"), true), QStringLiteral("另存为"));
    // Names are looked up by position, so reordering the list breaks this: 0 is select and move, 1
    // is the mosaic.
    EXPECT_EQ(AnnotationTexts::toolNames(false).value(1), QStringLiteral("Mosaic"));
    EXPECT_EQ(AnnotationTexts::toolNames(true).value(0), QStringLiteral("选择 / 移动"));
}
