// Which icon a button shows for each combination of a drawn icon and a path geometry: each slot
// takes only its own kind.
#include "ui/CustomControls/IconChoice.h"

#include <gtest/gtest.h>

using namespace mervane::ui;

namespace {

struct ChoiceCase
{
    const char* name;
    const char* iconImage;
    const char* iconData;
    const char* key;
    bool drawn;
};

const ChoiceCase choiceCases[] = {
    // A drawn icon wins over the geometry.
    { "DrawnAndGeometry", "NextImage", "CloseGeometry", "NextImage", true },
    { "DrawnOnly", "NextImage", "", "NextImage", true },
    // A geometry given as the drawn icon is no usable drawn icon: the geometry is used, or nothing.
    { "GeometryAsDrawnWithData", "CopyGeometry", "CloseGeometry", "CloseGeometry", false },
    { "GeometryAsDrawnAlone", "CopyGeometry", "", "", false },
    { "GeometryOnly", "", "CloseGeometry", "CloseGeometry", false },
    { "UnknownDrawnWithData", "NoSuchImage", "CloseGeometry", "CloseGeometry", false },
    { "UnknownGeometry", "", "NoSuchGeometry", "", false },
    // A drawn icon given as the geometry is no usable geometry either.
    { "DrawnAsGeometryAlone", "", "NextImage", "", false },
    { "BothOfTheOtherKind", "CopyGeometry", "NextImage", "", false },
    // One key in both slots (an icon class): the entry shows, whichever its kind.
    { "SameDrawnKeyInBoth", "NextImage", "NextImage", "NextImage", true },
    { "SameGeometryKeyInBoth", "CloseGeometry", "CloseGeometry", "CloseGeometry", false },
    { "Neither", "", "", "", false },
};

class IconChoices : public ::testing::TestWithParam<ChoiceCase>
{ };

} // namespace

TEST_P(IconChoices, PicksTheIconToShow)
{
    const ChoiceCase& c = GetParam();
    IconChoice choice;
    choice.setIconData(QString::fromLatin1(c.iconData));
    choice.setIconImage(QString::fromLatin1(c.iconImage));
    EXPECT_EQ(choice.key(), QString::fromLatin1(c.key));
    EXPECT_EQ(choice.drawn(), c.drawn);
    EXPECT_EQ(choice.present(), *c.key != 0);
}

INSTANTIATE_TEST_SUITE_P(IconChoice, IconChoices, ::testing::ValuesIn(choiceCases),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });
