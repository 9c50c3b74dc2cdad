/*
 * Steps and draws a level meter for one or two channels: a light level bar, an average bar over
 * it, a held peak number and an optional readout. refresh calls advance, which reads the sources,
 * moves the smoothed layers and compares the result with what was last shown, so that only changed
 * areas are repainted. paint reads no source; it draws the state the last step left. The geometry,
 * colour and text helpers serve both paths, which have to agree: a difference between them would
 * leave stale pixels or paint outside the area marked as changed.
 */
#include "ui/meters/CompositeMeter.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"

#include <cmath>

namespace Gui
{
namespace
{
constexpr std::uint8_t LIGHT_GRADIENT_ALPHA = 0xBF;
// With the light alpha 191 the two fills leave 64 × 25 = 1600 uncovered; adding 127 before
// dividing by 255 rounds to the nearest, giving 6, so the combined alpha is 249.
constexpr std::uint8_t STRONG_GRADIENT_ALPHA = 0xE6;
// The average bar is the light gradient with the strong one over it. Both have the same colours,
// so one fill at the combined opacity, 1 − (1 − light)(1 − strong), paints the same pixels at half
// the cost.
constexpr std::uint8_t DOUBLE_FILL_ALPHA =
    (std::uint8_t) (255 - ((255 - LIGHT_GRADIENT_ALPHA) * (255 - STRONG_GRADIENT_ALPHA) + 127) / 255);
constexpr std::uint8_t HELD_NUMBER_ALPHA = 0xE6;
// Upper limit of the held number's box in a horizontal meter; a narrower meter uses its whole
// width.
constexpr int HORIZONTAL_NUMBER_WIDTH = 80;
constexpr int VERTICAL_NUMBER_LIFT = 4;
// The held number takes over the decaying peak on every fifth step and stands still in between,
// which keeps it readable.
constexpr int HELD_PEAK_STEPS = 5;
// Device pixels a change of a bar or a number repaints beyond its shape, for the anti-aliasing.
constexpr int BAR_MARGIN = 1;
// Wider than the bar margin, since glyphs can reach a little beyond the bounding box computed for
// them.
constexpr int TEXT_MARGIN = 2;

// Replaces infinities of either sign as well as NaN, so a source that reports minus infinity for
// silence lands on the fallback.
float finiteOr (float value, float fallback) noexcept
{
    return std::isfinite (value) ? value : fallback;
}
} // namespace

// The channel states receive the parameter minDbToUse rather than the member minDb, so their start
// does not depend on the order in which the members are declared.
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
    // Neither the meter nor its children take clicks; they go to whatever lies beneath.
    setInterceptsMouseClicks (false, false);
}

CompositeMeter::~CompositeMeter() = default;

void CompositeMeter::paint (juce::Graphics& g)
{
    // Looked up once and shared by both channels. Without an origin, paintMeterLayer fills the
    // bars directly instead of using the pictures.
    const auto device =
        drawsThroughPictures ? DeviceImageBlit::findDeviceOrigin (g) : std::optional<DeviceImageBlit::DeviceOrigin>();

    paintChannel (g, device, 0, leftMeterArea, leftReadoutArea);

    if (meterMode == Mode::twoChannel)
        paintChannel (g, device, 1, rightMeterArea, rightReadoutArea);
}

