#include "ui/widgets/FrostedGlassCompositor.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/raster/FrostedGlassRow.h"

#include <array>
#include <cmath>
#include <optional>

namespace
{
constexpr int NOISE_TEXTURE_SIZE = 64;
constexpr juce::int64 NOISE_SEED = 42;
constexpr juce::uint8 NOISE_ALPHA = 40;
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

/** The radial glow of the card: from the centre colour to the edge colour over the reach, one
    table entry per 1/255 of it. */
class Glow
{
public:
    Glow (const CardShape& cardShape, juce::Colour centre, juce::Colour edge, float reach)
        : shape (cardShape)
        , perEntry ((float) (ENTRIES - 1) / juce::jmax (reach, 1.0e-3f))
    {
        juce::ColourGradient gradient (centre, 0.0f, 0.0f, edge, reach, 0.0f, true);
        gradient.createLookupTable (table.data(), ENTRIES);
    }

    juce::PixelARGB at (int x, int y) const noexcept
    {
        const auto dx = (float) x + 0.5f - shape.width / 2.0f;
        const auto dy = (float) y + 0.5f - shape.height / 2.0f;
        return table[(size_t) juce::jmin (ENTRIES - 1, (int) (std::sqrt (dx * dx + dy * dy) * perEntry))];
    }

private:
    static constexpr int ENTRIES = 256;
    const CardShape& shape;
    float perEntry;
    std::array<juce::PixelARGB, ENTRIES> table;
};

/** An ARGB image as RGB: a plain copy of the colour bytes, which is the picture wherever the image
    is opaque (premultiplied and unpremultiplied agree at full alpha); only such parts are used. */
juce::Image copyToRgb (const juce::Image& image)
{
    const auto numRows = image.getHeight();
    juce::Image rgb (juce::Image::RGB, image.getWidth(), numRows, false);
    const juce::Image::BitmapData in (image, juce::Image::BitmapData::readOnly);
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

/** Whether every pixel of the area of an ARGB image is opaque. */
bool isWhollyOpaque (const juce::Image& image, juce::Rectangle<int> area)
{
    if (area.isEmpty())
        return false;

    const juce::Image::BitmapData data (image, area.getX(), area.getY(), area.getWidth(), area.getHeight());
    juce::uint32 all = 0xffffffffu;

    for (int y = 0; y < data.height; ++y)
    {
        const auto* line = reinterpret_cast<const juce::PixelARGB*> (data.getLinePointer (y));

        for (int x = 0; x < data.width; ++x)
            all &= line[x].getNativeARGB();
    }

    return (all >> 24) == 0xffu;
}
} // namespace

//==============================================================================
void FrostedGlassCompositor::release()
{
    pieces = {};
    fixedLayer = {};
    layerKey = {};
    snapshotWeights = {};
}

const juce::Image& FrostedGlassCompositor::getNoiseTexture()
{
    // Made once per process and shared by every card.
    static const juce::Image texture = createNoiseTexture (NOISE_TEXTURE_SIZE, NOISE_TEXTURE_SIZE);
    return texture;
}

juce::Image FrostedGlassCompositor::createNoiseTexture (int width, int height)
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

//==============================================================================
juce::Colour FrostedGlassCompositor::fallbackColour (int mode)
{
    using namespace TemplateConstantsV2;

    if (mode == 1)
        return Text::PRIMARY.getBrightness() < 0.5f ? WhiteAlpha::A80 : BlackAlpha::A85;

    return FrostedGlass::FALLBACK_BG;
}

FrostedGlassCompositor::LayerKey FrostedGlassCompositor::makeLayerKey (const Look& look, bool hasSnapshot,
                                                                       int deviceWidth, int deviceHeight)
{
    using namespace TemplateConstantsV2;

    LayerKey key;
    key.width = deviceWidth;
    key.height = deviceHeight;
    key.logicalWidth = look.width;
    key.logicalHeight = look.height;
    key.scale = look.scale;
    key.corner = look.cornerRadius;
    key.inside = hasSnapshot || look.fallbackFillEnabled;
    key.noise = look.glassEffectsEnabled && look.noiseOpacity > 0.0f;
    key.noiseAlpha = (juce::uint32) juce::jlimit (0, 256, juce::roundToInt (look.noiseOpacity * 256.0f));
    key.tint = look.tintColour.getARGB();
    key.border = look.borderEnabled && look.borderWidth > 0.0f;

    if (key.border)
    {
        key.borderWidth = look.borderWidth;
        key.borderStyle = look.borderGradientStyle == 1 ? 1 : 0;
    }

    key.glow = look.glassEffectsEnabled && look.radialGlowEnabled;

    // Only the border and the glow take palette colours into the fixed layers.
    if (key.border || key.glow)
        key.paletteRevision = getPaletteRevision();

    return key;
}

void FrostedGlassCompositor::renderFixedLayers (const Look& look, const LayerKey& key)
{
    using namespace TemplateConstantsV2;

    const auto w = (float) look.width;
    const auto h = (float) look.height;
    const auto scale = key.scale;
    const CardShape shape { w * scale, h * scale, juce::jmin (look.cornerRadius, w / 2.0f, h / 2.0f) * scale };

    // The border, drawn as the card always drew it; everything else is folded in pixel by pixel.
    fixedLayer = juce::Image (juce::Image::ARGB, key.width, key.height, true);

    if (key.border)
    {
        juce::Graphics g (fixedLayer);
        g.addTransform (juce::AffineTransform::scale (scale));

        juce::ColourGradient gradient;
        gradient.point1 = { 0.0f, 0.0f };
        gradient.point2 = { w, h };

        if (key.borderStyle == 1)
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
        g.drawRoundedRectangle (juce::Rectangle<float> (w, h), look.cornerRadius, look.borderWidth);
    }

    // Grain and tint over any pixel are one pixel over it (Porter-Duff "over" is associative), so
    // they are combined once into a tile: grain at its opacity, the tint over it.
    const auto tint = juce::Colour (key.tint).getPixelARGB();
    int tileWidth = 1, tileHeight = 1;
    std::vector<juce::PixelARGB> tile (1, tint);
    std::vector<int> tileColumns ((size_t) key.width, 0);

    if (key.noise)
    {
        const juce::Image::BitmapData noise (getNoiseTexture(), juce::Image::BitmapData::readOnly);
        tileWidth = noise.width;
        tileHeight = noise.height;
        tile.resize ((size_t) (tileWidth * tileHeight));

        for (int y = 0; y < tileHeight; ++y)
            for (int x = 0; x < tileWidth; ++x)
            {
                auto grain = *reinterpret_cast<const juce::PixelARGB*> (noise.getPixelPointer (x, y));
                grain.multiplyAlpha ((int) juce::jmin (255u, key.noiseAlpha));
                grain.blend (tint);
                tile[(size_t) (y * tileWidth + x)] = grain;
            }

        for (int x = 0; x < key.width; ++x)
            tileColumns[(size_t) x] = (int) (((float) x + 0.5f) / scale) % tileWidth;
    }

    std::optional<Glow> glow;

    if (key.glow)
        glow.emplace (shape, DialogOverlay::RADIAL_CENTER, DialogOverlay::RADIAL_EDGE,
                      GLOW_REACH_OF_HEIGHT * h * scale);

    // Per pixel the card is: overlay over ((snapshot under the tile) masked by the shape), where
    // the overlay is the glow (masked by the shape) over the border. With T the tile, c the shape's
    // coverage and O the overlay, that is O + (1 − O.a)·c·T + snapshot·(1 − O.a)·c·(1 − T.a): a
    // fixed pixel plus the snapshot times a fixed weight.
    snapshotWeights.assign ((size_t) (key.width * key.height), 0);
    const juce::Image::BitmapData data (fixedLayer, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < key.height; ++y)
    {
        auto* line = reinterpret_cast<juce::PixelARGB*> (data.getLinePointer (y));
        auto* weights = snapshotWeights.data() + (size_t) y * (size_t) key.width;
        const auto* tileRow = tile.data() + (size_t) (((int) (((float) y + 0.5f) / scale) % tileHeight) * tileWidth);
        const bool corners = shape.rowHasCorners (y);

        for (int x = 0; x < key.width; ++x)
        {
            const auto coverage = corners ? juce::jmin (255u, shape.coverage (x, y)) : 255u;
            auto overlay = line[x];

            if (glow.has_value())
            {
                auto light = glow->at (x, y);

                if (corners)
                    light.multiplyAlpha ((int) coverage);

                overlay.blend (light);
            }

            if (! key.inside)
            {
                line[x] = overlay;
                continue;
            }

            auto inside = tileRow[tileColumns[(size_t) x]];
            const auto underTile = 256u - inside.getAlpha();
            inside.multiplyAlpha ((int) coverage);
            inside.blend (overlay);
            line[x] = inside;

            const auto underOverlay = 256u - overlay.getAlpha();
            // Rounded up: an opaque snapshot under an opaque stack stays exactly opaque.
            weights[x] = (juce::uint16) ((underTile * (coverage + 1) * underOverlay + 0xffffu) >> 16);
        }
    }

    layerKey = key;
}

void FrostedGlassCompositor::compose (juce::Image& card, const Look& look, const juce::Image* snapshotImage)
{
    const auto w = (float) look.width;
    const auto h = (float) look.height;
    const auto scale = look.scale;

    const auto deviceWidth = juce::jmax (1, juce::roundToInt (w * scale));
    const auto deviceHeight = juce::jmax (1, juce::roundToInt (h * scale));

    // Every pixel is written below: a card of the same size keeps its image.
    if (! card.isValid() || card.getWidth() != deviceWidth || card.getHeight() != deviceHeight)
        card = juce::Image (juce::Image::ARGB, deviceWidth, deviceHeight, false);

    const bool snapshot = snapshotImage != nullptr && snapshotImage->isValid();

    if (const auto key = makeLayerKey (look, snapshot, deviceWidth, deviceHeight);
        ! fixedLayer.isValid() || ! (key == layerKey))
        renderFixedLayers (look, key);

    // The rows between the corners are often opaque (a snapshot of an opaque parent, the default
    // fallback): they are kept as RGB as well, which draws by copying.
    const auto corner = juce::jmin (look.cornerRadius, w / 2.0f, h / 2.0f) * scale;
    const auto bandTop = juce::jmin (deviceHeight, (int) std::ceil (corner) + 1);
    const auto bandHeight = deviceHeight - 2 * bandTop;
    juce::uint32 bandPixels = 0xffffffffu;

    {
        const juce::Image::BitmapData out (card, juce::Image::BitmapData::writeOnly);
        const juce::Image::BitmapData fixed (fixedLayer, juce::Image::BitmapData::readOnly);

        std::optional<juce::Image::BitmapData> source;
        std::optional<StretchAxis> columns, rows;
        std::optional<StretchedRows> stretched;
        std::vector<juce::PixelARGB> fallbackRow;

        if (snapshot)
        {
            source.emplace (*snapshotImage, juce::Image::BitmapData::readOnly);
            columns.emplace (deviceWidth, source->width);
            rows.emplace (deviceHeight, source->height);
            stretched.emplace (*source, *columns);
        }
        else
        {
            // The fallback colour, or nothing (every weight is 0 without an inside layer).
            fallbackRow.assign ((size_t) deviceWidth, look.fallbackFillEnabled
                                                          ? fallbackColour (look.fallbackColourMode).getPixelARGB()
                                                          : juce::PixelARGB (0, 0, 0, 0));
        }

        for (int y = 0; y < deviceHeight; ++y)
        {
            const juce::PixelARGB* upper = fallbackRow.data();
            const juce::PixelARGB* lower = upper;
            juce::uint32 weight = 0;

            if (stretched.has_value())
            {
                upper = stretched->get (rows->first[(size_t) y]);
                lower = stretched->get (rows->second[(size_t) y]);
                weight = rows->weight[(size_t) y];
            }

            const auto all = FrostedGlassRow::compose (
                reinterpret_cast<juce::uint32*> (out.getLinePointer (y)),
                reinterpret_cast<const juce::PixelARGB*> (fixed.getLinePointer (y)),
                snapshotWeights.data() + (size_t) y * (size_t) deviceWidth, upper, lower, weight, deviceWidth);

            if (y >= bandTop && y < bandTop + bandHeight)
                bandPixels &= all;
        }
    }

    // Most of a card is opaque (a snapshot of an opaque parent, the default fallback): the rows
    // between the corners, and the strips between the corners above and below them, are drawn
    // from an RGB copy; only the four corner squares (or whatever is translucent) are blended.
    pieces.clear();
    const auto argbPiece = [this, &card] (juce::Rectangle<int> area) {
        pieces.push_back ({ card.getClippedImage (area), area.getPosition() });
    };

    // A pixel's native value holds its alpha in the top byte.
    if (bandHeight > 0 && (bandPixels >> 24) == 0xffu)
    {
        const auto rgb = copyToRgb (card);
        const auto rgbPiece = [this, &rgb] (juce::Rectangle<int> area) {
            pieces.push_back ({ rgb.getClippedImage (area), area.getPosition() });
        };

        const auto bandBottom = bandTop + bandHeight;
        const auto stripWidth = deviceWidth - 2 * bandTop;
        const juce::Rectangle<int> topStrip (bandTop, 0, stripWidth, bandTop);
        const juce::Rectangle<int> bottomStrip (bandTop, bandBottom, stripWidth, deviceHeight - bandBottom);

        rgbPiece ({ 0, bandTop, deviceWidth, bandHeight });

        if (stripWidth > 0 && isWhollyOpaque (card, topStrip) && isWhollyOpaque (card, bottomStrip))
        {
            rgbPiece (topStrip);
            rgbPiece (bottomStrip);

            for (const auto x : { 0, bandTop + stripWidth })
                for (const auto y : { 0, bandBottom })
                    argbPiece ({ x, y, bandTop, y == 0 ? bandTop : deviceHeight - bandBottom });
        }
        else
        {
            argbPiece ({ 0, 0, deviceWidth, bandTop });
            argbPiece ({ 0, bandBottom, deviceWidth, deviceHeight - bandBottom });
        }
    }
    else
    {
        pieces.push_back ({ card, {} });
    }
}
