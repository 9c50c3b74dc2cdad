/*
 * Drives a real filter graph panel with response data, mouse events and size changes, then reads
 * the resulting state from its grid. Data refits the value axis until a drag or a wheel turn locks
 * it, and releasing the padlock hands it back to the data. Several effects arrive through the
 * message loop, so those tests run it briefly before they check. The last test renders the panel
 * and looks for the curve's colour in the pixels.
 */
#include "ui/crossfeed/FilterGraphPanel.h"

#include "support/BareAudioProcessor.h"
#include "support/GuiTest.h"
#include "support/MouseEvents.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"

#include <gtest/gtest.h>

namespace
{
class FilterGraphPanelTest : public TessaryTest::GuiTest
{
protected:
    // At 400 by 200 the plot is 330 wide and 146 high. The pointer positions and pixel distances
    // in the tests below rest on this size.
    FilterGraphPanelTest() { panel.setSize (400, 200); }

    static juce::MouseWheelDetails wheel (float deltaY)
    {
        juce::MouseWheelDetails w {};
        w.deltaY = deltaY;
        return w;
    }

    // The right channel stays at the low value throughout, so it never widens the range that the
    // left channel sets.
    void send (float lo, float hi)
    {
        panel.setResponseData ({ 100.0f, 1000.0f, 10000.0f }, { lo, (lo + hi) / 2.0f, hi }, { lo, lo, lo });
    }

    // Declaration order matters: the tree is built on the host, the panel on the tree, and the
    // grid reference comes from the finished panel.
    TessaryTest::BareAudioProcessor host;
    juce::AudioProcessorValueTreeState tree { host, nullptr, "Parameters", {} };
    FilterGraphPanel panel { tree };
    GridComponent& grid = panel.getGrid();
};

TEST_F (FilterGraphPanelTest, HeaderTakesNoHeightAndThePlotSitsInItsMargins)
{
    EXPECT_EQ (panel.getHeader().getHeight(), 0);
    EXPECT_EQ (grid.plotBounds, juce::Rectangle<float> (50, 24, 330, 146));
    EXPECT_EQ (grid.getLockButton().getBounds(), juce::Rectangle<int> (3, 2, 18, 18));

    // At 12 px wide the header does take height, 12 px, and the top margin is then 14, whereas the
    // plot began at 24 before.
    panel.setSize (12, 200);
    EXPECT_EQ (panel.getHeader().getHeight(), 12);
    EXPECT_EQ (grid.topMargin, 14.0f);
}

TEST_F (FilterGraphPanelTest, FrequencyLabelsNameTheirLinesAndKeepApart)
{
    const struct
    {
        int width;
        const char* labels;
    } rows[] = {
        // The axis starts at 20 Hz: its edge says so.
        { 900, "20 50 100 200 500 1k 2k 5k 10k 20k" },
        // Narrow: the crowded low end keeps 20 and 100.
        { 240, "20 100 1k 2k 5k 10k 20k" },
    };

    for (const auto& row : rows)
    {
        panel.setSize (row.width, 200);
        juce::StringArray texts;
        const auto labels = grid.frequencyLabels();
        for (const auto& label : labels)
            texts.add (label.text);
        EXPECT_EQ (texts.joinIntoString (" "), row.labels) << row.width;

        ASSERT_FALSE (labels.empty());
        EXPECT_EQ (labels.front().box.getCentreX(), (int) grid.plotBounds.getX()) << "20 Hz sits at the plot's edge";
        for (size_t i = 1; i < labels.size(); ++i)
        {
            // Half the text width is measured out from each box's centre, so this tests the gap
            // between the words themselves, whatever the width of their boxes.
            const auto font = AppFont::plain (12.0f);
            const auto right = labels[i - 1].box.getCentreX() + font.getStringWidthFloat (labels[i - 1].text) / 2.0f;
            const auto left = labels[i].box.getCentreX() - font.getStringWidthFloat (labels[i].text) / 2.0f;
            EXPECT_LT (right, left) << row.width << ": " << labels[i - 1].text << " meets " << labels[i].text;
        }
    }
}

TEST_F (FilterGraphPanelTest, DataFitsTheAxisUntilTheUserLocksIt)
{
    send (-3.0f, 0.0f);
    EXPECT_EQ (grid.yMin, -6.0f);
    EXPECT_EQ (grid.yMax, 2.0f);
    send (-3.0f, 1.5f);
    EXPECT_EQ (grid.yMin, -4.0f);
    EXPECT_EQ (grid.yMax, 4.0f);

    // A drag on the value axis locks it and turns the padlock on; data no longer moves it.
    grid.mouseDown (TessaryTest::mouseEventAt (grid, { 20.0f, 80.0f }));
    // x = 20 lies left of the plot, which starts at 50, so this drags the value axis. Moving down
    // 73 px is half of the plot's 146, which shifts the span of 8 up by 4: -4..4 becomes 0..8.
    grid.mouseDrag (TessaryTest::dragEventAt (grid, { 20.0f, 80.0f }, { 20.0f, 153.0f }));
    grid.mouseUp (TessaryTest::dragEventAt (grid, { 20.0f, 80.0f }, { 20.0f, 153.0f }));
    EXPECT_TRUE (grid.yAxisLocked);
    EXPECT_TRUE (grid.getLockButton().getToggle().getToggleState());
    EXPECT_EQ (grid.yMin, 0.0f);
    EXPECT_EQ (grid.yMax, 8.0f);
    send (-30.0f, 20.0f);
    EXPECT_EQ (grid.yMin, 0.0f);

    // Releasing the padlock clears the touch, so the next data refits freely.
    grid.getLockButton().getToggle().triggerClick();
    // triggerClick posts its click as a message, so the lock is still on until the loop has run.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FALSE (grid.yAxisLocked);
    EXPECT_FALSE (grid.rangeTouched);
    send (-30.0f, 20.0f);
    // The fit adds a margin and snaps outwards, so the test asks that the data be covered and
    // names no exact ends.
    EXPECT_LE (grid.yMin, -30.0f);
    EXPECT_GE (grid.yMax, 20.0f);
}

TEST_F (FilterGraphPanelTest, WheelZoomsTheAxisAndLocksIt)
{
    grid.mouseWheelMove (TessaryTest::mouseEventAt (grid, { 20.0f, 60.0f }), wheel (1.0f));
    EXPECT_NEAR (grid.yMax - grid.yMin, 10.86f, 0.01f);
    // The zoom holds the middle of the range, not the value under the pointer: y = 60 is above the
    // plot's centre at 97, yet the middle stays at 4.
    EXPECT_NEAR ((grid.yMax + grid.yMin) / 2.0f, 4.0f, 1.0e-4f);
    EXPECT_TRUE (grid.yAxisLocked);
    EXPECT_TRUE (grid.getLockButton().getToggle().getToggleState());
}

TEST_F (FilterGraphPanelTest, WarpStripTakesNoDragButMovesTheWarp)
{
    // (47, 185) lies both in the value-axis column and in the warp strip.
    grid.mouseDown (TessaryTest::mouseEventAt (grid, { 47.0f, 185.0f }));
    EXPECT_FALSE (grid.dragging);

    grid.mouseWheelMove (TessaryTest::mouseEventAt (grid, { 47.0f, 185.0f }), wheel (-50.0f / 256.0f));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_NEAR (grid.warpAmount, 0.05f, 0.006f);
    EXPECT_FALSE (grid.yAxisLocked);
}

TEST_F (FilterGraphPanelTest, NonFiniteDataLeavesTheAxisFinite)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Neither channel holds a finite value, so there is nothing to fit and the axis has to keep
    // usable ends.
    panel.setResponseData ({ 100.0f, 1000.0f }, { nan, std::numeric_limits<float>::infinity() }, { nan, nan });
    EXPECT_TRUE (std::isfinite (grid.yMin) && std::isfinite (grid.yMax));
    EXPECT_TRUE (std::isfinite (panel.getAxisFit().getFittedMin()));

