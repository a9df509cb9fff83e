// The logic of the image-information view: following the current file, writing confirmed edits,
// the colour-space list, renames, resizes, the live size texts and the removal of the image data.
#include "ui/Views/Main/ImageInfoController.h"
#include "core/Exif/ExifDateTime.h"
#include "core/Exif/ExifFileReader.h"
#include "core/Exif/ExifTags.h"
#include "core/FileHandling/WriteFailure.h"
#include "core/ViewModels/ExifViewModel.h"
#include "core/ViewModels/ImageInfoWindowViewModel.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/FileOperations/FakeSaveTargetService.h"
#include "tests/ui/ViewModels/ViewModelFixture.h"
#include "ui/Views/Main/ImageInfoFileActions.h"
#include "ui/Views/Main/RenameOperation.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QSignalSpy>
#include <QTest>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

using namespace mervane;
using namespace mervane::ui;
using mervane::test::awaitTask;

namespace {

// Works on a real JPEG in a temporary folder. `controller` reads the file into `exif` and writes
// edits back; `actions` renames, resizes, strips and stamps the file and reports problems through
// the controller's messages. Tests check both ends: what the view models show and what the file on
// disk holds.
class ImageInfoControllerTest : public test::ViewModelFixture
{
protected:
    void SetUp() override
    {
        // The base fixture makes `vm`, which the rest is tied to. The EXIF and window models are
        // set on it before the controller and the actions receive it, and show() comes last
        // because it runs the controller's refresh.
        ViewModelFixture::SetUp();
        exif = new core::ExifViewModel(vm.get());
        vm->setExif(exif);
        vm->setInfoWindow(new core::ImageInfoWindowViewModel(vm.get()));
        controller.setVm(vm.get());
        actions.setVm(vm.get());
        actions.setController(&controller);
        photo = writePhoto(QStringLiteral("photo.jpg"), 40, 30);
        show(photo);
    }

    // Saves a flat-coloured JPEG and adds two tags the tests rely on: Make as plain text, and
    // Contrast as the number 1, which the view shows as the word "Soft".
    QString writePhoto(const QString& name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = m_folder.filePath(name);
        // An ASSERT would return without a value, which a function returning a path cannot do,
        // hence EXPECT.
        EXPECT_TRUE(image.save(path, "jpeg"));
        auto file = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
        // Exiv2 writes back what it holds in memory, so the metadata is read first to keep what
        // the file already has.
        file->readMetadata();
        Exiv2::ExifData data = file->exifData();
        data["Exif.Image.Make"] = std::string("Acme");
        data["Exif.Photo.Contrast"] = uint16_t(1);
        file->setExifData(data);
        file->writeMetadata();
        return path;
    }

    // Fills in by hand what the tests need from a loaded picture, then waits for the refresh, so a
    // test can check the view right after this call. The format is fixed, so only JPEG files
    // belong here.
    void show(const QString& path)
    {
        const QImage image(path);
        vm->Orvixer()->setPixelWidth(image.width());
        vm->Orvixer()->setPixelHeight(image.height());
        vm->Orvixer()->setFormat(QStringLiteral("JPEG"));
        vm->Orvixer()->setFileInfo(QFileInfo(path));
        awaitTask(controller.refreshAsync());
    }

    // A file that cannot be opened gives an empty array, the same as an empty file.
    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Reads the file anew on each call, so a test compares what was really written and not what
    // the view believes. Empty when the file has no EXIF profile.
    std::optional<core::ExifProfile> profileOf(const QString& path) const
    {
        return core::ExifFileReader::readFile(path).Profile;
    }

    core::ExifViewModel* exif = nullptr;
    ImageInfoController controller;
    ImageInfoFileActions actions;
    QString photo;
};

} // namespace

