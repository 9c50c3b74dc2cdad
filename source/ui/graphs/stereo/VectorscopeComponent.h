#pragma once

#include "services/SharedTimer.h"
#include "ui/raster/CoverageMask.h"
#include "ui/graphs/stereo/VectorscopePointRing.h"
#include "ui/widgets/BorrowedCard.h"
#include "ui/widgets/PlotLayers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

/**
    The vectorscope: the recent processed stereo output as a cloud of dots in a diamond, turned
    by 45 degrees so that identical channels lie on the vertical axis and opposite channels on
    the horizontal one. The static look (shading, axes, outline, shadow) is drawn into two cached
    pictures (PlotLayers) at the display's pixel density, once per size, pixel scale and palette,
    with what the diamond's clip lets through; where the context allows, the pictures and the dots
    go straight into the device pixels. Message thread only.
*/
class VectorscopeComponent : public juce::Component, private SharedTimer
{
public:
    VectorscopeComponent();
    ~VectorscopeComponent() override;

    /** One raw sample from the host's drain (ignored while disabled). */
    void pushSample (float left, float right) noexcept { points.pushSample (left, right); }
    /** A block of raw samples, as that many pushSample calls. */
    void pushSamples (const float* left, const float* right, int count) noexcept
    {
        points.pushSamples (left, right, count);
    }

    /** Switches the intake and the view's 33 ms repaint timer; a change clears the dots, an
        unchanged value does nothing. */
    void setAnalysisEnabled (bool shouldBeEnabled);

    bool isAnalysisEnabled() const noexcept { return points.isEnabled(); }
    const VectorscopePointRing& getPoints() const noexcept { return points; }

    void paint (juce::Graphics& g) override;

    /** The card whose part under the view the view draws itself, when the card leaves it out. */
    BorrowedCard& getBorrowedCard() noexcept { return borrowedCard; }
    /** The view's pictures under and over its dots. */
    const PlotLayers<>& getPlotLayers() const noexcept { return layers; }

private:
    void timerCallback() override;
    void rebuildLayers (const PlotLayers<>::Key& key);

    VectorscopePointRing points;
    CoverageMask dotMask;
    PlotLayers<> layers;
    juce::Path diamondPath;
    CoverageMask::ClipLevels diamondClipLevels;
    BorrowedCard borrowedCard { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VectorscopeComponent)
};
