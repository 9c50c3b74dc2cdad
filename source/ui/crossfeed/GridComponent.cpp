#include "ui/crossfeed/GridComponent.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/AxisLabelPlacement.h"

#include <cmath>

namespace
{
constexpr float LABEL_FONT_HEIGHT = 12.0f;
constexpr float MAX_PLOT_RADIUS = 15.0f;
constexpr float PLOT_BORDER_WIDTH = 1.4f;
constexpr float ZERO_LINE_WIDTH = 2.0f;
constexpr int WARP_STRIP_WIDTH = 100;
constexpr int WARP_STRIP_HEIGHT = 20;
constexpr int WARP_STRIP_INSET = 5;
constexpr int WARP_STRIP_FROM_BOTTOM = 25;
constexpr double WARP_PER_WHEEL = 0.25;
constexpr float ZERO_VALUE_TOLERANCE = 0.0001f;

/** Which frequency labels stay when they crowd: the axis ends, then the decades, then the rest. */
int frequencyLabelRank (float hz)
{
    if (hz <= 20.0f || hz >= 20000.0f)
        return 0;

    const auto decade = std::log10 (hz);
    return std::abs (decade - std::round (decade)) < 1.0e-4f ? 1 : 2;
}
const char* const LOCK_TOOLTIP = "Lock Y-axis to prevent automatic resizing";

float plotRadius (juce::Rectangle<float> plot) noexcept
{
    return std::min (std::min (plot.getWidth(), plot.getHeight()) * 0.5f, MAX_PLOT_RADIUS);
}
} // namespace

GridComponent::GridComponent()
{
    addAndMakeVisible (lockButton);
    lockButton.setTooltip (LOCK_TOOLTIP);
    lockButton.getToggle().setTooltip (LOCK_TOOLTIP);
    lockButton.getToggle().onClick = [this] { lockToggled(); };

    warpSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    warpSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    warpSlider.setRange (-1.0, 1.0, 0.01);
    warpSlider.setValue (0.0, juce::dontSendNotification);
    warpSlider.setAlpha (0.0f);
    warpSlider.setInterceptsMouseClicks (false, false);
    warpSlider.addListener (this);
    addAndMakeVisible (warpSlider);
}

GridComponent::~GridComponent()
{
    warpSlider.removeListener (this);
    lockButton.getToggle().onClick = nullptr;
}

float GridComponent::frequencyToX (float hz) const noexcept
{
    return GridMapping::frequencyToX (hz, plotBounds, xMin, xMax, warpAmount);
}

float GridComponent::valueToY (float v) const noexcept
{
    return GridMapping::valueToY (v, plotBounds, yMin, yMax);
}

float GridComponent::chooseDbGridStep (float span, bool fine) const noexcept
{
    return GridMapping::chooseDbGridStep (span, fine, plotBounds.getHeight());
}

void GridComponent::setYAxisRange (float minimum, float maximum, bool fine)
{
    const auto r = GridMapping::snapRange (minimum, maximum, fine, plotBounds.getHeight(), unitLabel == "dB", yStep);
    if (! r.has_value())
        return;

    rangeTouched = true;
    const bool changed = r->minimum != yMin || r->maximum != yMax || r->step != yStep;
    yMin = r->minimum;
    yMax = r->maximum;
    yStep = r->step;

    if (changed)
        repaint();
}

void GridComponent::setInitialRange (float minimum, float maximum, float step)
{
    yMin = minimum;
    yMax = std::max (maximum, minimum + 1.0f);
    yStep = step;
    repaint();
}

void GridComponent::setAxisLocked (bool locked)
{
    lockButton.getToggle().setToggleState (locked, juce::dontSendNotification);
    lockToggled();
}

void GridComponent::lockToggled()
{
    yAxisLocked = lockButton.getToggle().getToggleState();
    if (! yAxisLocked)
        rangeTouched = false;
    lockButton.repaint();
}

juce::Rectangle<int> GridComponent::warpStripBounds() const noexcept
{
    return { int (axisWidth) - WARP_STRIP_INSET, getHeight() - WARP_STRIP_FROM_BOTTOM, WARP_STRIP_WIDTH,
             WARP_STRIP_HEIGHT };
}

bool GridComponent::inAxisColumn (juce::Point<int> p) const noexcept
{
    return float (p.x) <= axisWidth;
}

void GridComponent::setHoverAxis (bool hover)
{
    if (hover == hoverAxis)
        return;

    hoverAxis = hover;
    repaint (0, 0, std::min (int (axisWidth) + 2, getWidth()), getHeight());
}

void GridComponent::setHoverWarpStrip (bool hover)
{
    if (hover == hoverWarpStrip)
        return;

    hoverWarpStrip = hover;
    repaint (warpStripBounds().expanded (2));
}

void GridComponent::mouseMove (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    const bool strip = warpStripBounds().contains (p);
    setHoverAxis (inAxisColumn (p));
    setHoverWarpStrip (strip);
    setMouseCursor (strip
                        ? juce::MouseCursor::LeftRightResizeCursor
                        : (inAxisColumn (p) ? juce::MouseCursor::UpDownResizeCursor : juce::MouseCursor::NormalCursor));
}

