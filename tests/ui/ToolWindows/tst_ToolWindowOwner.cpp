// Every tool window as the launcher opens it beside a main window: a dialog owned by the main window
// (on X11 that is what names the owner in WM_TRANSIENT_FOR and keeps the window above it), and Escape
// closes it again at once after one of its pop-ups (a menu, a chooser) has been open. The print
// window, opened by the Print command for a file, prints that file's picture.
#include "core/Config/SettingsManager.h"
#include "core/Keybindings/FunctionsKeyHelper.h"
#include "core/Keybindings/KeybindingFunctions.h"
#include "core/Keybindings/KeybindingManager.h"
#include "core/Localization/TranslationManager.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/ViewModels/ViewModelFakes.h"
#include "ui/Input/FunctionsMapper.h"
#include "ui/Printing/PrintService.h"
#include "ui/ToolWindows/QuickToolWindow.h"
#include "ui/ToolWindows/ToolWindowKinds.h"
#include "ui/ToolWindows/WindowInitializer.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/PrintPreviewViewModel.h"
#include "ui/ViewModels/ToolsViewModel.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

namespace {

struct OwnedWindows
{
    struct Fresh
    {
        Fresh()
        {
            core::SettingsManager::configFile().ResolvedPath.reset();
            core::SettingsManager::SetDefaults();
            core::TranslationManager::InstallEmptyTranslation();
            core::KeybindingFunctions::forgetResolvedPath();
            core::KeybindingManager::SetDefaultKeybindings();
            core::FunctionsKeyHelper::resetRowsBuilt();
            ui::settings::ui().PreviewMode = false;
        }
    };

    test::TempFolder folder;
    test::ConfigRootGuard configRoot { folder.path() };
    Fresh fresh;
    test::CallLog log;
    test::FakeWindowService windowService { log };
    test::FakeTheme theme { log };
    ui::MainViewModel vm { nullptr, &windowService };
    QQuickWindow owner;
    QQmlEngine engine;
    ui::WindowInitializer launcher { &vm, ui::QuickToolWindow::factory(engine, [this] { return &owner; }) };

    OwnedWindows()
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        vm.setThemeService(&theme);
        vm.setPrintService(std::make_shared<ui::PrintService>());
        vm.setCommandTable(&ui::FunctionsMapper::instance());
        ui::ToolWindowKinds::registerAll(launcher);
        vm.Window()->setLauncher(&launcher);
        owner.resize(800, 600);
        owner.show();
    }
    ~OwnedWindows()
    {
        vm.Window()->setLauncher(nullptr);
        core::KeybindingManager::resetState();
        core::KeybindingFunctions::forgetResolvedPath();
        core::SettingsManager::SetDefaults();
        core::SettingsManager::configFile().ResolvedPath.reset();
    }

    QQuickWindow* open(const QString& kind)
    {
        QSignalSpy shown(&launcher, &ui::WindowInitializer::windowShown);
        (void)launcher.ShowWindow(kind);
        if (!mervane::test::waitFor([&] { return !shown.isEmpty(); }))
            return nullptr;
        auto* host = qobject_cast<ui::QuickToolWindow*>(launcher.openWindow(kind));
        return host ? host->window() : nullptr;
    }
};

