// JPEG and PNG pictures are decoded without opening any of the program's modules (their libraries
// stay unmapped); an SVG opens its module only when drawn, a JPEG XL picture when decoded.
#include "ImageFixtures.h"

#include "core/Imaging/GetImageModel.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Imaging/SvgRenderer.h"
#include "core/Infrastructure/LibraryModule.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace mervane;
using namespace mervane::core;
using mervane::test::ImageFixtures;

namespace {

const QStringList kModules { QStringLiteral("mervane-svg"), QStringLiteral("mervane-raw"),
    QStringLiteral("mervane-jxl"), QStringLiteral("mervane-heif"), QStringLiteral("mervane-archive") };

QStringList openModules()
{
    QStringList open;
    for (const QString& name : kModules) {
        if (LibraryModule::isOpen(name))
            open.append(name);
    }
    return open;
}

TEST(ImagingModuleUseTest, commonPicturesOpenNoModuleAndOtherFormatsOpenTheirOwn)
{
    configureImageMagickLimits();
    test::TempFolder folder;
    const ImageFixtures fixtures { folder };
    const QImage marked = ImageFixtures::markedImage(60, 40);
    // Each test runs in a process of its own; should several share one, nothing is asked of
    // modules another test already opened.
    const QStringList before = openModules();

    const QString pictures[] = { fixtures.qtFile(QStringLiteral("a.jpg"), marked, "jpeg"),
        fixtures.jpegWithExif(QStringLiteral("orientation-6.jpg"), marked, 6),
        fixtures.qtFile(QStringLiteral("a.png"), marked, "png"),
        fixtures.qtFile(QStringLiteral("progressive.jpg"), marked, "jpeg", true) };
    for (const QString& path : pictures) {
        const ImageModelPtr model = GetImageModel::getImageModel(QFileInfo(path));
        ASSERT_TRUE(model);
        EXPECT_FALSE(model->Image.isNull()) << path.toStdString();
    }
    EXPECT_EQ(openModules(), before);

    // An SVG is prepared (size, document) without its renderer; drawing it opens the module.
    const ImageModelPtr svg
        = GetImageModel::getImageModel(QFileInfo(fixtures.svgFile(QStringLiteral("a.svg"), 30, 20, false)));
    ASSERT_TRUE(svg);
    EXPECT_EQ(svg->Type, ImageType::Svg);
    EXPECT_EQ(openModules(), before);
    EXPECT_FALSE(SvgRenderer::render(svg->SvgDocument.toUtf8(), QSize(30, 20)).isNull());
    EXPECT_TRUE(LibraryModule::isOpen(QStringLiteral("mervane-svg")));

    QString jxl;
    try {
        jxl = fixtures.jxlFile(QStringLiteral("a.jxl"), marked);
    } catch (const std::exception& error) {
        GTEST_SKIP() << "cannot make the JPEG XL fixture here: " << error.what();
    }
    const ImageModelPtr model = GetImageModel::getImageModel(QFileInfo(jxl));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Image.size(), QSize(60, 40));
    EXPECT_TRUE(LibraryModule::isOpen(QStringLiteral("mervane-jxl")));
    EXPECT_EQ(LibraryModule::isOpen(QStringLiteral("mervane-raw")), before.contains(QStringLiteral("mervane-raw")));
}

} // namespace
