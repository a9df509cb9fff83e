// The plain view models: start values, silent equal writes, the title bar's menu, the navigation,
// sorting and tools commands.
#include "tests/support/AwaitTask.h"
#include "tests/ui/ViewModels/ViewModelFixture.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"

#include <QImage>
#include <QMetaProperty>
#include <QSignalSpy>

using namespace mervane;

namespace {

// Writes each listed property's current value back and expects no change signal.
void expectEqualWritesSilent(QObject* object, const QStringList& names)
{
    // An unknown name gives index -1 and so an invalid property, which the first assertion
    // reports. ASSERT_TRUE returns only from this helper: the names left in this list are skipped,
    // while the calling test goes on with its next list.
    const QMetaObject* meta = object->metaObject();
    for (const QString& name : names) {
        const QMetaProperty property = meta->property(meta->indexOfProperty(qPrintable(name)));
        ASSERT_TRUE(property.isValid()) << name.toStdString();
        QSignalSpy spy(object, property.notifySignal());
        // write() returns false for a property that cannot be written, so each listed property
        // needs a setter as well as a notify signal.
        ASSERT_TRUE(property.write(object, property.read(object))) << name.toStdString();
        EXPECT_EQ(spy.count(), 0) << name.toStdString();
    }
}

// Gives these tests their own suite name; the view model vm and the call log come from the base
// fixture. GoogleTest builds a new fixture object for each test, so changes to vm's members do not
// carry over. The tests act through setters or commands, then compare getters, signal counts or
// the exact list of logged calls.
class ViewModelPropertiesTest : public test::ViewModelFixture
{ };

TEST_F(ViewModelPropertiesTest, FreshCurrentImageModel)
{
    const ui::OrvixerModel& o = *vm->Orvixer();
    // Of the numbers checked here, the scale is the one that starts at 1 instead of 0.
    EXPECT_EQ(o.ScaleX(), 1);
    EXPECT_EQ(o.PixelWidth(), 0);
    EXPECT_EQ(o.ZoomValue(), 0);
    EXPECT_EQ(o.GetIndex(), 0);
    EXPECT_EQ(o.Index(), 0);
    EXPECT_EQ(o.Maximum(), 0);
    EXPECT_EQ(o.AspectRatio(), 0);
    EXPECT_EQ(o.ImageType(), core::ImageType::Invalid);
    EXPECT_FALSE(o.ExifOrientation().has_value());
    // isNull() is stricter than isEmpty(): a title set to "" would fail here, so this tells "never
    // set" from "set to empty".
    EXPECT_TRUE(o.Title().isNull());
    EXPECT_TRUE(o.WindowTitle().isNull());
    EXPECT_FALSE(o.currentFile().has_value());
    EXPECT_FALSE(o.ImageSource().isValid());
    EXPECT_FALSE(o.IsSingleImage());
}

TEST_F(ViewModelPropertiesTest, EqualWritesAreSilent)
{
    // The values written back are those a new model holds, so a setter that signals without
    // comparing fails even for a zero or an empty value.
    expectEqualWritesSilent(vm->Orvixer(),
        { "FilteredFileInfos", "PixelWidth", "PixelHeight", "ImageType", "Format", "RotationAngle", "ZoomValue",
            "ImageWidth", "ImageHeight", "SecondaryImageWidth", "IsShowingSideBySide", "ScrollViewerWidth",
            "ScrollViewerHeight", "GalleryWidth", "AspectRatio", "ExifOrientation", "ScaleX", "Title", "TitleTooltip",
            "WindowTitle", "Index", "Maximum", "GetIndex", "IsSingleImage", "ShouldCropBeEnabled",
            "ShouldOptimizeImageBeEnabled" });
    expectEqualWritesSilent(vm->MainWindow(),
        { "ImageBackground", "RightControlOffSetMargin", "BottomCornerRadius", "BackgroundChoice", "WindowMinWidth",
            "TitlebarHeight", "SizeToContent", "ToggleScrollBarVisibility", "CanResize", "CurrentView",
            "IsFileMenuVisible", "IsZoomPreviewerVisible", "IsFullscreen", "IsUIShown", "IsPreviewMode",
            "ChangeCtrlZoomImage", "IsNextButtonClicked", "IsCloseDialogOpen" });
    expectEqualWritesSilent(vm->HoverbarViewModel(), { "IsHoverbarVisible", "MaxWidth", "IsNextButtonClicked" });
    expectEqualWritesSilent(vm->GlobalSettings(), { "IsTopMost", "IsLooping", "ShowSetAsWallpaper" });
    expectEqualWritesSilent(vm->Gallery(), { "GalleryMode", "IsBottomGalleryShown", "GalleryViewHeight" });
    expectEqualWritesSilent(vm->Sorting(), { "SortOrder", "IsAscending" });
    expectEqualWritesSilent(vm.get(), { "ToolTip", "ImageViewer", "Exif" });
    // The first 90 is set before the spy exists and is not counted. Of the next two writes, 90
    // equals the current angle and stays silent, and 180 signals, which makes the count 1.
    vm->Orvixer()->setRotationAngle(90);
    QSignalSpy rotation(vm->Orvixer(), &ui::OrvixerModel::RotationAngleChanged);
    vm->Orvixer()->setRotationAngle(90);
    vm->Orvixer()->setRotationAngle(180);
    EXPECT_EQ(rotation.count(), 1);
}

TEST_F(ViewModelPropertiesTest, FileAndPictureNotifyOnEveryNewValue)
{
    ui::OrvixerModel* o = vm->Orvixer();
    QSignalSpy file(o, &ui::OrvixerModel::FileInfoChanged);
    QSignalSpy source(o, &ui::OrvixerModel::ImageSourceChanged);
    // Both start out empty, so writing an empty file and an invalid variant changes nothing and
    // must not signal.
    o->setFileInfo(QFileInfo());
    o->setImageSource(QVariant());
    EXPECT_EQ(file.count(), 0);
    EXPECT_EQ(source.count(), 0);
    o->setFileInfo(QFileInfo(QStringLiteral("/a/b.png")));
    o->setFileInfo(QFileInfo(QStringLiteral("/a/b.png"))); // a new record of the same file
    // Two signals for one path show that the setter does not treat a second record with an equal
    // path as an equal write, unlike the properties in the test above.
    EXPECT_EQ(file.count(), 2);
    const QImage image(4, 4, QImage::Format_RGB32);
    o->setImageSource(image);
    EXPECT_EQ(source.count(), 1);
    // currentFile() is an optional without a value on a new model; it can be dereferenced here
    // because a file was set above.
    EXPECT_EQ(o->currentFile()->filePath(), QStringLiteral("/a/b.png"));
}

TEST_F(ViewModelPropertiesTest, ImageSourceOfAModel)
{
    core::ImageModel svg;
    svg.Type = core::ImageType::Svg;
    svg.SvgDocument = QStringLiteral("<svg/>");
    // The variant's content depends on the image type: the document text for Svg, a QImage for
    // Bitmap, and an invalid variant for a default model.
    EXPECT_EQ(ui::OrvixerModel::imageSourceOf(svg).toString(), QStringLiteral("<svg/>"));
    core::ImageModel bitmap;
    bitmap.Type = core::ImageType::Bitmap;
    bitmap.Image = QImage(3, 2, QImage::Format_ARGB32);
    // A variant of some other type would convert to a null image of size 0 x 0, so the size also
    // proves that a QImage was stored.
    EXPECT_EQ(ui::OrvixerModel::imageSourceOf(bitmap).value<QImage>().size(), QSize(3, 2));
    EXPECT_FALSE(ui::OrvixerModel::imageSourceOf(core::ImageModel {}).isValid());
}

TEST_F(ViewModelPropertiesTest, TitleBarMenu)
{
    // Nothing in this test deletes the title bar, so its lifetime rests on the view model passed
    // to the constructor. The root is set in a separate call.
    auto* titlebar = new ui::TopTitlebarViewModel(vm.get());
    titlebar->setRoot(vm.get());
    QSignalSpy visible(titlebar, &ui::TopTitlebarViewModel::IsMainMenuVisibleChanged);
    QSignalSpy buttons(titlebar, &ui::TopTitlebarViewModel::IsMenuButtonVisibleChanged);
    // Closing a menu that is not open must leave both flags unsignalled, or the counts below would
    // be off.
    titlebar->CloseMenu();
    EXPECT_EQ(visible.count(), 0);
    EXPECT_EQ(buttons.count(), 0);

    // The second open finds the menu already visible: IsMainMenuVisible signals once for the two
    // calls, yet the enabled state is determined again each time, hence 2 log entries.
    titlebar->OpenMenuCommand()->execute();
    titlebar->OpenMenuCommand()->execute();
    EXPECT_TRUE(titlebar->IsMainMenuVisible());
    EXPECT_FALSE(titlebar->IsEditableTitlebarVisible());
    EXPECT_FALSE(titlebar->IsGalleryButtonVisible());
    EXPECT_FALSE(titlebar->IsMenuButtonVisible());
    EXPECT_TRUE(titlebar->IsBtnPanelVisible());
    EXPECT_EQ(visible.count(), 1);
    EXPECT_EQ(log.count(QStringLiteral("DetermineIfShouldBeEnabled")), 2);

    // Closing reverses what opening did to the menu button, which is hidden while the menu shows.
    titlebar->CloseMenu();
    EXPECT_FALSE(titlebar->IsMainMenuVisible());
    EXPECT_TRUE(titlebar->IsMenuButtonVisible());
}

TEST_F(ViewModelPropertiesTest, OptimiseEntryFollowsTheShownFile)
{
    auto* titlebar = new ui::TopTitlebarViewModel(vm.get());
    titlebar->setRoot(vm.get());
    // The upper-case JPG row shows that the extension is matched without regard to case; the empty
    // path stands for no file at all.
    const std::pair<QString, bool> rows[]
        = { { QStringLiteral("/p/a.webp"), false }, { QStringLiteral("/p/A.JPG"), true }, { QString(), false } };
    for (const auto& [path, enabled] : rows) {
        // The flag is first set to the opposite of the expected result, so a value left unchanged
        // cannot pass. For A.JPG it goes in as false and must come out true.
        vm->Orvixer()->setShouldOptimizeImageBeEnabled(!enabled);
        vm->Orvixer()->setFileInfo(path.isEmpty() ? QFileInfo() : QFileInfo(path));
        // The file has to be set before the menu opens, because opening is what brings the entry
        // up to date with it.
        titlebar->OpenMenu();
        EXPECT_EQ(vm->Orvixer()->ShouldOptimizeImageBeEnabled(), enabled) << path.toStdString();
    }
}

TEST_F(ViewModelPropertiesTest, WithoutARootTheMenuStillOpens)
{
    // No setRoot() call here: the menu flag must still change, and the step that logs
    // DetermineIfShouldBeEnabled in the tests above must be left out.
    ui::TopTitlebarViewModel titlebar;
    titlebar.OpenMenu();
    EXPECT_TRUE(titlebar.IsMainMenuVisible());
    EXPECT_TRUE(log.calls.isEmpty());
}

TEST_F(ViewModelPropertiesTest, FiveQuickNextPressesRunInOrder)
{
    core::Command* next = vm->Navigation()->NextCommand();
    // These four runs are started without waiting for them, so they are still pending or running
    // when the fifth is requested.
    for (int i = 0; i < 4; ++i)
        next->execute();
    // Waiting for the last run is enough, because the runs are queued and the fifth cannot finish
    // before the other four.
    test::awaitTask(next->executeAsync());
    QStringList expected;
    // Each start must be followed by its own end: "#1 start", "#1 end", "#2 start" and so on.
    // Overlapping runs would log "#2 start" before "#1 end", and dropped presses would leave the
    // list short.
    for (int i = 1; i <= 5; ++i)
        expected << QStringLiteral("Iterate(1) #%1 start").arg(i) << QStringLiteral("Iterate(1) #%1 end").arg(i);
    EXPECT_EQ(log.calls, expected);
    EXPECT_FALSE(next->IsExecuting());
}

TEST_F(ViewModelPropertiesTest, NavigationCommandsPassTheirArguments)
{
    ui::NavigationViewModel* n = vm->Navigation();
    // For folders and archives 1 means next and 0 previous; for first or last, 1 means last.
    // NavigateIncrements takes forward, ten and hundred flags, so Prev100 is (0,0,1).
    const std::pair<core::Command*, QString> rows[] = {
        { n->ReloadCommand(), "ReloadAsync" },
        { n->NextFolderCommand(), "NavigateBetweenDirectories(1)" },
        { n->PreviousFolderCommand(), "NavigateBetweenDirectories(0)" },
        { n->NextArchiveCommand(), "NavigateBetweenArchives(1)" },
        { n->PreviousArchiveCommand(), "NavigateBetweenArchives(0)" },
        { n->FirstCommand(), "NavigateFirstOrLast(0)" },
        { n->LastCommand(), "NavigateFirstOrLast(1)" },
        { n->Skip10Command(), "NavigateIncrements(1,1,0)" },
        { n->Skip100Command(), "NavigateIncrements(1,0,1)" },
        { n->Prev10Command(), "NavigateIncrements(0,1,0)" },
        { n->Prev100Command(), "NavigateIncrements(0,0,1)" },
    };
    for (const auto& [command, call] : rows) {
        // Clearing before each row lets the comparison with a one-entry list prove that the
        // command made exactly one call.
        log.calls.clear();
        test::awaitTask(command->executeAsync());
        EXPECT_EQ(log.calls, QStringList { call });
    }
    log.calls.clear();
    test::awaitTask(n->LoadFileFromStringCommand()->executeAsync(QStringLiteral("/p/x.png")));
    // An empty string is not filtered out by the command; it reaches the loader as an empty path.
    test::awaitTask(n->LoadFileFromStringCommand()->executeAsync(QString()));
    EXPECT_EQ(log.calls, (QStringList { "LoadPicFromFile(/p/x.png)", "LoadPicFromFile()" }));
}

TEST_F(ViewModelPropertiesTest, SlideshowParameter)
{
    // An empty second value means that no slideshow may start. Blanks around the number and a plus
    // sign are accepted, and 0 and -1 are passed on unchanged. 99999999999 exceeds the largest
    // 32-bit int, 2147483647, and counts as not a number.
    const std::pair<QVariant, QString> rows[] = {
        { QStringLiteral("abc"), QString() },
        { QStringLiteral(""), QString() },
        { QVariant(), QString() },
        { QStringLiteral(" 5000 "), "StartSlideshow(5000)" },
        { QStringLiteral("+2000"), "StartSlideshow(2000)" },
        { QStringLiteral("0"), "StartSlideshow(0)" },
        { QStringLiteral("-1"), "StartSlideshow(-1)" },
        { QStringLiteral("99999999999"), QString() },
    };
    for (const auto& [parameter, call] : rows) {
        log.calls.clear();
        test::awaitTask(vm->Tools()->StartSlideShowTask()->executeAsync(parameter));
        EXPECT_EQ(log.calls, call.isEmpty() ? QStringList {} : QStringList { call })
            << parameter.toString().toStdString();
    }
}

TEST_F(ViewModelPropertiesTest, TableCommandsExistOnlyForTheTablesEntries)
{
    ui::ToolsViewModel* tools = vm->Tools();
    // Without a table the accessor returns null, so callers must check it before executing.
    EXPECT_EQ(tools->ZoomInCommand(), nullptr);
    test::FakeCommandTable table(log, { "ZoomIn", "Save", "SortFilesByName", "SortFilesAscending", "Paste" });
    vm->setCommandTable(&table);
    // The same tools object now returns a command, so the earlier null was not kept. ASSERT is
    // used because the pointer is dereferenced further down.
    ASSERT_NE(tools->ZoomInCommand(), nullptr);
    EXPECT_EQ(tools->ZoomOutCommand(), nullptr);
    EXPECT_EQ(tools->CropCommand(), nullptr);
    ASSERT_NE(vm->Sorting()->SortFilesByNameCommand(), nullptr);
    EXPECT_EQ(vm->Sorting()->SortFilesDescendingCommand(), nullptr);
    // Commands whose operations the program does not have are absent; the desktop's operations on a
    // file and the annotation editor's openers exist whatever the table holds.
    EXPECT_EQ(tools->PrintCommand(), nullptr);
    for (core::Command* present : { tools->OpenMosaicEditorCommand(), tools->OpenMosaicBrushCommand(),
             tools->OpenAnnotationEditorCommand(), tools->OpenWithCommand(), tools->LocateOnDiskCommand(),
             tools->FilePropertiesCommand(), tools->SetAsWallpaperCommand(), tools->SetAsWallpaperFilledCommand(),
             tools->RecycleFileCommand(), tools->CopyFileCommand(), tools->CopyFilePathCommand(),
             tools->CopyBase64Command(), tools->DuplicateFileCommand(), tools->EnterEditingModeCommand() })
        EXPECT_NE(present, nullptr);

    // Preview mode must be off here, since it would refuse the save and the sort, as the next test
    // shows.
    ui::settings::ui().PreviewMode = false;
    test::awaitTask(tools->ZoomInCommand()->executeAsync());
    // The accessor's name differs from the table's entry: SaveFileCommand runs "Save". The
    // parameter leaves no trace in the log.
    test::awaitTask(tools->SaveFileCommand()->executeAsync(QStringLiteral("ignored")));
    test::awaitTask(vm->Sorting()->SortFilesByNameCommand()->executeAsync());
    EXPECT_EQ(log.calls, (QStringList { "ZoomIn", "Save", "SortFilesByName" }));
}

TEST_F(ViewModelPropertiesTest, PreviewModeRefusesBlockedCommandsFromButtonsToo)
{
    test::FakeCommandTable table(log, { "ZoomIn", "Save", "SortFilesByName", "Paste" });
    vm->setCommandTable(&table);
    ui::settings::ui().PreviewMode = true;
    // Save, paste, sorting and side by side are refused; zooming in still runs, which also proves
    // that the table is connected and logging.
    test::awaitTask(vm->Tools()->SaveFileCommand()->executeAsync());
    test::awaitTask(vm->Tools()->PasteCommand()->executeAsync());
    test::awaitTask(vm->Sorting()->SortFilesByNameCommand()->executeAsync());
    test::awaitTask(vm->Tools()->ShowSideBySideCommand()->executeAsync());
    test::awaitTask(vm->Tools()->ZoomInCommand()->executeAsync());
    EXPECT_EQ(log.calls, QStringList { QStringLiteral("ZoomIn") });
    // Side by side has no entry in this table, so its refusal shows in the setting, not in the
    // log. The check relies on the setting being false at the start.
    EXPECT_FALSE(ui::settings::imageScaling().ShowImageSideBySide);
}

TEST_F(ViewModelPropertiesTest, ToggleCommandsRunTheInterfaceLogic)
{
    // The toggle has to work while preview mode is on, or there would be no way to leave it with
    // this command. It also turns the mode off before the other toggles run.
    ui::settings::ui().PreviewMode = true;
    test::awaitTask(vm->Tools()->TogglePreviewModeCommand()->executeAsync());
    EXPECT_FALSE(ui::settings::ui().PreviewMode);
    const bool looping = ui::settings::ui().Looping;
    test::awaitTask(vm->Tools()->ToggleLoopingCommand()->executeAsync());
    EXPECT_EQ(ui::settings::ui().Looping, !looping);
    const bool stretched = ui::settings::imageScaling().StretchImage;
    // Unlike its neighbours, StretchedCommand() starts the work itself and returns the task, so
    // there is no executeAsync() call.
    test::awaitTask(vm->Tools()->StretchedCommand());
    EXPECT_EQ(ui::settings::imageScaling().StretchImage, !stretched);
}

TEST_F(ViewModelPropertiesTest, ToolsWithoutARootDoNothing)
{
    // Without a root the commands still exist and their tasks complete, but neither the settings
    // nor the log may change.
    ui::ToolsViewModel tools;
    const bool looping = ui::settings::ui().Looping;
    test::awaitTask(tools.ToggleLoopingCommand()->executeAsync());
    test::awaitTask(tools.StartSlideShowTask()->executeAsync(QStringLiteral("5000")));
    EXPECT_EQ(ui::settings::ui().Looping, looping);
    EXPECT_TRUE(log.calls.isEmpty());
}

TEST_F(ViewModelPropertiesTest, TooltipMessageWritesDurationAndPlacementFirst)
{
    ui::ToolTipViewModel* tip = ui::TooltipHelper::StartTooltipSubscription(vm.get());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(vm->ToolTip(), tip);
    EXPECT_EQ(tip->DisplayDuration(), 2500);
    // Subscribing again returns the existing tooltip model, so repeated calls are harmless.
    EXPECT_EQ(ui::TooltipHelper::StartTooltipSubscription(vm.get()), tip);
    QStringList order;
    QObject::connect(tip, &ui::ToolTipViewModel::DisplayDurationChanged, [&] { order << "duration"; });
    QObject::connect(tip, &ui::ToolTipViewModel::IsCenteredChanged, [&] { order << "centered"; });
    // The handler checks the other two values at the moment the message changes: whatever reacts
    // to the message must already find the new duration and placement.
    const QMetaObject::Connection check = QObject::connect(tip, &ui::ToolTipViewModel::MessageChanged, [&] {
        order << "message";
        EXPECT_TRUE(tip->IsCentered());
        EXPECT_EQ(tip->DisplayDuration(), 1200);
    });
    // All three values differ from the current ones (the duration goes from 2500 to 1200), so each
    // signals once and the order can be recorded.
    ui::TooltipHelper::ShowTooltipMessage(vm.get(), QStringLiteral("Saved"), true, 1200);
    EXPECT_EQ(order, (QStringList { "duration", "centered", "message" }));
    // The next message has another duration, so the handler's check for 1200 would fail if it
    // stayed connected.
    QObject::disconnect(check);
    ui::TooltipHelper::ShowTooltipMessage(vm.get(), QStringLiteral("Other"), true);
    // Leaving out the duration gives 500, neither the model's initial 2500 nor the 1200 of the
    // previous message.
    EXPECT_EQ(tip->DisplayDuration(), 500);
}

} // namespace
