// Titles and sizes as the display service applies them to the view models, with a stand-in
// navigation.
#include "core/Config/SettingsManager.h"
#include "core/Localization/TranslationManager.h"
#include "core/Localization/TranslationViewModel.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"
#include "ui/ImageViewing/IDisplayNavigation.h"
#include "ui/ImageViewing/ImageDisplayService.h"
#include "ui/ImageViewing/TitleManager.h"
#include "ui/ImageViewing/WindowResizing.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/HoverbarViewModel.h"
#include "ui/ViewModels/InterfaceState/ScreenHelper.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/ToolTipViewModel.h"

#include <QCoreApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using namespace mervane;

namespace {

class FakeNavigation : public ui::IDisplayNavigation
{
public:
    bool HasFolderList() const override { return hasFolderList; }
    QList<QFileInfo> fileList() const override { return files; }
    int currentIndex() const override { return current; }
    int nextIndex() const override { return files.isEmpty() ? -1 : (current + 1) % int(files.size()); }
    std::optional<QFileInfo> nextFile() const override
    {
        if (files.isEmpty())
            return std::nullopt;
        return files.at(nextIndex());
    }
    core::PreLoadValuePtr currentPreLoadValue() const override { return currentEntry; }
    core::PreLoadValuePtr nextPreLoadValue() const override { return nextEntry; }
    std::optional<core::TiffPageNumber> tiffPage() const override { return page; }

    bool hasFolderList = true;
    QList<QFileInfo> files;
    int current = 0;
    core::PreLoadValuePtr currentEntry;
    core::PreLoadValuePtr nextEntry;
    std::optional<core::TiffPageNumber> page;
};

class DisplayServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::SettingsManager::SetDefaults();
        ui::settings::ui().PreviewMode = false;
        ui::settings::window().AutoFit = false;
        screenBefore = ui::ScreenHelper::screenSize();
        ui::ScreenSize screen = ui::ScreenSize::fallback();
        screen.Scaling = 1;
        ui::ScreenHelper::setScreenSize(screen);
        const QString language = folder.write(QStringLiteral("en.json"),
            R"({"File":"file","Files":"files","Loading":"Loading...","Base64Image":"Base64 image",
                "ClipboardImage":"Clipboard image","UnableToRender":"Unable to render",
                "UnsupportedFile":"Not supported"})");
        core::TranslationManager::InstallEmptyTranslation();
        test::awaitTask(core::TranslationManager::LoadLanguageFromFileAsync(language));

        for (const char* name : { "a.jpg", "b.jpg", "c.jpg" })
            navigation.files.append(QFileInfo(folder.write(QString::fromLatin1(name), QByteArray(1024, 'x'))));
        navigation.current = 1;
        service.setNavigation(&navigation);
        vm.setImageDisplayService(&service);
        service.setContainerSize(QSizeF(1000, 800));
    }

    void TearDown() override
    {
        core::TranslationManager::InstallEmptyTranslation();
        ui::ScreenHelper::setScreenSize(screenBefore);
    }

    void showCurrent(int width, int height)
    {
        ui::OrvixerModel* orvixer = vm.Orvixer();
        orvixer->setFileInfo(navigation.files.at(navigation.current));
        orvixer->setPixelWidth(width);
        orvixer->setPixelHeight(height);
        orvixer->setZoomValue(100);
    }

    test::TempFolder folder;
    ui::MainViewModel vm { nullptr, nullptr };
    ui::ImageDisplayService service { &vm };
    FakeNavigation navigation;
    // The process's screen record before the test, given back after it.
    ui::ScreenSize screenBefore;
};

} // namespace

TEST_F(DisplayServiceTest, FolderTitleOfTheCurrentImage)
{
    showCurrent(4000, 3000);
    ui::TitleManager::SetTitle(&vm);
    EXPECT_EQ(vm.Orvixer()->Title(), QStringLiteral("b.jpg 2/3 files (4000 x 3000, 4:3) 1 KB"));
    EXPECT_EQ(vm.Orvixer()->WindowTitle(), QStringLiteral("b.jpg 2/3 files (4000 x 3000, 4:3) 1 KB - Mervane"));
    EXPECT_TRUE(vm.Orvixer()->TitleTooltip().startsWith(navigation.files.at(1).absoluteFilePath()));

    vm.Orvixer()->setZoomValue(99.9);
    ui::TitleManager::SetTitle(&vm);
    EXPECT_TRUE(vm.Orvixer()->Title().endsWith(QStringLiteral(", 99%")));
}

