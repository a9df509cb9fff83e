#include "core/FileHandling/FileNameRules.h"

#include <QStringView>

namespace mervane::core {

bool FileNameRules::isForbidden(QChar c)
{
    return c.unicode() < 32 || QStringView(u"\"<>|:*?\\/").contains(c);
}

} // namespace mervane::core
