// The tools view model's file commands reach the desktop's and the file operations only through the
// file command service: each command runs its own operation once, on the file its parameter names and
// for the main view model that owns it; the wallpaper commands pass their style; preview mode's gate
// still stands before the service; without a service the commands do nothing.
#include "tests/support/AwaitTask.h"
#include "tests/ui/ViewModels/ViewModelFixture.h"
#include "ui/ViewModels/Services/IFileCommandService.h"
#include "ui/ViewModels/ToolsViewModel.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

using namespace mervane;

namespace {

// Each override passes its name, view model and path to record() and does nothing else, so no file
// or desktop is touched.
class RecordingFileCommands : public ui::IFileCommandService
{
public:
    QCoro::Task<void> OpenWith(ui::MainViewModel* vm, QString path) override { return record("OpenWith", vm, path); }
    QCoro::Task<void> LocateOnDisk(ui::MainViewModel* vm, QString path) override
    {
        return record("LocateOnDisk", vm, path);
    }
    QCoro::Task<void> ShowFileProperties(ui::MainViewModel* vm, QString path) override
    {
        return record("ShowFileProperties", vm, path);
    }
    QCoro::Task<void> RecycleFile(ui::MainViewModel* vm, QString path) override
    {
        return record("RecycleFile", vm, path);
    }
    QCoro::Task<void> CopyFile(ui::MainViewModel* vm, QString path) override { return record("CopyFile", vm, path); }
    QCoro::Task<void> CopyFilePath(ui::MainViewModel* vm, QString path) override
    {
        return record("CopyFilePath", vm, path);
    }
    QCoro::Task<void> CopyBase64(ui::MainViewModel* vm, QString path) override
    {
        return record("CopyBase64", vm, path);
    }
    QCoro::Task<void> Duplicate(ui::MainViewModel* vm, QString path) override { return record("Duplicate", vm, path); }
    QCoro::Task<void> SetAsWallpaper(ui::MainViewModel* vm, QString path, core::WallpaperStyle style) override
    {
        // The style becomes part of the recorded name as a number, so a command that passes the
        // wrong style fails the comparison of the texts.
        return record(QStringLiteral("SetAsWallpaper:%1").arg(static_cast<int>(style)), vm, path);
    }

    // Both lists grow together in record(): entries at the same position belong to the same call,
    // so they have to be cleared together.
    QStringList calls;
    QList<ui::MainViewModel*> owners;

private:
    // The co_return makes this a coroutine. It takes references, some of them to temporaries of
    // the caller, which is fine only because a QCoro task starts at once and this body never
    // waits; with a co_await before their use they could dangle.
    QCoro::Task<void> record(const QString& operation, ui::MainViewModel* vm, const QString& path)
    {
        calls << operation + QLatin1Char(' ') + path;
        owners << vm;
        co_return;
    }
};

struct FileCommandRow
{
    // A pointer to the getter and not to the command, so a row names no particular view model; the
    // loop applies it to the one of the running test.
    core::Command* (ui::ToolsViewModel::*command)() const;
    QString operation;
};

class ToolsFileCommandsTest : public test::ViewModelFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, so that nothing in it can undo the preview mode chosen
        // here.
        ViewModelFixture::SetUp();
        ui::settings::ui().PreviewMode = false;
    }

    // Destroyed before the members of the base class, so the tests that attach it hand the tools
    // view model a null service at the end.
    RecordingFileCommands service;
};

