/*
 * Answers questions about names by plain character lookups and by a decode and encode round trip,
 * without looking at the disk.
 */
#include "core/FileHandling/FileNameRules.h"

#include <QFile>
#include <QStringView>

namespace mervane::core {

bool FileNameRules::isForbidden(QChar c)
{
    return c.unicode() < 32 || QStringView(u"\"<>|:*?\\/").contains(c);
}

bool FileNameRules::isRepresentable(QByteArrayView storedName)
{
    const QByteArray bytes = storedName.toByteArray();
    // With UTF-8 names a lone byte E9 decodes to U+FFFD, which encodes as three other bytes, so
    // the comparison fails.
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

bool FileNameRules::mayBeMisread(QStringView name)
{
    return name.contains(QChar::ReplacementCharacter);
}

} // namespace mervane::core
