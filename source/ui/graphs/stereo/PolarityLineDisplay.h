#pragma once

#include "ui/graphs/stereo/CorrelationAccumulator.h"
#include "ui/graphs/stereo/StereoReadout.h"

namespace SharedMetering
{
/** The correlation readout beside the stereo views: a vertical +1 / 0 / -1 scale with a dot at
    the smoothed phase correlation of the last 512 samples. Fed by the host's drain through
    addSample; the container's timer runs the smoothing step. Message thread only.

    The scale and its labels are pictures made once per size, pixel scale, colours and font and,
    where the context allows, blended straight into the device pixels: the scale line in one, the
    ticks and labels in another, so that no pixel of either holds two layers and each frame draws
    what drawing the scale would. Only the dot is drawn anew. */
class PolarityLineDisplay : public StereoReadout<CorrelationAccumulator>
{
public:
    /** One label of the scale: its text, the box it is drawn into (left-justified) and the
        rectangle its glyphs cover. */
    struct ScaleLabel
    {
        juce::String text;
        juce::Rectangle<int> box;
        juce::Rectangle<int> ink;
    };

    /** The labels of a readout `height` high: "+1", "0" and "-1" centred on their ticks but kept
        inside the readout; a label that would come near one kept before it is left out, the ends
        first. Message thread only (it measures text). */
    static std::vector<ScaleLabel> placeLabels (int height);

    PolarityLineDisplay();

    void paint (juce::Graphics& g) override;
    std::vector<juce::Rectangle<int>> getPaintedLabelBoxes() const override;
    juce::Rectangle<int> dotArea (float value) const noexcept override;

    /** The dot's centre height for a readout of the given height and value. */
    static float dotY (float height, float correlation) noexcept;

private:
    void paintScaleLine (juce::Graphics& g) const;
    void paintTicksAndLabels (juce::Graphics& g, const juce::Font& font) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarityLineDisplay)
};
} // namespace SharedMetering