// Layer 0 is the level, layer 1 the average and layer 2 drives only the held number. The drawing
// order matters: the average covers the level, and the number has to come after both to stay
// legible.
void CompositeMeter::paintChannel (juce::Graphics& g, const std::optional<DeviceImageBlit::DeviceOrigin>& device,
                                   int index, juce::Rectangle<int> meterArea, juce::Rectangle<int> readoutArea)
{
    if (meterArea.getWidth() <= 0 || meterArea.getHeight() <= 0)
        return;

    auto& state = channel (index);
    auto& pictures = barPictures[(size_t) index];
    const auto& texts = shown.channels[(size_t) index];

    paintMeterLayer (g, device, pictures[0], state.layers[0], meterArea, false);
    paintMeterLayer (g, device, pictures[1], state.layers[1], meterArea, true);

    const auto& held = state.layers[2];
    // Has to equal the box computed in advanceChannel: paintText uses the glyphs already laid out
    // only while the boxes match.
    const auto heldBox = horizontal ? meterArea.withWidth (juce::jmin (meterArea.getWidth(), HORIZONTAL_NUMBER_WIDTH))
                                    : meterArea.translated (0, -VERTICAL_NUMBER_LIFT);

    // The number disappears together with the bar its own layer would have, that is when the level
    // is at or below minDb.
    if (! barGeometry (meterArea, held.displayLevel, minDb, maxDb, horizontal, gainReductionMode).bar.isEmpty())
    {
        const auto role = heldNumberColour (held.displayLevel, held.heldPeak, gainReductionMode, noPositiveHighlight);
        auto colour = colourOf (role);
        // Only the primary colour is dimmed. withAlpha replaces the alpha, so applying it to a
        // hidden role would override the alpha that role came with.
        if (role == TextColour::primary)
            colour = colour.withAlpha (HELD_NUMBER_ALPHA);

        if (! colour.isTransparent())
        {
            g.setFont (numberFont);
            g.setColour (colour);
            paintText (g, texts.held, held.heldPeak, true, heldBox.toFloat(),
                       horizontal ? juce::Justification::centredLeft : juce::Justification::centredBottom);
        }
    }

    if (! showReadout || readoutArea.getWidth() <= 0 || readoutArea.getHeight() <= 0)
        return;

    // The value comes from the last step, so the number drawn is the one whose area was marked as
    // changed.
    const auto readoutColourNow = colourOf (readoutColour (state.lastReadout, noPositiveHighlight));
    if (readoutColourNow.isTransparent())
        return;

    g.setFont (numberFont);
    g.setColour (readoutColourNow);
    paintText (g, texts.readout, state.lastReadout, false, readoutArea.toFloat(), juce::Justification::centredBottom);
}

void CompositeMeter::paintMeterLayer (juce::Graphics& g, const std::optional<DeviceImageBlit::DeviceOrigin>& device,
                                      MeterBarPicture& picture, const MeterLayerState& layer, juce::Rectangle<int> area,
                                      bool doubleFill)
{
    const auto geometry = barGeometry (area, layer.displayLevel, minDb, maxDb, horizontal, gainReductionMode);
    // Written as a negated comparison so that a NaN also counts as silent. advanceChannel uses the
    // same test when it records the bar shown.
    if (geometry.bar.isEmpty() || ! (layer.displayLevel > SILENCE_THRESHOLD_DB))
        return;

    const auto gradient = makeGradient (geometry, doubleFill ? DOUBLE_FILL_ALPHA : LIGHT_GRADIENT_ALPHA);

    // A step usually marks only a strip of a bar or a number, so bars outside the clip are
    // skipped; the extra pixel covers their anti-aliased edge.
    if (! g.clipRegionIntersects (geometry.bar.getSmallestIntegerContainer().expanded (1)))
        return;

    if (device.has_value())
    {
        // The far end is the one that moves with the level. Gain reduction grows the other way, so
        // its far end is opposite.
        const auto farEnd = horizontal
                                ? (gainReductionMode ? MeterBarPicture::FarEnd::left : MeterBarPicture::FarEnd::right)
                                : (gainReductionMode ? MeterBarPicture::FarEnd::bottom : MeterBarPicture::FarEnd::top);

        // When the picture cannot do the drawing, control falls through to the direct fill below,
        // which needs no picture.
        if (picture.draw (g, *device, geometry.inner, geometry.bar, gradient, BAR_CORNER, farEnd))
            return;
    }

    g.setGradientFill (gradient);
    g.fillRoundedRectangle (geometry.bar, BAR_CORNER);
}

