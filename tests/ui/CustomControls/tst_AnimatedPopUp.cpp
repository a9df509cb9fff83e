// In-window dialogs: the modal layer they hold, closing on an outside press only when asked, the
// key routing that closes the first open pop-up on Escape and hands it other keys, and the keyboard
// focus, which goes back to the view that had it as soon as a dialog starts closing.
#include "core/Infrastructure/DialogState.h"
#include "tests/support/AnimationClock.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/CustomControls/QuickScene.h"
#include "ui/CustomControls/AnimatedPopUpBase.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;
using ui::AnimatedPopUpBase;

namespace {

const QByteArray twoPopUps = R"(
import QtQuick
import Mervane.Ui
Item {
    AnimatedPopUp {
        objectName: "first"
        Rectangle { objectName: "firstContent"; width: 120; height: 60; color: "red" }
    }
    // Opened after the first one, as a dialog whose state turns on later.
    Loader {
        objectName: "secondLoader"
        anchors.fill: parent
        active: false
        sourceComponent: AnimatedPopUp {
            Rectangle { width: 80; height: 40; color: "blue" }
        }
    }
}
)";

const QByteArray onePopUp = R"(
import QtQuick
import Mervane.Ui
Item {
    AnimatedPopUp {
        objectName: "popUp"
        padding: 10
        Rectangle { objectName: "content"; width: 120; height: 60; color: "red" }
    }
}
)";

// A view with the keys, and a dialog over it that takes them once it has opened (as the close
// question does).
const QByteArray popUpOverAView = R"(
import QtQuick
import Mervane.Ui
Item {
    Item {
        objectName: "view"
        width: 100; height: 100
        focus: true
        Keys.onPressed: event => { keys++; event.accepted = true }
        property int keys: 0
    }
    Loader {
        objectName: "dialogLoader"
        anchors.fill: parent
        active: false
        sourceComponent: AnimatedPopUp {
            objectName: "dialog"
            focus: true
            onOpened: forceActiveFocus()
            Keys.onPressed: event => event.accepted = true
            Rectangle { width: 80; height: 40; color: "blue" }
        }
    }
}
)";

} // namespace

