// File commands on a picture of an opened archive: its file is the program's temporary copy, and the
// archive keeps the picture. Each command that would delete, rename, move, cut, duplicate or write
// it refuses and says why; nothing goes to the trash, nothing is written, the list keeps its count.
// Save is offered as Save as instead.
#include "NavigationFixture.h"

#include "TestArchives.h"
#include "core/Exif/ExifWriter.h"
#include "core/FileHandling/TemporaryCopies.h"
#include "core/Localization/TranslationManager.h"
#include "tests/ui/FileOperations/FakeSaveTargetService.h"
#include "ui/FileOperations/ClipboardFileOperations.h"
#include "ui/FileOperations/DeleteConfirmation.h"
#include "ui/FileOperations/FileManager.h"
#include "ui/FileOperations/FileSaverHelper.h"
#include "ui/Navigation/ImageOptimizer.h"
#include "ui/Navigation/SaveImageHandler.h"
#include "ui/ViewModels/SetExifRatingHelper.h"
#include "ui/Views/Main/RenameOperation.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>

#include <functional>

using namespace mervane;
using test::awaitTask;
using ui::NavigationManager;

namespace {

// Each test starts with a two-entry zip opened through the navigation manager, so the picture on
// show is a file the program unpacked itself. The tests hand that file's path to the commands,
// then read the outcome from the window's message, the fake platform's trash list and the folder
// the copies lie in.
class ArchiveEntryCommandsTest : public test::NavigationFixture
{
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        // With no texts loaded a message shows as its key, which is why the tests compare with
        // "PictureInArchive" and not with a sentence.
        core::TranslationManager::InstallEmptyTranslation();
        ui::settings::ui().ShowRecycleConfirmation = false;
        archive = folder.filePath(QStringLiteral("album.zip"));
        // The entries hold plain bytes, not JPEG data. That is enough to list and extract them,
        // and "first" is what the refusal test later reads back to show the copy is untouched.
        test::writeZip(archive, { { "a.jpg", "first" }, { "b.jpg", "second" } });
        awaitTask(NavigationManager::LoadPicFromStringAsync(archive, vm.get()));
        // Read only after the load has been awaited: the program picks the folder it unpacks into,
        // so the path has to come from the view model.
        extracted = vm->Orvixer()->FileInfo().absoluteFilePath();
    }
    void TearDown() override
    {
        // The confirmation and the clipboard belong to the whole process, so what one test leaves
        // in them would reach the next.
        ui::DeleteConfirmation::instance().cancel();
        QGuiApplication::clipboard()->clear();
        // The fake service is a local of the test body and is already destroyed here; the view
        // model must let go of its pointer before the base class tears down.
        vm->setSaveTargetService(nullptr);
        NavigationFixture::TearDown();
    }
    // Names of the files beside the extracted picture, sorted so that they compare with a fixed
    // list. A removed, renamed or added file all show up as a difference.
    QStringList extractedFiles() const
    {
        return QDir(QFileInfo(extracted).absolutePath()).entryList(QDir::Files, QDir::Name);
    }

    // A temporary folder of its own: other tests make their folders in the shared one.
    test::ScopedEnv privateTemp { "TMPDIR", folder.makeDir(QStringLiteral("tmp")).toUtf8() };
    QString archive;
    QString extracted;
};

