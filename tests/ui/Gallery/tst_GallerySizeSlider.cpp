// The gallery's tile-size slider shows the current tile size within the limits of the gallery that is
// open when it shows (the bottom gallery's, the full gallery's), and follows the size as it changes.
#include "tests/ui/CustomControls/QuickScene.h"
#include "ui/ViewModels/GalleryItemViewModel.h"
#include "ui/ViewModels/GalleryViewModel.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

class TestGallerySizeSlider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theSliderShowsTheCurrentSize()
    {
        ui::MainViewModel vm(nullptr, nullptr);
        ui::GalleryItemViewModel* item = vm.Gallery()->GalleryItem();
        item->setItemHeight(80);
        test::QuickScene scene(QByteArray("import QtQuick\nimport Mervane.Ui\nItem {\n"
                                          "    required property MainViewModel vm\n"
                                          "    GalleryItemSizeSlider { objectName: \"slider\"; vm: parent.vm }\n}\n"),
            QSize(400, 100), QVariantMap { { "vm", QVariant::fromValue(&vm) } });
        QVERIFY2(scene.ready(), qPrintable(scene.errors()));
        QQuickItem* slider = scene.find(QStringLiteral("slider"));
        QVERIFY(slider);
        QCOMPARE(slider->property("from").toDouble(), item->MinGalleryItemHeight());
        QCOMPARE(slider->property("to").toDouble(), item->MaxGalleryItemHeight());
        QCOMPARE(slider->property("value").toDouble(), 80.0);
        item->setItemHeight(100);
        QCOMPARE(slider->property("value").toDouble(), 100.0);

        // Shown again over the full gallery, with a size only its limits allow.
        slider->setVisible(false);
        vm.Gallery()->setIsFullGalleryOpen(true);
        item->setItemHeight(300);
        slider->setVisible(true);
        QCOMPARE(slider->property("to").toDouble(), item->MaxExpandedGalleryItemHeight());
        QCOMPARE(slider->property("value").toDouble(), 300.0);
    }
};

QTEST_MAIN(TestGallerySizeSlider)
#include "tst_GallerySizeSlider.moc"
