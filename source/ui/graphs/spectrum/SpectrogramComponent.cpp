/*
 * Runs the spectrogram view: its controls, its parameters and the refresh of its picture.
 * Parameter changes are posted to a pending store and applied on the message thread, where they
 * alter the history, the analyser or the settings that paint hands to the renderer. A timer tick
 * applies what is waiting and then repaints only the region the rows can reach. The controls feed
 * the same fields, and the level range is written to the history and the view settings together so
 * that storing and drawing agree.
 */
#include "ui/graphs/spectrum/SpectrogramComponent.h"

#include "services/PostToMessageThread.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/widgets/AppFont.h"

#include <cmath>
#include <limits>

namespace
{
namespace Palette = TemplateConstantsV2;

// The position in this array is the channel number given to the analyser, so the order here, in
// CHANNEL_TABLES and in channelButtons has to stay the same.
constexpr std::array<const char*, 5> CHANNEL_KEYS { "fft_stereo", "fft_left", "fft_right", "fft_mid", "fft_sides" };
constexpr std::array<const char* const*, 5> CHANNEL_TABLES { LocaleStrings::fft_stereo, LocaleStrings::fft_left,
                                                             LocaleStrings::fft_right, LocaleStrings::fft_mid,
                                                             LocaleStrings::fft_sides };
// Entry i is shown in the range picker under item id i + 1; the id is turned back into an index
// when a choice is made.
constexpr std::array<float, 5> RANGE_FLOORS_DB { -20.0f, -40.0f, -60.0f, -80.0f, -100.0f };

constexpr std::array<int, 14> HISTORY_FRAMES { 30, 45, 60, 75, 90, 120, 150, 180, 240, 300, 360, 420, 480, 540 };
constexpr std::array<int, 11> RENDERED_SLICES { 40, 60, 80, 100, 120, 160, 200, 240, 280, 320, 360 };
constexpr std::array<float, 16> FADE_OPACITIES { 0.05f, 0.1f,  0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.38f,
                                                 0.4f,  0.45f, 0.5f,  0.6f, 0.7f,  0.8f, 0.9f,  1.0f };
constexpr std::array<float, 7> INTENSITY_ALPHAS { 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f };

constexpr float TITLE_FONT_HEIGHT = 12.0f;
constexpr float BUTTON_FONT_HEIGHT = 12.0f;
constexpr float WHEEL_STEP = 0.25f;
/** How far a row's stroke and its smoothing reach beyond its points, in pixels. */
constexpr float ROWS_REACH = 2.0f;
/** How many horizontal bands the rows' region is made of. */
constexpr int ROWS_BANDS = 12;

/** A choice parameter's value as an index into a table of `size` entries: rounded half to even,
    then clamped. */
template <size_t size>
size_t choiceIndex (float value) noexcept
{
    return (size_t) juce::jlimit (0, (int) size - 1, juce::roundToInt (value));
}

// The order must match PARAMETER_IDS: a pending value comes back as a position in that array, and
// applyParameterValue switches on it.
enum ParameterIndex
{
    historyIndex = 0,
    slicesIndex,
    fadeIndex,
    intensityIndex,
    projectionIndex,
    placementIndex,
    yawIndex,
    pitchIndex,
    rollIndex,
    depthIndex,
    perspectiveIndex,
    averagingIndex,
    releaseIndex
};
} // namespace

const std::array<const char*, SpectrogramComponent::NUM_PARAMETERS> SpectrogramComponent::PARAMETER_IDS {
    "spectrogram_history",    "spectrogram_slices",    "spectrogram_fade",        "spectrogram_intensity",
    "spectrogram_projection", "spectrogram_placement", "spectrogram_yaw",         "spectrogram_pitch",
    "spectrogram_roll",       "spectrogram_depth",     "spectrogram_perspective", "spectrogram_averaging",
    "spectrogram_release"
};

