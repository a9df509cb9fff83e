/*
 * Drives the image stitcher's controller directly, without its QML card. The fixture supplies a
 * view model, a temporary folder and a call log; show() names the file on view, open() makes a
 * controller that takes this file as its first entry, and AddFilesAsync() appends what a scripted
 * picker returns. SaveAsync() then asks the fake save target for a path, writes the joined picture
 * and hands it to the viewer, which the tests see as a LoadPicFromFile entry in the log. The modal
 * layer is state shared by the whole process, so tests also check that a controller releases it
 * when it closes or is destroyed.
 */
#include "ui/Views/UC/PopUps/ImageStitchController.h"

#include "core/Config/SettingsManager.h"
#include "core/ImageEditing/ImageStitchService.h"
#include "core/Infrastructure/DialogState.h"
#include "tests/support/AwaitTask.h"
#include "tests/ui/ImageEditing/FakeSaveTarget.h"
#include "tests/ui/ViewModels/ViewModelFixture.h"

#include <QDir>
#include <QImageReader>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>

#include <unistd.h>

#include <zlib.h>

namespace mervane::test {
namespace {

// A file system of 64 KB mounted on `path` for the test's life (root only; not mounted elsewhere).
struct SmallFileSystem
{
    // Has to be an existing folder, since mount needs a mount point; the destructor unmounts the
    // same path.
    QString path;
    bool mounted = false;
    explicit SmallFileSystem(QString folder)
        : path(std::move(folder))
    {
        // The user check comes first, so no mount process is started for an ordinary user.
        // execute() returns the exit code, or a negative number when the process cannot start, so
        // only 0 counts as mounted.
        mounted = geteuid() == 0
            && QProcess::execute(QStringLiteral("mount"), { "-t", "tmpfs", "-o", "size=64k", "tmpfs", path }) == 0;
    }
    ~SmallFileSystem()
    {
        // Unmounts only what this object mounted. The test keeps the object as a local, so the
        // file system is gone before the fixture's folder is destroyed.
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), { path });
    }
};

using ui::ImageStitchController;

// Adds to the view model fixture a save target the tests can script, and helpers that write source
// pictures and open a controller.
class ImageStitchControllerTest : public ViewModelFixture
{
protected:
    void SetUp() override
    {
        // The base runs first because the next line needs its vm. Saving is unavailable until a
        // target service is set, so every test starts with one.
        ViewModelFixture::SetUp();
        vm->setSaveTargetService(&targets);
    }

