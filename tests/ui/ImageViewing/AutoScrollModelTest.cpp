/*
 * Checks two static calculations of the auto-scroll by table: which axis can scroll for a given
 * content size, viewport and pair of bar settings, and how far one step moves for a pointer
 * position measured from the origin.
 */
#include "ui/ImageViewing/AutoScrollModel.h"

#include <gtest/gtest.h>

using namespace mervane::ui;

namespace {
using V = AutoScrollModel::ScrollBarVisibility;
using C = AutoScrollModel::Capability;
} // namespace

TEST(AutoScrollModelTest, CanScrollTable)
{
    struct Case
    {
        QSizeF extent;
        V vertical, horizontal;
        C expected;
    };
    const QSizeF viewport(100, 100);
    // An axis counts here only if the content is larger than the viewport along it and its bar is
    // neither Disabled nor Hidden. Equal sizes give None even with both bars Visible.
    const Case cases[] {
        { { 100, 200 }, V::Auto, V::Auto, C::Vertical },
        { { 100, 200 }, V::Visible, V::Disabled, C::Vertical },
        { { 100, 200 }, V::Disabled, V::Auto, C::None },
        { { 100, 200 }, V::Hidden, V::Auto, C::None },
        { { 200, 200 }, V::Hidden, V::Auto, C::Horizontal },
        { { 200, 100 }, V::Auto, V::Visible, C::Horizontal },
        { { 200, 100 }, V::Auto, V::Hidden, C::None },
        { { 100, 100 }, V::Visible, V::Visible, C::None },
    };
    for (const auto& c : cases)
        EXPECT_EQ(AutoScrollModel::CanScroll(c.extent, viewport, c.vertical, c.horizontal), c.expected)
            << c.extent.width() << "x" << c.extent.height();
}

TEST(AutoScrollModelTest, StepTable)
{
    const QPointF origin(200, 200);
    // Each axis is worked out alone: the distance past 20 units, divided by 10, keeping its sign.
    // For x = 150 that is -(50 - 20) / 10 = -3.
    const std::pair<QPointF, QPointF> cases[] {
        { { 210, 215 }, { 0, 0 } }, // inside the dead zone
        { { 219.9, 180.1 }, { 0, 0 } }, { { 200, 221 }, { 0, 0.1 } }, // 21 below: 0.1
        { { 200, 320 }, { 0, 10 } }, // 120 below: 10 per step
        { { 150, 140 }, { -3, -4 } }, // up and left at once
        { { 230, 210 }, { 1, 0 } }, // one axis outside, the other inside
    };
    for (const auto& [position, expected] : cases) {
        const QPointF step = AutoScrollModel::step(origin, position);
        EXPECT_NEAR(step.x(), expected.x(), 1e-9) << position.x() << "," << position.y();
        EXPECT_NEAR(step.y(), expected.y(), 1e-9) << position.x() << "," << position.y();
    }
}
