// The theme as QML sees it: the singleton "Theme", one typed property for each palette colour, brush,
// texture, shadow and shared value of the theme (Theme.h), so that bindings to them are compiled
// against their types instead of being looked up by key when they run.
//
// QML:  import Mervane.Ui ... color: Theme.PageTextColor; opacity: Theme.ThemeDisabledOpacity
//       Theme.isDark (read/write) switches between the dark and the light palette; every entry
//       follows, as it follows an override. Assigning an entry from QML writes an override.
//
// Each property notifies when its key's value changes (a variant switch, an accent or glass override).
// Every key of the theme has its property here: a key added to the palette is added to this list.
#pragma once

#include "StyleClass.h"
#include "ThemeShadow.h"
#include "ThemeTexture.h"

#include <QColor>
#include <QHash>
#include <QMetaMethod>
#include <QObject>
#include <QVariant>
#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// One entry: a property of `Type` named after its key, read from and written to the theme.
#define MERVANE_THEME_ENTRY(Type, Name)                                                                                \
    Q_PROPERTY(Type Name READ Name WRITE set##Name NOTIFY Name##Changed FINAL)                                         \
public:                                                                                                                \
    Type Name() const                                                                                                  \
    {                                                                                                                  \
        return entry(QStringLiteral(#Name), static_cast<Type*>(nullptr));                                              \
    }                                                                                                                  \
    void set##Name(const Type& value)                                                                                  \
    {                                                                                                                  \
        writeEntry(QStringLiteral(#Name), stored(value));                                                              \
    }                                                                                                                  \
    Q_SIGNAL void Name##Changed();                                                                                     \
                                                                                                                       \
private:

namespace mervane::ui {

class Theme;

class ThemeEntries : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(bool isDark READ isDark WRITE setDark NOTIFY variantChanged FINAL)
    // Whether the glass theme is on (the GlassTheme setting as the theme switch last applied it).
    Q_PROPERTY(bool glass READ glass NOTIFY glassChanged FINAL)

    // Colours and brushes (a brush reads as the colour it refers to).
    MERVANE_THEME_ENTRY(QColor, AccentColor)
    MERVANE_THEME_ENTRY(QColor, SecondaryAccentColor)
    MERVANE_THEME_ENTRY(QColor, LogoAccentColor)
    MERVANE_THEME_ENTRY(QColor, MainTextColor)
    MERVANE_THEME_ENTRY(QColor, MainTextColorFaded)
    MERVANE_THEME_ENTRY(QColor, MainTextColorFadedBrush)
    MERVANE_THEME_ENTRY(QColor, SecondaryTextColor)
    MERVANE_THEME_ENTRY(QColor, MainBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, SecondaryBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, TertiaryBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, DisabledBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, DisabledTextColor)
    MERVANE_THEME_ENTRY(QColor, BackgroundHoverColor)
    MERVANE_THEME_ENTRY(QColor, AltBackgroundHoverColor)
    MERVANE_THEME_ENTRY(QColor, AltBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, MainButtonBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, SecondaryButtonBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, MainBorderColor)
    MERVANE_THEME_ENTRY(QColor, SecondaryBorderColor)
    MERVANE_THEME_ENTRY(QColor, TertiaryBorderColor)
    MERVANE_THEME_ENTRY(QColor, OuterBorderColor)
    MERVANE_THEME_ENTRY(QColor, ButtonForegroundPointerOver)
    MERVANE_THEME_ENTRY(QColor, MenuBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, MenuButtonColor)
    MERVANE_THEME_ENTRY(QColor, ContextMenuBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, ContextMenuTextColor)
    MERVANE_THEME_ENTRY(QColor, WindowBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, WindowSecondaryBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, WindowBorderColor)
    MERVANE_THEME_ENTRY(QColor, WindowButtonBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, DropDownBgColor)
    MERVANE_THEME_ENTRY(QColor, DarkenBgColor)
    MERVANE_THEME_ENTRY(QColor, SoftenColor)
    MERVANE_THEME_ENTRY(QColor, SoftenColorBrush)
    MERVANE_THEME_ENTRY(QColor, ErrorColor)
    MERVANE_THEME_ENTRY(QColor, ErrorBrush)
    MERVANE_THEME_ENTRY(QColor, EditorBackdropColor)
    MERVANE_THEME_ENTRY(QColor, EditorFrameColor)
    MERVANE_THEME_ENTRY(QColor, EditorStatusColor)
    MERVANE_THEME_ENTRY(QColor, EditorErrorColor)
    MERVANE_THEME_ENTRY(QColor, EditorChoiceColor)
    MERVANE_THEME_ENTRY(QColor, EditorChoiceBorderColor)
    MERVANE_THEME_ENTRY(QColor, EditorChoiceRestColor)
    MERVANE_THEME_ENTRY(QColor, EditorChoiceRestBorderColor)
    MERVANE_THEME_ENTRY(QColor, PageTextColor)
    MERVANE_THEME_ENTRY(QColor, PageTextFadedColor)
    MERVANE_THEME_ENTRY(QColor, PlaceholderTextColor)
    MERVANE_THEME_ENTRY(QColor, AccentTextColor)
    MERVANE_THEME_ENTRY(QColor, SecondaryAccentTextColor)
    MERVANE_THEME_ENTRY(QColor, FocusFrameColor)
    MERVANE_THEME_ENTRY(QColor, CardBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, CardTextColor)
    MERVANE_THEME_ENTRY(QColor, IconColor)
    MERVANE_THEME_ENTRY(QColor, IconSecondaryColor)
    MERVANE_THEME_ENTRY(QColor, BarTextColor)
    MERVANE_THEME_ENTRY(QColor, TitleBarBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, TitleBarButtonBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, BarSeparatorColor)
    MERVANE_THEME_ENTRY(QColor, BottomBarBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, BottomBarMenuButtonBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, BottomBarToolButtonBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, NavigationButtonBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, HoverBarNavigationButtonBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, PageBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, ShadedPageBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, PageVeilColor)
    MERVANE_THEME_ENTRY(QColor, PageFooterBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, ListBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, PageButtonBorderColor)
    MERVANE_THEME_ENTRY(QColor, PopUpBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, MenuCardBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, MenuCardHeaderColor)
    MERVANE_THEME_ENTRY(QColor, DialogBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, CropHandleColor)
    MERVANE_THEME_ENTRY(QColor, OverPictureBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, EditorCardVeilColor)
    MERVANE_THEME_ENTRY(QColor, EditorCardBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, EditorCardBorderColor)
    MERVANE_THEME_ENTRY(QColor, EditorCardTextColor)
    MERVANE_THEME_ENTRY(QColor, EditorCardNoteBackgroundColor)
    MERVANE_THEME_ENTRY(QColor, EditorCardStatusColor)
    MERVANE_THEME_ENTRY(QColor, EditorCardErrorColor)
    MERVANE_THEME_ENTRY(QColor, SwatchBorderColor)
    MERVANE_THEME_ENTRY(QColor, QtButtonColor)
    // Shared sizes, opacity and duration.
    MERVANE_THEME_ENTRY(double, TopBorderHeight)
    MERVANE_THEME_ENTRY(double, ThemeDisabledOpacity)
    MERVANE_THEME_ENTRY(double, ScrollBarThickness)
    MERVANE_THEME_ENTRY(int, ButtonHoverAnimationDuration)
    // Shadows (ThemeShadow).
    MERVANE_THEME_ENTRY(mervane::ui::ThemeShadow, TextShadow)
    MERVANE_THEME_ENTRY(mervane::ui::ThemeShadow, MenuShadowButtonBorder)
    // The hover looks of the style classes that differ by theme.
    MERVANE_THEME_ENTRY(mervane::ui::StyleClass::HoverClass, BarButtonHoverClass)
    MERVANE_THEME_ENTRY(mervane::ui::StyleClass::HoverClass, BottomBarButtonHoverClass)
    MERVANE_THEME_ENTRY(mervane::ui::StyleClass::HoverClass, PageButtonHoverClass)
    MERVANE_THEME_ENTRY(mervane::ui::StyleClass::HoverClass, ResetButtonHoverClass)
    MERVANE_THEME_ENTRY(mervane::ui::StyleClass::HoverClass, MenuCardButtonHoverClass)
    // The page texture (ThemeTexture): the grain image tiled in the dark look, a plain colour in the
    // light one.
    MERVANE_THEME_ENTRY(mervane::ui::ThemeTexture, NoisyTexture)

public:
    // Over `theme`, which outlives it (the application's one theme for QML).
    explicit ThemeEntries(Theme* theme, QObject* parent = nullptr);

    static ThemeEntries* instance();
    static ThemeEntries* create(QQmlEngine*, QJSEngine*);

    bool isDark() const;
    void setDark(bool dark);
    bool glass() const;

    // The value of `key` for the current variant, for a key given as text (tests, tools).
    Q_INVOKABLE QVariant resource(const QString& key) const;
    Q_INVOKABLE QColor color(const QString& key) const;
    Q_INVOKABLE void setOverride(const QString& key, const QVariant& value);
    Q_INVOKABLE void clearOverride(const QString& key);
    Q_INVOKABLE void clearOverrides();
    Q_INVOKABLE bool glassThemeEnabled() const;

Q_SIGNALS:
    void variantChanged();
    void glassChanged();

private:
    // The value of `key` as the type of the pointer (which only chooses the overload).
    QColor entry(const QString& key, QColor*) const;
    double entry(const QString& key, double*) const;
    int entry(const QString& key, int*) const;
    ThemeShadow entry(const QString& key, ThemeShadow*) const;
    StyleClass::HoverClass entry(const QString& key, StyleClass::HoverClass*) const;
    ThemeTexture entry(const QString& key, ThemeTexture*) const;
    void writeEntry(const QString& key, const QVariant& value);
    static QVariant stored(const QColor& value);
    static QVariant stored(double value);
    static QVariant stored(int value);
    static QVariant stored(const ThemeShadow& value);
    static QVariant stored(StyleClass::HoverClass value);
    static QVariant stored(const ThemeTexture& value);
    void notifyEntry(const QString& key);

    Theme* m_theme;
    // Each entry's change signal, by key.
    QHash<QString, QMetaMethod> m_signals;
};

} // namespace mervane::ui