SpectrogramComponent::SpectrogramComponent()
{
    history.setHistoryLength (SpectrogramHistory::DEFAULT_LENGTH);
    // Read back from the history rather than copied from the constant, so the view settings hold
    // the length actually in effect.
    viewSettings.historyLength = history.getHistoryLength();

    // The timer runs from construction because its tick also applies parameter values posted from
    // other threads.
    startTimer (REFRESH_INTERVAL_MS);

    titleLabel.setText (LocaleManager::getInstance().getString ("spectrogram_title"), juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setFont (AppFont::bold (TITLE_FONT_HEIGHT));
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);

    for (size_t c = 0; c < channelButtons.size(); ++c)
    {
        const auto text = LocaleManager::getInstance().getString (CHANNEL_KEYS[c]);
        auto button = std::make_unique<HorizontalButton> (text);
        button->setClickingTogglesState (true);
        button->setStateTexts (text, text);
        button->setFontSize (BUTTON_FONT_HEIGHT);
        button->addListener (this);
        addAndMakeVisible (*button);
        channelButtons[c] = std::move (button);
    }
    // Channel 0 matches the analyser's initial selection, so the lit button and the rows agree
    // before the first click.
    for (size_t c = 0; c < channelButtons.size(); ++c)
        channelButtons[c]->setSelected (c == 0);

    rangeComboLookAndFeel = std::make_unique<ArrowOnlyComboBoxLookAndFeel>();
    // Ids start at 1 because a ComboBox uses id 0 for "nothing selected".
    for (size_t i = 0; i < RANGE_FLOORS_DB.size(); ++i)
        rangeComboBox.addItem (juce::String ((int) RANGE_FLOORS_DB[i]) + " dB", (int) i + 1);
    // Selected quietly with the floor set directly: a late notification from here would replace the
    // stored floor the container applies right after construction.
    rangeComboBox.setSelectedId (5, juce::dontSendNotification);
    setLevelRange (-100.0f, 0.0f);
    rangeComboBox.setJustificationType (juce::Justification::centred);
    rangeComboBox.setLookAndFeel (rangeComboLookAndFeel.get());
    rangeComboBox.onChange = [this] { applyRangeSelection(); };
    addAndMakeVisible (rangeComboBox);

    gridWarpSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    gridWarpSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    gridWarpSlider.setRange (-1.0, 1.0, 0.01);
    gridWarpSlider.setValue (0.0, juce::dontSendNotification);
    // The slider only holds the value: it is fully transparent and takes no mouse events, so the
    // wheel reaches this component, which moves the slider from mouseWheelMove.
    gridWarpSlider.setAlpha (0.0f);
    gridWarpSlider.setInterceptsMouseClicks (false, false);
    gridWarpSlider.onValueChange = [this] { applyGridWarpSlider(); };
    addAndMakeVisible (gridWarpSlider);

    applyControlColours();
    LocaleManager::getInstance().addLocaleListener (this);
    // This calls resized, which places the channel buttons through their pointers, so it has to
    // come after they are created.
    setSize (340, 250);
}

SpectrogramComponent::~SpectrogramComponent()
{
    // The timer, the parameter state and the locale manager are detached first, so none of them
    // calls into a view that is being taken apart.
    stopTimer();
    removeSpectrogramParameterListeners();
    LocaleManager::getInstance().removeLocaleListener (this);
    rangeComboBox.onChange = nullptr;
    gridWarpSlider.onValueChange = nullptr;
    for (auto& button : channelButtons)
        button->removeListener (this);
    // The look-and-feel is declared after the picker and so is destroyed before it; the picker
    // must let go of it while it still exists.
    rangeComboBox.setLookAndFeel (nullptr);
}

//==============================================================================
void SpectrogramComponent::setAnalysisEnabled (bool shouldBeEnabled)
{
    // Waiting values are applied first, because switching off stops the timer that would otherwise
    // pick them up.
    applyPendingParameters();

    // A call that changes nothing ends here, leaving the rows and the running timer alone.
    if (! analyser.setEnabled (shouldBeEnabled))
        return;

    repaint();
    if (shouldBeEnabled)
        startTimer (REFRESH_INTERVAL_MS);
    else
        stopTimer();
}

void SpectrogramComponent::resetSpectrogramHistory()
{
    history.reset (analyser.getAnalysis().getDisplayPointCount());
}

