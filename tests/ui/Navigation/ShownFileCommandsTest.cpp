// The commands that replace or change the file on show act on the file whose picture the user sees:
// one that another program moved into its place after the picture was read keeps what that program
// wrote, and the command says why; the program's own changes (a rating, new times) leave the file
// the one seen.
#include "NavigationFixture.h"

#include "core/Saving/FileSnapshot.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/FileOperations/FakeSaveTargetService.h"
#include "ui/FileOperations/FileSaverHelper.h"
#include "ui/Navigation/ImageOptimizer.h"
#include "ui/Navigation/SaveImageHandler.h"
#include "ui/ViewModels/ImageCropperViewModel.h"
#include "ui/ViewModels/SeenFile.h"
#include "ui/ViewModels/SetExifRatingHelper.h"
#include "ui/ViewModels/ToolTipViewModel.h"
#include "ui/Views/Main/ImageInfoFileActions.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSignalSpy>

#include <filesystem>
#include <functional>

using namespace mervane;
using test::awaitTask;

namespace {

class ShownFileCommandsTest : public test::NavigationFixture
{
protected:
    void SetUp() override
    {
        // The base set-up goes first: the lines below use its view model and put their own choices
        // over the environment it prepared.
        NavigationFixture::SetUp();
        // The folder is not followed: the picture on show stays the one first read, as the crop
        // overlay keeps it whatever the viewer behind it does.
        ui::settings::navigation().IsFileWatcherEnabled = false;
        ui::NavigationEnvironment::current().decode = &ui::NavigationEnvironment::defaultDecode;
        // The view model is given a pointer to a member of this fixture, which TearDown takes back
        // before the base cleans up, so that it is not left pointing at a destroyed object.
        vm->setSaveTargetService(&saveTarget);
    }

    void TearDown() override
    {
        vm->setSaveTargetService(nullptr);
        NavigationFixture::TearDown();
    }

    // A PNG stored without compression: the optimiser has room to gain.
    QByteArray picture(QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            // A chequerboard: (0,0) gets the darker shade, (1,0) and (0,1) the full colour, so
            // direct neighbours always differ.
            for (int x = 0; x < size.width(); ++x)
                image.setPixelColor(x, y, (x + y) % 2 ? colour : colour.darker());
        }
        QByteArray bytes;
        // The buffer writes straight into the byte array, which is therefore declared first and
        // outlives it.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.setCompression(0);
        EXPECT_TRUE(writer.write(image));
        return bytes;
    }

    // Another program writes a file of its own and moves it into the place of the one on show.
    void replaceFromOutside(const QString& path, const QByteArray& theirs)
    {
        const QString other = folder.write(QStringLiteral("other.png"), theirs);
        // A rename over an existing name swaps the file in one step, so the path is never missing
        // or half written. QFile::rename would refuse here, because the destination exists.
        std::filesystem::rename(QFile::encodeName(other).toStdString(), QFile::encodeName(path).toStdString());
    }

    QByteArray bytesOf(const QString& path)
    {
        // A file that cannot be opened gives an empty array, which fails any comparison with a
        // real picture's bytes.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The crop overlay, started on the picture on show, with a selection of 8 x 6 pixels.
    std::unique_ptr<ui::ImageCropperViewModel> cropper()
    {
        // The overlay takes its image and pixel size from what the view model holds at this
        // moment, not from the disk. Called after replaceFromOutside, it still works on the
        // picture that was read before.
        auto crop = std::make_unique<ui::ImageCropperViewModel>(vm.get(), vm->Orvixer()->ImageSource());
        crop->setGeometry(vm->Orvixer()->PixelWidth(), vm->Orvixer()->PixelHeight(), 1, true);
        crop->SetSelectionWidth(8);
        crop->SetSelectionHeight(6);
        return crop;
    }

    void waitForMessage()
    {
        // This waits for any text at all, so the message must have been emptied before the command
        // started; an older text would end the wait at once.
        EXPECT_TRUE(test::waitFor([&] { return !message().isEmpty(); }));
    }

    test::FakeSaveTargetService saveTarget;
};

// One row of a test's table. The refusal is a function that is called only when the texts are
// compared; a table whose commands should succeed leaves it empty and must not call it.
struct Command
{
    const char* name;
    std::function<void(const QString& path)> run;
    // The refusal's text.
    std::function<QString()> refusal;
};

} // namespace

