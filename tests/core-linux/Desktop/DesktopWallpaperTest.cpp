/*
 * Checks how a picture and a placement style become the background setting of each supported
 * desktop. The pure mappings, from desktop name to kind and from style number to each desktop's
 * own value, are tested alone; then whole calls are made with a recording runner for gsettings and
 * xfconf-query, or with a Plasma shell object on a private bus. The kind of desktop is passed to
 * the constructor, so these calls do not depend on the session the tests run in. Tests on the
 * unreachable bus end by dropping its connection name, which Qt keeps for the whole process.
 */
#include "core-linux/DesktopWallpaper.h"
#include "tests/core-linux/Desktop/RecordingRunner.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/TestFolders.h"

#include <QDBusConnection>
#include <QUrl>

#include <gtest/gtest.h>

using namespace mervane;
using platform::DesktopWallpaper;

namespace {

// Plasma's shell, as far as the wallpaper uses it.
class FakePlasmaShell : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.PlasmaShell")
public:
    // The scripts are only kept as text and not run, so a test judges what Plasma would be given.
    QStringList scripts;

public Q_SLOTS:
    void evaluateScript(const QString& script) { scripts.append(script); }
};

// Gives a connection that is not open, as no socket exists at that path, so a wallpaper call
// cannot reach the user's real session through it.
QDBusConnection noWallpaperBus()
{
    return QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("nobus"));
}

} // namespace

// The name can be a list parted by colons, as in "ubuntu:GNOME", where one known part is enough.
// Unknown and empty names give None, for which SetDesktopWallpaper throws.
TEST(DesktopWallpaperTest, DesktopNamesPickTheSetting)
{
    const std::vector<std::pair<QString, DesktopWallpaper::Desktop>> cases {
        { QStringLiteral("GNOME"), DesktopWallpaper::Desktop::Gnome },
        { QStringLiteral("ubuntu:GNOME"), DesktopWallpaper::Desktop::Gnome },
        { QStringLiteral("X-Cinnamon"), DesktopWallpaper::Desktop::Cinnamon },
        { QStringLiteral("MATE"), DesktopWallpaper::Desktop::Mate },
        { QStringLiteral("KDE"), DesktopWallpaper::Desktop::Kde },
        { QStringLiteral("XFCE"), DesktopWallpaper::Desktop::Xfce },
        { QStringLiteral("sway"), DesktopWallpaper::Desktop::None },
        { QString(), DesktopWallpaper::Desktop::None },
    };
    for (const auto& [name, desktop] : cases)
        EXPECT_EQ(DesktopWallpaper::detect(name), desktop) << name.toStdString();
}

// Each desktop numbers or names its placements differently, so one style is followed across a row:
// style 1 is "centered" for GNOME, 1 for Xfce and 6 for Plasma.
TEST(DesktopWallpaperTest, StylesMapToEachDesktopsPlacement)
{
    // style: gnome option, xfce image-style, plasma fill mode; 7 takes the fill row.
    const std::vector<std::tuple<int, QString, int, int>> cases {
        { 0, QStringLiteral("wallpaper"), 2, 3 },
        { 1, QStringLiteral("centered"), 1, 6 },
        { 2, QStringLiteral("stretched"), 3, 0 },
        { 3, QStringLiteral("scaled"), 4, 1 },
        { 4, QStringLiteral("zoom"), 5, 2 },
        { 7, QStringLiteral("zoom"), 5, 2 },
    };
    for (const auto& [style, gnome, xfce, plasma] : cases) {
        EXPECT_EQ(DesktopWallpaper::gnomePictureOption(style), gnome) << style;
        EXPECT_EQ(DesktopWallpaper::xfceImageStyle(style), xfce) << style;
        EXPECT_EQ(DesktopWallpaper::plasmaFillMode(style), plasma) << style;
    }
}

// Runs style 3 on the three desktops set through gsettings, which differ in schema, key and form
// of the value: MATE takes a plain path, the other two a file URL.
TEST(DesktopWallpaperTest, GsettingsDesktopsGetTheirKeys)
{
    test::TempFolder folder;
    const QString image = folder.write(QStringLiteral("my photo.jpg"), "jpeg");
    const QString url = QUrl::fromLocalFile(image).toString(QUrl::FullyEncoded);
    struct Case
    {
        DesktopWallpaper::Desktop desktop;
        QString schema;
        QString key;
        QString value;
        // The number of gsettings runs expected: GNOME needs a third one, which is counted here
        // without a look at its arguments.
        int calls;
    };
    const std::vector<Case> cases {
        { DesktopWallpaper::Desktop::Gnome, QStringLiteral("org.gnome.desktop.background"),
            QStringLiteral("picture-uri"), url, 3 },
        { DesktopWallpaper::Desktop::Cinnamon, QStringLiteral("org.cinnamon.desktop.background"),
            QStringLiteral("picture-uri"), url, 2 },
        { DesktopWallpaper::Desktop::Mate, QStringLiteral("org.mate.background"), QStringLiteral("picture-filename"),
            image, 2 },
    };
    for (const Case& c : cases) {
        test::RecordingRunner runner;
        runner.installed = { QStringLiteral("gsettings") };
        DesktopWallpaper(runner, noWallpaperBus(), c.desktop).SetDesktopWallpaper(image, 3);
        // A wrong count ends the test here, before at(1) could reach past the end of the list.
        ASSERT_EQ(runner.calls.size(), c.calls) << c.schema.toStdString();
        // The placement is set before the picture, and both in the same schema.
        EXPECT_EQ(runner.calls.at(0).arguments,
            (QStringList {
                QStringLiteral("set"), c.schema, QStringLiteral("picture-options"), QStringLiteral("scaled") }));
        EXPECT_EQ(runner.calls.at(1).arguments, (QStringList { QStringLiteral("set"), c.schema, c.key, c.value }));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("nobus"));
}