void CompositeMeter::paintText (juce::Graphics& g, const ShownText& shownText, float value, bool heldNumber,
                                juce::Rectangle<float> box, juce::Justification justification) const
{
    // The glyphs laid out by the last step when they are still the ones to draw; JUCE's text
    // drawing otherwise (the reference drawing, or a paint between a resize and the next step).
    // The state changes only in a step, which lays the text out again: the glyphs are current
    // unless the box moved since.
    if (drawsThroughPictures && shownText.box == box && shownText.justification == justification
        && ! shownText.pixels.isEmpty())
    {
        if (g.clipRegionIntersects (shownText.pixels))
            shownText.glyphs.draw (g);
        // Leaves even when the clip misses the number: the glyphs are current, so there is nothing
        // for the fallback to add.
        return;
    }

    g.drawText (heldNumber ? heldNumberText (value) : readoutText (value), box, justification, false);
}

//==============================================================================
void CompositeMeter::refresh (int steps)
{
    const auto changed = advance (steps);

    for (const auto& area : changed)
        repaint (area);
}

// Affects rising levels only; falls keep their release smoothing. In stepLayer it also lets the
// held number rise without waiting for its turn.
void CompositeMeter::setRisesAtOnce (bool shouldRiseAtOnce) noexcept
{
    for (auto* state : { &leftChannel, &rightChannel })
        for (auto& layer : state->layers)
            layer.risesAtOnce = shouldRiseAtOnce;
}

// Moves the meter on by the given number of steps and returns the areas to repaint, without
// repainting them itself. The list is empty when nothing visible changed.
juce::RectangleList<int> CompositeMeter::advance (int steps)
{
    juce::RectangleList<int> changed;

    advanceChannel (leftChannel, shown.channels[0], leftMeterArea, leftReadoutArea, steps, changed);

    // In the other mode the right channel's sources are not called and its layers stand still.
    if (meterMode == Mode::twoChannel)
        advanceChannel (rightChannel, shown.channels[1], rightMeterArea, rightReadoutArea, steps, changed);

    const std::array<juce::Rectangle<int>, 4> areas { leftMeterArea, rightMeterArea, leftReadoutArea,
                                                      rightReadoutArea };
    const std::array<juce::Colour, 3> gradientColours { TemplateConstantsV2::Meter::GRADIENT_PURPLE,
                                                        TemplateConstantsV2::Meter::GRADIENT_MID,
                                                        TemplateConstantsV2::Meter::GRADIENT_PINK };

    // The per-channel comparison sees bar rectangles and numbers, not gradient colours or moved
    // areas. Any such change, and the first call, therefore replaces the list with the whole
    // component.
    if (! shown.valid || shown.bounds != getLocalBounds() || shown.areas != areas
        || shown.gradientColours != gradientColours)
    {
        shown.valid = true;
        shown.bounds = getLocalBounds();
        shown.areas = areas;
        shown.gradientColours = gradientColours;
        changed = juce::RectangleList<int> (getLocalBounds());
    }

    // The margins around bars and numbers can reach past the component's edge; neighbouring
    // rectangles are then merged to save repaints.
    changed.clipTo (getLocalBounds());
    changed.consolidate();
    return changed;
}

