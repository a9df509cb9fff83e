// Dates and numbers follow the user's regional format; a session without one (the C locale) takes
// the interface language's, so that a Chinese interface does not show English dates.
#include "core/Localization/RegionalFormat.h"
#include "core/Localization/TranslationManager.h"

#include <gtest/gtest.h>

#include <QDateTime>

using mervane::core::RegionalFormat;

TEST(RegionalFormatTest, TheRegionalFormatHoldsAndTheCLocaleGivesWayToTheInterfaceLanguage)
{
    struct Case
    {
        QLocale system;
        const char* interfaceLanguage;
        QLocale::Language expected;
    };
    const Case cases[] = {
        { QLocale::c(), "zh-CN", QLocale::Chinese },
        { QLocale::c(), "en", QLocale::English },
        { QLocale::c(), "", QLocale::C },
        { QLocale(QLocale::German, QLocale::Germany), "zh-CN", QLocale::German },
        { QLocale(QLocale::Chinese, QLocale::China), "en", QLocale::Chinese },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RegionalFormat::localeFor(c.system, QString::fromLatin1(c.interfaceLanguage)).language(), c.expected)
            << c.system.name().toStdString() << " / " << c.interfaceLanguage;
    }
}

TEST(RegionalFormatTest, AChineseDateInAChineseInterfaceOfASessionWithoutRegionalFormat)
{
    const QDateTime when(QDate(2026, 12, 28), QTime(7, 0, 5));
    const QString shown
        = RegionalFormat::localeFor(QLocale::c(), QStringLiteral("zh-CN")).toString(when, QLocale::ShortFormat);
    EXPECT_TRUE(shown.contains(QStringLiteral("2026/12/28"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Dec"))) << shown.toStdString();
}
