#include "ui/widgets/LinearGradientFill.h"

#include <cmath>

namespace
{
constexpr int SCALE_BITS = 12;
constexpr float UNIT_SCALE_TOLERANCE = 1.0e-4f;
} // namespace

void LinearGradientFill::renderEntries (juce::Image& image, const juce::ColourGradient& gradient,
                                        juce::Rectangle<int> area)
{
    juce::HeapBlock<juce::PixelARGB> table;
    const auto entries = gradient.createLookupTable (juce::AffineTransform(), table);
    const auto last = entries - 1;

    // As JUCE's renderer: the points move by half a pixel (pixel centres), then into the image.
    const auto offset = juce::Point<float> ((float) area.getX() + 0.5f, (float) area.getY() + 0.5f);
    const auto p1 = gradient.point1 - offset;
    const auto p2 = gradient.point2 - offset;
    const bool vertical = std::abs (p1.x - p2.x) < 0.001f;
    const bool horizontal = std::abs (p1.y - p2.y) < 0.001f;
    const auto fixedOne = (double) ((juce::int64) last << SCALE_BITS);

    int scale = 0, start = 0;
    double grad = 0.0, yTerm = 0.0;

    if (vertical)
    {
        scale = juce::roundToInt (fixedOne / (double) (p2.y - p1.y));
        start = juce::roundToInt (p1.y * (float) scale);
    }
    else if (horizontal)
    {
        scale = juce::roundToInt (fixedOne / (double) (p2.x - p1.x));
        start = juce::roundToInt (p1.x * (float) scale);
    }
    else
    {
        grad = (p2.getY() - p1.y) / (double) (p1.x - p2.x);
        yTerm = p1.getY() - p1.x / grad;
        scale = juce::roundToInt (fixedOne / (yTerm * grad - (p2.y * grad - p2.x)));
        grad *= scale;
    }

    const juce::Image::BitmapData data (image, 0, 0, area.getWidth(), area.getHeight(),
                                        juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < data.height; ++y)
    {
        auto* line = reinterpret_cast<juce::PixelARGB*> (data.getLinePointer (y));

        if (vertical)
        {
            const auto pixel = table[juce::jlimit (0, last, (y * scale - start) >> SCALE_BITS)];

            for (int x = 0; x < data.width; ++x)
                line[x] = pixel;

            continue;
        }

        const auto rowStart = horizontal ? start : juce::roundToInt ((y - yTerm) * grad);

        for (int x = 0; x < data.width; ++x)
            line[x] = table[juce::jlimit (0, last, (x * scale - rowStart) >> SCALE_BITS)];
    }
}

void LinearGradientFill::fillRoundedRectangle (juce::Graphics& g, const juce::ColourGradient& gradient,
                                               juce::Rectangle<float> bounds, float cornerRadius)
{
    auto& context = g.getInternalContext();
    const bool software = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&context) != nullptr;

    if (gradient.isRadial || ! software
        || std::abs (context.getPhysicalPixelScaleFactor() - 1.0f) > UNIT_SCALE_TOLERANCE
        || gradient.getNumColours() < 2)
    {
        g.setGradientFill (gradient);
        g.fillRoundedRectangle (bounds, cornerRadius);
        return;
    }

    const auto area = bounds.getSmallestIntegerContainer().getIntersection (g.getClipBounds());

    if (! area.isEmpty())
    {
        juce::Image scratch (juce::Image::ARGB, area.getWidth(), area.getHeight(), false, juce::SoftwareImageType());
        renderEntries (scratch, gradient, area);

        juce::Path outline;
        outline.addRoundedRectangle (bounds, cornerRadius);

        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (outline);
        g.setColour (juce::Colours::black); // an image is drawn at the fill's opacity
        g.drawImage (scratch, area.getX(), area.getY(), area.getWidth(), area.getHeight(), 0, 0, area.getWidth(),
                     area.getHeight());
    }

    g.setGradientFill (gradient);
}