TEST_F(ImageInfoControllerTest, followsTheCurrentFile)
{
    EXPECT_EQ(exif->CameraMaker(), QStringLiteral("Acme"));
    EXPECT_TRUE(exif->IsExifAvailable());
    EXPECT_FALSE(controller.fileSizeText().isEmpty());
    EXPECT_EQ(controller.fileName(), QStringLiteral("photo.jpg"));
    EXPECT_EQ(controller.folder(), m_folder.path());
    EXPECT_TRUE(vm->Orvixer()->ShouldOptimizeImageBeEnabled());

    QImage png(8, 8, QImage::Format_RGB32);
    png.fill(Qt::red);
    const QString other = m_folder.filePath(QStringLiteral("other.png"));
    ASSERT_TRUE(png.save(other, "png"));
    // Set without show(), whose format would be wrong for a PNG.
    vm->Orvixer()->setFormat(QStringLiteral("PNG"));
    vm->Orvixer()->setFileInfo(QFileInfo(other));
    awaitTask(controller.refreshAsync());
    // The new file has no EXIF data, so the values of the previous photo must be cleared, not left
    // standing.
    EXPECT_EQ(exif->CameraMaker(), QString());
    EXPECT_FALSE(exif->IsExifAvailable());
}

TEST_F(ImageInfoControllerTest, aConfirmedEditIsWrittenOnlyWhenChanged)
{
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes are compared, not the tags, so a needless rewrite that changed anything else in
    // the file would show as well.
    const QByteArray original = file.readAll();
    file.close();

    // Tab through a box whose text is what the file holds: nothing is written.
    awaitTask(controller.editFieldAsync(QStringLiteral("CameraMaker")));
    // The box shows "Soft" while the file holds 1; this must count as unchanged even though the
    // two are not the same text.
    awaitTask(controller.editFieldAsync(QStringLiteral("Contrast")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), original);
    file.close();

    exif->setCameraModel(QStringLiteral("X10"));
    awaitTask(controller.editFieldAsync(QStringLiteral("CameraModel")));
    EXPECT_EQ(profileOf(photo)->text(core::ExifTags::Model), QStringLiteral("X10"));
    // The typed model survives in the view as well as in the file.
    EXPECT_EQ(exif->CameraModel(), QStringLiteral("X10"));
}

TEST_F(ImageInfoControllerTest, aShownValueIsWrittenWhenAnotherProgramChangedTheFileSince)
{
    // Another program changes the tags after the view read them; the boxes still show the old values.
    const auto changeOnDisk = [this](const char* key, const Exiv2::Value& value) {
        // Changes one tag through Exiv2 directly, so neither the controller nor the view model
        // hears of it.
        auto file = Exiv2::ImageFactory::open(QFile::encodeName(photo).toStdString());
        file->readMetadata();
        Exiv2::ExifData data = file->exifData();
        data[key] = value;
        file->setExifData(data);
        file->writeMetadata();
    };
    changeOnDisk("Exif.Image.Make", Exiv2::AsciiValue("Other"));
    // The test only makes sense while the box is out of date, so it stops here if the view has
    // already caught up.
    ASSERT_EQ(exif->CameraMaker(), QStringLiteral("Acme"));

    // Enter in the box: what it shows is what the file holds afterwards, and the view reads the file.
    awaitTask(controller.editFieldAsync(QStringLiteral("CameraMaker")));
    EXPECT_EQ(profileOf(photo)->text(core::ExifTags::Make), QStringLiteral("Acme"));

    // A box that shows a described number ("Soft") has no value to write: the view catches up with
    // the file without a word.
    QSignalSpy messages(&controller, &ImageInfoController::messageShown);
    changeOnDisk("Exif.Photo.Contrast", Exiv2::UShortValue(2));
    ASSERT_EQ(exif->Contrast(), QStringLiteral("Soft"));
    awaitTask(controller.editFieldAsync(QStringLiteral("Contrast")));
    EXPECT_EQ(messages.count(), 0);
    // The file keeps the other program's 2, and the view moves from "Soft" to "Hard".
    EXPECT_EQ(profileOf(photo)->uint16(core::ExifTags::Contrast), 2);
    EXPECT_EQ(exif->Contrast(), QStringLiteral("Hard"));
}