TEST_F(DisplayServiceTest, OneFileFolder)
{
    navigation.files = { navigation.files.first() };
    navigation.current = 0;
    showCurrent(10, 10);
    ui::TitleManager::SetTitle(&vm);
    EXPECT_TRUE(vm.Orvixer()->Title().contains(QStringLiteral(" 1/1 file ("))) << qPrintable(vm.Orvixer()->Title());
}

TEST_F(DisplayServiceTest, TiffPageTitle)
{
    showCurrent(2480, 3508);
    navigation.page = core::TiffPageNumber { 1, 7 };
    ui::TitleManager::SetTitle(&vm);
    EXPECT_TRUE(vm.Orvixer()->Title().startsWith(QStringLiteral("b.jpg [2/7] 2/3 files")))
        << qPrintable(vm.Orvixer()->Title());
}

TEST_F(DisplayServiceTest, ImagesWithoutAFolderKeepTheirLabel)
{
    navigation.hasFolderList = false;
    vm.Orvixer()->setPixelWidth(800);
    vm.Orvixer()->setPixelHeight(600);
    vm.Orvixer()->setWindowTitle(QStringLiteral("https://example.org/a.png - Mervane"));
    vm.Orvixer()->setZoomValue(150);
    ui::TitleManager::SetTitle(&vm);
    EXPECT_EQ(vm.Orvixer()->Title(), QStringLiteral("https://example.org/a.png (800 x 600, 4:3) , 150%"));

    vm.Orvixer()->setWindowTitle(QStringLiteral("Base64 image (800 x 600, 4:3)  - Mervane"));
    ui::TitleManager::SetTitle(&vm);
    EXPECT_TRUE(vm.Orvixer()->Title().startsWith(QStringLiteral("Base64 image (")))
        << qPrintable(vm.Orvixer()->Title());
    vm.Orvixer()->setWindowTitle(QStringLiteral("Clipboard image (800 x 600, 4:3)  - Mervane"));
    ui::TitleManager::SetTitle(&vm);
    EXPECT_TRUE(vm.Orvixer()->Title().startsWith(QStringLiteral("Clipboard image (")))
        << qPrintable(vm.Orvixer()->Title());

    // A file shown while its folder is still being listed goes by its name.
    vm.Orvixer()->setFileInfo(QFileInfo(QStringLiteral("/pictures/holiday.jpg")));
    vm.Orvixer()->setWindowTitle(QString());
    ui::TitleManager::SetTitle(&vm);
    EXPECT_TRUE(vm.Orvixer()->Title().startsWith(QStringLiteral("holiday.jpg (800 x 600, 4:3)")))
        << qPrintable(vm.Orvixer()->Title());
}

// A file its folder's list does not hold (a name the listing skips, as one without an extension):
// the single-image title under its own name, not an empty one; the tooltip equals the title.
TEST_F(DisplayServiceTest, AFileTheFolderListDoesNotHoldHasTheSingleImageTitle)
{
    for (const char* name : { "picture", "-reverse" }) {
        const QFileInfo unlisted(folder.write(QString::fromLatin1(name), QByteArray(10, 'x')));
        navigation.current = -1;
        vm.Orvixer()->setFileInfo(unlisted);
        vm.Orvixer()->setPixelWidth(1200);
        vm.Orvixer()->setPixelHeight(800);
        vm.Orvixer()->setZoomValue(150);
        vm.Orvixer()->setWindowTitle(QString());
        ui::TitleManager::SetTitle(&vm);
        EXPECT_EQ(vm.Orvixer()->Title(), QString::fromLatin1(name) + QStringLiteral(" (1200 x 800, 3:2) , 150%"));
        EXPECT_EQ(vm.Orvixer()->WindowTitle(), vm.Orvixer()->Title() + QStringLiteral(" - Mervane"));
        EXPECT_EQ(vm.Orvixer()->TitleTooltip(), vm.Orvixer()->Title());
    }
}