void SpectrogramComponent::setAnalysisSampleRate (double sampleRate)
{
    analyser.setSampleRate (sampleRate);
}

void SpectrogramComponent::setFftSize (int size, int windowKind)
{
    if (analyser.setFftSize (size, windowKind))
        startTimer (REFRESH_INTERVAL_MS);
}

void SpectrogramComponent::removeSpectrogramParameterListeners()
{
    // Without a state there is nothing to detach from, which lets the destructor and
    // setParameterState call this unconditionally.
    if (parameterState == nullptr)
        return;

    for (auto* id : PARAMETER_IDS)
        parameterState->removeParameterListener (id, this);
}

// Detaches from the old state before taking the new one, so a swap leaves no listener behind. The
// state is not owned: it has to stay alive until it is replaced here or the view is destroyed,
// since both use the stored pointer. Current values are not read here; only later changes arrive
// through the listeners.
void SpectrogramComponent::setParameterState (juce::AudioProcessorValueTreeState* state)
{
    removeSpectrogramParameterListeners();
    parameterState = state;

    if (parameterState != nullptr)
        for (auto* id : PARAMETER_IDS)
            parameterState->addParameterListener (id, this);
}

//==============================================================================
int SpectrogramComponent::historyFramesFromParameterValue (float value) noexcept
{
    // A value of 2.5 rounds to index 2 and gives 60 frames; 20 is clamped to index 13 and picks
    // 540, which is then held to the history's own limits.
    return std::max (
        SpectrogramHistory::MIN_LENGTH,
        std::min (SpectrogramHistory::CAPACITY, HISTORY_FRAMES[choiceIndex<HISTORY_FRAMES.size()> (value)]));
}

int SpectrogramComponent::renderedSlicesFromParameterValue (float value) noexcept
{
    // A value of 5 picks 160 slices, the same count the view starts with.
    return juce::jlimit (40, 360, RENDERED_SLICES[choiceIndex<RENDERED_SLICES.size()> (value)]);
}

float SpectrogramComponent::fadeOpacityFromParameterValue (float value) noexcept
{
    // A value of 7 picks 0.38; 15 or more picks full opacity.
    return juce::jlimit (0.05f, 1.0f, FADE_OPACITIES[choiceIndex<FADE_OPACITIES.size()> (value)]);
}

float SpectrogramComponent::intensityAlphaFromParameterValue (float value) noexcept
{
    // A value of 3 picks 0.7; a negative one is clamped to the first entry, 0.4.
    return juce::jlimit (0.0f, 1.0f, INTENSITY_ALPHAS[choiceIndex<INTENSITY_ALPHAS.size()> (value)]);
}

void SpectrogramComponent::applyParameterValue (int parameterIndex, float value)
{
    // Cases that alter the drawn picture leave this true. Averaging and release only shape frames
    // still to be analysed, so they clear it, as does an unknown index.
    bool shouldRepaint = true;

    switch (parameterIndex)
    {
        case historyIndex:
            // The length is read back after setting, so the projection works with what the history
            // accepted.
            history.setHistoryLength (historyFramesFromParameterValue (value));
            viewSettings.historyLength = history.getHistoryLength();
            break;
        case slicesIndex: renderedSliceCount = renderedSlicesFromParameterValue (value); break;
        case fadeIndex: fadeOpacity = fadeOpacityFromParameterValue (value); break;
        case intensityIndex: intensityAlpha = intensityAlphaFromParameterValue (value); break;
        case projectionIndex:
            // The parameter arrives as a float, so 0.5 and above counts as on.
            viewSettings.model = value >= 0.5f ? ProjectionModel::True3D : ProjectionModel::Classic;
            break;
        // The clamp to 0 … 3 keeps the cast within four placement values even for a stray
        // parameter value.
        case placementIndex: viewSettings.placement = (ViewPlacementMode) choiceIndex<4> (value); break;
        case yawIndex: viewSettings.yaw = juce::jlimit (-180.0f, 180.0f, value); break;
        case pitchIndex: viewSettings.pitch = juce::jlimit (-180.0f, 180.0f, value); break;
        case rollIndex: viewSettings.roll = juce::jlimit (0.0f, 360.0f, value); break;
        case depthIndex: viewSettings.depth = juce::jlimit (0.0f, 540.0f, value); break;
        case perspectiveIndex: viewSettings.perspective = juce::jlimit (0.5f, 2.5f, value); break;
        case averagingIndex:
        {
            // Values outside the table change nothing.
            const int j = (int) value;
            if (j >= 0 && j < (int) SpectrumTables::AVERAGING_TIMES_S.size())
                analyser.setAveragingTime (SpectrumTables::AVERAGING_TIMES_S[(size_t) j]);
            shouldRepaint = false;
            break;
        }
        case releaseIndex:
        {
            // Truncated toward zero, so 2.9 picks entry 2. An index outside the table leaves the
            // release time as it was.
            const int j = (int) value;
            if (j >= 0 && j < (int) SpectrumTables::RELEASE_TIMES_S.size())
                analyser.setReleaseTime (SpectrumTables::RELEASE_TIMES_S[(size_t) j]);
            shouldRepaint = false;
            break;
        }
        default: shouldRepaint = false; break;
    }

    if (shouldRepaint)
        repaint();
}