TEST_F(ToolsFileCommandsTest, EachCommandRunsItsOperationOnTheNamedFile)
{
    using T = ui::ToolsViewModel;
    // Builds the name in the same format as the recorder's SetAsWallpaper; the two have to be
    // changed together.
    const auto wallpaper
        = [](core::WallpaperStyle style) { return QStringLiteral("SetAsWallpaper:%1").arg(static_cast<int>(style)); };
    // The plain wallpaper command and the filled one both have to arrive as Fill.
    const FileCommandRow rows[] = {
        { &T::OpenWithCommand, QStringLiteral("OpenWith") },
        { &T::LocateOnDiskCommand, QStringLiteral("LocateOnDisk") },
        { &T::FilePropertiesCommand, QStringLiteral("ShowFileProperties") },
        { &T::RecycleFileCommand, QStringLiteral("RecycleFile") },
        { &T::CopyFileCommand, QStringLiteral("CopyFile") },
        { &T::CopyFilePathCommand, QStringLiteral("CopyFilePath") },
        { &T::CopyBase64Command, QStringLiteral("CopyBase64") },
        { &T::DuplicateFileCommand, QStringLiteral("Duplicate") },
        { &T::SetAsWallpaperCommand, wallpaper(core::WallpaperStyle::Fill) },
        { &T::SetAsWallpaperFilledCommand, wallpaper(core::WallpaperStyle::Fill) },
        { &T::SetAsWallpaperTiledCommand, wallpaper(core::WallpaperStyle::Tile) },
        { &T::SetAsWallpaperStretchedCommand, wallpaper(core::WallpaperStyle::Stretch) },
        { &T::SetAsWallpaperCenteredCommand, wallpaper(core::WallpaperStyle::Center) },
        { &T::SetAsWallpaperFittedCommand, wallpaper(core::WallpaperStyle::Fit) },
    };
    vm->Tools()->setFileCommandService(&service);
    // The space in the name shows that the path arrives whole, neither split nor escaped.
    const QString path = QStringLiteral("/pictures/a b.png");
    for (const FileCommandRow& row : rows) {
        // Cleared for each row, so the comparison below also fails when a command runs its
        // operation twice.
        service.calls.clear();
        service.owners.clear();
        core::Command* command = (vm->Tools()->*row.command)();
        // An ASSERT and not an EXPECT, since the command is dereferenced next.
        ASSERT_NE(command, nullptr) << row.operation.toStdString();
        test::awaitTask(command->executeAsync(path));
        EXPECT_EQ(service.calls, QStringList { row.operation + QLatin1Char(' ') + path })
            << row.operation.toStdString();
        EXPECT_EQ(service.owners, QList<ui::MainViewModel*> { vm.get() }) << row.operation.toStdString();
    }
    vm->Tools()->setFileCommandService(nullptr);
}

TEST_F(ToolsFileCommandsTest, PreviewModeKeepsItsRefusedCommandsFromTheService)
{
    vm->Tools()->setFileCommandService(&service);
    // Switched on after the service is attached: the mode has to be read when a command runs, not
    // when the service is set.
    ui::settings::ui().PreviewMode = true;
    test::awaitTask(vm->Tools()->OpenWithCommand()->executeAsync(QStringLiteral("/pictures/a.png")));
    EXPECT_TRUE(service.calls.isEmpty());
    ui::settings::ui().PreviewMode = false;
    // The same command now gets through, which shows that the mode held it back before and not a
    // service that was not connected.
    test::awaitTask(vm->Tools()->OpenWithCommand()->executeAsync(QStringLiteral("/pictures/a.png")));
    EXPECT_EQ(service.calls, QStringList { QStringLiteral("OpenWith /pictures/a.png") });
    vm->Tools()->setFileCommandService(nullptr);
}

TEST_F(ToolsFileCommandsTest, WithoutAServiceTheFileCommandsDoNothing)
{
    // Attached first and then taken away, so the empty list at the end proves that the old service
    // is really let go.
    vm->Tools()->setFileCommandService(&service);
    vm->Tools()->setFileCommandService(nullptr);
    for (core::Command* command : { vm->Tools()->CopyFileCommand(), vm->Tools()->RecycleFileCommand(),
             vm->Tools()->SetAsWallpaperFittedCommand(), vm->Tools()->OpenWithCommand() }) {
        ASSERT_NE(command, nullptr);
        // Without a service the command must still return a task that finishes, or this wait would
        // not end.
        test::awaitTask(command->executeAsync(QStringLiteral("/pictures/a.png")));
    }
    EXPECT_TRUE(service.calls.isEmpty());
}

} // namespace
