// The modal state counts open layers: closing one of two never reads as "no dialog open".
#include "core/Infrastructure/DialogState.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using mervane::core::DialogState;

TEST(DialogState, ClosingOneOfTwoLayersKeepsTheDialogOpen)
{
    DialogState& state = DialogState::instance();
    ASSERT_FALSE(state.IsDialogOpen());
    QSignalSpy openChanged(&state, &DialogState::IsDialogOpenChanged);

    DialogState::Layer editor = state.openLayer();
    DialogState::Layer popUp = state.openLayer();
    EXPECT_EQ(state.OpenLayers(), 2);
    EXPECT_TRUE(state.IsDialogOpen());

    popUp.release();
    EXPECT_TRUE(state.IsDialogOpen());
    EXPECT_EQ(state.OpenLayers(), 1);
    editor.release();
    EXPECT_FALSE(state.IsDialogOpen());
    // Only the edges from closed to open and back are signalled.
    EXPECT_EQ(openChanged.count(), 2);
}

TEST(DialogState, ALayerClosesExactlyOnce)
{
    DialogState& state = DialogState::instance();
    {
        DialogState::Layer layer = state.openLayer();
        layer.release();
        layer.release(); // a second close of the same dialog
        EXPECT_FALSE(layer.isHeld());
        DialogState::Layer other = state.openLayer();
        EXPECT_EQ(state.OpenLayers(), 1);
        // Moving hands the layer on without closing it.
        DialogState::Layer moved = std::move(other);
        EXPECT_FALSE(other.isHeld());
        EXPECT_TRUE(moved.isHeld());
        EXPECT_EQ(state.OpenLayers(), 1);
    }
    // Going out of scope closed the moved layer.
    EXPECT_EQ(state.OpenLayers(), 0);
}

TEST(DialogState, AssigningOverAHeldLayerClosesIt)
{
    DialogState& state = DialogState::instance();
    DialogState::Layer layer = state.openLayer();
    layer = state.openLayer();
    EXPECT_EQ(state.OpenLayers(), 1);
    layer = DialogState::Layer();
    EXPECT_EQ(state.OpenLayers(), 0);
}
