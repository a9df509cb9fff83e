// QML bindings follow the view models: a flag, a margin value type, an enum and a tooltip message,
// and a command run from QML changes the view model.
#include "core/Config/SettingsManager.h"
#include "ui/ViewModels/InterfaceState/SettingsUpdater.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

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
};

QTEST_MAIN(TestViewModelBinding)
#include "tst_ViewModelBinding.moc"
