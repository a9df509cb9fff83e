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

// A file manager offers the program for exactly the files it opens: every type of the entry is the
// type of an image or archive extension the program reads, and each of those types is in the entry.
TEST(DesktopEntryTest, TheInstalledEntryNamesTheTypesTheProgramOpens)
{
    const QStringList listed = installedEntryMimeTypes();
    ASSERT_FALSE(listed.isEmpty()) << "no MimeType line in the desktop entry";
    const QMimeDatabase database;
    QSet<QString> entry;
    for (const QString& name : listed) {
        // An alias stands for its type. A name this system's MIME database does not know (older
        // shared-mime-info lacks some camera and HDR types) matches no file here and is harmless in
        // the entry; the program's own list is built from the same database, so it lacks it too.
        const QMimeType type = database.mimeTypeForName(name);
        if (!type.isValid())
            continue;
        EXPECT_FALSE(entry.contains(type.name())) << "listed twice: " << name.toStdString();
        entry.insert(type.name());
    }
    const QStringList opened = XdgFileAssociationService::supportedMimeTypes();
    const QSet<QString> program(opened.begin(), opened.end());
    EXPECT_EQ(sortedMimeTypeText(entry - program), "") << "listed, but the program does not open them";
    EXPECT_EQ(sortedMimeTypeText(program - entry), "") << "opened, but missing from the entry";
}
