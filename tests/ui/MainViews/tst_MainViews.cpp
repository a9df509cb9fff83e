// The main window's views compile and load: each component of the module is created without errors.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Builds small QML documents as strings around a type name or a snippet and gives each to an
// engine of its own, so every data row starts afresh and a failure names its row. The first test
// stops once a type has loaded; the second goes on to create a tooltip and destroy it again. Both
// reach the module through the qrc import path, with the plugin linked in by the macro here.
Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

class tst_MainViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void componentsCompile_data()
    {
        QTest::addColumn<QString>("type");
        for (const char* type : { "SpinWaiter", "ToolTipMessage", "StartUpMenu", "BottomBar", "BottomBarCards",
                 "HoverBar", "EditableTitlebar", "MainView", "NavigationContextMenu", "SideBorders", "BarToolTip",
                 "ClickedFlagExpiry", "AltButtonsPanel", "CropControl", "CropActionBar", "SingleImageResizeView",
                 "ConvertView", "BatchResizeView", "BatchOptionsPanel", "BatchProgressView", "BatchThumbRow",
                 "BatchFilesPage", "BatchThumbnailsPage", "SaveTargetHost", "SaveFileDialog", "SaveQuestion",
                 "ClickArrow", "GalleryShortcut", "PinButton", "StarOutlineButtons", "ViewOnDemand", "OpenDialogHost",
                 "OpenFileDialog", "DialogWindow", "FileSearchDialog", "CloseDialog", "DeleteDialog", "DragDropView",
                 "GalleryMenu", "GalleryTileMenu" })
            QTest::newRow(type) << QString::fromLatin1(type);
    }
    void componentsCompile()
    {
        QFETCH(QString, type);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        // The root object is a Component, so create() returns a QQmlComponent around the type and
        // no instance of the type. For "PinButton" the last line reads Component { PinButton {} }.
        component.setData(QStringLiteral("import QtQuick\nimport Mervane.Ui\nComponent { %1 {} }").arg(type).toUtf8(),
            QUrl(QStringLiteral("qrc:/test.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> wrapper(component.create());
        QVERIFY2(wrapper, qPrintable(component.errorString()));
        // A borrowed view of the object that wrapper owns; it is null if the root was not a
        // Component.
        auto* inner = qobject_cast<QQmlComponent*>(wrapper.get());
        QVERIFY(inner);
        // Load the type itself (without creating it: required properties have no values here).
        QVERIFY2(!inner->isError(), qPrintable(inner->errorString()));
    }

    // A bar tooltip that brings its own content (the gallery's tile tip) is built whole: the engine
    // has nothing half-made left when it goes, so the program ends without a warning.
    void tipWithItsOwnContentLeavesNothingHalfMade_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::newRow("own content") << QStringLiteral("BarToolTip { contentItem: Column { Text { text: \"a\" } } }");
        QTest::newRow("own frame") << QStringLiteral("BarToolTip { background: Rectangle {} }");
        // Replaces neither content nor background, as the row to compare the other two with.
        QTest::newRow("plain") << QStringLiteral("BarToolTip { text: \"a\" }");
    }
    void tipWithItsOwnContentLeavesNothingHalfMade()
    {
        QFETCH(QString, tip);
        // Holds until this test function returns, so it is set before the engine exists and still
        // counts during the engine's destruction.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("in the process of being created")));
        {
            // At the end of this block item, component and engine go in that order, which keeps a
            // warning from the engine's teardown inside the test.
            QQmlEngine engine;
            engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
            QQmlComponent component(&engine);
            component.setData(QStringLiteral("import QtQuick\nimport Mervane.Ui\nItem { %1 }").arg(tip).toUtf8(),
                QUrl(QStringLiteral("qrc:/tip.qml")));
            QVERIFY2(component.isReady(), qPrintable(component.errorString()));
            std::unique_ptr<QObject> item(component.create());
            QVERIFY2(item, qPrintable(component.errorString()));
        }
    }
};

QTEST_MAIN(tst_MainViews)
#include "tst_MainViews.moc"