QQuickItem* findNamed(QQuickItem* item, const QString& name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findNamed(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

class tst_ToolWindowOwner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyToolWindowIsADialogOfTheMainWindow_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : { "Settings", "Keybindings", "PrintPreview", "About", "ImageInfo", "SingleImageResize",
                 "Convert", "BatchResize" })
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void everyToolWindowIsADialogOfTheMainWindow()
    {
        QFETCH(QString, kind);
        OwnedWindows scene;
        QVERIFY(scene.launcher.hasKind(kind));
        QQuickWindow* window = scene.open(kind);
        QVERIFY(window);
        QVERIFY(mervane::test::waitForWindowExposed(window));
        QCOMPARE(window->type(), Qt::Dialog);
        QVERIFY(window->flags() & Qt::FramelessWindowHint);
        QCOMPARE(window->transientParent(), &scene.owner);
        // Asked for again while open, it stays the owner's.
        QCOMPARE(scene.open(kind), window);
        QCOMPARE(window->transientParent(), &scene.owner);
    }

    // The windows that keep their size: closed and opened again within a run, each comes back at the
    // place and the size it was given, also where its width follows its content.
    void aToolWindowComesBackAtItsPlaceAndSize_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : { "Keybindings", "ImageInfo", "BatchResize" })
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void aToolWindowComesBackAtItsPlaceAndSize()
    {
        QFETCH(QString, kind);
        OwnedWindows scene;
        QQuickWindow* window = scene.open(kind);
        QVERIFY(window);
        QVERIFY(mervane::test::waitForWindowExposed(window));
        // Sizes and a place that lie inside the test screen's working area.
        const bool fixedWidth = window->minimumWidth() == window->maximumWidth();
        const QSize wanted(window->minimumWidth() + (fixedWidth ? 0 : 40), window->minimumHeight() + 40);
        const QPoint place(10, 20);
        // As the window system reports them (the window's own geometry changes before its signals come).
        QSignalSpy heights(window, &QWindow::heightChanged);
        window->resize(wanted);
        QTRY_VERIFY(!heights.isEmpty());
        QCOMPARE(window->size(), wanted);
        QSignalSpy moves(window, &QWindow::xChanged);
        window->setPosition(place);
        QTRY_VERIFY(!moves.isEmpty());
        QSignalSpy closed(&scene.launcher, &ui::WindowInitializer::windowClosed);
        window->close();
        QTRY_COMPARE(closed.count(), 1);

        QQuickWindow* again = scene.open(kind);
        QVERIFY(again);
        QVERIFY(mervane::test::waitForWindowExposed(again));
        QTRY_COMPARE(again->size(), wanted);
        QCOMPARE(again->position(), place);
    }

    void escapeClosesAToolWindowAgainAfterItsPopUps()
    {
        OwnedWindows scene;
        QQuickWindow* window = scene.open(QStringLiteral("Settings"));
        QVERIFY(window);
        QVERIFY(mervane::test::waitForWindowExposed(window));
        window->requestActivate();
        QVERIFY(mervane::test::waitForWindowActive(window));
        QSignalSpy closed(&scene.launcher, &ui::WindowInitializer::windowClosed);

        // Its menu, closed with Escape.
        QQuickItem* menuButton = findNamed(window->contentItem(), QStringLiteral("SettingsMenuButton"));
        QVERIFY(menuButton);
        const QPoint at = menuButton->mapToScene(QPointF(menuButton->width() / 2, menuButton->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        QTRY_VERIFY(window->activeFocusItem() && window->activeFocusItem()->inherits("QQuickPopupItem"));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!window->activeFocusItem() || !window->activeFocusItem()->inherits("QQuickPopupItem"));
        QCOMPARE(closed.count(), 0);

        // A chooser of its own (an in-window dialog), closed by its button.
        QQmlComponent chooser(&scene.engine);
        chooser.setData("import QtQuick\nimport QtQuick.Controls\nDialog { modal: true; focus: true; "
                        "standardButtons: Dialog.Cancel; width: 200; height: 100 }",
            QUrl());
        std::unique_ptr<QObject> dialog(chooser.createWithInitialProperties(
            { { QStringLiteral("parent"), QVariant::fromValue<QObject*>(window->contentItem()) } }));
        QVERIFY2(dialog, qPrintable(chooser.errorString()));
        QMetaObject::invokeMethod(dialog.get(), "open");
        QTRY_VERIFY(dialog->property("opened").toBool());
        QMetaObject::invokeMethod(dialog.get(), "reject");
        QTRY_VERIFY(!dialog->property("visible").toBool());

        // Escape goes to the window again and closes it.
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_COMPARE(closed.count(), 1);
    }

    void printActsOnTheFileItIsGiven()
    {
        OwnedWindows scene;
        QImage red(60, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        QImage blue(50, 30, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        const QString redPath = scene.folder.filePath(QStringLiteral("red.png"));
        const QString bluePath = scene.folder.filePath(QStringLiteral("blue.png"));
        QVERIFY(red.save(redPath));
        QVERIFY(blue.save(bluePath));
        scene.vm.Orvixer()->setFileInfo(QFileInfo(redPath));
        scene.vm.Orvixer()->setImageSource(QVariant::fromValue(red));
        core::Command* print = scene.vm.Tools()->PrintCommand();
        QVERIFY(print);

        // A file that is not the one on show: its own picture.
        QSignalSpy shown(&scene.launcher, &ui::WindowInitializer::windowShown);
        print->execute(bluePath);
        QTRY_COMPARE(shown.count(), 1);
        auto* dialog = qobject_cast<ui::PrintPreviewViewModel*>(scene.vm.PrintPreview());
        QVERIFY(dialog);
        QTRY_COMPARE(dialog->image().size(), blue.size());
        QCOMPARE(dialog->image().pixelColor(5, 5), QColor(Qt::blue));
        QCOMPARE(dialog->ImageName(), QStringLiteral("blue.png"));

        // The file on show, while the window is open: the picture on show.
        print->execute(redPath);
        QTRY_COMPARE(dialog->image().cacheKey(), red.cacheKey());
        QCOMPARE(scene.vm.PrintPreview(), dialog);
        scene.launcher.closeWindow(QStringLiteral("PrintPreview"));
        QTRY_VERIFY(!scene.launcher.openWindow(QStringLiteral("PrintPreview")));

        // A file that holds no picture opens nothing.
        const QString notes = scene.folder.write(QStringLiteral("notes.png"), QByteArray("not a picture"));
        print->execute(notes);
        // Waited for to its end: its decode still running when the test ends would never resume.
        QTRY_VERIFY_WITH_TIMEOUT(!print->IsExecuting(), 20000);
        QVERIFY(!scene.launcher.openWindow(QStringLiteral("PrintPreview")));
    }
};

QTEST_MAIN(tst_ToolWindowOwner)
#include "tst_ToolWindowOwner.moc"
