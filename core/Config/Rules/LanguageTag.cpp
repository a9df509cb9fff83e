#include "core/Config/Rules/LanguageTag.h"

namespace mervane::core {

bool isChineseLanguageTag(const std::optional<QString>& userLanguage)
{
    return userLanguage && userLanguage->size() >= 2
        && userLanguage->first(2).compare(QLatin1String("zh"), Qt::CaseInsensitive) == 0;
}

QString normalizedLanguageTag(const std::optional<QString>& userLanguage)
{
    return isChineseLanguageTag(userLanguage) ? QStringLiteral("zh-CN") : QStringLiteral("en");
}

} // namespace mervane::core
