// Conversion for printing and the wallpaper, the optimise command, and saves that take the place of
// the current image, with real files and the real decoder.
#include "NavigationFixture.h"
#include "TestArchives.h"
#include "tests/support/TestTimeouts.h"

#include "core/FileHandling/WriteFailure.h"
#include "core/Infrastructure/Command.h"
#include "core/Infrastructure/ProgramClosing.h"
#include "core/Localization/TranslationManager.h"
#include "core/Saving/Optimizers/FileOptimizer.h"
#include "tests/support/FrameDifference.h"
#include "tests/support/FullDisk.h"
#include "ui/Input/FunctionsMapper.h"
#include "ui/Navigation/ImageFormatConverter.h"
#include "ui/Navigation/ImageOptimizer.h"
#include "ui/Navigation/SaveImageHandler.h"
#include "ui/Navigation/WallpaperManager.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/SeenFile.h"
#include "ui/ViewModels/ToolsViewModel.h"
#include "ui/Views/Main/RenameBox.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

using namespace mervane;
using test::awaitTask;
using ui::NavigationManager;

namespace {

class SaveWithNavigationTest : public test::NavigationFixture
{
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        ui::NavigationEnvironment::current().decode = &ui::NavigationEnvironment::defaultDecode;
    }

    QString writeImage(const QString& name, const char* format, QColor colour = Qt::darkGreen)
    {
        QImage image(16, 12, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    static QByteArray formatOf(const QString& path) { return QImageReader(path).format(); }
};

TEST_F(SaveWithNavigationTest, ConvertingForPrintingAndTheWallpaper)
{
    const QString jpeg = writeImage(QStringLiteral("a.jpg"), "JPEG");
    const QString webp = writeImage(QStringLiteral("b.webp"), "WEBP");
    open(jpeg);
    // The current JPEG: its own path, nothing written.
    EXPECT_EQ(awaitTask(ui::ImageFormatConverter::ConvertToCommonSupportedFormatAsync(jpeg, vm.get())), jpeg);

    // The current still WebP: a PNG of the shown bitmap.
    open(webp);
    const QString png = awaitTask(ui::ImageFormatConverter::ConvertToCommonSupportedFormatAsync(webp, vm.get()));
    EXPECT_TRUE(png.endsWith(QStringLiteral(".png")));
    EXPECT_EQ(formatOf(png), "png");
    QFile::remove(png);

    // With effects applied, even a JPEG gives the edited bitmap as a PNG.
    open(jpeg);
    vm->Orvixer()->setEffectConfig(QStringLiteral("sepia"));
    const QString edited = awaitTask(ui::ImageFormatConverter::ConvertToCommonSupportedFormatAsync(jpeg, vm.get()));
    EXPECT_NE(edited, jpeg);
    EXPECT_EQ(formatOf(edited), "png");
    QFile::remove(edited);
    vm->Orvixer()->setEffectConfig(QVariant());

    // A file address of a file outside the list is saved as a PNG; a missing path gives nothing.
    NavigationManager::reset();
    const QString viaUrl = awaitTask(
        ui::ImageFormatConverter::ConvertToCommonSupportedFormatAsync(QUrl::fromLocalFile(webp).toString(), vm.get()));
    EXPECT_EQ(formatOf(viaUrl), "png");
    QFile::remove(viaUrl);
    EXPECT_TRUE(awaitTask(ui::ImageFormatConverter::ConvertToCommonSupportedFormatAsync(
                              folder.filePath(QStringLiteral("missing.tga")), vm.get()))
                    .isEmpty());
    EXPECT_THROW(
        awaitTask(ui::ImageFormatConverter::ConvertToCommonSupportedFormatAsync(jpeg, nullptr)), std::invalid_argument);
}

TEST_F(SaveWithNavigationTest, TheWallpapersCopyIsPrivateAndReplacedByTheNextOne)
{
    test::TempFolder data;
    const test::ScopedEnv dataHome { "XDG_DATA_HOME", data.path().toUtf8() };
    const QString first = writeImage(QStringLiteral("first.webp"), "WEBP");
    const QString second = writeImage(QStringLiteral("second.webp"), "WEBP", Qt::darkRed);
    const QString jpeg = writeImage(QStringLiteral("third.jpg"), "JPEG");
    const QString folderOfCopies = data.filePath(QStringLiteral("Mervane/wallpaper"));
    const auto copies = [&] { return QDir(folderOfCopies).entryList(QDir::Files | QDir::Hidden); };

    // A picture the desktop cannot read goes as a PNG in the user's own folder, not the shared one.
    open(first);
    awaitTask(ui::WallpaperManager::SetAsWallpaperFromCommand(first, 4, vm.get()));
    ASSERT_EQ(platform.wallpapers.size(), 1);
    const QString firstCopy = platform.wallpapers.last();
    EXPECT_TRUE(firstCopy.startsWith(folderOfCopies + u'/')) << firstCopy.toStdString();
    EXPECT_NE(QFileInfo(firstCopy).absolutePath(), QDir::tempPath());
    EXPECT_EQ(formatOf(firstCopy), "png");
    EXPECT_EQ(QFile::permissions(folderOfCopies)
            & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeGroup | QFileDevice::ExeOther),
        QFileDevice::Permissions());

    // The next one replaces it.
    open(second);
    awaitTask(ui::WallpaperManager::SetAsWallpaperFromCommand(second, 4, vm.get()));
    ASSERT_EQ(platform.wallpapers.size(), 2);
    EXPECT_FALSE(QFileInfo::exists(firstCopy));
    EXPECT_EQ(copies(), QStringList { QFileInfo(platform.wallpapers.last()).fileName() });

    // Refused by the desktop: the wallpaper's copy stays, the new one goes.
    platform.wallpaperRefused = true;
    open(first);
    EXPECT_THROW(awaitTask(ui::WallpaperManager::SetAsWallpaperFromCommand(first, 4, vm.get())), std::runtime_error);
    EXPECT_EQ(copies(), QStringList { QFileInfo(platform.wallpapers.at(1)).fileName() });

    // A picture the desktop reads itself needs no copy: the last one goes.
    platform.wallpaperRefused = false;
    open(jpeg);
    awaitTask(ui::WallpaperManager::SetAsWallpaperFromCommand(jpeg, 4, vm.get()));
    EXPECT_EQ(platform.wallpapers.last(), jpeg);
    EXPECT_EQ(copies(), QStringList());
}

TEST_F(SaveWithNavigationTest, ARenameToAnotherFormatShowsTheNewFile)
{
    const QString a = writeImage(QStringLiteral("a.jpg"), "JPEG");
    writeImage(QStringLiteral("c.jpg"), "JPEG");
    open(a);
    const QString b = folder.filePath(QStringLiteral("b.png"));
    EXPECT_TRUE(awaitTask(ui::SaveImageHandler::SaveImageWithPossibleNavigation(vm.get(), a, b, true, ".png")));
    EXPECT_EQ(formatOf(b), "png");
    EXPECT_EQ(platform.deleted, QStringList { QStringLiteral("trash a.jpg") });
    EXPECT_EQ(shown(), QStringLiteral("b.png"));

    // The same rename when the destination exists: refused, nothing written or deleted.
    const QString c = folder.filePath(QStringLiteral("c.jpg"));
    platform.deleted.clear();
    const QFileInfo cBefore(c);
    EXPECT_FALSE(awaitTask(ui::SaveImageHandler::SaveImageWithPossibleNavigation(vm.get(), b, c, true, ".jpg")));
    EXPECT_FALSE(message().isEmpty());
    EXPECT_TRUE(platform.deleted.isEmpty());
    EXPECT_EQ(QFileInfo(c).lastModified(), cBefore.lastModified());
    EXPECT_EQ(shown(), QStringLiteral("b.png"));

    // A name that differs only in letter case is another file here, and is not replaced either.
    const QString upper = writeImage(QStringLiteral("B.png"), "PNG", Qt::red);
    EXPECT_FALSE(awaitTask(ui::SaveImageHandler::SaveImageWithPossibleNavigation(vm.get(), b, upper, true, ".png")));
    EXPECT_EQ(QImage(upper).pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(SaveWithNavigationTest, TheRenameBoxConvertsShowsTheNewFileAndTrashesTheOldOne)
{
    const QString photo = writeImage(QStringLiteral("photo.jpg"), "JPEG");
    writeImage(QStringLiteral("other.jpg"), "JPEG");
    open(photo);
    ui::RenameBox::rename(vm.get(), photo, QStringLiteral("conv.png"));
    EXPECT_TRUE(mervane::test::waitFor([&] { return shown() == QStringLiteral("conv.png"); }, 10000))
        << shown().toStdString();
    EXPECT_TRUE(mervane::test::waitFor([&] { return !vm->MainWindow()->IsLoadingIndicatorShown(); }, 10000));
    EXPECT_EQ(formatOf(folder.filePath(QStringLiteral("conv.png"))), "png");
    EXPECT_EQ(platform.deleted, QStringList { QStringLiteral("trash photo.jpg") });
}

TEST_F(SaveWithNavigationTest, ARenameToAnotherCaseOfAnExistingNameWritesThatName)
{
    // "exists.JPG" is no "exists.jpg" here: the rename checked the name typed, and writes it.
    const QString photo = writeImage(QStringLiteral("photo.png"), "PNG");
    const QString existing = writeImage(QStringLiteral("exists.jpg"), "JPEG", Qt::red);
    const QByteArray before = [&] {
        QFile file(existing);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    open(photo);
    ui::RenameBox::rename(vm.get(), photo, QStringLiteral("exists.JPG"));
    EXPECT_TRUE(mervane::test::waitFor([&] { return shown() == QStringLiteral("exists.JPG"); }, 10000))
        << shown().toStdString();
    EXPECT_TRUE(mervane::test::waitFor([&] { return !vm->MainWindow()->IsLoadingIndicatorShown(); }, 10000));
    EXPECT_EQ(formatOf(folder.filePath(QStringLiteral("exists.JPG"))), "jpeg");
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(SaveWithNavigationTest, AConversionWithoutATrashKeepsTheOldFileAndSaysSo)
{
    const QString photo = writeImage(QStringLiteral("photo.jpg"), "JPEG");
    open(photo);
    platform.deleteRefused = true;
    const QString conv = folder.filePath(QStringLiteral("conv.png"));
    EXPECT_TRUE(awaitTask(ui::SaveImageHandler::SaveImageWithPossibleNavigation(vm.get(), photo, conv, true, ".png")));
    EXPECT_EQ(platform.deleted, QStringList { QStringLiteral("trash photo.jpg") });
    EXPECT_TRUE(QFileInfo::exists(photo));
    EXPECT_EQ(shown(), QStringLiteral("conv.png"));
    EXPECT_EQ(message(), ui::SaveImageHandler::oldFileKeptMessage());
    EXPECT_TRUE(mervane::test::waitFor([] { return NavigationManager::GetCount() == 2; }, 5000))
        << "the kept file stays in the list: " << NavigationManager::GetCount();
}

TEST_F(SaveWithNavigationTest, ASaveElsewhereKeepsTheCurrentImage)
{
    const QString a = writeImage(QStringLiteral("a.png"), "PNG");
    const QString other = writeImage(QStringLiteral("other.png"), "PNG", Qt::red);
    open(a);
    EXPECT_TRUE(awaitTask(ui::SaveImageHandler::SaveImageWithPossibleNavigation(vm.get(), a, other, false, ".png")));
    EXPECT_EQ(QImage(other).pixelColor(0, 0), QColor(Qt::darkGreen)) << "replaced by the safe writer";
    EXPECT_EQ(shown(), QStringLiteral("a.png"));
    EXPECT_TRUE(platform.deleted.isEmpty());
}

TEST_F(SaveWithNavigationTest, OptimisingReloadsTheFile)
{
    const QString a = writeImage(QStringLiteral("a.png"), "PNG");
    open(a);
    awaitTask(ui::ImageOptimizer::OptimizeImageAsync(vm.get()));
    EXPECT_EQ(shown(), QStringLiteral("a.png"));
    EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());
    EXPECT_EQ(formatOf(a), "png");
    // Without a list nothing happens.
    NavigationManager::reset();
    awaitTask(ui::ImageOptimizer::OptimizeImageAsync(vm.get()));
    EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());
}

// A picture with detail in every pixel, so that an encoder has something to compress.
QImage detailedPicture()
{
    QImage image(48, 32, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y * 7) % 256, (x + y * 53) % 256));
    }
    return image;
}

