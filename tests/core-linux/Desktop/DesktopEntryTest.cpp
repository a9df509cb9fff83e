#include "core-linux/XdgFileAssociationService.h"

#include <QFile>
#include <QMimeDatabase>
#include <QSet>
#include <QXmlStreamReader>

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

// The types the system's own MIME database defines (shared-mime-info's file, aliases included), apart
// from those other installed packages add (KDE's image formats add image/x-hdr, for one); empty
// where that file is elsewhere.
QSet<QString> sharedMimeInfoTypes()
{
    QFile file(QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> types;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement
            && (xml.name() == QLatin1String("mime-type") || xml.name() == QLatin1String("alias")))
            types.insert(xml.attributes().value(QLatin1String("type")).toString());
    }
    return types;
}

std::string sortedMimeTypeText(const QSet<QString>& types)
{
    QStringList list(types.begin(), types.end());
    list.sort();
    return list.join(QLatin1Char(';')).toStdString();
}

} // namespace

// A file manager offers the program for exactly the files it shows: every type of the entry is one
// the system's own MIME database defines and the type of an image extension or a comic-book archive
// the program reads, and each of those types is in the entry. Extensions listed without a reader here
// (.fpx, .flif, .emf, .qoi) are not offered.
TEST(DesktopEntryTest, TheInstalledEntryNamesTheTypesTheProgramShows)
{
    const QStringList listed = installedEntryMimeTypes();
    ASSERT_FALSE(listed.isEmpty()) << "no MimeType line in the desktop entry";
    const QSet<QString> system = sharedMimeInfoTypes();
    const QMimeDatabase database;
    QSet<QString> entry;
    for (const QString& name : listed) {
        // An alias stands for its type.
        const QMimeType type = database.mimeTypeForName(name);
        if (!type.isValid() || (!system.isEmpty() && !system.contains(name))) {
            ADD_FAILURE() << "the system's MIME database does not define " << name.toStdString();
            continue;
        }
        EXPECT_FALSE(entry.contains(type.name())) << "listed twice: " << name.toStdString();
        entry.insert(type.name());
    }
    const QStringList shown = XdgFileAssociationService::desktopEntryMimeTypes();
    QSet<QString> program;
    for (const QString& type : shown) {
        if (system.isEmpty() || system.contains(type))
            program.insert(type);
    }
    EXPECT_EQ(sortedMimeTypeText(entry - program), "") << "listed, but the program does not show them";
    EXPECT_EQ(sortedMimeTypeText(program - entry), "") << "shown, but missing from the entry";
    for (const char* extension : { "fpx", "flif", "emf", "qoi" }) {
        const QString type = XdgFileAssociationService::mimeTypeFor(QString::fromLatin1(extension));
        EXPECT_TRUE(type.isEmpty() || !entry.contains(type)) << extension << " " << type.toStdString();
    }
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
