#include "core/FileHandling/LinkUserInfo.h"

#include <QUrl>

namespace mervane::core {

QString LinkUserInfo::removed(const QString& link)
{
    const QUrl url(link, QUrl::TolerantMode);
    // Without an authority ("www.host/x", a path) there is no user information to remove.
    if (!url.isValid() || url.host().isEmpty() || (url.userInfo().isEmpty() && !url.authority().contains(u'@')))
        return link;
    return url.toString(QUrl::RemoveUserInfo);
}

} // namespace mervane::core
