// The adjusted picture at full size while an adjusted preview is on show: what counts as adjusted,
// the main Save writing the file adjusted and upright (and replacing the file on show only after the
// question, offering Save as where frames would be lost), and bad input (a file gone, a target that
// is a folder) leaving everything as it was with a message.
#include "ui/Effects/EffectsRendering.h"
#include "core/Effects/EffectedImageWriter.h"
#include "core/FileHandling/WriteFailure.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Infrastructure/Async.h"
#include "core/Infrastructure/ProgramClosing.h"
#include "core/Localization/TranslationManager.h"
#include "core/Saving/SaveTargetDecision.h"
#include "core/Saving/SourceFrames.h"
#include "core/Saving/TruncatedSource.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/FrameDifference.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TestFolders.h"
#include "tests/ui/FileOperations/FakeSaveTargetService.h"
#include "ui/Effects/AdjustedPictureService.h"
#include "ui/FileOperations/FileSaverHelper.h"
#include "ui/Navigation/UpdateImage.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/ToolTipViewModel.h"

#include <Magick++.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace effects_rendering_test {

using namespace mervane;

class EffectsRenderingTest : public testing::Test
{
public:
    void SetUp() override
    {
        core::TranslationManager::InstallEmptyTranslation();
        full = QImage(120, 80, QImage::Format_RGB32);
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 120; ++x)
                full.setPixel(x, y, qRgb(x * 2, y * 3, 90));
        }
        path = folder.filePath(QStringLiteral("picture.png"));
        ASSERT_TRUE(full.save(path));
        vm.Orvixer()->setFileInfo(QFileInfo(path));
        vm.Orvixer()->setPixelWidth(120);
        vm.Orvixer()->setPixelHeight(80);
        // The display copy on show, adjusted.
        vm.Orvixer()->setImageSource(full.scaled(60, 40));
        adjustments.Temperature = 50;
        adjustments.Contrast = 20;
        vm.Orvixer()->setEffectConfig(QVariant::fromValue(adjustments));
        vm.setAdjustedPictureService(&effects);
    }

    ui::AdjustedPictureService effects;
    test::TempFolder folder;
    ui::MainViewModel vm { nullptr, nullptr };
    QImage full;
    QString path;
    core::ImageEffectConfig adjustments;
};

TEST_F(EffectsRenderingTest, OnlyAnAdjustedPreviewOfAFileCounts)
{
    EXPECT_EQ(ui::EffectsRendering::adjustmentsOf(&vm), adjustments);
    vm.Orvixer()->setEffectConfig(QVariant::fromValue(core::ImageEffectConfig {}));
    EXPECT_FALSE(ui::EffectsRendering::adjustmentsOf(&vm));
    vm.Orvixer()->setEffectConfig(QStringLiteral("something else"));
    EXPECT_FALSE(ui::EffectsRendering::adjustmentsOf(&vm));
    vm.Orvixer()->setEffectConfig(QVariant::fromValue(adjustments));
    vm.Orvixer()->setFileInfo(QFileInfo());
    EXPECT_FALSE(ui::EffectsRendering::adjustmentsOf(&vm));
}

// Copy, the wallpaper and every other user of the full picture get the file adjusted at full size.
TEST_F(EffectsRenderingTest, TheFullPictureIsTheFileAdjustedAtFullSize)
{
    const QImage picture = test::awaitTask(ui::UpdateImage::FullPictureAsync(&vm));
    EXPECT_EQ(picture.size(), QSize(120, 80));
    EXPECT_EQ(test::frameDifference(picture, core::EffectedImageWriter::render(path, adjustments)), "same");
    EXPECT_FALSE(vm.MainWindow()->IsLoadingIndicatorShown());
}

TEST_F(EffectsRenderingTest, AFullPictureForValuesNoLongerOnShowIsDropped)
{
    auto task = ui::EffectsRendering::FullPictureAsync(&vm);
    core::ImageEffectConfig other = adjustments;
    other.Temperature = -50;
    vm.Orvixer()->setEffectConfig(QVariant::fromValue(other));
    EXPECT_TRUE(test::awaitTask(std::move(task)).isNull());
}

// Drawn for the clipboard, the wallpaper or the printer, the full picture is not drawn once the
// program closes: nothing keeps it running after its window.
TEST_F(EffectsRenderingTest, TheFullPictureIsNotDrawnOnceTheProgramCloses)
{
    core::ProgramClosing::begin();
    EXPECT_THROW(test::awaitTask(ui::EffectsRendering::FullPictureAsync(&vm)), core::OperationCanceled);
    core::ProgramClosing::resetForTests();
    EXPECT_EQ(test::awaitTask(ui::EffectsRendering::FullPictureAsync(&vm)).size(), QSize(120, 80));
    EXPECT_FALSE(vm.MainWindow()->IsLoadingIndicatorShown());
}

