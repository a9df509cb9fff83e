// The hover fade and the message overlay on a real (offscreen) scene: fades, delays, placement and
// a newer message taking over.
#include "core/Config/SettingsManager.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/ViewModels/ViewModelFakes.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <memory>

// A statically linked QML plugin has to be referenced explicitly, or the linker may drop it and
// the scene's "import Mervane.Ui" would fail.
Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

namespace {

// The button covers x 20 to 120 and y 20 to 80, so the tests' points (50, 50) and (60, 50) lie
// inside it and (300, 250) outside. Both rectangles start transparent; only the fade can show
// them. The aliases let the C++ code reach the items by name.
const char* kScene = R"(
    import QtQuick
    import Mervane.Ui
    Window {
        id: window
        required property MainViewModel vm
        width: 400; height: 300; visible: true
        property alias button: button
        property alias inner: inner
        property alias fade: fade
        property alias overlay: overlay
        Rectangle {
            id: button
            x: 20; y: 20; width: 100; height: 60; opacity: 0
            Rectangle { id: inner; anchors.centerIn: parent; width: 20; height: 20; opacity: 0 }
            HoverFade { id: fade; vm: window.vm; secondTarget: inner; needsNavigation: true }
        }
        TooltipOverlay { id: overlay; anchors.fill: parent; tip: window.vm.ToolTip }
    }
)";

} // namespace

// Each test function gets its own view model, engine and window from init(). It moves the mouse or
// sends a message through TooltipHelper, then reads the items' opacity, visibility or position.
// Changes that take time are polled with a generous limit, while plain compares check what must
// hold at once.
class TestHoverAndTooltip : public QObject
{
    Q_OBJECT

private:
    // Declared before the navigation fake, which takes the log in its initializer. Members are
    // destroyed in reverse order, so the window goes before the engine, and the engine before the
    // view model.
    test::CallLog m_log;
    test::FakeNavigation m_navigation { m_log };
    std::unique_ptr<ui::MainViewModel> m_vm;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_window;

    QQuickItem* item(const char* name) const { return m_window->property(name).value<QQuickItem*>(); }
    QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(m_window.get()); }
    void hover(QPoint point) { QTest::mouseMove(window(), point); }
    qreal opacity(const char* name) const { return item(name)->opacity(); }
    // The overlay's framed text.
    QQuickItem* message() const { return item("overlay")->property("message").value<QQuickItem*>(); }

