/*
 * Shows input, output and gain reduction levels scrolling over a dB axis, with buttons, a toolbar
 * and peak callouts. A timer tick drains the ring source into the model, moves the window to the
 * newest point and requests a repaint; paint() then reads the model back, laying traces and
 * callouts over a cached picture of the card and axis. User actions change the model first and
 * then refresh the toolbar or repaint. Pausing, the power button and disabling the analysis each
 * stop the drain at a different point of the tick.
 */
#include "ui/graphs/stereo/WaveformComponent.h"

#include "services/PostToMessageThread.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/stereo/StereoPlotColours.h"
#include "ui/graphs/stereo/WaveformLayout.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/AxisLabelPlacement.h"
#include "ui/widgets/WidgetColours.h"

#include <cmath>

namespace
{
constexpr int DRAIN_TICK_MS = 4;
// In timer intervals: 10 of 4 ms check the mouse about every 40 ms.
constexpr int HOVER_POLL_TICKS = 10;
constexpr float WAVEFORM_LABEL_FONT_HEIGHT = 12.0f;
constexpr float CALLOUT_FONT_HEIGHT = 12.0f;
constexpr float CARD_RADIUS = 15.0f;
constexpr float WAVEFORM_BORDER_WIDTH = 1.4f;
constexpr float EDGE_FADE_PX = 18.0f;
constexpr float HIDDEN_CALLOUT_DB = -900.0f;
/** The axis label's box: left edge, width and height, centred on its grid line. */
constexpr int AXIS_LABEL_X = 10;
constexpr int AXIS_LABEL_WIDTH = 50;
constexpr int AXIS_LABEL_HEIGHT = 20;
/** Room kept between two axis labels, one above the other. */
constexpr int AXIS_LABEL_GAP_PX = 1;

// Which labels stay longest on a crowded axis: 0 dB and the floor, then every 8 dB, every 4 dB,
// and last the 2 dB steps (the +2 dB at the top among them).
int axisLabelRank (int db, bool isFloor)
{
    if (db == 0 || isFloor)
        return 0;
    if (db > 0)
        return 3;
    // Grid levels count in steps of 2 dB, so -8 gives step 4 and rank 1, -4 gives step 2 and rank
    // 2, and -6 gives step 3 and rank 3. A lower rank is kept longer.
    const auto step = -db / 2;
    return step % 4 == 0 ? 1 : (step % 2 == 0 ? 2 : 3);
}

using StereoPlotColours::atByte;

juce::ColourGradient borderGradient (float x1, float y1, float x2, float y2)
{
    using namespace TemplateConstantsV2::RoundedPanel;
    juce::ColourGradient gradient (BORDER_GRADIENT_1, x1, y1, BORDER_GRADIENT_4, x2, y2, false);
    gradient.addColour (0.08, BORDER_GRADIENT_2);
    gradient.addColour (0.87, BORDER_GRADIENT_3);
    return gradient;
}

// Clips to the plot rectangle's rounded shape.
void reduceClipToRoundedBounds (juce::Graphics& g, juce::Rectangle<float> plot)
{
    juce::Path rounded;
    // The radius is capped at half the shorter side, so the corners of a small plot do not run
    // into each other.
    rounded.addRoundedRectangle (plot, juce::jmin (CARD_RADIUS, 0.5f * juce::jmin (plot.getWidth(), plot.getHeight())));
    g.reduceClipRegion (rounded);
}

juce::uint8 opacityByte (float a)
{
    return alphaByte (a, WidgetColours::ALPHA_ROUNDING);
}

/** How one trace is drawn: the base its area runs to, the area's vertical gradient (from its top
    colour at topY down to its bottom colour at the plot's bottom) and its line. */
struct TraceLook
{
    // The plot's bottom for the level traces, but the 0 dB line for gain reduction, whose area
    // hangs from that line.
    float base;
    juce::Colour fillTop;
    float fillTopY;
    juce::Colour fillBottom;
    juce::Colour line;
    float thickness;
};

/** A trace of `ys.size()` columns across the plot as JUCE's paths: the area between the line and
    the base, then the line, mitred with flat ends. */
void drawTraceAsPaths (juce::Graphics& g, juce::Rectangle<float> plot, const std::vector<float>& ys,
                       const TraceLook& look)
{
    // Needs at least one column. The width is divided by the number of columns and not by the gaps
    // between them, so the line ends one step short of the right edge: 500 columns over 500 units
    // put the last one at offset 499.
    const auto step = plot.getWidth() / (float) ys.size();
    juce::Path line, area;
    line.startNewSubPath (plot.getX(), ys[0]);
    area.startNewSubPath (plot.getX(), look.base);
    area.lineTo (plot.getX(), ys[0]);
    for (size_t i = 1; i < ys.size(); ++i)
    {
        const auto x = plot.getX() + step * (float) i;
        line.lineTo (x, ys[i]);
        area.lineTo (x, ys[i]);
    }
    // Drops to the base at the last column's own x, so the closing edge runs back along the base
    // and the area ends where the line does.
    area.lineTo (plot.getX() + step * (float) (ys.size() - 1), look.base);
    area.closeSubPath();

    g.setGradientFill (
        juce::ColourGradient (look.fillTop, 0.0f, look.fillTopY, look.fillBottom, 0.0f, plot.getBottom(), false));
    g.fillPath (area);
    g.setColour (look.line);
    g.strokePath (line,
                  juce::PathStrokeType (look.thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
} // namespace

WaveformComponent::WaveformComponent()
{
    LocaleManager::getInstance().addLocaleListener (this);
    setLookAndFeel (&lookAndFeel);

    for (auto* toggle : { &inputButton, &outputButton, &gainReductionButton })
    {
        toggle->setFontSize (12.0f);
        addAndMakeVisible (*toggle);
    }

    // These texts stand until localeChanged() finds a translation to put in their place.
    inputButton.setStateTexts ("IN", "IN");
    outputButton.setStateTexts ("OUT", "OUT");
    gainReductionButton.setStateTexts ("GR", "GR");

    powerButton.addListener (this); // its own default icon is the power symbol
    addAndMakeVisible (powerButton);

    // The slider is invisible and takes no clicks: it holds the range value. The wheel over the
    // axis zone writes it, and sliderValueChanged() carries the change into the model.
    rangeSlider.setSliderStyle (juce::Slider::LinearVertical);
    rangeSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    rangeSlider.setRange (0.0, 9.0, 0.01);
    // Set silently and before the listener is added, so this initial value does not reach the
    // model through sliderValueChanged().
    rangeSlider.setValue (2.0, juce::dontSendNotification);
    rangeSlider.setAlpha (0.0f);
    rangeSlider.setInterceptsMouseClicks (false, false);
    rangeSlider.addListener (this);
    addAndMakeVisible (rangeSlider);

    axisZone.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    axisZone.onWheel = [this] (const juce::MouseWheelDetails& wheel) { wheelMoved (wheel); };
    // The hover state is compared first, so a repeated report of the same state costs no repaint.
    axisZone.onHover = [this] (bool hovered)
    {
        if (hovered != axisHovered)
        {
            axisHovered = hovered;
            repaint();
        }
    };
    addAndMakeVisible (axisZone);

    // The toolbar keeps no state of the model: its callbacks change the model first, and
    // refreshToolbar() then reads back whether it is paused and can step forward.
    toolbar.onPauseToggled = [this] (bool shouldPause)
    {
        model.setPaused (shouldPause);
        refreshToolbar();
    };
    toolbar.onStepBack = [this]
    {
        model.stepBack();
        refreshToolbar();
    };
    toolbar.onStepForward = [this]
    {
        model.stepForward();
        refreshToolbar();
    };
    toolbar.onZoomIn = [this]
    {
        model.zoomIn();
        refreshToolbar();
    };
    toolbar.onZoomOut = [this]
    {
        model.zoomOut();
        refreshToolbar();
    };
    toolbar.onReset = [this] { resetWaveformData(); };
    toolbar.setPaused (false);
    toolbar.setForwardEnabled (false);
    addAndMakeVisible (toolbar);

    // Ticks may arrive before the view has a parent or while its analysis is off; timerCallback()
    // returns early in both cases.
    startTimer (DRAIN_TICK_MS);
}

WaveformComponent::~WaveformComponent()
{
    LocaleManager::getInstance().removeLocaleListener (this);
    stopTimer();
    // The attachments are released while the buttons and the slider still exist, whatever order
    // the members are declared in.
    inputAttachment.reset();
    outputAttachment.reset();
    gainReductionAttachment.reset();
    powerAttachment.reset();
    rangeAttachment.reset();
    rangeSlider.removeListener (this);
    powerButton.removeListener (this);
    // The look-and-feel is a member of this component, so the pointer to it is cleared before that
    // member is destroyed.
    setLookAndFeel (nullptr);
}

//==============================================================================
void WaveformComponent::setAnalysisEnabled (bool shouldBeEnabled)
{
    // Stores the new state and fetches the old one in a single step; an unchanged value leaves the
    // timer and the cursor alone.
    if (analysisEnabled.exchange (shouldBeEnabled) == shouldBeEnabled)
        return;

    if (shouldBeEnabled)
    {
        // Moves this view's cursor up to the write index, so that what was written while the view
        // was off is skipped and not drained in one burst by the next tick.
        if (ringSource != nullptr)
            ringSource->setCursor (getRingCursor(), ringSource->getWriteIndex());

        model.restartPoint();
        startTimer (DRAIN_TICK_MS);
    }
    else
    {
        stopTimer();
    }
}

void WaveformComponent::timerCallback()
{
    if (getParentComponent() == nullptr || ! analysisEnabled.load())
        return;

    // Served at the display's blank, a callback stands for every interval since the last.
    const auto intervals = getTicksDue();

    // Counts intervals and not callbacks, so late callbacks do not slow the poll. The remainder is
    // kept: a count of 9 plus 4 intervals gives 13, which polls and leaves 3.
    hoverPollCounter += intervals;
    if (hoverPollCounter >= HOVER_POLL_TICKS)
    {
        hoverPollCounter %= HOVER_POLL_TICKS;
        // Passing true counts the children as well, so the toolbar does not fade out when the
        // pointer moves onto it or a button.
        const auto over = isMouseOverOrDragging (true);
        if (over != lastMouseOver)
        {
            lastMouseOver = over;
            toolbar.setTargetAlpha (over ? 1.0f : 0.0f);
        }
    }

    // Switched off, the view drains nothing and draws no traces, but is still repainted.
    if (! powerButton.getToggleState())
    {
        repaint();
        return;
    }

    // Paused, the tick returns before the drain and before followNewest(), which would pull the
    // window away from the place the user stepped to. The forward button is still updated, because
    // the scroll range has just been.
    if (model.isPaused())
    {
        model.updateScrollRange (true);
        toolbar.setForwardEnabled (model.canStepForward());
        updatePeakCallouts();
        repaint();
        return;
    }

    if (ringSource != nullptr)
    {
        // The number of intervals goes along so that the drain can account for callbacks that were
        // merged. The callouts are updated after it, from the points it has just added.
        model.drain (*ringSource, getRingCursor(), drainClock, intervals);
        updatePeakCallouts();
    }

    model.followNewest();
    // A live view already stands at the newest point, so there is nothing to step forward to.
    toolbar.setForwardEnabled (false);
    repaint();
}

void WaveformComponent::refreshToolbar()
{
    toolbar.setPaused (model.isPaused());
    toolbar.setForwardEnabled (model.canStepForward());
}

void WaveformComponent::resetWaveformData()
{
    // The work is posted and may run later than the call, so the parent is checked inside the
    // message: the view can have been taken out of its parent in between.
    postToMessageThread (this,
                         [] (WaveformComponent& self)
                         {
                             if (self.getParentComponent() == nullptr)
                                 return;

                             self.model.reset();
                             self.refreshToolbar();
                             self.repaint();
                         });
}

//==============================================================================
void WaveformComponent::sliderValueChanged (juce::Slider* slider)
{
    if (slider != &rangeSlider)
        return;

    model.setYRange ((float) rangeSlider.getValue());
    repaint();
}

void WaveformComponent::wheelMoved (const juce::MouseWheelDetails& wheel)
{
    // Starts from the slider's value, which setValue() changes at once, so quick wheel moves add
    // up even though the notification is asynchronous and may cover several of them. The limits
    // repeat the slider's own range.
    const auto y = WaveformViewModel::yRangeAfterWheel ((float) rangeSlider.getValue(), wheel.deltaY);
    rangeSlider.setValue (juce::jlimit (0.0, 9.0, (double) y), juce::sendNotificationAsync);
}

void WaveformComponent::localeChanged()
{
    // Without a parameter state there is no language to look up, so the English text is used.
    const auto text = [this] (const char* const* table, const char* english)
    {
        return parameterState != nullptr ? LocaleStrings::getLocalizedText (table, *parameterState)
                                         : juce::String (english);
    };

    const std::tuple<HorizontalButton*, juce::String> labels[] {
        { &inputButton, text (LocaleStrings::waveformcontainer_input_short, "IN") },
        { &outputButton, text (LocaleStrings::waveformcontainer_output_short, "OUT") },
        { &gainReductionButton, text (LocaleStrings::waveformcontainer_gain_reduction_short, "GR") },
    };

    // Buttons that already show the right text in both states are left alone.
    for (const auto& [button, label] : labels)
        if (button->getTextWhenOff() != label || button->getTextWhenOn() != label)
            button->setStateTexts (label, label);

    repaint();
}

void WaveformComponent::refreshThemeColours()
{
    for (auto* toggle : { &inputButton, &outputButton, &gainReductionButton })
        toggle->refreshThemeColours();

    powerButton.refreshThemeColours();
    toolbar.refreshThemeColours();
    repaint();
}

void WaveformComponent::resized()
{
    const auto layout = WaveformLayout::forSize (getWidth(), getHeight());
    axisZone.setBounds (layout.axisZone);
    // The order of the two toFront() calls matters: the toolbar is raised last and so lies above
    // the axis zone where they overlap. Passing false keeps either from taking the keyboard focus.
    axisZone.toFront (false);
    inputButton.setBounds (layout.inputButton);
    outputButton.setBounds (layout.outputButton);
    gainReductionButton.setBounds (layout.gainReductionButton);
    powerButton.setBounds (layout.powerButton);
    toolbar.setBounds (layout.toolbar);
    toolbar.toFront (false);
}

//==============================================================================
void WaveformComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // The card, plot background, labels, grid and frame change only with the size, the pixel
    // density, the floor and the palette: they are kept as one picture between frames.
    const auto key = PlotLayers<AxisSettings>::keyFor (g, w, h, { model.getDbFloor() });
    if (! layers.holds (key))
        rebuildLayers (key);

    layers.drawUnderlay (g, &borrowedCard);

    // The card has been drawn by now, so a view too small for a plot still shows its background.
    if (! WaveformLayout::hasPlot (w, h))
        return;

    // Drawn live and kept out of the cached picture, since the hover state is not part of its key.
    // The highlight covers the axis strip up to x 65, where the grid lines begin.
    if (axisHovered)
    {
        using namespace TemplateConstantsV2::Graph;
        g.setColour (atByte (HOVER_HIGHLIGHT, 8));
        g.fillRect (0.0f, 0.0f, 65.0f, h);
        g.setColour (atByte (HOVER_BORDER, 38));
        g.drawLine (65.0f, 0.0f, 65.0f, h, 0.5f);
    }

    paintTraces (g, w, h);
    paintCallouts (g, w, h);
}

void WaveformComponent::rebuildLayers (const PlotLayers<AxisSettings>::Key& key)
{
    const auto [w, h, scale, pixels] = key.geometry;
    juce::Image underlay (juce::Image::ARGB, pixels.x, pixels.y, true);
    {
        juce::Graphics g (underlay);
        // From here on the drawing uses the component's own units, and the transform brings it to
        // the picture's pixel density.
        g.addTransform (juce::AffineTransform::scale (scale));
        paintCard (g, w, h);
        if (WaveformLayout::hasPlot (w, h))
            paintAxis (g, w, h, key.settings.dbFloor);
    }

    layers.take (key, std::move (underlay));
}

void WaveformComponent::paintCard (juce::Graphics& g, float w, float h)
{
    using namespace TemplateConstantsV2::RoundedPanel;
    const auto radius = juce::jmin (CARD_RADIUS, 0.5f * juce::jmin (w, h));

    g.setGradientFill (juce::ColourGradient (BG_GRADIENT_1, 0.0f, 0.0f, BG_GRADIENT_2, w, h, false));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, radius);
    g.setGradientFill (borderGradient (0.0f, 0.0f, w, h));
    // Inset by half a unit on each side; the jmax keeps the size from turning negative in a view
    // under one unit wide or high.
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), radius,
                            WAVEFORM_BORDER_WIDTH);
}