TEST_F(DisplayServiceTest, SideBySideTitleUsesTheNextPreloadedSize)
{
    ui::settings::imageScaling().ShowImageSideBySide = true;
    showCurrent(400, 300);
    auto next = std::make_shared<core::ImageModel>();
    next->FileInfo = navigation.files.at(2);
    next->PixelWidth = 1920;
    next->PixelHeight = 1080;
    navigation.nextEntry = std::make_shared<core::PreLoadValue>(next);
    ui::TitleManager::SetTitle(&vm);
    EXPECT_EQ(vm.Orvixer()->Title(),
        QString::fromUtf8(
            "b.jpg 2/3 files (400 x 300, 4:3) 1 KB \u21DC || \u21DD  c.jpg 3/3 files (1920 x 1080, 16:9) 1 KB"));
}

TEST_F(DisplayServiceTest, SideBySideTitleReadsTheNextHeaderOnceAcrossZoomSteps)
{
    ui::settings::imageScaling().ShowImageSideBySide = true;
    const QString path = folder.path() + QStringLiteral("/c.png");
    QImage next(64, 32, QImage::Format_RGB32);
    next.fill(Qt::blue);
    ASSERT_TRUE(next.save(path, "PNG"));
    navigation.files[2] = QFileInfo(path);
    showCurrent(400, 300);
    ui::TitleManager::SetTitle(&vm);
    ASSERT_TRUE(vm.Orvixer()->Title().contains(QStringLiteral("c.png 3/3 files (64 x 32, 2:1)")))
        << qPrintable(vm.Orvixer()->Title());

    // The file's bytes change behind its unchanged time: a zoom step reads nothing again.
    QFile file(path);
    const qint64 length = file.size();
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QDateTime modified = file.fileTime(QFileDevice::FileModificationTime);
    file.write(QByteArray(length, 'x'));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
    vm.Orvixer()->setZoomValue(150);
    ui::TitleManager::SetTitle(&vm);
    EXPECT_TRUE(vm.Orvixer()->Title().contains(QStringLiteral("c.png 3/3 files (64 x 32, 2:1)")))
        << qPrintable(vm.Orvixer()->Title());
    EXPECT_TRUE(vm.Orvixer()->Title().contains(QStringLiteral(", 150%"))) << qPrintable(vm.Orvixer()->Title());
}

TEST_F(DisplayServiceTest, ModelWithoutAFileGivesUnableToRender)
{
    ui::TitleManager::SetTiffTitle(&vm, { 0, 2 }, 1, 1, 5, std::nullopt);
    EXPECT_EQ(vm.Orvixer()->Title(), QString());
    EXPECT_FALSE(ui::TitleManager::ValidateImageModel(&vm, std::make_shared<core::ImageModel>()));
    EXPECT_EQ(vm.Orvixer()->WindowTitle(), QStringLiteral("Unable to render"));
}

TEST_F(DisplayServiceTest, StaleTitlesNeverReplaceNewerOnes)
{
    showCurrent(10, 10);
    // A worker asks for the folder title first; before its turn comes the GUI thread shows loading.
    std::thread worker([this] { ui::TitleManager::SetTitle(&vm); });
    worker.join();
    ui::TitleManager::SetLoadingTitle(&vm);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(vm.Orvixer()->Title(), QStringLiteral("Loading..."));

    // A request from a worker that is the newest is carried out on the GUI thread.
    std::thread later([this] { ui::TitleManager::SetNoImageTitle(&vm); });
    later.join();
    EXPECT_EQ(vm.Orvixer()->Title(), QStringLiteral("Loading..."));
    QCoreApplication::processEvents();
    EXPECT_EQ(vm.Orvixer()->WindowTitle(), QStringLiteral(" - Mervane"));
}

TEST_F(DisplayServiceTest, SetSizeWritesTheViewModels)
{
    showCurrent(2000, 1000);
    ui::WindowResizing::SetSize(&vm);
    EXPECT_EQ(vm.Orvixer()->ImageWidth(), 1000);
    EXPECT_EQ(vm.Orvixer()->ImageHeight(), 500);
    EXPECT_EQ(vm.Orvixer()->AspectRatio(), 0.5);
    EXPECT_TRUE(std::isnan(vm.Orvixer()->ScrollViewerWidth()));
    EXPECT_TRUE(std::isnan(vm.Orvixer()->GalleryWidth()));
    EXPECT_EQ(vm.MainWindow()->TitleMaxWidth(), 1000);

    // The preload entry's size comes first.
    auto model = std::make_shared<core::ImageModel>();
    model->PixelWidth = 500;
    model->PixelHeight = 500;
    navigation.currentEntry = std::make_shared<core::PreLoadValue>(model);
    ui::WindowResizing::SetSize(&vm);
    EXPECT_EQ(vm.Orvixer()->ImageWidth(), 500);
}