// Xfce keeps a picture for each monitor and workspace, so the properties are listed first and then
// set one by one.
TEST(DesktopWallpaperTest, XfceSetsEveryMonitorAndWorkspace)
{
    test::TempFolder folder;
    const QString image = folder.write(QStringLiteral("a.png"), "png");
    test::RecordingRunner runner;
    runner.installed = { QStringLiteral("xfconf-query") };
    platform::CommandResult listing;
    listing.started = true;
    listing.exitCode = 0;
    // Two last-image properties make two places to set. The second has no image-style in the
    // listing, and the desktop-icons line must be passed over.
    listing.output = "/backdrop/screen0/monitorHDMI-1/workspace0/last-image\n"
                     "/backdrop/screen0/monitorHDMI-1/workspace0/image-style\n"
                     "/backdrop/screen0/monitoreDP-1/workspace1/last-image\n"
                     "/desktop-icons/style\n";
    // Answers are stored by program name, so the setting runs get this same successful result.
    runner.answers.insert(QStringLiteral("xfconf-query"), listing);
    DesktopWallpaper(runner, noWallpaperBus(), DesktopWallpaper::Desktop::Xfce).SetDesktopWallpaper(image, 0);
    // One listing plus a picture and a style for each of the two places: 1 + 2 * 2 = 5.
    ASSERT_EQ(runner.calls.size(), 5);
    EXPECT_EQ(runner.calls.at(1).arguments,
        (QStringList { QStringLiteral("-c"), QStringLiteral("xfce4-desktop"), QStringLiteral("-p"),
            QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace0/last-image"), QStringLiteral("-s"), image }));
    // Style 0 is 2 in Xfce's numbering. This run sets a style that was not listed, so its path
    // must come from the last-image entry.
    EXPECT_EQ(runner.calls.at(4).arguments.last(), QStringLiteral("2"));
    EXPECT_TRUE(runner.calls.at(4).arguments.at(3).endsWith(QStringLiteral("workspace1/image-style")));
    QDBusConnection::disconnectFromBus(QStringLiteral("nobus"));
}

// Each of these ways to fail ends in a std::runtime_error, and the text of a refused command must
// reach the caller.
TEST(DesktopWallpaperTest, FailuresCarryAMessage)
{
    test::TempFolder folder;
    const QString image = folder.write(QStringLiteral("a.png"), "png");
    test::RecordingRunner none;
    // No desktop setting known, a missing file, a missing gsettings, and a refusal.
    EXPECT_THROW(
        DesktopWallpaper(none, noWallpaperBus(), DesktopWallpaper::Desktop::None).SetDesktopWallpaper(image, 4),
        std::runtime_error);
    EXPECT_THROW(DesktopWallpaper(none, noWallpaperBus(), DesktopWallpaper::Desktop::Gnome)
                     .SetDesktopWallpaper(folder.filePath(QStringLiteral("gone.png")), 4),
        std::runtime_error);
    EXPECT_THROW(
        DesktopWallpaper(none, noWallpaperBus(), DesktopWallpaper::Desktop::Gnome).SetDesktopWallpaper(image, 4),
        std::runtime_error);
    test::RecordingRunner refusing;
    refusing.installed = { QStringLiteral("gsettings") };
    // The program starts but exits with 1, so the start alone must not count as success.
    platform::CommandResult refusal;
    refusal.started = true;
    refusal.exitCode = 1;
    refusal.output = "No such schema";
    refusing.answers.insert(QStringLiteral("gsettings"), refusal);
    try {
        DesktopWallpaper(refusing, noWallpaperBus(), DesktopWallpaper::Desktop::Cinnamon).SetDesktopWallpaper(image, 4);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        // The command's own output has to be part of the message, which may add other text around
        // it.
        EXPECT_NE(std::string(error.what()).find("No such schema"), std::string::npos);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("nobus"));
}

// The script is source code for Plasma, so the file name is URL-encoded before it is placed
// between quotes.
TEST(DesktopWallpaperTest, PlasmaGetsAScriptWithTheUrlAsALiteral)
{
    test::PrivateSessionBus bus;
    if (!bus.isUp())
        GTEST_SKIP() << "no dbus-daemon";
    QDBusConnection service = bus.connect(QStringLiteral("service"));
    test::ServiceThread services;
    FakePlasmaShell& shell = *services.make<FakePlasmaShell>();
    ASSERT_TRUE(service.registerObject(QStringLiteral("/PlasmaShell"), &shell, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.kde.plasmashell")));

    test::TempFolder folder;
    // A name that would end a script string and run code if it were pasted in.
    const QString image = folder.write(QStringLiteral("x\");evil();(\".png"), "png");
    test::RecordingRunner runner;
    DesktopWallpaper(runner, bus.connect(QStringLiteral("client")), DesktopWallpaper::Desktop::Kde)
        .SetDesktopWallpaper(image, 1);
    ASSERT_EQ(shell.scripts.size(), 1);
    const QString& script = shell.scripts.constFirst();
    // Style 1 gives fill mode 6, as in the table of placements above.
    EXPECT_TRUE(script.contains(QStringLiteral("d.writeConfig(\"FillMode\", 6);")));
    EXPECT_FALSE(script.contains(QStringLiteral("\");evil();(\"")));
    // Each quote of the name has become %22, so the only real quote here is the one that closes
    // the address. Parentheses and semicolons stay as they are and are plain text inside the
    // string.
    EXPECT_TRUE(script.contains(QStringLiteral("x%22);evil();(%22.png\")")));
}

#include "DesktopWallpaperTest.moc"
