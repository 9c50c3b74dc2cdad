#include "ui/widgets/FrostedGlassCard.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/StackBlur.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace
{
constexpr int NOISE_TEXTURE_SIZE = 64;
constexpr juce::int64 NOISE_SEED = 42;
constexpr juce::uint8 NOISE_ALPHA = 40;
constexpr float SCALE_TOLERANCE = 0.01f;
constexpr float GLOW_REACH_OF_HEIGHT = 0.6f;

/** The card's rounded rectangle in device pixels. */
struct CardShape
{
    float width, height, corner;

    /** How much of the pixel at (x, y) lies inside the shape, 0 to 256 (antialiased corners). */
    juce::uint32 coverage (int x, int y) const noexcept
    {
        const auto cx = (float) x + 0.5f;
        const auto cy = (float) y + 0.5f;
        const auto nearX = cx < corner ? corner : (cx > width - corner ? width - corner : cx);
        const auto nearY = cy < corner ? corner : (cy > height - corner ? height - corner : cy);

        if (nearX == cx || nearY == cy) // beside an edge, not in a corner square
            return (cx < width + 0.5f && cy < height + 0.5f) ? 256u : 0u;

        const auto distance = std::hypot (cx - nearX, cy - nearY);
        return (juce::uint32) juce::jlimit (0, 256, juce::roundToInt ((corner - distance + 0.5f) * 256.0f));
    }

    /** Whether the row has corner pixels (the others are covered wholly). */
    bool rowHasCorners (int y) const noexcept
    {
        const auto cy = (float) y + 0.5f;
        return cy < corner || cy > height - corner || cy >= height;
    }
};

/** What fills the inside of the card, bottom to top. */
struct InsideLayers
{
    const juce::Image* snapshot = nullptr; ///< stretched over the card, or the fallback colour
    juce::PixelARGB fallback;
    const juce::Image* noise = nullptr; ///< tiled from 0, 0 in logical pixels
    juce::uint32 noiseAlpha = 0;        ///< 0 to 256
    juce::PixelARGB tint;
    float scale = 1.0f;
};

/** One axis of a bilinear stretch: for each destination pixel the two source pixels and the
    weight of the second (0 to 256), edge pixels repeated. */
struct StretchAxis
{
    StretchAxis (int destinationSize, int sourceSize)
        : first ((size_t) destinationSize)
        , second ((size_t) destinationSize)
        , weight ((size_t) destinationSize)
    {
        const auto ratio = (float) sourceSize / (float) destinationSize;

        for (int i = 0; i < destinationSize; ++i)
        {
            const auto position = juce::jmax (0.0f, ((float) i + 0.5f) * ratio - 0.5f);
            const auto lower = juce::jmin ((int) position, sourceSize - 1);
            first[(size_t) i] = lower;
            second[(size_t) i] = juce::jmin (lower + 1, sourceSize - 1);
            weight[(size_t) i] = (juce::uint32) juce::jlimit (0, 256, (int) ((position - (float) lower) * 256.0f));
        }
    }

    std::vector<int> first, second;
    std::vector<juce::uint32> weight;
};

juce::PixelARGB mix (juce::PixelARGB a, juce::PixelARGB b, juce::uint32 weightOfB) noexcept
{
    const auto weightOfA = 256u - weightOfB;
    const auto channel = [=] (juce::uint8 first, juce::uint8 second)
    { return (juce::uint8) ((first * weightOfA + second * weightOfB) >> 8); };

    return { channel (a.getAlpha(), b.getAlpha()), channel (a.getRed(), b.getRed()),
             channel (a.getGreen(), b.getGreen()), channel (a.getBlue(), b.getBlue()) };
}

/** Stretches one source row to the destination width (cached: a source row serves several
    destination rows). */
class StretchedRows
{
public:
    StretchedRows (const juce::Image::BitmapData& sourceData, const StretchAxis& columnAxis)
        : source (sourceData)
        , columns (columnAxis)
    {
        for (auto& row : rows)
            row.resize (columns.first.size());
    }

    const juce::PixelARGB* get (int sourceRow)
    {
        for (size_t i = 0; i < 2; ++i)
            if (rowIndex[i] == sourceRow)
                return rows[i].data();

        const auto slot = nextSlot;
        nextSlot ^= 1u;
        rowIndex[slot] = sourceRow;

        const auto* line = reinterpret_cast<const juce::PixelARGB*> (source.getLinePointer (sourceRow));
        auto& row = rows[slot];

        for (size_t x = 0; x < row.size(); ++x)
            row[x] = mix (line[columns.first[x]], line[columns.second[x]], columns.weight[x]);

        return row.data();
    }

private:
    const juce::Image::BitmapData& source;
    const StretchAxis& columns;
    std::array<std::vector<juce::PixelARGB>, 2> rows;
    std::array<int, 2> rowIndex { -1, -1 };
    size_t nextSlot = 0;
};

void composeInside (juce::Image& card, const CardShape& shape, const InsideLayers& layers)
{
    const juce::Image::BitmapData out (card, juce::Image::BitmapData::writeOnly);

    // Grain and tint over any pixel are one pixel over it (Porter-Duff "over" is associative), so
    // they are combined once into a tile: grain at its opacity, the tint over it.
    int tileWidth = 1, tileHeight = 1;
    std::vector<juce::PixelARGB> tile (1, layers.tint);
    std::vector<int> tileColumns ((size_t) out.width, 0);

    if (layers.noise != nullptr)
    {
        const juce::Image::BitmapData noise (*layers.noise, juce::Image::BitmapData::readOnly);
        tileWidth = noise.width;
        tileHeight = noise.height;
        tile.resize ((size_t) (tileWidth * tileHeight));

        for (int y = 0; y < tileHeight; ++y)
            for (int x = 0; x < tileWidth; ++x)
            {
                auto grain = *reinterpret_cast<const juce::PixelARGB*> (noise.getPixelPointer (x, y));
                grain.multiplyAlpha ((int) juce::jmin (255u, layers.noiseAlpha));
                grain.blend (layers.tint);
                tile[(size_t) (y * tileWidth + x)] = grain;
            }

        for (int x = 0; x < out.width; ++x)
            tileColumns[(size_t) x] = (int) (((float) x + 0.5f) / layers.scale) % tileWidth;
    }

    std::optional<juce::Image::BitmapData> source;
    std::optional<StretchAxis> columns, rows;
    std::optional<StretchedRows> stretched;

    if (layers.snapshot != nullptr)
    {
        source.emplace (*layers.snapshot, juce::Image::BitmapData::readOnly);
        columns.emplace (out.width, source->width);
        rows.emplace (out.height, source->height);
        stretched.emplace (*source, *columns);
    }

    for (int y = 0; y < out.height; ++y)
    {
        auto* line = reinterpret_cast<juce::PixelARGB*> (out.getLinePointer (y));
        const auto* tileRow =
            tile.data() + (size_t) (((int) (((float) y + 0.5f) / layers.scale) % tileHeight) * tileWidth);

        if (stretched.has_value())
        {
            const auto* upper = stretched->get (rows->first[(size_t) y]);
            const auto* lower = stretched->get (rows->second[(size_t) y]);
            const auto weight = rows->weight[(size_t) y];

            for (int x = 0; x < out.width; ++x)
            {
                auto pixel = mix (upper[x], lower[x], weight);
                pixel.blend (tileRow[tileColumns[(size_t) x]]);
                line[x] = pixel;
            }
        }
        else
        {
            for (int x = 0; x < out.width; ++x)
            {
                auto pixel = layers.fallback;
                pixel.blend (tileRow[tileColumns[(size_t) x]]);
                line[x] = pixel;
            }
        }

        if (shape.rowHasCorners (y))
            for (int x = 0; x < out.width; ++x)
                line[x].multiplyAlpha ((int) juce::jmin (255u, shape.coverage (x, y)));
    }
}

/** The glow at full size, with the card's antialiased corners folded in: a radial gradient from
    the centre colour to the edge colour over the reach. */
void renderGlowLayer (juce::Image& layer, const CardShape& shape, juce::Colour centre, juce::Colour edge, float reach)
{
    constexpr int ENTRIES = 256;
    std::array<juce::PixelARGB, ENTRIES> table;
    juce::ColourGradient gradient (centre, 0.0f, 0.0f, edge, reach, 0.0f, true);
    gradient.createLookupTable (table.data(), ENTRIES);

    const juce::Image::BitmapData out (layer, juce::Image::BitmapData::writeOnly);
    const auto perEntry = (float) (ENTRIES - 1) / juce::jmax (reach, 1.0e-3f);
    const auto cx = shape.width / 2.0f;
    const auto cy = shape.height / 2.0f;

    for (int y = 0; y < out.height; ++y)
    {
        auto* line = reinterpret_cast<juce::PixelARGB*> (out.getLinePointer (y));
        const auto dy = (float) y + 0.5f - cy;
        const bool corners = shape.rowHasCorners (y);

        for (int x = 0; x < out.width; ++x)
        {
            const auto dx = (float) x + 0.5f - cx;
            auto pixel = table[(size_t) juce::jmin (ENTRIES - 1, (int) (std::sqrt (dx * dx + dy * dy) * perEntry))];

            if (corners)
                pixel.multiplyAlpha ((int) juce::jmin (255u, shape.coverage (x, y)));

            line[x] = pixel;
        }
    }
}

/** Whether every pixel of the rows is opaque. */
bool rowsAreOpaque (const juce::Image& image, int firstRow, int numRows)
{
    const juce::Image::BitmapData data (image, 0, firstRow, image.getWidth(), numRows);

    for (int y = 0; y < data.height; ++y)
    {
        const auto* line = reinterpret_cast<const juce::PixelARGB*> (data.getLinePointer (y));

        for (int x = 0; x < data.width; ++x)
            if (line[x].getAlpha() != 0xff)
                return false;
    }

    return true;
}

/** The rows of an ARGB image whose pixels are all opaque, as an RGB image (a plain copy of the
    colour bytes: premultiplied and unpremultiplied agree at full alpha). */
juce::Image copyToRgb (const juce::Image& image, int firstRow, int numRows)
{
    juce::Image rgb (juce::Image::RGB, image.getWidth(), numRows, false);
    const juce::Image::BitmapData in (image, 0, firstRow, image.getWidth(), numRows);
    const juce::Image::BitmapData out (rgb, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < numRows; ++y)
    {
        const auto* source = reinterpret_cast<const juce::PixelARGB*> (in.getLinePointer (y));
        auto* destination = reinterpret_cast<juce::PixelRGB*> (out.getLinePointer (y));

        for (int x = 0; x < in.width; ++x)
            destination[x].set (source[x]);
    }

    return rgb;
}

/** Blends a layer of the same size over the card. */
void blendLayer (juce::Image& card, const juce::Image& layer)
{
    const juce::Image::BitmapData out (card, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData in (layer, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < out.height; ++y)
    {
        auto* line = reinterpret_cast<juce::PixelARGB*> (out.getLinePointer (y));
        const auto* source = reinterpret_cast<const juce::PixelARGB*> (in.getLinePointer (y));

        for (int x = 0; x < out.width; ++x)
            line[x].blend (source[x]);
    }
}

const juce::Image& getNoiseTexture()
{
    // Made once per process and shared by every card.
    static const juce::Image texture = FrostedGlassCard::createNoiseTexture (NOISE_TEXTURE_SIZE, NOISE_TEXTURE_SIZE);
    return texture;
}
} // namespace

bool FrostedGlassCard::sCaptureInProgress = false;

FrostedGlassCard::FrostedGlassCard()
    : tintColour (TemplateConstantsV2::FrostedGlass::TINT_DEFAULT)
{
    setOpaque (false);
}

FrostedGlassCard::~FrostedGlassCard()
{
    stopTimer();
}

//==============================================================================
void FrostedGlassCard::invalidate (bool dropSnapshot)
{
    if (dropSnapshot)
        hasBlurredBackground = false;

    cacheValid = false;
    repaint();
}

void FrostedGlassCard::setBlurRadius (int radius)
{
    blurRadius = radius;
    invalidate (true);
}

void FrostedGlassCard::setCaptureScale (float scale)
{
    captureScale = scale;
    invalidate (true);
}

void FrostedGlassCard::setSaturation (float factor)
{
    saturation = factor;
    invalidate (true);
}

void FrostedGlassCard::setGlassEffectsEnabled (bool enabled)
{
    if (glassEffectsEnabled == enabled)
        return;

    glassEffectsEnabled = enabled;
    invalidate (true);
}

void FrostedGlassCard::setNoiseOpacity (float opacity)
{
    noiseOpacity = opacity;
    invalidate (false);
}

void FrostedGlassCard::setTintColour (juce::Colour colour)
{
    tintColour = colour;
    invalidate (false);
}

void FrostedGlassCard::setCornerRadius (float radius)
{
    cornerRadius = radius;
    invalidate (false);
}

void FrostedGlassCard::setBorderEnabled (bool enabled)
{
    borderEnabled = enabled;
    invalidate (false);
}

void FrostedGlassCard::setBorderWidth (float width)
{
    borderWidth = width;
    invalidate (false);
}

void FrostedGlassCard::setRadialGlowEnabled (bool enabled)
{
    radialGlowEnabled = enabled;
    invalidate (false);
}

void FrostedGlassCard::setFallbackFillEnabled (bool enabled)
{
    fallbackFillEnabled = enabled;
    invalidate (false);
}

void FrostedGlassCard::setFallbackColourMode (int mode)
{
    fallbackColourMode = mode;
    invalidate (false);
}

void FrostedGlassCard::setBorderGradientStyle (int style)
{
    borderGradientStyle = style;
    invalidate (false);
}

void FrostedGlassCard::setHideDuringCapture (juce::Component* component)
{
    hideDuringCapture = component;
}

//==============================================================================
void FrostedGlassCard::captureBackgroundForArea (juce::Component* source, juce::Rectangle<int> area)
{
    if (source == nullptr || area.getWidth() <= 0 || area.getHeight() <= 0 || sCaptureInProgress)
        return;

    const auto clipped = area.getIntersection (source->getLocalBounds());

    if (clipped.isEmpty())
        return;

    sCaptureInProgress = true;

    // The card (or its owner) must not paint itself into its own background.
    juce::Component& hidden = hideDuringCapture != nullptr ? *hideDuringCapture : *this;
    const auto previousAlpha = hidden.getAlpha();
    const bool hide = previousAlpha > 0.0f;

    if (hide)
        hidden.setAlpha (0.0f);

    juce::Image snapshot;

    if (captureScale > 0.0f && juce::roundToInt ((float) clipped.getWidth() * captureScale) >= 1
        && juce::roundToInt ((float) clipped.getHeight() * captureScale) >= 1)
    {
        snapshot = source->createComponentSnapshot (clipped, true, captureScale);

        if (snapshot.isValid())
        {
            // An opaque source gives a three-byte RGB snapshot; the blur works on four-byte pixels.
            // Drawn into a cleared image: JUCE's own conversion leaves the new pixels uninitialised
            // and blends the opaque snapshot over them.
            if (snapshot.getFormat() != juce::Image::ARGB)
            {
                juce::Image fourBytes (juce::Image::ARGB, snapshot.getWidth(), snapshot.getHeight(), true);
                juce::Graphics (fourBytes).drawImageAt (snapshot, 0, 0);
                snapshot = fourBytes;
            }

            StackBlur::apply (snapshot, juce::jmax (1, juce::roundToInt (captureScale * (float) blurRadius)));
        }
    }

    blurredBackground = snapshot;

    if (hide)
        hidden.setAlpha (previousAlpha);

    if (glassEffectsEnabled && saturation != 1.0f && blurredBackground.isValid())
        applySaturation (blurredBackground, saturation);

    hasBlurredBackground = blurredBackground.isValid();
    cacheValid = false;
    repaint();
    sCaptureInProgress = false;
}

//==============================================================================
void FrostedGlassCard::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto height = getHeight();

    if (width <= 0 || height <= 0)
        return;

    const auto scale = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());

    if (! cacheValid || ! cachedCard.isValid() || cachedBounds != getLocalBounds()
        || std::abs (scale - cachedScale) >= SCALE_TOLERANCE)
        composeCard (scale);

    if (! g.getClipBounds().isEmpty())
    {
        const auto toLogical = juce::AffineTransform::scale ((float) width / (float) cachedCard.getWidth(),
                                                             (float) height / (float) cachedCard.getHeight());

        if (opaqueBand.isValid())
        {
            // Copying the opaque middle of the card costs about half of blending it.
            const auto bandTop = opaqueBandTop;
            const auto bandBottom = bandTop + opaqueBand.getHeight();
            g.drawImageTransformed (cachedCard.getClippedImage ({ 0, 0, cachedCard.getWidth(), bandTop }), toLogical);
            g.drawImageTransformed (opaqueBand,
                                    juce::AffineTransform::translation (0.0f, (float) bandTop).followedBy (toLogical));
            g.drawImageTransformed (
                cachedCard.getClippedImage (
                    { 0, bandBottom, cachedCard.getWidth(), cachedCard.getHeight() - bandBottom }),
                juce::AffineTransform::translation (0.0f, (float) bandBottom).followedBy (toLogical));
        }
        else
        {
            g.drawImageTransformed (cachedCard, toLogical);
        }
    }

    paintCardContent (g);
}

