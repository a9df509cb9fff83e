/*
 * Checks the picture file, then writes its location and a placement into the settings of one
 * desktop. detect turns a desktop string into the enum value the constructor takes, and
 * SetDesktopWallpaper branches on the stored value. GNOME, Cinnamon and MATE share one route,
 * while Xfce and Plasma have their own, and static functions translate the style number for each.
 * Commands go through the runner, Plasma's script over the bus. A failed required step throws
 * through fail, and settings written before it are not undone.
 */
#include "core-linux/DesktopWallpaper.h"

#include "core/Localization/TranslationManager.h"

#include <QDBusMessage>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

#include <stdexcept>

namespace mervane::platform {

namespace {

// Being noreturn, it ends the calling method, so the checks below need no return after it. The
// message enters the exception as UTF-8.
[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

// Messages for the user, in the language in force.
QString text(const char* key)
{
    return core::TranslationManager::GetTranslation(QString::fromLatin1(key));
}

// Shared by an unknown desktop, a tool that did not start, an Xfce listing that fails or names no
// picture, and a missing bus connection.
QString noSettingMessage()
{
    return text("WallpaperNotSupported");
}

// The desktop's own words follow, as they came (they name what it refused).
QString refusedMessage(const QString& reason)
{
    const QString refused = text("WallpaperRefused");
    return reason.isEmpty() ? refused : refused + QLatin1Char(' ') + reason;
}

} // namespace

// Goes through the entries from the left: "ubuntu:GNOME" passes over "ubuntu" and gives Gnome.
DesktopWallpaper::Desktop DesktopWallpaper::detect(const QString& currentDesktop)
{
    const QStringList names = currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& raw : names) {
        // Only this side is lowered, so a name added below must be written in lower case or it
        // will never match.
        const QString name = raw.trimmed().toLower();
        if (name == QLatin1String("gnome") || name == QLatin1String("unity") || name == QLatin1String("budgie")
            || name == QLatin1String("pantheon") || name == QLatin1String("gnome-classic"))
            return Desktop::Gnome;
        if (name == QLatin1String("x-cinnamon") || name == QLatin1String("cinnamon"))
            return Desktop::Cinnamon;
        if (name == QLatin1String("mate"))
            return Desktop::Mate;
        if (name == QLatin1String("kde"))
            return Desktop::Kde;
        if (name == QLatin1String("xfce"))
            return Desktop::Xfce;
    }
    // An empty string ends here too. An object built with None throws on each SetDesktopWallpaper
    // call.
    return Desktop::None;
}

// The runner is kept by reference and must outlive this object.
DesktopWallpaper::DesktopWallpaper(ICommandRunner& runner, QDBusConnection bus, Desktop desktop)
    : m_runner(runner)
    , m_bus(std::move(bus))
    , m_desktop(desktop)
{ }

// Serves Cinnamon and MATE as well, through setWithGsettings. Style 4 has no case of its own: 4
// and 9 both reach the default and give "zoom".
QString DesktopWallpaper::gnomePictureOption(int style)
{
    switch (style) {
    case 0:
        return QStringLiteral("wallpaper");
    case 1:
        return QStringLiteral("centered");
    case 2:
        return QStringLiteral("stretched");
    case 3:
        return QStringLiteral("scaled");
    default:
        return QStringLiteral("zoom");
    }
}

// The program's numbers cannot be passed on unchanged: style 3 becomes 4 here, and style 0 becomes
// 2.
int DesktopWallpaper::xfceImageStyle(int style)
{
    // Xfce: 1 centred, 2 tiled, 3 stretched, 4 scaled, 5 zoomed.
    switch (style) {
    case 0:
        return 2;
    case 1:
        return 1;
    case 2:
        return 3;
    case 3:
        return 4;
    default:
        return 5;
    }
}

// Style 0 means tile in the program but stretch in Plasma, so it becomes 3.
int DesktopWallpaper::plasmaFillMode(int style)
{
    // Plasma's image fill modes: 0 stretch, 1 fit, 2 crop, 3 tile, 6 centred.
    switch (style) {
    case 0:
        return 3;
    case 1:
        return 6;
    case 2:
        return 0;
    case 3:
        return 1;
    default:
        return 2;
    }
}

QString DesktopWallpaper::plasmaScript(const QString& imageUrl, int fillMode)
{
    // A one-element JSON array yields the URL as a quoted, escaped script literal.
    QString literal = QString::fromUtf8(QJsonDocument(QJsonArray { imageUrl }).toJson(QJsonDocument::Compact));
    literal = literal.mid(1, literal.size() - 2);
    return QStringLiteral("var all = desktops();\n"
                          "for (var i = 0; i < all.length; i++) {\n"
                          "    var d = all[i];\n"
                          "    d.wallpaperPlugin = \"org.kde.image\";\n"
                          "    d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
                          "    d.writeConfig(\"Image\", %1);\n"
                          "    d.writeConfig(\"FillMode\", %2);\n"
                          "}\n")
        .arg(literal)
        .arg(fillMode);
}

void DesktopWallpaper::SetDesktopWallpaper(const QString& path, int style)
{
    // An empty path, a folder or a missing file is turned away before any setting is touched.
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        fail(text("WallpaperFileMissing"));
    // Other processes read this path, and their working directory may differ, so a relative one
    // would not do.
    const QString absolute = file.absoluteFilePath();
    const QString url = QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded);
    switch (m_desktop) {
    case Desktop::Gnome:
        // Throws when refused, so the dark picture is written only after this one was accepted.
        // The dark write passes false, and its failure is ignored.
        setWithGsettings(QStringLiteral("org.gnome.desktop.background"), QStringLiteral("picture-uri"), url, style);
        // The dark-style picture, on desktops that have one.
        gsettings({ QStringLiteral("set"), QStringLiteral("org.gnome.desktop.background"),
                      QStringLiteral("picture-uri-dark"), url },
            false);
        return;
    case Desktop::Cinnamon:
        setWithGsettings(QStringLiteral("org.cinnamon.desktop.background"), QStringLiteral("picture-uri"), url, style);
        return;
    case Desktop::Mate:
        setWithGsettings(QStringLiteral("org.mate.background"), QStringLiteral("picture-filename"), absolute, style);
        return;
    case Desktop::Xfce:
        setOnXfce(absolute, style);
        return;
    case Desktop::Kde:
        setOnPlasma(url, style);
        return;
    case Desktop::None:
        break;
    }
    // Only None gets here, as the other cases return.
    fail(noSettingMessage());
}