TEST_F(ShownFileCommandsTest, ACommandOnAFileMovedInAfterItsPictureWasShownKeepsWhatTheOtherProgramWrote)
{
    const QString savedAs = folder.filePath(QStringLiteral("part.png"));
    // The rows share one view model and one folder, so each row undoes the state it sets that
    // could affect a later one, such as the rotation.
    const Command commands[] = {
        { "crop, overwrite the original",
            [this](const QString&) {
                auto crop = cropper();
                awaitTask(crop->OverwriteCroppedImageAsync());
                waitForMessage();
            },
            &ui::SeenFile::editorChangedMessage },
        { "crop, save as",
            [this, &savedAs](const QString&) {
                saveTarget.chosen = savedAs;
                auto crop = cropper();
                awaitTask(crop->SaveCroppedImageAsAsync());
                waitForMessage();
                // The check for the file comes after saving has ended. Made earlier, it could pass
                // merely because nothing had been written yet.
                EXPECT_TRUE(test::waitFor([&] { return !crop->IsSaving(); }));
                EXPECT_FALSE(QFileInfo::exists(savedAs)) << "no cut of a picture the user never saw";
            },
            &ui::SeenFile::editorChangedMessage },
        { "save over it, turned",
            [this](const QString&) {
                // The quarter turn gives the save something to write; it is set back so that the
                // following rows start unturned.
                vm->Orvixer()->setRotationAngle(90);
                EXPECT_FALSE(awaitTask(ui::FileSaverHelper::SaveCurrentFile(vm.get())));
                vm->Orvixer()->setRotationAngle(0);
            },
            &ui::SeenFile::changedMessage },
        { "optimise", [this](const QString&) { awaitTask(ui::ImageOptimizer::OptimizeImageAsync(vm.get())); },
            &ui::SeenFile::changedMessage },
        { "resize in place",
            [this](const QString&) {
                saveTarget.agree = true;
                ui::ImageInfoFileActions actions;
                actions.setVm(vm.get());
                // The spy is connected before the resize starts so that the signal cannot be
                // missed, and the wait keeps the local actions object alive until it arrives.
                QSignalSpy kept(&actions, &ui::ImageInfoFileActions::sizeKept);
                actions.resize(true, QStringLiteral("8"), QStringLiteral("6"));
                EXPECT_TRUE(test::waitFor([&] { return kept.size() == 1; }));
            },
            &ui::SeenFile::changedMessage },
        { "resize it in the resize window",
            [this](const QString& path) {
                EXPECT_FALSE(awaitTask(ui::SaveImageHandler::SaveImageWithPossibleNavigation(
                    vm.get(), path, path, true, QStringLiteral(".png"), 8, 6)));
            },
            &ui::SeenFile::changedMessage },
        { "rename it to another format",
            [this](const QString& path) {
                const QString jpeg = folder.filePath(QStringLiteral("a.jpg"));
                EXPECT_FALSE(awaitTask(ui::SaveImageHandler::SaveImageWithPossibleNavigation(
                    vm.get(), path, jpeg, true, QStringLiteral(".jpg"))));
                EXPECT_FALSE(QFileInfo::exists(jpeg));
                // The list of deletions is not cleared between rows, so this also covers the
                // commands run before this one.
                EXPECT_TRUE(platform.deleted.isEmpty()) << "the file on show stays where it is";
            },
            &ui::SeenFile::changedMessage },
        { "rate it", [this](const QString&) { awaitTask(ui::SetExifRatingHelper::SetStars(vm.get(), 4)); },
            &ui::SeenFile::changedMessage },
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        const QString path = folder.write(QStringLiteral("a.png"), picture(QSize(16, 12), Qt::darkGreen));
        open(path);
        // The first picture must be on show before the swap; otherwise the replacement itself
        // could become the file the user has seen, and no refusal would be due.
        ASSERT_EQ(shown(), QStringLiteral("a.png"));
        // Both size and colour differ from the 16 x 12 green original, so the two files cannot
        // have equal bytes.
        const QByteArray theirs = picture(QSize(20, 16), Qt::red);
        replaceFromOutside(path, theirs);
        // Emptied after opening and just before the command, so that the text compared below comes
        // from the command itself.
        vm->ToolTip()->setMessage(QString());

        command.run(path);
        EXPECT_EQ(bytesOf(path), theirs);
        EXPECT_EQ(message(), command.refusal());
        EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());
        NavigationManager::reset();
    }
}