void FrostedGlassCard::paintCardContent (juce::Graphics&) {}

juce::Colour FrostedGlassCard::getFallbackColour() const
{
    using namespace TemplateConstantsV2;

    if (fallbackColourMode == 1)
        return Text::PRIMARY.getBrightness() < 0.5f ? WhiteAlpha::A80 : BlackAlpha::A85;

    return FrostedGlass::FALLBACK_BG;
}

void FrostedGlassCard::composeCard (float scale)
{
    using namespace TemplateConstantsV2;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto bounds = juce::Rectangle<float> (w, h);

    const auto deviceWidth = juce::jmax (1, juce::roundToInt (w * scale));
    const auto deviceHeight = juce::jmax (1, juce::roundToInt (h * scale));

    // Same size: clear the image instead of mapping fresh pages for a new one.
    if (cachedCard.isValid() && cachedCard.getWidth() == deviceWidth && cachedCard.getHeight() == deviceHeight)
        cachedCard.clear (cachedCard.getBounds());
    else
        cachedCard = juce::Image (juce::Image::ARGB, deviceWidth, deviceHeight, true);

    ++compositions;

    // The layers inside the card (snapshot or fallback, grain, tint) and the glow are composed
    // pixel by pixel with JUCE's own blending: drawn through Graphics the stretched snapshot, the
    // tiled grain and the radial gradient cost several times the whole budget of a composition.
    const CardShape shape { w * scale, h * scale, juce::jmin (cornerRadius, w / 2.0f, h / 2.0f) * scale };
    const bool snapshot = hasBlurredBackground && blurredBackground.isValid();

    if (snapshot || fallbackFillEnabled)
    {
        InsideLayers layers;
        layers.snapshot = snapshot ? &blurredBackground : nullptr;
        layers.fallback = getFallbackColour().getPixelARGB();
        layers.noise = glassEffectsEnabled && noiseOpacity > 0.0f ? &getNoiseTexture() : nullptr;
        layers.noiseAlpha = (juce::uint32) juce::jlimit (0, 256, juce::roundToInt (noiseOpacity * 256.0f));
        layers.tint = tintColour.getPixelARGB();
        layers.scale = scale;
        composeInside (cachedCard, shape, layers);
    }

    if (borderEnabled && borderWidth > 0.0f)
    {
        juce::Graphics g (cachedCard);
        g.addTransform (juce::AffineTransform::scale (scale));

        juce::ColourGradient gradient;
        gradient.point1 = { 0.0f, 0.0f };
        gradient.point2 = { w, h };

        if (borderGradientStyle == 1)
        {
            gradient.addColour (0.0, RoundedPanel::BORDER_GRADIENT_1);
            gradient.addColour (0.08, RoundedPanel::BORDER_GRADIENT_2);
            gradient.addColour (0.87, RoundedPanel::BORDER_GRADIENT_3);
            gradient.addColour (1.0, RoundedPanel::BORDER_GRADIENT_4);
        }
        else
        {
            gradient.addColour (0.0, DialogOverlay::BORDER_1);
            gradient.addColour (0.5, DialogOverlay::BORDER_2);
            gradient.addColour (1.0, DialogOverlay::BORDER_3);
        }

        g.setGradientFill (gradient);
        g.drawRoundedRectangle (bounds, cornerRadius, borderWidth);
    }

    // The glow comes after the border and so also covers its inner half. It depends on nothing but
    // the size and its two colours, so it is rendered once and blended on every composition.
    if (glassEffectsEnabled && radialGlowEnabled)
    {
        const GlowKey key { deviceWidth, deviceHeight, shape.corner, DialogOverlay::RADIAL_CENTER.getARGB(),
                            DialogOverlay::RADIAL_EDGE.getARGB() };

        if (! glowLayer.isValid() || ! (key == glowKey))
        {
            glowLayer = juce::Image (juce::Image::ARGB, deviceWidth, deviceHeight, false);
            renderGlowLayer (glowLayer, shape, DialogOverlay::RADIAL_CENTER, DialogOverlay::RADIAL_EDGE,
                             GLOW_REACH_OF_HEIGHT * h * scale);
            glowKey = key;
        }

        blendLayer (cachedCard, glowLayer);
    }

    // The rows between the corners are often opaque (a snapshot of an opaque parent, the default
    // fallback): keep them as RGB as well, which draws by copying.
    opaqueBand = {};
    const auto bandTop = juce::jmin (deviceHeight, (int) std::ceil (shape.corner) + 1);
    const auto bandHeight = deviceHeight - 2 * bandTop;

    if (bandHeight > 0 && rowsAreOpaque (cachedCard, bandTop, bandHeight))
    {
        opaqueBand = copyToRgb (cachedCard, bandTop, bandHeight);
        opaqueBandTop = bandTop;
    }

    cachedBounds = getLocalBounds();
    cachedScale = scale;
    cacheValid = true;
}

