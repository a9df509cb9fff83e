#include "core/Imaging/SvgRenderer.h"

#include "tests/support/TestFolders.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace mervane::core {
namespace {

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
    const QByteArray document = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 15"/>)";
    EXPECT_EQ(SvgRenderer::intrinsicSize(document, &ok), QSize(30, 15));
    EXPECT_TRUE(ok);
}

TEST(SvgRendererTest, BrokenDocumentHasNoSize)
{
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
    EXPECT_EQ(image.pixel(5, 40), qRgba(255, 0, 0, 255));
    EXPECT_EQ(image.pixel(35, 40), qRgba(0, 0, 0, 0));
}

TEST(SvgRendererTest, FailuresGiveNullImage)
{
    EXPECT_TRUE(SvgRenderer::render("not svg at all", QSize(10, 10)).isNull());
    EXPECT_TRUE(SvgRenderer::render(kRedLeftHalf, QSize(0, 10)).isNull());
    EXPECT_TRUE(SvgRenderer::render(kRedLeftHalf, QSize(100000, 100000)).isNull());
}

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
    const QImage embedded = SvgRenderer::render(
        documentWithImage(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64())), QSize(4, 4));
    ASSERT_FALSE(embedded.isNull());
    EXPECT_EQ(embedded.pixel(2, 2), qRgba(255, 0, 0, 255));

    const QImage external = SvgRenderer::render(documentWithImage(QUrl::fromLocalFile(path).toString()), QSize(4, 4));
    ASSERT_FALSE(external.isNull());
    EXPECT_EQ(qAlpha(external.pixel(2, 2)), 0);
}

} // namespace
} // namespace mervane::core
