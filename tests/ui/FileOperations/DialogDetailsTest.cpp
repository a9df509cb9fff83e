// What the open dialog shows beside a file: the program's one size text, and its date in the
// regional format (the interface language's where the session has none).
#include "core/Localization/RegionalFormat.h"
#include "ui/FileOperations/OpenDialogController.h"

#include <gtest/gtest.h>

#include <QDateTime>

using mervane::core::RegionalFormat;
using mervane::ui::OpenDialogController;

TEST(DialogDetailsTest, ASizeInTheProgramsUnitsAndADateInTheInterfaceLanguageOfASessionWithoutRegionalFormat)
{
    const QDateTime when(QDate(2026, 12, 28), QTime(7, 0, 5));
    RegionalFormat::setInterfaceLanguage(QStringLiteral("zh-CN"));
    const QString details = OpenDialogController::detailsOf(330578, when);
    RegionalFormat::setInterfaceLanguage(QString());
    EXPECT_TRUE(details.startsWith(QStringLiteral("322.83 KB"))) << details.toStdString();
    EXPECT_FALSE(details.contains(QStringLiteral("KiB"))) << details.toStdString();
    if (QLocale::system().language() == QLocale::C)
        EXPECT_TRUE(details.contains(QStringLiteral("2026/12/28"))) << details.toStdString();
    else
        EXPECT_TRUE(details.contains(QLocale::system().toString(when, QLocale::ShortFormat))) << details.toStdString();
}
