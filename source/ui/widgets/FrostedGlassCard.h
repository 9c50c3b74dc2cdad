#pragma once

#include "services/SharedTimer.h"
#include "ui/widgets/FrostedGlassCompositor.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A rounded frosted-glass card: a blurred, slightly desaturated snapshot of what lies behind it,
    with a fine grain, a tint, a gradient border and a soft radial glow.

    The card is a painter object, not a child: its owner keeps the card's bounds equal to its own
    local bounds, asks it to capture the area it covers in a component behind it (normally its
    parent) when it is shown, resized, re-themed or animated, calls its paint() from its own paint()
    before drawing its content, and repaints itself after a capture or a change of settings (the
    card's own repaint requests show nothing). The card never refreshes its snapshot by itself.

    The composed card (everything but paintCardContent) is cached at device resolution; a theme
    change shows once the cache is invalidated: a setter, a resize or move, or a new capture.
    Message thread only.
*/
class FrostedGlassCard : public juce::Component, private SharedTimer
{
public:
    FrostedGlassCard();
    ~FrostedGlassCard() override;

    //==============================================================================
    /** Blur radius in logical pixels (scaled by the capture scale before blurring). Clears the
        snapshot. */
    void setBlurRadius (int radius);
    /** Scale at which the background snapshot is rendered. Clears the snapshot. */
    void setCaptureScale (float scale);
    /** Factor on the HSB saturation of the blurred snapshot. Clears the snapshot. */
    void setSaturation (float factor);
    /** Enables saturation, grain and glow. Clears the snapshot; nothing happens when unchanged. */
    void setGlassEffectsEnabled (bool enabled);
    void setNoiseOpacity (float opacity);
    void setTintColour (juce::Colour colour);
    void setCornerRadius (float radius);
    void setBorderEnabled (bool enabled);
    void setBorderWidth (float width);
    void setRadialGlowEnabled (bool enabled);
    void setFallbackFillEnabled (bool enabled);
    /** 0: the fixed fallback colour; 1: chosen against the brightness of the text colour. */
    void setFallbackColourMode (int mode);
    /** 0: the three-stop dialog border; 1: the four-stop panel border. */
    void setBorderGradientStyle (int style);
    /** The component made invisible while the snapshot is taken (null: the card itself). Only
        stores the pointer. */
    void setHideDuringCapture (juce::Component* component);

    //==============================================================================
    /** Renders the area of the source (in the source's coordinates, clipped to it), blurs it and
        keeps it as the card's background. Ignored for a null source, an empty area, an area
        outside the source and while any card is capturing; a capture that cannot make an image
        leaves the card without a snapshot. */
    void captureBackgroundForArea (juce::Component* source, juce::Rectangle<int> area);

    /** Drops the snapshot and every picture composed from it (an owner that hides the card for a
        while); the next paint composes again, with the fallback until the next capture. */
    void releasePictures();

    /** Draws the cached card, composing it first when needed, then paintCardContent. */
    void paint (juce::Graphics& g) override;

    /** Drawn over the composed card on every paint, not cached. Draws nothing here. */
    virtual void paintCardContent (juce::Graphics& g);

    void resized() override;
    void moved() override;

    /** Fills the area with the grain texture, tiled from 0, 0, at the noise opacity. */
    void paintNoise (juce::Graphics& g, juce::Rectangle<float> area) const;

    //==============================================================================
    /** The grain: an ARGB image of grey levels from juce::Random seeded with 42 (one draw per
        pixel, row by row), each at alpha 40. The same in every run. */
    static juce::Image createNoiseTexture (int width, int height);

    /** Multiplies the HSB saturation of every pixel by the factor (limited to 0..1); hue,
        brightness and alpha are kept. */
    static void applySaturation (juce::Image& image, float factor);

    //==============================================================================
    /** The last blurred snapshot, at capture resolution (null when there is none). */
    const juce::Image& getBlurredBackground() const noexcept { return blurredBackground; }
    /** Whether a snapshot is current and drawn. */
    bool hasBackground() const noexcept { return hasBlurredBackground; }
    /** The composed card at device resolution (recomposed when invalidated or rescaled). */
    const juce::Image& getCachedCard() const noexcept { return cachedCard; }
    /** How many times the card has been composed. */
    int getCompositionCount() const noexcept { return compositions; }

    int getBlurRadius() const noexcept { return blurRadius; }
    float getCaptureScale() const noexcept { return captureScale; }

private:
    void timerCallback() override;
    void invalidate (bool dropSnapshot);
    void composeCard (float scale);

    // Settings.
    int blurRadius = 20;
    float captureScale = 0.25f;
    float saturation = 0.7f;
    float noiseOpacity = 0.03f;
    juce::Colour tintColour;
    float cornerRadius = 12.0f;
    bool borderEnabled = true;
    bool radialGlowEnabled = true;
    bool fallbackFillEnabled = true;
    float borderWidth = 2.0f;
    int fallbackColourMode = 0;
    int borderGradientStyle = 0;
    bool glassEffectsEnabled = true;
    juce::Component* hideDuringCapture = nullptr;

    // State.
    juce::Image blurredBackground;
    bool hasBlurredBackground = false;
    juce::Image cachedCard;
    bool cacheValid = false;
    float cachedScale = 1.0f;
    juce::Rectangle<int> cachedBounds;
    int compositions = 0;

    FrostedGlassCompositor compositor;

    static bool sCaptureInProgress;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FrostedGlassCard)
};
