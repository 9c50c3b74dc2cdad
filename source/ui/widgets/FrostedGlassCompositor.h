#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/**
    Composes the frosted-glass card into an image at device resolution: the snapshot (or the
    fallback colour) stretched over the card, grain and tint over it, masked by the rounded shape,
    then the radial glow and the gradient border.

    Everything over the snapshot depends only on the size and the look, so it is rendered once into
    a fixed layer and a weight per pixel, and a composition is the fixed layer plus the snapshot times
    that weight. The composed image is handed out as pieces: opaque parts as RGB copies, which JUCE
    draws by copying, the corners and anything translucent as ARGB.

    Theme colours (border, glow, fallback) are read at each composition. Holds no component and
    paints nothing on its own; message thread only (the grain texture is shared by every card).
*/
class FrostedGlassCompositor
{
public:
    /** What a composition depends on besides the snapshot. */
    struct Look
    {
        /** The card's logical size and its device scale. */
        int width = 0, height = 0;
        float scale = 1.0f;

        float cornerRadius = 12.0f;
        bool borderEnabled = true;
        float borderWidth = 2.0f;
        /** 0: the three-stop dialog border; 1: the four-stop panel border. */
        int borderGradientStyle = 0;
        bool radialGlowEnabled = true;
        /** Grain and glow (the snapshot's saturation is the capture's business). */
        bool glassEffectsEnabled = true;
        float noiseOpacity = 0.03f;
        juce::Colour tintColour;
        bool fallbackFillEnabled = true;
        /** 0: the fixed fallback colour; 1: chosen against the brightness of the text colour. */
        int fallbackColourMode = 0;
    };

    /** A part of the composed card and its place in it. */
    struct Piece
    {
        juce::Image image;
        juce::Point<int> position;
    };

    /** Composes the card over the snapshot (null or invalid: the fallback colour, or nothing when the
        fallback is off) into `card`, which is made max(1, round(size × scale)) pixels and kept when
        it has that size already; then splits it into pieces. */
    void compose (juce::Image& card, const Look& look, const juce::Image* snapshot);

    /** The pieces of the last composition, in the order they are to be drawn. */
    const std::vector<Piece>& getPieces() const noexcept { return pieces; }

    /** Drops the fixed layer, its weights and the pieces. */
    void release();

    /** The colour filled where there is no snapshot, for a fallback colour mode. */
    static juce::Colour fallbackColour (int mode);

    /** The grain: an ARGB image of grey levels from juce::Random seeded with 42 (one draw per
        pixel, row by row), each at alpha 40. The same in every run. */
    static juce::Image createNoiseTexture (int width, int height);

    /** The 64 × 64 grain texture, made once per process and shared by every card. */
    static const juce::Image& getNoiseTexture();

private:
    /** What the fixed layers were rendered for: everything a composition reads but the snapshot
        (the border's and the glow's colours through the palette's revision). */
    struct LayerKey
    {
        int width = 0, height = 0, logicalWidth = 0, logicalHeight = 0;
        float scale = 0.0f, corner = 0.0f, borderWidth = 0.0f;
        bool inside = false, noise = false, border = false, glow = false;
        int borderStyle = 0;
        juce::uint32 noiseAlpha = 0, tint = 0;
        juce::uint32 paletteRevision = 0; ///< 0 while neither the border nor the glow is drawn

        bool operator== (const LayerKey&) const = default;
    };

    static LayerKey makeLayerKey (const Look& look, bool hasSnapshot, int deviceWidth, int deviceHeight);
    void renderFixedLayers (const Look& look, const LayerKey& key);

    // A composition is the fixed layer plus the snapshot (or the fallback colour) scaled by a fixed
    // weight per pixel: every layer over the snapshot is folded into these two, which change only
    // with the size and the settings.
    LayerKey layerKey;
    juce::Image fixedLayer;
    std::vector<juce::uint16> snapshotWeights;
    std::vector<Piece> pieces;
};
