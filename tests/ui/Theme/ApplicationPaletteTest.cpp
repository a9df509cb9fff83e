// The application's Qt palette follows the theme, dark and light, so that Qt's own Quick file dialog
// (shown where the desktop has no native one) takes the theme's colours.
#include "ui/OrvixTheme/ApplicationPalette.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/CustomControls/QuickScene.h"
#include "ui/OrvixTheme/Theme.h"
#include "ui/OrvixTheme/ThemeRoles.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace mervane;
using ui::ApplicationPalette;
using ui::Theme;
using ui::ThemeRoles;
using ui::ThemeRoot;
using ui::ThemeVariant;

namespace {

QColor opaqueColour(const Theme& theme, const char* key)
{
    QColor colour = theme.color(QString::fromLatin1(key));
    colour.setAlpha(255);
    return colour;
}

// The item named `name` in the scene's item tree (a pop-up's items are not children of its objects).
QQuickItem* itemNamed(QQuickWindow& window, const QString& name)
{
    QQuickItem* top = window.contentItem();
    while (top->parentItem())
        top = top->parentItem();
    QList<QQuickItem*> pending { top };
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeLast();
        if (item->objectName() == name)
            return item;
        pending.append(item->childItems());
    }
    return nullptr;
}

class ApplicationPaletteTest : public ::testing::Test
{
protected:
    void TearDown() override { QGuiApplication::setPalette(saved); }

    QPalette saved = QGuiApplication::palette();
};

TEST_F(ApplicationPaletteTest, MadeFromTheThemesColoursInBothVariants)
{
    Theme theme(ThemeRoot::standard());
    for (const ThemeVariant variant : { ThemeVariant::Dark, ThemeVariant::Light }) {
        theme.setVariant(variant);
        const QPalette palette = ApplicationPalette::from(theme);
        EXPECT_EQ(palette.color(QPalette::Window), opaqueColour(theme, "MainBackgroundColor"));
        EXPECT_EQ(palette.color(QPalette::Light), opaqueColour(theme, "SecondaryBackgroundColor"));
        EXPECT_EQ(palette.color(QPalette::Text), opaqueColour(theme, "MainTextColor"));
        EXPECT_EQ(palette.color(QPalette::WindowText), opaqueColour(theme, "MainTextColor"));
        EXPECT_EQ(palette.color(QPalette::Highlight), opaqueColour(theme, "AccentColor"));
        EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Text), opaqueColour(theme, "MainTextColorFaded"));
        // Opaque, and the text stands out from what it lies on.
        EXPECT_EQ(palette.color(QPalette::Window).alpha(), 255);
        for (const QPalette::ColorRole ground : { QPalette::Window, QPalette::Light }) {
            EXPECT_GT(std::abs(palette.color(QPalette::Text).lightness() - palette.color(ground).lightness()), 100)
                << int(variant) << " role " << int(ground);
        }
        // Qt's buttons: their text reads on them, and they (and the file dialog's path separators,
        // drawn in the button colour) stand apart from the window.
        EXPECT_GE(ThemeRoles::contrast(palette.color(QPalette::ButtonText), palette.color(QPalette::Button)), 3.0)
            << int(variant);
        EXPECT_GE(ThemeRoles::contrast(palette.color(QPalette::Button), palette.color(QPalette::Window)), 2.0)
            << int(variant);
        // A chosen row of Qt's file dialog: its text on a tint of the highlight over the light colour.
        const QColor light = palette.color(QPalette::Light);
        const QColor highlight = palette.color(QPalette::Highlight);
        const QColor chosenRow = QColor::fromRgbF(light.redF() * 0.85 + highlight.redF() * 0.15,
            light.greenF() * 0.85 + highlight.greenF() * 0.15, light.blueF() * 0.85 + highlight.blueF() * 0.15);
        EXPECT_GT(std::abs(palette.color(QPalette::HighlightedText).lightness() - chosenRow.lightness()), 100)
            << int(variant);
    }
}

TEST_F(ApplicationPaletteTest, TheApplicationFollowsAThemeSwitch)
{
    Theme theme(ThemeRoot::standard());
    theme.setVariant(ThemeVariant::Dark);
    new ApplicationPalette(&theme);
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Window), opaqueColour(theme, "MainBackgroundColor"));
    const QColor dark = QGuiApplication::palette().color(QPalette::Window);

    theme.setVariant(ThemeVariant::Light);
    ASSERT_TRUE(mervane::test::waitFor(
        [&] {
            return QGuiApplication::palette().color(QPalette::Window) == opaqueColour(theme, "MainBackgroundColor");
        },
        3000));
    EXPECT_NE(QGuiApplication::palette().color(QPalette::Window), dark);
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Text), opaqueColour(theme, "MainTextColor"));
}

TEST_F(ApplicationPaletteTest, QtsOwnFileDialogTakesTheThemesColours)
{
    Theme theme(ThemeRoot::standard());
    theme.setVariant(ThemeVariant::Dark);
    new ApplicationPalette(&theme);
    test::QuickScene scene(R"(
        import QtQuick
        import QtQuick.Dialogs
        Item {
            id: root
            FileDialog {
                id: dialog
                options: FileDialog.DontUseNativeDialog
            }
            function openDialog() {
                dialog.parentWindow = root.Window.window
                dialog.open()
            }
        })",
        QSize(800, 600));
    ASSERT_TRUE(scene.ready()) << scene.errors().toStdString();
    // Opened once its item is in the window.
    QMetaObject::invokeMethod(scene.root(), "openDialog");
    // The dialog's footer strip, behind its file-name box.
    QQuickItem* field = nullptr;
    ASSERT_TRUE(mervane::test::waitFor(
        [&] {
            field = itemNamed(scene.window(), QStringLiteral("fileNameTextField"));
            return field != nullptr;
        },
        5000));
    QQuickItem* footer = field->parentItem() ? field->parentItem()->parentItem() : nullptr;
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->property("color").value<QColor>(), opaqueColour(theme, "SecondaryBackgroundColor"));

    theme.setVariant(ThemeVariant::Light);
    EXPECT_TRUE(mervane::test::waitFor(
        [&] { return footer->property("color").value<QColor>() == opaqueColour(theme, "SecondaryBackgroundColor"); },
        3000))
        << footer->property("color").value<QColor>().name(QColor::HexArgb).toStdString();
}

} // namespace
