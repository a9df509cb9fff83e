/*
 * Deletes, copies, pastes and drops files, jumps to a position by number, and checks what reaches
 * the disk, the clipboard and the tooltip. The deletes run on real files through a main view model
 * and the Linux platform service, with the home and its trash moved into a temporary folder. The
 * payload, jump and drop tests call static functions with prepared data and need no view model.
 * The clipboard, the settings and the delete question are shared by the whole process, so a test
 * sets what it relies on, and the fixture resets the settings and closes an open question.
 */
#include "core-linux/LinuxPlatformService.h"
#include "core/Config/SettingsManager.h"
#include "core/Infrastructure/InputLimits.h"
#include "core/Localization/TranslationManager.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/ViewModels/ViewModelFakes.h"
#include "ui/FileOperations/ClipboardFileOperations.h"
#include "ui/FileOperations/ClipboardPasteOperations.h"
#include "ui/FileOperations/ClipboardPayload.h"
#include "ui/FileOperations/ClipboardTextOperations.h"
#include "ui/FileOperations/DeleteConfirmation.h"
#include "ui/FileOperations/DropPlan.h"
#include "ui/FileOperations/FileManager.h"
#include "ui/FileOperations/FileSearchController.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/ToolTipViewModel.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace mervane::ui {
namespace {

using test::ScopedEnv;
using test::TempFolder;

// A private home whose trash is the only one the files can reach, and a main view model that deletes
// through the Linux platform service.
class FileActionsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Only the data folder is made beforehand. The Trash folder below it, with its files and
        // info parts, is left to the delete.
        folder.makeDir(QStringLiteral("home/.local/share"));
        home = std::make_unique<ScopedEnv>("HOME", folder.filePath(QStringLiteral("home")).toUtf8());
        // Both variables point into the temporary folder before the view model exists, so a
        // trashed file lands where trashed() looks for it.
        dataHome = std::make_unique<ScopedEnv>(
            "XDG_DATA_HOME", folder.filePath(QStringLiteral("home/.local/share")).toUtf8());
        configRoot = std::make_unique<test::ConfigRootGuard>(folder.filePath(QStringLiteral("config")));
        core::SettingsManager::SetDefaults();
        // With the empty translation a message comes out as its key, which is why the tests
        // compare with texts such as SentFileToRecycleBin.
        core::TranslationManager::InstallEmptyTranslation();
        vm = std::make_unique<MainViewModel>(&platform, &window);
        TooltipHelper::StartTooltipSubscription(vm.get());
    }
    void TearDown() override
    {
        // The question is one instance for the process. One left open by a failed test is
        // cancelled while the view model it was asked with still exists.
        DeleteConfirmation::instance().cancel();
        vm.reset();
        // A test may have switched ShowRecycleConfirmation off, and the settings outlive the
        // fixture.
        core::SettingsManager::SetDefaults();
    }

    // Only builds the path, after the layout of the desktop trash: "files/a.png" is the deleted
    // file and "info/a.png.trashinfo" the record that goes with it.
    QString trashed(const QString& relative) const
    {
        return folder.filePath(QStringLiteral("home/.local/share/Trash/") + relative);
    }

    // Declared first and so destroyed last: the guards and the view model below hold paths that
    // lie in this folder.
    TempFolder folder;
    std::unique_ptr<ScopedEnv> home;
    std::unique_ptr<ScopedEnv> dataHome;
    std::unique_ptr<test::ConfigRootGuard> configRoot;
    platform::LinuxPlatformService platform;
    // The order matters here: window is built from log, and vm is given the addresses of platform
    // and window, so vm stands last and goes first.
    test::CallLog log;
    test::FakeWindowService window { log };
    std::unique_ptr<MainViewModel> vm;
};