// The counterpart of the test above: without a swap the commands must really change the file.
// Commands that refused every time would pass the first test but fail here.
TEST_F(ShownFileCommandsTest, TheSameCommandsChangeTheFileTheUserSees)
{
    const Command commands[] = {
        { "crop, overwrite the original",
            [this](const QString& path) {
                auto crop = cropper();
                awaitTask(crop->OverwriteCroppedImageAsync());
                EXPECT_EQ(QImage(path).size(), QSize(8, 6));
            },
            {} },
        { "save over it, turned",
            [this](const QString& path) {
                vm->Orvixer()->setRotationAngle(90);
                EXPECT_TRUE(awaitTask(ui::FileSaverHelper::SaveCurrentFile(vm.get())));
                // A quarter turn swaps the sides: 16 x 12 becomes 12 x 16.
                EXPECT_EQ(QImage(path).size(), QSize(12, 16));
            },
            {} },
        { "optimise",
            [this](const QString& path) {
                const qint64 before = QFileInfo(path).size();
                awaitTask(ui::ImageOptimizer::OptimizeImageAsync(vm.get()));
                // Strictly smaller, because a file left alone would keep its size; the
                // uncompressed PNG makes the gain certain to be possible.
                EXPECT_LT(QFileInfo(path).size(), before);
            },
            {} },
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        const QString path = folder.write(QStringLiteral("a.png"), picture(QSize(16, 12), Qt::darkGreen));
        open(path);
        vm->ToolTip()->setMessage(QString());
        command.run(path);
        EXPECT_NE(message(), ui::SeenFile::changedMessage());
        EXPECT_NE(message(), ui::SeenFile::editorChangedMessage());
        // Needed after the row that turns the picture; for the others it changes nothing.
        vm->Orvixer()->setRotationAngle(0);
        NavigationManager::reset();
    }
}

// A rating and new times are the program's own changes of the picture on show: a crop after them
// still cuts it.
TEST_F(ShownFileCommandsTest, AfterTheProgramsOwnChangesTheFileIsStillTheOneSeen)
{
    const QString path = folder.write(QStringLiteral("a.png"), picture(QSize(16, 12), Qt::darkGreen));
    open(path);
    awaitTask(ui::SetExifRatingHelper::SetStars(vm.get(), 4));
    // Checked first because two empty optionals compare equal: without it, the next line would
    // also pass if neither side had a snapshot.
    ASSERT_NE(vm->Orvixer()->seenSnapshotOf(path), std::nullopt);
    ASSERT_EQ(vm->Orvixer()->seenSnapshotOf(path), core::FileSnapshot::TryCreate(path)) << "the rating is written";

    ui::ImageInfoFileActions actions;
    actions.setVm(vm.get());
    // Taken after the rating and before the new time, so that the waits below can tell when the
    // time has reached the disk.
    const std::optional<core::FileSnapshot> rated = core::FileSnapshot::TryCreate(path);
    actions.setFileTime(1, QStringLiteral("2020-05-06T07:08:09"));
    // The two waits must keep this order. Right after the call the seen snapshot may still equal
    // the unchanged file, so the second condition alone could hold before anything was written.
    // Once the file differs from the rated state, equality means that the view model has taken
    // over the new one.
    ASSERT_TRUE(test::waitFor([&] { return core::FileSnapshot::TryCreate(path) != rated; }));
    ASSERT_TRUE(
        test::waitFor([&] { return vm->Orvixer()->seenSnapshotOf(path) == core::FileSnapshot::TryCreate(path); }));

    vm->ToolTip()->setMessage(QString());
    auto crop = cropper();
    awaitTask(crop->OverwriteCroppedImageAsync());
    // A refused crop would leave 16 x 12; the message is printed with the failure to show the
    // reason given.
    EXPECT_EQ(QImage(path).size(), QSize(8, 6)) << qPrintable(message());
}
