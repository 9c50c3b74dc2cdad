#include "support/GuiTest.h"
#include "ui/widgets/ControlsAbove.h"

#include <gtest/gtest.h>

namespace ControlsAboveTests
{
using R = juce::Rectangle<int>;

class ControlsAboveTest : public TessaryTest::GuiTest
{
};

TEST_F (ControlsAboveTest, FindsTheControlsLaidOverAViewByItsAncestors)
{
    // A panel with a tile holding the view, a drop-down over the tile's corner, a button beside
    // it, a control behind the tile and a plain overlay on top.
    juce::Component panel, tile, view, overlay;
    juce::ComboBox picker, behind;
    juce::TextButton beside, own;
    struct Holder : juce::Component
    {
        juce::ComboBox inner;
    } holder;

    panel.setBounds (0, 0, 400, 300);
    panel.addAndMakeVisible (behind);
    panel.addAndMakeVisible (tile);
    panel.addAndMakeVisible (picker);
    panel.addAndMakeVisible (beside);
    panel.addAndMakeVisible (overlay);
    panel.addAndMakeVisible (holder);
    holder.addAndMakeVisible (holder.inner);
    tile.addAndMakeVisible (view);
    view.addAndMakeVisible (own);

    behind.setBounds (0, 0, 100, 100);
    tile.setBounds (0, 100, 200, 200);
    view.setBounds (10, 10, 180, 180);
    picker.setBounds (10, 266, 168, 24);
    beside.setBounds (250, 100, 50, 50);
    overlay.setBounds (0, 0, 400, 300);
    holder.setBounds (150, 120, 100, 20);
    holder.inner.setBounds (0, 0, 100, 20);
    own.setBounds (0, 0, 20, 20);

    // In the view's coordinates, clipped to it: the picker, and the holder of a drop-down.
    EXPECT_EQ (ControlsAbove::find (view), (std::vector<R> { { 0, 156, 168, 24 }, { 140, 10, 40, 20 } }));

    picker.setVisible (false);
    EXPECT_EQ (ControlsAbove::find (view), (std::vector<R> { { 140, 10, 40, 20 } }));

    EXPECT_TRUE (ControlsAbove::isControl (holder));
    EXPECT_FALSE (ControlsAbove::isControl (overlay));
    EXPECT_TRUE (ControlsAbove::find (panel).empty());
}
} // namespace ControlsAboveTests