void WaveformComponent::paintAxis (juce::Graphics& g, float w, float h, float floor)
{
    using namespace TemplateConstantsV2::Graph;
    const auto plot = WaveformLayout::plotArea (w, h);
    const auto radius = juce::jmin (CARD_RADIUS, 0.5f * juce::jmin (plot.getWidth(), plot.getHeight()));
    const auto levels = WaveformLayout::gridLevels (floor);
    const auto yOf = [&] (float db) { return WaveformLayout::levelToY (db, plot.getHeight(), floor); };

    g.setColour (atByte (PLOT_BACKGROUND, 102));
    g.fillRoundedRectangle (plot, radius);

    g.setColour (atByte (AXIS_LABEL, 204));
    g.setFont (AppFont::plain (WAVEFORM_LABEL_FONT_HEIGHT));
    for (const auto& label : placeAxisLabels (w, h, floor))
        g.drawText (label.text, label.box, juce::Justification::centredRight, true);

    {
        juce::Graphics::ScopedSaveState state (g);
        reduceClipToRoundedBounds (g, plot);
        g.setColour (atByte (GRID_LINE, 128));
        // The y is cut to a whole unit so that the bars start on one. The width leaves 65 on the
        // left and 10 on the right: a view 800 wide has its lines from 65 to 790.
        for (const auto d : levels)
            g.fillRect (65.0f, (float) (int) yOf ((float) d), w - 75.0f, 1.0f);
    }

    g.setGradientFill (borderGradient (plot.getX(), plot.getY(), plot.getRight(), plot.getBottom()));
    g.drawRoundedRectangle (65.5f, 40.5f, juce::jmax (0.0f, plot.getWidth() - 1.0f),
                            juce::jmax (0.0f, plot.getHeight() - 1.0f), radius, WAVEFORM_BORDER_WIDTH);
}

