/*
 * Draws a slider back to front as track, fill and thumb, with the colours dimmed together when the
 * slider is disabled. Two properties on the slider choose between a fill from the left end and one
 * that grows either way from a marked centre, so one skin instance can serve both kinds and keeps
 * no state between calls.
 */
#include "ui/graphs/stereo/PolarPerspectiveSliderLookAndFeel.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/WidgetColours.h"

namespace
{
constexpr float DISABLED_ALPHA = 0.34f;
constexpr float TRACK_HEIGHT = 3.0f;
constexpr float CENTRE_MARK_WIDTH = 1.5f;
constexpr float CENTRE_MARK_HEIGHT = 12.0f;
constexpr float THUMB_OUTER = 12.0f;
constexpr float THUMB_INNER = 10.0f;

// One disabled ancestor is enough to dim the slider, even if its own flag is still on.
bool enabledWithParents (const juce::Component& c)
{
    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
        if (! p->isEnabled())
            return false;
    return true;
}
} // namespace

void PolarPerspectiveSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                                          float sliderPos, float, float, juce::Slider::SliderStyle,
                                                          juce::Slider& slider)
{
    using namespace TemplateConstantsV2::AdaptTimeline;
    const auto k = enabledWithParents (slider) ? 1.0f : DISABLED_ALPHA;
    const auto colour = [k] (juce::Colour c) { return WidgetColours::withAlphaScaled (c, k); };

    const auto left = (float) x;
    const auto w = (float) width;
    const auto cy = (float) y + (float) height / 2.0f;
    const auto trackTop = cy - 0.5f * TRACK_HEIGHT;

    g.setColour (colour (CONTROL_SLIDER_TRACK));
    g.fillRoundedRectangle (left, trackTop, w, TRACK_HEIGHT, 0.5f * TRACK_HEIGHT);

    const auto minimum = slider.getMinimum();
    const auto maximum = slider.getMaximum();
    const bool centred = (bool) slider.getProperties().getWithDefault ("centeredFill", false);

    // An empty range would divide by zero below, so it takes the plain left fill even when a
    // centre is requested.
    if (centred && maximum > minimum)
    {
        const auto centreValue = (double) slider.getProperties().getWithDefault ("centerValue", minimum);
        // The centre as a fraction of the range: 0 within -180 to 180 gives 0.5, which puts the
        // mark at left + 50 on a track 100 pixels wide. A centre outside the range is held at the
        // nearer end.
        const auto t = (float) juce::jlimit (0.0, 1.0, (centreValue - minimum) / (maximum - minimum));
        const auto cx = left + t * w;
        const auto pos = juce::jlimit (left, left + w, sliderPos);

        g.setColour (colour (CONTROL_SLIDER_CENTER_LINE));
        g.fillRect (cx - 0.5f * CENTRE_MARK_WIDTH, cy - 0.5f * CENTRE_MARK_HEIGHT, CENTRE_MARK_WIDTH,
                    CENTRE_MARK_HEIGHT);

        // Exactly at the centre there is nothing to fill and only the mark shows.
        if (pos != cx)
        {
            g.setColour (colour (pos >= cx ? CONTROL_SLIDER_FILL : CONTROL_SLIDER_NEGATIVE));
            g.fillRoundedRectangle (juce::jmin (pos, cx), trackTop, std::abs (pos - cx), TRACK_HEIGHT,
                                    0.5f * TRACK_HEIGHT);
        }
    }
    else
    {
        // Limited to between zero and the track width, so a thumb position beyond either end
        // cannot produce a negative or overlong fill.
        const auto fill = sliderPos < left ? 0.0f : juce::jmin (w, sliderPos - left);
        g.setColour (colour (CONTROL_SLIDER_FILL));
        g.fillRoundedRectangle (left, trackTop, fill, TRACK_HEIGHT, 0.5f * TRACK_HEIGHT);
    }

    // Drawn last to cover the end of the fill. The smaller inner disc leaves a ring of the outer
    // colour one pixel wide.
    g.setColour (colour (CONTROL_SLIDER_THUMB_OUTER));
    g.fillEllipse (sliderPos - 0.5f * THUMB_OUTER, cy - 0.5f * THUMB_OUTER, THUMB_OUTER, THUMB_OUTER);
    g.setColour (colour (CONTROL_SLIDER_THUMB_INNER));
    g.fillEllipse (sliderPos - 0.5f * THUMB_INNER, cy - 0.5f * THUMB_INNER, THUMB_INNER, THUMB_INNER);
}
