#pragma once

#include "ui/raster/DeviceImageBlit.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** A component's last rendering, kept as setBufferedToImage keeps it (re-rendered only where the
    component asked for a repaint) and drawn back with one row-wise blend when the target is a
    software image on whole device pixels and the component is fully opaque in its alpha; anywhere
    else it is drawn as JUCE draws a buffered component. Message thread only. */
class BlendedComponentImage : public juce::CachedComponentImage
{
public:
    explicit BlendedComponentImage (juce::Component& owner) noexcept;

    /** Gives owner a rendering of this kind in place of any it had. */
    static void attachTo (juce::Component& owner);

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

    /** The rendering at device resolution (null before the first paint). */
    const juce::Image& getImage() const noexcept { return image; }

private:
    /** One run over every whole row of the rendering. */
    const DeviceImageBlit::Spans& wholeRows();

    juce::Component& owner;
    juce::Image image;
    juce::RectangleList<int> validArea;
    /** The rendering's non-transparent runs, found again after every re-rendering. */
    std::optional<DeviceImageBlit::Spans> spans;
    DeviceImageBlit::Spans rows;
    bool drawnSinceRendering = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlendedComponentImage)
};