    // Writes a one-colour PNG into the test's folder and returns its path. RGB32 ignores alpha, so
    // pixels read back as 0xFFrrggbb, the form the pixel checks compare with.
    QString png(const QString& name, int width, int height, QRgb colour) const
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(QColor::fromRgba(colour));
        const QString path = m_folder.filePath(name);
        picture.save(path, "PNG");
        return path;
    }

    // A PNG whose header claims the size; its pixel data is not there.
    QString pngClaimingSize(const QString& name, quint32 width, quint32 height) const
    {
        // Builds one PNG chunk: length, type, data, CRC, with both numbers in big-endian order.
        // The length counts the data alone, while the CRC covers the type and the data, which is
        // why the two are joined in body first.
        const auto chunk = [](const char* type, const QByteArray& data) {
            QByteArray out;
            const auto length = quint32(data.size());
            out.append(char(length >> 24)).append(char(length >> 16)).append(char(length >> 8)).append(char(length));
            const QByteArray body = QByteArray(type, 4) + data;
            out.append(body);
            const auto crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size())));
            out.append(char(crc >> 24)).append(char(crc >> 16)).append(char(crc >> 8)).append(char(crc));
            return out;
        };
        QByteArray header;
        // Big-endian again: a width of 40,000 (0x9C40) becomes the bytes 00 00 9C 40.
        for (quint32 value : { width, height })
            header.append(char(value >> 24)).append(char(value >> 16)).append(char(value >> 8)).append(char(value));
        // Eight bits per sample, colour type 2 (RGB), then the standard compression and filter
        // methods and no interlacing. With the two sizes this makes the 13 bytes an IHDR must
        // have.
        header.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
        // qCompress puts a four-byte length of its own before the zlib stream; mid(4) drops it, as
        // IDAT holds the bare stream. The 64 bytes inside are far short of the 240,000 that 40,000
        // x 2 RGB pixels need.
        const QByteArray bytes = QByteArray("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", header)
            + chunk("IDAT", qCompress(QByteArray(64, '\0')).mid(4)) + chunk("IEND", {});
        return m_folder.write(name, bytes);
    }

    // A picture of noise, which no encoder can make small: about 190 KB of PNG.
    QString noisePng(const QString& name) const
    {
        // The fixed seed gives the same pixels, and so the same file size, on each run.
        QImage noise(256, 192, QImage::Format_RGB32);
        QRandomGenerator random(7);
        // Each pixel takes 24 random bits; the top byte is forced to opaque.
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, random.generate() | 0xFF000000u);
        const QString path = m_folder.filePath(name);
        noise.save(path, "PNG");
        return path;
    }

    // Opens a stitcher the way the view does, on the current view model. The picked files are not
    // in the list yet: they arrive when a test awaits AddFilesAsync(). The picker captures them by
    // copy because it runs after open() has returned.
    std::unique_ptr<ImageStitchController> open(const QStringList& picked = {})
    {
        auto controller = std::make_unique<ImageStitchController>();
        controller->setFileSelector([picked]() -> QCoro::Task<QStringList> { co_return picked; });
        controller->setVm(vm.get());
        return controller;
    }

    // Only names the file as the shown one and decodes nothing, so a file that is no picture will
    // do. An empty path means that no file is shown.
    void show(const QString& path) { vm->Orvixer()->setFileInfo(QFileInfo(path)); }

    // Has no answer at first, so a save ends as if the user had cancelled until a test sets one.
    FakeSaveTarget targets;
};

// The first check on the layer guards the others: it is shared by the process, so a hold left over
// from an earlier test would make them meaningless.
TEST_F(ImageStitchControllerTest, OpensWithTheShownFileAndHoldsTheModalLayerUntilItCloses)
{
    const QString shown = png("a.png", 4, 4, 0xFFFF0000);
    show(shown);
    EXPECT_FALSE(core::DialogState::instance().IsDialogOpen());
    auto stitch = open();
    EXPECT_TRUE(core::DialogState::instance().IsDialogOpen());
    EXPECT_EQ(stitch->Files(), QStringList { shown });
    EXPECT_EQ(stitch->CountText(), QStringLiteral("1 image selected. List order is the output order."));
    EXPECT_EQ(stitch->SelectedIndex(), -1);
    EXPECT_EQ(stitch->BackgroundText(), QStringLiteral("#FFFFFFFF"));
    EXPECT_TRUE(stitch->IsHorizontal());
    EXPECT_EQ(stitch->Spacing(), 0);

    // Escape already closes the stitcher, so the close() after it must not ask again: one signal
    // for the two calls.
    QSignalSpy closing(stitch.get(), &ImageStitchController::closeRequested);
    EXPECT_TRUE(stitch->escapePressed());
    EXPECT_FALSE(core::DialogState::instance().IsDialogOpen());
    stitch->close();
    EXPECT_EQ(closing.count(), 1);
}

// While it is open the main window keeps room for its whole card (816 x 676 over the view); closing
// it, or its going without a close, gives the room back.
TEST_F(ImageStitchControllerTest, ClaimsRoomForItsCardWhileOpen)
{
    show(png("a.png", 4, 4, 0xFFFF0000));
    auto stitch = open();
    EXPECT_EQ(vm->MainWindow()->EditorViewMinSize(), QSizeF(816, 676));
    stitch->close();
    EXPECT_TRUE(vm->MainWindow()->EditorViewMinSize().isEmpty());
    auto again = open();
    EXPECT_EQ(vm->MainWindow()->EditorViewMinSize(), QSizeF(816, 676));
    again.reset();
    EXPECT_TRUE(vm->MainWindow()->EditorViewMinSize().isEmpty());
}

