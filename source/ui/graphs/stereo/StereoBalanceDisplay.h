#pragma once

#include "ui/graphs/stereo/BalanceAccumulator.h"
#include "ui/graphs/stereo/StereoReadout.h"

namespace SharedMetering
{
/** The balance readout below the stereo views: a horizontal L / R line with a dot at the
    smoothed level balance of the last 256 samples (hidden while it is centred). Fed by the
    host's drain through addSample; the container's timer runs the smoothing step. Message
    thread only. */
class StereoBalanceDisplay : public StereoReadout<BalanceAccumulator>
{
public:
    /** One label of the line: its text, the box it is drawn into and the rectangle its text
        covers. */
    struct LineLabel
    {
        juce::String text;
        juce::Rectangle<int> box;
        juce::Justification justification = juce::Justification::centredLeft;
        juce::Rectangle<int> ink;
    };

    /** "L" under the left end of the line and "R" under the right end, for a readout of w x h;
        "R" is left out where it would come near "L". Message thread only (it measures text). */
    static std::vector<LineLabel> placeLabels (int width, int height);

    StereoBalanceDisplay();

    void paint (juce::Graphics& g) override;
    std::vector<juce::Rectangle<int>> getPaintedLabelBoxes() const override;
    juce::Rectangle<int> dotArea (float value) const noexcept override;

    /** The dot's centre x for a readout of the given width and value. */
    static float dotX (float width, float balance) noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StereoBalanceDisplay)
};
} // namespace SharedMetering
