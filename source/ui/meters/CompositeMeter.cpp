#include "ui/meters/CompositeMeter.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"

#include <cmath>

namespace Gui
{
namespace
{
constexpr std::uint8_t LIGHT_GRADIENT_ALPHA = 0xBF;
constexpr std::uint8_t STRONG_GRADIENT_ALPHA = 0xE6;
// The average bar is the light gradient with the strong one over it. Both have the same colours,
// so one fill at the combined opacity, 1 − (1 − light)(1 − strong), paints the same pixels at half
// the cost.
constexpr std::uint8_t DOUBLE_FILL_ALPHA =
    (std::uint8_t) (255 - ((255 - LIGHT_GRADIENT_ALPHA) * (255 - STRONG_GRADIENT_ALPHA) + 127) / 255);
constexpr std::uint8_t HELD_NUMBER_ALPHA = 0xE6;
constexpr int HORIZONTAL_NUMBER_WIDTH = 80;
constexpr int VERTICAL_NUMBER_LIFT = 4;
constexpr int HELD_PEAK_STEPS = 5;

float finiteOr (float value, float fallback) noexcept
{
    return std::isfinite (value) ? value : fallback;
}
} // namespace

CompositeMeter::CompositeMeter (Mode mode, ChannelSources left, ChannelSources right, bool showReadoutToUse,
                                bool gainReductionModeToUse, bool noPositiveHighlightToUse, float minDbToUse,
                                float maxDbToUse, bool horizontalToUse)
    : meterMode (mode)
    , leftChannel (std::move (left), minDbToUse)
    , rightChannel (std::move (right), minDbToUse)
    , showReadout (showReadoutToUse)
    , gainReductionMode (gainReductionModeToUse)
    , noPositiveHighlight (noPositiveHighlightToUse)
    , minDb (minDbToUse)
    , maxDb (maxDbToUse)
    , horizontal (horizontalToUse)
    , numberFont (AppFont::plain (NUMBER_FONT_HEIGHT))
{
    setInterceptsMouseClicks (false, false);
}

CompositeMeter::~CompositeMeter() = default;

void CompositeMeter::paint (juce::Graphics& g)
{
    paintChannel (g, leftChannel, leftMeterArea, leftReadoutArea);

    if (meterMode == Mode::twoChannel)
        paintChannel (g, rightChannel, rightMeterArea, rightReadoutArea);
}

void CompositeMeter::paintChannel (juce::Graphics& g, ChannelState& channel, juce::Rectangle<int> meterArea,
                                   juce::Rectangle<int> readoutArea)
{
    if (meterArea.getWidth() <= 0 || meterArea.getHeight() <= 0)
        return;

    paintMeterLayer (g, channel.layers[0], channel.sources.levelSource, meterArea, false, false, false);
    paintMeterLayer (g, channel.layers[1], channel.sources.averageSource, meterArea, true, false, false);
    paintMeterLayer (g, channel.layers[2], channel.sources.levelSource, meterArea, false, true, true);

    if (! showReadout || readoutArea.getWidth() <= 0 || readoutArea.getHeight() <= 0)
        return;

    const float value = channel.sources.readoutSource ? finiteOr (channel.sources.readoutSource(), -100.0f) : -100.0f;
    channel.lastReadout = value;

    g.setFont (numberFont);
    g.setColour (colourOf (readoutColour (value, noPositiveHighlight)));
    g.drawText (readoutText (value), readoutArea, juce::Justification::centredBottom, false);
}

void CompositeMeter::paintMeterLayer (juce::Graphics& g, MeterLayerState& layer, const std::function<float()>& source,
                                      juce::Rectangle<int> area, bool doubleFill, bool noFill, bool drawNumber)
{
    stepLayer (layer, source ? source() : minDb, minDb);

    const auto geometry = barGeometry (area, layer.displayLevel, minDb, maxDb, horizontal, gainReductionMode);
    if (geometry.bar.isEmpty())
        return;

    if (layer.displayLevel > SILENCE_THRESHOLD_DB && ! noFill)
    {
        g.setGradientFill (makeGradient (geometry, doubleFill ? DOUBLE_FILL_ALPHA : LIGHT_GRADIENT_ALPHA));
        g.fillRoundedRectangle (geometry.bar, BAR_CORNER);
    }

    if (! drawNumber)
        return;

    const auto role = heldNumberColour (layer.displayLevel, layer.heldPeak, gainReductionMode, noPositiveHighlight);
    auto colour = colourOf (role);
    if (role == TextColour::primary)
        colour = colour.withAlpha (HELD_NUMBER_ALPHA);

    g.setFont (numberFont);
    g.setColour (colour);

    if (horizontal)
        g.drawText (heldNumberText (layer.heldPeak),
                    area.withWidth (juce::jmin (area.getWidth(), HORIZONTAL_NUMBER_WIDTH)),
                    juce::Justification::centredLeft, false);
    else
        g.drawText (heldNumberText (layer.heldPeak), area.translated (0, -VERTICAL_NUMBER_LIFT),
                    juce::Justification::centredBottom, false);
}

juce::ColourGradient CompositeMeter::makeGradient (const BarGeometry& geometry, std::uint8_t alpha) const
{
    const auto& inner = geometry.inner;
    juce::Point<float> origin, far;

    if (horizontal)
    {
        origin = gainReductionMode ? inner.getTopRight() : inner.getTopLeft();
        far = gainReductionMode ? inner.getTopLeft() : inner.getTopRight();
    }
    else
    {
        origin = gainReductionMode ? inner.getTopLeft() : inner.getBottomLeft();
        far = gainReductionMode ? inner.getBottomLeft() : inner.getTopLeft();
    }

    juce::ColourGradient gradient (TemplateConstantsV2::Meter::GRADIENT_PURPLE.withAlpha (alpha), origin,
                                   TemplateConstantsV2::Meter::GRADIENT_PINK.withAlpha (alpha), far, false);
    gradient.addColour (0.5, TemplateConstantsV2::Meter::GRADIENT_MID.withAlpha (alpha));
    return gradient;
}

//==============================================================================
void CompositeMeter::stepLayer (MeterLayerState& layer, float target, float minDbToUse) noexcept
{
    target = finiteOr (target, minDbToUse);
    layer.displayLevel = finiteOr (layer.displayLevel, minDbToUse);
    layer.peakLevel = finiteOr (layer.peakLevel, minDbToUse);
    layer.heldPeak = finiteOr (layer.heldPeak, minDbToUse);

    const auto coefficient = (float) (target > layer.displayLevel ? layer.attackCoefficient : layer.releaseCoefficient);
    layer.displayLevel += coefficient * (target - layer.displayLevel);

    if (layer.displayLevel > layer.peakLevel)
        layer.peakLevel = layer.displayLevel;
    else
        layer.peakLevel += (float) layer.peakDecayCoefficient * (layer.displayLevel - layer.peakLevel);

    if (layer.paintCounter >= HELD_PEAK_STEPS - 1)
    {
        layer.paintCounter = 0;
        layer.heldPeak = layer.peakLevel;
    }
    else
    {
        ++layer.paintCounter;
    }
}

CompositeMeter::BarGeometry CompositeMeter::barGeometry (juce::Rectangle<int> area, float level, float minDbToUse,
                                                         float maxDbToUse, bool isHorizontal,
                                                         bool isGainReduction) noexcept
{
    BarGeometry geometry;
    auto inner = juce::Rectangle<float> ((float) (area.getX() + AREA_INSET), (float) (area.getY() + AREA_INSET),
                                         (float) juce::jmax (area.getWidth() - 2 * AREA_INSET, 0),
                                         (float) juce::jmax (area.getHeight() - 2 * AREA_INSET, 0));

    if (isGainReduction)
    {
        if (isHorizontal)
            inner.removeFromRight (REDUCTION_ORIGIN_GAP * inner.getWidth());
        else
            inner.removeFromTop (REDUCTION_ORIGIN_GAP * inner.getHeight());
    }

    geometry.inner = inner;

    const float value = juce::jlimit (minDbToUse, maxDbToUse, finiteOr (level, minDbToUse));
    const float fullLength = (float) (isHorizontal ? area.getWidth() : area.getHeight());
    const float innerLength = isHorizontal ? inner.getWidth() : inner.getHeight();
    const float thickness = isHorizontal ? inner.getHeight() : inner.getWidth();
    const float span = maxDbToUse - minDbToUse;
    const float length =
        juce::jmin (juce::jmax (span > 0.0f ? (value - minDbToUse) / span * fullLength : 0.0f, 0.0f), innerLength);

    if (length <= 0.0f || thickness <= 0.0f)
        return geometry;

    if (isHorizontal)
        geometry.bar = isGainReduction ? inner.withLeft (inner.getRight() - length) : inner.withWidth (length);
    else
        geometry.bar = isGainReduction ? inner.withHeight (length) : inner.withTop (inner.getBottom() - length);

    return geometry;
}

juce::String CompositeMeter::readoutText (float value)
{
    if (! std::isfinite (value) || value <= SILENCE_THRESHOLD_DB)
        return "-inf";

    return juce::String ((juce::int64) std::lround (value));
}

CompositeMeter::TextColour CompositeMeter::readoutColour (float value, bool noPositiveHighlightToUse) noexcept
{
    if (! std::isfinite (value) || value <= SILENCE_THRESHOLD_DB || (value <= 0.0f && noPositiveHighlightToUse))
        return TextColour::transparent;

    return TextColour::primary;
}

juce::String CompositeMeter::heldNumberText (float heldPeak)
{
    const double shown = std::round ((double) heldPeak * 10.0) / 10.0;
    return juce::String (shown == 0.0 ? 0.0 : shown, 1);
}

CompositeMeter::TextColour CompositeMeter::heldNumberColour (float displayLevel, float heldPeak,
                                                             bool gainReductionModeToUse,
                                                             bool noPositiveHighlightToUse) noexcept
{
    // A NaN never counts as above a threshold: the comparisons are written so that it falls through.
    if (! (displayLevel > SILENCE_THRESHOLD_DB) || (gainReductionModeToUse && ! (heldPeak > 0.0f)))
        return TextColour::hidden;

    if (! noPositiveHighlightToUse && heldPeak > POSITIVE_THRESHOLD_DB)
        return TextColour::positive;

    return TextColour::primary;
}

juce::Colour CompositeMeter::colourOf (TextColour role)
{
    switch (role)
    {
        case TextColour::hidden: return TemplateConstantsV2::Meter::TEXT_HIDDEN;
        case TextColour::transparent: return TemplateConstantsV2::Button::TRANSPARENT_BG;
        case TextColour::positive: return TemplateConstantsV2::Meter::TEXT_POSITIVE;
        case TextColour::primary: break;
    }
    return TemplateConstantsV2::Text::PRIMARY;
}
} // namespace Gui
