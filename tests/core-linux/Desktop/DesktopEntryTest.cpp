#include "core-linux/XdgFileAssociationService.h"

#include <QFile>
#include <QMimeDatabase>
#include <QSet>

#include <gtest/gtest.h>

#include <string>

using namespace mervane;
using platform::XdgFileAssociationService;

namespace {

// The MimeType= list of the desktop entry that the install target puts in place.
QStringList installedEntryMimeTypes()
{
    QFile entry(QStringLiteral(MERVANE_TEST_DATA_DIR "/../../packaging/linux/org.mervane.Mervane.desktop"));
    if (!entry.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : entry.readAll().split('\n')) {
        if (line.startsWith("MimeType="))
            return QString::fromUtf8(line.mid(9)).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    return {};
}

std::string sortedMimeTypeText(const QSet<QString>& types)
{
    QStringList list(types.begin(), types.end());
    list.sort();
    return list.join(QLatin1Char(';')).toStdString();
}

} // namespace

// Types the entry names that this system's MIME database may lack: other MIME packages define them
// (KDE's image formats package adds both; older shared-mime-info versions have neither). A file of
// such a type is unknown here, and the program's own list, built from the same database, lacks it too.
const QSet<QString> TypesOtherPackagesDefine {
    QStringLiteral("image/x-hdr"), // Radiance HDR
    QStringLiteral("image/x-kde-raw"), // camera raw files as one type
};

// A file manager offers the program for exactly the files it shows: every type of the entry is the
// type of an image extension or a comic-book archive the program reads, and each of those types is in
// the entry.
TEST(DesktopEntryTest, TheInstalledEntryNamesTheTypesTheProgramShows)
{
    const QStringList listed = installedEntryMimeTypes();
    ASSERT_FALSE(listed.isEmpty()) << "no MimeType line in the desktop entry";
    const QMimeDatabase database;
    QSet<QString> entry;
    for (const QString& name : listed) {
        // An alias stands for its type.
        const QMimeType type = database.mimeTypeForName(name);
        if (!type.isValid()) {
            EXPECT_TRUE(TypesOtherPackagesDefine.contains(name)) << "no such type: " << name.toStdString();
            continue;
        }
        EXPECT_FALSE(entry.contains(type.name())) << "listed twice: " << name.toStdString();
        entry.insert(type.name());
    }
    const QStringList shown = XdgFileAssociationService::desktopEntryMimeTypes();
    const QSet<QString> program(shown.begin(), shown.end());
    EXPECT_EQ(sortedMimeTypeText(entry - program), "") << "listed, but the program does not show them";
    EXPECT_EQ(sortedMimeTypeText(program - entry), "") << "shown, but missing from the entry";
}

// Disc images and general archives belong to the desktop's archivers: opening one from a file manager
// never starts the viewer, though the viewer reads them when asked.
TEST(DesktopEntryTest, TheEntryClaimsNoGeneralArchivesOrDiscImages)
{
    const QStringList listed = installedEntryMimeTypes();
    ASSERT_FALSE(listed.isEmpty());
    const QMimeDatabase database;
    QSet<QString> entry;
    for (const QString& name : listed)
        entry.insert(database.mimeTypeForName(name).isValid() ? database.mimeTypeForName(name).name() : name);
    const QStringList opened = XdgFileAssociationService::supportedMimeTypes();
    for (const char* extension : { "iso", "tar", "xz", "cab", "wim", "zip", "7z", "rar" }) {
        const QString type = XdgFileAssociationService::mimeTypeFor(QString::fromLatin1(extension));
        if (type.isEmpty())
            continue; // unknown to this system: no file manager here names it
        EXPECT_FALSE(entry.contains(type)) << extension << " " << type.toStdString();
        EXPECT_TRUE(opened.contains(type)) << "the program still reads " << extension;
    }
    for (const char* comic : { "cbz", "cbr", "cb7", "cbt" }) {
        const QString type = XdgFileAssociationService::mimeTypeFor(QString::fromLatin1(comic));
        if (!type.isEmpty()) {
            EXPECT_TRUE(entry.contains(type)) << comic << " " << type.toStdString();
        }
    }
}