TEST_F(ImageInfoControllerTest, aRefusedValueIsToldAndTheTypedTextStays)
{
    QSignalSpy messages(&controller, &ImageInfoController::messageShown);
    // The tag is a 16-bit number with a maximum of 65535, so 70000 cannot be stored. The typed
    // text stays for the user to correct, and the file keeps 1.
    exif->setContrast(QStringLiteral("70000"));
    awaitTask(controller.editFieldAsync(QStringLiteral("Contrast")));
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(exif->Contrast(), QStringLiteral("70000"));
    EXPECT_EQ(profileOf(photo)->uint16(core::ExifTags::Contrast), 1);

    // The GPS boxes are shown only.
    exif->setLatitude(QStringLiteral("1"));
    awaitTask(controller.editFieldAsync(QStringLiteral("Latitude")));
    // Still the one message from the refused contrast: the GPS edit is dropped silently.
    EXPECT_EQ(messages.count(), 1);
    EXPECT_FALSE(profileOf(photo)->has(core::ExifTags::GPSLatitude));
}

TEST_F(ImageInfoControllerTest, colourSpaceEntries)
{
    // The list position and the stored value differ: 65535 is entry 3, and back again. A value
    // without an entry, such as 7, gives -1.
    EXPECT_EQ(ImageInfoController::colorRepresentationIndex(65535), 3);
    EXPECT_EQ(ImageInfoController::colorRepresentationIndex(7), -1);
    EXPECT_EQ(ImageInfoController::colorSpaceOfIndex(3), 65535);
    const auto colourSpace = [this] { return profileOf(photo)->uint16(core::ExifTags::ColorSpace); };
    controller.writeColorRepresentation(2);
    // The call gives the test nothing to await, so the file is polled for up to 5000 ms until the
    // value arrives. Entry 2 stores 2, entry 3 stores 65535.
    EXPECT_TRUE(mervane::test::waitFor([&] { return colourSpace() == 2; }, 5000));
    controller.writeColorRepresentation(3);
    EXPECT_TRUE(mervane::test::waitFor([&] { return colourSpace() == 65535; }, 5000));
}

TEST_F(ImageInfoControllerTest, targetPathsOfThePathBoxes)
{
    const QString folder = m_folder.path();
    // The shown file is photo.jpg in this folder. The name box replaces the last part, the folder
    // box replaces what comes before it, and the full path box is taken as typed.
    EXPECT_EQ(actions.targetPath(ImageInfoFileActions::FileNameBox, QStringLiteral("b.jpg")), folder + "/b.jpg");
    EXPECT_EQ(actions.targetPath(ImageInfoFileActions::FolderBox, folder + "/sub"), folder + "/sub/photo.jpg");
    EXPECT_EQ(actions.targetPath(ImageInfoFileActions::FullPathBox, QStringLiteral("/tmp/x.jpg")),
        QStringLiteral("/tmp/x.jpg"));
    // An absolute path is no file name and blanks are no path; both give an empty target.
    EXPECT_EQ(actions.targetPath(ImageInfoFileActions::FileNameBox, QStringLiteral("/abs/c.jpg")), QString());
    EXPECT_EQ(actions.targetPath(ImageInfoFileActions::FullPathBox, QStringLiteral("  ")), QString());
}

