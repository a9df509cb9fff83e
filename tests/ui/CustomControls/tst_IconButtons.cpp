// The icon buttons as a view shows them: the icon chosen and sized, hover colours, the label, and
// the repeat of a held button.
#include "tests/ui/CustomControls/QuickScene.h"
#include "ui/OrvixTheme/Theme.h"

#include <QtQml/qqmlextensionplugin.h>

// Shows four icon buttons in one scene and checks what their inner items look like at rest, under
// the pointer and while held. Colours are compared with the theme's own entries and not with fixed
// values, apart from the label's local green. hover() and leave() move the pointer and return when
// the button has noticed, so the colour checks can follow directly. The click counters live on the
// scene's root, which is rebuilt for each test.
Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

namespace {

// The first button names both an image and a geometry, to show which one wins. In the busy button
// busyClicks only ever grows, so from its first click on the button stays busy.
const QByteArray buttonsScene = R"(
import QtQuick
import Mervane.Ui
Item {
    property int clicks: 0
    IconButton {
        objectName: "drawn"
        x: 10; y: 10; width: 40; height: 40
        iconImage: "NextImage"
        iconData: "CloseGeometry"
        iconWidth: 20; iconHeight: 20
        onClicked: parent.clicks++
    }
    IconButton {
        objectName: "path"
        x: 60; y: 10; width: 40; height: 40
        iconData: "CloseGeometry"
        iconWidth: 12; iconHeight: 12
        StyleClass.hover: StyleClass.Hover
    }
    // Held while its work is still running: the repeats are skipped, not queued behind it.
    IconButton {
        objectName: "busy"
        x: 110; y: 10; width: 40; height: 40
        iconData: "CloseGeometry"
        iconWidth: 12; iconHeight: 12
        interval: 0
        delay: 0
        busy: parent.busyClicks > 0
        onClicked: parent.busyClicks++
    }
    property int busyClicks: 0
    TextIconButton {
        objectName: "labelled"
        x: 10; y: 70; width: 200; height: 40
        iconImage: "MenuImage"
        iconWidth: 16; iconHeight: 16
        iconMargin.right: 6
        text: "Open file"
        foreground: "#ff00ff00"
    }
}
)";

QColor colourProperty(const QObject* object, const char* name)
{
    return object->property(name).value<QColor>();
}

// Looks the key up in the palette in force at the time of the call, so expectations follow the
// current theme.
QColor themeColour(const char* key)
{
    return ui::Theme::instance()->color(QLatin1String(key));
}

} // namespace

class TestIconButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_scene = std::make_unique<test::QuickScene>(buttonsScene);
        QVERIFY2(m_scene->ready(), qPrintable(m_scene->errors()));
    }

    // Destroying the scene also resets the click counters and the hover state for the next test.
    void cleanup() { m_scene.reset(); }

    void drawnIconWinsAndTakesTheSecondaryColourUnderThePointer()
    {
        QQuickItem* button = m_scene->find(QStringLiteral("drawn"));
        auto* icon = button->findChild<QQuickItem*>(QStringLiteral("icon"));
        QVERIFY(icon);
        // Both iconImage and iconData are set on this button; the image takes precedence.
        QCOMPARE(icon->property("icon").toString(), QStringLiteral("NextImage"));
        QCOMPARE(icon->width(), 20.0);
        QCOMPARE(colourProperty(icon, "color"), themeColour("MainTextColor"));

        hover(button);
        QCOMPARE(colourProperty(icon, "color"), themeColour("SecondaryTextColor"));
        leave(button);
        QCOMPARE(colourProperty(icon, "color"), themeColour("MainTextColor"));
    }

    // On the light palette a drawn icon's white parts take the text colour, except under the pointer.
    void drawnIconsWhitePartsFollowTheLightPalette()
    {
        ui::Theme* theme = ui::Theme::instance();
        // The theme is one shared instance that outlives the scene, so its palette is remembered
        // here and put back below.
        const bool wasDark = theme->isDark();
        theme->setDark(false);
        QQuickItem* button = m_scene->find(QStringLiteral("drawn"));
        auto* icon = button->findChild<QQuickItem*>(QStringLiteral("icon"));
        QVERIFY(icon);
        // The colours are only collected at first. A failing QCOMPARE returns from the test at
        // once and would leave the wrong palette to the tests that follow.
        const QColor atRest = colourProperty(icon, "secondaryColor");
        hover(button);
        const QColor underPointer = colourProperty(icon, "secondaryColor");
        leave(button);
        theme->setDark(true);
        const QColor dark = colourProperty(icon, "secondaryColor");
        theme->setDark(wasDark);
        // The old palette is back in force by now, so each expected colour names its variant
        // explicitly.
        QCOMPARE(atRest, theme->color(QStringLiteral("MainTextColor"), ui::ThemeVariant::Light));
        QCOMPARE(underPointer, theme->color(QStringLiteral("SecondaryTextColor"), ui::ThemeVariant::Light));
        QCOMPARE(dark, theme->color(QStringLiteral("SecondaryTextColor"), ui::ThemeVariant::Dark));
    }

    void pathIconTakesTheHoverLook()
    {
        QQuickItem* button = m_scene->find(QStringLiteral("path"));
        auto* icon = button->findChild<QQuickItem*>(QStringLiteral("icon"));
        QVERIFY(icon);
        QCOMPARE(icon->property("icon").toString(), QStringLiteral("CloseGeometry"));
        QCOMPARE(colourProperty(icon, "color"), themeColour("MainTextColor"));
        hover(button);
        QCOMPARE(colourProperty(icon, "color"), themeColour("SecondaryTextColor"));
        // The style's button face behind the icon.
        auto* face = button->findChild<QQuickItem*>(QStringLiteral("face"));
        QVERIFY(face);
        QCOMPARE(colourProperty(face, "color"), themeColour("AccentColor"));
    }

    void labelShowsForegroundUntilTheFirstHover()
    {
        QQuickItem* button = m_scene->find(QStringLiteral("labelled"));
        QQuickItem* label = nullptr;
        // The label has no object name and is found by its text. The button carries the same text
        // property, so it is ruled out explicitly.
        for (QQuickItem* item : button->findChildren<QQuickItem*>()) {
            if (item->property("text").toString() == QStringLiteral("Open file") && item != button)
                label = item;
        }
        QVERIFY(label);
        // The same opaque green as the scene's foreground "#ff00ff00".
        QCOMPARE(colourProperty(label, "color"), QColor(0xff00ff00));
        // The icon's right margin lies between icon and label.
        QCOMPARE(label->mapToItem(button, QPointF(0, 0)).x(), 16.0 + 6.0);

        hover(button);
        QCOMPARE(colourProperty(label, "color"), themeColour("SecondaryTextColor"));
        leave(button);
        // Not the green again: after the first hover the theme's colours have replaced the local
        // foreground for good.
        QCOMPARE(colourProperty(label, "color"), themeColour("MainTextColor"));

        button->setProperty("text", QStringLiteral("Save"));
        // The same label item must take the new text, since the pointer found above is still in
        // use.
        QCOMPARE(label->property("text").toString(), QStringLiteral("Save"));
    }

    void heldButtonRepeatsItsClick()
    {
        QQuickItem* button = m_scene->find(QStringLiteral("drawn"));
        const QPoint centre = test::QuickScene::centreOf(button);
        QTest::mousePress(&m_scene->window(), Qt::LeftButton, {}, centre);
        // The button has not been released yet, so a second click can only come from the repeat.
        QTRY_VERIFY_WITH_TIMEOUT(m_scene->root()->property("clicks").toInt() >= 2, 10000);
        QTest::mouseRelease(&m_scene->window(), Qt::LeftButton, {}, centre);
        // Read after the release, which may add a click of its own. From here the count must stand
        // still.
        const int afterRelease = m_scene->root()->property("clicks").toInt();
        // Gives a repeat timer that was still running time to show itself.
        QTest::qWait(300);
        QCOMPARE(m_scene->root()->property("clicks").toInt(), afterRelease);
    }

    void heldBusyButtonQueuesNoClicks()
    {
        // An interval of 0 (a navigation speed of 0 in the settings file) and a click whose work has
        // not finished: holding the button adds nothing; the click on release still comes.
        QQuickItem* button = m_scene->find(QStringLiteral("busy"));
        const QPoint centre = test::QuickScene::centreOf(button);
        QTest::mousePress(&m_scene->window(), Qt::LeftButton, {}, centre);
        // With delay and interval at 0 many repeats fit into this time. The first takes busyClicks
        // from 0 to 1 and makes the button busy, the others add nothing, and the release makes it
        // 2.
        QTest::qWait(400);
        QTest::mouseRelease(&m_scene->window(), Qt::LeftButton, {}, centre);
        // The first repeat clicked (nothing was running yet); every later one was skipped.
        QCOMPARE(m_scene->root()->property("busyClicks").toInt(), 2);
    }

private:
    // Moves the pointer to the button's centre and waits for its hovered state, which the colours
    // depend on.
    void hover(const QQuickItem* button)
    {
        QTest::mouseMove(&m_scene->window(), test::QuickScene::centreOf(button));
        QTRY_VERIFY(button->property("hovered").toBool());
    }

    // The point (300, 250) lies outside all the buttons; the widest ends at x = 210 and the lowest
    // at y = 110.
    void leave(const QQuickItem* button)
    {
        QTest::mouseMove(&m_scene->window(), QPoint(300, 250));
        QTRY_VERIFY(!button->property("hovered").toBool());
    }

    std::unique_ptr<test::QuickScene> m_scene;
};

QTEST_MAIN(TestIconButtons)
#include "tst_IconButtons.moc"