void SpectrogramComponent::parameterChanged (const juce::String& parameterID, float newValue)
{
    // Every change goes through the pending store, even on the message thread, so there is a
    // single route by which values reach the view.
    pendingParameters.postFor (PARAMETER_IDS, parameterID, newValue);

    // A state restore or a host may set these on its own thread: the values wait there for the
    // message thread, which applies them (and repaints) on its next tick or drain.
    if (juce::MessageManager::existsAndIsCurrentThread())
        applyPendingParameters();
}

void SpectrogramComponent::applyPendingParameters()
{
    // The index is the parameter's position in PARAMETER_IDS, which is also its ParameterIndex
    // value.
    pendingParameters.apply ([this] (size_t index, float value) { applyParameterValue ((int) index, value); });
}

//==============================================================================
SpectrogramComponent::SpectrogramProjectionContext SpectrogramComponent::buildProjectionContext() const
{
    return SpectrogramProjection::buildContext (getWidth(), getHeight(), viewSettings);
}

SpectrogramProjection::ProjectedPoint SpectrogramComponent::projectSpectrogramLocalPointForView (
    float x, float level, float z, int w, int h, float referenceLevel, float depthExtent) const
{
    return SpectrogramProjection::projectLocal (x, level, z, w, h, referenceLevel, depthExtent, viewSettings);
}

