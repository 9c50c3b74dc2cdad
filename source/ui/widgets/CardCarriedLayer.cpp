/*
 * Picks one of two blits for each paint: the view's own layer when the card lends nothing, else a
 * held composition that stays valid while its key of pictures, generation, offset and size
 * compares equal.
 */
#include "ui/widgets/CardCarriedLayer.h"

void CardCarriedLayer::draw (juce::Graphics& g, const juce::Image& layer, const DeviceImageBlit::Spans& spans,
                             const std::optional<DeviceImageBlit::Placement>& placement, float width, float height,
                             juce::Point<int> deviceSize)
{
    const auto lent = link.lentPicture (g);
    if (! lent.has_value())
    {
        if (layer.isValid())
            DeviceImageBlit::drawToView (g, layer, spans, placement, width, height);
        return;
    }

    const auto size = layer.isValid() ? layer.getBounds().getBottomRight() : deviceSize;
    if (size.x <= 0 || size.y <= 0)
        return;

    Key wanted { lent->picture, lent->generation, lent->offset, layer, size };
    // The validity test covers the first paint, before any key was stored.
    if (! composed.isValid() || wanted != key)
    {
        const auto over = layer.isValid() ? layer : juce::Image (juce::Image::ARGB, size.x, size.y, true);
        composed = lent->composeUnder (over);
        // The runs describe this composition's pixels, so they are rebuilt along with it.
        composedSpans = DeviceImageBlit::Spans::of (composed);
        key = std::move (wanted);
        ++compositions;
    }

    DeviceImageBlit::drawToView (g, composed, composedSpans, placement, width, height);
}
