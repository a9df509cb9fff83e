/*
 * Supplies the about view's texts: the version line, the platform line, and the licence and
 * project address, which a build can set through two macros. The static functions work out their
 * text on each call and need no object. Only the library table takes another path: libraries()
 * turns it into gadget rows, and the constructor loads these into the model that QML reads.
 */
#include "ui/Views/Main/AboutInfo.h"

#include "core/Infrastructure/VersionHelper.h"

#include <QSysInfo>

#ifndef MERVANE_LICENSE_NAME
// A definition from the build must be a plain quoted literal, because licenseName() passes it to
// QStringLiteral, which accepts nothing else.
#define MERVANE_LICENSE_NAME "MIT License"
#endif
#ifndef MERVANE_PROJECT_URL
#define MERVANE_PROJECT_URL "https://mervane.org"
#endif

namespace mervane::ui {

namespace {

struct Library
{
    const char* name;
    const char* license;
    const char* url;
};

// The libraries whose code the program carries or links, and the typeface it shows.
constexpr Library usedLibraries[] = {
    { "Qt", "LGPL-3.0-only", "https://www.qt.io/licensing/open-source-lgpl-obligations" },
    { "ImageMagick", "ImageMagick License", "https://imagemagick.org/script/license.php" },
    { "libjxl", "BSD-3-Clause", "https://github.com/libjxl/libjxl/blob/main/LICENSE" },
    { "LibRaw", "LGPL-2.1-only or CDDL-1.0", "https://www.libraw.org/docs/License-LibRaw.html" },
    { "Exiv2", "GPL-2.0-or-later", "https://exiv2.org/" },
    { "libarchive", "BSD-2-Clause", "https://www.libarchive.org/" },
    { "librsvg", "LGPL-2.1-or-later", "https://gitlab.gnome.org/GNOME/librsvg" },
    { "Boost", "BSL-1.0", "https://www.boost.org/LICENSE_1_0.txt" },
    { "QCoro", "MIT", "https://github.com/qcoro/qcoro/blob/main/LICENSES/MIT.txt" },
    { "Roboto", "Apache-2.0", "https://www.apache.org/licenses/LICENSE-2.0" },
};

// Maps Qt's kernel names to the names users know. An unlisted kernel is shown under its own name,
// for example "freebsd".
QString systemName()
{
    const QString kernel = QSysInfo::kernelType();
    if (kernel == QLatin1String("winnt"))
        return QStringLiteral("Windows");
    if (kernel == QLatin1String("darwin"))
        return QStringLiteral("macOS");
    if (kernel == QLatin1String("linux"))
        return QStringLiteral("Linux");
    return kernel;
}

QString processorName()
{
    // This is the processor the program runs on, not the one it was built for, so a 32-bit build
    // on a 64-bit PC still gives "x64". Other names, such as "arm64", pass unchanged.
    const QString cpu = QSysInfo::currentCpuArchitecture();
    if (cpu == QLatin1String("x86_64"))
        return QStringLiteral("x64");
    return cpu;
}

} // namespace

QString AboutInfo::versionText()
{
    return versionTextFor(core::VersionHelper::GetCurrentVersion());
}

QString AboutInfo::versionTextFor(const QString& version)
{
    return QStringLiteral("版本 / Version ") + version;
}

QString AboutInfo::platformText()
{
    return systemName() + QLatin1Char(' ') + processorName() + QStringLiteral(" · 本地图片浏览器");
}

QString AboutInfo::licenseName()
{
    return QStringLiteral(MERVANE_LICENSE_NAME);
}

QString AboutInfo::projectUrl()
{
    return QStringLiteral(MERVANE_PROJECT_URL);
}

AboutInfo::AboutInfo(QObject* parent)
    : QObject(parent)
{
    // The rows are set only here, which fits the CONSTANT property: QML gets no signal for a later
    // change.
    m_libraries.setRows(libraries());
}

QList<AboutLibrary> AboutInfo::libraries()
{
    QList<AboutLibrary> entries;
    for (const Library& library : usedLibraries) {
        // The table is read as Latin-1, so a new entry must keep to ASCII or its UTF-8 bytes would
        // show as wrong letters.
        entries.append({ QString::fromLatin1(library.name), QString::fromLatin1(library.license),
            QString::fromLatin1(library.url) });
    }
    return entries;
}

} // namespace mervane::ui
