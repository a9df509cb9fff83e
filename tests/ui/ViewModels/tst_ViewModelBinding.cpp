// QML bindings follow the view models: a flag, a margin value type, an enum and a tooltip message,
// and a command run from QML changes the view model; the file-associations page shows and changes its
// view model's selection.
#include "core/Config/SettingsManager.h"
#include "core/Localization/TranslationManager.h"
#include "core/Localization/TranslationViewModel.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/CustomControls/QuickScene.h"
#include "ui/ViewModels/FileAssociationsViewModel.h"
#include "ui/ViewModels/InterfaceState/SettingsUpdater.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

class TestViewModelBinding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { core::SettingsManager::SetDefaults(); }

    void bindingsFollowTheViewModel()
    {
        ui::MainViewModel vm(nullptr, nullptr);
        ui::TooltipHelper::StartTooltipSubscription(&vm);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Mervane.Ui
            Item {
                required property MainViewModel vm
                property bool uiShown: vm.MainWindow.IsUIShown
                property real rightMargin: vm.MainWindow.RightControlOffSetMargin.right
                property bool scrollBarsVisible: vm.MainWindow.ToggleScrollBarVisibility === MainWindowViewModel.Visible
                property bool galleryClosed: vm.Gallery.GalleryMode === GalleryViewModel.Closed
                property string message: vm.ToolTip ? vm.ToolTip.Message : ""
                function openFileMenu() { vm.MainWindow.ToggleFileMenuCommand.execute() }
            })",
            QUrl());
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> item(
            component.createWithInitialProperties({ { QStringLiteral("vm"), QVariant::fromValue(&vm) } }));
        QVERIFY(item);

        QCOMPARE(item->property("uiShown").toBool(), false);
        vm.MainWindow()->setIsUIShown(true);
        QCOMPARE(item->property("uiShown").toBool(), true);

        QCOMPARE(item->property("rightMargin").toDouble(), 0.0);
        QCOMPARE(item->property("scrollBarsVisible").toBool(), false);
        ui::SettingsUpdater::TurnOnScroll(&vm);
        QCOMPARE(item->property("rightMargin").toDouble(), 30.0);
        QCOMPARE(item->property("scrollBarsVisible").toBool(), true);

        QCOMPARE(item->property("galleryClosed").toBool(), true);
        vm.Gallery()->OpenBottomGallery();
        QCOMPARE(item->property("galleryClosed").toBool(), false);

        ui::TooltipHelper::ShowTooltipMessage(&vm, QStringLiteral("Copied"), false);
        QCOMPARE(item->property("message").toString(), QStringLiteral("Copied"));

        QVERIFY(QMetaObject::invokeMethod(item.get(), "openFileMenu"));
        QVERIFY(vm.MainWindow()->IsFileMenuVisible());
    }

    void fileAssociationsPageShowsAndChangesTheSelection()
    {
        core::TranslationManager::InstallEmptyTranslation();
        ui::FileAssociationsViewModel vm;
        core::TranslationViewModel translation;
        test::QuickScene scene("import Mervane.Ui\nFileAssociationsView {}\n", QSize(600, 900),
            { { QStringLiteral("viewModel"), QVariant::fromValue(&vm) },
                { QStringLiteral("translation"), QVariant::fromValue(&translation) } });
        QVERIFY2(scene.ready(), qPrintable(scene.errors()));
        scene.window().requestActivate();
        QVERIFY(mervane::test::waitForWindowActive(&scene.window()));
        core::FileTypeGroup* graphics = vm.FileTypeGroups().at(1);
        core::FileTypeItem* svg = graphics->FileTypes().at(0);
        core::FileTypeItem* psd = graphics->FileTypes().at(1);
        // Repeater delegates are found through the item tree, not the object tree.
        std::function<QQuickItem*(QQuickItem*, const QString&)> findItem
            = [&findItem](QQuickItem* item, const QString& name) -> QQuickItem* {
            if (item->objectName() == name)
                return item;
            for (QQuickItem* child : item->childItems()) {
                if (QQuickItem* found = findItem(child, name))
                    return found;
            }
            return nullptr;
        };
        auto box = [&](const QString& name) { return findItem(scene.root(), name); };
        auto state = [&box](const QString& name) { return box(name)->property("checkState").toInt(); };
        QVERIFY(box(QStringLiteral("group:Graphics")));
        QCOMPARE(state(QStringLiteral("row:.svg, .svgz")), int(Qt::PartiallyChecked));

        // Ctrl+F reaches the filter; what is typed there filters the boxes.
        QTest::keyClick(&scene.window(), Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(box(QStringLiteral("FilterBox"))->hasActiveFocus());
        for (const char c : QByteArrayLiteral("graphics"))
            QTest::keyClick(&scene.window(), c);
        QCOMPARE(vm.FilterText(), QStringLiteral("graphics"));
        QTRY_VERIFY(!box(QStringLiteral("group:Normal"))->isVisible());
        QVERIFY(box(QStringLiteral("row:.png"))->isVisible());
        QVERIFY(!box(QStringLiteral("row:.psd, .psb"))->isVisible());

        // A click on the group's box reaches every row of the group, the hidden ones too. The filter
        // lays the page out again, and the scroll bars settle a turn later on a slow machine: the box
        // is clicked where it stands once it has stopped moving, again if the page moved it since.
        for (int attempt = 0; attempt < 5 && psd->IsSelected() != Qt::Unchecked; ++attempt) {
            QPointF groupCentre(-1, -1);
            QTRY_VERIFY([&] {
                const QPointF now = test::QuickScene::centreOf(box(QStringLiteral("group:Graphics")));
                const bool still = now == groupCentre;
                groupCentre = now;
                return still;
            }());
            QTest::mouseClick(&scene.window(), Qt::LeftButton, {}, groupCentre.toPoint());
            // A miss is tried again by the loop; the compare below reports a lasting one.
            (void)mervane::test::waitFor([&] { return psd->IsSelected() == Qt::Unchecked; }, 1000);
        }
        QCOMPARE(psd->IsSelected(), Qt::Unchecked);
        QCOMPARE(svg->IsSelected(), Qt::Unchecked);
        QCOMPARE(graphics->IsSelected(), Qt::Unchecked);
        QCOMPARE(state(QStringLiteral("row:.svg, .svgz")), int(Qt::Unchecked));
        QCOMPARE(state(QStringLiteral("group:Graphics")), int(Qt::Unchecked));

        // A row's box: a click associates the row; the boxes still follow the model afterwards.
        QTest::mouseClick(
            &scene.window(), Qt::LeftButton, {}, test::QuickScene::centreOf(box(QStringLiteral("row:.svg, .svgz"))));
        QTRY_COMPARE(svg->IsSelected(), Qt::Checked);
        vm.ResetFileTypesToDefault();
        QCOMPARE(state(QStringLiteral("row:.svg, .svgz")), int(Qt::PartiallyChecked));
        QCOMPARE(state(QStringLiteral("group:Graphics")), int(Qt::Checked));
        QCOMPARE(psd->IsSelected(), Qt::PartiallyChecked);

        // The clear button empties the filter and shows every box again.
        QQuickItem* clear = box(QStringLiteral("ClearButton"));
        QVERIFY(clear->isVisible());
        QTest::mouseClick(&scene.window(), Qt::LeftButton, {}, test::QuickScene::centreOf(clear));
        QTRY_COMPARE(vm.FilterText(), QString());
        QTRY_VERIFY(box(QStringLiteral("group:Normal"))->isVisible());
        QVERIFY(!clear->isVisible());
    }
};

QTEST_MAIN(TestViewModelBinding)
#include "tst_ViewModelBinding.moc"