// With required false, neither a missing tool nor a refusal is reported.
void DesktopWallpaper::gsettings(const QStringList& arguments, bool required)
{
    const CommandResult result = m_runner.run(QStringLiteral("gsettings"), arguments, TimeoutMs);
    // Tested before the result, so that a tool that did not start is reported as an unsupported
    // setting and not as a refusal.
    if (!result.started && required)
        fail(noSettingMessage());
    // The tool's output becomes the reason, cut to 200 characters to keep the message short.
    if (!result.succeeded() && required)
        fail(refusedMessage(QString::fromUtf8(result.output).trimmed().left(200)));
}

void DesktopWallpaper::setWithGsettings(const QString& schema, const QString& key, const QString& value, int style)
{
    // The placement goes first: if it is refused, the picture stays as it was. If the picture is
    // refused, the new placement remains.
    gsettings({ QStringLiteral("set"), schema, QStringLiteral("picture-options"), gnomePictureOption(style) }, true);
    gsettings({ QStringLiteral("set"), schema, key, value }, true);
}

// Lists the channel's properties, keeps the prefix of each picture property, then writes a picture
// and a placement under each prefix.
void DesktopWallpaper::setOnXfce(const QString& path, int style)
{
    const QString tool = QStringLiteral("xfconf-query");
    const QString channel = QStringLiteral("xfce4-desktop");
    const CommandResult listing
        = m_runner.run(tool, { QStringLiteral("-c"), channel, QStringLiteral("-l") }, TimeoutMs);
    if (!listing.started)
        fail(noSettingMessage());
    // One picture per monitor and workspace: every ".../last-image" property.
    static const QRegularExpression imageProperty(QStringLiteral("^(/backdrop/screen\\d+/[^\\s]+)/last-image$"));
    QStringList prefixes;
    for (const QByteArray& line : listing.output.split('\n')) {
        // "/backdrop/screen0/monitor0/workspace0/last-image" yields
        // "/backdrop/screen0/monitor0/workspace0", to which both property names are appended
        // below.
        const QRegularExpressionMatch match = imageProperty.match(QString::fromUtf8(line).trimmed());
        if (match.hasMatch())
            prefixes.append(match.captured(1));
    }
    if (!listing.succeeded() || prefixes.isEmpty())
        fail(noSettingMessage());
    for (const QString& prefix : prefixes) {
        // This property came from the listing, so it exists and needs no type.
        const CommandResult image = m_runner.run(tool,
            { QStringLiteral("-c"), channel, QStringLiteral("-p"), prefix + QStringLiteral("/last-image"),
                QStringLiteral("-s"), path },
            TimeoutMs);
        // The placement may not exist yet: -n creates it, and then -t must give its type.
        const CommandResult placement = m_runner.run(tool,
            { QStringLiteral("-c"), channel, QStringLiteral("-p"), prefix + QStringLiteral("/image-style"),
                QStringLiteral("-n"), QStringLiteral("-t"), QStringLiteral("int"), QStringLiteral("-s"),
                QString::number(xfceImageStyle(style)) },
            TimeoutMs);
        // Stops at the first prefix that fails. Prefixes already handled keep the new picture.
        if (!image.succeeded() || !placement.succeeded())
            fail(refusedMessage(QString()));
    }
}

void DesktopWallpaper::setOnPlasma(const QString& url, int style)
{
    if (!m_bus.isConnected())
        fail(noSettingMessage());
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.kde.plasmashell"),
        QStringLiteral("/PlasmaShell"), QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("evaluateScript"));
    call << plasmaScript(url, plasmaFillMode(style));
    // Blocks for up to TimeoutMs. A call that runs out of time also comes back as an error message
    // and so throws below.
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, TimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage)
        fail(refusedMessage(reply.errorMessage()));
}

} // namespace mervane::platform
