#pragma once

#include "ui/graphs/PaintedLabels.h"
#include "ui/graphs/stereo/ReadoutDotValue.h"
#include "ui/graphs/stereo/ReadoutLayerPictures.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>
#include <vector>

namespace SharedMetering
{
/**
    What the correlation and the balance readout share: the accumulator the host's drain feeds
    through addSample, the smoothing step the container's timer runs, the dot drawn at the value
    the container's tick last took, and the pictures of the fixed scale. A readout says where its
    dot lies and draws its scale and dot. Message thread only.
*/
template <typename Accumulator>
class StereoReadout : public juce::Component, public PaintedLabels
{
public:
    /** One stereo sample, as the host drains it. */
    void addSample (float left, float right) noexcept { accumulator.addSample (left, right); }

    /** `count` stereo samples in order, as the host drains them in a block. */
    void addSamples (const float* left, const float* right, int count) noexcept
    {
        accumulator.addSamples (left, right, count);
    }

    /** The readout step at the given high-resolution millisecond time. */
    void step (double nowMs) noexcept { accumulator.step (nowMs); }

    /** The readout step now. */
    void step() noexcept { accumulator.step (juce::Time::getMillisecondCounterHiRes()); }

    const Accumulator& getAccumulator() const noexcept { return accumulator; }

    /** Takes the shown value for the dot and repaints the dot's old and new places (see
        ReadoutDotValue). */
    void repaintShownValue()
    {
        dot.take (*this, accumulator.getShownValue(), [this] (float value) { return dotArea (value); });
    }

    /** The value the dot is drawn at. */
    float getDrawnValue() const noexcept { return dot.get(); }

    /** The pixels the dot covers at a value (none where it is not drawn). */
    virtual juce::Rectangle<int> dotArea (float value) const noexcept = 0;

protected:
    /** A readout of its initial size. */
    StereoReadout (int width, int height) { setSize (width, height); }

    /** Of the labels placed, those the placement kept, in order. */
    template <typename Label>
    static std::vector<Label> keptLabels (const std::vector<Label>& placed, const std::vector<bool>& kept)
    {
        std::vector<Label> shown;
        for (size_t i = 0; i < placed.size(); ++i)
            if (kept[i])
                shown.push_back (placed[i]);
        return shown;
    }

    /** The rectangles the labels' texts cover. */
    template <typename Label>
    static std::vector<juce::Rectangle<int>> inksOf (const std::vector<Label>& labels)
    {
        std::vector<juce::Rectangle<int>> inks;
        for (const auto& label : labels)
            inks.push_back (label.ink);
        return inks;
    }

    ReadoutLayerPictures layerPictures;

private:
    Accumulator accumulator;
    ReadoutDotValue dot { accumulator.getShownValue() };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StereoReadout)
};
} // namespace SharedMetering