void GridComponent::mouseExit (const juce::MouseEvent&)
{
    if (dragging)
    {
        setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        return;
    }

    setHoverAxis (false);
    setHoverWarpStrip (false);
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void GridComponent::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    if (! inAxisColumn (p) || warpStripBounds().contains (p))
        return;

    dragging = true;
    dragStartY = float (p.y);
    dragStartMin = yMin;
    dragStartMax = yMax;
    hoverAxis = true;
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    repaint();
}

void GridComponent::applyAdjustedRange (const std::optional<GridMapping::ValueRange>& range)
{
    if (range.has_value())
    {
        const bool changed = range->minimum != yMin || range->maximum != yMax || range->step != yStep;
        rangeTouched = true;
        yMin = range->minimum;
        yMax = range->maximum;
        yStep = range->step;
        if (changed)
            repaint();
    }

    rangeTouched = true;
    autoLock();
}

void GridComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    const float delta = float (e.getPosition().y) - dragStartY;
    applyAdjustedRange (GridMapping::panRange (dragStartMin, dragStartMax, delta, plotBounds.getHeight()));
}

void GridComponent::mouseUp (const juce::MouseEvent& e)
{
    dragging = false;
    const auto p = e.getPosition();

    if (inAxisColumn (p) && ! warpStripBounds().contains (p))
    {
        hoverAxis = true;
        setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    }
    else
    {
        hoverAxis = false;
        setMouseCursor (juce::MouseCursor::NormalCursor);
    }

    repaint();
}

void GridComponent::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const auto p = e.getPosition();

    if (warpStripBounds().contains (p))
    {
        const double value = juce::jlimit (-1.0, 1.0, warpSlider.getValue() - WARP_PER_WHEEL * double (wheel.deltaY));
        warpSlider.setValue (value, juce::sendNotificationAsync);
        return;
    }

    if (inAxisColumn (p))
    {
        applyAdjustedRange (GridMapping::zoomRange (yMin, yMax, wheel.deltaY, plotBounds.getHeight()));
        repaint();
        return;
    }

    Component::mouseWheelMove (e, wheel);
}

void GridComponent::autoLock()
{
    if (autoLockOnAdjust && ! yAxisLocked)
    {
        yAxisLocked = true;
        lockButton.getToggle().setToggleState (true, juce::dontSendNotification);
        lockButton.repaint();
    }
}

void GridComponent::sliderValueChanged (juce::Slider* slider)
{
    if (slider != &warpSlider)
        return;

    const auto value = float (warpSlider.getValue());
    if (value != warpAmount)
    {
        warpAmount = value;
        repaint();
        if (auto* parent = getParentComponent())
            parent->repaint();
    }
}

void GridComponent::resized()
{
    plotBounds = GridMapping::plotBounds (float (getWidth()), float (getHeight()), axisWidth, topMargin, rightMargin,
                                          bottomMargin);

    if (unitLabel == "dB" && plotBounds.getHeight() > 0.0f)
    {
        const float step = chooseDbGridStep (yMax - yMin, false);
        if (step != yStep)
        {
            yStep = step;
            yMin = std::floor (yMin / step) * step;
            yMax = std::ceil (yMax / step) * step;
            repaint();
        }
    }

    lockButton.setBounds (lockButtonBounds.getWidth() > 0 && lockButtonBounds.getHeight() > 0
                              ? lockButtonBounds
                              : juce::Rectangle<int> (3, 4, 18, 18));
    lockButton.setVisible (true);
    warpSlider.setBounds (int (axisWidth) - WARP_STRIP_INSET, getHeight() - WARP_STRIP_FROM_BOTTOM, WARP_STRIP_WIDTH,
                          WARP_STRIP_HEIGHT);
}

void GridComponent::drawGrid (juce::Graphics& g)
{
    using namespace TemplateConstantsV2;
    const auto plot = plotBounds;

    g.setColour (Graph::GRID_LINE.withAlpha (juce::uint8 (128)));
    if (plot.getHeight() > 0.0f)
        for (const float f : gridFrequencies)
            if (f >= xMin && f <= xMax)
                g.fillRect (float (int (frequencyToX (f))), plot.getY(), 1.0f, plot.getHeight());

    // The lines are counted, not accumulated: at large magnitudes adding the step changes nothing.
    const int lines = GridMapping::valueLineCount (yMin, yMax, yStep);
    for (int k = 0; k < lines; ++k)
    {
        const float v = yMin + float (k) * yStep;
        const float y = valueToY (v);
        if (y >= plot.getY() && y <= plot.getBottom() && ! (std::abs (v) < ZERO_VALUE_TOLERANCE && unitLabel == "dB"))
            g.fillRect (plot.getX(), float (int (y)), plot.getWidth(), 1.0f);
    }

    if (yMin <= 0.0f && 0.0f <= yMax)
    {
        const float y0 = valueToY (0.0f) + 0.5f;
        juce::Path zero;
        zero.startNewSubPath (plot.getX(), y0);
        zero.lineTo (plot.getRight(), y0);
        g.setColour (Graph::ZERO_LINE);
        g.strokePath (zero, juce::PathStrokeType (ZERO_LINE_WIDTH));
    }
}

