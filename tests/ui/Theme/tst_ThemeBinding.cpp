// QML bindings to theme keys follow a variant switch and overrides written from C++ or from QML.
#include "ui/OrvixTheme/Theme.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <memory>

// Links the static QML plugin into the test, without which `import Mervane.Ui` in the inline
// documents would not resolve.
Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane::ui;

class TestThemeBinding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function, failed ones included, so overrides and the light
    // variant do not leak through the shared Theme. Nothing runs before the first test, which
    // therefore relies on the theme starting out dark.
    void cleanup()
    {
        Theme::instance()->clearOverrides();
        Theme::instance()->setDark(true);
    }

    void bindingsFollowVariantAndOverrides()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // Both functions assign to Theme, not to the item's own properties, so the bindings above
        // them stay live.
        component.setData(R"(
            import QtQuick
            import Mervane.Ui
            Item {
                property color text: Theme.MainTextColor
                property color soften: Theme.SoftenColorBrush
                property bool grainIsImage: Theme.NoisyTexture.tiled
                property real duration: Theme.ButtonHoverAnimationDuration
                property bool dark: Theme.isDark
                function useLight() { Theme.isDark = false }
                function writeAccent() { Theme.AccentColor = "#ff1a8cf0" }
            })",
            QUrl());
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        // The caller owns what create() returns. Declared after the engine, the item is destroyed
        // before it.
        std::unique_ptr<QObject> item(component.create());
        QVERIFY(item);
        QCOMPARE(item->property("text").value<QColor>().rgba(), 0xFFE2E0E0u);
        QCOMPARE(item->property("grainIsImage").toBool(), true);
        QCOMPARE(item->property("duration").toDouble(), 250.0);
        QCOMPARE(item->property("dark").toBool(), true);

        QVERIFY(QMetaObject::invokeMethod(item.get(), "useLight"));
        QCOMPARE(Theme::instance()->isDark(), false);
        QCOMPARE(item->property("dark").toBool(), false);
        QCOMPARE(item->property("text").value<QColor>().rgba(), 0xFF424242u);
        QCOMPARE(item->property("grainIsImage").toBool(), false);

        // The override goes to SoftenColor while the item reads SoftenColorBrush, so the brush key
        // must follow its colour. fromRgba keeps the alpha, here 0x49 or 73 of 255, which QColor's
        // plain QRgb constructor would drop.
        Theme::instance()->setOverride(QStringLiteral("SoftenColor"), QColor::fromRgba(0x49878787));
        QCOMPARE(item->property("soften").value<QColor>().rgba(), 0x49878787u);

        QVERIFY(QMetaObject::invokeMethod(item.get(), "writeAccent"));
        QVERIFY(Theme::instance()->hasOverride(QStringLiteral("AccentColor")));
        QCOMPARE(Theme::instance()->color(QStringLiteral("AccentColor")).rgba(), 0xFF1A8CF0u);
    }

    void grainTextureLoadsFromItsSource()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Mervane.Ui
            Image { source: Theme.NoisyTexture.source }
            )",
            QUrl());
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> image(component.create());
        QVERIFY(image);
        // Polls with the event loop running, since the image may finish loading later; sourceSize
        // is read only once it is ready.
        QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
        QCOMPARE(image->property("sourceSize").toSize(), QSize(200, 200));
    }
};

QTEST_MAIN(TestThemeBinding)
#include "tst_ThemeBinding.moc"
