/*
 * Draws a vertical correlation scale with +1 at the top, 0 in the middle and -1 at the bottom, and
 * a dot at the current value. The line, ticks and labels go through layerPictures, while the dot
 * is painted directly on top of them. Label placement depends on the height alone and is worked
 * out in one function, which serves both the painting and the query for the painted boxes.
 */
#include "ui/graphs/stereo/PolarityLineDisplay.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/AxisLabelPlacement.h"

namespace SharedMetering
{
namespace
{
// The ticks run from 2 to 8 and the dot from 1 to 9, so both are centred on this x.
constexpr float SCALE_X = 5.0f;
constexpr float SCALE_INSET = 2.0f;
constexpr float TICK_LEFT = 2.0f;
constexpr float TICK_RIGHT = 8.0f;
constexpr float POLARITY_LABEL_FONT_HEIGHT = 12.0f;
constexpr int LABEL_X = 15;
constexpr int LABEL_WIDTH = 30;
constexpr int LABEL_HEIGHT = 12;
/** Room kept between two labels of the scale, one above the other. */
constexpr int LABEL_GAP_PX = 1;
constexpr float POLARITY_DOT_SIZE = 8.0f;
} // namespace

PolarityLineDisplay::PolarityLineDisplay()
    : StereoReadout (40, 200)
{
}

float PolarityLineDisplay::dotY (float height, float correlation) noexcept
{
    // At height 200, +1 gives y = 2, 0 gives 100 and -1 gives 198, the same heights as the ticks.
    // The value is not limited here.
    return 0.5f * height - 0.5f * (height - 2.0f * SCALE_INSET) * correlation;
}

juce::Rectangle<int> PolarityLineDisplay::dotArea (float correlation) const noexcept
{
    const auto y = dotY ((float) getHeight(), correlation);
    // A pixel around it for the anti-aliased edge.
    return juce::Rectangle<float> (1.0f, y - 0.5f * POLARITY_DOT_SIZE, POLARITY_DOT_SIZE, POLARITY_DOT_SIZE)
        .getSmallestIntegerContainer()
        .expanded (1);
}

void PolarityLineDisplay::paintScaleLine (juce::Graphics& g) const
{
    const auto h = (float) getHeight();
    g.setColour (TemplateConstantsV2::WindowMeter::POLARITY_GRID);
    g.drawLine (SCALE_X, SCALE_INSET, SCALE_X, h - SCALE_INSET, 1.0f);
}

std::vector<PolarityLineDisplay::ScaleLabel> PolarityLineDisplay::placeLabels (int height)
{
    const auto font = AppFont::plain (POLARITY_LABEL_FONT_HEIGHT);
    const auto h = (float) height;
    const struct
    {
        const char* text;
        float tickY;
        int rank;
    } marks[] = { { "+1", SCALE_INSET, 0 }, { "0", 0.5f * h, 1 }, { "-1", h - SCALE_INSET, 0 } };

    std::vector<ScaleLabel> labels;
    std::vector<AxisLabelPlacement::Candidate> candidates;
    for (const auto& mark : marks)
    {
        // Where the glyphs lie in a box whose top is at 0: the box is moved so that they are
        // centred on the tick, as far as the readout's edges allow.
        juce::GlyphArrangement glyphs;
        // With the baseline at the font's ascent, the line's top is at 0, so the ink bounds below
        // are offsets from the box top.
        glyphs.addLineOfText (font, mark.text, (float) LABEL_X, font.getAscent());
        juce::Path outlines;
        glyphs.createPath (outlines);
        const auto ink = outlines.getBounds();
        const auto wantedTop = mark.tickY - 0.5f * ink.getHeight();
        // The +1 tick is at y = 2, so ink 9 high would want its top at -2.5 and is held at 0. If
        // the ink is taller than the readout, the top edge wins.
        const auto inkTop = juce::jmax (0.0f, juce::jmin (wantedTop, h - ink.getHeight()));
        // Rounding to whole pixels can push the ink over an edge again: a top of 188.8 becomes
        // 189, and ink reaching 11.2 below it ends at 200.2 in a height of 200. The two checks
        // below shift it back by a pixel, the bottom first.
        auto boxTop = juce::roundToInt (inkTop - ink.getY());
        if ((float) boxTop + ink.getBottom() > h)
            --boxTop;
        if ((float) boxTop + ink.getY() < 0.0f)
            ++boxTop;
        const auto box = juce::Rectangle<int> (LABEL_X, boxTop, LABEL_WIDTH, LABEL_HEIGHT);
        const auto inkBox = ink.translated (0.0f, (float) boxTop).getSmallestIntegerContainer();

        // The box is for drawing the text; the tighter ink box is what the labels are compared by,
        // so the blank space around the glyphs does not count.
        labels.push_back ({ mark.text, box, inkBox });
        candidates.push_back ({ height > 0 ? inkBox : juce::Rectangle<int>(), mark.rank });
    }

    const auto kept = AxisLabelPlacement::choose (candidates, {}, AxisLabelPlacement::DEFAULT_GAP_PX, LABEL_GAP_PX);
    return keptLabels (labels, kept);
}

std::vector<juce::Rectangle<int>> PolarityLineDisplay::getPaintedLabelBoxes() const
{
    // Runs the same placement as the painting, so the boxes match the labels drawn at this height.
    return inksOf (placeLabels (getHeight()));
}

void PolarityLineDisplay::paintTicksAndLabels (juce::Graphics& g, const juce::Font& font) const
{
    using namespace TemplateConstantsV2;
    const auto h = (float) getHeight();
    const auto mid = 0.5f * h;

    g.setColour (WindowMeter::POLARITY_GRID);
    // All three ticks are drawn, even where placeLabels has dropped a label for lack of room.
    for (const auto y : { SCALE_INSET, mid, h - SCALE_INSET })
        g.drawLine (TICK_LEFT, y, TICK_RIGHT, y, 1.0f);

    g.setColour (WindowMeter::POLARITY_LABEL);
    g.setFont (font);
    for (const auto& label : placeLabels (getHeight()))
        g.drawText (label.text, label.box, juce::Justification::left, false);
}

void PolarityLineDisplay::paint (juce::Graphics& g)
{
    if (getParentComponent() == nullptr)
        return;

    using namespace TemplateConstantsV2;
    const auto h = (float) getHeight();
    const auto font = AppFont::plain (POLARITY_LABEL_FONT_HEIGHT);
    const ReadoutLayerPictures::Look look { font };
    // The scale line is listed before the ticks and labels. Neither callback reads the
    // correlation, so only the dot below depends on it.
    layerPictures.draw (g, getLocalBounds().getBottomRight(), look,
                        { [this] (juce::Graphics& layer) { paintScaleLine (layer); },
                          [this, &font] (juce::Graphics& layer) { paintTicksAndLabels (layer, font); } });

    const auto y = dotY (h, getDrawnValue());
    g.setColour (WindowMeter::POLARITY_INDICATOR);
    g.fillEllipse (1.0f, y - 0.5f * POLARITY_DOT_SIZE, POLARITY_DOT_SIZE, POLARITY_DOT_SIZE);
}
} // namespace SharedMetering
