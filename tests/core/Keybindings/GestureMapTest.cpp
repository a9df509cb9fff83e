// The placement order of the binding table: rebinding keeps a place, new gestures reuse the most
// recently freed place.
#include "core/Keybindings/GestureMap.h"

#include <gtest/gtest.h>

using namespace mervane::core;

namespace {

// Builds small binding tables with set and remove and compares the whole listing as one text, so a
// wrong place fails as clearly as a wrong value. The gestures carry no modifiers, and order
// flattens entries() in table order to a text such as "A=3 B=2". Each test starts with its own
// empty map, so places freed in one have no effect on another.
KeyGesture g(Key key)
{
    return { key, {} };
}

QString order(const GestureMap<QString>& map)
{
    QStringList parts;
    for (const auto& [gesture, value] : map.entries())
        parts.append(gesture.toString() + u'=' + value);
    return parts.join(u' ');
}

TEST(GestureMap, RebindingKeepsThePlace)
{
    GestureMap<QString> map;
    map.set(g(Key::A), QStringLiteral("1"));
    map.set(g(Key::B), QStringLiteral("2"));
    map.set(g(Key::A), QStringLiteral("3"));
    EXPECT_EQ(order(map), QStringLiteral("A=3 B=2"));
    EXPECT_EQ(map.size(), 2);
}

TEST(GestureMap, NewEntriesTakeTheMostRecentlyFreedPlace)
{
    GestureMap<QString> map;
    map.set(g(Key::A), QStringLiteral("a"));
    map.set(g(Key::B), QStringLiteral("b"));
    map.set(g(Key::C), QStringLiteral("c"));
    ASSERT_TRUE(map.remove(g(Key::B)));
    map.set(g(Key::D), QStringLiteral("d"));
    EXPECT_EQ(order(map), QStringLiteral("A=a D=d C=c"));

    ASSERT_TRUE(map.remove(g(Key::A)));
    ASSERT_TRUE(map.remove(g(Key::C)));
    map.set(g(Key::E), QStringLiteral("e")); // C's place, freed last
    // The freed first place is skipped in the listing, so D leads although it still stands second.
    EXPECT_EQ(order(map), QStringLiteral("D=d E=e"));
    map.set(g(Key::F), QStringLiteral("f")); // then A's place
    EXPECT_EQ(order(map), QStringLiteral("F=f D=d E=e"));
    map.set(g(Key::G), QStringLiteral("g")); // no free place left: the end
    EXPECT_EQ(order(map), QStringLiteral("F=f D=d E=e G=g"));
    EXPECT_FALSE(map.remove(g(Key::A)));
}

TEST(GestureMap, ClearForgetsThePlaces)
{
    GestureMap<QString> map;
    map.set(g(Key::A), QStringLiteral("a"));
    map.set(g(Key::B), QStringLiteral("b"));
    map.remove(g(Key::A));
    // Clears while A's place is free. Were that place remembered, C and D might not come out in
    // the order they were set.
    map.clear();
    EXPECT_TRUE(map.isEmpty());
    map.set(g(Key::C), QStringLiteral("c"));
    map.set(g(Key::D), QStringLiteral("d"));
    EXPECT_EQ(order(map), QStringLiteral("C=c D=d"));
    ASSERT_NE(map.find(g(Key::D)), nullptr);
    EXPECT_EQ(*map.find(g(Key::D)), QStringLiteral("d"));
    EXPECT_EQ(map.find(g(Key::A)), nullptr);
}

} // namespace
