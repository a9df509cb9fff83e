/*
 * Checks how an SVG document gets its size and its pixels, and when it gets neither. The size
 * tests go through the renderer and through the document scan, which works from the root element
 * alone; the scan also counts elements and tells a syntax fault from a document that is too large.
 * The rendering tests sample single pixels to check scaling, transparency and embedded images.
 * Failure shows as a null image, an invalid size with the flag set to false, or an empty optional,
 * depending on the call.
 */
#include "core/Imaging/SvgRenderer.h"
#include "core/Imaging/SvgDocumentScan.h"

#include "tests/support/TestFolders.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace mervane::core {
namespace {

// Only the left half is painted, so a rendering must show both colour and untouched background.
const QByteArray kRedLeftHalf = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="20" viewBox="0 0 10 20">)"
                                R"(<rect width="5" height="20" fill="#FF0000"/></svg>)";

TEST(SvgRendererTest, IntrinsicSizeFromWidthAndHeight)
{
    bool ok = false;
    EXPECT_EQ(SvgRenderer::intrinsicSize(kRedLeftHalf, &ok), QSize(10, 20));
    EXPECT_TRUE(ok);
}

TEST(SvgRendererTest, IntrinsicSizeFromViewBoxAlone)
{
    bool ok = false;
    // With no width or height given, the last two numbers of the viewBox supply the size.
    const QByteArray document = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 15"/>)";
    EXPECT_EQ(SvgRenderer::intrinsicSize(document, &ok), QSize(30, 15));
    EXPECT_TRUE(ok);
}

TEST(SvgRendererTest, BrokenDocumentHasNoSize)
{
    // Starts as true, and is set to true again below, so that each failing call has to clear it
    // itself.
    bool ok = true;
    EXPECT_FALSE(SvgRenderer::intrinsicSize("<svg", &ok).isValid());
    EXPECT_FALSE(ok);
    ok = true;
    SvgRenderer::intrinsicSize(QByteArray(), &ok);
    EXPECT_FALSE(ok);
}

TEST(SvgRendererTest, RendersAtAskedSizeOnTransparentBackground)
{
    const QImage image = SvgRenderer::render(kRedLeftHalf, QSize(40, 80));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(40, 80));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    // Scaled four times, the rectangle reaches from x = 0 to 20. The samples at 5 and 35 lie well
    // away from that edge, where smoothing could blend the colour.
    EXPECT_EQ(image.pixel(5, 40), qRgba(255, 0, 0, 255));
    EXPECT_EQ(image.pixel(35, 40), qRgba(0, 0, 0, 0));
}

TEST(SvgRendererTest, FailuresGiveNullImage)
{
    EXPECT_TRUE(SvgRenderer::render("not svg at all", QSize(10, 10)).isNull());
    EXPECT_TRUE(SvgRenderer::render(kRedLeftHalf, QSize(0, 10)).isNull());
    // 100000 x 100000 pixels of four bytes would need 40 GB, so the request must end in a null
    // image.
    EXPECT_TRUE(SvgRenderer::render(kRedLeftHalf, QSize(100000, 100000)).isNull());
}

TEST(SvgRendererTest, DocumentsTooLargeToBuildAreRefusedBeforeTheRendererSeesThem)
{
    const QByteArray head = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="20">)";
    // One element for the root and 250,001 groups, all well formed.
    const QByteArray many = head + QByteArray("<g/>").repeated(250'001) + "</svg>";
    bool ok = true;
    EXPECT_FALSE(SvgRenderer::intrinsicSize(many, &ok).isValid());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(SvgRenderer::render(many, QSize(10, 20)).isNull());
    // Groups multiplied by an entity count as well.
    const QByteArray multiplied = "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY e \""
        + QByteArray("<g/>").repeated(1000) + "\">]>" + head + QByteArray("&e;").repeated(300) + "</svg>";
    EXPECT_TRUE(SvgRenderer::render(multiplied, QSize(10, 20)).isNull());
    // Confirms that the cause is the expanded count of 1000 * 300 groups and not a fault in the
    // text.
    EXPECT_EQ(SvgDocumentScan::scan(multiplied).outcome, SvgDocumentScan::Outcome::TooLarge);
}