// Chooses the labels for both paintAxis() and getPaintedLabelBoxes(), so the boxes reported are
// those of the labels painted. Levels become candidates with a rank, and the placement decides
// which of them stay.
std::vector<WaveformComponent::AxisLabel> WaveformComponent::placeAxisLabels (float w, float h, float floorDb)
{
    const auto plot = WaveformLayout::plotArea (w, h);
    const auto levels = WaveformLayout::gridLevels (floorDb);
    const auto font = AppFont::plain (WAVEFORM_LABEL_FONT_HEIGHT);
    const auto textHeight = (int) std::ceil (font.getHeight());

    std::vector<AxisLabel> labels;
    std::vector<AxisLabelPlacement::Candidate> candidates;
    for (size_t i = 0; i < levels.size(); ++i)
    {
        const auto d = levels[i];
        // Centres the box on its level: a level at 140 gives a box from 130 to 150.
        const auto y = (int) WaveformLayout::levelToY ((float) d, plot.getHeight(), floorDb) - AXIS_LABEL_HEIGHT / 2;
        AxisLabel label { juce::String (d) + " dB", { AXIS_LABEL_X, y, AXIS_LABEL_WIDTH, AXIS_LABEL_HEIGHT }, {} };
        // The space the text itself takes within its box, cut to the box because drawText()
        // shortens a text that is too wide.
        label.ink = AxisLabelPlacement::inkOf (label.box, (int) std::ceil (font.getStringWidthFloat (label.text)),
                                               textHeight, juce::Justification::centredRight)
                        .getIntersection (label.box);
        // The last level is ranked as the floor, which relies on gridLevels() listing it at the
        // end.
        candidates.push_back ({ label.ink, axisLabelRank (d, i + 1 == levels.size()) });
        labels.push_back (std::move (label));
    }

    // The answer is matched to the labels by index, so the loop above has to add exactly one
    // candidate for each label, in the same order.
    const auto kept =
        AxisLabelPlacement::choose (candidates, {}, AxisLabelPlacement::DEFAULT_GAP_PX, AXIS_LABEL_GAP_PX);
    std::vector<AxisLabel> shown;
    for (size_t i = 0; i < labels.size(); ++i)
        if (kept[i])
            shown.push_back (labels[i]);
    return shown;
}

