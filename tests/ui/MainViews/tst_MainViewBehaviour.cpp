// The main window's views as a user meets them: the bottom bar's buttons follow the shown file and
// image, previous and next set their clicked flag and take their repeat interval from the
// navigation speed, a right press opens the navigation menu whose stepping entries keep it open,
// the hover bar fades in only when hover buttons may show, the rename box of the title, and the
// start screen's texts stay readable in the dark and the light theme, and files dragged over the view
// are previewed and opened when dropped.
#include "core/Config/SettingsManager.h"
#include "core/Localization/TranslationManager.h"
#include "core/Localization/TranslationViewModel.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"
#include "tests/ui/CustomControls/QuickScene.h"
#include "tests/ui/ViewModels/ViewModelFakes.h"
#include "ui/CustomControls/AnimatedPopUpBase.h"
#include "ui/FileOperations/FileDropArea.h"
#include "ui/FileOperations/OpenDialogController.h"
#include "ui/ImageViewing/PointerReturnButtons.h"
#include "ui/OrvixTheme/Theme.h"
#include "ui/OrvixTheme/ThemeManager.h"
#include "ui/ToolWindows/ToolWindowKinds.h"
#include "ui/ToolWindows/WindowInitializer.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/DialogManager.h"
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/InterfaceState/ViewAvailability.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/MainWindowViewModel.h"
#include "ui/ViewModels/OrvixerModel.h"
#include "ui/ViewModels/Services/ICommandTable.h"
#include "ui/ViewModels/WindowViewModel.h"
#include "ui/Views/Main/Window/MainWindowController.h"

#include <QColor>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