TEST_F(FileActionsTest, DeleteMovesTheFileToTheTrashAndSaysSo)
{
    // A space, a # and a non-ASCII letter would each have to be escaped in a URL. The file must
    // still arrive in the trash under its plain name.
    const QString path = folder.write(QStringLiteral("pictures/a b#ü.png"), "png");
    // With the confirmation off, the file is gone when the awaited call returns. The first
    // argument decides between the trash (true) and the permanent delete (false).
    settings::ui().ShowRecycleConfirmation = false;
    test::awaitTask(FileManager::DeleteFileWithOptionalDialog(true, path, vm.get()));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QFileInfo::exists(trashed(QStringLiteral("files/a b#ü.png"))));
    EXPECT_TRUE(QFileInfo::exists(trashed(QStringLiteral("info/a b#ü.png.trashinfo"))));
    EXPECT_EQ(vm->ToolTip()->Message(), QStringLiteral("SentFileToRecycleBin\r\na b#ü.png"));
    EXPECT_FALSE(vm->ToolTip()->IsCentered());
    EXPECT_FALSE(DeleteConfirmation::instance().IsOpen());
}

TEST_F(FileActionsTest, PermanentDeleteAsksFirstAndDeletesTheCapturedPathWhenConfirmed)
{
    const QString path = folder.write(QStringLiteral("pictures/a.png"), "png");
    // This second file shows that a confirmed delete takes the asked path and no other, and then
    // serves as the file whose delete is cancelled.
    const QString other = folder.write(QStringLiteral("pictures/b.png"), "png");
    // The awaited call ends when the question is open, not when the file is gone. The deletion
    // itself starts with confirm() below.
    test::awaitTask(FileManager::DeleteFileWithOptionalDialog(false, path, vm.get()));
    DeleteConfirmation& question = DeleteConfirmation::instance();
    ASSERT_TRUE(question.IsOpen());
    EXPECT_TRUE(QFileInfo::exists(path)) << "nothing goes before the answer";
    EXPECT_EQ(question.PromptText(), QStringLiteral("DeleteFilePermanently"));
    EXPECT_EQ(question.PromptFileName(), QStringLiteral("a.png?"));
    EXPECT_EQ(question.ConfirmButtonText(), QStringLiteral("DeleteFile"));
    question.confirm();
    EXPECT_FALSE(question.IsOpen());
    // confirm() gives nothing to await, so the test polls for the file to vanish, for up to 5
    // seconds.
    ASSERT_TRUE(mervane::test::waitFor([&] { return !QFileInfo::exists(path); }, 5000));
    EXPECT_TRUE(QFileInfo::exists(other));
    // A permanent delete must not go by way of the trash.
    EXPECT_FALSE(QFileInfo::exists(trashed(QStringLiteral("files/a.png"))));

    // Cancelled: the file stays.
    test::awaitTask(FileManager::DeleteFileWithOptionalDialog(false, other, vm.get()));
    question.cancel();
    EXPECT_TRUE(QFileInfo::exists(other));
}

TEST_F(FileActionsTest, AFileGoneBeforeTheDeleteShowsNothingAndABlankPathDoesNothing)
{
    settings::ui().ShowRecycleConfirmation = false;
    // The path is never written, so the delete finds no file. That is neither reported nor asked
    // about, as what was wanted is already so.
    test::awaitTask(
        FileManager::DeleteFileWithOptionalDialog(true, folder.filePath(QStringLiteral("gone.png")), vm.get()));
    // Two spaces count as blank. The permanent delete, which otherwise opens the question, does
    // not even ask.
    test::awaitTask(FileManager::DeleteFileWithOptionalDialog(false, QStringLiteral("  "), vm.get()));
    EXPECT_TRUE(vm->ToolTip()->Message().isEmpty());
    EXPECT_FALSE(DeleteConfirmation::instance().IsOpen());
}