std::vector<juce::Rectangle<int>> WaveformComponent::getPaintedLabelBoxes() const
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    std::vector<juce::Rectangle<int>> boxes;
    // The same test as in rebuildLayers(): without a plot no axis is painted, and the list stays
    // empty.
    if (WaveformLayout::hasPlot (w, h))
        for (const auto& label : placeAxisLabels (w, h, model.getDbFloor()))
            boxes.push_back (label.ink);
    return boxes;
}

void WaveformComponent::paintTraces (juce::Graphics& g, float w, float h)
{
    using namespace TemplateConstantsV2::Graph;
    using Trace = WaveformViewModel::Trace;

    if (! powerButton.getToggleState())
        return;

    const auto counts = std::array { model.getPointCount (WaveformViewModel::inputTrace),
                                     model.getPointCount (WaveformViewModel::outputTrace),
                                     model.getPointCount (WaveformViewModel::gainReductionTrace) };
    // A line needs two points. When none of the traces has them, the 0 dB line and the edge fades
    // are left out too.
    if (std::all_of (counts.begin(), counts.end(), [] (int c) { return c < 2; }))
        return;

    const auto plot = WaveformLayout::plotArea (w, h);
    const auto pw = plot.getWidth();
    const auto ph = plot.getHeight();
    const auto floor = model.getDbFloor();
    const auto yOf = [&] (float db) { return WaveformLayout::levelToY (db, ph, floor); };
    const auto bottom = plot.getBottom();

    juce::Graphics::ScopedSaveState state (g);
    reduceClipToRoundedBounds (g, plot);

    // Kept above zero, so a context that reports no scale cannot hand the rasteriser a zero.
    const auto scale = juce::jmax (0.0001f, g.getInternalContext().getPhysicalPixelScaleFactor());

    // One trace: the window copied, reduced to a value per pixel column, then the area between
    // its line and the base, and the line itself. With the fast paths on they are composed in one
    // layer (one device column is one run of pixels) and blitted once for all traces; off, each
    // is drawn as JUCE's paths.
    const auto composed = traceRasteriser.begin (plot, scale);

    const auto addTrace = [&] (Trace trace, const TraceLook& look)
    {
        const auto m = model.copyVisibleWindow (trace, windowValues);
        if (m < 2)
            return;

        // At most one column per unit of width and no more columns than values: 3000 values on a
        // plot 735 wide become 735 columns, while 200 values stay 200 and are stretched across it.
        const auto columns = juce::jlimit (1, m, (int) pw);
        WaveformViewModel::reduceToColumns (windowValues.data(), m, columns,
                                            trace == WaveformViewModel::gainReductionTrace, columnValues);
        const auto b = (int) columnValues.size();

        // The window, column and y buffers are members reused from trace to trace and frame to
        // frame, which saves allocating them again. Their contents are valid only until the next
        // trace.
        columnYs.resize ((size_t) b);
        for (size_t i = 0; i < columnYs.size(); ++i)
            columnYs[i] = yOf (columnValues[i]);

        if (! composed)
        {
            drawTraceAsPaths (g, plot, columnYs, look);
            return;
        }

        traceRasteriser.fillArea (columnYs.data(), b, look.base, look.fillTop, look.fillTopY, look.fillBottom, bottom);
        traceRasteriser.strokeLine (columnYs.data(), b, look.thickness, look.line);
    };

    // The order of the three blocks is the stacking order: gain reduction at the back, then
    // output, then input on top.
    if (gainReductionButton.getToggleState())
    {
        const auto zero = yOf (0.0f);
        addTrace (WaveformViewModel::gainReductionTrace,
                  { zero, atByte (GR_COLOR, 102), zero, atByte (GR_COLOR, 3), atByte (GR_LINE, 204), 1.0f });

        // Cut to a whole unit exactly as the grid lines are, so it covers the grid's own 0 dB line
        // and does not sit beside it.
        const juce::Rectangle<float> zeroLine { 65.0f, (float) (int) zero, w - 75.0f, 1.0f };
        // With a composed layer the line has to go into that layer too. Drawn straight into the
        // context it would end up beneath the traces, because the layer is blitted later.
        if (composed)
        {
            traceRasteriser.fillRect (zeroLine, atByte (GR_LINE, 153));
        }
        else
        {
            g.setColour (atByte (GR_LINE, 153));
            g.fillRect (zeroLine);
        }
    }

    if (outputButton.getToggleState())
        addTrace (WaveformViewModel::outputTrace,
                  { bottom, atByte (OUTPUT_WAVEFORM, 178), plot.getY(), atByte (OUTPUT_WAVEFORM, 3),
                    atByte (OUTPUT_WAVEFORM_LINE, 230), 0.7f });

    if (inputButton.getToggleState())
        addTrace (WaveformViewModel::inputTrace,
                  { bottom, atByte (INPUT_WAVEFORM, 178), plot.getY(), atByte (INPUT_WAVEFORM_GRADIENT, 3),
                    atByte (INPUT_WAVEFORM, 230), 0.35f });

    // Blitted before the fades below, so that they cover the ends of the traces on this path as on
    // the other.
    if (composed)
        traceRasteriser.draw (g);

    // The limits keep w - 75 and h - 70 positive. Half the plot's width caps each fade so that the
    // two cannot overlap: a width of 80 gives 2.5 each, and from 111 on they have their full 18.
    if (w >= 80.0f && h >= 72.0f)
    {
        const auto fadeWidth = juce::jmin (EDGE_FADE_PX, 0.5f * (w - 75.0f));
        // The gradients run horizontally and depend on the width and the plot colour alone, so a
        // change of height does not rebuild them.
        if (! edgeFadeCache.valid || edgeFadeCache.width != w || edgeFadeCache.plotColour != PLOT_BACKGROUND)
        {
            edgeFadeCache.left = juce::ColourGradient (atByte (PLOT_BACKGROUND, 230), 65.0f, 0.0f,
                                                       atByte (PLOT_BACKGROUND, 0), 65.0f + fadeWidth, 0.0f, false);
            // Runs from the right edge inwards, so the background is strongest at the edge and
            // gone after fadeWidth, mirroring the left one.
            edgeFadeCache.right =
                juce::ColourGradient (atByte (PLOT_BACKGROUND, 230), w - 10.0f, 0.0f, atByte (PLOT_BACKGROUND, 0),
                                      w - 10.0f - fadeWidth, 0.0f, false);
            edgeFadeCache.width = w;
            edgeFadeCache.plotColour = PLOT_BACKGROUND;
            edgeFadeCache.valid = true;
        }

        g.setGradientFill (edgeFadeCache.left);
        g.fillRect (65.0f, 40.0f, fadeWidth, h - 70.0f);
        g.setGradientFill (edgeFadeCache.right);
        g.fillRect (w - 10.0f - fadeWidth, 40.0f, fadeWidth, h - 70.0f);
    }
}

