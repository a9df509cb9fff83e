// The question before a picture is written over its own file, over a dark picture: its panel is
// opaque in every look, its text and its confirm button are whole, Escape (pressed and released)
// closes the question and reaches nothing behind it, and only the confirm button confirms.
#include "tests/support/TestTimeouts.h"
#include "tests/ui/CustomControls/QuickScene.h"
#include "ui/OrvixTheme/ThemeManager.h"

#include <QtQml/qqmlextensionplugin.h>

// Plays the same dialogue with the question once per theme look: open it by mouse, measure its
// panel, dismiss it with Escape, open it again and confirm. The scene is a QML string whose root
// counts the Escape events and confirmations that reach it, and the test reads those counters as
// properties. Each look gets a new scene, so the counters start at zero each time.
Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

namespace {

// The root counts presses and releases of Escape in one counter, so a leak of either half of the
// key shows. The button sits at y 300 in a window 400 high, which leaves the room above it for the
// question.
const QByteArray questionScene = R"(
import QtQuick
import QtQuick.Controls
import Mervane.Ui
Item {
    id: root
    property int escapes: 0
    property int confirmations: 0
    focus: true
    Keys.onPressed: event => { if (event.key === Qt.Key_Escape) root.escapes++ }
    Keys.onReleased: event => { if (event.key === Qt.Key_Escape) root.escapes++ }
    // A dark photo behind the question.
    Rectangle { anchors.fill: parent; color: "#050505" }
    Button {
        objectName: "overwrite"
        x: 200; y: 300; width: 120; height: 30
        text: "Overwrite"
        onClicked: question.open()
        OverwriteConfirmation {
            id: question
            objectName: "question"
            warning: "This replaces the original file and cannot be undone."
            confirmText: "Overwrite the original file"
            onConfirmed: root.confirmations++
        }
    }
}
)";

} // namespace

class TestOverwriteConfirmation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The theme is static and outlives a scene. Restoring it here also covers a run that a failed
    // QVERIFY ended early.
    void cleanup() { ui::ThemeManager::SetTheme(ui::ThemeManager::DarkTheme); }

    void theQuestionIsWholeOnItsPanelAndEscapeClosesOnlyIt()
    {
        for (const int look :
            { ui::ThemeManager::DarkTheme, ui::ThemeManager::LightTheme, ui::ThemeManager::GlassTheme }) {
            // Set before the scene is built, so its items are created under the look being tested.
            ui::ThemeManager::SetTheme(look);
            test::QuickScene view(questionScene, QSize(600, 400));
            QVERIFY2(view.ready(), qPrintable(view.errors()));
            view.window().requestActivate();
            QVERIFY(mervane::test::waitForWindowActive(&view.window()));
            // Gives the root key focus before the question opens; without it an Escape that got
            // past the question might not reach the counters.
            view.root()->forceActiveFocus();
            QObject* question = view.root()->findChild<QObject*>(QStringLiteral("question"));
            QVERIFY(question);
            QTest::mouseClick(&view.window(), Qt::LeftButton, {}, test::QuickScene::centreOf(view.find("overwrite")));
            QTRY_VERIFY(question->property("opened").toBool());

            // The panel: opaque, and the text on it stands out.
            auto* panel = question->property("contentItem").value<QQuickItem*>();
            QVERIFY(panel);
            const QColor fill = panel->property("color").value<QColor>();
            QCOMPARE(fill.alpha(), 255);
            QQuickItem* warning = test::QuickScene::itemNamed(panel, QStringLiteral("OverwriteWarning"));
            QVERIFY(warning);
            const QColor text = warning->property("color").value<QColor>();
            const auto luminance
                = [](const QColor& c) { return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF(); };
            // The weights add up to 1, so luminance runs from 0 for black to 1 for white. White
            // text on a #333333 fill differs by 0.8 and passes; #666666 on #333333 differs by 0.2
            // and fails.
            QVERIFY2(qAbs(luminance(text) - luminance(fill)) > 0.3, qPrintable(text.name() + u' ' + fill.name()));
            // Inside the window, above its button.
            const QRectF box = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
            // The limits are the scene's 600 width and the button's top edge at y 300.
            QVERIFY(box.left() >= 0 && box.right() <= 600 && box.top() >= 0 && box.bottom() <= 300);
            // The confirm button shows its whole text.
            QQuickItem* confirm = test::QuickScene::itemNamed(panel, QStringLiteral("ConfirmOverwriteButton"));
            QVERIFY(confirm);
            auto* caption = confirm->property("contentItem").value<QQuickItem*>();
            QVERIFY(caption);
            QVERIFY(!caption->property("truncated").toBool());
            // The caption's implicit width is what its full text asks for; a narrower button would
            // squeeze it.
            QVERIFY(confirm->width() >= caption->implicitWidth());

            // Escape closes the question only.
            QTest::keyClick(&view.window(), Qt::Key_Escape);
            // Waits for the popup to be gone. keyClick has sent both press and release by then, so
            // the counters below cover the two.
            QTRY_VERIFY(!question->property("visible").toBool());
            QCOMPARE(view.root()->property("escapes").toInt(), 0);
            QCOMPARE(view.root()->property("confirmations").toInt(), 0);

            // Only the confirm button confirms.
            QTest::mouseClick(&view.window(), Qt::LeftButton, {}, test::QuickScene::centreOf(view.find("overwrite")));
            QTRY_VERIFY(question->property("opened").toBool());
            // confirm was found during the first opening and is used again, so the question has to
            // keep its content items between openings.
            QTest::mouseClick(&view.window(), Qt::LeftButton, {}, test::QuickScene::centreOf(confirm));
            QTRY_COMPARE(view.root()->property("confirmations").toInt(), 1);
            QTRY_VERIFY(!question->property("visible").toBool());
        }
    }
};

QTEST_MAIN(TestOverwriteConfirmation)
#include "tst_OverwriteConfirmation.moc"