QImage decodedPixels(const QString& path)
{
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// The pixels alone: a rewritten file may name its colour space where the original did not.
bool samePixels(const QImage& a, const QImage& b)
{
    return !a.isNull() && test::frameDifference(a, b) == "same";
}

TEST_F(SaveWithNavigationTest, TheOptimiseCommandKeepsEveryPixelOfAJpegAndAPng)
{
    vm->setCommandTable(&ui::FunctionsMapper::instance());
    core::Command* optimise = vm->Tools()->OptimizeImageCommand();
    ASSERT_NE(optimise, nullptr) << "the menus and buttons would offer a command that does nothing";
    for (const char* format : { "JPEG", "PNG" }) {
        SCOPED_TRACE(format);
        const QString path = folder.filePath(QStringLiteral("picture.") + QString::fromLatin1(format).toLower());
        // Written plainly (no optimised Huffman tables, least PNG compression): there is room to gain.
        ASSERT_TRUE(detailedPicture().save(path, format, 100));
        const QImage before = decodedPixels(path);
        const qint64 sizeBefore = QFileInfo(path).size();
        open(path);
        awaitTask(optimise->executeAsync());
        EXPECT_EQ(formatOf(path), QByteArray(format).toLower());
        EXPECT_TRUE(samePixels(decodedPixels(path), before)) << "optimising is lossless";
        EXPECT_LE(QFileInfo(path).size(), sizeBefore);
        EXPECT_EQ(shown(), QFileInfo(path).fileName());
        EXPECT_TRUE(message().isEmpty()) << qPrintable(message());
        EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());
        QFile::remove(path);
    }
}