void CompositeMeter::advanceChannel (ChannelState& state, ShownChannel& shownChannel, juce::Rectangle<int> meterArea,
                                     juce::Rectangle<int> readoutArea, int steps, juce::RectangleList<int>& changed)
{
    // A channel without an area is not stepped, so its levels stay frozen until it is laid out.
    if (meterArea.getWidth() <= 0 || meterArea.getHeight() <= 0)
        return;

    const auto& sources = state.sources;
    // A missing source reads as the bottom of the scale, so its bar sinks there smoothly. Each
    // source is called once, and all steps of this call move towards that one value.
    const auto level = sources.levelSource ? sources.levelSource() : minDb;
    const auto average = sources.averageSource ? sources.averageSource() : minDb;

    for (int step = 0; step < steps; ++step)
    {
        stepLayer (state.layers[0], level, minDb);
        stepLayer (state.layers[1], average, minDb);
        stepLayer (state.layers[2], level, minDb);
    }

    for (size_t i = 0; i < 2; ++i)
    {
        const auto& layer = state.layers[i];
        auto bar = barGeometry (meterArea, layer.displayLevel, minDb, maxDb, horizontal, gainReductionMode).bar;
        if (! (layer.displayLevel > SILENCE_THRESHOLD_DB))
            bar = {};

        // Comparing rectangles instead of levels means that movement beyond the ends of the scale,
        // where the bar is clamped, costs no repaint.
        if (bar != shownChannel.bars[i])
        {
            // The old bar is needed here, so the area is added before the record is overwritten.
            changed.add (changedBarArea (shownChannel.bars[i], bar));
            shownChannel.bars[i] = bar;
        }
    }

    const auto& held = state.layers[2];
    const auto role = heldNumberColour (held.displayLevel, held.heldPeak, gainReductionMode, noPositiveHighlight);
    auto colour = colourOf (role);
    if (role == TextColour::primary)
        colour = colour.withAlpha (HELD_NUMBER_ALPHA);

    const bool heldShows =
        ! barGeometry (meterArea, held.displayLevel, minDb, maxDb, horizontal, gainReductionMode).bar.isEmpty();
    const auto heldBox = horizontal ? meterArea.withWidth (juce::jmin (meterArea.getWidth(), HORIZONTAL_NUMBER_WIDTH))
                                    : meterArea.translated (0, -VERTICAL_NUMBER_LIFT);
    // The text is built again only when the held peak changes. The negated equality makes a NaN on
    // either side count as a change.
    if (! (held.heldPeak == shownChannel.heldTextPeak))
    {
        shownChannel.heldTextPeak = held.heldPeak;
        shownChannel.heldText = heldNumberText (held.heldPeak);
    }
    updateText (shownChannel.held, heldShows, shownChannel.heldText, heldBox.toFloat(),
                horizontal ? juce::Justification::centredLeft : juce::Justification::centredBottom, colour, changed);

    if (! showReadout || readoutArea.getWidth() <= 0 || readoutArea.getHeight() <= 0)
        return;

    const float value = sources.readoutSource ? finiteOr (sources.readoutSource(), -100.0f) : -100.0f;
    // Kept for paintChannel, which must draw this value and not a newer one.
    state.lastReadout = value;

    const auto readoutRole = readoutColour (value, noPositiveHighlight);
    // Passed as visible in all cases; a transparent colour makes updateText treat it as hidden.
    updateText (shownChannel.readout, true, readoutText (value), readoutArea.toFloat(),
                juce::Justification::centredBottom, colourOf (readoutRole), changed);
}

// Brings the record of one number up to date and adds the areas to repaint. A new colour alone
// keeps the glyphs; a new text, box or justification lays them out again, even while the number is
// hidden.
void CompositeMeter::updateText (ShownText& shownText, bool visible, const juce::String& text,
                                 juce::Rectangle<float> box, juce::Justification justification, juce::Colour colour,
                                 juce::RectangleList<int>& changed) const
{
    // A number in a transparent colour draws nothing, whatever its text.
    visible = visible && ! colour.isTransparent();

    // Empty pixels mark a number that has not been laid out yet.
    const bool laidOut = shownText.text == text && shownText.box == box && shownText.justification == justification
                         && ! shownText.pixels.isEmpty();
    // The colour of a hidden number is ignored, as it has no effect on the screen.
    const bool same = visible == shownText.visible && laidOut && (! visible || colour == shownText.colour);

    if (same)
        return;

    // Must come before the new layout overwrites pixels, or remains of the old number would stay
    // on the screen.
    if (shownText.visible)
        changed.add (shownText.pixels);

    shownText.visible = visible;
    shownText.colour = colour;

    if (! laidOut)
    {
        shownText.text = text;
        shownText.box = box;
        shownText.justification = justification;
        // Adding a line appends to the arrangement, so the old glyphs have to go first.
        shownText.glyphs.clear();
        // As Graphics::drawText lays out a line.
        shownText.glyphs.addCurtailedLineOfText (numberFont, text, 0.0f, 0.0f, box.getWidth(), false);
        shownText.glyphs.justifyGlyphs (0, shownText.glyphs.getNumGlyphs(), box.getX(), box.getY(), box.getWidth(),
                                        box.getHeight(), justification);
        // Takes in all glyphs, white space included, and limits the result to the surroundings of
        // the box.
        shownText.pixels = shownText.glyphs.getBoundingBox (0, -1, true)
                               .getSmallestIntegerContainer()
                               .expanded (TEXT_MARGIN)
                               .getIntersection (box.getSmallestIntegerContainer().expanded (TEXT_MARGIN));
        // Empty pixels would read as not laid out and force a new layout at every step, so the box
        // stands in.
        if (shownText.pixels.isEmpty())
            shownText.pixels = box.getSmallestIntegerContainer();
    }

    if (shownText.visible)
        changed.add (shownText.pixels);
}

