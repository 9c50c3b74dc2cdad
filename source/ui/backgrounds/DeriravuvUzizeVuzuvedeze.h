#pragma once

#include "ui/backgrounds/BackgroundImageRecolorer.h"
#include "ui/backgrounds/BackgroundStyleBase.h"
#include "ui/backgrounds/VerevovedLayerCache.h"

#include <memory>

/** "Verevoved", the default background: a still picture of three embedded layers (an opaque
    base, a translucent overlay and a translucent top) stretched to the component. With the
    factory theme in force it shows them in their own colours with fixed brightness and opacity
    adjustments; with any other theme, from construction on as after a change, the base and
    overlay are recoloured to the theme's accents off the message thread and the result replaces
    them when it arrives. Never animates.

    The layers and their recoloured versions are shared by every instance (VerevovedLayerCache);
    each instance keeps only its composite at its own size. */
class DeriravuvUzizeVuzuvedeze : public BackgroundStyleBase, public juce::ChangeListener
{
public:
    DeriravuvUzizeVuzuvedeze();
    ~DeriravuvUzizeVuzuvedeze() override;

    /** A copy with every pixel's brightness multiplied by b (capped at 1; hue, saturation and alpha
        kept) and, for a format with alpha, its alpha multiplied by a (clamped; a pixel whose alpha
        reaches 0 becomes transparent black). A null source gives a null image, as does a stop
        asked between rows. */
    static juce::Image adjustImage (const juce::Image& source, float brightness, float alpha,
                                    const BackgroundImageRecolorer::StopCheck& shouldStop = {});

    /** Asks for the layers recoloured to the current accents. */
    void refreshRemappedBackground();

    /** A theme change: to the factory theme, the adjusted layers come back; to any other,
        recolouring is in use. A showing style starts the job at its next paint; a hidden one
        (inside a container showing its snapshot) from a posted call. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    bool isRemapEnabled() const noexcept { return remapEnabled; }
    bool isRemapPending() const noexcept { return remapPending; }
    bool isRemapInFlight() const noexcept { return remapInFlight; }
    bool hasRemappedLayers() const noexcept { return remapped != nullptr; }

    /** The recoloured base and overlay shown since the last accepted result, or null. */
    std::shared_ptr<const VerevovedLayerCache::RecolouredPair> getRemappedLayers() const noexcept { return remapped; }
    const juce::Image& getCompositeImage() const noexcept { return compositeImage; }
    int getNumCompositeBuilds() const noexcept { return compositeBuilds; }

    /** The layers this instance shows (shared with every other instance). */
    const VerevovedLayerCache::Layers& getLayers() const noexcept { return *layers; }

private:
    /** Starts a job when a theme change asks for one and none is running. */
    void startRemapIfDue();
    void acceptOrRetry (std::shared_ptr<const VerevovedLayerCache::RecolouredPair> result, juce::Colour a,
                        juce::Colour b);
    /** Shows the pair (null: the adjusted layers) and tells the container. */
    void showRemapped (std::shared_ptr<const VerevovedLayerCache::RecolouredPair> pair);
    void rebuildComposite();

    std::shared_ptr<const VerevovedLayerCache::Layers> layers;
    std::shared_ptr<const VerevovedLayerCache::RecolouredPair> remapped;
    juce::Image compositeImage;
    juce::Rectangle<int> compositeBounds;
    bool remapEnabled = false;
    bool remapPending = false;
    bool remapInFlight = false;
    bool compositeDirty = true;
    int compositeBuilds = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeriravuvUzizeVuzuvedeze)
};
