// The copy feedback over the main view: one rectangle per run, passing presses through, removed by
// its own run.
#include "tests/support/AwaitTask.h"
#include "tests/ui/CustomControls/QuickScene.h"
#include "ui/CustomControls/AnimationsHelper.h"

#include <QtQml/qqmlextensionplugin.h>

// Starts two copy runs at once over a small scene and follows them to their end. The helper counts
// the runs, the overlay shows a rectangle for each, and awaiting both tasks brings the count and
// the rectangles back to none. A MouseArea under the overlay shows whether presses get through
// meanwhile.
Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;
using ui::AnimationsHelper;

namespace {

// The overlay is declared after the MouseArea and therefore lies on top of it.
const QByteArray mainGrid = R"(
import QtQuick
import Mervane.Ui
Item {
    property int presses: 0
    MouseArea { anchors.fill: parent; onPressed: parent.presses++ }
    CopyFeedbackOverlay { objectName: "overlay"; anchors.fill: parent }
}
)";

// Counts only children that have a "run" property. Reading a missing property gives an invalid
// QVariant, so other helper items are left out.
int shades(const QQuickItem* overlay)
{
    int count = 0;
    for (const QQuickItem* child : overlay->childItems()) {
        if (child->property("run").isValid())
            ++count;
    }
    return count;
}

} // namespace

class TestCopyFeedback : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoRunsEachAddAndRemoveTheirOwnRectangle()
    {
        test::QuickScene scene(mainGrid);
        QVERIFY2(scene.ready(), qPrintable(scene.errors()));
        QQuickItem* overlay = scene.find(QStringLiteral("overlay"));
        AnimationsHelper* helper = AnimationsHelper::instance();

        // Keeps the highest opacity seen on a single item, not a sum, so two overlapping runs must
        // still give 0.4.
        qreal darkest = 0;
        auto first = helper->CopyAnimation();
        auto second = helper->CopyAnimation();
        QCOMPARE(helper->copyRunCount(), 2);
        QTRY_COMPARE(shades(overlay), 2);
        for (QQuickItem* child : overlay->childItems()) {
            connect(child, &QQuickItem::opacityChanged, this,
                [&, child] { darkest = std::max(darkest, child->opacity()); });
        }
        // Presses reach what lies beneath.
        QTest::mouseClick(&scene.window(), Qt::LeftButton, {}, QPoint(100, 100));
        QCOMPARE(scene.root()->property("presses").toInt(), 1);

        test::awaitTask(std::move(first));
        test::awaitTask(std::move(second));
        QCOMPARE(helper->copyRunCount(), 0);
        QCOMPARE(darkest, 0.4);
        // The item may go a little after its run has ended, hence the wait.
        QTRY_COMPARE(shades(overlay), 0);
    }
};

QTEST_MAIN(TestCopyFeedback)
#include "tst_CopyFeedback.moc"