private Q_SLOTS:
    void init()
    {
        core::SettingsManager::SetDefaults();
        ui::settings::ui().PreviewMode = false;
        ui::settings::ui().ShowAltInterfaceButtons = true;
        // Navigation is possible and there are two files, so the fade, which has needsNavigation
        // set, has something to offer. Single tests take one of these conditions away.
        m_navigation.canNavigate = true;
        m_navigation.count = 2;
        m_vm = std::make_unique<ui::MainViewModel>(nullptr, nullptr);
        m_vm->setNavigationService(&m_navigation);
        ui::TooltipHelper::StartTooltipSubscription(m_vm.get());
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(m_engine.get());
        component.setData(kScene, QUrl());
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        // vm is a required property, so it has to be supplied at creation; setting it afterwards
        // would be too late.
        m_window.reset(
            component.createWithInitialProperties({ { QStringLiteral("vm"), QVariant::fromValue(m_vm.get()) } }));
        QVERIFY(m_window);
        // Mouse moves and animations need a window that is really on screen.
        QVERIFY(mervane::test::waitForWindowExposed(window()));
        // Parks the pointer outside the button, so that a test's first move onto it counts as
        // entering.
        hover(QPoint(300, 250));
    }

    void cleanup()
    {
        // The scene goes first because its bindings use both the engine and the view model; the
        // view model goes last.
        m_window.reset();
        m_engine.reset();
        m_vm.reset();
    }

    void fadesInOnEnterAndOutAfterTheDelay()
    {
        hover(QPoint(50, 50));
        QTRY_COMPARE_WITH_TIMEOUT(opacity("button"), 1.0, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(opacity("inner"), 1.0, 3000);
        hover(QPoint(300, 250));
        // This wait must stay shorter than the hide delay, or the compare below would catch the
        // button fading.
        QTest::qWait(300);
        QCOMPARE(opacity("button"), 1.0); // still waiting out the delay
        QTRY_COMPARE_WITH_TIMEOUT(opacity("button"), 0.0, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(opacity("inner"), 0.0, 5000);
    }

    void reEnteringWithinTheDelayKeepsItShown()
    {
        hover(QPoint(50, 50));
        QTRY_COMPARE_WITH_TIMEOUT(opacity("button"), 1.0, 3000);
        hover(QPoint(300, 250));
        QTest::qWait(200);
        hover(QPoint(60, 50));
        // Stays inside long enough for a hide left over from the brief leave to show itself.
        QTest::qWait(1200);
        QCOMPARE(opacity("button"), 1.0);
    }

    void staysHiddenWhenItHasNothingToOffer()
    {
        // Each of the three parts removes one condition and restores the one before it, so only
        // one reason can keep the button hidden. The pointer leaves in between, so every part
        // begins with a new enter.
        m_navigation.count = 1;
        hover(QPoint(50, 50));
        QTest::qWait(400);
        QCOMPARE(opacity("button"), 0.0);

        hover(QPoint(300, 250));
        m_navigation.count = 2;
        ui::settings::ui().ShowAltInterfaceButtons = false;
        hover(QPoint(50, 50));
        QTest::qWait(400);
        QCOMPARE(opacity("button"), 0.0);

        hover(QPoint(300, 250));
        ui::settings::ui().ShowAltInterfaceButtons = true;
        m_vm->Gallery()->setIsFullGalleryOpen(true);
        hover(QPoint(50, 50));
        QTest::qWait(400);
        QCOMPARE(opacity("button"), 0.0);
    }

    void noDelayedHideWhileAButtonIsHeld()
    {
        hover(QPoint(50, 50));
        QTRY_COMPARE_WITH_TIMEOUT(opacity("button"), 1.0, 3000);
        QTest::mousePress(window(), Qt::LeftButton, {}, QPoint(50, 50));
        QTest::mouseMove(window(), QPoint(300, 250));
        // The same move without a held button would hide the button, as the first test shows.
        QTest::qWait(1500);
        QCOMPARE(opacity("button"), 1.0);
        // Ends the press so that the held button does not carry over into the next test function.
        QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(300, 250));
    }

    void aHiddenHoverBarIsNotAnimated()
    {
        QObject* fade = m_window->property("fade").value<QObject*>();
        fade->setProperty("isHoverBar", true);
        m_vm->HoverbarViewModel()->setIsHoverbarVisible(false);
        hover(QPoint(50, 50));
        QTest::qWait(400);
        QCOMPARE(opacity("button"), 0.0);
        m_vm->HoverbarViewModel()->setIsHoverbarVisible(true);
        // The pointer is already over the button and no new enter will come, so the fade is
        // started directly.
        QVERIFY(QMetaObject::invokeMethod(fade, "show"));
        QTRY_COMPARE_WITH_TIMEOUT(opacity("button"), 1.0, 3000);
    }

    void blankMessagesShowNothing()
    {
        // A message of blanks only counts as empty, and the overlay must not appear for it.
        ui::TooltipHelper::ShowTooltipMessage(m_vm.get(), QStringLiteral("   "), false);
        QTest::qWait(100);
        QVERIFY(!message()->isVisible());
    }

    void messageFadesInStaysAndGoes()
    {
        ui::TooltipHelper::ShowTooltipMessage(m_vm.get(), QStringLiteral("Copied"), false, 100);
        // The overlay becomes visible within the call itself; only its opacity takes time to rise.
        QVERIFY(message()->isVisible());
        QCOMPARE(item("overlay")->property("text").toString(), QStringLiteral("Copied"));
        QTRY_COMPARE_WITH_TIMEOUT(message()->opacity(), 1.0, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!message()->isVisible(), 5000);
        // Checked without waiting: the opacity must have reached 0 by the time the item is hidden.
        QCOMPARE(message()->opacity(), 0.0);
    }

    void placementFollowsTheCentredFlag()
    {
        const auto box = [this] { return message(); };
        ui::TooltipHelper::ShowTooltipMessage(m_vm.get(), QStringLiteral("Bottom"), false, 100);
        // The window is 300 high, so the bottom edge sits at 285, 15 above the window's edge. A
        // centred message has its middle at 150. Both are compared without waiting, so the
        // placement must be right as soon as the message is set.
        QCOMPARE(box()->y() + box()->height(), 300.0 - 15);
        ui::TooltipHelper::ShowTooltipMessage(m_vm.get(), QStringLiteral("Middle"), true, 100);
        QCOMPARE(box()->y() + box()->height() / 2, 150.0);
    }

    void aNewerMessageTakesOver()
    {
        // Five seconds keep the first message on show when the second arrives, and exceed the 4000
        // ms allowed for the second to go.
        ui::TooltipHelper::ShowTooltipMessage(m_vm.get(), QStringLiteral("First"), false, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(message()->opacity(), 1.0, 3000);
        ui::TooltipHelper::ShowTooltipMessage(m_vm.get(), QStringLiteral("Second"), true, 100);
        QCOMPARE(item("overlay")->property("text").toString(), QStringLiteral("Second"));
        QVERIFY(message()->opacity() < 0.5); // fades in again from 0
        // The newer display ends on its own time, not the older one's five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!message()->isVisible(), 4000);
    }

    void continualMessageShowsAtOnceAndFadesAfterItsInterval()
    {
        ui::TooltipHelper::ShowTooltipMessageContinually(m_vm.get(), QStringLiteral("150%"), false, 100);
        QVERIFY(message()->isVisible());
        // There is no fade in, and a repeated call must not restart from 0 as an ordinary newer
        // message does. This suits values that change in quick succession.
        QCOMPARE(message()->opacity(), 1.0);
        ui::TooltipHelper::ShowTooltipMessageContinually(m_vm.get(), QStringLiteral("175%"), false, 100);
        QCOMPARE(item("overlay")->property("text").toString(), QStringLiteral("175%"));
        QCOMPARE(message()->opacity(), 1.0);
        QTRY_COMPARE_WITH_TIMEOUT(message()->opacity(), 0.0, 4000);
        // Unlike an ordinary message, this one ends at opacity 0 with the item still marked
        // visible, so visibility alone does not tell whether it is shown.
        QVERIFY(message()->isVisible());
    }
};

// Supplies main() with an application object. As the class is declared in a source file, its
// generated meta-object code has to be included below.
QTEST_MAIN(TestHoverAndTooltip)
#include "tst_HoverAndTooltip.moc"
