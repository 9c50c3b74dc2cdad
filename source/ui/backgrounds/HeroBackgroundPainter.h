#pragma once

#include "ui/backgrounds/HeroBackgroundStyle.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace HeroBackground
{
/** Ties one hero background to the theme and to the wave layer cache: derives the current Style
    from the theme seeds, holds the wave image the picture uses (the untinted art while the themed
    one is built) and the owner's cached composite, requests wave builds and repaints the owner
    when one arrives. Message thread only.

    An art that cannot be decoded is asked for once: the painter then draws without a wave instead
    of requesting builds without end. */
class Painter : public juce::ChangeListener
{
public:
    Painter (juce::Component& owner, float themeBrightness, bool themeMirrored, const WaveArt& waveArt);
    ~Painter() override;

    /** Re-derives the Style and fetches the wave, or requests it; with repaintNow, repaints the
        owner (when showing) and calls onWaveReady. */
    void refreshFromTheme (bool repaintNow);

    /** Requests a wave build unless the themed wave is ready, the owner has no area, or the art is
        known not to decode. Cheap when ready: called on every paint. */
    void ensureWaveLayer();

    /** The theme manager's broadcast: refreshFromTheme (true). */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** Called after a repainting theme refresh and after a new wave arrived. */
    std::function<void()> onWaveReady;

    juce::Component* owner;
    float themeBrightness;
    bool themeMirrored;
    WaveArt waveArt;
    Style style;
    juce::Image waveImage;
    juce::Image compositeImage; ///< the owner's finished picture at device resolution
    bool waveReady = false;

private:
    void completeRequest (const Style& requested);

    JUCE_DECLARE_WEAK_REFERENCEABLE (Painter)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Painter)
};
} // namespace HeroBackground