    panel.setResponseData ({}, {}, {});
    EXPECT_TRUE (panel.getDisplayedLeft().empty());
}

TEST_F (FilterGraphPanelTest, RendersTheCurveInItsColour)
{
    panel.setVisibleChannels (true, false);
    panel.setCurveColourOverride (juce::Colours::yellow);
    std::vector<float> frequencies, values;
    for (float f = 20.0f; f <= 20000.0f; f *= 1.05f)
    {
        frequencies.push_back (f);
        values.push_back (4.0f);
    }
    // Both channels get the same flat line at 4, but the right one is hidden, so the ink found
    // below comes from the left curve.
    panel.setResponseData (frequencies, values, values);

    const auto image = panel.createComponentSnapshot (panel.getLocalBounds(), true, 1.0f);
    // Grid coordinates serve as image coordinates because the header has no height at this width
    // and the snapshot is taken at scale 1.
    const int x = int (grid.frequencyToX (1000.0f));
    const int y = int (std::round (grid.valueToY (4.0f)));
    // Yellow ink on the curve, none of it a little above the curve.
    const auto onCurve = image.getPixelAt (x, y);
    const auto above = image.getPixelAt (x + 3, y - 20);
    // Yellow is strong in red and green and weak in blue, so the difference from blue tells it
    // from grey grid lines or a neutral background, whose channels lie close together.
    EXPECT_GT (int (onCurve.getRed()) - int (onCurve.getBlue()), 60) << onCurve.toDisplayString (true);
    EXPECT_GT (int (onCurve.getGreen()) - int (onCurve.getBlue()), 60) << onCurve.toDisplayString (true);
    EXPECT_LT (int (above.getGreen()) - int (above.getBlue()), 60) << above.toDisplayString (true);
    juce::PNGImageFormat png;
    juce::FileOutputStream out (juce::File ("/tmp/crossfeed-filter-graph.png"));
    if (out.openedOk())
    {
        // A JUCE file stream opens an existing file at its end. Without going back to the start
        // and truncating, a second run would append its picture to the first.
        out.setPosition (0);
        out.truncate();
        png.writeImageToStream (image, out);
    }
}
} // namespace
