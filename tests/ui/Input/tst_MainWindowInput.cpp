// The keyboard dispatch in the running program's shape: a real main window, the main view model, the
// command table and a stand-in navigation service.
#include "core/Config/SettingsManager.h"
#include "core/Infrastructure/DialogState.h"
#include "core/Keybindings/KeybindingManager.h"
#include "core/Keybindings/MainKeyboardShortcuts.h"
#include "core/Platform/IPlatformWindowService.h"
#include "tests/core/Config/ConfigTestFolders.h"
#include "ui/CustomControls/AnimatedPopUpBase.h"
#include "ui/Input/FunctionsMapper.h"
#include "ui/Input/MainWindowInput.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/INavigationService.h"

#include <QQuickWindow>
#include <QtTest>

#include <memory>

using namespace mervane;

namespace {

QStringList* calls = nullptr;

class StandInNavigation : public ui::INavigationService
{
public:
    bool slideshowRunning = false;

    bool CanNavigate() const override { return true; }
    int GetCount() const override { return 2; }
    int GetCurrentIndex() const override { return 0; }
    QCoro::Task<void> Iterate(bool next, std::stop_token) override
    {
        calls->append(next ? QStringLiteral("next") : QStringLiteral("previous"));
        co_return;
    }
    QCoro::Task<void> NavigateBetweenDirectories(bool) override { co_return; }
    QCoro::Task<void> NavigateBetweenArchives(bool) override { co_return; }
    QCoro::Task<void> NavigateFirstOrLast(bool last) override
    {
        calls->append(last ? QStringLiteral("last") : QStringLiteral("first"));
        co_return;
    }
    QCoro::Task<void> NavigateIncrements(bool, bool, bool) override { co_return; }
    QCoro::Task<void> LoadPicFromFile(QString) override { co_return; }
    QCoro::Task<void> ReloadAsync() override { co_return; }
    QCoro::Task<void> ReloadFileListAsync() override { co_return; }
    QCoro::Task<core::PreLoadValuePtr> GetNextPreLoadValueAsync() override { co_return core::PreLoadValuePtr {}; }
    bool IsSlideshowRunning() const override { return slideshowRunning; }
    QCoro::Task<void> StartSlideshow(int) override { co_return; }
    void StopSlideshow() override
    {
        calls->append(QStringLiteral("stop slideshow"));
        slideshowRunning = false;
    }
    void StartListeningForArguments() override { }
    void SetOpenInSameWindow(bool) override { }
};

class StandInWindowService : public core::IPlatformWindowService
{
public:
    int CombinedTitleButtonsWidth() const override { return 100; }
    QCoro::Task<void> Maximize(bool) override { co_return; }
    QCoro::Task<void> Fullscreen(bool) override { co_return; }
    QCoro::Task<void> Restore() override { co_return; }
    QCoro::Task<void> ToggleFullscreen(bool) override { co_return; }
    QCoro::Task<void> MaximizeRestore(bool) override { co_return; }
    QCoro::Task<void> Minimize() override { co_return; }
    void CenterWindowOnScreen() override { }
    void CloseMainWindow() override { calls->append(QStringLiteral("close main window")); }
    void MovePointerTo(QPoint) override { }
    void SetTaskbarProgress(int, int) override { }
    void StopTaskbarProgress() override { }
};

} // namespace

class TestMainWindowInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        calls = &m_calls;
        m_calls.clear();
        m_folders = std::make_unique<test::ConfigTestFolders>();
        core::SettingsManager::SetDefaults();
        core::MainKeyboardShortcuts::resetState();
        m_vm = std::make_unique<ui::MainViewModel>(nullptr, &m_windowService);
        m_vm->setNavigationService(&m_navigation);
        m_vm->setCommandTable(&ui::FunctionsMapper::instance());
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(300, 200);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        ui::MainWindowInput::attach(m_window.get(), m_vm.get());
        // attach starts loading the key bindings (no file: the defaults).
        QTRY_VERIFY_WITH_TIMEOUT(core::KeybindingManager::HasCustomShortcuts(), 10000);
    }

    void cleanup()
    {
        m_extraWindows.clear();
        m_window.reset();
        m_vm.reset();
        core::KeybindingManager::resetState();
        core::MainKeyboardShortcuts::resetState();
        m_folders.reset();
        calls = nullptr;
    }

    void theDefaultKeysRunTheirCommands()
    {
        press(Qt::Key_D);
        press(Qt::Key_Left);
        QTest::keyPress(m_window.get(), Qt::Key_Control);
        press(Qt::Key_Right, Qt::ControlModifier);
        QTest::keyRelease(m_window.get(), Qt::Key_Control);
        QTRY_COMPARE_WITH_TIMEOUT(m_calls,
            (QStringList { QStringLiteral("next"), QStringLiteral("previous"), QStringLiteral("last") }), 10000);
    }

    void escapeClosesTheNewestSecondaryWindowFirst()
    {
        openExtraWindow();
        openExtraWindow();
        QCOMPARE(ui::MainWindowInput::openWindows().size(), 3);
        QTest::keyPress(m_window.get(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!m_extraWindows.back()->isVisible(), 10000);
        QVERIFY(m_extraWindows.front()->isVisible());
        QTest::keyRelease(m_window.get(), Qt::Key_Escape);
        press(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!m_extraWindows.front()->isVisible(), 10000);
        QVERIFY(m_calls.isEmpty());
        press(Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(m_calls, QStringList { QStringLiteral("close main window") }, 10000);
    }

    void escapeStopsASlideshowBeforeClosing()
    {
        m_navigation.slideshowRunning = true;
        press(Qt::Key_Escape);
        QCOMPARE(m_calls, QStringList { QStringLiteral("stop slideshow") });
    }

    void noKeyReachesACommandWhileAModalLayerIsOpenOrTheTitleIsEdited()
    {
        core::DialogState::Layer layer = core::DialogState::instance().openLayer();
        press(Qt::Key_D);
        press(Qt::Key_Escape);
        layer.release();
        m_vm->MainWindow()->setIsEditableTitlebarOpen(true);
        press(Qt::Key_Escape);
        m_vm->MainWindow()->setIsEditableTitlebarOpen(false);
        QTest::qWait(50);
        QVERIFY(m_calls.isEmpty());
        press(Qt::Key_D);
        QTRY_COMPARE_WITH_TIMEOUT(m_calls, QStringList { QStringLiteral("next") }, 10000);
    }

    void anOpenPopUpTakesTheKeysAndEscapeClosesIt()
    {
        ui::AnimatedPopUpBase popUp;
        QSignalSpy keys(&popUp, &ui::AnimatedPopUpBase::KeyChanged);
        popUp.animatedOpening();
        press(Qt::Key_D, Qt::ShiftModifier);
        QCOMPARE(keys.size(), 1);
        QCOMPARE(keys.at(0).at(0).toInt(), int(Qt::Key_D));
        QCOMPARE(keys.at(0).at(1).toInt(), int(Qt::ShiftModifier));
        QVERIFY(popUp.isOpen());
        press(Qt::Key_Escape);
        QVERIFY(!popUp.isOpen());
        QVERIFY(m_calls.isEmpty());
        press(Qt::Key_D);
        QTRY_COMPARE_WITH_TIMEOUT(m_calls, QStringList { QStringLiteral("next") }, 10000);
    }

    void previewModeRefusesItsCommandsAtTheKey()
    {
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

private:
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(m_window.get(), key, modifiers); }
    void openExtraWindow()
    {
        auto window = std::make_unique<QWindow>();
        window->resize(80, 60);
        window->show();
        m_extraWindows.push_back(std::move(window));
        m_window->requestActivate();
    }

    QStringList m_calls;
    std::unique_ptr<test::ConfigTestFolders> m_folders;
    StandInNavigation m_navigation;
    StandInWindowService m_windowService;
    std::unique_ptr<ui::MainViewModel> m_vm;
    std::unique_ptr<QQuickWindow> m_window;
    std::vector<std::unique_ptr<QWindow>> m_extraWindows;
};

QTEST_MAIN(TestMainWindowInput)
#include "tst_MainWindowInput.moc"
