// The theme as QML and C++ see it: every palette colour, brush, texture, shadow and shared value,
// looked up by its key for the current variant.
//
// QML sees it through ThemeEntries (the singleton "Theme"), one typed property per key.
// C++:  Theme::instance()->color("AccentColor"), ->setVariant(ThemeVariant::Light),
//       ->setOverride("SoftenColor", QColor(...)); entryChanged(key) reports each changed key.
//
// The keys and value shapes are listed in ThemePalette.h. Views take their colours from the palette's
// roles, listed with a line on each in ThemeRoles.h (PageTextColor, PageTextFadedColor,
// AccentTextColor, CardBackgroundColor, CardTextColor, BarTextColor, TitleBarBackgroundColor...),
// which hold a value for the dark, light and glass looks: a view never branches on the theme
// (isDark and glass are for the theme switch and the settings page, not for choosing colours).
// Other areas may merge dictionaries of their own (merge()); a dictionary merged later wins over an
// earlier one, and overrides win over all.
#pragma once

#include "ThemeRoot.h"
#include "ThemeVariant.h"

#include <QColor>
#include <QQmlPropertyMap>
#include <QtQml/qqml.h>

class QJSEngine;

namespace mervane::ui {

class Theme : public QQmlPropertyMap
{
    Q_OBJECT
    Q_PROPERTY(bool isDark READ isDark WRITE setDark NOTIFY variantChanged FINAL)
    // Whether the glass theme is on (the GlassTheme setting as the theme switch last applied it).
    Q_PROPERTY(bool glass READ glass NOTIFY glassChanged FINAL)

public:
    // Not default-constructible on purpose: QML would then build a second theme instead of calling
    // create(). Theme(ThemeRoot::standard()) makes a separate one (tests).
    explicit Theme(ThemeRoot root, QObject* parent = nullptr);

    // The application's one theme; created on first use on the GUI thread and kept to the end.
    static Theme* instance();
    static Theme* create(QQmlEngine*, QJSEngine*);

    ThemeVariant variant() const;
    // Dark or Light; Default counts as Dark (there is no Default look of its own).
    void setVariant(ThemeVariant variant);
    bool isDark() const;
    void setDark(bool dark);

    // The value of `key` for the current variant; invalid when no layer defines it.
    Q_INVOKABLE QVariant resource(const QString& key) const;
    QVariant resource(const QString& key, ThemeVariant variant) const;
    // The colour of `key`; invalid when the key holds something else (a texture, a shadow).
    Q_INVOKABLE QColor color(const QString& key) const;
    QColor color(const QString& key, ThemeVariant variant) const;

    Q_INVOKABLE void setOverride(const QString& key, const QVariant& value);
    Q_INVOKABLE void clearOverride(const QString& key);
    Q_INVOKABLE void clearOverrides();
    bool hasOverride(const QString& key) const;

    void merge(ThemeDictionary dictionary);
    const ThemeRoot& root() const;

    bool glass() const;
    // Set by the theme switch (ThemeManager), which owns the glass choice.
    void setGlass(bool glass);
    // The glass-theme setting as it is now.
    Q_INVOKABLE bool glassThemeEnabled() const;

Q_SIGNALS:
    void variantChanged();
    void glassChanged();
    void entryChanged(const QString& key);

protected:
    QVariant updateValue(const QString& key, const QVariant& input) override;

private:
    // Brings every key's published value up to date and notifies the keys that changed.
    void publish();

    ThemeRoot m_root;
    ThemeVariant m_variant = ThemeVariant::Dark;
    bool m_glass = false;
};

} // namespace mervane::ui
