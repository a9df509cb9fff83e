// The about window's texts: the version line from the recorded version, the platform line, and the
// libraries named with their licences and web pages.
#include "ui/Views/Main/AboutInfo.h"
#include "core/Infrastructure/VersionHelper.h"

#include <QUrl>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace mervane::test {
namespace {

// Compares the about window's text functions with fixed strings; no window is opened. The version
// goes through two steps tested apart with literal input: core::VersionHelper cuts the recorded
// text, and ui::AboutInfo puts the bilingual label before it.
TEST(AboutTexts, TheVersionIsTheRecordedOneUpToItsPlus)
{
    const std::pair<const char*, const char*> cases[] = {
        { "1.0.10+abc123", "1.0.10" },
        { "1.0.10", "1.0.10.0" },
        { "+abc", "" },
        { "1.8.0+a+b", "1.8.0" },
        { "", "0.0.0.0" },
    };
    for (const auto& [recorded, shown] : cases)
        EXPECT_EQ(core::VersionHelper::GetCurrentVersion(QString::fromLatin1(recorded)), QString::fromLatin1(shown))
            << recorded;
    EXPECT_EQ(ui::AboutInfo::versionTextFor(QStringLiteral("1.0.10")), QStringLiteral("版本 / Version 1.0.10"));
}

TEST(AboutTexts, PlatformLicenceAndLibraries)
{
    EXPECT_TRUE(ui::AboutInfo::platformText().endsWith(QStringLiteral(" · 本地图片浏览器")));
    EXPECT_FALSE(ui::AboutInfo::platformText().startsWith(QStringLiteral("Windows")));
    EXPECT_FALSE(ui::AboutInfo::licenseName().isEmpty());
    EXPECT_EQ(QUrl(ui::AboutInfo::projectUrl()).scheme(), QStringLiteral("https"));

    QStringList names;
    for (const ui::AboutLibrary& library : ui::AboutInfo::libraries()) {
        names << library.name;
        EXPECT_FALSE(library.license.isEmpty());
        EXPECT_EQ(QUrl(library.url).scheme(), QStringLiteral("https"));
    }
    // List equality includes the order, so adding, dropping or moving a library needs the same
    // change here.
    EXPECT_EQ(names,
        (QStringList {
            "Qt", "ImageMagick", "libjxl", "LibRaw", "Exiv2", "libarchive", "librsvg", "Boost", "QCoro", "Roboto" }));
}

} // namespace
} // namespace mervane::test
