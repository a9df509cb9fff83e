// The custom controls on screen: the date and time input's boxes, Enter and the clock of the picker
// buttons with their command, the copy button, the wheel slider and the blur mask.
#include "core/Infrastructure/Command.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/CustomControls/QuickScene.h"
#include "ui/CustomControls/BlurMask.h"
#include "ui/OrvixTheme/ThemeManager.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

// Puts the date and time picker, copy button, slider and blur mask into one active window and
// works them by mouse and keyboard. An accepted edit travels from the picker through onEdited into
// the root's value, which feeds back into the picker, and the command then records its parameter
// in m_runs. The tests therefore check both the value and the runs. Flyouts open and close with a
// delay, so those states are awaited before the next step.
Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

namespace {

// The picker sits at y = 400 and its calendar opens upwards over the red rectangle, which covers y
// = 20 to 395. The blur mask spans x = 450 to 550, and the backdrop's black half ends at x = 500,
// right at the mask's middle.
const QByteArray pickerScene = R"(
import QtQuick
import Mervane.Ui
Item {
    id: root
    property string value: "2024-05-15T10:30:00"
    property var edits: []
    property Command command
    DateTimePickerButtons {
        objectName: "picker"
        x: 10; y: 400; width: 300
        selectedDateTime: root.value
        command: root.command
        commandParameter: "photo.jpg"
        onEdited: v => { root.edits = root.edits.concat([v]); root.value = v }
    }
    // Rows of a window beneath the place where the calendar opens.
    Rectangle { x: 0; y: 20; width: 330; height: 375; color: "#ff0000" }
    CopyButton { objectName: "copy"; x: 10; y: 10; copyText: "42 KB" }
    CustomSlider { objectName: "slider"; x: 10; y: 60; width: 200; from: 0; to: 10; stepSize: 1; value: 5 }
    Rectangle {
        id: backdrop
        x: 400; y: 10; width: 200; height: 100
        color: "white"
        Rectangle { width: 100; height: 100; color: "black" }
    }
    BlurMask { objectName: "blur"; x: 450; y: 10; width: 100; height: 100; source: backdrop; blurRadius: 9 }
}
)";

} // namespace

class TestInfoControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The command is built before the scene because the scene receives a pointer to it as an
    // initial property. Its handler only records the parameter it was run with.
    void init()
    {
        m_runs.clear();
        m_command = std::make_unique<core::Command>(QStringLiteral("Record"),
            core::Command::sync([this](const QVariant& parameter) { m_runs << parameter.toString(); }));
        m_scene = std::make_unique<test::QuickScene>(
            pickerScene, QSize(700, 800), QVariantMap { { "command", QVariant::fromValue(m_command.get()) } });
        QVERIFY2(m_scene->ready(), qPrintable(m_scene->errors()));
        // Key events and focus need an active window, so no test starts before the window has
        // become one.
        m_scene->window().requestActivate();
        QVERIFY(mervane::test::waitForWindowActive(&m_scene->window()));
    }

    // The scene goes first, since its QML still holds the raw pointer to the command.
    void cleanup()
    {
        m_scene.reset();
        m_command.reset();
    }

    void theInputShowsTheValueInFiveBoxes()
    {
        QCOMPARE(box("yearBox")->property("text").toString(), QStringLiteral("2024"));
        // Single-digit parts are padded with a zero: month 5 shows as "05".
        QCOMPARE(box("monthBox")->property("text").toString(), QStringLiteral("05"));
        QCOMPARE(box("dayBox")->property("text").toString(), QStringLiteral("15"));
        QCOMPARE(box("hourBox")->property("text").toString(), QStringLiteral("10"));
        QCOMPARE(box("minuteBox")->property("text").toString(), QStringLiteral("30"));
    }

    void enterAcceptsTheTypedValueAndRunsTheCommand()
    {
        QQuickItem* day = box("dayBox");
        day->forceActiveFocus();
        // Selects the old "15" so that the typed digits replace it.
        QTest::keyClick(&m_scene->window(), Qt::Key_A, Qt::ControlModifier);
        for (const char c : QByteArray("20"))
            QTest::keyClick(&m_scene->window(), c);
        // Typing alone must not report an edit; only Return does that.
        QCOMPARE(m_scene->root()->property("edits").toList().size(), 0);
        QTest::keyClick(&m_scene->window(), Qt::Key_Return);
        // The command runs with commandParameter, not with the new date.
        QTRY_COMPARE(m_runs, QStringList { QStringLiteral("photo.jpg") });
        QCOMPARE(m_scene->root()->property("value").toString(), QStringLiteral("2024-05-20T10:30:00"));
        // Up in the minute box steps it.
        box("minuteBox")->forceActiveFocus();
        QTest::keyClick(&m_scene->window(), Qt::Key_Up);
        // The step starts from the 30 of the scene's value, which the day edit left unchanged.
        QCOMPARE(box("minuteBox")->property("text").toString(), QStringLiteral("31"));
    }

    void theClockKeepsTheDayAndTakesItsTime()
    {
        QQuickItem* button = box("TimePickerButton");
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(button));
        // The flyout is looked up as a QObject because a popup is not an item in the visual tree.
        QObject* flyout = m_scene->root()->findChild<QObject*>(QStringLiteral("ClockFlyout"));
        QVERIFY(flyout);
        QTRY_VERIFY(flyout->property("opened").toBool());
        QQuickItem* clock = box("Clock");
        QVERIFY(clock);
        auto* model = clock->property("model").value<QObject*>();
        QCOMPARE(model->property("selectedTime").toString(), QStringLiteral("2024-05-15T10:30:00"));
        // Calls the model directly instead of aiming at a point on the dial. From 10:30, choosing
        // 3 is expected to give 15:00: the afternoon hour, with the minutes at zero and the day
        // kept.
        QMetaObject::invokeMethod(model, "clickHour", Q_ARG(int, 3));
        auto* accept = clock->findChild<QQuickItem*>(QStringLiteral("AcceptButton"));
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(accept));
        QTRY_COMPARE(m_scene->root()->property("value").toString(), QStringLiteral("2024-05-15T15:00:00"));
        QTRY_VERIFY(!flyout->property("opened").toBool());
        // Accepting counts as one edit, so the command ran exactly once.
        QCOMPARE(m_runs.size(), 1);
    }

    void theCalendarTakesTheDayAndKeepsTheTime()
    {
        QQuickItem* button = box("CalendarButton");
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(button));
        QObject* flyout = m_scene->root()->findChild<QObject*>(QStringLiteral("CalendarFlyout"));
        QVERIFY(flyout);
        QTRY_VERIFY(flyout->property("opened").toBool());
        QQuickItem* calendar = box("PartCalendar");
        QVERIFY(calendar);
        QCOMPARE(calendar->property("selectedDate").toDate(), QDate(2024, 5, 15));
        QCOMPARE(calendar->property("displayDate").toDate(), QDate(2024, 5, 15));
        QCOMPARE(calendar->property("displayDateStart").toDate(), QDate(1601, 1, 1));
        // Sets the day as a click in the calendar would leave it; nothing is passed on until
        // AcceptButton is pressed.
        calendar->setProperty("selectedDate", QDate(2024, 5, 20));
        QQuickItem* popUp = box("CalendarPopUp");
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {},
            test::QuickScene::centreOf(popUp->findChild<QQuickItem*>(QStringLiteral("AcceptButton"))));
        // Nothing is taken before the pop-up has faded out.
        QCOMPARE(m_runs.size(), 0);
        // Only the day moves from 15 to 20, while 10:30 is carried over from the old value.
        QTRY_COMPARE(m_scene->root()->property("value").toString(), QStringLiteral("2024-05-20T10:30:00"));
        QVERIFY(!popUp->isVisible());
        QCOMPARE(m_runs, QStringList { QStringLiteral("photo.jpg") });
        QTRY_VERIFY(!flyout->property("opened").toBool());
    }

    // What lies beneath never shows through the calendar's days, in any look.
    void theCalendarIsOpaqueInEveryLook()
    {
        // All three looks run in the same scene, so this also covers a change of look between two
        // openings.
        for (const int look :
            { ui::ThemeManager::DarkTheme, ui::ThemeManager::LightTheme, ui::ThemeManager::GlassTheme }) {
            ui::ThemeManager::SetTheme(look);
            QQuickItem* button = box("CalendarButton");
            QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(button));
            QObject* flyout = m_scene->root()->findChild<QObject*>(QStringLiteral("CalendarFlyout"));
            QTRY_VERIFY(flyout->property("opened").toBool());
            // Leaves time for any fade to settle, so that a half-shown pop-up is not mistaken for
            // a see-through one.
            QTest::qWait(400);
            QQuickItem* calendar = box("PartCalendar");
            const QImage shot = m_scene->window().grabWindow();
            // The calendar's left margin, between its border and its first column, and the button bar.
            const QRectF area = calendar->mapRectToScene(QRectF(0, 0, calendar->width(), calendar->height()));
            // The calendar must lie wholly above the red area. Otherwise no red would be behind
            // it, and the colour check below would pass without proving anything.
            QVERIFY2(area.top() > 20 && area.bottom() < 395,
                qPrintable(QStringLiteral("%1..%2").arg(area.top()).arg(area.bottom())));
            // One point is 3 pixels inside the calendar's left edge at half height, the other 10
            // pixels below its bottom, in the button bar.
            for (const QPoint at : { QPoint(int(area.left()) + 3, int(area.center().y())),
                     QPoint(int(area.left()) + 3, int(area.bottom()) + 10) }) {
                // Red showing through a grey raises only the red channel, by 255 times its share.
                // A tenth would already give a difference of about 25, above the limit of 16.
                const QColor seen = shot.pixelColor(at);
                // The calendar's grey, with nothing of the red beneath.
                QVERIFY2(qAbs(seen.red() - seen.green()) < 16 && qAbs(seen.red() - seen.blue()) < 16,
                    qPrintable(
                        QStringLiteral("look %1: %2 at %3,%4").arg(look).arg(seen.name()).arg(at.x()).arg(at.y())));
            }
            QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {},
                test::QuickScene::centreOf(
                    box("CalendarPopUp")->findChild<QQuickItem*>(QStringLiteral("CancelButton"))));
            // The next round clicks the same button again, so the flyout has to be closed first.
            QTRY_VERIFY(!flyout->property("opened").toBool());
        }
        // The look is set through a static call and outlives the scene, so the tests that follow
        // get the dark one back.
        ui::ThemeManager::SetTheme(ui::ThemeManager::DarkTheme);
    }

    void cancellingTheCalendarBringsBackTheDayOfItsShowing()
    {
        QQuickItem* button = box("CalendarButton");
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(button));
        QObject* flyout = m_scene->root()->findChild<QObject*>(QStringLiteral("CalendarFlyout"));
        QTRY_VERIFY(flyout->property("opened").toBool());
        QQuickItem* calendar = box("PartCalendar");
        // A day picked but not accepted. Cancel must undo it in the calendar and leave the value
        // and the command untouched.
        calendar->setProperty("selectedDate", QDate(2024, 6, 1));
        QQuickItem* popUp = box("CalendarPopUp");
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {},
            test::QuickScene::centreOf(popUp->findChild<QQuickItem*>(QStringLiteral("CancelButton"))));
        QTRY_VERIFY(!flyout->property("opened").toBool());
        QCOMPARE(calendar->property("selectedDate").toDate(), QDate(2024, 5, 15));
        QCOMPARE(m_scene->root()->property("value").toString(), QStringLiteral("2024-05-15T10:30:00"));
        QVERIFY(m_runs.isEmpty());

        // Shown again for a value without a day: the selection is kept and cancel clears nothing new.
        m_scene->root()->setProperty("value", QString());
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(button));
        QTRY_VERIFY(flyout->property("opened").toBool());
        QVERIFY(popUp->isVisible());
        // The empty value offers no day to remember, so the one from the first showing stays.
        QCOMPARE(popUp->property("rememberedDay").toString(), QStringLiteral("2024-05-15"));
    }

    void copyButtonAndWheelSlider()
    {
        // Emptied first, so that the text found later must come from the button.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(box("copy")));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("42 KB"));

        QQuickItem* slider = box("slider");
        const QPoint centre = test::QuickScene::centreOf(slider);
        // Built by hand because the wheel needs an angle delta: 120 is one notch, with y positive
        // for away from the user.
        QWheelEvent away(centre, m_scene->window().mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent() delivers at once, so the value can be compared without waiting: 5 less one
        // step is 4.
        QGuiApplication::sendEvent(&m_scene->window(), &away);
        // With the default reverse scrolling, a notch away from the user lowers the value.
        QCOMPARE(slider->property("value").toDouble(), 4.0);
    }

    void theBlurMaskSoftensTheEdgeBehindIt()
    {
        auto* blur = box("blur");
        // The blurred picture is made some time after the scene is shown, so content() is read
        // only once the mask reports that it has one.
        QTRY_VERIFY_WITH_TIMEOUT(blur->property("hasContent").toBool(), 5000);
        // The mask straddles the black and white halves: its middle column is grey.
        const QImage content = static_cast<ui::BlurMask*>(blur)->content();
        QVERIFY(!content.isNull());
        const QColor middle = content.pixelColor(content.width() / 2, content.height() / 2);
        // Wide bounds, since the exact grey depends on how the blur weighs its pixels. An
        // unblurred edge would give 0 or 255 here.
        QVERIFY2(middle.red() > 40 && middle.red() < 215, qPrintable(QString::number(middle.red())));
        // The left column lies 50 pixels from the edge, far beyond the radius of 9, so no white
        // reaches it.
        QCOMPARE(content.pixelColor(0, content.height() / 2), QColor(Qt::black));
        blur->setProperty("blurEnabled", false);
        // Switching the blur off must also drop the picture made earlier.
        QTRY_VERIFY(!blur->property("hasContent").toBool());
    }

private:
    // Finds any named item of the scene, not only the input's boxes. The item belongs to the
    // scene.
    QQuickItem* box(const char* name) const { return m_scene->find(QString::fromLatin1(name)); }

    QStringList m_runs;
    // Declared before m_scene and so destroyed after it, which keeps the pointer held by the QML
    // valid even without cleanup().
    std::unique_ptr<core::Command> m_command;
    std::unique_ptr<test::QuickScene> m_scene;
};

QTEST_MAIN(TestInfoControls)
#include "tst_InfoControls.moc"
