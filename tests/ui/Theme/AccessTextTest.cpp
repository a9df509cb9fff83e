// Menu headers: the underscore access key becomes Qt's ampersand mnemonic and the drawn text.
#include "ui/OrvixTheme/AccessText.h"

#include <gtest/gtest.h>

using mervane::ui::AccessText;

namespace {

struct AccessCase
{
    const char* header; // as the menus give it
    const char* mnemonic; // as Qt reads it
    const char* shown; // as a row draws it
    int keyIndex; // the marked character in `shown`, -1 without one
};

const AccessCase accessCases[] = {
    { "_File", "&File", "File", 0 },
    { "Save _as", "Save &as", "Save as", 5 },
    { "No key", "No key", "No key", -1 },
    { "", "", "", -1 },
    { "snake__case", "snake_case", "snake_case", -1 },
    { "Copy & paste", "Copy && paste", "Copy & paste", -1 },
    { "_Copy & paste", "&Copy && paste", "Copy & paste", 0 },
    { "ends_", "ends_", "ends_", -1 },
    { "_", "_", "_", -1 },
    { "_One _Two", "&One Two", "One Two", 0 },
    { "A_&B", "A&&B", "A&B", -1 },
    { "Ü_ber", "Ü&ber", "Über", 1 },
};

class AccessTextCases : public testing::TestWithParam<AccessCase>
{ };

} // namespace

TEST_P(AccessTextCases, ConvertsTheMarkerAndDrawsTheText)
{
    const AccessCase& c = GetParam();
    const QString mnemonic = AccessText::ToMnemonic(QString::fromUtf8(c.header));
    EXPECT_EQ(mnemonic, QString::fromUtf8(c.mnemonic));
    EXPECT_EQ(AccessText::DisplayText(mnemonic), QString::fromUtf8(c.shown));
    EXPECT_EQ(AccessText::MnemonicIndex(mnemonic), c.keyIndex);
}

INSTANTIATE_TEST_SUITE_P(Headers, AccessTextCases, testing::ValuesIn(accessCases));

TEST(AccessText, MnemonicTextWrittenByHandIsDrawnWithoutItsMarkers)
{
    EXPECT_EQ(AccessText::DisplayText(QStringLiteral("&Open")), QStringLiteral("Open"));
    EXPECT_EQ(AccessText::DisplayText(QStringLiteral("R&&D")), QStringLiteral("R&D"));
    EXPECT_EQ(AccessText::DisplayText(QStringLiteral("trailing&")), QStringLiteral("trailing&"));
    EXPECT_EQ(AccessText::MnemonicIndex(QStringLiteral("R&&D &go")), 4);
}