TEST(ClipboardPayloadTest, FilesAsDesktopProgramsExchangeThem)
{
    const QStringList paths { QStringLiteral("/tmp/a b.png"), QStringLiteral("/tmp/ü#1.jpg") };
    // The mark of a cut is carried twice: as the first line of GNOME's list, "copy" or "cut", and
    // as KDE's separate format, which holds "1" for a cut.
    struct Case
    {
        bool cut;
        QByteArray gnome;
        QByteArray kde;
    };
    for (const Case& c : { Case { false, "copy\nfile:///tmp/a%20b.png\nfile:///tmp/%C3%BC%231.jpg", "" },
             Case { true, "cut\nfile:///tmp/a%20b.png\nfile:///tmp/%C3%BC%231.jpg", "1" } }) {
        SCOPED_TRACE(c.cut);
        const std::unique_ptr<QMimeData> data = ClipboardPayload::forFiles(paths, c.cut);
        EXPECT_EQ(data->data(QStringLiteral("x-special/gnome-copied-files")), c.gnome);
        // QMimeData gives an empty array for a format it does not have, so the copy case holds
        // whether KDE's format is empty or absent.
        EXPECT_EQ(data->data(QStringLiteral("application/x-kde-cutselection")), c.kde);
        EXPECT_EQ(ClipboardPayload::isCut(*data), c.cut);
        // The way back: the links decode to the same paths in the same order, for a cut as for a
        // copy.
        EXPECT_EQ(ClipboardPayload::localFiles(*data), paths);
    }
}