TEST_F(SaveWithNavigationTest, AFileTheOptimiserCannotMakeSmallerIsLeftAloneAndTheMessageSaysSo)
{
    vm->setCommandTable(&ui::FunctionsMapper::instance());
    // Optimised once already: nothing more to gain.
    const QString path = folder.filePath(QStringLiteral("tight.jpg"));
    ASSERT_TRUE(detailedPicture().save(path, "JPEG", 88));
    open(path);
    awaitTask(ui::FunctionsMapper::run(QStringLiteral("OptimizeImage")));
    const QByteArray optimised = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const QDateTime modified = QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
    awaitTask(ui::FunctionsMapper::run(QStringLiteral("OptimizeImage")));
    EXPECT_EQ(message(), core::FileOptimizeResult { core::FileOptimizeOutcome::NotSmaller }.message());
    EXPECT_EQ(QFileInfo(path).fileTime(QFileDevice::FileModificationTime), modified);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), optimised);
    EXPECT_EQ(shown(), QStringLiteral("tight.jpg"));
    EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());
}

TEST_F(SaveWithNavigationTest, AFileWithDataTheOptimiserCannotKeepIsLeftAloneAndTheMessageSaysSo)
{
    vm->setCommandTable(&ui::FunctionsMapper::instance());
    const QString path = folder.filePath(QStringLiteral("indexed.png"));
    ASSERT_TRUE(detailedPicture().save(path, "PNG", 100));
    // A private chunk that must not be copied once the picture data is stored otherwise (an index
    // into that data, say), right after the header.
    QByteArray bytes = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    bytes.insert(33,
        QByteArray("\0\0\0\x01"
                   "abCD"
                   "\x07"
                   "\x8B\xF2\xBA\x53",
            13));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    open(path);
    const QDateTime modified = QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
    awaitTask(ui::FunctionsMapper::run(QStringLiteral("OptimizeImage")));
    EXPECT_EQ(message(), core::FileOptimizeResult { core::FileOptimizeOutcome::LeftAlone }.message());
    EXPECT_EQ(QFileInfo(path).fileTime(QFileDevice::FileModificationTime), modified);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());
}