// The list must start empty both when no file is shown and when the view model still names a file
// that has left the disk, which the controller can learn only by looking there.
TEST_F(ImageStitchControllerTest, OpensEmptyWithoutAShownFileOrWhenItIsGone)
{
    auto none = open();
    EXPECT_TRUE(none->Files().isEmpty());
    EXPECT_EQ(none->CountText(), QStringLiteral("0 images selected. List order is the output order."));
    // Destroyed before the second one opens, so that the final check on the modal layer speaks for
    // the second alone.
    none.reset();

    const QString gone = png("gone.png", 2, 2, 0xFFFF0000);
    show(gone);
    QFile::remove(gone);
    auto stitch = open();
    EXPECT_TRUE(stitch->Files().isEmpty());
    stitch.reset();
    EXPECT_FALSE(core::DialogState::instance().IsDialogOpen());
}

TEST_F(ImageStitchControllerTest, AddsThePickedFilesThatExistInTheirOrderAndKeepsDuplicates)
{
    const QString shown = png("a.png", 2, 2, 0xFFFF0000);
    const QString other = png("b.png", 2, 2, 0xFF0000FF);
    show(shown);
    // Of the four answers, the missing file and the empty path are dropped. The shown file is kept
    // although it is already listed, as a picture may be joined to itself.
    auto stitch = open({ other, m_folder.filePath("missing.png"), shown, QString() });
    // Watches the whole batch: two files are added, yet the list reports one change.
    QSignalSpy files(stitch.get(), &ImageStitchController::FilesChanged);
    awaitTask(stitch->AddFilesAsync());
    EXPECT_EQ(stitch->Files(), (QStringList { shown, other, shown }));
    EXPECT_EQ(stitch->CountText(), QStringLiteral("3 images selected. List order is the output order."));
    EXPECT_EQ(files.count(), 1);

    // A cancelled picker adds nothing.
    stitch->setFileSelector([]() -> QCoro::Task<QStringList> { co_return QStringList {}; });
    awaitTask(stitch->AddFilesAsync());
    EXPECT_EQ(stitch->Files().size(), 3);
}

// Walks one selection through moves and removals, including the calls that must leave the list
// alone: a move with nothing selected and a move down from the last row.
TEST_F(ImageStitchControllerTest, TheListButtonsActOnTheSelection)
{
    const QString a = png("a.png", 2, 2, 0xFFFF0000);
    const QString b = png("b.png", 2, 2, 0xFF0000FF);
    show(a);
    auto stitch = open({ b });
    awaitTask(stitch->AddFilesAsync());
    QSignalSpy selection(stitch.get(), &ImageStitchController::SelectedIndexChanged);
    stitch->moveDown();
    EXPECT_EQ(stitch->Files(), (QStringList { a, b }));
    stitch->select(0);
    stitch->moveDown();
    EXPECT_EQ(stitch->Files(), (QStringList { b, a }));
    EXPECT_EQ(stitch->SelectedIndex(), 1);
    stitch->moveDown();
    EXPECT_EQ(stitch->Files(), (QStringList { b, a }));
    // Row 1 of two goes, so the selection falls back to row 0, the entry that is left.
    stitch->removeSelected();
    EXPECT_EQ(stitch->Files(), QStringList { b });
    EXPECT_EQ(stitch->SelectedIndex(), 0);
    EXPECT_EQ(stitch->CountText(), QStringLiteral("1 image selected. List order is the output order."));
    stitch->removeSelected();
    EXPECT_TRUE(stitch->Files().isEmpty());
    EXPECT_EQ(stitch->SelectedIndex(), -1);
    // The index went from -1 to 0, then 1, 0 and -1. The two moves that did nothing sent no
    // signal.
    EXPECT_EQ(selection.count(), 4);
}