namespace {

// Every command the bars run exists and does nothing.
class QuietCommandTable : public ui::ICommandTable
{
public:
    ui::CommandTableEntry FindCommand(const QString&) const override
    {
        return []() -> QCoro::Task<void> { co_return; };
    }
};

// The contrast ratio of two opaque colours (1 for equal colours, 21 for black on white).
double startScreenContrast(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QByteArray sceneOf(const char* type, const char* extra = "")
{
    return QByteArray("import QtQuick\nimport Mervane.Ui\n") + type + " {" + extra + "}\n";
}

} // namespace

class TestMainViewBehaviour : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        core::SettingsManager::SetDefaults();
        m_vm = std::make_unique<ui::MainViewModel>(nullptr, nullptr);
        m_vm->setCommandTable(&m_commands);
        m_shell = std::make_unique<ui::MainWindowController>(m_vm.get());
        m_vm->MainWindow()->setIsBottomToolbarShown(true);
        m_vm->MainWindow()->setBottombarHeight(26);
    }

    void cleanup()
    {
        ui::ThemeManager::SetTheme(ui::ThemeManager::DarkTheme);
        m_scene.reset();
        m_shell.reset();
        m_vm.reset();
    }

    void bottomBarButtonsFollowTheShownFileAndImage()
    {
        openScene(sceneOf("BottomBar"));
        QQuickItem* next = find("NextButton");
        QQuickItem* zoomIn = find("ZoomInButton");
        QVERIFY(!next->isEnabled());
        QVERIFY(!zoomIn->isEnabled());
        // The drop-up menus exist: their buttons are live.
        for (const char* menu : { "FileMenuButton", "ImageMenuButton", "ToolsMenuButton", "SettingsMenuButton" })
            QVERIFY2(find(menu)->isEnabled(), menu);

        m_vm->Orvixer()->setFileInfo(QFileInfo(QStringLiteral("/pictures/a.png")));
        QVERIFY(next->isEnabled());
        QVERIFY(find("PreviousButton")->isEnabled());
        QVERIFY(!zoomIn->isEnabled());

        m_vm->Orvixer()->setImageSource(QVariant::fromValue(QImage(4, 4, QImage::Format_RGB32)));
        QVERIFY(zoomIn->isEnabled());
        QVERIFY(find("RotateRightButton")->isEnabled());
        QVERIFY(find("FlipButton")->isEnabled());
    }

    void nextAndPreviousSetTheirFlagAndRepeatAtTheNavigationSpeed_data()
    {
        QTest::addColumn<double>("navSpeed");
        QTest::addColumn<int>("interval");
        QTest::newRow("default") << 0.3 << 300;
        QTest::newRow("slow") << 1.25 << 1250;
        QTest::newRow("truncated") << 0.0019 << 1;
    }
    void nextAndPreviousSetTheirFlagAndRepeatAtTheNavigationSpeed()
    {
        QFETCH(double, navSpeed);
        QFETCH(int, interval);
        core::SettingsManager::Settings().UIProperties->NavSpeed = navSpeed;
        m_vm->Orvixer()->setFileInfo(QFileInfo(QStringLiteral("/pictures/a.png")));
        openScene(sceneOf("BottomBar"));

        QQuickItem* next = find("NextButton");
        // The buttons the pointer goes back to after a click that moved the window.
        QCOMPARE(ui::PointerReturnButtons::button(ui::PointerReturnButtons::BottomNext), next);
        QCOMPARE(ui::PointerReturnButtons::button(ui::PointerReturnButtons::BottomPrevious), find("PreviousButton"));
        QCOMPARE(
            ui::PointerReturnButtons::button(ui::PointerReturnButtons::BottomRotateRight), find("RotateRightButton"));
        QVERIFY(!m_vm->MainWindow()->IsNextButtonClicked());
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(next));
        QVERIFY(m_vm->MainWindow()->IsNextButtonClicked());
        QCOMPARE(next->property("interval").toInt(), interval);

        QQuickItem* previous = find("PreviousButton");
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(previous));
        QVERIFY(m_vm->MainWindow()->IsPreviousButtonClicked());
        QCOMPARE(previous->property("interval").toInt(), interval);
    }

    // A click whose command changed no window size leaves no flag behind for a later resize.
    void clickedFlagsExpireWhenNoResizeFollows()
    {
        m_vm->Orvixer()->setFileInfo(QFileInfo(QStringLiteral("/pictures/a.png")));
        m_vm->Orvixer()->setImageSource(QVariant::fromValue(QImage(4, 4, QImage::Format_RGB32)));
        openScene(sceneOf("BottomBar"));
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(find("NextButton")));
        QTest::mouseClick(
            &m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(find("RotateRightButton")));
        QVERIFY(m_vm->MainWindow()->IsNextButtonClicked());
        QVERIFY(m_vm->MainWindow()->IsRotateRightButtonClicked());
        QTRY_VERIFY_WITH_TIMEOUT(!m_vm->MainWindow()->IsNextButtonClicked(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_vm->MainWindow()->IsRotateRightButtonClicked(), 10000);
    }

    void aMenuButtonOpensItsMenuAboveTheBarAndClosingClearsItsFlag()
    {
        openScene(sceneOf("BottomBar"));
        // The card is made when it is first asked for.
        QVERIFY(!m_scene->root()->findChild<QObject*>(QStringLiteral("FileMenu")));
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(find("FileMenuButton")));
        QTRY_VERIFY(m_vm->MainWindow()->IsFileMenuVisible());
        QObject* menu = nullptr;
        QTRY_VERIFY((menu = m_scene->root()->findChild<QObject*>(QStringLiteral("FileMenu"))));
        QTRY_VERIFY(menu->property("opened").toBool());
        QMetaObject::invokeMethod(menu, "close");
        QTRY_VERIFY(!m_vm->MainWindow()->IsFileMenuVisible());
    }

    // A card made when it is first asked for shows its entries' state of that moment at once: the
    // tools card's optimise entry is live for a PNG on show the first time the card opens.
    void aCardOpenedForTheFirstTimeShowsItsEntriesStateOfThatMoment()
    {
        m_vm->Orvixer()->setFileInfo(QFileInfo(QStringLiteral("/pictures/a.png")));
        m_vm->Orvixer()->setImageSource(QVariant::fromValue(QImage(4, 4, QImage::Format_RGB32)));
        ui::settings::ui().PreviewMode = false;
        m_vm->MainWindow()->setIsPreviewMode(false);
        QVERIFY(!m_vm->Orvixer()->ShouldOptimizeImageBeEnabled());
        openScene(sceneOf("BottomBar"), QSize(900, 600));
        m_vm->MainWindow()->setIsToolsMenuVisible(true);
        QObject* card = nullptr;
        QTRY_VERIFY((card = m_scene->root()->findChild<QObject*>(QStringLiteral("ToolsMenu")))
            && card->property("opened").toBool());
        QQuickItem* optimize = m_scene->findDrawn(QStringLiteral("OptimizeImage"));
        QVERIFY(optimize);
        QVERIFY(m_vm->Orvixer()->ShouldOptimizeImageBeEnabled());
        QVERIFY(optimize->isEnabled());
    }

    void rightPressOpensTheNavigationMenuAndSteppingEntriesKeepItOpen()
    {
        m_vm->Orvixer()->setFileInfo(QFileInfo(QStringLiteral("/pictures/a.png")));
        openScene(sceneOf("BottomBar"), QSize(900, 600));
        // The menu is made when it is first asked for.
        QVERIFY(!m_scene->root()->findChild<QObject*>(QStringLiteral("MainContextMenu")));

        // On a button too: the buttons take only the left button.
        QTest::mouseClick(&m_scene->window(), Qt::RightButton, {}, test::QuickScene::centreOf(find("ZoomInButton")));
        QObject* menu = m_scene->root()->findChild<QObject*>(QStringLiteral("MainContextMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());

        auto* stepping = menu->findChild<QQuickItem*>(QStringLiteral("NextImageEntry"));
        auto* first = menu->findChild<QQuickItem*>(QStringLiteral("FirstImageEntry"));
        QVERIFY(stepping && first);
        QVERIFY(stepping->isEnabled());
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(stepping));
        QTest::qWait(50);
        QVERIFY(menu->property("visible").toBool());

        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(first));
        QTRY_VERIFY(!menu->property("visible").toBool());
    }

    void navigationMenuEntriesNeedAFileExceptHidingTheBar()
    {
        openScene(sceneOf("BottomBar"), QSize(900, 600));
        QTest::mouseClick(&m_scene->window(), Qt::RightButton, {}, QPoint(20, 10));
        QObject* menu = m_scene->root()->findChild<QObject*>(QStringLiteral("MainContextMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        QVERIFY(!menu->findChild<QQuickItem*>(QStringLiteral("NextImageEntry"))->isEnabled());
        QVERIFY(!menu->findChild<QQuickItem*>(QStringLiteral("FirstImageEntry"))->isEnabled());
    }

    void hoverBarFadesInOnlyWhenHoverButtonsMayShow_data()
    {
        QTest::addColumn<bool>("previewMode");
        QTest::addColumn<bool>("altButtons");
        QTest::addColumn<bool>("shows");
        QTest::newRow("preview mode") << true << false << true;
        QTest::newRow("fading buttons on") << false << true << true;
        QTest::newRow("neither") << false << false << false;
    }
    void hoverBarFadesInOnlyWhenHoverButtonsMayShow()
    {
        QFETCH(bool, previewMode);
        QFETCH(bool, altButtons);
        QFETCH(bool, shows);
        auto& ui = *core::SettingsManager::Settings().UIProperties;
        ui.PreviewMode = previewMode;
        ui.ShowAltInterfaceButtons = altButtons;
        m_vm->HoverbarViewModel()->setIsHoverbarVisible(true);
        openScene(sceneOf("HoverBar", "viewWidth: 900; viewHeight: 600"), QSize(900, 600));
        QQuickItem* bar = m_scene->root();
        bar->setHeight(160);
        QCOMPARE(bar->opacity(), 0.0);

        QMetaObject::invokeMethod(bar, "show");
        if (!shows) {
            QTest::qWait(200);
            QCOMPARE(bar->opacity(), 0.0);
            return;
        }
        QTRY_COMPARE(bar->opacity(), 1.0);
        // The pointer is elsewhere: the bar goes after the delay.
        QTest::mouseMove(&m_scene->window(), QPoint(450, 100));
        QTest::mouseMove(&m_scene->window(), QPoint(450, 500));
        QMetaObject::invokeMethod(bar, "hideAfterDelay", Q_ARG(int, 30));
        QTRY_COMPARE(bar->opacity(), 0.0);
    }

    void windowButtonsFadeInAtTheTopRightCornerOfTheHiddenInterface()
    {
        auto* mw = m_vm->MainWindow();
        mw->setIsUIShown(false);
        mw->setAreOverlayWindowControlsVisible(true);
        core::SettingsManager::Settings().UIProperties->ShowAltInterfaceButtons = true;
        openScene(sceneOf("MainView"), QSize(900, 600));
        QQuickItem* panel = find("AltButtonsPanel");
        QVERIFY(panel);
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->opacity(), 0.0);
        // Minimise, maximise (a normal window) and close; the restore button takes the maximise
        // button's place once the window is maximised or full screen.
        QVERIFY(find("PreviewMinimizeButton")->isVisible());
        QVERIFY(find("PreviewMaximizeButton")->isVisible());
        QVERIFY(!find("PreviewRestoreButton")->isVisible());
        QVERIFY(find("PreviewCloseButton")->isVisible());
        mw->setShouldMaximizeBeShown(false);
        mw->setShouldRestore(true);
        QVERIFY(!find("PreviewMaximizeButton")->isVisible());
        QVERIFY(find("PreviewRestoreButton")->isVisible());

        // The pointer enters the corner zone: the row fades in; it fades out after leaving it.
        QTest::mouseMove(&m_scene->window(), QPoint(450, 400));
        QTest::mouseMove(&m_scene->window(), QPoint(880, 150));
        QTRY_COMPARE(panel->opacity(), 1.0);
        QTest::mouseMove(&m_scene->window(), QPoint(450, 400));
        QTRY_COMPARE_WITH_TIMEOUT(panel->opacity(), 0.0, 10000);

        // With the bars shown the row is not there at all.
        mw->setAreOverlayWindowControlsVisible(false);
        QVERIFY(!panel->isVisible());
    }

    void windowButtonsThatAreNotShownTakeNoInput()
    {
        auto* mw = m_vm->MainWindow();
        mw->setIsUIShown(false);
        mw->setAreOverlayWindowControlsVisible(true);
        // The fading buttons switched off: the row never shows.
        core::SettingsManager::Settings().UIProperties->ShowAltInterfaceButtons = false;
        core::SettingsManager::Settings().UIProperties->PreviewMode = false;
        openScene(sceneOf("MainView"), QSize(900, 600));
        QQuickItem* panel = find("AltButtonsPanel");
        QQuickItem* close = find("PreviewCloseButton");
        QVERIFY(panel->isVisible());
        QTest::mouseMove(&m_scene->window(), QPoint(450, 400));
        QTest::mouseMove(&m_scene->window(), QPoint(880, 20));
        QTest::qWait(300);
        QCOMPARE(panel->opacity(), 0.0);
        // Blank corner: no click, no hover (so no tooltip) reaches the close button.
        QVERIFY(!close->isEnabled());
        QVERIFY(!close->property("hovered").toBool());

        // Shown, they take input again.
        core::SettingsManager::Settings().UIProperties->ShowAltInterfaceButtons = true;
        QTest::mouseMove(&m_scene->window(), QPoint(450, 400));
        QTest::mouseMove(&m_scene->window(), QPoint(880, 150));
        QTRY_VERIFY(panel->opacity() > 0);
        QVERIFY(close->isEnabled());
    }

    // Each window button runs its own command; the close button closes without asking.
    void windowButtonsRunTheirCommands_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<QString>("call");
        QTest::newRow("minimise") << "PreviewMinimizeButton" << false << "Minimize";
        QTest::newRow("maximise") << "PreviewMaximizeButton" << false << "Maximize";
        QTest::newRow("restore") << "PreviewRestoreButton" << true << "Restore";
        QTest::newRow("close") << "PreviewCloseButton" << false << "CloseMainWindow";
    }
    void windowButtonsRunTheirCommands()
    {
        QFETCH(QString, button);
        QFETCH(bool, maximized);
        QFETCH(QString, call);
        useFakeServices();
        ui::settings::ui().ShowConfirmationOnEsc = true;
        auto* mw = m_vm->MainWindow();
        mw->setIsUIShown(false);
        mw->setAreOverlayWindowControlsVisible(true);
        mw->setIsMaximized(maximized);
        mw->SetButtonValues();
        openScene(sceneOf("MainView"), QSize(900, 600));
        QTest::mouseMove(&m_scene->window(), QPoint(450, 400));
        QTest::mouseMove(&m_scene->window(), QPoint(880, 150));
        QTRY_COMPARE(find("AltButtonsPanel")->opacity(), 1.0);
        QQuickItem* target = find(qPrintable(button));
        QVERIFY(target->isVisible());
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(target));
        QTRY_COMPARE(m_log.count(call), 1);
        QVERIFY(!mw->IsCloseDialogOpen());
        ui::settings::ui().ShowConfirmationOnEsc = false;
    }

    // When the side arrows fade in on hover: fading buttons on, somewhere to go, the full gallery closed.
    void sideArrowsShowOnlyWithSomewhereToGo_data()
    {
        QTest::addColumn<bool>("altButtons");
        QTest::addColumn<bool>("previewMode");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("shows");
        QTest::newRow("folder of three") << true << false << 3 << true;
        QTest::newRow("in preview mode") << true << true << 3 << true;
        QTest::newRow("one image") << true << false << 1 << false;
        QTest::newRow("fading buttons off") << false << false << 3 << false;
        QTest::newRow("off in preview mode") << false << true << 3 << false;
    }
    void sideArrowsShowOnlyWithSomewhereToGo()
    {
        QFETCH(bool, altButtons);
        QFETCH(bool, previewMode);
        QFETCH(int, count);
        QFETCH(bool, shows);
        useFakeServices(count);
        ui::settings::ui().ShowAltInterfaceButtons = altButtons;
        ui::settings::ui().PreviewMode = previewMode;
        openScene(sceneOf("MainView"), QSize(900, 600));
        QQuickItem* left = find("ClickArrowLeft");
        QQuickItem* right = find("ClickArrowRight");
        QVERIFY(left && right);
        QCOMPARE(left->opacity(), 0.0);
        QTest::mouseMove(&m_scene->window(), QPoint(450, 300));
        QTest::mouseMove(&m_scene->window(), QPoint(20, 300));
        if (shows) {
            QTRY_COMPARE(left->opacity(), 1.0);
        } else {
            QTest::qWait(300);
            QCOMPARE(left->opacity(), 0.0);
            // Not shown, the arrow is not there: a click navigates nowhere.
            QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, QPoint(20, 300));
            QTest::qWait(100);
            QCOMPARE(m_log.calls.filter(QStringLiteral("Iterate")).size(), 0);
            return;
        }
        QTest::mouseMove(&m_scene->window(), QPoint(880, 300));
        QTRY_COMPARE(right->opacity(), 1.0);
        QTRY_COMPARE_WITH_TIMEOUT(left->opacity(), 0.0, 10000);
    }

    // A click on an arrow navigates its way, marks the arrow for the pointer's return and takes its
    // repeat interval from the navigation speed.
    void sideArrowsNavigate_data()
    {
        QTest::addColumn<bool>("right");
        QTest::newRow("left") << false;
        QTest::newRow("right") << true;
    }
    void sideArrowsNavigate()
    {
        QFETCH(bool, right);
        useFakeServices(3);
        ui::settings::ui().NavSpeed = 0.75;
        openScene(sceneOf("MainView"), QSize(900, 600));
        QQuickItem* arrow = find(right ? "ClickArrowRight" : "ClickArrowLeft");
        QQuickItem* button = arrow->findChild<QQuickItem*>(QStringLiteral("PolyButton"));
        QVERIFY(button);
        const QPoint at = test::QuickScene::centreOf(button);
        QTest::mouseMove(&m_scene->window(), QPoint(450, 300));
        QTest::mouseMove(&m_scene->window(), at);
        QTRY_COMPARE(arrow->opacity(), 1.0);
        QCOMPARE(ui::PointerReturnButtons::button(
                     right ? ui::PointerReturnButtons::ClickArrowRight : ui::PointerReturnButtons::ClickArrowLeft),
            arrow);
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, at);
        const auto navigated = [this](bool next) {
            return m_log.calls.filter(QStringLiteral("Iterate(%1)").arg(next)).filter(QStringLiteral("end")).size();
        };
        QTRY_COMPARE(navigated(right), 1);
        QCOMPARE(navigated(!right), 0);
        QCOMPARE(right ? m_vm->MainWindow()->IsRightArrowClicked() : m_vm->MainWindow()->IsLeftArrowClicked(), true);
        QCOMPARE(button->property("interval").toInt(), 750);
        // No window size followed: the flag goes.
        QTRY_VERIFY_WITH_TIMEOUT(
            !(right ? m_vm->MainWindow()->IsRightArrowClicked() : m_vm->MainWindow()->IsLeftArrowClicked()), 10000);
    }

    // A right press on an arrow's button opens the navigation pop-up (once); beside the button the
    // context menu opens; neither navigates.
    void sideArrowsRightPress()
    {
        useFakeServices(3);
        openScene(sceneOf("MainView"), QSize(900, 600));
        QQuickItem* arrow = find("ClickArrowRight");
        QQuickItem* button = arrow->findChild<QQuickItem*>(QStringLiteral("PolyButton"));
        const QPoint at = test::QuickScene::centreOf(button);
        QTest::mouseMove(&m_scene->window(), QPoint(450, 300));
        QTest::mouseMove(&m_scene->window(), at);
        QTRY_COMPARE(arrow->opacity(), 1.0);
        QTest::mouseClick(&m_scene->window(), Qt::RightButton, {}, at);
        QTRY_VERIFY(m_vm->MainWindow()->IsNavigationDialogOpen());
        QObject* menu = m_scene->root()->findChild<QObject*>(QStringLiteral("ImageContextMenu"));
        QVERIFY(!menu->property("visible").toBool());
        m_vm->MainWindow()->setIsNavigationDialogOpen(false);
        QTRY_VERIFY(!find("NavigationPopUp")->property("item").value<QObject*>());

        // The transparent band above the button: the context menu.
        const QPointF above = arrow->mapToScene(QPointF(80, 20));
        QTest::mouseMove(&m_scene->window(), above.toPoint());
        QTest::mouseClick(&m_scene->window(), Qt::RightButton, {}, above.toPoint());
        QTRY_VERIFY(menu->property("visible").toBool());
        QVERIFY(!m_vm->MainWindow()->IsNavigationDialogOpen());
        QCOMPARE(m_log.calls.filter(QStringLiteral("Iterate")).size(), 0);
    }

    // The gallery button is there only while the interface is hidden, is disabled under the bottom
    // gallery and where preview mode refuses the gallery, and opens the full gallery.
    void galleryShortcutOpensTheGallery_data()
    {
        QTest::addColumn<bool>("previewMode");
        QTest::newRow("edit mode") << false;
        QTest::newRow("preview mode") << true;
    }
    void galleryShortcutOpensTheGallery()
    {
        QFETCH(bool, previewMode);
        ui::settings::ui().PreviewMode = previewMode;
        useFakeServices(3);
        m_vm->MainWindow()->setIsPreviewMode(previewMode);
        openScene(sceneOf("MainView"), QSize(900, 600));
        QQuickItem* shortcut = find("GalleryShortcut");
        QVERIFY(shortcut);
        QVERIFY(!shortcut->isVisible());
        m_vm->MainWindow()->setAreHiddenUiShortcutsVisible(true);
        QVERIFY(shortcut->isVisible());
        m_vm->Gallery()->setIsBottomGalleryShown(true);
        QVERIFY(!shortcut->isEnabled());
        m_vm->Gallery()->setIsBottomGalleryShown(false);
        QVERIFY(shortcut->isEnabled());

        QQuickItem* button = find("InnerButton");
        // Not shown, it takes no click.
        QVERIFY(!button->isEnabled());
        // The whole corner fades it in, not only the button.
        QTest::mouseMove(&m_scene->window(), QPoint(450, 300));
        QTest::mouseMove(&m_scene->window(), QPoint(720, 420));
        QTRY_COMPARE(shortcut->opacity(), 1.0);
        const bool allowed = ui::PreviewModeLogic::IsCommandAllowed(QStringLiteral("ToggleGallery"));
        QCOMPARE(button->isEnabled(), allowed);
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(button));
        if (allowed) {
            QTRY_COMPARE(m_log.count(QStringLiteral("ToggleGallery")), 1);
        } else {
            QTest::qWait(100);
            QCOMPARE(m_log.count(QStringLiteral("ToggleGallery")), 0);
        }
    }

    // The quick-editing pop-up: its two headings, the two framed pairs of tool windows, and the
    // editors and switches as framed buttons of 175 x 42, two to a row; crop, slideshow and gallery
    // with their icons, the editors without.
    void theQuickEditingPopUpShowsItsGroupsAndFramedButtons()
    {
        // The tool windows the entries open exist (none is built here).
        ui::WindowInitializer launcher(m_vm.get(), {});
        ui::ToolWindowKinds::registerAll(launcher);
        m_vm->Window()->setLauncher(&launcher);
        const auto unset = qScopeGuard([this] {
            m_scene.reset();
            m_vm->Window()->setLauncher(nullptr);
        });
        ui::settings::ui().PreviewMode = false;
        m_vm->MainWindow()->setIsPreviewMode(false);
        m_vm->Orvixer()->setFileInfo(QFileInfo(QStringLiteral("/pictures/a.png")));
        test::TempFolder folder;
        const QString language = folder.write(
            QStringLiteral("en.json"), R"({"ToolWindows":"Tool windows","AdditionalFunctions":"More functions"})");
        test::awaitTask(core::TranslationManager::LoadLanguageFromFileAsync(language));
        m_vm->Translation()->UpdateLanguage();
        const auto forget = qScopeGuard([] { core::TranslationManager::InstallEmptyTranslation(); });
        openScene("import QtQuick\nimport Mervane.Ui\nItem { id: scene; required property MainViewModel vm\n"
                  "QuickEditingDialog { vm: scene.vm } }\n",
            QSize(900, 700));
        QCOMPARE(find("ToolWindowsHeading")->property("text").toString(), QStringLiteral("Tool windows"));
        QCOMPARE(find("AdditionalFunctionsHeading")->property("text").toString(), QStringLiteral("More functions"));
        QVERIFY(find("ToolWindowsHeading")->y() < find("ResizeImage")->mapToItem(m_scene->root(), QPointF(0, 0)).y());

        // Two pairs, each in one frame, the first above the second.
        const auto frameOf = [](QQuickItem* button) { return button->parentItem()->parentItem(); };
        for (const auto& [left, right] : { std::pair { "ResizeImage", "BatchResize" }, { "ImageInfo", "Effects" } }) {
            QQuickItem* frame = frameOf(find(left));
            QCOMPARE(frameOf(find(right)), frame);
            QCOMPARE(frame->property("border").value<QObject*>()->property("width").toReal(), 1.0);
            QCOMPARE(find(left)->width(), 185.0);
            QVERIFY2(find(left)->isVisible() && find(right)->isVisible(), left);
            QTRY_COMPARE(find(right)->x(), 185.0);
        }
        QVERIFY(frameOf(find("ResizeImage"))->y() < frameOf(find("ImageInfo"))->y());

        const char* framed[]
            = { "Annotation", "Mosaic", "Stitch", "Crop", "Slideshow", "IsShowingBottomGallery", "SideBySide" };
        QPointF previous(-1, -1);
        for (std::size_t i = 0; i < std::size(framed); ++i) {
            QQuickItem* button = find(framed[i]);
            QVERIFY2(button && button->isVisible(), framed[i]);
            QCOMPARE(button->size(), QSizeF(175, 42));
            const QPointF at = button->mapToItem(m_scene->root(), QPointF(0, 0));
            QVERIFY2(
                at.y() > find("AdditionalFunctionsHeading")->mapToItem(m_scene->root(), QPointF(0, 0)).y(), framed[i]);
            // Two to a row: the second of a row beside the first, the next row below.
            if (i % 2 == 1)
                QCOMPARE(at.y(), previous.y());
            else if (i > 0)
                QVERIFY2(at.y() >= previous.y() + 42, framed[i]);
            previous = at;
        }
        const auto iconShown = [this](const char* name) {
            auto* icon = find(name)->findChild<QQuickItem*>(QStringLiteral("icon"));
            return icon && icon->parentItem()->isVisible();
        };
        for (const char* name :
            { "Crop", "Slideshow", "IsShowingBottomGallery", "BatchResize", "ImageInfo", "Effects" })
            QVERIFY2(iconShown(name), name);
        for (const char* name : { "Annotation", "Mosaic", "Stitch" })
            QVERIFY2(!iconShown(name), name);
    }

    // The navigation pop-up: its twelve jumps one under the other in four groups, a line between two
    // groups, each with its icon (12 x 12, the folders' and archives' 14 x 14) and its text; all wait
    // for a file; a jump closes the pop-up and goes.
    void theNavigationPopUpShowsItsJumpsInGroups()
    {
        useFakeServices(3);
        m_vm->Orvixer()->setFileInfo(QFileInfo());
        test::awaitTask(core::TranslationManager::LoadLanguageFromFileAsync(
            QStringLiteral(MERVANE_TEST_DATA_DIR "/../../data/Config/Languages/en.json")));
        m_vm->Translation()->UpdateLanguage();
        const auto forget = qScopeGuard([] { core::TranslationManager::InstallEmptyTranslation(); });
        openScene("import QtQuick\nimport Mervane.Ui\nItem { id: scene; required property MainViewModel vm\n"
                  "NavigationDialog { vm: scene.vm } }\n",
            QSize(900, 700));
        const std::pair<const char*, const char*> jumps[]
            = { { "NextButton", "Next image" }, { "PrevButton", "Previous image" }, { "Next10Button", nullptr },
                  { "Next100Button", nullptr }, { "Prev10Button", nullptr }, { "Prev100Button", nullptr },
                  { "FirstImageButton", nullptr }, { "LastImageButton", nullptr }, { "NextFolderButton", nullptr },
                  { "PrevFolderButton", nullptr }, { "NextArchiveButton", nullptr }, { "PrevArchiveButton", nullptr } };
        QList<QQuickItem*> buttons;
        for (const auto& [name, text] : jumps) {
            QQuickItem* button = find(name);
            QVERIFY2(button && button->isVisible(), name);
            QVERIFY2(!button->property("text").toString().isEmpty(), name);
            if (text)
                QCOMPARE(button->property("text").toString(), QString::fromLatin1(text));
            // Nothing shown: nowhere to go.
            QVERIFY2(!button->isEnabled(), name);
            auto* icon = button->findChild<QQuickItem*>(QStringLiteral("icon"));
            QVERIFY2(icon && icon->parentItem()->isVisible(), name);
            const qreal side = buttons.size() >= 8 ? 14 : 12;
            QCOMPARE(icon->size(), QSizeF(side, side));
            buttons << button;
        }
        // One under the other, the same width; the lines stand after the 2nd, 6th and 8th jump.
        const auto top = [this](QQuickItem* item) { return item->mapToItem(m_scene->root(), QPointF(0, 0)).y(); };
        for (qsizetype i = 1; i < buttons.size(); ++i) {
            QVERIFY2(top(buttons[i]) >= top(buttons[i - 1]) + buttons[i - 1]->height(), jumps[i].first);
            QCOMPARE(buttons[i]->width(), buttons[0]->width());
        }
        QList<qreal> lines;
        std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
            if (item->inherits("QQuickToolSeparator") && item->isVisible())
                lines << top(item);
            for (QQuickItem* child : item->childItems())
                collect(child);
        };
        collect(m_scene->root());
        std::sort(lines.begin(), lines.end());
        QCOMPARE(lines.size(), 3);
        for (const auto& [line, after] : { std::pair { 0, 1 }, { 1, 5 }, { 2, 7 } }) {
            QVERIFY(lines[line] >= top(buttons[after]) + buttons[after]->height());
            QVERIFY(lines[line] < top(buttons[after + 1]));
        }

        // Opened with a file shown, every jump can be taken; a press goes and closes the pop-up.
        m_scene.reset();
        m_vm->Orvixer()->setFileInfo(QFileInfo(QStringLiteral("/pictures/a.png")));
        openScene("import QtQuick\nimport Mervane.Ui\nItem { id: scene; required property MainViewModel vm\n"
                  "NavigationDialog { vm: scene.vm } }\n",
            QSize(900, 700));
        buttons.clear();
        for (const auto& jump : jumps) {
            buttons << find(jump.first);
            QTRY_VERIFY2(buttons.last()->isEnabled(), jump.first);
        }
        auto* popUp = qobject_cast<ui::AnimatedPopUpBase*>(m_scene->root()->childItems().first());
        QVERIFY(popUp);
        QSignalSpy closed(popUp, &ui::AnimatedPopUpBase::closed);
        QTRY_VERIFY(popUp->isOpen());
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(buttons[0]));
        QTRY_VERIFY(!m_log.calls.filter(QStringLiteral("Iterate")).isEmpty());
        QTRY_COMPARE(closed.count(), 1);
    }

    // The quick-settings pop-up: its six switches show whether their settings are on; settings and
    // About form one framed pair.
    void theQuickSettingsSwitchesShowTheirSettings()
    {
        // The tool windows the entries open exist (none is built here).
        ui::WindowInitializer launcher(m_vm.get(), {});
        ui::ToolWindowKinds::registerAll(launcher);
        m_vm->Window()->setLauncher(&launcher);
        const auto unset = qScopeGuard([this] {
            m_scene.reset();
            m_vm->Window()->setLauncher(nullptr);
        });
        ui::settings::ui().PreviewMode = false;
        m_vm->MainWindow()->setIsPreviewMode(false);
        m_vm->GlobalSettings()->setProperty("IsLooping", true);
        m_vm->GlobalSettings()->setProperty("IsStretched", false);
        openScene("import QtQuick\nimport Mervane.Ui\nItem { id: scene; required property MainViewModel vm\n"
                  "QuickSettingsDialog { vm: scene.vm } }\n",
            QSize(900, 700));
        QQuickItem* settings = find("Settings");
        QCOMPARE(settings->parentItem()->parentItem(), find("About")->parentItem()->parentItem());
        for (const char* name :
            { "IsScrolling", "Stretch", "IsLooping", "AutoFitWindow", "StayTopMost", "SearchSubdirectory" }) {
            // Made by a repeater: found among the items drawn.
            QQuickItem* toggle = m_scene->findDrawn(QString::fromLatin1(name));
            QVERIFY2(toggle && toggle->isVisible(), name);
            QCOMPARE(toggle->size(), QSizeF(175, 42));
            QVERIFY2(toggle->inherits("QQuickSwitch"), name);
        }
        QVERIFY(m_scene->findDrawn(QStringLiteral("IsLooping"))->property("checked").toBool());
        QVERIFY(!m_scene->findDrawn(QStringLiteral("Stretch"))->property("checked").toBool());
    }

    // The hover bar's settings button: a right press opens the quick settings; its image button opens
    // the quick editing with either button. In preview mode neither is on the bar.
    void hoverBarOpensTheQuickPopUps()
    {
        ui::settings::ui().ShowAltInterfaceButtons = true;
        ui::settings::ui().PreviewMode = false;
        m_vm->MainWindow()->setIsPreviewMode(false);
        m_vm->HoverbarViewModel()->setIsHoverbarVisible(true);
        openScene(sceneOf("HoverBar", "viewWidth: 900; viewHeight: 600"), QSize(900, 600));
        QQuickItem* bar = m_scene->root();
        bar->setHeight(160);
        QMetaObject::invokeMethod(bar, "show");
        QTRY_COMPARE(bar->opacity(), 1.0);
        QQuickItem* settingsButton = find("HoverSettingsMenuButton");
        QQuickItem* imageButton = find("HoverImageMenuButton");
        QVERIFY(settingsButton->isVisible() && imageButton->isVisible());

        QTest::mouseClick(&m_scene->window(), Qt::RightButton, {}, test::QuickScene::centreOf(settingsButton));
        QVERIFY(m_vm->MainWindow()->IsQuickSettingsDialogOpen());
        QVERIFY(!m_vm->MainWindow()->IsQuickEditingDialogOpen());
        QTest::mouseClick(&m_scene->window(), Qt::RightButton, {}, test::QuickScene::centreOf(imageButton));
        QVERIFY(m_vm->MainWindow()->IsQuickEditingDialogOpen());
        m_vm->MainWindow()->setIsQuickEditingDialogOpen(false);
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(imageButton));
        QVERIFY(m_vm->MainWindow()->IsQuickEditingDialogOpen());

        ui::settings::ui().PreviewMode = true;
        m_vm->MainWindow()->setIsPreviewMode(true);
        openScene(sceneOf("HoverBar", "viewWidth: 900; viewHeight: 600"), QSize(900, 600));
        QVERIFY(!find("HoverSettingsMenuButton")->isVisible());
        QVERIFY(!find("HoverImageMenuButton")->isVisible());
    }

    // The pin toggle of a recent-files row: both icons until the row hides one; the background darkens
    // while the pointer is anywhere over it.
    void pinButtonDarkensUnderThePointer()
    {
        openScene("import QtQuick\nimport Mervane.Ui\nItem { id: scene; required property MainViewModel vm\n"
                  "PinButton { objectName: \"PinButton\"; width: 25; height: 25; vm: scene.vm } }\n",
            QSize(60, 60));
        QQuickItem* control = find("PinButton");
        QQuickItem* pin = find("PinBtn");
        QQuickItem* unpin = find("UnPinBtn");
        QVERIFY(pin->isVisible() && unpin->isVisible());
        const auto shade = [control] { return control->property("color").value<QColor>(); };
        // The pointer starts beside it (a new window may first see it anywhere).
        QTest::mouseMove(&m_scene->window(), QPoint(50, 50));
        QTRY_COMPARE(shade().alpha(), 0);
        QTest::mouseMove(&m_scene->window(), QPoint(10, 10));
        QTRY_COMPARE(shade(), QColor::fromRgba(0x2D000000));
        // The row shows the unpin button: still dark over it, clear once the pointer leaves.
        QTest::mouseMove(&m_scene->window(), QPoint(50, 50));
        QTRY_COMPARE(shade().alpha(), 0);
        pin->setVisible(false);
        QTest::mouseMove(&m_scene->window(), QPoint(14, 14));
        QTRY_COMPARE(shade().alpha(), 0x2D);
        QTest::mouseMove(&m_scene->window(), QPoint(16, 16));
        QCOMPARE(shade().alpha(), 0x2D);
        QTest::mouseMove(&m_scene->window(), QPoint(50, 50));
        QTRY_COMPARE(shade().alpha(), 0);
        QCOMPARE(qobject_cast<QQuickItem*>(control->property("pinBtn").value<QObject*>()), pin);
        QCOMPARE(qobject_cast<QQuickItem*>(control->property("unPinBtn").value<QObject*>()), unpin);
    }

    void titleRenamesTheFileShownWhenEditingBegan()
    {
        test::TempFolder folder;
        const QString path = folder.write(QStringLiteral("holiday.2024.jpg"), "not really an image");
        m_vm->Orvixer()->setFileInfo(QFileInfo(path));
        m_vm->Orvixer()->setTitle(QStringLiteral("holiday.2024.jpg"));
        openScene(sceneOf("EditableTitlebar"), QSize(400, 32));

        QTest::mouseClick(&m_scene->window(), Qt::RightButton, {}, QPoint(200, 16));
        QVERIFY(m_vm->MainWindow()->IsEditableTitlebarOpen());
        QQuickItem* box = find("TextBox");
        QTRY_VERIFY(box->hasActiveFocus());
        QCOMPARE(box->property("selectedText").toString(), QStringLiteral("holiday.2024"));

        // Another file is shown meanwhile: the one shown when editing began is renamed.
        m_vm->Orvixer()->setFileInfo(QFileInfo(folder.path() + QStringLiteral("/other.jpg")));
        box->setProperty("text", QStringLiteral("trip.jpg"));
        QTest::keyClick(&m_scene->window(), Qt::Key_Return);
        QVERIFY(!m_vm->MainWindow()->IsEditableTitlebarOpen());
        QTRY_VERIFY(QFile::exists(folder.path() + QStringLiteral("/trip.jpg")));
        QVERIFY(!QFile::exists(path));
        QTRY_VERIFY(!m_vm->MainWindow()->IsLoadingIndicatorShown());
    }

    // The pointer over the title shows its tooltip, the title with the file's full path, so that a
    // title cut short can be read whole.
    void theTitlesTooltipShowsTheFullPath()
    {
        m_vm->Orvixer()->setTitle(QStringLiteral("photo.jpg 2/3 files"));
        m_vm->Orvixer()->setTitleTooltip(QStringLiteral("/pictures/holidays/photo.jpg 2/3 files"));
        openScene(sceneOf("EditableTitlebar"), QSize(400, 120));
        QTest::mouseMove(&m_scene->window(), QPoint(200, 16));
        QTest::mouseMove(&m_scene->window(), QPoint(201, 16));
        // The attached tooltips share one tooltip, which belongs to the engine.
        const auto shownTip = [this]() -> QString {
            for (QObject* object : qmlEngine(m_scene->root())->findChildren<QObject*>()) {
                if (object->inherits("QQuickToolTip") && object->property("visible").toBool())
                    return object->property("text").toString();
            }
            return {};
        };
        QTRY_COMPARE_WITH_TIMEOUT(shownTip(), QStringLiteral("/pictures/holidays/photo.jpg 2/3 files"), 3000);
    }

    void escapeClosesTheTitleBoxAndTouchesNothing()
    {
        test::TempFolder folder;
        const QString path = folder.write(QStringLiteral("photo.jpg"), "not really an image");
        m_vm->Orvixer()->setFileInfo(QFileInfo(path));
        openScene(sceneOf("EditableTitlebar"), QSize(400, 32));

        QTest::mouseClick(&m_scene->window(), Qt::RightButton, {}, QPoint(200, 16));
        QQuickItem* box = find("TextBox");
        QTRY_VERIFY(box->hasActiveFocus());
        QCOMPARE(box->property("selectedText").toString(), QStringLiteral("photo"));
        box->setProperty("text", QStringLiteral("other.jpg"));
        QTest::keyClick(&m_scene->window(), Qt::Key_Escape);
        QVERIFY(!m_vm->MainWindow()->IsEditableTitlebarOpen());
        QVERIFY(!box->isVisible());
        QTest::qWait(100);
        QVERIFY(QFile::exists(path));
        QVERIFY(!QFile::exists(folder.path() + QStringLiteral("/other.jpg")));
    }

    void startScreenButtonsWithoutTheirCommandsAreDisabledAndLookIt()
    {
        // No command table entry for them yet: they take no click and are drawn faded.
        m_shell.reset();
        m_vm = std::make_unique<ui::MainViewModel>(nullptr, nullptr);
        m_shell = std::make_unique<ui::MainWindowController>(m_vm.get());
        openScene(sceneOf("StartUpMenu"), QSize(720, 520));
        for (const char* name : { "OpenFileButton", "OpenFolderButton", "PasteButton" }) {
            QQuickItem* button = find(name);
            QVERIFY2(button, name);
            QVERIFY2(!button->isEnabled(), name);
            QVERIFY2(button->opacity() < 1, name);
        }
    }

    void messagesArePlainTextThatWrapsInsideTheView()
    {
        // The title has more room than the view (the bars give the title the width of the window).
        m_vm->MainWindow()->setTitleMaxWidth(1600);
        openScene(sceneOf("MainView"), QSize(500, 400));
        ui::TooltipHelper::StartTooltipSubscription(m_vm.get());
        // A failure message made from a URL that holds markup.
        const QString url = QStringLiteral("http://example.invalid/<h1>big</h1>.jpg");
        ui::TooltipHelper::ShowTooltipMessage(m_vm.get(), url, true, 5000);
        QQuickItem* text = find("MessageText");
        QVERIFY(text);
        QTRY_COMPARE(text->property("text").toString(), url);
        QCOMPARE(text->property("textFormat").toInt(), 0); // Text.PlainText: the tags show as typed
        // A long message wraps within the view instead of running past both sides.
        ui::TooltipHelper::ShowTooltipMessage(m_vm.get(), QString(60, u'w') + u' ' + QString(300, u'm'), true, 5000);
        QTRY_VERIFY(text->property("lineCount").toInt() > 1);
        const QRectF shown = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
        QVERIFY2(shown.left() >= 0 && shown.right() <= 500,
            qPrintable(QStringLiteral("%1..%2").arg(shown.left()).arg(shown.right())));
    }

    // A message answering a card's entry shows over the card: with the quick-editing pop-up open, a
    // message in the middle of the view is drawn above the pop-up, not under it.
    void messagesShowAboveTheCardsAndPopUps()
    {
        openScene(sceneOf("MainView"), QSize(600, 500));
        ui::TooltipHelper::StartTooltipSubscription(m_vm.get());
        m_vm->MainWindow()->setIsQuickEditingDialogOpen(true);
        auto* loader = m_scene->find<QQuickItem>(QStringLiteral("QuickEditingPopUp"));
        QVERIFY(loader);
        QTRY_VERIFY(loader->property("item").value<QObject*>());
        QObject* card = loader->property("item").value<QObject*>();
        QTRY_VERIFY(card->property("opened").toBool() || card->property("visible").toBool());
        // Its opening animation ends.
        QTest::qWait(600);
        ui::TooltipHelper::ShowTooltipMessage(m_vm.get(), QStringLiteral("The file was left as it is."), true, 5000);
        QQuickItem* text = find("MessageText");
        QVERIFY(text);
        QQuickItem* message = text->parentItem()->parentItem();
        QTRY_COMPARE(message->opacity(), 1.0);
        const QRectF shown = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
        const QImage screen = m_scene->window().grabWindow();
        // Along the middle of its text the message's own letters show, in the text colour: under the
        // card they would be veiled.
        const QColor ink = ui::Theme::instance()->color(QStringLiteral("MainTextColor"));
        int closest = 255 * 3;
        const int row = int(shown.center().y());
        for (int y = row - 3; y <= row + 3; ++y)
            for (int x = int(shown.left()) + 12; x < int(shown.right()) - 12; ++x) {
                const QColor c = screen.pixelColor(x, y);
                closest = std::min(closest,
                    std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green())
                        + std::abs(c.blue() - ink.blue()));
            }
        QVERIFY2(closest <= 60,
            qPrintable(QStringLiteral("no letter of the message is near %1 (off by %2)").arg(ink.name()).arg(closest)));
    }

    // A view narrower than a word of the message (a window growing at start-up): the message wraps
    // without its width going round in a loop of bindings.
    void aMessageInANarrowViewWrapsWithoutABindingLoop()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Binding loop")));
        m_vm->MainWindow()->setTitleMaxWidth(1600);
        openScene(sceneOf("MainView"), QSize(500, 400));
        ui::TooltipHelper::StartTooltipSubscription(m_vm.get());
        ui::TooltipHelper::ShowTooltipMessage(m_vm.get(),
            QStringLiteral("Some files in this folder cannot be opened: their names are not UTF-8 text."), false, 5000);
        QQuickItem* text = find("MessageText");
        QVERIFY(text);
        QTRY_VERIFY(text->property("lineCount").toInt() > 1);
        for (const qreal width : { 200, 120, 80, 60 }) {
            m_scene->root()->setWidth(width);
            QTRY_VERIFY2(text->width() <= width - 20, qPrintable(QString::number(text->width())));
        }
    }

    void theTitleBoxKeepsTheKeyboardAfterItsMenu()
    {
        test::TempFolder folder;
        const QString path = folder.write(QStringLiteral("photo.jpg"), "not really an image");
        m_vm->Orvixer()->setFileInfo(QFileInfo(path));
        openScene(sceneOf("EditableTitlebar"), QSize(400, 32));
        QTest::mouseClick(&m_scene->window(), Qt::RightButton, {}, QPoint(200, 16));
        QQuickItem* box = find("TextBox");
        QTRY_VERIFY(box->hasActiveFocus());

        // The box's own menu opens and is closed with Escape: the box has the keys again.
        QTest::mouseClick(&m_scene->window(), Qt::RightButton, {}, QPoint(200, 16));
        QTRY_VERIFY(box->property("menuActive").toBool());
        QTest::keyClick(&m_scene->window(), Qt::Key_Escape);
        QTRY_VERIFY(!box->property("menuActive").toBool());
        QVERIFY(m_vm->MainWindow()->IsEditableTitlebarOpen());
        QTRY_VERIFY(box->hasActiveFocus());
        box->setProperty("text", QString());
        QTest::keyClick(&m_scene->window(), Qt::Key_X);
        QCOMPARE(box->property("text").toString(), QStringLiteral("x"));
        QTest::keyClick(&m_scene->window(), Qt::Key_Escape);
        QVERIFY(!m_vm->MainWindow()->IsEditableTitlebarOpen());
    }

    void noFileKeepsTheTitleClosed()
    {
        openScene(sceneOf("EditableTitlebar"), QSize(400, 32));
        QTest::mouseClick(&m_scene->window(), Qt::RightButton, {}, QPoint(200, 16));
        QVERIFY(!m_vm->MainWindow()->IsEditableTitlebarOpen());
    }

    void startScreenTextsStayReadable_data()
    {
        QTest::addColumn<int>("theme");
        QTest::newRow("dark") << int(ui::ThemeManager::DarkTheme);
        QTest::newRow("light") << int(ui::ThemeManager::LightTheme);
        QTest::newRow("glass") << int(ui::ThemeManager::GlassTheme);
    }
    void startScreenTextsStayReadable()
    {
        QFETCH(int, theme);
        ui::ThemeManager::SetTheme(theme);
        openScene(sceneOf("StartUpMenu"), QSize(900, 600));
        const QColor card = find("BrandCard")->property("color").value<QColor>();
        const QColor tagline = find("BrandTagline")->property("color").value<QColor>();
        if (theme == ui::ThemeManager::GlassTheme) {
            // The card lets the glass through; the tagline keeps the glass theme's light text.
            QCOMPARE(card.alpha(), 0);
            QCOMPARE(tagline, ui::Theme::instance()->color(QStringLiteral("SecondaryTextColor")));
        } else {
            QVERIFY2(startScreenContrast(tagline, card) >= 3, qPrintable(tagline.name() + " on " + card.name()));
        }
        for (const char* name : { "OpenFolderButton", "PasteButton" }) {
            QQuickItem* button = find(name);
            const QColor face = button->property("backgroundColor").value<QColor>();
            const QColor caption = button->property("foreground").value<QColor>();
            QVERIFY2(startScreenContrast(caption, face) >= 3,
                qPrintable(QLatin1String(name) + ": " + caption.name() + " on " + face.name()));
        }
    }

    void closeQuestionShowsWhenAskedForAndCancelKeepsTheWindow()
    {
        ui::settings::ui().ShowConfirmationOnEsc = true;
        openScene(sceneOf("MainView"), QSize(900, 600));
        ui::DialogManager::CloseWithOptionalDialog(m_vm.get());
        QVERIFY(m_vm->MainWindow()->IsCloseDialogOpen());
        QTRY_VERIFY(find("CloseDialog"));
        QTRY_VERIFY(find("CancelButton") && find("CancelButton")->isVisible());
        QQuickItem* cancel = find("CancelButton");
        // The frame slides into place first.
        QTest::qWait(400);
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(cancel));
        QTRY_VERIFY(!m_vm->MainWindow()->IsCloseDialogOpen());
        QTRY_VERIFY(!find("CloseDialog"));
        ui::settings::ui().ShowConfirmationOnEsc = false;
    }

    void viewsNotShownAtStartAreMadeWhenFirstNeeded()
    {
        m_vm->MainWindow()->setCurrentView(ui::MainWindowViewModel::ViewKind::ImageViewer);
        openScene(sceneOf("MainView"), QSize(900, 600));
        for (const char* name :
            { "BrandCard", "RootCanvas", "FileSearchDialog", "CloseDialog", "DeleteDialog", "DragDropView" })
            QVERIFY2(!find(name), name);
        // The start screen is made once it is the view to show, and goes when it is not.
        m_vm->MainWindow()->setCurrentView(ui::MainWindowViewModel::ViewKind::StartUpMenu);
        QVERIFY(find("BrandCard"));
        m_vm->MainWindow()->setCurrentView(ui::MainWindowViewModel::ViewKind::ImageViewer);
        QTRY_VERIFY(!find("BrandCard"));
        // The file search comes with its flag and closes itself through it.
        m_vm->MainWindow()->setIsFileSearchDialogOpen(true);
        QTRY_VERIFY(find("FileSearchDialog"));
        QVERIFY(find("SearchBox"));
        m_vm->MainWindow()->setIsFileSearchDialogOpen(false);
        QTRY_VERIFY(!find("FileSearchDialog"));
    }

    // The main view's open dialog shows over the view, with the request's title and start folder.
    void openDialogShowsOverTheView_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("open file") << int(ui::OpenDialogController::OneFile);
        QTest::newRow("open folder") << int(ui::OpenDialogController::OneFolder);
    }
    void openDialogShowsOverTheView()
    {
        QFETCH(int, kind);
        openScene(sceneOf("MainView"), QSize(900, 600));
        auto* host = ui::OpenDialogController::hostFor(m_scene->root());
        QVERIFY(host);
        QVERIFY(host->isMain());
        const test::TempFolder start;
        host->open(kind, QStringLiteral("Pick one"), {}, start.path());
        QQuickItem* shown = find<QQuickItem>("OpenDialogTitle");
        QVERIFY(shown);
        QTRY_VERIFY(shown->isVisible());
        QCOMPARE(shown->property("text").toString(), QStringLiteral("Pick one"));
        QCOMPARE(host->Folder(), start.path());
        host->cancel();
        QTRY_VERIFY(!shown->isVisible());
    }

    void draggedFilesArePreviewedAndADropOpensThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<int>("preview");
        QTest::newRow("folder") << "album" << true << int(ui::FileDropArea::FolderPreview);
        QTest::newRow("archive") << "comic.cbz" << false << int(ui::FileDropArea::ArchivePreview);
        QTest::newRow("image") << "a.png" << false << int(ui::FileDropArea::ImagePreview);
    }
    void draggedFilesArePreviewedAndADropOpensThem()
    {
        QFETCH(QString, name);
        QFETCH(bool, folder);
        QFETCH(int, preview);
        // The overlay's icons are made in place, never by a loader outside their context.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("bound component")));
        const test::TempFolder files;
        const QString path = folder ? files.makeDir(name) : files.write(name, "x");
        m_vm->MainWindow()->setCurrentView(ui::MainWindowViewModel::ViewKind::StartUpMenu);
        openScene(sceneOf("MainView"), QSize(900, 600));
        auto* dropArea = find<ui::FileDropArea>("FileDropArea");
        QVERIFY(dropArea);
        QMimeData data;
        data.setUrls({ QUrl::fromLocalFile(path) });
        const QPoint at(450, 300);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&m_scene->window(), &enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(int(dropArea->previewKind()), preview);
        QTRY_VERIFY(find("DragDropView"));
        // Exactly the icon of the dragged kind shows; an image shows none.
        const struct
        {
            const char* name;
            int kind;
        } icons[] = { { "DropFolder", int(ui::FileDropArea::FolderPreview) },
            { "DropArchive", int(ui::FileDropArea::ArchivePreview) },
            { "DropLink", int(ui::FileDropArea::LinkPreview) } };
        for (const auto& icon : icons) {
            QQuickItem* item = find(icon.name);
            QVERIFY2(item, icon.name);
            QCOMPARE(item->isVisible(), icon.kind == preview);
        }
        bool viewerShown = false;
        const QMetaObject::Connection watch
            = connect(m_vm->MainWindow(), &ui::MainWindowViewModel::CurrentViewChanged, this, [&] {
                  viewerShown = viewerShown
                      || m_vm->MainWindow()->CurrentView() == ui::MainWindowViewModel::ViewKind::ImageViewer;
              });
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&m_scene->window(), &drop);
        QTRY_VERIFY(!find("DragDropView"));
        QVERIFY(!dropArea->dragging());
        // The start screen gives way before the dropped item loads (a failed load may bring it back).
        QTRY_VERIFY(viewerShown);
        disconnect(watch);
    }