// Closing the program while the smaller copy is made: it is not written, and nothing is said.
TEST_F(SaveWithNavigationTest, ClosingStopsAnOptimisationAndLeavesTheFileAsItWas)
{
    vm->setCommandTable(&ui::FunctionsMapper::instance());
    const QString path = folder.filePath(QStringLiteral("loose.png"));
    ASSERT_TRUE(detailedPicture().save(path, "PNG", 100));
    open(path);
    const QByteArray before = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const QDateTime modified = QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
    core::FileOptimizer::setTestHook([](const QString&) { core::ProgramClosing::begin(); });
    awaitTask(ui::FunctionsMapper::run(QStringLiteral("OptimizeImage")));
    core::FileOptimizer::setTestHook({});
    EXPECT_TRUE(core::ProgramClosing::begun());
    core::ProgramClosing::resetForTests();
    EXPECT_TRUE(message().isEmpty()) << message().toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(QFileInfo(path).fileTime(QFileDevice::FileModificationTime), modified);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file is left";
    // Once the program runs on (a test's next close), the command works again.
    awaitTask(ui::FunctionsMapper::run(QStringLiteral("OptimizeImage")));
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_LT(again.size(), before.size());
}

TEST_F(SaveWithNavigationTest, AFailedOptimisationSaysSoAndLeavesTheFileAsItWas)
{
    vm->setCommandTable(&ui::FunctionsMapper::instance());
    const QString path = writeImage(QStringLiteral("a.png"), "PNG");
    open(path);
    // The file changed on disk after it was shown: no longer a picture the optimiser can read.
    const QByteArray garbage("not a picture at all");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(garbage);
    }
    awaitTask(ui::FunctionsMapper::run(QStringLiteral("OptimizeImage")));
    // It is no longer the file whose picture is shown, and the message says so.
    EXPECT_EQ(message(), ui::SeenFile::changedMessage());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), garbage);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file is left";
    EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());
}

} // namespace