TEST(ClipboardPayloadTest, GnomesListOfCopiedFilesAloneOffersTheFiles)
{
    // As GNOME's and MATE's file managers offer files: this format first, or alone.
    struct Case
    {
        const char* what;
        QByteArray list;
        // Two kinds of nothing are kept apart: nullopt when the data offers no list of files, and
        // an empty list when it offers one without a file that can be opened.
        std::optional<QStringList> files;
    };
    // The case with the closing NUL passes its length, since an array made from the literal alone
    // would stop at the NUL: 4 for "copy", 2 for the line end, 17 for the link, 2 and 1 make 26
    // bytes.
    const Case cases[] {
        { "one copied file", "copy\nfile:///tmp/photo.jpg", QStringList { QStringLiteral("/tmp/photo.jpg") } },
        { "a cut file is opened the same", "cut\nfile:///tmp/photo.jpg",
            QStringList { QStringLiteral("/tmp/photo.jpg") } },
        { "several, percent-encoded, in order", "copy\nfile:///tmp/a%20b.png\nfile:///tmp/%C3%BC%231.jpg\n",
            QStringList { QStringLiteral("/tmp/a b.png"), QStringLiteral("/tmp/\u00FC#1.jpg") } },
        { "links that are no local files are left out",
            "copy\nsftp://host/a.jpg\nfile:///tmp/c.jpg\ntrash:///d.jpg\nhttps://example.invalid/e.jpg",
            QStringList { QStringLiteral("/tmp/c.jpg") } },
        { "line ends of another system and a closing NUL", QByteArray("copy\r\nfile:///tmp/c.jpg\r\n\0", 26),
            QStringList { QStringLiteral("/tmp/c.jpg") } },
        { "an empty list is offered, and empty", "copy", QStringList() },
        { "another first line is no list of files", "link\nfile:///tmp/c.jpg", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QMimeData data;
        // No URI list is set beside it, so the files can come from this format only.
        data.setData(QStringLiteral("x-special/gnome-copied-files"), c.list);
        EXPECT_EQ(ClipboardPayload::localFiles(data), c.files);
    }
}

TEST(ClipboardPayloadTest, ReadingTakesOnlyWhatCanBeOpened)
{
    QMimeData none;
    // A path offered as plain text is no offer of files: localFiles gives nullopt and the text is
    // left to boundedText.
    none.setText(QStringLiteral("/tmp/x.png"));
    EXPECT_FALSE(ClipboardPayload::localFiles(none)) << "no file format at all";
    EXPECT_EQ(ClipboardPayload::boundedText(none), QStringLiteral("/tmp/x.png"));

    QMimeData remote;
    remote.setUrls({ QUrl(QStringLiteral("https://example.invalid/a.png")) });
    ASSERT_TRUE(ClipboardPayload::localFiles(remote));
    EXPECT_TRUE(ClipboardPayload::localFiles(remote)->isEmpty()) << "offered, but nothing local";

    // A name that is not UTF-8 would come out as the name of another file ("b\ufffd.jpg"): left out, and
    // a drop of it opens nothing and says why.
    QMimeData unreadable;
    // The byte FF occurs nowhere in UTF-8, while EF BF BD is the proper encoding of U+FFFD itself.
    // The first link is therefore left out and counted in left, and the second is kept as a real
    // name.
    unreadable.setData(QStringLiteral("text/uri-list"), "file:///tmp/b%FF.jpg\r\nfile:///tmp/b%EF%BF%BD.jpg\r\n");
    int left = 0;
    EXPECT_EQ(ClipboardPayload::localFiles(unreadable, &left), QStringList { QStringLiteral("/tmp/b\uFFFD.jpg") });
    EXPECT_EQ(left, 1);
    QMimeData alone;
    alone.setData(QStringLiteral("text/uri-list"), "file:///tmp/b%FF.jpg\r\n");
    const DropPlan drop = DropPlan::forDrop(alone, true);
    EXPECT_EQ(drop.kind, DropPlan::Kind::Nothing);
    EXPECT_EQ(drop.unreadable, 1);
    EXPECT_TRUE(drop.first.isEmpty());

    QMimeData junk;
    // The length is given because the text ends in a NUL: two control characters, P, N, G and the
    // NUL make 6. For such a text boundedText gives nothing.
    junk.setText(QString::fromLatin1("\x01\x02PNG\x00", 6));
    EXPECT_FALSE(ClipboardPayload::boundedText(junk));

    QMimeData image;
    // The BMP is added first, so that taking the first image on offer would give "BM". The PNG
    // must win all the same.
    image.setData(QStringLiteral("image/bmp"), "BM");
    image.setData(QStringLiteral("image/png"), "PNG");
    EXPECT_EQ(ClipboardPayload::encodedImage(image), QByteArray("PNG"));
}

TEST_F(FileActionsTest, CopiedAndCutFilesAndPathsReachTheClipboard)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString path = folder.write(QStringLiteral("pictures/a.png"), "png");
    test::awaitTask(ClipboardFileOperations::CopyFileToClipboard(path));
    // The clipboard owns this object and may drop it when its content changes, so the pointer is
    // fetched anew after each operation and not kept.
    const QMimeData* copied = clipboard->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(ClipboardPayload::localFiles(*copied), QStringList { path });
    EXPECT_FALSE(ClipboardPayload::isCut(*copied));

    EXPECT_TRUE(test::awaitTask(ClipboardFileOperations::CutFile(path, vm.get())));
    EXPECT_TRUE(ClipboardPayload::isCut(*clipboard->mimeData()));
    // An empty path is refused with false. The same goes below for a text of one space.
    EXPECT_FALSE(test::awaitTask(ClipboardFileOperations::CutFile(QString(), vm.get())));

    EXPECT_TRUE(test::awaitTask(ClipboardTextOperations::CopyTextToClipboard(path)));
    EXPECT_EQ(clipboard->text(), path);
    EXPECT_FALSE(test::awaitTask(ClipboardTextOperations::CopyTextToClipboard(QStringLiteral(" "))));

    // A file gone by the time of the copy leaves the clipboard empty.
    test::awaitTask(ClipboardFileOperations::CopyFileToClipboard(folder.filePath(QStringLiteral("gone.png"))));
    // An empty clipboard may come as a null pointer or as data without links, and either will do.
    const QMimeData* after = clipboard->mimeData();
    EXPECT_TRUE(!after || !after->hasUrls());
}