std::vector<GridComponent::FrequencyLabel> GridComponent::frequencyLabels() const
{
    const auto font = AppFont::plain (LABEL_FONT_HEIGHT);
    const int textHeight = (int) std::ceil (font.getHeight());
    std::vector<FrequencyLabel> all;
    std::vector<AxisLabelPlacement::Candidate> candidates;

    for (const float f : gridFrequencies)
    {
        if (f < xMin || f > xMax)
            continue;

        FrequencyLabel label { GridMapping::frequencyLabel (f),
                               { int (frequencyToX (f) - 20.0f), int (plotBounds.getBottom() + 5.0f), 40, 20 } };
        const auto textWidth = (int) std::ceil (font.getStringWidthFloat (label.text));
        candidates.push_back (
            { AxisLabelPlacement::inkOf (label.box, textWidth, textHeight, juce::Justification::centred)
                  .getIntersection (label.box),
              frequencyLabelRank (f) });
        all.push_back (std::move (label));
    }

    const auto kept = AxisLabelPlacement::choose (candidates, {});
    std::vector<FrequencyLabel> shown;
    for (size_t i = 0; i < all.size(); ++i)
        if (kept[i])
            shown.push_back (all[i]);

    return shown;
}

void GridComponent::paint (juce::Graphics& g)
{
    using namespace TemplateConstantsV2;
    const auto plot = plotBounds;
    const float r = plotRadius (plot);
    const bool plotShown = showPlotBackground && plot.getWidth() > 1.0f && plot.getHeight() > 1.0f;

    if (plotShown)
    {
        juce::ColourGradient background (Graph::PLOT_BACKGROUND.withAlpha (juce::uint8 (87)), plot.getCentreX(),
                                         plot.getY(), Graph::PLOT_BACKGROUND.withAlpha (juce::uint8 (46)),
                                         plot.getCentreX(), plot.getBottom(), false);
        background.addColour (0.42, Graph::LEFT_CHANNEL.withAlpha (juce::uint8 (20)));
        g.setGradientFill (background);
        g.fillRoundedRectangle (plot, r);

        juce::ColourGradient glow (Graph::LEFT_CHANNEL.withAlpha (juce::uint8 (18)), plot.getCentreX(), plot.getY(),
                                   Graph::LEFT_CHANNEL.withAlpha (juce::uint8 (0)), plot.getCentreX(),
                                   plot.getY() + plot.getHeight() * 0.36f, false);
        g.setGradientFill (glow);
        g.fillRoundedRectangle (plot, r);

        juce::Graphics::ScopedSaveState clip (g);
        juce::Path rounded;
        rounded.addRoundedRectangle (plot, r);
        g.reduceClipRegion (rounded);
        drawGrid (g);
    }
    else
    {
        drawGrid (g);
    }

    const auto labelColour = labelColourOverride.value_or (Graph::AXIS_LABEL.withAlpha (juce::uint8 (204)));
    g.setColour (labelColour);
    g.setFont (AppFont::plain (LABEL_FONT_HEIGHT));

    for (const auto& label : frequencyLabels())
        g.drawText (label.text, label.box, juce::Justification::centred, true);

    const int lines = GridMapping::valueLineCount (yMin, yMax, yStep);
    for (int k = 0; k < lines; ++k)
    {
        const float v = yMin + float (k) * yStep;
        const float y = valueToY (v);
        if (y >= plot.getY() && y <= plot.getBottom())
            g.drawText (GridMapping::valueLabel (v, yStep, unitLabel), 2, int (y - 10.0f), 40, 20,
                        juce::Justification::centredRight, false);
    }

    if (hoverAxis)
    {
        g.setColour (Graph::HOVER_HIGHLIGHT.withAlpha (juce::uint8 (8)));
        g.fillRect (0.0f, 0.0f, axisWidth, float (getHeight()));
        g.setColour (Graph::HOVER_BORDER.withAlpha (juce::uint8 (38)));
        g.drawLine (axisWidth, 0.0f, axisWidth, float (getHeight()), 0.5f);
    }

    if (hoverWarpStrip)
    {
        g.setColour (Graph::HOVER_HIGHLIGHT.withAlpha (juce::uint8 (5)));
        g.fillRoundedRectangle (warpStripBounds().toFloat(), 2.0f);
    }

    if (plotShown)
    {
        juce::ColourGradient border (RoundedPanel::BORDER_GRADIENT_1, plot.getX(), plot.getY(),
                                     RoundedPanel::BORDER_GRADIENT_4, plot.getRight(), plot.getBottom(), false);
        border.addColour (0.08, RoundedPanel::BORDER_GRADIENT_2);
        border.addColour (0.87, RoundedPanel::BORDER_GRADIENT_3);
        g.setGradientFill (border);
        g.drawRoundedRectangle (plot.getX() + 0.5f, plot.getY() + 0.5f, std::max (plot.getWidth() - 1.0f, 0.0f),
                                std::max (plot.getHeight() - 1.0f, 0.0f), r, PLOT_BORDER_WIDTH);
    }
}