// Projects the eight corners of the row box and covers their convex hull with horizontal bands. It
// falls back to the whole plot when levels may lie below the box's base, when a corner comes too
// near the viewer, or when a projection is not finite, because the corners then no longer bound
// the rows.
juce::RectangleList<int> SpectrogramComponent::getRowsRegion() const
{
    const auto c = buildProjectionContext();
    // Rounded outwards to whole pixels and clipped to the view; each band is later clipped to
    // this, so nothing outside the plot is repainted.
    const auto plot = c.plotArea.getSmallestIntegerContainer().getIntersection (getLocalBounds());

    // Rows lie within the box when their levels cannot fall below its base, and their points
    // then stay within the convex hull of its corners' projections when no corner comes near the
    // viewer (where the projection stops magnifying by distance).
    if (viewSettings.levelFloorDb < c.referenceDb)
        return plot;

    std::array<juce::Point<float>, 8> corners;
    size_t n = 0;
    for (float x : { 0.0f, 1.0f })
        for (float level : { c.referenceDb, viewSettings.levelCeilingDb })
            for (float z : { 0.0f, c.depthExtent })
            {
                const auto corner = SpectrogramProjection::projectToView (x, level, z, c);
                // With a focal length of 400 a corner passes only if its distance is above -300.
                // The test is written as a negated "greater than" so that a NaN distance also
                // fails it and takes the fallback. The Classic model skips the distance test but
                // still needs finite coordinates.
                if (! (c.settings.model == ProjectionModel::Classic
                       || c.focalLength + corner.distance > 0.25f * c.focalLength)
                    || ! std::isfinite (corner.x) || ! std::isfinite (corner.y))
                    return plot;
                corners[n++] = { corner.x, corner.y };
            }

    // The hull in horizontal bands: a band's width is the hull's extent over the band and the
    // strokes' reach above and below it. The hull's edges are among the segments joining two
    // corners, and every such segment lies inside it, so the extent over all of them is the
    // hull's.
    float top = corners[0].y, bottom = corners[0].y;
    // The vertical extent of the hull is simply that of its corners, since a convex hull reaches
    // no further than its points.
    for (const auto& p : corners)
    {
        top = std::min (top, p.y);
        bottom = std::max (bottom, p.y);
    }

    juce::RectangleList<int> region;
    // A hull from y = 50 to 286 gives (236 + 4) / 12 = 20 pixels per band: the first covers 48 to
    // 68 and the last ends at 288, two pixels beyond the hull at either end.
    const float bandHeight = (bottom - top + 2.0f * ROWS_REACH) / (float) ROWS_BANDS;
    for (int band = 0; band < ROWS_BANDS; ++band)
    {
        const float y0 = top - ROWS_REACH + (float) band * bandHeight;
        const float y1 = y0 + bandHeight;
        // The slab is taller than the band by the reach on both sides, because a stroke centred
        // just outside the band can still put ink in it. The band from 48 to 68 therefore looks at
        // the hull from 46 to 70.
        const float slabTop = y0 - ROWS_REACH, slabBottom = y1 + ROWS_REACH;
        // Starting inverted lets the first segment found set both limits, and leaves left above
        // right if none is found.
        float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();

        // Starting j at i takes each pair once: 28 joining segments and 8 single points.
        for (size_t i = 0; i < corners.size(); ++i)
            for (size_t j = i; j < corners.size(); ++j)
            {
                // The part of the segment from corner i to corner j within the slab.
                auto a = corners[i], b = corners[j];
                // With a as the upper end, one comparison per side tells whether the segment
                // misses the slab, and the clipping below needs only a max and a min.
                if (a.y > b.y)
                    std::swap (a, b);
                if (b.y < slabTop || a.y > slabBottom)
                    continue;

                // Gives the segment's x at height y by linear interpolation. A level segment would
                // divide by zero, so it yields a.x here, and xb takes b.x directly so that both
                // ends still count.
                const auto xAt = [&] (float y)
                { return b.y > a.y ? a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y) : a.x; };
                const float xa = xAt (std::max (a.y, slabTop));
                const float xb = b.y > a.y ? xAt (std::min (b.y, slabBottom)) : b.x;
                left = std::min ({ left, xa, xb });
                right = std::max ({ right, xa, xb });
            }

        // No segment crossed this slab, so the limits are still inverted and would make a
        // meaningless rectangle.
        if (left > right)
            continue;

        // The sides grow by the reach, while top and bottom stay at the band's edges because the
        // neighbouring bands cover what lies beyond. Rounding outwards may make neighbours share a
        // pixel row, but leaves no gap between them.
        region.add (juce::Rectangle<float>::leftTopRightBottom (left - ROWS_REACH, y0, right + ROWS_REACH, y1)
                        .getSmallestIntegerContainer()
                        .getIntersection (plot));
    }

    return region;
}

juce::Point<float> SpectrogramComponent::projectSpectrogramPointFast (float x, float level, float z,
                                                                      const SpectrogramProjectionContext& context) const
{
    return SpectrogramProjection::projectFast (x, level, z, context);
}

//==============================================================================
void SpectrogramComponent::paint (juce::Graphics& g)
{
    // Values posted from another thread wait for the timer or the next drain: applying one here
    // would ask for a repaint from inside this one.
    // The card's part under the view, when the card has left it out of its paint.
    renderer.paint (g, getWidth(), getHeight(), rendererState(), history, borrowedCard.lentPicture (g));
}