namespace {

// On a full disk the convert and resize windows' save and the optimise command say so, and leave
// the file and its folder as they were.
TEST_F(SaveWithNavigationTest, AFullDiskIsSaidSoByTheConvertResizeAndOptimiseRoutes)
{
    vm->setCommandTable(&ui::FunctionsMapper::instance());
    // Stored without compression, which the optimiser can make smaller: it then has a file to write.
    QImage noise(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 251, (x * y * 31) % 253, (x + y * 13) % 255));
    const QString path = folder.filePath(QStringLiteral("a.png"));
    ASSERT_TRUE(noise.save(path, "PNG", 100));
    const QByteArray before = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    open(path);
    const QString full = core::WriteFailure::message(core::WriteProblem::DiskFull);
    const test::FullDisk disk;

    ui::TooltipHelper::StartTooltipSubscription(vm.get())->setMessage(QString());
    EXPECT_FALSE(awaitTask(ui::SaveImageHandler::SaveImageWithPossibleNavigation(
        vm.get(), path, folder.filePath(QStringLiteral("a.webp")), true, ".webp")));
    EXPECT_EQ(message(), full);
    ui::TooltipHelper::StartTooltipSubscription(vm.get())->setMessage(QString());
    EXPECT_FALSE(
        awaitTask(ui::SaveImageHandler::SaveImageWithPossibleNavigation(vm.get(), path, path, true, ".png", 8, 6, 90)));
    EXPECT_EQ(message(), full);
    ui::TooltipHelper::StartTooltipSubscription(vm.get())->setMessage(QString());
    awaitTask(ui::FunctionsMapper::run(QStringLiteral("OptimizeImage")));
    EXPECT_EQ(message(), full);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("a.png") });
    EXPECT_TRUE(platform.deleted.isEmpty());
}

} // namespace