void WaveformComponent::paintCallouts (juce::Graphics& g, float w, float h)
{
    using namespace TemplateConstantsV2;
    const auto plot = WaveformLayout::plotArea (w, h);
    const auto font = AppFont::plain (CALLOUT_FONT_HEIGHT);

    juce::Graphics::ScopedSaveState state (g);
    // Callouts near the border are cut off at the plot and do not spill over the axis labels or
    // the frame's surroundings.
    g.reduceClipRegion (plot.toNearestInt());
    g.setFont (font);

    for (const auto& callout : model.getPeakCallouts())
    {
        if (! callout.active || callout.valueDb < HIDDEN_CALLOUT_DB)
            continue;

        const auto place = WaveformLayout::placeCallout (callout.ageSeconds, callout.valueDb, w, h,
                                                         model.getVisibleSeconds(), model.getDbFloor());
        if (place.opacity <= 0.0f)
            continue;

        const auto alpha = opacityByte (place.opacity);
        const auto text = juce::String (callout.valueDb, 1) + " dB";
        const auto tw = (int) std::ceil (font.getStringWidthFloat (text));
        const auto th = (int) std::ceil (font.getHeight());
        const auto rx = (int) std::lround (place.x);
        const auto ry = (int) std::lround (place.y);

        g.setColour (Graph::INPUT_WAVEFORM.withAlpha (alpha));
        // The stem runs from the peak to 9 below its rounded y, one unit short of the box, which
        // begins at 10.
        g.drawLine (place.x, place.y, place.x, (float) ry + 9.0f, 1.0f);

        // Padded by 4 at the sides and 2 above and below, and centred on the peak: a text 40 wide
        // at x 300 gets a box 48 wide starting at 276.
        const juce::Rectangle<float> box ((float) (rx - (tw + 8) / 2), (float) ry + 10.0f, (float) (tw + 8),
                                          (float) (th + 4));
        const auto radius = juce::jmin (CARD_RADIUS, 0.5f * juce::jmin (box.getWidth(), box.getHeight()));
        // The background stays slightly more transparent than the text and border, and fades along
        // with them.
        g.setColour (Graph::WAVEFORM_OVERLAY_BG.withAlpha (opacityByte (0.85f * place.opacity)));
        g.fillRoundedRectangle (box, radius);
        g.setColour (Graph::WAVEFORM_OVERLAY_BORDER.withAlpha (alpha));
        g.drawRoundedRectangle (box, radius, WAVEFORM_BORDER_WIDTH);

        g.setColour (Text::PRIMARY.withAlpha (alpha));
        // Offset by the box's padding: 4 in from its left, and 12 below the peak, which is 2 below
        // the box's top.
        g.drawText (text, (int) box.getX() + 4, ry + 12, juce::jmax (0, tw), juce::jmax (0, th),
                    juce::Justification::centred, true);
    }
}