SpectrogramRenderer::State SpectrogramComponent::rendererState() const
{
    SpectrogramRenderer::State state;
    state.view = viewSettings;
    // Taken from the history itself, so the renderer's length always fits the rows it is handed in
    // the same call.
    state.view.historyLength = history.getHistoryLength();
    state.renderedSliceCount = renderedSliceCount;
    state.fadeOpacity = fadeOpacity;
    state.intensityAlpha = intensityAlpha;
    state.sliceStrokeWidth = sliceStrokeWidth;
    state.gridWarp = gridWarp;
    state.gridWarpHovered = gridWarpHovered;
    return state;
}

std::vector<juce::Rectangle<int>> SpectrogramComponent::getPaintedLabelBoxes() const
{
    // Uses the same size and state as paint, so the boxes belong to the labels as they would be
    // drawn now.
    return SpectrogramRenderer::axisLabelBoxes (getWidth(), getHeight(), rendererState());
}

void SpectrogramComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const auto font = AppFont::bold (SpectrogramViewLayout::textHeightFor (w, h));
    // The title is measured in the font it will have at this size; the layout leaves its rectangle
    // empty when it is not to be shown, and the label is hidden below.
    layout = SpectrogramViewLayout::compute (w, h, font.getStringWidthFloat (titleLabel.getText()));

    rangeComboBox.setBounds (layout.rangePicker);
    for (size_t c = 0; c < channelButtons.size(); ++c)
    {
        channelButtons[c]->setBounds (layout.channelButtons[c]);
        channelButtons[c]->setFontSize (layout.textHeight);
    }

    // Set only when it differs, so a resize that keeps the text height does not repaint the title
    // for its font.
    if (titleLabel.getFont() != font)
    {
        titleLabel.setFont (font);
        titleLabel.repaint();
    }
    titleLabel.setBounds (layout.title);
    titleLabel.setVisible (! layout.title.isEmpty());
    if (! layout.title.isEmpty())
        titleLabel.toFront (false);

    gridWarpSlider.setBounds (layout.gridWarpStrip);
}

bool SpectrogramComponent::isInGridWarpStrip (juce::Point<int> position) const
{
    // The strip depends on the view's height alone, and the position is expected in this
    // component's own coordinates.
    return SpectrogramViewLayout::gridWarpStripFor (getHeight()).contains (position);
}

void SpectrogramComponent::mouseMove (const juce::MouseEvent& e)
{
    const bool inside = isInGridWarpStrip (e.getPosition());
    setMouseCursor (inside ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::NormalCursor);
    // Only crossing the strip's edge repaints; moving about on one side of it costs nothing but
    // the cursor call.
    if (inside != gridWarpHovered)
    {
        gridWarpHovered = inside;
        repaint();
    }
}

void SpectrogramComponent::mouseExit (const juce::MouseEvent&)
{
    // If the pointer left from outside the strip, the hover state and cursor are already back to
    // normal.
    if (! gridWarpHovered)
        return;

    gridWarpHovered = false;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}

void SpectrogramComponent::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! isInGridWarpStrip (e.getPosition()))
    {
        // Outside the strip the base class passes the event on to the parent, so that an enclosing
        // component can still scroll.
        juce::Component::mouseWheelMove (e, wheel);
        return;
    }

    // A positive deltaY lowers the value: from 0, a delta of 0.4 gives 0 - 0.25 × 0.4 = -0.1. The
    // clamp stops it at the slider's ends.
    const double value = juce::jlimit (-1.0, 1.0, gridWarpSlider.getValue() - WHEEL_STEP * wheel.deltaY);
    // The asynchronous notification means gridWarp changes and the view repaints later, in
    // applyGridWarpSlider, not within this event.
    gridWarpSlider.setValue (value, juce::sendNotificationAsync);
}

void SpectrogramComponent::timerCallback()
{
    // Applied before the region is worked out, so the repainted area follows the newest view
    // settings.
    applyPendingParameters();

    // Until a first frame has been analysed there are no new rows to show, so the tick repaints
    // nothing.
    if (analyser.getChannelUpdatedFlags() != 0)
        for (const auto& area : getRowsRegion())
            repaint (area);
}