// Relies on both bars lying in the same meter area; when the area moves, advance repaints
// everything anyway.
juce::Rectangle<int> CompositeMeter::changedBarArea (juce::Rectangle<float> before,
                                                     juce::Rectangle<float> after) const noexcept
{
    // A bar that appears or disappears has no shared part, so the whole of it is repainted.
    if (before.isEmpty() || after.isEmpty())
        return before.getUnion (after).getSmallestIntegerContainer().expanded (BAR_MARGIN);

    // Both bars start at the same end; only the part from a corner before the shorter one's far
    // end up to the longer one's far end differs.
    const auto all = before.getUnion (after);
    // The shorter bar's rounded end becomes straight sides in the longer one, so the strip has to
    // include that corner. For a vertical bar with its bottom at 100 whose top moves from 60 to
    // 40, the strip runs from 40 to 60 + keep.
    const auto keep = BAR_CORNER + (float) BAR_MARGIN;
    juce::Rectangle<float> part = all;

    if (horizontal)
    {
        const auto shorter = before.getWidth() < after.getWidth() ? before : after;
        if (gainReductionMode)
            part = all.withRight (juce::jmin (all.getRight(), shorter.getX() + keep));
        else
            part = all.withLeft (juce::jmax (all.getX(), shorter.getRight() - keep));
    }
    else
    {
        const auto shorter = before.getHeight() < after.getHeight() ? before : after;
        if (gainReductionMode)
            part = all.withTop (juce::jmax (all.getY(), shorter.getBottom() - keep));
        else
            part = all.withBottom (juce::jmin (all.getBottom(), shorter.getY() + keep));
    }

    return part.getSmallestIntegerContainer().expanded (BAR_MARGIN);
}