// A desktop whose clipboard text is read off the GUI thread, and is too large.
class LargeClipboardPlatform : public platform::LinuxPlatformService
{
public:
    // Notes the limit it was given and answers TooLarge with an empty text, without looking at the
    // clipboard. The rest of the class is the Linux platform service as it stands.
    QCoro::Task<core::ClipboardTextRead> ReadClipboardText(qint64 maxBytes) override
    {
        asked = maxBytes;
        co_return core::ClipboardTextRead { core::ClipboardTextRead::Status::TooLarge, QString() };
    }
    qint64 asked = 0;
};

TEST(ClipboardPasteTest, ATextTooLargeIsRefusedBeforeItIsReadOnTheGuiThread)
{
    core::SettingsManager::SetDefaults();
    core::TranslationManager::InstallEmptyTranslation();
    LargeClipboardPlatform platform;
    test::CallLog log;
    test::FakeWindowService window { log };
    MainViewModel vm(&platform, &window);
    TooltipHelper::StartTooltipSubscription(&vm);
    // What Qt would read whole on the GUI thread is never looked at.
    QGuiApplication::clipboard()->setText(QStringLiteral("/nowhere/picture.png"));

    test::awaitTask(ClipboardPasteOperations::Paste(&vm));
    // The limit has to reach the platform, as the refusal of a large text is made there and not
    // after the read.
    EXPECT_EQ(platform.asked, core::InputLimits::Base64TextMaxBytes);
    // The message may arrive after Paste has returned, hence the wait.
    EXPECT_TRUE(mervane::test::waitFor([&] { return !vm.ToolTip()->Message().isEmpty(); }, 5000));
    EXPECT_EQ(vm.ToolTip()->Message(), QStringLiteral("UnableToRender"));
    EXPECT_TRUE(vm.ToolTip()->IsCentered());
    // The clipboard belongs to the application and outlives this test, so the text is taken out
    // again.
    QGuiApplication::clipboard()->clear();
}

TEST(FileSearchJumpTest, AWholeNumberJumpsToItsPosition)
{
    struct Case
    {
        const char* text;
        int count;
        std::optional<int> target;
    };
    // The user counts from 1 and the target from 0, so "+2" and " 2 " give 1. Zero goes to the
    // first item, and a number past the end to the last: "3" of 2 gives 1. 4294967295, the largest
    // unsigned 32-bit number, is still brought down to 4, while one more is refused like a
    // negative number or a fraction. With a count of 0 there is no position to jump to.
    const Case cases[] = {
        { "0", 5, 0 },
        { "3", 2, 1 },
        { "+2", 5, 1 },
        { " 2 ", 5, 1 },
        { "4294967295", 5, 4 },
        { "4294967296", 5, std::nullopt },
        { "-0", 5, 0 },
        { "-3", 5, std::nullopt },
        { "1.5", 5, std::nullopt },
        { "abc", 5, std::nullopt },
        { "", 5, std::nullopt },
        { "2", 0, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FileSearchController::jumpTarget(QString::fromLatin1(c.text), c.count), c.target);
    }
}