void SpectrogramComponent::buttonClicked (juce::Button* button)
{
    for (size_t c = 0; c < channelButtons.size(); ++c)
    {
        if (channelButtons[c].get() != button)
            continue;

        // Radio behaviour; rows of the previous channel stay until they scroll out.
        analyser.setSelectedChannel ((int) c);
        // Every button is set, including the clicked one: clicking toggles a button's state, so a
        // second click on the selected channel would otherwise switch it off.
        for (size_t other = 0; other < channelButtons.size(); ++other)
            channelButtons[other]->setSelected (other == c);
    }

    repaint();
}

void SpectrogramComponent::refreshThemeColours()
{
    applyControlColours();
    repaint();
}

void SpectrogramComponent::localeChanged()
{
    // Off the message thread the work is reposted there and this call ends, because everything
    // below touches components.
    if (repostUnlessOnMessageThread (this, [] (auto& self) { self.localeChanged(); }))
        return;

    auto& locale = LocaleManager::getInstance();
    for (size_t c = 0; c < channelButtons.size(); ++c)
    {
        // With a parameter state the text is looked up in the string tables through that state;
        // before one is attached, the locale manager supplies it by key.
        const auto text = parameterState != nullptr
                              ? LocaleStrings::getLocalizedText (CHANNEL_TABLES[c], *parameterState)
                              : locale.getString (CHANNEL_KEYS[c]);
        channelButtons[c]->setStateTexts (text, text);
    }

    titleLabel.setText (locale.getString ("spectrogram_title"), juce::dontSendNotification);
    // The title's width decides whether it fits.
    resized();
    repaint();
}

//==============================================================================
void SpectrogramComponent::setLevelRange (float floorDb, float ceilingDb)
{
    // The history and the view settings must hold the same range, since getRowsRegion relies on
    // the floor to decide whether rows stay inside the box. No repaint is requested here; that is
    // left to the caller.
    history.setLevelRange (floorDb, ceilingDb);
    viewSettings.levelFloorDb = floorDb;
    viewSettings.levelCeilingDb = ceilingDb;
}

void SpectrogramComponent::applyRangeSelection()
{
    // Without a parent the change is ignored, so a notification arriving before the view is placed
    // cannot replace the floor already set.
    if (getParentComponent() == nullptr)
        return;

    const int id = rangeComboBox.getSelectedId();
    // Id 3 maps to index 2, a floor of -60 dB with the ceiling at 0. Id 0, nothing selected, keeps
    // the current range.
    if (id >= 1 && id <= (int) RANGE_FLOORS_DB.size())
        setLevelRange (RANGE_FLOORS_DB[(size_t) id - 1], 0.0f);

    repaint();
}

void SpectrogramComponent::applyGridWarpSlider()
{
    if (getParentComponent() == nullptr)
        return;

    // Narrowed to float before comparing, because gridWarp is a float: comparing the slider's
    // double would report a change for values such as 0.1 that a float cannot hold exactly.
    const auto value = (float) juce::jlimit (-1.0, 1.0, gridWarpSlider.getValue());
    if (value != gridWarp)
    {
        gridWarp = value;
        repaint();
    }
}

void SpectrogramComponent::applyControlColours()
{
    for (auto& button : channelButtons)
    {
        // Both states share one background, so the selected channel is told apart by its text
        // colour.
        button->setColour (juce::TextButton::buttonColourId, Palette::Button::TRANSPARENT_BG);
        button->setColour (juce::TextButton::buttonOnColourId, Palette::Button::TRANSPARENT_BG);
        button->setColour (juce::TextButton::textColourOffId, Palette::Text::PRIMARY);
        button->setColour (juce::TextButton::textColourOnId, Palette::Graph::PILL_BUTTON_TEXT_ON);
        button->refreshThemeColours();
    }

    titleLabel.setColour (juce::Label::textColourId, Palette::Text::PRIMARY);
    rangeComboBox.setColour (juce::ComboBox::backgroundColourId, Palette::Button::TRANSPARENT_BG);
    // The text gets the same colour as the background so that only the arrow, coloured below,
    // stands out in the picker.
    rangeComboBox.setColour (juce::ComboBox::textColourId, Palette::Button::TRANSPARENT_BG);
    rangeComboBox.setColour (juce::ComboBox::arrowColourId, Palette::Text::PRIMARY);
}