// The gradient spans the whole inner area, not the bar. A growing bar thus uncovers further
// colours while those already visible stay in place, which is what allows changedBarArea to
// repaint only the end.
juce::ColourGradient CompositeMeter::makeGradient (const BarGeometry& geometry, std::uint8_t alpha) const
{
    const auto& inner = geometry.inner;
    juce::Point<float> origin, far;

    if (horizontal)
    {
        // The first colour sits at the end the bar grows from, which gain reduction swaps.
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
    // The smoothing feeds on its own last result, so a single NaN would otherwise stay in the
    // layer for good.
    target = finiteOr (target, minDbToUse);
    layer.displayLevel = finiteOr (layer.displayLevel, minDbToUse);
    layer.peakLevel = finiteOr (layer.peakLevel, minDbToUse);
    layer.heldPeak = finiteOr (layer.heldPeak, minDbToUse);

    const bool rises = target > layer.displayLevel;
    const auto coefficient = (float) (rises ? layer.attackCoefficient : layer.releaseCoefficient);

    if (rises && layer.risesAtOnce)
        layer.displayLevel = target;
    else
        layer.displayLevel += coefficient * (target - layer.displayLevel);

    // The peak jumps up with the level but sinks towards the current level, not towards the bottom
    // of the scale.
    if (layer.displayLevel > layer.peakLevel)
        layer.peakLevel = layer.displayLevel;
    else
        layer.peakLevel += (float) layer.peakDecayCoefficient * (layer.displayLevel - layer.peakLevel);

    // The counter runs from 0 to 4, and the fifth step copies the peak, whether it is higher or
    // lower than the number held.
    if (layer.paintCounter >= HELD_PEAK_STEPS - 1)
    {
        layer.paintCounter = 0;
        layer.heldPeak = layer.peakLevel;
    }
    else
    {
        ++layer.paintCounter;
    }

    // The counter is left alone, so only rises come early; a fall still waits for the fifth step.
    if (layer.risesAtOnce && layer.peakLevel > layer.heldPeak)
        layer.heldPeak = layer.peakLevel;
}

// Maps a level to a bar. On a scale from -60 to 0, a level of -15 in an area 200 pixels long gives
// 0.75 × 200 = 150 pixels. The length is taken from the full area but capped at the inner one, so
// a shorter inner area is filled before the level reaches maxDb.
CompositeMeter::BarGeometry CompositeMeter::barGeometry (juce::Rectangle<int> area, float level, float minDbToUse,
                                                         float maxDbToUse, bool isHorizontal,
                                                         bool isGainReduction) noexcept
{
    BarGeometry geometry;
    // A tiny area gives an inner size of zero instead of a negative one.
    auto inner = juce::Rectangle<float> ((float) (area.getX() + AREA_INSET), (float) (area.getY() + AREA_INSET),
                                         (float) juce::jmax (area.getWidth() - 2 * AREA_INSET, 0),
                                         (float) juce::jmax (area.getHeight() - 2 * AREA_INSET, 0));

    // Gain reduction starts a fraction of the length away from the edge, which shortens the inner
    // area at the origin end.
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
    // An empty or reversed scale gives no bar, which also avoids a division by zero.
    const float length =
        juce::jmin (juce::jmax (span > 0.0f ? (value - minDbToUse) / span * fullLength : 0.0f, 0.0f), innerLength);

    // The bar stays empty here, and callers take that as nothing to draw; inner is already filled
    // in.
    if (length <= 0.0f || thickness <= 0.0f)
        return geometry;

    // Each case holds the origin edge fixed and moves the opposite one.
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

    // Rounds to whole decibels with halves away from zero: -2.5 gives -3. Going through an integer
    // means -0.4 gives 0 without a minus sign.
    return juce::String ((juce::int64) std::lround (value));
}

CompositeMeter::TextColour CompositeMeter::readoutColour (float value, bool noPositiveHighlightToUse) noexcept
{
    // With noPositiveHighlightToUse set, only values above zero are shown: 2 appears, while 0 and
    // -3 do not.
    if (! std::isfinite (value) || value <= SILENCE_THRESHOLD_DB || (value <= 0.0f && noPositiveHighlightToUse))
        return TextColour::transparent;

    return TextColour::primary;
}

juce::String CompositeMeter::heldNumberText (float heldPeak)
{
    const double shown = std::round ((double) heldPeak * 10.0) / 10.0;
    // A small negative value such as -0.04 rounds to negative zero, which equals 0.0 and is
    // replaced by it, so the text is 0.0 without a minus sign.
    return juce::String (shown == 0.0 ? 0.0 : shown, 1);
}

CompositeMeter::TextColour CompositeMeter::heldNumberColour (float displayLevel, float heldPeak,
                                                             bool gainReductionModeToUse,
                                                             bool noPositiveHighlightToUse) noexcept
{
    // A NaN never counts as above a threshold: the comparisons are written so that it falls through.
    if (! (displayLevel > SILENCE_THRESHOLD_DB) || (gainReductionModeToUse && ! (heldPeak > 0.0f)))
        return TextColour::hidden;

    // Tested after the hidden case, so a high held peak does not bring back a number whose level
    // has fallen silent.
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
        // Leaves the switch for the return below, which also covers a value outside the
        // enumeration.
        case TextColour::primary: break;
    }
    return TemplateConstantsV2::Text::PRIMARY;
}
} // namespace Gui