TEST_F(DisplayServiceTest, SizeOfThePictureOnShowNotOfAPreviousListsEntry)
{
    // Another folder's picture is on show (a folder change, an archive, a file handed over) while the
    // list's current entry is still the previous picture's.
    auto previous = std::make_shared<core::ImageModel>();
    previous->FileInfo = navigation.files.at(1);
    previous->PixelWidth = 1200;
    previous->PixelHeight = 800;
    navigation.currentEntry = std::make_shared<core::PreLoadValue>(previous);
    const QFileInfo elsewhere(folder.write(QStringLiteral("b10.jpg"), QByteArray(16, 'x')));
    ui::OrvixerModel* orvixer = vm.Orvixer();
    orvixer->setFileInfo(elsewhere);
    orvixer->setPixelWidth(600);
    orvixer->setPixelHeight(900);
    ui::WindowResizing::SetSize(&vm);
    EXPECT_NEAR(vm.Orvixer()->ImageWidth() / vm.Orvixer()->ImageHeight(), 600.0 / 900, 1e-9);

    // The same through the display service, which is handed the shown picture's size.
    orvixer->setImageWidth(0);
    service.SetSizeOf(600, 900);
    EXPECT_NEAR(vm.Orvixer()->ImageWidth() / vm.Orvixer()->ImageHeight(), 600.0 / 900, 1e-9);

    // The entry of the picture on show still counts first.
    orvixer->setFileInfo(navigation.files.at(1));
    ui::WindowResizing::SetSize(&vm);
    EXPECT_NEAR(vm.Orvixer()->ImageWidth() / vm.Orvixer()->ImageHeight(), 1200.0 / 800, 1e-9);
}

