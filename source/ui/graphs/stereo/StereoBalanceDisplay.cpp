/*
 * Draws the balance line, its centre tick and the L / R labels through the layer pictures, then
 * the dot on top. The geometry is in shares of the width, and dotX() is the one mapping from
 * balance to position, used by both paint() and dotArea(). placeLabels() likewise serves both the
 * painting and the reported label boxes, so the two agree.
 */
#include "ui/graphs/stereo/StereoBalanceDisplay.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/AxisLabelPlacement.h"

namespace SharedMetering
{
namespace
{
constexpr float MARGIN_SHARE = 0.05f;
constexpr float LINE_SHARE = 0.9f;
constexpr float CENTRE_TICK = 5.0f;
constexpr float BALANCE_LABEL_FONT_HEIGHT = 12.0f;
constexpr float BALANCE_DOT_SIZE = 8.0f;
// At a width of 200 this is 0.09 px off centre.
constexpr float HIDDEN_BELOW = 0.001f;
constexpr int LABEL_BOX_WIDTH = 20;
constexpr int LABEL_BOX_HEIGHT = 12;
} // namespace

StereoBalanceDisplay::StereoBalanceDisplay()
    : StereoReadout (200, 30)
{
}

float StereoBalanceDisplay::dotX (float width, float balance) noexcept
{
    return MARGIN_SHARE * width + 0.5f * LINE_SHARE * width + 0.5f * LINE_SHARE * width * balance;
}

juce::Rectangle<int> StereoBalanceDisplay::dotArea (float balance) const noexcept
{
    // Must stay the same test as in paint(). The empty rectangle adds nothing to the union that
    // ReadoutDotValue::take() repaints, so a dot that appears or vanishes repaints just its
    // visible place.
    if (std::abs (balance) <= HIDDEN_BELOW)
        return {};

    // At 200 x 30 and a balance of 0.5 the centre is (145, 15), the dot covers 141, 11, 8 x 8, and
    // the result is 140, 10, 10 x 10.
    const auto mid = 0.5f * (float) getHeight();
    // A pixel around it for the anti-aliased edge.
    return juce::Rectangle<float> (dotX ((float) getWidth(), balance) - 0.5f * BALANCE_DOT_SIZE,
                                   mid - 0.5f * BALANCE_DOT_SIZE, BALANCE_DOT_SIZE, BALANCE_DOT_SIZE)
        .getSmallestIntegerContainer()
        .expanded (1);
}

// At 200 x 30 the boxes start 17 px down, L at x = 10 and R at x = 170, so R ends with the line at
// 190. The boxes themselves would overlap below a width of about 44.
std::vector<StereoBalanceDisplay::LineLabel> StereoBalanceDisplay::placeLabels (int width, int height)
{
    const auto font = AppFont::plain (BALANCE_LABEL_FONT_HEIGHT);
    const auto w = (float) width;
    const auto x0 = MARGIN_SHARE * w;
    const auto x1 = x0 + LINE_SHARE * w;
    const auto top = (int) (0.5f * (float) height + 2.0f);
    const int textHeight = (int) std::ceil (font.getHeight());

    std::vector<LineLabel> labels {
        { "L", { (int) x0, top, LABEL_BOX_WIDTH, LABEL_BOX_HEIGHT }, juce::Justification::centredLeft, {} },
        { "R",
          { (int) (x1 - (float) LABEL_BOX_WIDTH), top, LABEL_BOX_WIDTH, LABEL_BOX_HEIGHT },
          juce::Justification::centredRight,
          {} },
    };

    std::vector<AxisLabelPlacement::Candidate> candidates;
    for (auto& label : labels)
    {
        // The text is cut to its box, and the box to the readout.
        label.ink = AxisLabelPlacement::inkOf (label.box, (int) std::ceil (font.getStringWidthFloat (label.text)),
                                               textHeight, label.justification)
                        .getIntersection (label.box)
                        .getIntersection ({ width, height });
        candidates.push_back ({ label.ink, 0 });
    }

    const auto kept = AxisLabelPlacement::choose (candidates, {});
    return keptLabels (labels, kept);
}

std::vector<juce::Rectangle<int>> StereoBalanceDisplay::getPaintedLabelBoxes() const
{
    return inksOf (placeLabels (getWidth(), getHeight()));
}

void StereoBalanceDisplay::paint (juce::Graphics& g)
{
    if (getParentComponent() == nullptr)
        return;

    using namespace TemplateConstantsV2;
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto x0 = MARGIN_SHARE * w;
    const auto x1 = x0 + LINE_SHARE * w;
    const auto cx = x0 + 0.5f * LINE_SHARE * w;
    const auto mid = 0.5f * h;

    const auto font = AppFont::plain (BALANCE_LABEL_FONT_HEIGHT);
    const ReadoutLayerPictures::Look look { font };
    // The line and the tick cross at the centre, so each is a layer of its own and the crossing
    // blends as two strokes. Everything the callbacks capture follows from the size or the font,
    // both part of the cache key. Capturing the font by reference works because draw() calls the
    // layers before it returns and doesn't keep them.
    layerPictures.draw (g, getLocalBounds().getBottomRight(), look,
                        { [=] (juce::Graphics& layer)
                          {
                              layer.setColour (WindowMeter::BALANCE_GRID);
                              layer.drawLine (x0, mid, x1, mid, 1.0f);
                          },
                          [=] (juce::Graphics& layer)
                          {
                              layer.setColour (WindowMeter::BALANCE_GRID);
                              layer.drawLine (cx, mid - CENTRE_TICK, cx, mid + CENTRE_TICK, 1.0f);
                          },
                          [this, &font] (juce::Graphics& layer)
                          {
                              layer.setColour (WindowMeter::POLARITY_LABEL);
                              layer.setFont (font);
                              for (const auto& label : placeLabels (getWidth(), getHeight()))
                                  layer.drawText (label.text, label.box, label.justification, true);
                          } });

    // The drawn value, not the smoothed one, places the dot. Its size and position here must match
    // dotArea(), or a repaint of that area would leave part of an old dot behind.
    const auto balance = getDrawnValue();
    if (std::abs (balance) > HIDDEN_BELOW)
    {
        g.setColour (WindowMeter::BALANCE_INDICATOR);
        g.fillEllipse (dotX (w, balance) - 0.5f * BALANCE_DOT_SIZE, mid - 0.5f * BALANCE_DOT_SIZE, BALANCE_DOT_SIZE,
                       BALANCE_DOT_SIZE);
    }
}
} // namespace SharedMetering
