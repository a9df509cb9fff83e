// The keyboard dispatch in the running program's shape: a real main window, the main view model, the
// command table and a stand-in navigation service.
#include "core/Config/SettingsManager.h"
#include "core/Infrastructure/DialogState.h"
#include "core/Keybindings/KeybindingManager.h"
#include "core/Keybindings/MainKeyboardShortcuts.h"
#include "tests/core/Config/ConfigTestFolders.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/ViewModels/ViewModelFakes.h"
#include "ui/CustomControls/AnimatedPopUpBase.h"
#include "ui/Input/FunctionsMapper.h"
#include "ui/Input/MainWindowInput.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/ToolTipViewModel.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

using namespace mervane;

// Sends key events to a shown QQuickWindow and compares what arrives at the fake navigation and
// window services, which write into one shared call log. A key passes from the window through the
// attached MainWindowInput to the key bindings, then to a command of FunctionsMapper and on to the
// fakes. The bindings and the keyboard state are static, so init and cleanup reset them around
// each test. Commands may finish later than the key press that started them, so most expectations
// wait for the log to fill.
class TestMainWindowInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_log.calls.clear();
        m_folders = std::make_unique<test::ConfigTestFolders>();
        core::SettingsManager::SetDefaults();
        core::MainKeyboardShortcuts::resetState();
        m_vm = std::make_unique<ui::MainViewModel>(nullptr, &m_windowService);
        m_vm->setNavigationService(&m_navigation);
        m_vm->setCommandTable(&ui::FunctionsMapper::instance());
        ui::TooltipHelper::StartTooltipSubscription(m_vm.get());
        // No key-bindings file: the defaults.
        openMainWindow();
    }

    void cleanup()
    {
        // Navigation steps still running end before the next test starts.
        QTRY_VERIFY_WITH_TIMEOUT(
            m_calls.filter(QStringLiteral(" start")).size() == m_calls.filter(QStringLiteral(" end")).size(), 10000);
        // The windows go before the view model, because the input attached to the main window was
        // given a pointer to it. The settings folders go last, after the static keyboard state is
        // reset.
        m_extraWindows.clear();
        m_window.reset();
        m_vm.reset();
        core::KeybindingManager::resetState();
        core::MainKeyboardShortcuts::resetState();
        m_folders.reset();
    }

    void theDefaultKeysRunTheirCommands()
    {
        press(Qt::Key_D);
        press(Qt::Key_Left);
        // Control is also pressed and released as a key of its own, as on a real keyboard, so the
        // dispatch sees the modifier go down before Right and come up after it.
        QTest::keyPress(m_window.get(), Qt::Key_Control);
        press(Qt::Key_Right, Qt::ControlModifier);
        QTest::keyRelease(m_window.get(), Qt::Key_Control);
        QTRY_COMPARE_WITH_TIMEOUT(startedSteps(),
            (QStringList {
                QStringLiteral("Iterate(1)"), QStringLiteral("Iterate(0)"), QStringLiteral("NavigateFirstOrLast(1)") }),
            10000);
    }

    void escapeClosesTheNewestSecondaryWindowFirst()
    {
        openExtraWindow();
        openExtraWindow();
        // The main window counts too: one main window and two extra ones make 3.
        QCOMPARE(ui::MainWindowInput::openWindows().size(), 3);
        // Press and release are sent apart here, so the newest window is seen to close while
        // Escape is still down and the older one stays. One press closes one window.
        QTest::keyPress(m_window.get(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!m_extraWindows.back()->isVisible(), 10000);
        QVERIFY(m_extraWindows.front()->isVisible());
        QTest::keyRelease(m_window.get(), Qt::Key_Escape);
        press(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!m_extraWindows.front()->isVisible(), 10000);
        // Closing the two extra windows never went through the window service. The next Escape
        // finds just the main window left and asks the service to close it.
        QVERIFY(m_calls.isEmpty());
        press(Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(m_calls, QStringList { QStringLiteral("CloseMainWindow") }, 10000);
    }

    void escapeStopsASlideshowBeforeClosing()
    {
        m_navigation.slideshowRunning = true;
        press(Qt::Key_Escape);
        // The comparison covers the whole log, so a CloseMainWindow following the stop within the
        // same key press would fail it.
        QCOMPARE(m_calls, QStringList { QStringLiteral("StopSlideshow") });
    }

    void noKeyReachesACommandWhileAModalLayerIsOpenOrTheTitleIsEdited()
    {
        // The layer counts as open until release() is called on it, so both keys below fall into
        // the modal time.
        core::DialogState::Layer layer = core::DialogState::instance().openLayer();
        press(Qt::Key_D);
        press(Qt::Key_Escape);
        layer.release();
        m_vm->MainWindow()->setIsEditableTitlebarOpen(true);
        press(Qt::Key_Escape);
        m_vm->MainWindow()->setIsEditableTitlebarOpen(false);
        // A command that slipped through could start a little later, so the empty log is checked
        // after a short wait.
        QTest::qWait(50);
        QVERIFY(m_calls.isEmpty());
        // The same key works again once both states are over, which shows that they, and not a
        // missing binding, held it back.
        press(Qt::Key_D);
        QTRY_COMPARE_WITH_TIMEOUT(startedSteps(), QStringList { QStringLiteral("Iterate(1)") }, 10000);
    }

    void anOpenPopUpTakesTheKeysAndEscapeClosesIt()
    {
        ui::AnimatedPopUpBase popUp;
        QSignalSpy keys(&popUp, &ui::AnimatedPopUpBase::KeyChanged);
        popUp.animatedOpening();
        // The pop-up gets the key and its modifiers as two separate signal arguments, and no
        // command runs for them.
        press(Qt::Key_D, Qt::ShiftModifier);
        QCOMPARE(keys.size(), 1);
        QCOMPARE(keys.at(0).at(0).toInt(), int(Qt::Key_D));
        QCOMPARE(keys.at(0).at(1).toInt(), int(Qt::ShiftModifier));
        QVERIFY(popUp.isOpen());
        press(Qt::Key_Escape);
        QVERIFY(!popUp.isOpen());
        QVERIFY(m_calls.isEmpty());
        press(Qt::Key_D);
        QTRY_COMPARE_WITH_TIMEOUT(startedSteps(), QStringList { QStringLiteral("Iterate(1)") }, 10000);
    }

    void escapeClosesAnOpenMenuBeforeTheWindow()
    {
        // A menu of the window (the bottom bar's context menu, a text box's menu), opened by whatever.
        m_navigation.slideshowRunning = false;
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nimport QtQuick.Controls.Basic\nMenu { MenuItem { text: \"Next\" } }", QUrl());
        std::unique_ptr<QObject> menu(component.create());
        QVERIFY2(menu, qPrintable(component.errorString()));
        // The menu was created without a visual parent. It needs an item of this window to open
        // over it; the content item serves as that.
        menu->setProperty("parent", QVariant::fromValue(m_window->contentItem()));
        menu->setProperty("visible", true);
        QTRY_VERIFY_WITH_TIMEOUT(menu->property("opened").toBool(), 10000);

        press(Qt::Key_D);
        press(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!menu->property("visible").toBool(), 10000);
        QTest::qWait(50);
        // Neither the key of the menu's time nor its Escape reached a command or the window.
        QVERIFY2(m_calls.isEmpty(), qPrintable(m_calls.join(u',')));
        press(Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(m_calls, QStringList { QStringLiteral("CloseMainWindow") }, 10000);
    }

    void previewModeRefusesItsCommandsAtTheKey()
    {
        // Attaching the input made it a child of the window, which is how it is found here.
        auto* input = m_window->findChild<ui::MainWindowInput*>();
        QVERIFY(input);
        ui::settings::ui().PreviewMode = true;
        QVERIFY(!input->isCommandAllowed(QStringLiteral("Save")));
        QVERIFY(input->isCommandAllowed(QStringLiteral("Next")));
        ui::settings::ui().PreviewMode = false;
        QVERIFY(input->isCommandAllowed(QStringLiteral("Save")));
        // The binding itself is kept either way.
        QCOMPARE(core::KeybindingManager::commandFor({ core::Key::S, core::KeyModifier::Control })->Name(),
            QStringLiteral("Save"));
    }

    void aHandEditedFileChangesTheKeysAndAnUnusableOneIsToldOnce()
    {
        // The file is written while a window is already open, so its contents count from the next
        // openMainWindow(), which resets the bindings and reads them again.
        const QString path = m_folders->userFile(QStringLiteral("keybindings.json"));
        test::ConfigTestFolders::writeFile(path, R"({ "D": "Prev", "Ctrl+Right": "Next" })");
        openMainWindow();
        press(Qt::Key_D);
        QTRY_COMPARE_WITH_TIMEOUT(startedSteps(), QStringList { QStringLiteral("Iterate(0)") }, 10000);
        // The file binds Ctrl+Right but not Right alone. A user file replaces the defaults instead
        // of adding to them, so the plain key starts nothing and the log keeps its single
        // Iterate(0).
        press(Qt::Key_Right);
        QTest::qWait(50);
        QCOMPARE(startedSteps(), QStringList { QStringLiteral("Iterate(0)") });
        QVERIFY(m_vm->ToolTip()->Message().isEmpty());

        // The comment and the trailing comma make this invalid JSON.
        const QByteArray unusable = R"({ "D": "Prev", // a comment
        })";
        test::ConfigTestFolders::writeFile(path, unusable);
        // The spy is in place before the window opens, because the message is sent while the
        // bindings are loaded.
        QSignalSpy told(m_vm->ToolTip(), &ui::ToolTipViewModel::MessageChanged);
        openMainWindow();
        QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, 10000);
        QVERIFY(m_vm->ToolTip()->Message().contains(QStringLiteral("keybindings.json.bak")));
        // The backup keeps the user's text byte for byte, so hand edits are not lost when the file
        // cannot be used.
        QCOMPARE(test::ConfigTestFolders::readFile(path + QStringLiteral(".bak")), unusable);
        m_calls.clear();
        press(Qt::Key_D);
        // With an unusable file the defaults apply again: D means Next, Iterate(1), and no longer
        // the Prev of the earlier file.
        QTRY_COMPARE_WITH_TIMEOUT(startedSteps(), QStringList { QStringLiteral("Iterate(1)") }, 10000);
        QCOMPARE(told.size(), 1);
    }

private:
    // A fresh main window with the input attached; the key bindings are read again.
    void openMainWindow()
    {
        m_window.reset();
        core::KeybindingManager::resetState();
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(300, 200);
        m_window->show();
        QVERIFY(mervane::test::waitForWindowExposed(m_window.get()));
        ui::MainWindowInput::attach(m_window.get(), m_vm.get());
        // The bindings arrive some time after attach() returns. A key sent before that would find
        // none, so the helper waits for them.
        QTRY_VERIFY_WITH_TIMEOUT(core::KeybindingManager::HasCustomShortcuts(), 10000);
    }

    // The navigation calls in the order they started, without the fake's step numbers.
    QStringList startedSteps() const
    {
        QStringList steps;
        for (const QString& call : m_calls) {
            // An entry that ends in " start" is cut at its first space, leaving for example
            // "Iterate(1)". Entries ending in " end" are dropped, and calls without either mark,
            // such as "CloseMainWindow", are kept whole.
            if (call.endsWith(QStringLiteral(" start")))
                steps << call.section(u' ', 0, 0);
            else if (!call.endsWith(QStringLiteral(" end")))
                steps << call;
        }
        return steps;
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(m_window.get(), key, modifiers); }
    void openExtraWindow()
    {
        auto window = std::make_unique<QWindow>();
        window->resize(80, 60);
        window->show();
        m_extraWindows.push_back(std::move(window));
        // Showing another window can take the activation away, so the main window asks for it back
        // before keys are sent to it.
        m_window->requestActivate();
    }

    test::CallLog m_log;
    // A reference into m_log, so it must be declared after it.
    QStringList& m_calls = m_log.calls;
    std::unique_ptr<test::ConfigTestFolders> m_folders;
    // The fakes are declared before the view model that is given their addresses, so they are
    // destroyed after it.
    test::FakeNavigation m_navigation { m_log };
    test::FakeWindowService m_windowService { m_log };
    std::unique_ptr<ui::MainViewModel> m_vm;
    std::unique_ptr<QQuickWindow> m_window;
    std::vector<std::unique_ptr<QWindow>> m_extraWindows;
};

QTEST_MAIN(TestMainWindowInput)
#include "tst_MainWindowInput.moc"
