// What a file name may hold on the common desktop systems, so that names made from outside text
// (a link's last segment, an archive entry) are valid everywhere.
#pragma once

#include <QChar>

namespace mervane::core {

class FileNameRules
{
public:
    // The double quote, "<", ">", "|", ":", "*", "?", "\\", "/" and the control characters 0 to 31.
    static bool isForbidden(QChar c);
};

} // namespace mervane::core
