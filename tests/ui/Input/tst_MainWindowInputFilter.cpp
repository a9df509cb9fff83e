// The window's input filter in a real Qt Quick window: keys reach the dispatch before the focused control
// and still reach the control; the wheel over the image view goes to the wheel rules first.
#include "core/Config/SettingsManager.h"
#include "core/Keybindings/KeybindingManager.h"
#include "core/Keybindings/MainKeyboardShortcuts.h"
#include "tests/support/TestTimeouts.h"
#include "ui/Input/MainWindowInputFilter.h"
#include "ui/Input/MouseShortcuts.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <memory>

// Loads a small QML window with the real input filter installed and records, in one ordered log,
// who saw each key, wheel turn or mouse button: the recording hosts add "dispatch:", "wheel:" and
// "button:" entries, and the QML items add theirs through EventLog. The order of the entries shows
// whether the filter or the item came first. The hosts are registered with static classes, so init
// sets them and cleanup takes the state back. The plugin is linked statically and has to be
// imported here for the QML text to find Mervane.Ui.
Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

namespace {

// Points to the running test's log from init until the end of cleanup and is null otherwise. The
// hosts and EventLog write through it without a check, so nothing may reach them outside that
// time.
QStringList* eventLog = nullptr;

// Answers that nothing is in the way: no crop, modal layer, pop-up, title edit or slideshow, and
// one open window. A bound key therefore goes straight on to runCommand(), and what the tests see
// held back was held back by the filter.
class RecordingKeyboardHost : public core::KeyboardDispatchHost
{
public:
    bool isCropMode() const override { return false; }
    QCoro::Task<void> cropKeyDown(core::Key) override { co_return; }
    bool isModalOpen() const override { return false; }
    bool hasOpenPopUp() const override { return false; }
    void closeOpenPopUp() override { }
    void sendKeyToOpenPopUp(core::Key) override { }
    bool isTitleBeingEdited() const override { return false; }
    int openWindowCount() const override { return 1; }
    void closeNewestWindow() override { }
    bool isSlideshowRunning() const override { return false; }
    void stopSlideshow() override { }
    void startClose() override { eventLog->append(QStringLiteral("dispatch:Close")); }
    bool isCommandAllowed(const QString&) const override { return true; }
    QCoro::Task<void> runCommand(core::CommandPtr command) override
    {
        // The entry is written before the coroutine returns, so it is in the log as soon as the
        // key event has been delivered and the tests need not wait for it.
        eventLog->append(QStringLiteral("dispatch:") + command->Name());
        co_return;
    }
};

// Reports the image view as current and no modal layer, so the wheel rules are free to navigate.
// Each call leaves one entry naming the direction or the command.
class RecordingMouseHost : public ui::MouseInputHost
{
public:
    bool isImageViewCurrent() const override { return true; }
    bool isModalOpen() const override { return false; }
    QCoro::Task<void> navigate(bool next) override
    {
        eventLog->append(next ? QStringLiteral("wheel:next") : QStringLiteral("wheel:previous"));
        co_return;
    }
    QCoro::Task<void> callCommand(QString name) override
    {
        eventLog->append(QStringLiteral("button:") + name);
        co_return;
    }
};

} // namespace

// Lets QML add to the log of the test.
class EventLog : public QObject
{
    Q_OBJECT
public:
    // Called from the QML handlers through the "log" property.
    Q_INVOKABLE void add(const QString& entry) { eventLog->append(entry); }
};

