// The locale that dates and numbers shown to the user are written in: the user's regional format,
// or, where the system names none (the C locale of a session without a language), that of the
// interface language, so that a Chinese interface does not show its dates in the C locale's
// English. Any thread.
#pragma once

#include <QLocale>
#include <QString>

namespace mervane::core {

class RegionalFormat
{
public:
    // Called when an interface language is loaded ("zh-CN", "en").
    static void setInterfaceLanguage(const QString& code);
    static QLocale locale();
    // The same, with the system's locale given (for tests).
    static QLocale localeFor(const QLocale& system, const QString& interfaceLanguage);
};

} // namespace mervane::core
