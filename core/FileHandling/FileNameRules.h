// What a file name may hold on the common desktop systems, so that names made from outside text
// (a link's last segment, an archive entry) are valid everywhere.
#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QStringView>

namespace mervane::core {

class FileNameRules
{
public:
    // The double quote, "<", ">", "|", ":", "*", "?", "\\", "/" and the control characters 0 to 31.
    static bool isForbidden(QChar c);

    // A name as the file system stores it (bytes) that reads as text and back unchanged. One that does
    // not (a name that is not UTF-8) becomes text with replacement characters, which names another
    // file or none: the program cannot act on that file.
    static bool isRepresentable(QByteArrayView storedName);
    // A name read as text that may stand for a stored name that could not be read (it holds the
    // replacement character U+FFFD).
    static bool mayBeMisread(QStringView name);
};

} // namespace mervane::core
