// A module that cannot be used tells every one of its users the same way whether its file is
// missing or there but unloadable (damaged, a library of its own missing): the picture is an
// unreadable one and the reason names the module. An SVG is prepared without its module (a missing
// file is told then) and the module is opened before the SVG is shown. Whatever the tests before
// them used, the users ask the folders set here, and find the program's modules again afterwards.
#include "ImageFixtures.h"

#include "core/FileHandling/ArchiveReader.h"
#include "core/Imaging/GetImageModel.h"
#include "core/Imaging/JxlImageDecoder.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Imaging/RawImageDecoder.h"
#include "core/Imaging/SvgRenderer.h"
#include "core/Infrastructure/LibraryModule.h"
#include "core/Saving/Jxl/JxlCodec.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace mervane;
using namespace mervane::core;
using mervane::test::ImageFixtures;

namespace {

// The reason thrown by `use`, empty when it threw nothing.
template <class F> QString moduleFailureReason(F use)
{
    try {
        use();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

bool isUnreadableModel(const ImageModelPtr& model)
{
    return model && model->Type == ImageType::Invalid && model->Image.isNull();
}

// Every module user, with the module folder holding what the suite put there.
void expectEveryUserTells(const QString& reason)
{
    configureImageMagickLimits();
    test::TempFolder pictures;
    const ImageFixtures fixtures { pictures };

    const QString svgReason = SvgRenderer::openModule();
    EXPECT_TRUE(svgReason.contains(QStringLiteral("mervane-svg.so")) && svgReason.contains(reason))
        << svgReason.toStdString();
    const QByteArray document(R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="20"/>)");
    EXPECT_TRUE(SvgRenderer::render(document, QSize(30, 20)).isNull());

    const QString dng = fixtures.dngFile(QStringLiteral("a.dng"), 8, 6, 1);
    EXPECT_TRUE(isUnreadableModel(GetImageModel::getImageModel(QFileInfo(dng))));
    const QString rawReason = moduleFailureReason([&dng] { RawImageDecoder::probeSize(dng); });
    EXPECT_TRUE(rawReason.contains(QStringLiteral("mervane-raw.so")) && rawReason.contains(reason))
        << rawReason.toStdString();

    const QByteArray jxlSignature("\xFF\x0A", 2);
    const QString jxl = pictures.write(QStringLiteral("a.jxl"), jxlSignature + QByteArray(64, '\0'));
    EXPECT_TRUE(isUnreadableModel(GetImageModel::getImageModel(QFileInfo(jxl))));
    const QString jxlReason = moduleFailureReason([&jxlSignature] { JxlImageDecoder::decode(jxlSignature); });
    EXPECT_TRUE(jxlReason.contains(QStringLiteral("mervane-jxl.so")) && jxlReason.contains(reason))
        << jxlReason.toStdString();
    EXPECT_FALSE(JxlCodec::encode(ImageFixtures::markedImage(8, 6), std::nullopt));

    const QString zip = pictures.write(QStringLiteral("a.zip"), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    const ArchiveReader::Result extracted = ArchiveReader::extractImages(zip, pictures.makeDir(QStringLiteral("out")));
    EXPECT_TRUE(extracted.error.startsWith(QStringLiteral("Cannot open the archive: ")))
        << extracted.error.toStdString();
    EXPECT_TRUE(extracted.error.contains(QStringLiteral("mervane-archive.so")) && extracted.error.contains(reason))
        << extracted.error.toStdString();
    EXPECT_EQ(extracted.extracted, 0);
}

class ModulesMissingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_modules = std::make_unique<test::TempFolder>();
        LibraryModule::useSearchFoldersForTests({ s_modules->path() });
    }
    static void TearDownTestSuite()
    {
        LibraryModule::useSearchFoldersForTests({});
        s_modules.reset();
    }
    static inline std::unique_ptr<test::TempFolder> s_modules;
};

TEST_F(ModulesMissingTest, everyUserSaysWhichModuleIsMissing)
{
    expectEveryUserTells(QStringLiteral("was not found"));
    test::TempFolder pictures;
    const ImageFixtures fixtures { pictures };
    const QString svg = fixtures.svgFile(QStringLiteral("a.svg"), 30, 20, false);
    EXPECT_TRUE(isUnreadableModel(GetImageModel::getImageModel(QFileInfo(svg)))) << "told when prepared";
}

class ModulesUnloadableTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_modules = std::make_unique<test::TempFolder>();
        for (const char* name : { "mervane-svg.so", "mervane-raw.so", "mervane-jxl.so", "mervane-archive.so" })
            s_modules->write(QString::fromLatin1(name), "not a shared object");
        LibraryModule::useSearchFoldersForTests({ s_modules->path() });
    }
    static void TearDownTestSuite()
    {
        LibraryModule::useSearchFoldersForTests({});
        s_modules.reset();
    }
    static inline std::unique_ptr<test::TempFolder> s_modules;
};

TEST_F(ModulesUnloadableTest, everyUserSaysWhichModuleCannotBeLoaded)
{
    expectEveryUserTells(QStringLiteral("could not be loaded"));
}

// Each user finds the program's module, then the missing one of the folder set here, then the
// program's again: none keeps the answer of the folders it first asked.
TEST(ModuleFoldersTest, EveryUserAsksTheFoldersInForceEachTime)
{
    const auto expectEveryUserFindsItsModule = [] {
        EXPECT_EQ(SvgRenderer::openModule(), QString());
        const QByteArray document(R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="20"/>)");
        EXPECT_FALSE(SvgRenderer::render(document, QSize(30, 20)).isNull());
        EXPECT_TRUE(JxlCodec::encode(ImageFixtures::markedImage(8, 6), std::nullopt));
        test::TempFolder pictures;
        const QString zip = pictures.write(QStringLiteral("a.zip"), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
        const ArchiveReader::Result extracted
            = ArchiveReader::extractImages(zip, pictures.makeDir(QStringLiteral("out")));
        EXPECT_FALSE(extracted.error.contains(QStringLiteral("mervane-archive.so"))) << extracted.error.toStdString();
        const QString dng = pictures.write(QStringLiteral("a.dng"), QByteArray(64, '\0'));
        const QString rawReason = moduleFailureReason([&dng] { RawImageDecoder::probeSize(dng); });
        EXPECT_FALSE(rawReason.contains(QStringLiteral("mervane-raw.so"))) << rawReason.toStdString();
    };
    expectEveryUserFindsItsModule();
    {
        // The program's folders come back however the block is left.
        struct EmptyModuleFolder
        {
            test::TempFolder folder;
            EmptyModuleFolder() { LibraryModule::useSearchFoldersForTests({ folder.path() }); }
            ~EmptyModuleFolder() { LibraryModule::useSearchFoldersForTests({}); }
        } empty;
        expectEveryUserTells(QStringLiteral("was not found"));
    }
    expectEveryUserFindsItsModule();
}

} // namespace