TEST(SvgDocumentScanTest, TheSizeComesFromTheRootElementAlone)
{
    // Fractions round up: 120.2 gives 121 and 79.5 gives 80. An em counts as 16 pixels, so 10em is
    // 160, and 12pt is 16. If either side is missing or a percentage, both come from the viewBox:
    // a width of 100 without a height gives 30 x 15, not 100 x 15. A viewBox with a zero side
    // gives no size, nor does a negative width without a viewBox.
    const struct
    {
        const char* root;
        std::optional<QSize> size;
    } cases[] = {
        { R"(<svg width="120" height="80">)", QSize(120, 80) },
        { R"(<svg width="120.2px" height=" 79.5 ">)", QSize(121, 80) },
        { R"(<svg width="1in" height="2.54cm">)", QSize(96, 96) },
        { R"(<svg width="10em" height="12pt">)", QSize(160, 16) },
        { R"(<svg width="1e2" height="50" viewBox="0 0 7 9">)", QSize(100, 50) },
        { R"(<svg width="100%" height="50" viewBox="0 0 30 15">)", QSize(30, 15) },
        { R"(<svg width="100" viewBox="0,0,30,15">)", QSize(30, 15) },
        { R"(<svg viewBox="-5 -5 30.5 15">)", QSize(31, 15) },
        { R"(<svg width="100%" height="100%">)", std::nullopt },
        { R"(<svg viewBox="0 0 0 15">)", std::nullopt },
        { R"(<svg width="-3" height="5">)", std::nullopt },
        { R"(<svg>)", std::nullopt },
    };
    for (const auto& c : cases) {
        const QString document = QString::fromLatin1(c.root) + QStringLiteral("<g/></svg>");
        EXPECT_EQ(SvgDocumentScan::intrinsicSize(document), c.size) << c.root;
    }
    // The rest of the document is not read: a fault after the root does not matter here.
    EXPECT_EQ(SvgDocumentScan::intrinsicSize(QStringLiteral(R"(<svg width="4" height="3"><g></svg>)")), QSize(4, 3));
    EXPECT_EQ(SvgDocumentScan::intrinsicSize(QStringLiteral("not xml")), std::nullopt);
}

TEST(SvgDocumentScanTest, CountsElementsAndTellsAFaultFromASizeLimit)
{
    const auto scan = [](const char* text) { return SvgDocumentScan::scan(QByteArray(text)); };
    EXPECT_EQ(scan("<svg><g/><rect/></svg>").outcome, SvgDocumentScan::Outcome::WellFormed);
    // The root counts as well: svg, g and rect make three.
    EXPECT_EQ(scan("<svg><g/><rect/></svg>").elements, 3);
    EXPECT_EQ(scan("<svg><g></svg>").outcome, SvgDocumentScan::Outcome::Malformed);
    // An entity the document does not declare, with an external DTD that might: read on.
    EXPECT_EQ(
        scan(R"(<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "svg11.dtd"><svg><text>a&nbsp;b</text></svg>)").outcome,
        SvgDocumentScan::Outcome::WellFormed);
}

// The address is put into the attribute as it is, so it must not contain characters that XML
// requires to be escaped, such as '&' or a double quote.
QByteArray documentWithImage(const QString& href)
{
    return QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" )"
                          R"(xmlns:xlink="http://www.w3.org/1999/xlink" width="4" height="4">)"
                          R"(<image width="4" height="4" xlink:href="%1"/></svg>)")
        .arg(href)
        .toUtf8();
}

TEST(SvgRendererTest, DrawsEmbeddedImagesButLoadsNoExternalFiles)
{
    test::TempFolder folder;
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString path = folder.filePath(QStringLiteral("red.png"));
    ASSERT_TRUE(red.save(path));

    const QByteArray png = folder.read(QStringLiteral("red.png"));
    // The embedded picture shows that image elements are drawn at all; without it the transparent
    // pixel of the external case would prove little.
    const QImage embedded = SvgRenderer::render(
        documentWithImage(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64())), QSize(4, 4));
    ASSERT_FALSE(embedded.isNull());
    EXPECT_EQ(embedded.pixel(2, 2), qRgba(255, 0, 0, 255));

    const QImage external = SvgRenderer::render(documentWithImage(QUrl::fromLocalFile(path).toString()), QSize(4, 4));
    // The document still renders. The picture exists at a valid file address, yet its place stays
    // fully transparent because it was not loaded.
    ASSERT_FALSE(external.isNull());
    EXPECT_EQ(qAlpha(external.pixel(2, 2)), 0);
}

} // namespace
} // namespace mervane::core