// The number of entries is checked before the save dialog would show, so the user is not asked for
// a path that could not be used.
TEST_F(ImageStitchControllerTest, OneEntryIsRefusedWithoutAskingForATarget)
{
    show(png("a.png", 2, 2, 0xFFFF0000));
    auto stitch = open();
    awaitTask(stitch->SaveAsync());
    EXPECT_EQ(stitch->StatusText(), QStringLiteral("Select at least two images."));
    EXPECT_TRUE(stitch->StatusIsError());
    EXPECT_TRUE(targets.requests.isEmpty());
}

TEST_F(ImageStitchControllerTest, ColoursTheDialogRefusesAreReportedWithoutAskingForATarget)
{
    const QString a = png("a.png", 2, 2, 0xFFFF0000);
    show(a);
    // Lists the same picture twice, so that the check for two entries passes and only the colour
    // can stop the save.
    auto stitch = open({ a });
    awaitTask(stitch->AddFilesAsync());
    // Three digits, a colour name, nothing, five digits, and six characters that are not hex
    // digits.
    for (const char* refused : { "#FFF", "red", "", "#12345", "#GGGGGG" }) {
        stitch->setBackgroundText(QString::fromLatin1(refused));
        awaitTask(stitch->SaveAsync());
        EXPECT_EQ(stitch->StatusText(), QStringLiteral("Invalid background color. Use #RRGGBB or #AARRGGBB."))
            << refused;
        EXPECT_TRUE(stitch->StatusIsError());
    }
    EXPECT_TRUE(targets.requests.isEmpty());
    // Blanks around the colour and lower-case digits are accepted. The save now gets as far as the
    // target request and ends there, since the target has no answer.
    stitch->setBackgroundText(QStringLiteral("  #ff1e293b  "));
    awaitTask(stitch->SaveAsync());
    EXPECT_EQ(targets.requests.size(), 1);
}

TEST_F(ImageStitchControllerTest, SuggestsTheShownFilesNameBesideIt)
{
    const QString a = png("a.png", 2, 2, 0xFFFF0000);
    // Two dots in the name show that only the last suffix is cut: photo.test.jpg gives
    // photo.test-stitched.png. One byte of content is enough, because nothing is decoded before a
    // target is chosen.
    show(m_folder.write("photo.test.jpg", "x"));
    auto stitch = open({ a, a });
    awaitTask(stitch->AddFilesAsync());
    // The context travels with the request, so the test can tell that the object it set is the one
    // passed on.
    stitch->setContext(stitch.get());
    awaitTask(stitch->SaveAsync());
    ASSERT_EQ(targets.requests.size(), 1);
    EXPECT_EQ(targets.requests[0].suggestedPath, m_folder.filePath("photo.test-stitched.png"));
    EXPECT_EQ(targets.requests[0].title, QStringLiteral("Stitch and save as - Mervane"));
    EXPECT_EQ(targets.requests[0].context.data(), stitch.get());
    // A cancelled dialog changes nothing.
    EXPECT_TRUE(stitch->StatusText().isEmpty());
    EXPECT_FALSE(stitch->IsSaving());
    EXPECT_TRUE(stitch->CanSave());

    // With no shown file there is no folder or name to build on, so the suggestion falls back to
    // the home folder and a fixed name.
    show(QString());
    EXPECT_EQ(stitch->suggestedSavePath(), QDir::homePath() + QStringLiteral("/Mervane-stitched.png"));
}

