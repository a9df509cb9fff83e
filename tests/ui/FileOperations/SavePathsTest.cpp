// Every save path asks the save-target service and writes nothing it did not agree to: Save as, the
// resize and convert windows' Save as (whose format may change the typed name), Save over the shown
// file (read-only files refused, frames kept or asked about, the file shown as saved afterwards),
// and a save to a format the program cannot write.
#include "core/Batch/BatchResizeOptions.h"
#include "core/Config/SettingsManager.h"
#include "core/FileHandling/WriteFailure.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Localization/TranslationManager.h"
#include "core/Saving/SafeOverwrite.h"
#include "core/Saving/SourceFrames.h"
#include "tests/core/Saving/SavingFixtures.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TestFolders.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/FileOperations/FakeSaveTargetService.h"
#include "ui/FileOperations/FileSaverHelper.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/OrvixerModel.h"
#include "ui/ViewModels/ToolTipViewModel.h"
#include "ui/Views/Main/ConvertController.h"
#include "ui/Views/Main/SingleImageResizeController.h"

#include <Magick++.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace mervane::test {
namespace {

using ui::FileSaverHelper;
using ui::MainViewModel;

// Encodes a picture in memory and returns the bytes of the file. The tests tell pictures apart by
// their size, such as 30 by 20 for the shown one and 12 by 12 for one that must stay untouched.
QByteArray savePathPicture(int width, int height, const char* format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // One white pixel marks the top left corner of an otherwise even area.
    image.setPixel(0, 0, qRgb(255, 255, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Returns a GIF of 40 by 24 pixels whose frames are blue and red in turn, beginning with blue, so
// that neighbouring frames differ. The sides are unequal, so a quarter turn shows in the size.
QByteArray savePathAnimation(int frames)
{
    // The library has to be set up before the first Magick::Image is made.
    core::ensureMagickInitialized();
    std::vector<Magick::Image> images;
    for (int i = 0; i < frames; ++i) {
        Magick::Image frame(Magick::Geometry(40, 24), Magick::Color(i % 2 ? "red" : "blue"));
        // The delay is in hundredths of a second: a tenth of a second for each frame.
        frame.animationDelay(10);
        frame.magick("GIF");
        images.push_back(frame);
    }
    Magick::Blob blob;
    // The closing true joins the frames into one file, which is what makes it an animation.
    Magick::writeImages(images.begin(), images.end(), &blob, true);
    // The bytes are copied out, as the blob's memory goes when the function returns.
    return QByteArray(static_cast<const char*>(blob.data()), static_cast<qsizetype>(blob.length()));
}

// A main view model without platform or window services, whose save questions go to the fake
// service. The configuration lies inside the test's own folder, so tests that list that folder
// have to set "config" aside.
class SavePaths : public testing::Test
{
protected:
    void SetUp() override
    {
        configRoot = std::make_unique<ConfigRootGuard>(folder.filePath(QStringLiteral("config")));
        core::SettingsManager::SetDefaults();
        core::TranslationManager::InstallEmptyTranslation();
        vm = std::make_unique<MainViewModel>(nullptr, nullptr);
        // The view model gets the address of the fixture's own service, so a test can change the
        // answers between two saves.
        vm->setSaveTargetService(&service);
        ui::TooltipHelper::StartTooltipSubscription(vm.get());
    }
    void TearDown() override
    {
        // The view model goes first, while the service it points to and the configuration folder
        // still exist.
        vm.reset();
        core::SettingsManager::SetDefaults();
    }
    // Sets the file information only and no picture, so a save has the file on disk to start from.
    void show(const QString& path) { vm->Orvixer()->setFileInfo(QFileInfo(path)); }

    TempFolder folder;
    std::unique_ptr<ConfigRootGuard> configRoot;
    FakeSaveTargetService service;
    std::unique_ptr<MainViewModel> vm;
};

TEST_F(SavePaths, SaveAsChoosesInTheServiceDialogFromTheShownFile)
{
    const QString shown = folder.write(QStringLiteral("shown.png"), savePathPicture(30, 20, "png"));
    const QByteArray otherBytes = savePathPicture(10, 10, "png");
    const QString other = folder.write(QStringLiteral("other.png"), otherBytes);
    show(shown);
    service.chosen.reset(); // the user cancelled (or refused to replace other.png)
    EXPECT_FALSE(awaitTask(FileSaverHelper::SaveFileAs(vm.get())));
    // An assertion that ends the test, since first() on an empty list below is not allowed.
    ASSERT_EQ(service.requests.size(), 1);
    EXPECT_EQ(service.requests.first().suggestedPath, shown);
    EXPECT_EQ(folder.read(QStringLiteral("other.png")), otherBytes);
    // Agreed: written there.
    service.chosen = other;
    EXPECT_TRUE(awaitTask(FileSaverHelper::SaveFileAs(vm.get())));
    // other.png was 10 by 10 before. The size 30 by 20 shows that the shown picture was written
    // over it once the service named it.
    EXPECT_EQ(QImageReader(other).size(), QSize(30, 20));
}

TEST_F(SavePaths, AFormatTheProgramCannotWriteFailsWithAMessageAndWritesNothing)
{
    const QString shown = folder.write(QStringLiteral("shown.png"), savePathPicture(30, 20, "png"));
    show(shown);
    // An extension nobody knows, a known one that is no picture format, and none at all.
    for (const char* name : { "out.xyz", "out.txt", "out" }) {
        const QString target = folder.filePath(QString::fromLatin1(name));
        // Emptied on each turn, so that the message found below belongs to this name and not to
        // the one before.
        vm->ToolTip()->setMessage(QString());
        // The target is given directly, so no dialog stands between the unwritable format and the
        // writer.
        EXPECT_FALSE(awaitTask(FileSaverHelper::SaveFileAsync(shown, target, vm.get()))) << name;
        EXPECT_FALSE(QFile::exists(target)) << name;
        EXPECT_FALSE(vm->ToolTip()->Message().isEmpty()) << name;
        // The picture road (no file) alike.
        EXPECT_FALSE(awaitTask(FileSaverHelper::SaveFileAsync(QString(), target, vm.get()))) << name;
        EXPECT_FALSE(QFile::exists(target)) << name;
    }
}

TEST_F(SavePaths, SaveRefusesAReadOnlyFileWithAMessage)
{
    const QByteArray original = savePathPicture(30, 20, "png");
    const QString shown = folder.write(QStringLiteral("locked.png"), original);
    // Only the file loses its write permission, while the folder stays writable. Replacing a file
    // by renaming another over it needs rights on the folder alone, so Save has to look at the
    // file's own permission to refuse.
    ASSERT_TRUE(QFile::setPermissions(shown, QFile::ReadOwner | QFile::ReadGroup));
    show(shown);
    // Turned, so that a save that was let through would change the bytes compared below.
    vm->Orvixer()->setRotationAngle(90);
    EXPECT_FALSE(awaitTask(FileSaverHelper::SaveCurrentFile(vm.get())));
    EXPECT_EQ(folder.read(QStringLiteral("locked.png")), original);
    EXPECT_TRUE(vm->ToolTip()->Message().contains(QStringLiteral("locked.png")));
    // The refusal comes before any question: agreeing to replace the file would not help.
    EXPECT_TRUE(service.asked.isEmpty());
    // Asked again, it says so again.
    QSignalSpy said(vm->ToolTip(), &ui::ToolTipViewModel::MessageChanged);
    EXPECT_FALSE(awaitTask(FileSaverHelper::SaveCurrentFile(vm.get())));
    // The second message has the same text as the first, so the text cannot show that it was said
    // again. The signal can.
    EXPECT_GE(said.count(), 1);
    EXPECT_TRUE(vm->ToolTip()->Message().contains(QStringLiteral("locked.png")));
}

TEST_F(SavePaths, ATurnedSaveOfAnAnimationKeepsItsFramesAndShowsTheSavedFile)
{
    const QString shown = folder.write(QStringLiteral("moving.gif"), savePathAnimation(3));
    show(shown);
    // A quarter turn and a mirroring together: 40 by 24 must come out as 24 by 40.
    vm->Orvixer()->setRotationAngle(90);
    vm->Orvixer()->setScaleX(-1);
    EXPECT_TRUE(awaitTask(FileSaverHelper::SaveCurrentFile(vm.get())));
    EXPECT_TRUE(service.asked.isEmpty()) << "nothing is lost: no question";
    // The turn has to be applied to each of the three frames. Saving the picture in the view alone
    // would leave one.
    EXPECT_EQ(core::SourceFrames::count(shown), 3);
    EXPECT_EQ(QImageReader(shown).size(), QSize(24, 40));
    // The turn lies in the file now: the view shows it unturned and unmirrored.
    EXPECT_EQ(vm->Orvixer()->RotationAngle(), 0);
    // Left as they were, the turn and the mirroring would be applied a second time to a file that
    // already holds them.
    EXPECT_EQ(vm->Orvixer()->ScaleX(), 1);
}

TEST_F(SavePaths, ASaveThatWouldDropFramesAsksFirst)
{
    const QByteArray original = savePathAnimation(3);
    const QString shown = folder.write(QStringLiteral("moving.gif"), original);
    show(shown);
    // The effects' picture is one frame.
    vm->Orvixer()->setEffectConfig(QVariant(1));
    // Cancel is the fake's default as well, but it is set here since the test goes on to another
    // answer.
    service.answer = ui::ISaveTargetService::ReplaceAnswer::Cancel;
    EXPECT_FALSE(awaitTask(FileSaverHelper::SaveCurrentFile(vm.get())));
    // Ends the test if no question came, as the note is read from the first entry below.
    ASSERT_EQ(service.asked, QStringList { shown });
    EXPECT_FALSE(service.notes.first().isEmpty());
    // The original is compared byte for byte, so even writing the same frames anew would be
    // noticed.
    EXPECT_EQ(folder.read(QStringLiteral("moving.gif")), original);
    // Save as instead: the dialog, the original untouched.
    service.answer = ui::ISaveTargetService::ReplaceAnswer::SaveAs;
    // The answer SaveAs leads on to the dialog, where chosen is still empty. That counts as a
    // cancelled dialog, so the result is false although the request was made.
    EXPECT_FALSE(awaitTask(FileSaverHelper::SaveCurrentFile(vm.get())));
    EXPECT_EQ(service.requests.size(), 1);
    EXPECT_EQ(folder.read(QStringLiteral("moving.gif")), original);
}

TEST_F(SavePaths, ResizeSaveAsDoesNotReplaceTheFileItsFormatRenamesTo)
{
    const QString shown = folder.write(QStringLiteral("photo.jpg"), savePathPicture(30, 20, "jpg"));
    // 12 by 12 and so unlike the shown picture. This is the file a silent change from .png to .jpg
    // would hit.
    const QByteArray unrelated = savePathPicture(12, 12, "jpg");
    folder.write(QStringLiteral("other.jpg"), unrelated);
    show(shown);
    // The user typed "other.png"; the resize window writes its own format, so the file is other.jpg.
    service.chosen = folder.filePath(QStringLiteral("other.png"));
    // Refuses the question about the renamed file. The dialog's own agreement covered only the
    // name that was typed.
    service.agree = false;
    // Only settles where to write. The chosen "other.png" with the format .jpg becomes
    // "other.jpg", which exists, so it needs a question of its own.
    const std::optional<QString> target
        = awaitTask(ui::SingleImageResizeController::chooseTarget(vm.get(), nullptr, shown, QStringLiteral(".jpg")));
    EXPECT_EQ(target, std::nullopt);
    // The question must name the file that would really be replaced, not the typed one.
    EXPECT_EQ(service.asked, QStringList { folder.filePath(QStringLiteral("other.jpg")) });
    EXPECT_EQ(folder.read(QStringLiteral("other.jpg")), unrelated);
    ASSERT_EQ(service.requests.size(), 1);
    // The dialog offers only the format that will be written, with both of its usual extensions.
    EXPECT_EQ(service.requests.first().nameFilters, QStringList { QStringLiteral("JPG (*.jpg *.jpeg)") });
    // Agreed: the renamed file is the target.
    service.agree = true;
    EXPECT_EQ(
        awaitTask(ui::SingleImageResizeController::chooseTarget(vm.get(), nullptr, shown, QStringLiteral(".jpg"))),
        std::optional<QString>(folder.filePath(QStringLiteral("other.jpg"))));
    // A name that keeps its extension was already asked about in the dialog.
    service.asked.clear();
    service.chosen = folder.filePath(QStringLiteral("new.jpg"));
    // new.jpg already ends in the wanted extension, so it comes back as chosen. The list of
    // questions was emptied before, as the two calls above had filled it.
    EXPECT_EQ(
        awaitTask(ui::SingleImageResizeController::chooseTarget(vm.get(), nullptr, shown, QStringLiteral(".jpg"))),
        service.chosen);
    EXPECT_TRUE(service.asked.isEmpty());
}

TEST_F(SavePaths, ConvertSaveAsGoesThroughTheDialogOfItsWindow)
{
    const QString shown = folder.write(QStringLiteral("photo.png"), savePathPicture(30, 20, "png"));
    // Lies in the folder as the file the user is imagined to have picked. Its bytes show at the
    // end whether the Cancel was kept.
    const QByteArray existing = savePathPicture(8, 8, "webp");
    folder.write(QStringLiteral("zz.webp"), existing);
    show(shown);
    ui::ConvertController controller;
    controller.setVm(vm.get());
    controller.setConversionIndex(3); // .webp
    service.chosen.reset(); // the user said Cancel to "zz.webp already exists"
    // Starts the work and returns nothing to await, so the request is polled for.
    controller.chooseAndSaveAs();
    QTRY_COMPARE_WITH_TIMEOUT(service.requests.size(), 1, mervane::test::scaled(5000));
    // The suggestion already carries the new format: photo.png with .webp as the target is offered
    // as photo.webp.
    EXPECT_EQ(service.requests.first().suggestedPath, folder.filePath(QStringLiteral("photo.webp")));
    // The request names the convert controller as its context, so the question belongs to the
    // window that asked.
    EXPECT_EQ(service.requests.first().context.data(), &controller);
    // A Cancel leaves no file or message to wait for. The short wait gives the rest of the work
    // time to run before its outcome is read.
    QTest::qWait(50);
    EXPECT_FALSE(controller.IsSaving());
    EXPECT_EQ(folder.read(QStringLiteral("zz.webp")), existing);
}

TEST_F(SavePaths, EveryRouteWritesExactlyTheNameTheDialogChose)
{
    // Another letter case of an existing name, or of its extension, is another file here: the dialog
    // took it for a new one, and no route may write exists.jpg instead.
    const QString shown = folder.write(QStringLiteral("shown.jpg"), savePathPicture(30, 20, "jpg"));
    // 12 by 12 against the 30 by 20 of the shown picture, so a mix-up shows in the size as well as
    // in the bytes.
    const QByteArray existing = savePathPicture(12, 12, "jpg");
    folder.write(QStringLiteral("exists.jpg"), existing);
    show(shown);
    ui::SingleImageResizeController resize;
    resize.setVm(vm.get());
    ui::ConvertController convert;
    convert.setVm(vm.get());
    // Waits for the request and the end of the saving, and then for the file. IsSaving() is also
    // false before a save begins, so without the count of requests the wait could end at once. The
    // count is compared with 1, which holds because the loop empties the list on each turn.
    const auto finished = [this](const auto& controller, const QString& target) {
        return mervane::test::waitFor([&] { return service.requests.size() == 1 && !controller.IsSaving(); }, 10000)
            && mervane::test::waitFor([&] { return QFileInfo::exists(target); }, 2000);
    };
    // The first route can be awaited to its end and so needs no target. The others only start
    // their work and wait through finished().
    const struct
    {
        const char* route;
        std::function<void(const QString& target)> save;
    } routes[] = {
        { "save as", [this](const QString&) { awaitTask(FileSaverHelper::SaveFileAs(vm.get())); } },
        { "resize save as",
            [&](const QString& target) {
                resize.chooseAndSaveAs();
                EXPECT_TRUE(finished(resize, target));
            } },
        { "convert save as",
            [&](const QString& target) {
                // No conversion: the shown JPEG stays a JPEG, and the chosen name must not be
                // touched.
                convert.setConversionIndex(int(core::ConversionTarget::NoConversion));
                convert.chooseAndSaveAs();
                EXPECT_TRUE(finished(convert, target));
            } },
        { "convert to JPEG save as",
            [&](const QString& target) {
                // Here the format is named outright, which must not turn a typed .JPG or .Jpg into
                // the usual .jpg.
                convert.setConversionIndex(int(core::ConversionTarget::Jpg));
                convert.chooseAndSaveAs();
                EXPECT_TRUE(finished(convert, target));
            } },
    };
    for (const auto& route : routes) {
        // Three names differ from exists.jpg in letter case only, in the extension or in the stem.
        // In "..jpg" a single dot is all that stands before the extension, so taking the extension
        // off and putting it back must not lose it.
        for (const char* typed : { "exists.JPG", "exists.Jpg", "EXISTS.jpg", "..jpg" }) {
            const QString target = folder.filePath(QString::fromLatin1(typed));
            // Both lists start empty on each turn, as finished() counts the requests and the check
            // below expects no question.
            service.requests.clear();
            service.asked.clear();
            service.chosen = target;
            route.save(target);
            EXPECT_EQ(QImageReader(target).size(), QSize(30, 20)) << route.route << ": " << typed;
            EXPECT_EQ(folder.read(QStringLiteral("exists.jpg")), existing) << route.route << ": " << typed;
            // The whole folder is compared, so a file written under a wrong name or a temporary
            // one left behind is found too. Sets are used because the sorting of the typed names
            // does not matter.
            QStringList entries = folderEntries(folder.path());
            entries.removeAll(QStringLiteral("config"));
            EXPECT_EQ(QSet<QString>(entries.begin(), entries.end()),
                (QSet<QString> {
                    QString::fromLatin1(typed), QStringLiteral("exists.jpg"), QStringLiteral("shown.jpg") }))
                << route.route << ": " << typed;
            // The name was not changed after the dialog, so there is nothing left to ask.
            EXPECT_TRUE(service.asked.isEmpty()) << route.route << ": " << typed;
            // Removed so that the next name and the next route find the folder with shown.jpg and
            // exists.jpg only.
            QFile::remove(target);
        }
    }
}

TEST_F(SavePaths, APictureWithoutAFileIsWrittenWithNothingStagedBesideItsDestination)
{
    // A pasted picture, turned in the view: no file on show.
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    vm->Orvixer()->setImageSource(QVariant::fromValue(picture));
    // The size is that of the picture before the turn. The saved file must be 20 by 30.
    vm->Orvixer()->setPixelWidth(30);
    vm->Orvixer()->setPixelHeight(20);
    vm->Orvixer()->setRotationAngle(90);
    const QString target = folder.filePath(QStringLiteral("pasted.jpg"));
    QStringList whileWriting;
    // The hook lists the folder after the picture is written but before it has its final name, the
    // one moment at which a staged file can be seen.
    core::SafeOverwrite::setTestHooks(
        { .afterWrite = [&](const QString&) { whileWriting = folderEntries(folder.path()); },
            .beforeCommitCheck = {} });
    const bool saved = awaitTask(FileSaverHelper::SaveFileAsync(QString(), target, vm.get()));
    // The hook refers to the local whileWriting and would outlive this test. It is taken out
    // before the assertion, which leaves the function at once when it fails.
    core::SafeOverwrite::setTestHooks({});
    ASSERT_TRUE(saved);
    EXPECT_EQ(QImageReader(target).size(), QSize(20, 30));
    // Besides the configuration only hidden files that begin with ".pasted.mervane-" may be there.
    // A pasted.jpg would mean that the destination was written in place.
    for (const QString& name : whileWriting)
        EXPECT_TRUE(name == u"config" || name.startsWith(QLatin1String(".pasted.mervane-"))) << name.toStdString();
    QStringList entries = folderEntries(folder.path());
    entries.removeAll(QStringLiteral("config"));
    // Afterwards the finished file stands alone: the temporary one is gone.
    EXPECT_EQ(entries, QStringList { QStringLiteral("pasted.jpg") });
}

TEST_F(SavePaths, SaveWritesTheShownFileUnderItsOwnName)
{
    // "Photo.JPG" on show beside an unrelated "Photo.jpg".
    const QString shown = folder.write(QStringLiteral("Photo.JPG"), savePathPicture(30, 20, "jpg"));
    // Differs from the shown file in the extension's letter case only. A save that rewrites .JPG
    // as .jpg would hit this one.
    const QByteArray unrelated = savePathPicture(12, 12, "jpg");
    folder.write(QStringLiteral("Photo.jpg"), unrelated);
    show(shown);
    vm->Orvixer()->setRotationAngle(90);
    EXPECT_TRUE(awaitTask(FileSaverHelper::SaveCurrentFile(vm.get())));
    // The turned 30 by 20 picture is in Photo.JPG itself, not beside it.
    EXPECT_EQ(QImageReader(shown).size(), QSize(20, 30));
    EXPECT_EQ(folder.read(QStringLiteral("Photo.jpg")), unrelated);
    // The resize window's Save alike.
    ui::SingleImageResizeController resize;
    resize.setVm(vm.get());
    // 10 by 15 has the proportions of the turned 20 by 30 picture, so the two values agree
    // whichever is set last.
    resize.setWidthText(QStringLiteral("10"));
    resize.setHeightText(QStringLiteral("15"));
    resize.save();
    // save() cannot be awaited, so the file is read until it has the new size. A file that cannot
    // be read gives an invalid size and only prolongs the wait.
    EXPECT_TRUE(mervane::test::waitFor([&] { return QImageReader(shown).size() == QSize(10, 15); }, 10000));
    EXPECT_EQ(folder.read(QStringLiteral("Photo.jpg")), unrelated);
}

// On a full disk (or a used-up quota) Save, Save as and a save of the picture on show say so, in the
// interface's language, and leave the file and its folder as they were.
TEST_F(SavePaths, AFullDiskIsSaidSoAndChangesNothing)
{
    const QByteArray original = savePathPicture(30, 20, "png");
    const QString shown = folder.write(QStringLiteral("shown.png"), original);
    show(shown);
    // Hidden files are listed too, since the temporary files of a save begin with a dot. Folders,
    // and so the configuration, are not.
    const auto entries = [&] { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); };
    const QStringList before = entries();
    for (const char* language : { "en", "zh-CN" }) {
        core::SettingsManager::Settings().UIProperties->UserLanguage = QString::fromLatin1(language);
        // Fetched after the language is set, so that the expected text is in the language of this
        // turn.
        const QString full = core::WriteFailure::message(core::WriteProblem::DiskFull);
        // ENOSPC is a full disk and EDQUOT a used-up quota. The user gets the same message for
        // both.
        for (const int error : { ENOSPC, EDQUOT }) {
            const FullDisk disk(error);
            // Emptied before each of the three saves: they expect the same text, so one left over
            // from the save before would pass for a new one.
            vm->ToolTip()->setMessage(QString());
            EXPECT_FALSE(awaitTask(FileSaverHelper::SaveCurrentFile(vm.get()))) << language;
            EXPECT_EQ(vm->ToolTip()->Message(), full) << language;
            vm->ToolTip()->setMessage(QString());
            EXPECT_FALSE(
                awaitTask(FileSaverHelper::SaveFileAsync(shown, folder.filePath(QStringLiteral("new.jpg")), vm.get())));
            EXPECT_EQ(vm->ToolTip()->Message(), full) << language;
            // The picture on show, without a file of its own.
            QImage picture(12, 8, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            vm->Orvixer()->setImageSource(picture);
            vm->ToolTip()->setMessage(QString());
            EXPECT_FALSE(awaitTask(
                FileSaverHelper::SaveFileAsync(QString(), folder.filePath(QStringLiteral("new.png")), vm.get())));
            EXPECT_EQ(vm->ToolTip()->Message(), full) << language;
            EXPECT_EQ(folder.read(QStringLiteral("shown.png")), original);
            // Neither new.jpg, new.png nor a temporary file may remain after the three failed
            // saves.
            EXPECT_EQ(entries(), before);
        }
    }
    // The loop ends with zh-CN, which is still set here. The checks above compare the message with
    // itself, so only this written-out text shows that it is really translated.
    EXPECT_EQ(core::WriteFailure::message(core::WriteProblem::DiskFull), QStringLiteral("磁盘已满：未做任何更改。"));

    // Asked again, the same failure is said again.
    const FullDisk disk;
    EXPECT_FALSE(awaitTask(FileSaverHelper::SaveCurrentFile(vm.get())));
    // Made after the first failure, so it counts the second alone. The text is the same both times
    // and would not show a repeat.
    QSignalSpy said(vm->ToolTip(), &ui::ToolTipViewModel::MessageChanged);
    EXPECT_FALSE(awaitTask(FileSaverHelper::SaveCurrentFile(vm.get())));
    EXPECT_FALSE(said.isEmpty());
    EXPECT_EQ(vm->ToolTip()->Message(), core::WriteFailure::message(core::WriteProblem::DiskFull));
}

} // namespace
} // namespace mervane::test
