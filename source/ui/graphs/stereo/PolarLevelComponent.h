#pragma once

#include "services/SharedTimer.h"
#include "ui/raster/CoverageMask.h"
#include "ui/graphs/stereo/PolarLevelModel.h"
#include "ui/widgets/BorrowedCard.h"
#include "ui/widgets/PlotLayers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

/**
    The polar level view: the stereo image of the processed output on a half circle. Straight up
    is mono, the halves hold left- and right-weighted and out-of-phase content, and the distance
    from the centre of the baseline is the level. Over a cached underlay it draws the held
    envelope per degree, a faint fan of glow rays at twice the stereo angle and needles at the
    stereo angle. Message thread only.

    The underlay, the plot's outline (PlotLayers) and what the plot's clip lets through are made
    once per size, pixel scale and palette; where the context allows, the pictures and the rays and
    needles go straight into the device pixels.
*/
class PolarLevelComponent : public juce::Component, private SharedTimer
{
public:
    PolarLevelComponent();
    ~PolarLevelComponent() override;

    /** One raw sample from the host's drain. */
    void pushSample (float left, float right) noexcept { model.pushSample (left, right); }
    /** A block of raw samples, as that many pushSample calls. */
    void pushSamples (const float* left, const float* right, int count) noexcept
    {
        model.pushSamples (left, right, count);
    }

    const PolarLevelModel& getModel() const noexcept { return model; }

    /** The upper half disc on a baseline, as a closed path. */
    static juce::Path createHalfCirclePlotPath (float centreX, float baselineY, float radius);

    void paint (juce::Graphics& g) override;

    /** The card whose part under the view the view draws itself, when the card leaves it out. */
    BorrowedCard& getBorrowedCard() noexcept { return borrowedCard; }
    /** The view's pictures under and over its rays and needles. */
    const PlotLayers<>& getPlotLayers() const noexcept { return layers; }

private:
    void timerCallback() override;
    void rebuildLayers (const PlotLayers<>::Key& key);

    PolarLevelModel model;
    PolarLevelModel::Frame frame;
    CoverageMask lineMask;
    PlotLayers<> layers;
    juce::Path plotPath;
    // What the plot's clip lets through at the rays' and needles' opacity.
    CoverageMask::ClipLevels lineClipLevels;
    BorrowedCard borrowedCard { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarLevelComponent)
};