TEST_F(DisplayServiceTest, AWindowSizedByHandLaysThePictureOutWhenItsViewGetsItsSize)
{
    // The first picture is sized before the view is laid out (no room yet): the picture is laid out
    // again once the view has its size, not only at the next step or resize.
    service.setContainerSize(QSizeF());
    showCurrent(120, 90);
    service.SetSizeOf(120, 90);
    service.setContainerSize(QSizeF(900, 640));
    for (int i = 0; i < 5 && vm.Orvixer()->ImageWidth() != 120; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(vm.Orvixer()->ImageWidth(), 120);
    EXPECT_EQ(vm.Orvixer()->ImageHeight(), 90);

    // A large picture fits the room the view has.
    showCurrent(4000, 300);
    service.setContainerSize(QSizeF(898, 640));
    for (int i = 0; i < 5 && vm.Orvixer()->ImageWidth() != 898; ++i)
        QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(vm.Orvixer()->ImageWidth(), 898);

    // An auto-fitted window makes its room from the picture: a new view size changes nothing.
    ui::settings::window().AutoFit = true;
    vm.Orvixer()->setImageWidth(-1);
    service.setContainerSize(QSizeF(700, 500));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(vm.Orvixer()->ImageWidth(), -1);
}

TEST_F(DisplayServiceTest, AScrollViewerSizedBeforeItsRoomIsSizedAgainOnceTheViewHasIt)
{
    // Scroll mode in an auto-fitted window: the scroll viewer takes the view's height. The first
    // picture is sized while the view is not laid out yet (the bars leave it less than nothing).
    ui::settings::window().AutoFit = true;
    ui::settings::zoom().ScrollEnabled = true;
    service.setContainerSize(QSizeF(0, -60));
    showCurrent(800, 3000);
    service.SetSizeOf(800, 3000);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(vm.Orvixer()->ScrollViewerHeight() > 0);

    service.setContainerSize(QSizeF(503, 1020));
    for (int i = 0; i < 5 && !(vm.Orvixer()->ScrollViewerHeight() > 0); ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(vm.Orvixer()->ScrollViewerHeight(), 1020);
    EXPECT_GT(vm.Orvixer()->ImageHeight(), 0);

    // Once it has a height the fitted window keeps making its room from the picture.
    vm.Orvixer()->setImageWidth(-1);
    service.setContainerSize(QSizeF(503, 900));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(vm.Orvixer()->ImageWidth(), -1);
    EXPECT_EQ(vm.Orvixer()->ScrollViewerHeight(), 1020);
}

TEST_F(DisplayServiceTest, TitlesFollowTheLanguageThatArrivesAfterThem)
{
    core::TranslationManager::InstallEmptyTranslation();
    vm.Translation()->setFiles(QString());
    showCurrent(1600, 1000);
    ui::TitleManager::SetTitle(&vm);
    EXPECT_FALSE(vm.Orvixer()->Title().contains(QStringLiteral("files"))) << qPrintable(vm.Orvixer()->Title());
    const QString language = folder.write(QStringLiteral("late.json"), R"({"File":"file","Files":"files"})");
    test::awaitTask(core::TranslationManager::LoadLanguageFromFileAsync(language));
    vm.Translation()->setFiles(QStringLiteral("files"));
    for (int i = 0; i < 5 && !vm.Orvixer()->Title().contains(QStringLiteral(" files ")); ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(vm.Orvixer()->Title(), QStringLiteral("b.jpg 2/3 files (1600 x 1000, 8:5) 1 KB"));
}

TEST_F(DisplayServiceTest, AFileWithoutAPictureHasTheErrorTitlesAndAMessage)
{
    showCurrent(0, 0);
    ui::TitleManager::ShowUnreadable(&vm, navigation.files.at(1));
    EXPECT_EQ(vm.Orvixer()->Title(), QStringLiteral("Unable to render"));
    EXPECT_EQ(vm.Orvixer()->WindowTitle(), QStringLiteral("Unable to render"));
    // A type the program opens, but unreadable: the render text; another type: the unsupported text.
    EXPECT_EQ(ui::TitleManager::unreadableMessage(navigation.files.at(1)), QStringLiteral("Unable to render\nb.jpg"));
    const QFileInfo text(folder.write(QStringLiteral("notes.txt"), QByteArray("hello")));
    EXPECT_EQ(ui::TitleManager::unreadableMessage(text), QStringLiteral("Not supported\nnotes.txt"));
    // The language coming later keeps the error titles.
    ui::TitleManager::RefreshForLanguage(&vm);
    EXPECT_EQ(vm.Orvixer()->Title(), QStringLiteral("Unable to render"));
}

// A message asked for while the language file is being read (the first moments of a start) shows
// the texts once the language is in force, never their names.
TEST_F(DisplayServiceTest, AMessageWhileTheLanguageIsReadWaitsForIt)
{
    ui::TooltipHelper::StartTooltipSubscription(&vm);
    core::TranslationManager::InstallEmptyTranslation();
    const QFileInfo text(folder.write(QStringLiteral("notes.txt"), QByteArray("hello")));
    showCurrent(0, 0);
    const QString language = folder.write(
        QStringLiteral("late.json"), R"({"UnableToRender":"Unable to render","UnsupportedFile":"Not supported"})");
    QCoro::Task<> loading = core::TranslationManager::LoadLanguageFromFileAsync(language);
    ASSERT_TRUE(core::TranslationManager::IsLoading());
    ui::TitleManager::ShowUnreadable(&vm, text);
    QCoreApplication::processEvents();
    EXPECT_TRUE(vm.ToolTip()->Message().isEmpty()) << qPrintable(vm.ToolTip()->Message());
    test::awaitTask(std::move(loading));
    EXPECT_FALSE(core::TranslationManager::IsLoading());
    vm.Translation()->UpdateLanguage();
    for (int i = 0; i < 50 && vm.ToolTip()->Message().isEmpty(); ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(vm.ToolTip()->Message(), QStringLiteral("Not supported\nnotes.txt"));

    // With no language being read a message shows at once.
    vm.ToolTip()->setMessage(QString());
    ui::TitleManager::ShowUnreadable(&vm, text);
    EXPECT_EQ(vm.ToolTip()->Message(), QStringLiteral("Not supported\nnotes.txt"));
}

TEST_F(DisplayServiceTest, SizeFromTheHeaderOfAFileNotYetDecoded)
{
    struct Case
    {
        const char* name;
        const char* format;
    };
    for (const Case& c : { Case { "pic.jpg", "JPEG" }, Case { "pic.png", "PNG" }, Case { "pic.webp", "WEBP" } }) {
        const QString path = folder.path() + u'/' + QString::fromLatin1(c.name);
        QImage picture(2000, 1000, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        ASSERT_TRUE(picture.save(path, c.format)) << c.name;
        EXPECT_EQ(ui::WindowResizing::ReadHeaderSize(QFileInfo(path)), QSizeF(2000, 1000)) << c.name;

        // No preload entry and no pixel size yet: the header gives the size.
        navigation.currentEntry.reset();
        vm.Orvixer()->setFileInfo(QFileInfo(path));
        vm.Orvixer()->setPixelWidth(0);
        vm.Orvixer()->setPixelHeight(0);
        ui::WindowResizing::SetSize(&vm);
        EXPECT_EQ(vm.Orvixer()->ImageWidth(), 1000) << c.name;
        EXPECT_EQ(vm.Orvixer()->ImageHeight(), 500) << c.name;
    }
    // A file that holds no picture has no size.
    EXPECT_FALSE(ui::WindowResizing::ReadHeaderSize(navigation.files.at(0)));
}

TEST_F(DisplayServiceTest, NoImageNoSize)
{
    EXPECT_FALSE(ui::WindowResizing::GetSize(&vm));
    vm.Orvixer()->setImageWidth(123);
    ui::WindowResizing::SetSize(&vm);
    EXPECT_EQ(vm.Orvixer()->ImageWidth(), 123);
    // A width of 0 is the displayed width; a displayed width that is not a number gives no size.
    EXPECT_TRUE(ui::WindowResizing::GetSize(0, 10, 0, 0, 0, &vm));
    vm.Orvixer()->setImageWidth(NAN);
    EXPECT_FALSE(ui::WindowResizing::GetSize(0, 10, 0, 0, 0, &vm));
}

TEST_F(DisplayServiceTest, SideBySideFallsBackToOneImageWithoutASecondSize)
{
    ui::settings::imageScaling().ShowImageSideBySide = true;
    navigation.hasFolderList = false;
    showCurrent(2000, 1000);
    ui::WindowResizing::SetSize(&vm);
    EXPECT_EQ(vm.Orvixer()->ImageWidth(), 1000);
    EXPECT_EQ(vm.Orvixer()->SecondaryImageWidth(), 0);
}

TEST_F(DisplayServiceTest, PointerReturnClearsTheFlags)
{
    // The window's controller asks for the pointer's return once the window system has placed an
    // auto-fitted window; every flag set by a click is cleared, also when its button is not registered.
    vm.MainWindow()->setIsNextButtonClicked(true);
    vm.HoverbarViewModel()->setIsRotateLeftButtonClicked(true);
    ui::WindowResizing::ReturnPointer(&vm);
    EXPECT_FALSE(vm.MainWindow()->IsNextButtonClicked());
    EXPECT_FALSE(vm.HoverbarViewModel()->IsRotateLeftButtonClicked());
}

TEST_F(DisplayServiceTest, SavedPlacementSkipsMaximisedWindows)
{
    QWindow window;
    window.setGeometry(40, 50, 800, 600);
    ui::WindowResizing::SaveSize(&window);
    EXPECT_EQ(ui::settings::window().Width, 800);
    EXPECT_EQ(ui::settings::window().Left, 40);
    ui::settings::window().Maximized = true;
    window.setGeometry(0, 0, 1000, 700);
    ui::WindowResizing::SaveSize(&window);
    EXPECT_EQ(ui::settings::window().Width, 800);
}

TEST_F(DisplayServiceTest, GalleryHeightFollowsTheInterfaceState)
{
    vm.Gallery()->GalleryItem()->setBottomGalleryItemHeight(60);
    EXPECT_EQ(ui::WindowResizing::GetGalleryHeight(&vm), 0);
    ui::settings::gallery().IsBottomGalleryShown = true;
    EXPECT_EQ(ui::WindowResizing::GetGalleryHeight(&vm), 81);
    vm.Orvixer()->setIsSingleImage(true);
    EXPECT_EQ(ui::WindowResizing::GetGalleryHeight(&vm), 0);
    vm.Orvixer()->setIsSingleImage(false);
    ui::settings::ui().PreviewMode = true;
    EXPECT_EQ(ui::WindowResizing::GetGalleryHeight(&vm), 0);
}