TEST_F(ImageInfoControllerTest, renamesMoveTheFileAndNeverOverwrite)
{
    QSignalSpy busy(&actions, &ImageInfoFileActions::busyChanged);
    awaitTask(actions.renameAsync(ImageInfoFileActions::FullPathBox, QString()));
    // An empty box ends before any work starts, so the busy state does not even flicker.
    EXPECT_EQ(busy.count(), 0);

    awaitTask(actions.renameAsync(ImageInfoFileActions::FileNameBox, QStringLiteral("b.jpg")));
    EXPECT_FALSE(QFileInfo::exists(photo));
    EXPECT_TRUE(QFileInfo::exists(m_folder.filePath(QStringLiteral("b.jpg"))));
    // The view model follows the file to its new name, so the renames below start from b.jpg
    // without another show().
    EXPECT_EQ(vm->Orvixer()->FileInfo().fileName(), QStringLiteral("b.jpg"));
    EXPECT_FALSE(actions.busy());
    EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());

    // Made 10 by 10, unlike the 40 by 30 photo, so the size read afterwards tells whether the
    // rename replaced it.
    const QString other = writePhoto(QStringLiteral("other.jpg"), 10, 10);
    QSignalSpy messages(&controller, &ImageInfoController::messageShown);
    awaitTask(actions.renameAsync(ImageInfoFileActions::FileNameBox, QStringLiteral("other.jpg")));
    EXPECT_EQ(messages.count(), 1);
    EXPECT_TRUE(QFileInfo::exists(m_folder.filePath(QStringLiteral("b.jpg"))));
    EXPECT_EQ(QImage(other).size(), QSize(10, 10));

    // Neither "new" nor "deeper" exists yet: the move creates the folders on the way.
    awaitTask(actions.renameAsync(ImageInfoFileActions::FolderBox, m_folder.filePath(QStringLiteral("new/deeper"))));
    EXPECT_TRUE(QFileInfo::exists(m_folder.filePath(QStringLiteral("new/deeper/b.jpg"))));
}

TEST_F(ImageInfoControllerTest, theNameBoxRenamesWithinTheFolderOnly)
{
    // With the photo one level down, a "../moved.jpg" that got through would land in the fixture's
    // folder, where the check after the loop looks for it.
    m_folder.makeDir(QStringLiteral("sub"));
    const QString shown = m_folder.filePath(QStringLiteral("sub/photo.jpg"));
    ASSERT_TRUE(QFile::rename(photo, shown));
    show(shown);
    QSignalSpy messages(&controller, &ImageInfoController::messageShown);
    for (const char* text : { "../moved.jpg", "deeper/moved.jpg", "..", ".", "/tmp/moved.jpg" }) {
        awaitTask(actions.renameAsync(ImageInfoFileActions::FileNameBox, QString::fromLatin1(text)));
        EXPECT_TRUE(QFileInfo::exists(shown)) << text;
        EXPECT_EQ(controller.message(), RenameOperation::notANameMessage()) << text;
    }
    // Five texts, one message for each.
    EXPECT_EQ(messages.count(), 5);
    EXPECT_FALSE(QFileInfo::exists(m_folder.filePath(QStringLiteral("moved.jpg"))));
    EXPECT_EQ(vm->Orvixer()->FileInfo().absoluteFilePath(), shown);
    // The folder box still moves it.
    awaitTask(actions.renameAsync(ImageInfoFileActions::FolderBox, m_folder.path()));
    EXPECT_TRUE(QFileInfo::exists(photo));
}

