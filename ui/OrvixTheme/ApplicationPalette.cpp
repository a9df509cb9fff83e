#include "ui/OrvixTheme/ApplicationPalette.h"

#include "ui/OrvixTheme/Theme.h"

#include <QGuiApplication>
#include <QTimer>

namespace mervane::ui {
namespace {

QColor paletteColour(const Theme& theme, const char* key, QColor fallback)
{
    QColor colour = theme.color(QString::fromLatin1(key));
    if (!colour.isValid())
        return fallback;
    colour.setAlpha(255);
    return colour;
}

} // namespace

ApplicationPalette::ApplicationPalette(Theme* theme)
    : QObject(theme)
    , m_theme(theme)
{
    // A theme switch changes many keys at once: the palette is made once for all of them.
    const auto schedule = [this] {
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, this, [this] { apply(); });
    };
    connect(theme, &Theme::entryChanged, this, schedule);
    connect(theme, &Theme::variantChanged, this, schedule);
    apply();
}

QPalette ApplicationPalette::from(const Theme& theme)
{
    const QColor text = paletteColour(theme, "MainTextColor", Qt::white);
    const QColor faded = paletteColour(theme, "MainTextColorFaded", text);
    const QColor window = paletteColour(theme, "MainBackgroundColor", Qt::black);
    const QColor border = paletteColour(theme, "MainBorderColor", Qt::gray);
    const QColor accent = paletteColour(theme, "AccentColor", Qt::blue);
    const QColor onAccent = paletteColour(theme, "SecondaryTextColor", Qt::white);

    QPalette palette;
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        const bool disabled = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::Base, paletteColour(theme, "AltBackgroundColor", window));
        palette.setColor(group, QPalette::AlternateBase, paletteColour(theme, "SecondaryBackgroundColor", window));
        palette.setColor(group, QPalette::Light, paletteColour(theme, "SecondaryBackgroundColor", window));
        palette.setColor(group, QPalette::Midlight, paletteColour(theme, "AltBackgroundHoverColor", window));
        // Qt's parts draw their path separators in it, on the window: a colour of its own.
        palette.setColor(group, QPalette::Button, paletteColour(theme, "QtButtonColor", window));
        palette.setColor(group, QPalette::Mid, border);
        palette.setColor(group, QPalette::Dark, border);
        palette.setColor(group, QPalette::Shadow, Qt::black);
        palette.setColor(group, QPalette::WindowText, disabled ? faded : text);
        palette.setColor(group, QPalette::Text, disabled ? faded : text);
        palette.setColor(group, QPalette::ButtonText, disabled ? faded : text);
        palette.setColor(group, QPalette::PlaceholderText, faded);
        palette.setColor(group, QPalette::BrightText, onAccent);
        palette.setColor(group, QPalette::Highlight, accent);
        // Qt's dialogs draw a chosen row on a light tint of the highlight: the text colour reads on it.
        palette.setColor(group, QPalette::HighlightedText, text);
        palette.setColor(group, QPalette::Link, accent);
        palette.setColor(group, QPalette::LinkVisited, paletteColour(theme, "SecondaryAccentColor", accent));
        palette.setColor(group, QPalette::ToolTipBase, window);
        palette.setColor(group, QPalette::ToolTipText, text);
    }
    return palette;
}

void ApplicationPalette::apply()
{
    m_pending = false;
    // Programs without a GUI (some tests) have no palette to set.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setPalette(from(*m_theme));
}

} // namespace mervane::ui
