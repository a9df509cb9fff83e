// The main window as its controller keeps it: an auto-fitted window takes the size of the image and
// the bars it shows (the start screen's fixed size while that is shown), a window sized by hand keeps
// its size and re-lays the image out when the user resizes it, an auto-fitted window the window
// manager resizes keeps that size with the image laid out for it until the next picture, an editor's
// room is given back with the size it took, and every close request runs the closing sequence once
// while the window stays open until that sequence ends the program.
#include "core/Config/SettingsManager.h"
#include "tests/support/TestTimeouts.h"
#include "ui/ViewModels/GlobalSettingsViewModel.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/MainWindowViewModel.h"
#include "ui/ViewModels/OrvixerModel.h"
#include "ui/Views/Main/Window/MainWindowController.h"

#include <QQuickWindow>
#include <QtTest>
#include <qcoro/qcorotask.h>

#include <memory>

using namespace mervane;
using SizeMode = ui::MainWindowViewModel::SizeToContentMode;
using View = ui::MainWindowViewModel::ViewKind;

class TestMainWindowController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        core::SettingsManager::SetDefaults();
        m_vm = std::make_unique<ui::MainViewModel>(nullptr, nullptr);
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(700, 500);
        m_shell = std::make_unique<ui::MainWindowController>(m_vm.get());
        m_shell->attach(m_window.get());
        m_window->show();
        QVERIFY(mervane::test::waitForWindowExposed(m_window.get()));

        ui::MainWindowViewModel* mw = m_vm->MainWindow();
        mw->setIsTopToolbarShown(true);
        mw->setTitlebarHeight(32);
        mw->setIsBottomToolbarShown(true);
        mw->setBottombarHeight(26);
        mw->setCurrentView(View::ImageViewer);
    }

    void cleanup()
    {
        m_shell.reset();
        m_window.reset();
        m_vm.reset();
    }

    void autoFittedWindowTakesTheSizeOfItsContent()
    {
        settings().AutoFit = true;
        m_vm->MainWindow()->setSizeToContent(SizeMode::WidthAndHeight);
        showImage(600, 400);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(602, 460), 10000);

        // The next image, and then the bars going away, each give the window a new size.
        showImage(700, 500);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(702, 560), 10000);
        m_vm->MainWindow()->setIsTopToolbarShown(false);
        m_vm->MainWindow()->setIsBottomToolbarShown(false);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(702, 502), 10000);

        // A small image leaves the window at its minimum size.
        showImage(100, 80);
        const QSize minimum(int(m_vm->MainWindow()->WindowMinWidth()), int(m_vm->MainWindow()->WindowMinHeight()));
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), minimum, 10000);
    }

    void windowSizedByHandKeepsItsSize_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("view");
        QTest::newRow("manual size") << int(SizeMode::Manual) << int(View::ImageViewer);
        QTest::newRow("start screen, manual size") << int(SizeMode::Manual) << int(View::StartUpMenu);
    }
    void windowSizedByHandKeepsItsSize()
    {
        QFETCH(int, mode);
        QFETCH(int, view);
        m_vm->MainWindow()->setSizeToContent(SizeMode(mode));
        m_vm->MainWindow()->setCurrentView(View(view));
        showImage(600, 400);
        // The controller's size work runs from the event loop: give it several turns.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QTest::qWait(50);
        QCOMPARE(m_window->size(), QSize(700, 500));
    }

    // The start screen of an auto-fitted window is 450 by 450, with the bars that are shown and the
    // frame around it; the window follows the picture again once one is shown.
    void startScreenOfAnAutoFittedWindowIsSquare()
    {
        settings().AutoFit = true;
        m_vm->MainWindow()->setSizeToContent(SizeMode::WidthAndHeight);
        showImage(700, 500);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(702, 560), 10000);
        m_vm->MainWindow()->setCurrentView(View::StartUpMenu);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(452, 450 + 32 + 26 + 2), 10000);
        m_vm->MainWindow()->setIsBottomToolbarShown(false);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(452, 450 + 32 + 2), 10000);
        m_vm->MainWindow()->setIsBottomToolbarShown(true);
        m_vm->MainWindow()->setCurrentView(View::ImageViewer);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(702, 560), 10000);
    }

    // A size the window manager gives re-lays the image out for the window, with auto-fit or
    // without; the auto-fitted window keeps that size instead of taking its picture's again.
    void resizeByTheWindowManagerRelaysTheImageOut_data()
    {
        QTest::addColumn<bool>("autoFit");
        QTest::newRow("sized by hand") << false;
        QTest::newRow("auto-fitted") << true;
    }
    void resizeByTheWindowManagerRelaysTheImageOut()
    {
        QFETCH(bool, autoFit);
        settings().AutoFit = autoFit;
        m_vm->MainWindow()->setSizeToContent(autoFit ? SizeMode::WidthAndHeight : SizeMode::Manual);
        // A large picture on show, its box at a size the sizing does not give it here.
        m_vm->Orvixer()->setPixelWidth(4000);
        m_vm->Orvixer()->setPixelHeight(3000);
        showImage(600, 400);
        const QSize fitted = autoFit ? QSize(602, 460) : QSize(700, 500);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), fitted, 10000);

        m_window->resize(520, 470);
        QTRY_VERIFY_WITH_TIMEOUT(m_vm->Orvixer()->ImageWidth() != 600.0, 10000);
        QTest::qWait(300);
        QCOMPARE(m_window->size(), QSize(520, 470));
        QCOMPARE(m_vm->MainWindow()->SizeToContent(), SizeMode::Manual);
        // Further sizes from the window manager are kept as well.
        m_window->resize(540, 480);
        QTest::qWait(300);
        QCOMPARE(m_window->size(), QSize(540, 480));

        // The next picture: an auto-fitted window follows its content again.
        m_vm->Orvixer()->setFileInfo(QFileInfo(QStringLiteral("/pictures/next.jpg")));
        if (autoFit) {
            QTRY_COMPARE_WITH_TIMEOUT(m_vm->MainWindow()->SizeToContent(), SizeMode::WidthAndHeight, 10000);
            showImage(600, 400);
            QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(602, 460), 10000);
        } else {
            QTest::qWait(100);
            QCOMPARE(m_vm->MainWindow()->SizeToContent(), SizeMode::Manual);
            QCOMPARE(m_window->size(), QSize(540, 480));
        }
    }

    void autoFittedWindowKeepsItsCentreInsideTheWorkingArea()
    {
        settings().AutoFit = true;
        m_vm->MainWindow()->setSizeToContent(SizeMode::WidthAndHeight);
        const QRect area = workingArea();
        showImage(500, 400);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(502, 460), 10000);
        // Placed near the middle, a larger image grows the window about its centre.
        m_window->setPosition(area.center() - QPoint(251, 230));
        QTRY_COMPARE_WITH_TIMEOUT(m_window->position(), area.center() - QPoint(251, 230), 10000);
        const QPoint centre = m_window->geometry().center();
        showImage(600, 480);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(602, 540), 10000);
        QVERIFY(qAbs(m_window->geometry().center().x() - centre.x()) <= 1);
        QVERIFY(qAbs(m_window->geometry().center().y() - centre.y()) <= 1);

        // Near a corner, growing about the centre would leave the working area: the whole frame
        // stays inside instead, whatever the sequence of sizes.
        m_window->setPosition(area.topLeft() + QPoint(5, 5));
        QTRY_COMPARE_WITH_TIMEOUT(m_window->position(), area.topLeft() + QPoint(5, 5), 10000);
        const QSize sizes[] = { { 700, 500 }, { 120, 90 }, { 4000, 300 }, { 400, 3000 }, { 640, 480 } };
        for (const QSize& image : sizes) {
            showImage(std::min(image.width(), area.width() - 2), std::min(image.height(), area.height() - 60));
            QTRY_VERIFY_WITH_TIMEOUT(!m_shell->isChangingWindowState() && area.contains(m_window->geometry())
                    && m_window->size() == m_shell->fittedSize().value_or(QSize()),
                10000);
        }
    }

    void quarterTurnLaysTheWindowOnItsSide()
    {
        settings().AutoFit = true;
        m_vm->MainWindow()->setSizeToContent(SizeMode::WidthAndHeight);
        // The image's box stays 500 x 300 (the sizing keeps it unturned); the window takes its turned room.
        showImage(500, 300);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(502, 450), 10000);
        m_vm->Orvixer()->setRotationAngle(90);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(450, 560), 10000);
        m_vm->Orvixer()->setRotationAngle(180);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(502, 450), 10000);
    }

    void normalWindowOutsideItsWorkingAreaIsBroughtBack()
    {
        settings().AutoFit = false;
        m_vm->MainWindow()->setSizeToContent(SizeMode::Manual);
        const QRect area = workingArea();
        settings().Left = area.right() + 5000;
        settings().Top = area.bottom() + 5000;
        settings().Width = 500;
        settings().Height = 460;
        m_shell->InitializeWindowSizeAndPosition();
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(500, 460), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(area.contains(m_window->geometry()), 10000);
        QCOMPARE(m_window->maximumSize(), area.size());
    }

    // While an editor dialog over the main view needs room, the window is never smaller than that
    // room with its bars and frame (an auto-fitted one for a small picture and one sized by hand
    // alike), within the working area; afterwards an auto-fitted window fits its picture again.
    void editorDialogKeepsTheWindowLargeEnough_data()
    {
        QTest::addColumn<bool>("autoFit");
        QTest::newRow("sized by hand") << false;
        QTest::newRow("auto-fitted") << true;
    }
    void editorDialogKeepsTheWindowLargeEnough()
    {
        QFETCH(bool, autoFit);
        settings().AutoFit = autoFit;
        m_vm->MainWindow()->setSizeToContent(autoFit ? SizeMode::WidthAndHeight : SizeMode::Manual);
        showImage(480, 430);
        if (autoFit)
            QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(482, 490), 10000);
        else
            QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(700, 500), 10000);
        const QSize before = m_window->size();

        QObject editor;
        m_vm->MainWindow()->claimEditorRoom(&editor, QSizeF(640, 480));
        const QSize needed(642, 480 + 32 + 26 + 2);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), needed.expandedTo(before), 10000);
        QCOMPARE(m_window->minimumSize(), needed);
        QVERIFY(workingArea().contains(m_window->geometry()));
        // A smaller picture meanwhile, or the bars going: still room for the dialog.
        showImage(100, 80);
        m_vm->MainWindow()->setIsBottomToolbarShown(false);
        QTest::qWait(100);
        QVERIFY(m_window->width() >= 642 && m_window->height() >= 480 + 32 + 2);
        m_vm->MainWindow()->setIsBottomToolbarShown(true);

        // More room than the screen has: the working area.
        m_vm->MainWindow()->claimEditorRoom(&editor, QSizeF(5000, 5000));
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), workingArea().size(), 10000);

        m_vm->MainWindow()->releaseEditorRoom(&editor);
        showImage(480, 430);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->minimumSize(), QSize(450, 450), 10000);
        if (autoFit)
            QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(482, 490), 10000);
    }

    // A window sized by hand that an editor's room made larger goes back to the place and size it had
    // when the room is given back, and the settings keep that size meanwhile; a size the user gives
    // it while the editor is open stays.
    void editorRoomIsGivenBackWithTheSizeItTook()
    {
        settings().AutoFit = false;
        m_vm->MainWindow()->setSizeToContent(SizeMode::Manual);
        const QRect before(workingArea().center() - QPoint(300, 225), QSize(600, 450));
        m_window->setGeometry(before);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->geometry(), before, 10000);

        QObject editor;
        m_vm->MainWindow()->claimEditorRoom(&editor, QSizeF(680, 430));
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(682, 430 + 32 + 26 + 2), 10000);
        // What the closing writes meanwhile: the window's own place and size, not the editor's room.
        m_shell->SaveSize();
        QCOMPARE(
            QRect(int(settings().Left), int(settings().Top), int(settings().Width), int(settings().Height)), before);
        m_vm->MainWindow()->releaseEditorRoom(&editor);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->geometry(), before, 10000);

        m_vm->MainWindow()->claimEditorRoom(&editor, QSizeF(680, 430));
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(682, 490), 10000);
        m_window->resize(760, 560);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(760, 560), 10000);
        m_vm->MainWindow()->releaseEditorRoom(&editor);
        QTest::qWait(200);
        QCOMPARE(m_window->size(), QSize(760, 560));
    }

    void maximisedAndFullScreenWindowsAreLeftAlone_data()
    {
        QTest::addColumn<bool>("fullscreen");
        QTest::newRow("maximised") << false;
        QTest::newRow("full screen") << true;
    }
    void maximisedAndFullScreenWindowsAreLeftAlone()
    {
        QFETCH(bool, fullscreen);
        settings().AutoFit = true;
        m_vm->MainWindow()->setSizeToContent(SizeMode::WidthAndHeight);
        QVERIFY(finish(fullscreen ? m_shell->Fullscreen(false) : m_shell->Maximize(false)));
        QTRY_VERIFY_WITH_TIMEOUT(!m_shell->isChangingWindowState(), 10000);
        const QRect before = m_window->geometry();
        // No cap on the size either: it would keep a window manager from covering the screen.
        QCOMPARE(m_window->maximumSize(), QWindow().maximumSize());
        showImage(300, 200);
        m_shell->CenterWindowOnScreen();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QTest::qWait(50);
        QCOMPARE(m_window->geometry(), before);
    }

    void windowModeSwitchesFollowTheSettings()
    {
        settings().AutoFit = false;
        settings().TopMost = false;
        ui::MainWindowViewModel* mw = m_vm->MainWindow();

        QVERIFY(finish(m_shell->ToggleAutoFit()));
        QVERIFY(settings().AutoFit);
        QCOMPARE(mw->SizeToContent(), SizeMode::WidthAndHeight);
        QVERIFY(!mw->CanResize());
        QVERIFY(m_vm->GlobalSettings()->IsAutoFit());

        QVERIFY(finish(m_shell->ToggleAutoFit()));
        QVERIFY(!settings().AutoFit);
        QCOMPARE(mw->SizeToContent(), SizeMode::Manual);
        QVERIFY(mw->CanResize());

        // The normal window leaves auto-fit even when it was already off.
        settings().AutoFit = true;
        mw->setCanResize(false);
        QVERIFY(finish(m_shell->NormalWindow()));
        QVERIFY(!settings().AutoFit);
        QCOMPARE(mw->SizeToContent(), SizeMode::Manual);
        QVERIFY(mw->CanResize());
        QVERIFY(!m_vm->GlobalSettings()->IsAutoFit());

        QVERIFY(finish(m_shell->ToggleTopMost()));
        QVERIFY(settings().TopMost);
        QVERIFY(m_vm->GlobalSettings()->IsTopMost());
        QVERIFY(m_window->flags() & Qt::WindowStaysOnTopHint);
        QVERIFY(finish(m_shell->ToggleTopMost()));
        QVERIFY(!settings().TopMost);
        QVERIFY(!(m_window->flags() & Qt::WindowStaysOnTopHint));
    }

    void aStateReportedOnlyBrieflyIsNotTaken()
    {
        // A busy window manager answers an earlier change late: the window is told of full screen
        // while it is, and stays, in the normal state.
        settings().AutoFit = false;
        QCOMPARE(m_window->windowState(), Qt::WindowNoState);
        Q_EMIT m_window->windowStateChanged(Qt::WindowFullScreen);
        QTest::qWait(1500);
        QVERIFY(!settings().Fullscreen);
        QVERIFY(!m_vm->MainWindow()->IsFullscreen());
        QCOMPARE(m_window->windowState(), Qt::WindowNoState);

        // A state that lasts is the window's new state.
        m_window->setWindowState(Qt::WindowMaximized);
        QTRY_VERIFY_WITH_TIMEOUT(settings().Maximized, 5000);
        QVERIFY(m_vm->MainWindow()->IsMaximized());
    }

    // A close before the window was ever on screen (a signal early in the start) keeps the place and
    // size the settings hold: the window has none of its own yet.
    void windowNeverOnScreenKeepsTheStoredPlacement()
    {
        QVERIFY(m_shell->hasBeenOnScreen());
        QQuickWindow hidden;
        hidden.setGeometry(128, 66, 1024, 768);
        ui::MainWindowController controller(m_vm.get());
        controller.attach(&hidden);
        const QRect stored(210, 120, 640, 480);
        settings().Left = stored.x();
        settings().Top = stored.y();
        settings().Width = stored.width();
        settings().Height = stored.height();
        controller.SaveSize();
        QVERIFY(!controller.hasBeenOnScreen());
        QCOMPARE(
            QRect(int(settings().Left), int(settings().Top), int(settings().Width), int(settings().Height)), stored);
        // Once it has been on screen, its own.
        m_shell->SaveSize();
        QCOMPARE(int(settings().Width), m_window->width());
    }

    void closeRequestsRunTheClosingSequenceOnce()
    {
        int hidden = 0;
        QList<int> exits;
        ui::ClosingSequence::Steps steps;
        steps.hideWindow = [&hidden] { ++hidden; };
        steps.exit = [&exits](int code) { exits << code; };
        m_shell->setClosingSteps(steps);

        // The window manager's close request (Alt+F4) and the close command take the same road.
        QVERIFY(!m_window->close());
        QVERIFY(m_window->isVisible());
        QVERIFY(m_shell->isClosing());
        m_shell->CloseMainWindow();
        QTRY_COMPARE_WITH_TIMEOUT(exits, QList<int> { 0 }, 10000);
        QCOMPARE(hidden, 1);
        QVERIFY(m_window->isVisible()); // only the sequence's own step hides it
    }

private:
    // Runs a window operation to its end (its settings save included).
    static bool finish(QCoro::Task<void> task)
    {
        QCoro::waitFor(std::move(task));
        return true;
    }

    // The room of the window's geometry: the screen's working area less the frame the platform adds.
    QRect workingArea() const { return m_window->screen()->availableGeometry() - m_window->frameMargins(); }

    static core::WindowProperties& settings()
    {
        auto& record = core::SettingsManager::Settings();
        if (!record.WindowProperties)
            record.WindowProperties.emplace();
        return *record.WindowProperties;
    }

    void showImage(double width, double height)
    {
        m_vm->Orvixer()->setImageWidth(width);
        m_vm->Orvixer()->setImageHeight(height);
    }

    std::unique_ptr<ui::MainViewModel> m_vm;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<ui::MainWindowController> m_shell;
};

QTEST_MAIN(TestMainWindowController)
#include "tst_MainWindowController.moc"