// The sizes differ so that the pixel checks can tell the gap, the centring and the background
// apart.
TEST_F(ImageStitchControllerTest, SavesTheJoinedPictureAndShowsIt)
{
    const QString a = png("a.png", 10, 6, 0xFFFF0000);
    const QString b = png("b.png", 4, 4, 0xFF0000FF);
    show(a);
    auto stitch = open({ b });
    awaitTask(stitch->AddFilesAsync());
    stitch->setIsHorizontal(false);
    stitch->setSpacing(3);
    stitch->pickColor(QStringLiteral("#FF000000"));
    const QString target = m_folder.filePath("out/joined.png");
    // The target's folder has to exist: saving does not create it, as the TargetFolderGone case
    // below shows.
    QDir().mkpath(m_folder.filePath("out"));
    targets.answer = target;
    QSignalSpy saving(stitch.get(), &ImageStitchController::IsSavingChanged);
    awaitTask(stitch->SaveAsync());
    // Once when the save starts and once when it ends.
    EXPECT_EQ(saving.count(), 2);
    EXPECT_FALSE(stitch->IsSaving());
    EXPECT_EQ(stitch->StatusText(), QStringLiteral("Saved: ") + target);
    EXPECT_FALSE(stitch->StatusIsError());
    const QImage written = QImageReader(target).read();
    // Top to bottom, the width is that of the widest picture, 10, and the height is 6 + 3 + 4 =
    // 13. Red fills rows 0 to 5, the gap rows 6 to 8, blue rows 9 to 12. Blue is 4 wide and
    // centred, so it starts at column (10 - 4) / 2 = 3, and column 0 beside it shows the
    // background.
    ASSERT_EQ(written.size(), QSize(10, 13));
    EXPECT_EQ(written.pixel(5, 2), 0xFFFF0000);
    EXPECT_EQ(written.pixel(5, 7), 0xFF000000);
    EXPECT_EQ(written.pixel(0, 11), 0xFF000000);
    EXPECT_EQ(written.pixel(3, 11), 0xFF0000FF);
    EXPECT_EQ(log.calls.last(), QStringLiteral("LoadPicFromFile(%1)").arg(target));
    // The list stays as it was and the stitcher stays open.
    EXPECT_EQ(stitch->Files(), (QStringList { a, b }));
    EXPECT_TRUE(core::DialogState::instance().IsDialogOpen());
}

TEST_F(ImageStitchControllerTest, EscapeDoesNothingWhileASaveRunsAndClosingLetsItFinish)
{
    const QString a = png("a.png", 8, 8, 0xFFFF0000);
    show(a);
    auto stitch = open({ a });
    awaitTask(stitch->AddFilesAsync());
    const QString target = m_folder.filePath("joined.png");
    targets.answer = target;
    // The save runs on until it waits for its worker.
    QCoro::Task<void> saving = stitch->SaveAsync();
    // The fake target answers at once, so by the time SaveAsync() has returned its task the
    // controller is already past the dialog and busy.
    EXPECT_TRUE(stitch->IsSaving());
    EXPECT_FALSE(stitch->CanSave());
    EXPECT_EQ(stitch->StatusText(), QStringLiteral("Rendering and verifying image…"));
    EXPECT_FALSE(stitch->escapePressed());
    EXPECT_TRUE(core::DialogState::instance().IsDialogOpen());
    // Closed and gone while it saves: the save still ends with the file written and shown.
    stitch->close();
    EXPECT_FALSE(core::DialogState::instance().IsDialogOpen());
    // Destroys the controller while its task is still pending; from here on the save has to get by
    // without it.
    stitch.reset();
    awaitTask(std::move(saving));
    // Two 8 x 8 pictures side by side, with the default spacing of 0.
    EXPECT_EQ(QImageReader(target).size(), QSize(16, 8));
    EXPECT_EQ(log.count(QStringLiteral("LoadPicFromFile(%1)").arg(target)), 1);
}

// One way for a save to fail, with the message the user must then see.
struct FailureCase
{
    // Ends up in the name of the test, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    // What goes wrong: 0 a source deleted after it was added, 1 a result over the size limits,
    // 2 a target the writer cannot write, 3 an unreadable source, 4 a read-only file as the target,
    // 5 a read-only folder, 6 a full disk (a small file system, where one can be mounted).
    int fault;
    const char* status;
};

// Takes the parameter through WithParamInterface because the fixture is already a GoogleTest test
// class; TestWithParam would bring in a second one.
class StitchSaveFailure : public ImageStitchControllerTest, public ::testing::WithParamInterface<FailureCase>
{ };