TEST_F(ImageInfoControllerTest, resizeByTheFocusedBoxOnceTheUserAgreed)
{
    test::FakeSaveTargetService questions;
    vm->setSaveTargetService(&questions);
    const QByteArray before = bytesOf(photo);
    // No size, or the size the picture has: nothing to ask, nothing written.
    for (const char* width : { "0", "abc", "", "40" })
        awaitTask(actions.resizeAsync(true, QLatin1String(width), QStringLiteral("7")));
    EXPECT_TRUE(questions.asked.isEmpty());
    EXPECT_EQ(bytesOf(photo), before);

    // Cancel leaves the file as it was.
    questions.agree = false;
    awaitTask(actions.resizeAsync(true, QStringLiteral("20"), QStringLiteral("999")));
    EXPECT_EQ(questions.asked, QStringList { photo });
    // 40 by 30 at width 20 gives a height of 30 * 20 / 40 = 15; the 999 in the other box is
    // ignored.
    EXPECT_EQ(questions.notes, QStringList { ImageInfoFileActions::resizeNote(QSize(40, 30), QSize(20, 15)) });
    EXPECT_TRUE(questions.notes.front().contains(QStringLiteral("20 \u00D7 15")));
    EXPECT_EQ(bytesOf(photo), before);
    EXPECT_FALSE(actions.busy());

    // Agreed: by the box that had the focus, the other side in proportion.
    questions.agree = true;
    awaitTask(actions.resizeAsync(true, QStringLiteral("20"), QStringLiteral("999")));
    EXPECT_EQ(QImageReader(photo).size(), QSize(20, 15));
    // The new size is set by hand, as show() does, so the next resize scales from 20 by 15.
    vm->Orvixer()->setPixelWidth(20);
    vm->Orvixer()->setPixelHeight(15);
    awaitTask(actions.resizeAsync(false, QStringLiteral("1"), QStringLiteral("6")));
    // Height 6 of 15 gives a width of 20 * 6 / 15 = 8.
    EXPECT_EQ(QImageReader(photo).size(), QSize(8, 6));
    // One cancelled and two agreed resizes; the four widths at the top asked nothing.
    EXPECT_EQ(questions.asked.size(), 3);
    // The service lives on this test's stack and the view model outlasts it, so the pointer is
    // taken back.
    vm->setSaveTargetService(nullptr);
}

TEST_F(ImageInfoControllerTest, aResizeOnAFullDiskSaysSoAndKeepsTheFile)
{
    test::FakeSaveTargetService questions;
    vm->setSaveTargetService(&questions);
    questions.agree = true;
    const QByteArray before = bytesOf(photo);
    QSignalSpy kept(&actions, &ImageInfoFileActions::sizeKept);
    {
        // The full disk lasts for this block only, so the checks below run under normal
        // conditions.
        const test::FullDisk disk;
        awaitTask(actions.resizeAsync(true, QStringLiteral("20"), QStringLiteral("999")));
    }
    EXPECT_EQ(controller.message(), core::WriteFailure::message(core::WriteProblem::DiskFull));
    EXPECT_EQ(kept.count(), 1);
    EXPECT_EQ(bytesOf(photo), before);
    // Hidden files are listed too, because the name looked for starts with a dot: no half-written
    // temporary file may stay behind.
    EXPECT_EQ(
        QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".mervane-")), QStringList());
    vm->setSaveTargetService(nullptr);
}

TEST_F(ImageInfoControllerTest, typedSizesShowTheirFigures)
{
    // Only the view model's size is changed, and the figures are worked out from that; the file is
    // still 40 by 30.
    vm->Orvixer()->setPixelWidth(4000);
    vm->Orvixer()->setPixelHeight(3000);
    // Width 800 gives a height of 800 * 3000 / 4000 = 600, and 800 * 600 = 480,000 pixels is 0.48
    // megapixels.
    const TypedSizeFigures result = actions.adjustAspectRatio(true, QStringLiteral("800"), QStringLiteral("3000"));
    EXPECT_TRUE(result.answered);
    EXPECT_EQ(result.height, QStringLiteral("600"));
    EXPECT_TRUE(result.hasFigures);
    EXPECT_EQ(result.sizeMp, QStringLiteral("0.48 MegaPixels"));
    EXPECT_TRUE(result.aspectRatio.startsWith(QStringLiteral("4:3")));
    // An emptied box is still answered, but without figures, so no size from the previous text
    // remains.
    const TypedSizeFigures empty = actions.adjustAspectRatio(true, QString(), QStringLiteral("3000"));
    EXPECT_TRUE(empty.answered);
    EXPECT_FALSE(empty.hasFigures);
    EXPECT_TRUE(empty.sizeMp.isEmpty());
}

