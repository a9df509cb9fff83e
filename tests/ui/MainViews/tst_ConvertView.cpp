// The convert view's buttons: Save is a split button whose drop-down, opening above it at the
// window's foot, holds Save as; Save as shows nowhere else.
#include "tests/ui/CustomControls/QuickScene.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML plugin has to be imported by name, or the linker may drop it and "import
// Mervane.Ui" in the scene below would not resolve.
Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

namespace {

const QByteArray convertScene = R"(
import QtQuick
import Mervane.Ui
Item {
    id: host
    required property MainViewModel vm
    ConvertView { objectName: "view"; anchors.fill: parent; vm: host.vm }
}
)";

// Collects matches depth first, below a match as well. A hidden child is skipped with its whole
// subtree, and the starting item itself is not tested.
QList<QQuickItem*> visibleNamed(QQuickItem* from, const QString& name)
{
    QList<QQuickItem*> found;
    for (QQuickItem* child : from->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->objectName() == name)
            found << child;
        found << visibleNamed(child, name);
    }
    return found;
}

} // namespace

class TestConvertView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveAsLivesInTheDropDownOfSave()
    {
        ui::MainViewModel vm(nullptr, nullptr);
        test::QuickScene scene(convertScene, QSize(420, 220), QVariantMap { { "vm", QVariant::fromValue(&vm) } });
        QVERIFY2(scene.ready(), qPrintable(scene.errors()));
        QQuickItem* save = scene.find(QStringLiteral("SaveButton"));
        QVERIFY(save);
        // Checked before the menu opens: a second, permanently visible Save as would be found
        // here.
        QVERIFY(visibleNamed(scene.window().contentItem(), QStringLiteral("SaveAsButton")).isEmpty());
        auto* menu = save->property("menu").value<QObject*>();
        QVERIFY(menu);
        QQuickItem* chevron = nullptr;
        // The chevron is searched for below the Save button, so another split button's
        // "secondaryButton" cannot be taken for it.
        for (QQuickItem* item : visibleNamed(save, QStringLiteral("secondaryButton")))
            chevron = item;
        QVERIFY(chevron);
        QTest::mouseClick(&scene.window(), Qt::LeftButton, {}, test::QuickScene::centreOf(chevron));
        // The menu may need some event loop turns to open, so the row is measured once "opened"
        // holds.
        QTRY_VERIFY(menu->property("opened").toBool());
        const QList<QQuickItem*> saveAs = visibleNamed(scene.window().contentItem(), QStringLiteral("SaveAsButton"));
        QCOMPARE(saveAs.size(), 1);
        QCOMPARE(saveAs.first()->property("text").toString(), vm.Translation()->property("SaveAs").toString());
        // Above the button, inside the window.
        const QRectF row
            = saveAs.first()->mapRectToScene(QRectF(0, 0, saveAs.first()->width(), saveAs.first()->height()));
        // Scene y grows downwards: the row's bottom edge has to be at or above the button's top
        // edge, with half a pixel allowed for rounding.
        QVERIFY(row.bottom() <= save->mapToScene(QPointF(0, 0)).y() + 0.5);
        QVERIFY(row.top() >= 0);
    }
};

QTEST_MAIN(TestConvertView)
#include "tst_ConvertView.moc"
