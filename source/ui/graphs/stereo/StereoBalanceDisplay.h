#pragma once

#include "ui/graphs/PaintedLabels.h"
#include "ui/graphs/stereo/BalanceAccumulator.h"
#include "ui/graphs/stereo/ReadoutDotValue.h"
#include "ui/graphs/stereo/ReadoutLayerPictures.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace SharedMetering
{
/** The balance readout below the stereo views: a horizontal L / R line with a dot at the
    smoothed level balance of the last 256 samples (hidden while it is centred). Fed by the
    host's drain through addSample; the container's timer runs the smoothing step. Message
    thread only. */
class StereoBalanceDisplay : public juce::Component, public PaintedLabels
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

    /** One stereo sample, as the host drains it. */
    void addSample (float left, float right) noexcept { accumulator.addSample (left, right); }
    void addSamples (const float* left, const float* right, int count) noexcept
    {
        accumulator.addSamples (left, right, count);
    }

    /** The readout step at the given high-resolution millisecond time. */
    void step (double nowMs) noexcept { accumulator.step (nowMs); }

    /** The readout step now. */
    void step() noexcept;

    const BalanceAccumulator& getAccumulator() const noexcept { return accumulator; }

    void paint (juce::Graphics& g) override;
    std::vector<juce::Rectangle<int>> getPaintedLabelBoxes() const override;

    /** Takes the shown value for the dot and repaints the dot's old and new places (see
        ReadoutDotValue). */
    void repaintShownValue()
    {
        dot.take (*this, accumulator.getShownValue(), [this] (float value) { return dotArea (value); });
    }

    /** The value the dot is drawn at. */
    float getDrawnValue() const noexcept { return dot.get(); }

    /** The pixels the dot covers at a value (none where it is not drawn). */
    juce::Rectangle<int> dotArea (float value) const noexcept;

    /** The dot's centre x for a readout of the given width and value. */
    static float dotX (float width, float balance) noexcept;

private:
    BalanceAccumulator accumulator;
    ReadoutLayerPictures layerPictures;
    ReadoutDotValue dot { accumulator.getShownValue() };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StereoBalanceDisplay)
};
} // namespace SharedMetering