// The main Save and Save as write the adjusted picture of the file at full size, turned as the view.
TEST_F(EffectsRenderingTest, TheMainSaveWritesTheAdjustedFileAtFullSize)
{
    const QString target = folder.filePath(QStringLiteral("saved.png"));
    vm.Orvixer()->setRotationAngle(90);
    ASSERT_TRUE(test::awaitTask(ui::FileSaverHelper::SaveFileAsync(path, target, &vm)));
    const QImage written(target);
    EXPECT_EQ(written.size(), QSize(80, 120));
    const QImage expected = core::EffectedImageWriter::render(path, adjustments).transformed(QTransform().rotate(90));
    EXPECT_EQ(test::frameDifference(written, expected), "same");
    EXPECT_EQ(test::frameDifference(QImage(path), full), "same");
}

// Save over the file on show: nothing changes until the user agrees; then the file holds the adjusted
// picture, turned as the view was, and the view shows it unturned.
TEST_F(EffectsRenderingTest, SavingOverTheFileOnShowAsksFirst)
{
    test::FakeSaveTargetService service;
    vm.setSaveTargetService(&service);
    vm.Orvixer()->setRotationAngle(90);
    const QImage expected = core::EffectedImageWriter::render(path, adjustments).transformed(QTransform().rotate(90));

    service.agree = false;
    EXPECT_FALSE(test::awaitTask(ui::FileSaverHelper::SaveCurrentFile(&vm)));
    EXPECT_EQ(service.asked, QStringList { path });
    EXPECT_EQ(test::frameDifference(QImage(path), full), "same");

    service.agree = true;
    ASSERT_TRUE(test::awaitTask(ui::FileSaverHelper::SaveCurrentFile(&vm)));
    EXPECT_EQ(test::frameDifference(QImage(path), expected), "same");
    EXPECT_EQ(vm.Orvixer()->RotationAngle(), 0);
}

// The adjusted picture is one image: over an animation the question says frames would be lost and
// offers Save as, which writes elsewhere and leaves the animation whole.
TEST_F(EffectsRenderingTest, SavingOverAnAnimationOffersSaveAsInstead)
{
    core::ensureMagickInitialized();
    std::vector<Magick::Image> frames;
    for (const char* colour : { "red", "blue" }) {
        Magick::Image frame(Magick::Geometry(40, 24), Magick::Color(colour));
        frame.animationDelay(10);
        frame.magick("GIF");
        frames.push_back(frame);
    }
    const QString moving = folder.filePath(QStringLiteral("moving.gif"));
    Magick::writeImages(frames.begin(), frames.end(), moving.toStdString(), true);
    const QByteArray original = folder.read(QStringLiteral("moving.gif"));
    ASSERT_FALSE(original.isEmpty());
    vm.Orvixer()->setFileInfo(QFileInfo(moving));
    test::FakeSaveTargetService service;
    vm.setSaveTargetService(&service);

    service.answer = ui::ISaveTargetService::ReplaceAnswer::Cancel;
    EXPECT_FALSE(test::awaitTask(ui::EffectsRendering::SaveOverAsync(&vm, nullptr)));
    ASSERT_EQ(service.asked, QStringList { moving });
    EXPECT_FALSE(service.notes.first().isEmpty());
    EXPECT_TRUE(service.requests.isEmpty());

    const QString still = folder.filePath(QStringLiteral("still.png"));
    service.answer = ui::ISaveTargetService::ReplaceAnswer::SaveAs;
    service.chosen = still;
    ASSERT_TRUE(test::awaitTask(ui::EffectsRendering::SaveOverAsync(&vm, nullptr)));
    EXPECT_EQ(service.requests.size(), 1);
    EXPECT_EQ(test::frameDifference(QImage(still), core::EffectedImageWriter::render(moving, adjustments)), "same");
    EXPECT_EQ(folder.read(QStringLiteral("moving.gif")), original);
}