// Each fault is set up at the point where it would strike: bad sources before the stitcher opens,
// a deletion after the files were added, a bad target just before the save. The checks after the
// save are then the same for all rows, apart from the target that existed beforehand.
TEST_P(StitchSaveFailure, ShowsTheMessageWritesNothingAndLeavesTheSourcesAlone)
{
    const FailureCase& row = GetParam();
    QString a = png("a.png", 4, 4, 0xFFFF0000);
    QString b = png("b.png", 4, 4, 0xFF0000FF);
    if (row.fault == 1) {
        // Side by side the two claim 70,000 x 2 pixels, though the files themselves are tiny.
        a = pngClaimingSize("wide.png", 40'000, 2);
        b = pngClaimingSize("wider.png", 30'000, 2);
    } else if (row.fault == 3) {
        b = m_folder.write("broken.png", "not a picture");
    } else if (row.fault == 6) {
        // Noise does not compress: two of these, joined, are far more than the file system holds.
        a = noisePng("noise-a.png");
        b = noisePng("noise-b.png");
    }
    show(a);
    auto stitch = open({ b });
    awaitTask(stitch->AddFilesAsync());
    // Taken before the save, to be compared with the first source afterwards.
    const QByteArray sourceBytes = m_folder.read(QFileInfo(a).fileName());
    if (row.fault == 0)
        QFile::remove(b);
    QString targetFolder = m_folder.path();
    if (row.fault == 2)
        targetFolder = m_folder.filePath("no-such-folder");
    if (row.fault == 5) {
        // The owner may list and enter this folder but not create files in it.
        targetFolder = m_folder.makeDir("locked");
        QFile::setPermissions(targetFolder, QFile::ReadOwner | QFile::ExeOwner);
    }
    // Declared outside the if so that the mount lasts until the test body ends, after the last
    // look into the folder.
    std::optional<SmallFileSystem> small;
    if (row.fault == 6) {
        small.emplace(m_folder.makeDir("small"));
        // Leaves the test as skipped rather than failed, for instance when it does not run as
        // root.
        if (!small->mounted)
            GTEST_SKIP() << "no small file system can be mounted here";
        targetFolder = small->path;
    }
    const QString target = targetFolder + QStringLiteral("/out.png");
    QByteArray targetBefore;
    if (row.fault == 4) {
        // The read-only file has content of its own, so an overwrite would show.
        targetBefore = "someone else's picture";
        m_folder.write("out.png", targetBefore);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    targets.answer = target;
    awaitTask(stitch->SaveAsync());
    // Gives write permission back before the checks, so that a failed assertion cannot leave a
    // locked folder behind.
    if (row.fault == 5)
        QFile::setPermissions(targetFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(stitch->StatusText(), QString::fromUtf8(row.status));
    EXPECT_TRUE(stitch->StatusIsError());
    EXPECT_FALSE(stitch->IsSaving());
    EXPECT_TRUE(stitch->CanSave());
    // Here the target was there before the save, so its content is compared; for the other faults
    // no file may have appeared.
    if (row.fault == 4) {
        QFile kept(target);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), targetBefore);
    } else {
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    EXPECT_EQ(m_folder.read(QFileInfo(a).fileName()), sourceBytes);
    EXPECT_EQ(log.count(QStringLiteral("LoadPicFromFile(%1)").arg(target)), 0);
    // Nothing half-written is left beside the target.
    const QStringList hidden
        = QDir(targetFolder).entryList({ QStringLiteral(".*mervane-*") }, QDir::Files | QDir::Hidden);
    EXPECT_TRUE(hidden.isEmpty()) << hidden.join(u',').toStdString();
}

// Each number selects the branches in the test above, so a new row needs a matching one there.
// Faults in the sources are reported with their reason, while the four faults in the target share
// one general message.
const FailureCase failureCases[] = {
    { "SourceDeletedAfterItWasAdded", 0, "Stitch failed: One or more source images do not exist." },
    { "HugeCanvas", 1, "Stitch failed: The stitched image would exceed the safe output size." },
    { "TargetFolderGone", 2, "Save failed. Source images were not modified." },
    { "UnreadableSource", 3,
        "Stitch failed: The image \"broken.png\" cannot be read. Its header is damaged or its format is not known." },
    { "ReadOnlyTarget", 4, "Save failed. Source images were not modified." },
    { "ReadOnlyFolder", 5, "Save failed. Source images were not modified." },
    { "FullDisk", 6, "Save failed. Source images were not modified." },
};

INSTANTIATE_TEST_SUITE_P(ImageStitchController, StitchSaveFailure, ::testing::ValuesIn(failureCases),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(ImageStitchControllerTest, WithoutASaveTargetServiceSavingIsUnavailable)
{
    // Takes back the service that SetUp() installed, before the controller opens.
    vm->setSaveTargetService(nullptr);
    auto stitch = open();
    EXPECT_FALSE(stitch->CanSave());
}

struct SpacingCase
{
    const char* text;
    int spacing;
};

// Needs no view model, because spacingFromText() is static.
class StitchSpacingText : public ::testing::TestWithParam<SpacingCase>
{ };

// Text without a number gives 0, a fraction is cut rather than rounded (12.9 gives 12), and the
// result stays within 0 to 500, so -3 gives 0 and 900 gives 500.
TEST_P(StitchSpacingText, KeepsTheWholeNumberPartWithinTheRange)
{
    EXPECT_EQ(ImageStitchController::spacingFromText(QString::fromLatin1(GetParam().text)), GetParam().spacing);
}

INSTANTIATE_TEST_SUITE_P(ImageStitchController, StitchSpacingText,
    ::testing::Values(SpacingCase { "12.9", 12 }, SpacingCase { " 7 ", 7 }, SpacingCase { "", 0 },
        SpacingCase { "abc", 0 }, SpacingCase { "-3", 0 }, SpacingCase { "900", 500 }, SpacingCase { "500", 500 }));

struct LanguageCase
{
    const char* language;
    bool chinese;
};

class StitchTextsLanguage : public ImageStitchControllerTest, public ::testing::WithParamInterface<LanguageCase>
{ };

TEST_P(StitchTextsLanguage, AreChineseForALanguageStartingWithZh)
{
    // Set before the controller opens, so that its texts are made for this language.
    core::SettingsManager::Settings().UIProperties->UserLanguage = QString::fromLatin1(GetParam().language);
    auto stitch = open();
    EXPECT_EQ(stitch->Texts()->IsChinese(), GetParam().chinese);
    EXPECT_EQ(
        stitch->Texts()->Title(), GetParam().chinese ? QStringLiteral("多图拼接") : QStringLiteral("Image stitch"));
    EXPECT_EQ(stitch->CountText(),
        GetParam().chinese ? QStringLiteral("已选择 0 张图片；列表顺序就是最终拼接顺序。")
                           : QStringLiteral("0 images selected. List order is the output order."));
    // English has a singular for 1; the Chinese sentence keeps the same form for each count.
    EXPECT_EQ(stitch->Texts()->count(1),
        GetParam().chinese ? QStringLiteral("已选择 1 张图片；列表顺序就是最终拼接顺序。")
                           : QStringLiteral("1 image selected. List order is the output order."));
    EXPECT_EQ(stitch->Texts()->count(2),
        GetParam().chinese ? QStringLiteral("已选择 2 张图片；列表顺序就是最终拼接顺序。")
                           : QStringLiteral("2 images selected. List order is the output order."));
}

// Upper-case ZH shows that case does not matter. A lone z and an empty setting both fall back to
// English.
INSTANTIATE_TEST_SUITE_P(ImageStitchController, StitchTextsLanguage,
    ::testing::Values(LanguageCase { "zh-CN", true }, LanguageCase { "ZH", true }, LanguageCase { "zh", true },
        LanguageCase { "en", false }, LanguageCase { "z", false }, LanguageCase { "", false }));

} // namespace
} // namespace mervane::test