TEST(DropPlanTest, TheFirstItemOpensHereAndFurtherImagesInNewWindows)
{
    const TempFolder folder;
    const QString dir = folder.makeDir(QStringLiteral("album.jpg"));
    // These files hold just an "x", so their kind can only come from the name.
    const QString image = folder.write(QStringLiteral("a.png"), "x");
    const QString archive = folder.write(QStringLiteral("b.zip"), "x");
    const QString text = folder.write(QStringLiteral("c.txt"), "x");
    // Offers the paths as a list of file links. The data lives until the end of the full
    // expression it is made in, long enough for the plan to read it.
    auto mime = [](const QStringList& paths) {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls.append(QUrl::fromLocalFile(p));
        data->setUrls(urls);
        return data;
    };
    using Kind = DropPlan::Kind;
    // A folder named like an image shows the folder icon while dragged and opens as an image route.
    EXPECT_EQ(DropPlan::forDrag(*mime({ dir })).kind, Kind::Folder);
    EXPECT_EQ(DropPlan::forDrop(*mime({ dir }), false).kind, Kind::Image);
    EXPECT_EQ(DropPlan::forDrop(*mime({ archive }), false).kind, Kind::Archive);
    EXPECT_EQ(DropPlan::forDrop(*mime({ text }), false).kind, Kind::Nothing);

    // The archive opens here, and of the other four only the two mentions of a.png follow. The
    // folder is left out although it is named like an image, so is the text file, and a file
    // listed twice is not merged into one.
    const DropPlan several = DropPlan::forDrop(*mime({ archive, image, dir, text, image }), false);
    EXPECT_EQ(several.first, archive);
    EXPECT_EQ(several.further, (QStringList { image, image }));
    // With true as the second argument the first item still counts, but no further windows are
    // planned.
    EXPECT_TRUE(DropPlan::forDrop(*mime({ archive, image }), true).further.isEmpty());

    QStringList many;
    // After the first item 9999 images remain. The plan stops at MaxFurtherWindows, so that one
    // drop cannot start thousands of windows.
    for (int i = 0; i < 10000; ++i)
        many.append(image);
    EXPECT_EQ(DropPlan::forDrop(*mime(many), false).further.size(), ClipboardFileOperations::MaxFurtherWindows);
}

TEST(DropPlanTest, LinksFromBrowsers)
{
    QMimeData moz;
    // This format holds the link and the page's title as two lines of UTF-16, and only the first
    // line is the target.
    const QString linkText = QStringLiteral("file:///tmp/a%20b.png") + QChar(u'\n') + QStringLiteral("A title");
    // utf16() gives units of two bytes each in the machine's byte order, so the byte count is
    // twice size().
    moz.setData(QStringLiteral("text/x-moz-url"),
        QByteArray(reinterpret_cast<const char*>(linkText.utf16()), linkText.size() * 2));
    // A file link opens as a dropped file would: this one is missing, and said so.
    const DropPlan file = DropPlan::forDrop(moz, false);
    EXPECT_EQ(file.kind, DropPlan::Kind::Missing);
    EXPECT_EQ(file.first, QStringLiteral("/tmp/a b.png"));
    const TempFolder folder;
    const QString there = folder.write(QStringLiteral("c d.png"), "x");
    // Fully encoded, the space in "c d.png" becomes %20, the form the first link has too. The plan
    // has to decode it to find the file.
    const QString thereText = QUrl::fromLocalFile(there).toString(QUrl::FullyEncoded) + QStringLiteral("\nA title");
    QMimeData linked;
    linked.setData(QStringLiteral("text/x-moz-url"),
        QByteArray(reinterpret_cast<const char*>(thereText.utf16()), thereText.size() * 2));
    // The same kind of link, now to a file that exists: the plan's kind changes from Missing to
    // Image.
    EXPECT_EQ(DropPlan::forDrop(linked, false).kind, DropPlan::Kind::Image);
    EXPECT_EQ(DropPlan::forDrop(linked, false).first, there);

    QMimeData web;
    web.setUrls({ QUrl(QStringLiteral("https://127.0.0.1:1/x.png")) });
    // A web link stays a link in the plan and is not turned into a local path.
    EXPECT_EQ(DropPlan::forDrop(web, false).first, QStringLiteral("https://127.0.0.1:1/x.png"));

    QMimeData nothing;
    // Data with neither files, links nor text gives a plan of kind Nothing, not an error.
    nothing.setData(QStringLiteral("application/octet-stream"), "x");
    EXPECT_EQ(DropPlan::forDrag(nothing).kind, DropPlan::Kind::Nothing);
}

} // namespace
} // namespace mervane::ui
