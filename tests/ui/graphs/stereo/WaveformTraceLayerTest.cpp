#include "ui/graphs/stereo/WaveformTraceLayer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const juce::Colour RED { 0xffff0000 }, BLUE { 0xff0000ff }, WHITE { 0xffffffff };

TEST (WaveformTraceLayer, AreasRunFromTheLineToTheBaseInTheirGradient)
{
    WaveformTraceLayer layer;
    layer.begin ({ 0.0f, 0.0f, 100.0f, 100.0f }, 1.0f);

    // A level line at y 40.5 over the plot, filled down to 80 (output style) ...
    const std::vector<float> level (50, 40.5f);
    layer.fillArea (level.data(), (int) level.size(), 80.0f, RED, 0.0f, BLUE, 100.0f);

    EXPECT_EQ (layer.getPixel (10, 30).getAlpha(), 0);                              // above the line
    EXPECT_NEAR (layer.getPixel (10, 40).getAlpha(), 128, 2);                       // half covered
    EXPECT_EQ (layer.getPixel (10, 41).getAlpha(), 255);                            // inside
    EXPECT_GT (layer.getPixel (10, 41).getRed(), layer.getPixel (10, 78).getRed()); // red to blue downwards
    EXPECT_EQ (layer.getPixel (10, 80).getAlpha(), 0);                              // below the base
    EXPECT_EQ (layer.getPixel (99, 50).getAlpha(), 0);                              // beyond the last point (x 98)

    // ... and a line dipping below a base at 20 (gain-reduction style) fills between them.
    layer.begin ({ 0.0f, 0.0f, 100.0f, 100.0f }, 1.0f);
    const std::vector<float> dip { 20.0f, 60.0f, 20.0f };
    layer.fillArea (dip.data(), (int) dip.size(), 20.0f, RED, 20.0f, RED, 100.0f);
    EXPECT_GT (layer.getPixel (33, 50).getAlpha(), 200);
    EXPECT_EQ (layer.getPixel (33, 15).getAlpha(), 0);
    EXPECT_EQ (layer.getPixel (5, 40).getAlpha(), 0); // the dip is narrow there
}

TEST (WaveformTraceLayer, LinesJoinAndLieOverTheArea)
{
    WaveformTraceLayer layer;
    layer.begin ({ 10.0f, 20.0f, 100.0f, 100.0f }, 2.0f); // drawn at twice the density

    const std::vector<float> ys { 50.25f, 50.25f, 50.25f, 50.25f };
    layer.fillArea (ys.data(), (int) ys.size(), 120.0f, RED, 20.0f, RED, 120.0f);
    layer.strokeLine (ys.data(), (int) ys.size(), 0.5f, WHITE);

    // The line at view y 50.25 is device row 60 (2 × (50.25 - 20)) of the layer, a whole device
    // pixel high and fully covered even where two segments meet.
    for (const auto x : { 10, 50, 75, 100 })
    {
        SCOPED_TRACE (x);
        EXPECT_EQ (layer.getPixel (x, 60), WHITE);
        EXPECT_EQ (layer.getPixel (x, 70), RED);
    }

    // A 1 px reference line.
    layer.fillRect ({ 10.0f, 30.0f, 100.0f, 1.0f }, BLUE);
    EXPECT_EQ (layer.getPixel (40, 20), BLUE);
    EXPECT_EQ (layer.getPixel (40, 21), BLUE);
    EXPECT_EQ (layer.getPixel (40, 22).getAlpha(), 0);
}
} // namespace
