/*
 * Registers the bundled font weights with Qt and makes the family the default only when the whole
 * set has loaded.
 */
#include "app/ApplicationFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFonts, "mervane.fonts", QtWarningMsg)

namespace mervane::app {

bool ApplicationFonts::install()
{
    bool all = true;
    for (const char* weight : { "Regular", "Medium", "Bold", "Black" }) {
        const QString path = QStringLiteral(":/fonts/Roboto-%1.ttf").arg(QLatin1String(weight));
        // addApplicationFont returns -1 on failure; the loop goes on, so each missing weight gets
        // its own warning.
        if (QFontDatabase::addApplicationFont(path) < 0) {
            qCWarning(lcFonts) << "Cannot load" << path;
            all = false;
        }
    }
    if (all) {
        QFont font(QStringLiteral("Roboto"));
        font.setPixelSize(13);
        QGuiApplication::setFont(font);
    }
    return all;
}

} // namespace mervane::app