private:
    void openScene(const QByteArray& qml, QSize size = QSize(900, 26))
    {
        QVariantMap properties { { QStringLiteral("vm"), QVariant::fromValue(m_vm.get()) } };
        // The bars and the main view also move the window.
        if (qml.contains("BottomBar") || qml.contains("MainView"))
            properties.insert(QStringLiteral("shell"), QVariant::fromValue(m_shell.get()));
        m_scene = std::make_unique<test::QuickScene>(qml, size, properties);
        QVERIFY2(m_scene->ready(), qPrintable(m_scene->errors()));
    }

    // A view model whose window, navigation and command table record what they are asked to do; the
    // folder holds `count` files.
    void useFakeServices(int count = 1)
    {
        m_scene.reset();
        m_shell.reset();
        m_log = test::CallLog();
        m_navigation.canNavigate = true;
        m_navigation.count = count;
        m_navigation.index = 0;
        m_vm = std::make_unique<ui::MainViewModel>(nullptr, &m_windowService);
        m_vm->setNavigationService(&m_navigation);
        m_vm->setCommandTable(&m_table);
        m_vm->Orvixer()->setFileInfo(QFileInfo(QStringLiteral("/pictures/a.png")));
        m_shell = std::make_unique<ui::MainWindowController>(m_vm.get());
    }

    template <typename T = QQuickItem> T* find(const char* name) const
    {
        auto* item = m_scene->root()->findChild<T*>(QLatin1String(name));
        if (!item && QLatin1String(name) == m_scene->root()->objectName())
            return qobject_cast<T*>(m_scene->root());
        return item;
    }

    QuietCommandTable m_commands;
    test::CallLog m_log;
    test::FakeWindowService m_windowService { m_log };
    test::FakeNavigation m_navigation { m_log };
    test::FakeCommandTable m_table { m_log,
        { QStringLiteral("ToggleGallery"), QStringLiteral("Maximize"), QStringLiteral("Restore") } };
    std::unique_ptr<ui::MainViewModel> m_vm;
    std::unique_ptr<ui::MainWindowController> m_shell;
    std::unique_ptr<test::QuickScene> m_scene;
};

QTEST_MAIN(TestMainViewBehaviour)
#include "tst_MainViewBehaviour.moc"
