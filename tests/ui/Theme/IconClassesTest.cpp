// The shared icon classes: each names an entry the icon set has, at its size.
#include "ui/OrvixTheme/IconClasses.h"
#include "ui/OrvixTheme/Icons/Icons.h"

#include <QMetaEnum>

#include <gtest/gtest.h>

using mervane::ui::IconClasses;
using mervane::ui::Icons;

TEST(IconClasses, EveryClassNamesAnIconOfTheSet)
{
    const QMetaEnum classes = QMetaEnum::fromType<IconClasses::IconClass>();
    // The keys come from the enum's meta-object, so a class added to IconClass is checked here
    // without touching the test.
    for (int i = 0; i < classes.keyCount(); ++i) {
        const int value = classes.value(i);
        SCOPED_TRACE(classes.key(i));
        if (value == IconClasses::NoIcon) {
            EXPECT_TRUE(IconClasses::key(value).isEmpty());
            // NoIcon must have an empty key, so there is no icon to look up and no size to
            // require.
            continue;
        }
        EXPECT_TRUE(Icons::instance().find(IconClasses::key(value)));
        EXPECT_FALSE(IconClasses::size(value).isEmpty());
    }
}

TEST(IconClasses, Sizes)
{
    EXPECT_EQ(IconClasses::size(IconClasses::OpenPath), QSizeF(15, 12.14));
    EXPECT_EQ(IconClasses::size(IconClasses::ClosePath), QSizeF(10, 10));
    EXPECT_EQ(IconClasses::size(IconClasses::CopyPath), QSizeF(12, 12));
    // A key need not resemble its class's name, so these pairs pin the mapping itself, which the
    // loop above cannot tell from a swapped one.
    EXPECT_EQ(IconClasses::key(IconClasses::SettingsPath), QStringLiteral("CogGeometry"));
    EXPECT_EQ(IconClasses::key(IconClasses::MaximizeImage), QStringLiteral("SquareImage"));
    EXPECT_EQ(IconClasses::key(IconClasses::OpenWithImage), QStringLiteral("OpenExternalImage"));
    // The loop above demands a size for each class but NoIcon, so 999 stands for a number outside
    // the set.
    EXPECT_TRUE(IconClasses::size(999).isEmpty());
    EXPECT_EQ(IconClasses::xlSize(), 15);
}