// Over a TIFF of several pages the adjustments go onto the first one and the others stay: the
// question says so and asks no more than for a still picture.
TEST_F(EffectsRenderingTest, SavingOverATiffOfPagesKeepsTheOtherPages)
{
    core::ensureMagickInitialized();
    std::vector<Magick::Image> pages;
    for (const char* colour : { "red", "blue" }) {
        Magick::Image page(Magick::Geometry(40, 24), Magick::Color(colour));
        page.magick("TIFF");
        pages.push_back(page);
    }
    const QString paged = folder.filePath(QStringLiteral("pages.tif"));
    Magick::writeImages(pages.begin(), pages.end(), paged.toStdString(), true);
    ASSERT_EQ(core::SourceFrames::count(paged), 2);
    vm.Orvixer()->setFileInfo(QFileInfo(paged));
    test::FakeSaveTargetService service;
    service.agree = true;
    vm.setSaveTargetService(&service);

    ASSERT_TRUE(test::awaitTask(ui::EffectsRendering::SaveOverAsync(&vm, nullptr)));
    ASSERT_EQ(service.asked, QStringList { paged });
    EXPECT_TRUE(service.notes.first().contains(QStringLiteral("other pages stay")));
    EXPECT_EQ(core::SourceFrames::count(paged), 2);
    std::vector<Magick::Image> written;
    Magick::readImages(&written, paged.toStdString());
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[1].pixelColor(5, 5), Magick::Color("blue"));
}

// The effects work at 8 bits a channel: over a picture of 16-bit samples the question says that
// its precision is reduced; over an 8-bit one it says nothing of it.
TEST_F(EffectsRenderingTest, SavingOverASixteenBitPictureSaysItsPrecisionIsReduced)
{
    QImage deep(40, 24, QImage::Format_RGBX64);
    for (int y = 0; y < deep.height(); ++y) {
        auto* samples = reinterpret_cast<quint16*>(deep.scanLine(y));
        for (int x = 0; x < deep.width() * 4; ++x)
            samples[x] = quint16(x * 1009 + y * 77);
    }
    const QString deepPath = folder.filePath(QStringLiteral("deep.png"));
    ASSERT_TRUE(deep.save(deepPath));
    for (const auto& [file, told] : { std::pair { deepPath, true }, std::pair { path, false } }) {
        SCOPED_TRACE(file.toStdString());
        vm.Orvixer()->setFileInfo(QFileInfo(file));
        test::FakeSaveTargetService service;
        service.agree = false;
        vm.setSaveTargetService(&service);
        EXPECT_FALSE(test::awaitTask(ui::EffectsRendering::SaveOverAsync(&vm, nullptr)));
        ASSERT_EQ(service.asked, QStringList { file });
        EXPECT_EQ(service.notes.value(0).contains(QStringLiteral("16-bit precision is reduced")), told);
        vm.setSaveTargetService(nullptr);
    }
}

TEST_F(EffectsRenderingTest, AFileGoneOrATargetThatIsAFolderSavesNothing)
{
    // The file goes while the preview is on show: nothing is written, the failure is told.
    const QString target = folder.filePath(QStringLiteral("out.png"));
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(test::awaitTask(ui::EffectsRendering::SaveAsync(path, target, &vm)));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(test::awaitTask(ui::EffectsRendering::FullPictureAsync(&vm)).isNull());
    EXPECT_FALSE(vm.MainWindow()->IsLoadingIndicatorShown());

    ASSERT_TRUE(full.save(path));
    const QString taken = folder.makeDir(QStringLiteral("taken.png"));
    EXPECT_FALSE(test::awaitTask(ui::EffectsRendering::SaveAsync(path, taken, &vm)));
    EXPECT_TRUE(QFileInfo(taken).isDir());
    // Nothing half-written is left beside it.
    const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList { QStringLiteral("picture.png") });
}

TEST_F(EffectsRenderingTest, AJpegThatEndsEarlyIsNotWrittenOverItselfAsAWholePicture)
{
    // Shown as far as it arrived: adjusted and saved, its missing rows would be written as picture.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(full.save(&buffer, "JPEG", 90));
    const QString cut = folder.write(QStringLiteral("card.jpg"), jpeg.left(jpeg.size() / 2));
    vm.Orvixer()->setFileInfo(QFileInfo(cut));
    ui::TooltipHelper::StartTooltipSubscription(&vm);
    ASSERT_TRUE(vm.ToolTip());
    for (const QString& target : { cut, folder.filePath(QStringLiteral("adjusted.png")) }) {
        EXPECT_FALSE(test::awaitTask(ui::EffectsRendering::SaveAsync(cut, target, &vm)));
        EXPECT_EQ(vm.ToolTip()->Message(), core::TruncatedSource::refusalFor(cut));
    }
    EXPECT_EQ(folder.read(QStringLiteral("card.jpg")), jpeg.left(jpeg.size() / 2));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("adjusted.png"))));
}

// A read-only target or folder and a full disk (a small file system, where one can be mounted): the
// save says it failed, the target and the source stay as they were, and nothing half-written is left.
TEST_F(EffectsRenderingTest, AnUnwritableTargetOrAFullDiskSavesNothingAndSaysSo)
{
    const QByteArray source = folder.read(QStringLiteral("picture.png"));
    ui::TooltipHelper::StartTooltipSubscription(&vm);
    ASSERT_TRUE(vm.ToolTip());
    enum Fault { ReadOnlyTarget, ReadOnlyFolder, FullDisk };
    for (const Fault fault : { ReadOnlyTarget, ReadOnlyFolder, FullDisk }) {
        SCOPED_TRACE(int(fault));
        vm.ToolTip()->setMessage(QString());
        QString where = folder.path();
        QByteArray before;
        bool mounted = false;
        if (fault == ReadOnlyFolder) {
            where = folder.makeDir(QStringLiteral("locked"));
            QFile::setPermissions(where, QFile::ReadOwner | QFile::ExeOwner);
        } else if (fault == FullDisk) {
            where = folder.makeDir(QStringLiteral("small"));
            mounted = geteuid() == 0
                && QProcess::execute(QStringLiteral("mount"), { "-t", "tmpfs", "-o", "size=4k", "tmpfs", where }) == 0;
            if (!mounted)
                continue; // no small file system here
        }
        // Noise, which no encoder can make small, for the full disk.
        QString from = path;
        if (fault == FullDisk) {
            QImage noise(256, 192, QImage::Format_RGB32);
            for (int y = 0; y < noise.height(); ++y)
                for (int x = 0; x < noise.width(); ++x)
                    noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 251, (x * y * 31) % 253, (x + y * 13) % 255));
            from = folder.filePath(QStringLiteral("noise.png"));
            ASSERT_TRUE(noise.save(from));
        }
        const QString target = where + QStringLiteral("/out.png");
        if (fault == ReadOnlyTarget) {
            before = "someone else's picture";
            folder.write(QStringLiteral("out.png"), before);
            QFile::setPermissions(target, QFile::ReadOwner);
        }
        EXPECT_FALSE(test::awaitTask(ui::EffectsRendering::SaveAsync(from, target, &vm)));
        // Each says why: the target or its folder is read-only, or the disk is full.
        const QString expected = fault == FullDisk ? core::WriteFailure::message(core::WriteProblem::DiskFull)
            : fault == ReadOnlyTarget
            ? core::SaveTargetDecision::messageFor(core::SaveTargetProblem::ReadOnlyFile, QStringLiteral("out.png"))
            : core::SaveTargetDecision::messageFor(core::SaveTargetProblem::ReadOnlyFolder, QStringLiteral("out.png"));
        EXPECT_EQ(vm.ToolTip()->Message(), expected);
        const QStringList left = QDir(where).entryList(QDir::Files | QDir::Hidden);
        if (fault == ReadOnlyTarget) {
            QFile kept(target);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), before);
            EXPECT_EQ(left, (QStringList { QStringLiteral("out.png"), QStringLiteral("picture.png") }));
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
            QFile::remove(target);
        } else {
            EXPECT_TRUE(left.isEmpty()) << left.join(u',').toStdString();
        }
        if (fault == ReadOnlyFolder)
            QFile::setPermissions(where, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), { where });
        EXPECT_EQ(folder.read(QStringLiteral("picture.png")), source);
    }
}

// A disk that fills up while the adjusted picture is written (any disk, no mount needed): the save
// says that the disk is full, and the source stays with nothing beside it.
TEST_F(EffectsRenderingTest, AFullDiskIsSaidSo)
{
    const QByteArray source = folder.read(QStringLiteral("picture.png"));
    ui::TooltipHelper::StartTooltipSubscription(&vm);
    const test::FullDisk disk;
    for (const QString& target : { path, folder.filePath(QStringLiteral("new.png")) }) {
        vm.ToolTip()->setMessage(QString());
        EXPECT_FALSE(test::awaitTask(ui::EffectsRendering::SaveAsync(path, target, &vm)));
        EXPECT_EQ(vm.ToolTip()->Message(), core::WriteFailure::message(core::WriteProblem::DiskFull));
        EXPECT_EQ(folder.read(QStringLiteral("picture.png")), source);
        EXPECT_EQ(
            QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("picture.png") });
    }
}

} // namespace effects_rendering_test