class TestMainWindowInputFilter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        eventLog = &m_log;
        m_log.clear();
        core::SettingsManager::SetDefaults();
        core::KeybindingManager::SetDefaultKeybindings();
        core::MainKeyboardShortcuts::resetState();
        core::MainKeyboardShortcuts::setHost(&m_keyboard);
        ui::MouseShortcuts::setHost(&m_mouse);

        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(m_engine.get());
        // The places matter to the wheel tests. The image view fills the left half, x 0 to 200. On
        // the right the list takes y 0 to 150 and the text input y 200 to 240, which leaves a bare
        // strip between them. The WheelShortcutArea lies under everything with z -1, so it gets
        // what the other items leave. The fading pop-up takes a minute to go, far longer than a
        // test looks at it.
        component.setData(R"(
            import QtQuick
            import QtQuick.Controls
            import Mervane.Ui
            Window {
                width: 400; height: 300; visible: true
                required property QtObject log
                property alias text: input.text
                property alias imageView: imageView
                property alias tip: tip
                property alias menu: menu
                property alias fading: fading
                ToolTip { id: tip; text: "a tip" }
                Menu { id: menu; MenuItem { text: "an entry" } }
                Popup {
                    id: fading
                    width: 100; height: 100
                    exit: Transition { NumberAnimation { property: "opacity"; to: 0; duration: 60000 } }
                }
                WheelShortcutArea {
                    anchors.fill: parent
                    z: -1
                }
                Item {
                    id: imageView
                    objectName: "imageView"
                    x: 0; y: 0; width: 200; height: 300
                    Flickable {
                        anchors.fill: parent
                        contentHeight: 1000
                        onContentYChanged: log.add("image view scrolled")
                    }
                }
                Flickable {
                    objectName: "list"
                    x: 200; y: 0; width: 200; height: 150
                    contentHeight: 1000
                    onContentYChanged: log.add("list scrolled")
                }
                TextInput {
                    id: input
                    x: 200; y: 200; width: 200; height: 40
                    focus: true
                    Keys.onPressed: (event) => log.add("control:" + event.text)
                }
            })",
            QUrl());
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        // The log is a required property, so it has to be passed at creation; setting it
        // afterwards would be too late and the window would not be created.
        m_window.reset(qobject_cast<QQuickWindow*>(
            component.createWithInitialProperties({ { QStringLiteral("log"), QVariant::fromValue(&m_recorder) } })));
        QVERIFY(m_window);
        ui::MainWindowInputFilter::install(m_window.get());
        m_window->requestActivate();
        QVERIFY(mervane::test::waitForWindowExposed(m_window.get()));
        auto* imageView = m_window->property("imageView").value<QQuickItem*>();
        // Registers the left item as the image view. The filter uses this to tell a wheel turn
        // over it from one elsewhere.
        ui::MouseShortcuts::InitializeMouseInputHelper(imageView, nullptr, {}, {});
    }

    void cleanup()
    {
        // The window goes before the engine that created it, and the log pointer is cleared last,
        // because QML handlers may still write to it until the window is gone.
        m_window.reset();
        m_engine.reset();
        ui::MouseShortcuts::resetState();
        core::MainKeyboardShortcuts::setHost(nullptr);
        core::MainKeyboardShortcuts::resetState();
        core::KeybindingManager::resetState();
        eventLog = nullptr;
    }

    void aKeyReachesTheDispatchBeforeTheFocusedControlAndTheControlAsWell()
    {
        QTest::keyClick(m_window.get(), Qt::Key_D);
        // The order is part of the check: the dispatch comes first, then the control. The filter
        // looks at the key without consuming it, so the letter is typed as well.
        QCOMPARE(m_log, (QStringList { QStringLiteral("dispatch:Next"), QStringLiteral("control:d") }));
        QCOMPARE(m_window->property("text").toString(), QStringLiteral("d"));
    }

    void aShownTooltipLeavesTheKeysToTheDispatchAndAnOpenMenuTakesThem()
    {
        // A tooltip shows wherever the pointer rests on a button: it must not take the keys away.
        auto* tip = m_window->property("tip").value<QObject*>();
        QVERIFY(QMetaObject::invokeMethod(tip, "open"));
        // The key is sent once the tooltip is fully open, the state in which it could be mistaken
        // for a pop-up that takes keys.
        QTRY_VERIFY(tip->property("opened").toBool());
        QTest::keyClick(m_window.get(), Qt::Key_D);
        QVERIFY2(m_log.contains(QStringLiteral("dispatch:Next")), qPrintable(m_log.join(u',')));
        QVERIFY(QMetaObject::invokeMethod(tip, "close"));
        QTRY_VERIFY(!tip->property("visible").toBool());

        // The first half left a dispatch entry, which would spoil the check that none appears
        // while the menu is open.
        m_log.clear();
        auto* menu = m_window->property("menu").value<QObject*>();
        QVERIFY(QMetaObject::invokeMethod(menu, "open"));
        QTRY_VERIFY(menu->property("opened").toBool());
        QTest::keyClick(m_window.get(), Qt::Key_D);
        QVERIFY2(!m_log.contains(QStringLiteral("dispatch:Next")), qPrintable(m_log.join(u',')));
    }

    void aPopUpFadingOutAfterItClosedLeavesTheKeysToTheDispatch()
    {
        // A card that closed when its entry opened a heavy view may fade out for seconds: the keys
        // pressed meanwhile reach the window's shortcuts, not the card that is going.
        auto* popUp = m_window->property("fading").value<QObject*>();
        QVERIFY(QMetaObject::invokeMethod(popUp, "open"));
        QTRY_VERIFY(popUp->property("opened").toBool());
        // While the pop-up is open the key is its own. This is the contrast to the same key after
        // closing.
        QTest::keyClick(m_window.get(), Qt::Key_D);
        QVERIFY2(!m_log.contains(QStringLiteral("dispatch:Next")), qPrintable(m_log.join(u',')));

        QVERIFY(QMetaObject::invokeMethod(popUp, "close"));
        // Right after close() the pop-up is no longer opened but still visible, and the exit
        // transition holds it there. A filter that went by visibility would still keep the keys
        // from the window.
        QVERIFY(!popUp->property("opened").toBool());
        QVERIFY(popUp->property("visible").toBool());
        QTest::keyClick(m_window.get(), Qt::Key_D);
        QVERIFY2(m_log.contains(QStringLiteral("dispatch:Next")), qPrintable(m_log.join(u',')));
    }

    void modifiersHeldInTheWindowFormTheGesture()
    {
        // Shift goes down as a key of its own first, so the held state is built from the events. D
        // then forms Shift+D, which the defaults bind to NextFolder, and the release leaves no
        // modifier behind.
        QTest::keyPress(m_window.get(), Qt::Key_Shift);
        QTest::keyClick(m_window.get(), Qt::Key_D, Qt::ShiftModifier);
        QTest::keyRelease(m_window.get(), Qt::Key_Shift);
        QVERIFY(m_log.contains(QStringLiteral("dispatch:NextFolder")));
        QCOMPARE(core::MainKeyboardShortcuts::ModifierState(), core::KeyModifiers());
    }

    void autoRepeatCountsAsHeldUntilTheRealRelease()
    {
        // Holding a key sends release and press pairs marked as auto-repeat. The events are built
        // by hand to carry that mark: after press, repeated release and repeated press the key
        // still counts as held, and the unmarked release below ends it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QKeyEvent repeatPress(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(m_window.get(), &press);
        QCoreApplication::sendEvent(m_window.get(), &repeatRelease);
        QCoreApplication::sendEvent(m_window.get(), &repeatPress);
        QVERIFY(core::MainKeyboardShortcuts::IsKeyHeldDown());
        QTest::keyRelease(m_window.get(), Qt::Key_Right);
        QVERIFY(!core::MainKeyboardShortcuts::IsKeyHeldDown());
    }

    void theKeypadPlusIsNotTheMainKeyboardPlus()
    {
        // Drops the bindings set in init, so the two given next are the ones that decide.
        core::KeybindingManager::replaceCustomShortcuts(nullptr);
        QVERIFY(core::KeybindingManager::UpdateKeybindings(R"({"Add": "ZoomIn", "OemPlus": "ZoomOut"})"));
        // The keypad modifier is what marks this plus as "Add". The main keyboard's key is sent as
        // Key_Equal, its unshifted form, and matches "OemPlus".
        QTest::keyClick(m_window.get(), Qt::Key_Plus, Qt::KeypadModifier);
        QTest::keyClick(m_window.get(), Qt::Key_Equal);
        QVERIFY(m_log.contains(QStringLiteral("dispatch:ZoomIn")));
        QVERIFY(m_log.contains(QStringLiteral("dispatch:ZoomOut")));
        QVERIFY(m_log.indexOf(QStringLiteral("dispatch:ZoomIn")) < m_log.indexOf(QStringLiteral("dispatch:ZoomOut")));
    }

    void theWheelOverTheImageViewGoesToTheWheelRulesFirst()
    {
        // The point lies in the image view, and a negative delta, one notch towards the user,
        // means the next image.
        sendWheel(QPointF(100, 150), -120);
        QCOMPARE(m_log, QStringList { QStringLiteral("wheel:next") });
        // The event was consumed: the image view's own scrolling never sees it.
        QTest::qWait(300);
        QCOMPARE(m_log, QStringList { QStringLiteral("wheel:next") });
    }

    void theWheelElsewhereReachesTheItemsFirst()
    {
        // The point (300, 70) lies in the list, which scrolls and takes the event, so the wheel
        // area beneath it does not navigate.
        sendWheel(QPointF(300, 70), -120);
        QTRY_VERIFY_WITH_TIMEOUT(m_log.contains(QStringLiteral("list scrolled")), 10000);
        QVERIFY(!m_log.contains(QStringLiteral("wheel:next")));
    }

    void withoutTheImageViewRegisteredItsOwnScrollingTakesTheWheel()
    {
        // Passing null takes the registration back. The same wheel turn as over the registered
        // view is then left to the Flickable inside it.
        ui::MouseShortcuts::InitializeMouseInputHelper(nullptr, nullptr, {}, {});
        sendWheel(QPointF(100, 150), -120);
        QTRY_VERIFY_WITH_TIMEOUT(m_log.contains(QStringLiteral("image view scrolled")), 10000);
        QVERIFY(!m_log.contains(QStringLiteral("wheel:next")));
    }

    void theWheelThatNoItemTakesReachesTheMainViewsWheelArea()
    {
        // y 175 is in the strip between the list's end at 150 and the input's start at 200. No
        // item there takes the wheel, so it falls to the area underneath, and a positive delta
        // means the previous image.
        sendWheel(QPointF(300, 175), 120);
        QCOMPARE(m_log, QStringList { QStringLiteral("wheel:previous") });
    }

    void aDeactivatedWindowForgetsTheModifiers()
    {
        // No release follows: once another window is active, that window would get it. The state
        // has to be cleared on deactivation, or Control would seem held for the next key.
        QTest::keyPress(m_window.get(), Qt::Key_Control);
        QCOMPARE(core::MainKeyboardShortcuts::ModifierState(), core::KeyModifiers(core::KeyModifier::Control));
        QWindow other;
        other.resize(50, 50);
        other.show();
        other.requestActivate();
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isActive(), 10000);
        QCOMPARE(core::MainKeyboardShortcuts::ModifierState(), core::KeyModifiers());
    }

    void aSideButtonRunsItsCommand()
    {
        // The point is below the text input, over no control.
        QTest::mousePress(m_window.get(), Qt::BackButton, {}, QPoint(300, 250));
        QTest::mouseRelease(m_window.get(), Qt::BackButton, {}, QPoint(300, 250));
        QCOMPARE(m_log, QStringList { QStringLiteral("button:OpenPreviousFileHistoryEntry") });
    }

private:
    void sendWheel(QPointF position, int delta)
    {
        // Only the vertical angle is set, with no pixel delta and no scroll phase, as an ordinary
        // mouse wheel reports it.
        QWheelEvent wheel(position, m_window->mapToGlobal(position), QPoint(), QPoint(0, delta), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(m_window.get(), &wheel);
        // Sending delivers the event at once; this lets work queued by it run before the log is
        // compared.
        QCoreApplication::processEvents();
    }

    QStringList m_log;
    EventLog m_recorder;
    RecordingKeyboardHost m_keyboard;
    RecordingMouseHost m_mouse;
    // Declared before the window, so that the window is destroyed first even if cleanup did not
    // get to it.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

QTEST_MAIN(TestMainWindowInputFilter)
#include "tst_MainWindowInputFilter.moc"