TEST_F(ArchiveEntryCommandsTest, CommandsThatWouldChangeThePictureRefuseAndSayWhy)
{
    // Both preconditions stop the test: with another picture on show, or a path not known as an
    // archive's copy, the refusals below would prove nothing.
    ASSERT_EQ(shown(), QStringLiteral("a.jpg"));
    ASSERT_EQ(core::TemporaryCopies::kindOf(extracted), core::TemporaryCopies::Kind::ArchiveEntry);
    // An existing, empty folder, so the move cannot fail merely because its target is missing; it
    // must still be empty after each case.
    const QString elsewhere = folder.makeDir(QStringLiteral("elsewhere"));
    struct Case
    {
        const char* what;
        std::function<void()> run;
    };
    const Case cases[] {
        { "delete to the trash",
            [&] { awaitTask(ui::FileManager::DeleteFileWithOptionalDialog(true, extracted, vm.get())); } },
        { "delete for good",
            [&] { awaitTask(ui::FileManager::DeleteFileWithOptionalDialog(false, extracted, vm.get())); } },
        { "delete once confirmed", [&] { awaitTask(ui::FileManager::DeleteAndReport(true, extracted, vm.get())); } },
        { "cut", [&] { EXPECT_FALSE(awaitTask(ui::ClipboardFileOperations::CutFile(extracted, vm.get()))); } },
        { "duplicate", [&] { awaitTask(ui::ClipboardFileOperations::Duplicate(extracted, vm.get())); } },
        { "optimise", [&] { awaitTask(ui::ImageOptimizer::OptimizeImageAsync(vm.get())); } },
        { "a rating", [&] { awaitTask(ui::SetExifRatingHelper::Set3Star(vm.get())); } },
        { "an EXIF value",
            [&] {
                // The writer and the rename calls below return their refusal instead of showing
                // it. The case passes the text to the tooltip itself, so that the shared check of
                // the message covers these too.
                const core::ExifWriteResult result
                    = awaitTask(core::ExifWriter::AddAuthors(QFileInfo(extracted), QStringLiteral("Ann")));
                EXPECT_EQ(result.Problem, core::ExifWriteProblem::InsideArchive);
                ui::TooltipHelper::ShowTooltipMessage(vm.get(), result.message(), false);
            } },
        { "rename",
            [&] {
                const ui::RenameOutcome outcome = ui::RenameOperation::run(extracted, QStringLiteral("c.jpg"));
                EXPECT_EQ(outcome.result, ui::RenameOutcome::Result::Refused);
                ui::TooltipHelper::ShowTooltipMessage(vm.get(), outcome.message, false);
            } },
        { "rename to another format",
            [&] {
                // Changing the extension is tried apart from the plain rename above, and must end
                // in the same refusal.
                const ui::RenameOutcome outcome = ui::RenameOperation::run(extracted, QStringLiteral("a.png"));
                EXPECT_EQ(outcome.result, ui::RenameOutcome::Result::Refused);
                ui::TooltipHelper::ShowTooltipMessage(vm.get(), outcome.message, false);
            } },
        { "move",
            [&] {
                const ui::RenameOutcome outcome
                    = ui::RenameOperation::runToPath(extracted, elsewhere + QStringLiteral("/a.jpg"));
                EXPECT_EQ(outcome.result, ui::RenameOutcome::Result::Refused);
                ui::TooltipHelper::ShowTooltipMessage(vm.get(), outcome.message, false);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared first, or a command that says nothing would pass on the message left by the case
        // before it.
        vm->ToolTip()->setMessage(QString());
        c.run();
        EXPECT_EQ(message(), QStringLiteral("PictureInArchive"));
        EXPECT_TRUE(platform.deleted.isEmpty()) << "the trash got " << platform.deleted.join(u' ').toStdString();
        EXPECT_FALSE(ui::DeleteConfirmation::instance().IsOpen());
        EXPECT_EQ(extractedFiles(), (QStringList { QStringLiteral("a.jpg"), QStringLiteral("b.jpg") }));
        QFile file(extracted);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("first"));
        EXPECT_EQ(NavigationManager::GetCount(), 2);
        EXPECT_EQ(shown(), QStringLiteral("a.jpg"));
        EXPECT_TRUE(QDir(elsewhere).isEmpty());
    }
    // The clipboard may offer no data at all, hence the null check. A file that had been cut would
    // be there as a URL.
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(!clipboard || !clipboard->hasUrls()) << "nothing was cut";
}

TEST_F(ArchiveEntryCommandsTest, ARefusalIsSaidEachTimeItIsAskedFor)
{
    int said = 0;
    // The message is not cleared between the calls, so the same text has to be signalled anew each
    // time. Two deletes, one cut and two ratings make 5; signalling only a changed text would give
    // 1.
    QObject::connect(vm->ToolTip(), &ui::ToolTipViewModel::MessageChanged, vm.get(), [&] {
        if (message() == QStringLiteral("PictureInArchive"))
            ++said;
    });
    awaitTask(ui::FileManager::DeleteFileWithOptionalDialog(true, extracted, vm.get()));
    awaitTask(ui::FileManager::DeleteFileWithOptionalDialog(true, extracted, vm.get()));
    awaitTask(ui::ClipboardFileOperations::CutFile(extracted, vm.get()));
    awaitTask(ui::SetExifRatingHelper::Set3Star(vm.get()));
    awaitTask(ui::SetExifRatingHelper::Set3Star(vm.get()));
    EXPECT_EQ(said, 5);
}

TEST_F(ArchiveEntryCommandsTest, SaveBecomesSaveAsBesideTheArchiveAndNothingIsSavedAmongTheCopies)
{
    test::FakeSaveTargetService targets;
    vm->setSaveTargetService(&targets);
    EXPECT_FALSE(awaitTask(ui::FileSaverHelper::SaveCurrentFile(vm.get())));
    // Stops the test when nothing was requested, since front() below needs an entry.
    ASSERT_EQ(targets.requests.size(), 1) << "Save asks where, as Save as does";
    EXPECT_TRUE(targets.asked.isEmpty()) << "no question about replacing the copy";
    // The suggested path is compared after being mapped to its lasting place: for a.jpg out of
    // album.zip that is a.jpg in the folder holding album.zip.
    EXPECT_EQ(core::TemporaryCopies::lastingPlaceFor(targets.requests.front().suggestedPath),
        QFileInfo(archive).absolutePath() + QStringLiteral("/a.jpg"));

    // A chosen place among the copies is refused, and said so.
    const QString amongCopies = QFileInfo(extracted).absolutePath() + QStringLiteral("/saved.png");
    // Calls the save step directly with a target in the copies' folder, so the refusal has to come
    // from this step and not from the choice of a place.
    EXPECT_FALSE(awaitTask(ui::SaveImageHandler::SaveImageWithPossibleNavigation(
        vm.get(), extracted, amongCopies, true, QStringLiteral(".png"))));
    EXPECT_EQ(message(), QStringLiteral("SaveTargetIsTemporary"));
    EXPECT_FALSE(QFileInfo::exists(amongCopies));
    EXPECT_EQ(extractedFiles(), (QStringList { QStringLiteral("a.jpg"), QStringLiteral("b.jpg") }));
}

TEST_F(ArchiveEntryCommandsTest, ACopyConvertedIntoTheUsersFolderStaysOutOfTheTrash)
{
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Replaces the bytes "first" with a real picture, because a conversion needs something it can
    // decode. The format is named explicitly, as the path still ends in .jpg.
    ASSERT_TRUE(picture.save(extracted, "PNG"));
    const QString target = folder.filePath(QStringLiteral("kept.png"));
    EXPECT_TRUE(awaitTask(ui::SaveImageHandler::SaveImageWithPossibleNavigation(
        vm.get(), extracted, target, true, QStringLiteral(".png"))));
    EXPECT_TRUE(QFileInfo::exists(target));
    // The save goes from a .jpg copy to a .png elsewhere and succeeds, yet the source must not be
    // handed to the trash as a replaced file.
    EXPECT_TRUE(platform.deleted.isEmpty()) << "the trash got " << platform.deleted.join(u' ').toStdString();
}

} // namespace