TEST_F(ImageInfoControllerTest, removingTheImageData)
{
    awaitTask(actions.removeImageDataAsync());
    EXPECT_FALSE(profileOf(photo).has_value());
    EXPECT_EQ(exif->CameraMaker(), QString());
    QSignalSpy messages(&controller, &ImageInfoController::messageShown);
    // The data is already gone: a second removal has nothing to do and is no error.
    awaitTask(actions.removeImageDataAsync());
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(ImageInfoControllerTest, fileTimes)
{
    EXPECT_FALSE(actions.lastWriteTime().isEmpty());
    awaitTask(actions.setFileTimeAsync(ImageInfoFileActions::LastWrite, QStringLiteral("2020-02-03T04:05:06")));
    EXPECT_EQ(actions.lastWriteTime(), QStringLiteral("2020-02-03T04:05:06"));
    QSignalSpy messages(&controller, &ImageInfoController::messageShown);
    // A creation time is not accepted like the other two stamps: the attempt ends in a message.
    awaitTask(actions.setFileTimeAsync(ImageInfoFileActions::Creation, QStringLiteral("2020-02-03T04:05:06")));
    EXPECT_EQ(messages.count(), 1);
}

// A picked time is written on a worker: the view gets the times back after the write, never from
// inside the pick; one stamp changes and the other and the content stay.
TEST_F(ImageInfoControllerTest, aPickedTimeIsWrittenOffTheGuiThreadAndChangesOneStamp)
{
    // Pairs the stamp a pick should change with the one it must leave as it was.
    struct Row
    {
        ImageInfoFileActions::FileTime which;
        QFileDevice::FileTime changed;
        QFileDevice::FileTime kept;
    };
    const Row rows[] = {
        { ImageInfoFileActions::LastWrite, QFileDevice::FileModificationTime, QFileDevice::FileAccessTime },
        { ImageInfoFileActions::LastAccess, QFileDevice::FileAccessTime, QFileDevice::FileModificationTime },
    };
    QFile original(photo);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // Reading a file can move its access time, so the content is read before the first stamp is
    // noted and again only after the last row.
    const QByteArray bytes = original.readAll();
    original.close();
    for (const Row& row : rows) {
        const QDateTime keptBefore = QFileInfo(photo).fileTime(row.kept);
        QSignalSpy times(&actions, &ImageInfoFileActions::timesChanged);
        actions.setFileTime(row.which, QStringLiteral("2019-07-08T09:10:11"));
        // The signal must come through the event loop, which does not run before the wait below; a
        // count above zero here would mean the work was done inside the call.
        EXPECT_EQ(times.count(), 0) << "the write ran inside the pick";
        ASSERT_TRUE(times.wait(mervane::test::scaled(5000)));
        const QFileInfo after(photo);
        // The stamp is turned into the same ISO text as the pick, so the two are compared to the
        // second.
        EXPECT_EQ(core::ExifDateTime::toIso(core::ExifDateTime::fromMoment(after.fileTime(row.changed))),
            QStringLiteral("2019-07-08T09:10:11"));
        EXPECT_EQ(after.fileTime(row.kept), keptBefore);
    }
    QFile written(photo);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), bytes);
}

// The file went away after it was shown: setting its time tells so and makes no empty file of that name.
TEST_F(ImageInfoControllerTest, aVanishedFileIsNotMadeAgainBySettingItsTime)
{
    // The view model still points at the path, as it does when another program deletes the file.
    ASSERT_TRUE(QFile::remove(photo));
    QSignalSpy messages(&controller, &ImageInfoController::messageShown);
    awaitTask(actions.setFileTimeAsync(ImageInfoFileActions::LastWrite, QStringLiteral("2020-02-03T04:05:06")));
    EXPECT_FALSE(QFileInfo::exists(photo));
    EXPECT_EQ(messages.count(), 1);
    // With no file there is no time to show, so the text is empty and not an old value.
    EXPECT_TRUE(actions.lastWriteTime().isEmpty());
}