class TestAnimatedPopUp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QTRY_COMPARE(core::DialogState::instance().OpenLayers(), 0); }

    void opensAModalLayerUntilItStartsClosing()
    {
        test::QuickScene scene(onePopUp);
        QVERIFY2(scene.ready(), qPrintable(scene.errors()));
        auto* popUp = scene.find<AnimatedPopUpBase>(QStringLiteral("popUp"));
        QVERIFY(popUp);
        // Open from the first frame of the opening.
        QVERIFY(popUp->isOpen());
        QVERIFY(core::DialogState::instance().IsDialogOpen());
        QSignalSpy opened(popUp, &AnimatedPopUpBase::opened);
        QVERIFY(opened.wait(mervane::test::scaled(5000)));
        auto* frame = scene.find(QStringLiteral("PART_Border"));
        auto* overlay = scene.find(QStringLiteral("PART_Overlay"));
        QVERIFY(frame && overlay);
        QCOMPARE(frame->opacity(), 1.0);
        QCOMPARE(overlay->opacity(), 1.0);
        // The frame holds the content, its padding and a one-pixel border.
        QCOMPARE(frame->width(), 120.0 + 2 * 11);
        QCOMPARE(frame->height(), 60.0 + 2 * 11);

        QSignalSpy closed(popUp, &AnimatedPopUpBase::closed);
        popUp->animatedClosing(true);
        // Closed for navigation from the first frame of the closing, while it still fades out.
        QVERIFY(!core::DialogState::instance().IsDialogOpen());
        QVERIFY(popUp->isVisible());
        QVERIFY(closed.wait(mervane::test::scaled(5000)));
        QCOMPARE(closed.first().at(0).toBool(), true);
        QVERIFY(!popUp->isVisible());
        QCOMPARE(frame->opacity(), 0.0);
        // A second closing does not close another layer.
        const int layers = core::DialogState::instance().OpenLayers();
        popUp->animatedClosing(true);
        QCOMPARE(core::DialogState::instance().OpenLayers(), layers);
    }

    void outsidePressClosesOnlyWhenAsked()
    {
        test::QuickScene scene(onePopUp);
        QVERIFY2(scene.ready(), qPrintable(scene.errors()));
        auto* popUp = scene.find<AnimatedPopUpBase>(QStringLiteral("popUp"));
        QSignalSpy opened(popUp, &AnimatedPopUpBase::opened);
        QVERIFY(opened.wait(mervane::test::scaled(5000)));
        QSignalSpy closing(popUp, &AnimatedPopUpBase::closingStarted);
        const QPoint outside(10, 10);
        const QPoint insideFrame = test::QuickScene::centreOf(scene.find(QStringLiteral("PART_Border")))
            + QPoint(0, 32); // on the padding below the content

        // Not asked: no press closes it.
        QTest::mouseClick(&scene.window(), Qt::LeftButton, {}, outside);
        QTest::mouseClick(&scene.window(), Qt::RightButton, {}, outside);
        QVERIFY(popUp->isOpen());

        popUp->setClickingOutsideCloses(true);
        QTest::mouseClick(&scene.window(), Qt::LeftButton, {}, insideFrame);
        QTest::mouseClick(
            &scene.window(), Qt::LeftButton, {}, test::QuickScene::centreOf(scene.find(QStringLiteral("content"))));
        QVERIFY(popUp->isOpen());
        QCOMPARE(closing.count(), 0);

        QSignalSpy closed(popUp, &AnimatedPopUpBase::closed);
        QTest::mouseClick(&scene.window(), Qt::LeftButton, {}, outside);
        QCOMPARE(closing.count(), 1);
        QVERIFY(!popUp->isOpen());
        QVERIFY(closed.wait(mervane::test::scaled(5000)));
        QCOMPARE(closed.first().at(0).toBool(), true);
    }

    void escapeClosesTheFirstPopUpOtherKeysRaiseKeyChanged()
    {
        test::QuickScene scene(twoPopUps);
        QVERIFY2(scene.ready(), qPrintable(scene.errors()));
        auto* first = scene.find<AnimatedPopUpBase>(QStringLiteral("first"));
        auto* second = openSecond(scene);
        QVERIFY(first && second);
        QCOMPARE(AnimatedPopUpBase::openPopUps(), (QList<AnimatedPopUpBase*> { first, second }));
        QCOMPARE(core::DialogState::instance().OpenLayers(), 2);
        QSignalSpy firstKeys(first, &AnimatedPopUpBase::KeyChanged);
        QSignalSpy secondKeys(second, &AnimatedPopUpBase::KeyChanged);

        QVERIFY(AnimatedPopUpBase::sendKeyToFirstOpen(Qt::Key_Return, Qt::ShiftModifier));
        QCOMPARE(firstKeys.count(), 1);
        QCOMPARE(firstKeys.first().at(0).toInt(), int(Qt::Key_Return));
        QCOMPARE(firstKeys.first().at(1).toInt(), int(Qt::ShiftModifier));
        QCOMPARE(secondKeys.count(), 0);
        QVERIFY(first->isOpen());

        QVERIFY(AnimatedPopUpBase::closeFirstOpen());
        QVERIFY(!first->isOpen());
        QVERIFY(second->isOpen());
        QCOMPARE(firstKeys.count(), 1);
        // The other dialog still holds its layer: keys and navigation stay blocked behind it.
        QVERIFY(core::DialogState::instance().IsDialogOpen());

        QVERIFY(AnimatedPopUpBase::sendKeyToFirstOpen(Qt::Key_A, Qt::NoModifier));
        QCOMPARE(secondKeys.count(), 1);
        QCOMPARE(firstKeys.count(), 1);

        QVERIFY(AnimatedPopUpBase::closeFirstOpen());
        QVERIFY(!core::DialogState::instance().IsDialogOpen());
        // Nothing open: nothing to close and nobody to tell.
        QVERIFY(!AnimatedPopUpBase::closeFirstOpen());
        QVERIFY(!AnimatedPopUpBase::sendKeyToFirstOpen(Qt::Key_A, Qt::NoModifier));
    }

    void destroyingAnOpenPopUpClosesItsLayer()
    {
        {
            test::QuickScene scene(twoPopUps);
            QVERIFY2(scene.ready(), qPrintable(scene.errors()));
            QVERIFY(openSecond(scene));
            QCOMPARE(core::DialogState::instance().OpenLayers(), 2);
        }
        QCOMPARE(core::DialogState::instance().OpenLayers(), 0);
        QVERIFY(AnimatedPopUpBase::openPopUps().isEmpty());
    }

    void theKeysGoBackToTheViewAsSoonAsTheDialogStartsClosing()
    {
        test::QuickScene scene(popUpOverAView);
        QVERIFY2(scene.ready(), qPrintable(scene.errors()));
        auto* view = scene.find(QStringLiteral("view"));
        QObject* loader = scene.find<QObject>(QStringLiteral("dialogLoader"));
        QVERIFY(view && loader);
        view->forceActiveFocus();
        loader->setProperty("active", true);
        auto* dialog = qobject_cast<AnimatedPopUpBase*>(loader->property("item").value<QObject*>());
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->hasActiveFocus());

        // The closing animation lasts: the first key after the closing still reaches the view.
        test::SlowAnimations slow(100000);
        QSignalSpy closed(dialog, &AnimatedPopUpBase::closed);
        dialog->animatedClosing(true);
        QVERIFY(dialog->isVisible());
        QVERIFY(view->hasActiveFocus());
        QTest::keyClick(&scene.window(), Qt::Key_A);
        QCOMPARE(view->property("keys").toInt(), 1);
        QCOMPARE(closed.count(), 0);
    }

private:
    static AnimatedPopUpBase* openSecond(test::QuickScene& scene)
    {
        QObject* loader = scene.find<QObject>(QStringLiteral("secondLoader"));
        loader->setProperty("active", true);
        return qobject_cast<AnimatedPopUpBase*>(loader->property("item").value<QObject*>());
    }
};

QTEST_MAIN(TestAnimatedPopUp)
#include "tst_AnimatedPopUp.moc"