void FrostedGlassCard::paintNoise (juce::Graphics& g, juce::Rectangle<float> area) const
{
    g.setTiledImageFill (getNoiseTexture(), 0, 0, noiseOpacity);
    g.fillRect (area);
}

//==============================================================================
void FrostedGlassCard::resized()
{
    hasBlurredBackground = false;
    cacheValid = false;
}

void FrostedGlassCard::moved()
{
    hasBlurredBackground = false;
    cacheValid = false;
}

void FrostedGlassCard::timerCallback()
{
    if (auto* parent = getParentComponent())
        captureBackgroundForArea (parent, getBoundsInParent());
}

//==============================================================================
juce::Image FrostedGlassCard::createNoiseTexture (int width, int height)
{
    juce::Image texture (juce::Image::ARGB, width, height, true);
    juce::Random random (NOISE_SEED);
    const juce::Image::BitmapData data (texture, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const auto level = (juce::uint32) random.nextInt (256);
            const auto premultiplied = (juce::uint8) ((level * NOISE_ALPHA + 127) >> 8);
            reinterpret_cast<juce::PixelARGB*> (data.getPixelPointer (x, y))
                ->setARGB (NOISE_ALPHA, premultiplied, premultiplied, premultiplied);
        }
    }

    return texture;
}

void FrostedGlassCard::applySaturation (juce::Image& image, float factor)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < data.width; ++x)
            data.setPixelColour (x, y, data.getPixelColour (x, y).withMultipliedSaturation (factor));
}
