/*
 * Shows at most one of six analysis views beside a column of buttons and feeds it from the
 * processor's sample buffers. A click runs selectView, then updateVisibleView, which sets
 * visibility, analysis flags and button states and starts or stops the pump timer; timerCallback
 * then moves new samples into the selected view. The loudness view is the exception, as the pump
 * skips it. Changes of the loudness parameter can arrive on another thread, so they wait in
 * pendingLoudnessEnabled until a second timer applies them. The view index ties specs, components
 * and buttons together, so their orders must agree.
 */
#include "ui/crossfeed/PostDSPEQGraphHost.h"

#include "analysis/AnalysisRings.h"
#include "processor/VESKLimiterAudioProcessor.h"
#include "services/PostToMessageThread.h"
#include "ui/graphs/spectrum/SharedFftContainer.h"
#include "ui/graphs/spectrum/SharedSpectrogramContainer.h"
#include "ui/graphs/stereo/SharedPolarLevelContainer.h"
#include "ui/graphs/stereo/SharedPolarSampleContainer.h"
#include "ui/graphs/stereo/SharedVectorscopeContainer.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/locale/TooltipStrings.h"
#include "ui/meters/LoudnessMeterContainer.h"

namespace
{
constexpr float HOST_CARD_BORDER_WIDTH = 1.4f;
constexpr int COLUMN_PADDING = 5;
constexpr int COLUMN_SPACING = 8;
constexpr int BUTTON_HEIGHT = 30;
constexpr float BUTTON_TEXT_HEIGHT = 12.0f;
// Used to read, write and listen to the parameter; the code also copes with a tree that does not
// contain it.
const juce::String LOUDNESS_ENABLED_ID ("loudnessMeterEnabled");

using FFTConsumer = SharedVisualization::SharedFFTBuffer::Consumer;

// One row per view: the button's layout id and the tables its label and tooltip are looked up in.
// tooltipIsLocaleTable tells applyLocale which lookup function the tooltip table belongs to, since
// both tables have the same type and a mix-up would still compile.
struct ViewSpec
{
    const char* itemId;
    const char* const* text;
    const char* const* tooltip;
    bool tooltipIsLocaleTable;
};

// Rows follow the view indices used in the switch and in viewComponents. Loudness has to stay
// last, because k < loudnessView is the test that separates the plain buttons from the one with a
// nested toggle.
const ViewSpec VIEW_SPECS[PostDSPEQGraphHost::numViews] = {
    { "vectorscope", LocaleStrings::windowbuttonpanel_vectorscope, TooltipStrings::window_vectorscope, false },
    { "polarSample", LocaleStrings::windowbuttonpanel_polar_sample, TooltipStrings::window_polar_sample, false },
    { "polarLevel", LocaleStrings::windowbuttonpanel_polar_level, TooltipStrings::window_polar_level, false },
    { "fft", LocaleStrings::windowbuttonpanel_spectrum, TooltipStrings::window_spectrum, false },
    { "spectrogram", LocaleStrings::windowbuttonpanel_spectrogram, LocaleStrings::tooltip_window_spectrogram, true },
    { "loudness", LocaleStrings::windowbuttonpanel_loudness, TooltipStrings::window_loudness, false },
};
} // namespace

PostDSPEQGraphHost::PostDSPEQGraphHost (juce::AudioProcessorValueTreeState& mainTree,
                                        VESKLimiterAudioProcessor& processorToUse, ButtonLayout layout)
    : parameters (mainTree)
    , processor (processorToUse)
    , buttonLayout (layout)
{
    setLookAndFeel (&lookAndFeel);
    setFillSuppressed (true);
    setBorderWidth (HOST_CARD_BORDER_WIDTH);
    LocaleManager::getInstance().addLocaleListener (this);

    vectorscope = std::make_unique<SharedVectorscopeContainer> (parameters);
    polarSample = std::make_unique<SharedPolarSampleContainer> (parameters);
    polarLevel = std::make_unique<SharedPolarLevelContainer> (parameters);
    spectrum = std::make_unique<SharedFftContainer> (parameters);
    spectrogram = std::make_unique<SharedSpectrogramContainer> (parameters);
    // This container is handed the processor itself, and timerCallback drains nothing for it.
    loudness = std::make_unique<LoudnessMeterContainer> ("Loudness", processor, parameters, nullptr,
                                                         LoudnessMeterContainer::Source::graph, false);
    // Non-owning pointers in view index order; the unique_ptr members own the views.
    viewComponents = { vectorscope.get(), polarSample.get(), polarLevel.get(),
                       spectrum.get(),    spectrogram.get(), loudness.get() };
    for (auto* view : viewComponents)
        addAndMakeVisible (*view);

    // The button callbacks capture this pointer instead of this, so one that runs after the host
    // is gone finds null and returns.
    const juce::Component::SafePointer<PostDSPEQGraphHost> safeThis (this);

    for (int k = 0; k < numViews; ++k)
    {
        const auto text = LocaleStrings::getLocalizedText (VIEW_SPECS[k].text, parameters);
        juce::Button* button = nullptr;

        if (k < loudnessView)
        {
            auto& plain = plainButtons[(size_t) k];
            plain = std::make_unique<HorizontalButton> (text);
            plain->setStateTexts (text, text);
            plain->setFontSize (BUTTON_TEXT_HEIGHT);
            button = plain.get();
        }
        else
        {
            loudnessButton = std::make_unique<HorizontalButtonWToggle> (text);
            loudnessButton->setStateTexts (text, text);
            loudnessButton->setFontSize (BUTTON_TEXT_HEIGHT);
            loudnessButton->setNestedToggleEnabled (true);
            // The listener registered below reports only later changes, so the starting state is
            // read here. The raw value is an atomic, and above 0.5 counts as on.
            if (const auto* raw = parameters.getRawParameterValue (LOUDNESS_ENABLED_ID))
                loudnessButton->setNestedToggleOn (raw->load() > 0.5f);
            loudnessButton->onNestedToggle = [safeThis] (bool on)
            {
                if (safeThis == nullptr || safeThis->getParentComponent() == nullptr)
                    return;
                // Takes a normalised value, where 0 and 1 are the two ends of a switch. The change
                // comes back through parameterChanged, the same path a change from the host
                // application takes.
                if (auto* parameter = safeThis->parameters.getParameter (LOUDNESS_ENABLED_ID))
                    parameter->setValueNotifyingHost (on ? 1.0f : 0.0f);
            };
            button = loudnessButton.get();
        }

        // The click flips the button before onClick runs; updateButtonStates then sets every
        // button from the selection, which overrides that flip where the two differ.
        button->setClickingTogglesState (true);
        button->onClick = [safeThis, k]
        {
            if (safeThis != nullptr && safeThis->getParentComponent() != nullptr)
                safeThis->selectView (k);
        };
        // Gives later loops one array over both button types; ownership stays with plainButtons
        // and loudnessButton.
        viewButtons[(size_t) k] = button;
    }

    buttonColumn = std::make_unique<InnerColumnComponent>();
    buttonColumn->setFillSuppressed (true);
    buttonColumn->setMargin (COLUMN_PADDING);
    buttonColumn->setGap (COLUMN_SPACING);
    buttonColumn->setToggleHeight (BUTTON_HEIGHT);
    buttonColumn->setTopToBottom (true);
    std::vector<juce::String> order;
    for (int k = 0; k < numViews; ++k)
    {
        buttonColumn->addCustomComponent (*viewButtons[(size_t) k], VIEW_SPECS[k].itemId, BUTTON_HEIGHT);
        order.push_back (VIEW_SPECS[k].itemId);
    }
    buttonColumn->setLayoutOrder (order);
    addAndMakeVisible (*buttonColumn);

    // The destructor repeats this test, so the listener is removed exactly when it was added.
    if (parameters.getParameter (LOUDNESS_ENABLED_ID) != nullptr)
        parameters.addParameterListener (LOUDNESS_ENABLED_ID, this);

    // Captures this directly, which is why the destructor stops the timer and clears onTick first.
    // Unlike the pump timer, it runs whether or not a view is shown.
    pendingChangeTimer.onTick = [this] { applyPendingChanges(); };
    pendingChangeTimer.startTimer (APPLY_INTERVAL_MS);

    // These two come last because they go through all the buttons and views, which must exist by
    // now.
    applyLocale();
    updateVisibleView();
}

// Cuts off everything that can call in before anything is destroyed: first both timers, then the
// parameter and locale listeners, then the button callbacks. Deleting components earlier would let
// a late callback reach a button or view that no longer exists.
PostDSPEQGraphHost::~PostDSPEQGraphHost()
{
    stopTimer();
    pendingChangeTimer.stopTimer();
    pendingChangeTimer.onTick = nullptr;
    if (parameters.getParameter (LOUDNESS_ENABLED_ID) != nullptr)
        parameters.removeParameterListener (LOUDNESS_ENABLED_ID, this);
    LocaleManager::getInstance().removeLocaleListener (this);

    for (auto* button : viewButtons)
        if (button != nullptr)
            button->onClick = nullptr;
    if (loudnessButton != nullptr)
        loudnessButton->onNestedToggle = nullptr;

    // JUCE requires a look-and-feel to be detached before it is destroyed, and lookAndFeel is a
    // member of this object.
    setLookAndFeel (nullptr);

    // Reverse order of creation: the buttons, their column, then the views.
    loudnessButton.reset();
    // From here on the raw pointers in viewButtons and viewComponents dangle one after another, so
    // nothing below may call updateButtonStates, applyLocale or resized.
    for (auto it = plainButtons.rbegin(); it != plainButtons.rend(); ++it)
        it->reset();
    buttonColumn.reset();
    loudness.reset();
    spectrogram.reset();
    spectrum.reset();
    polarLevel.reset();
    polarSample.reset();
    vectorscope.reset();
}

// Clicking the shown view hides it, and clicking another switches to that one. Out-of-range
// indices are ignored.
void PostDSPEQGraphHost::selectView (int k)
{
    if (k < 0 || k >= numViews)
        return;

    // selectedView keeps its value when the view is hidden, so it means something only together
    // with viewShown. Three clicks on the spectrum button show, hide and show it again: on the
    // third, viewShown is false and the else branch runs.
    if (viewShown && selectedView == k)
    {
        viewShown = false;
    }
    else
    {
        selectedView = k;
        viewShown = true;
    }

    updateVisibleView();
}

// The one place where visibility, analysis flags, button states and the pump timer are brought in
// line with viewShown and selectedView. Call it after changing either of them, or they drift
// apart.
void PostDSPEQGraphHost::updateVisibleView()
{
    const auto shown = [this] (int k) { return viewShown && selectedView == k; };

    for (int k = 0; k < numViews; ++k)
        viewComponents[(size_t) k]->setVisible (shown (k));

    // Each view analyses only while it is shown; a view whose state does not change is left alone.
    // The polar sample view animates only while enabled, so it follows its visibility too.
    vectorscope->view.setAnalysisEnabled (shown (vectorscopeView));
    polarSample->view.setAnalysisEnabled (shown (polarSampleView));
    spectrum->view.setAnalysisEnabled (shown (spectrumView));
    spectrogram->view.setAnalysisEnabled (shown (spectrogramView));

    updateButtonStates();

    // With nothing shown there is nothing to feed. The timer does run for the loudness view, but
    // timerCallback then returns at once.
    if (viewShown)
        startTimer (PUMP_INTERVAL_MS);
    else
        stopTimer();

    repaint();
}

void PostDSPEQGraphHost::updateButtonStates()
{
    // Without dontSendNotification the state change would fire onClick, which calls selectView and
    // would end up here again.
    for (int k = 0; k < numViews; ++k)
        viewButtons[(size_t) k]->setToggleState (viewShown && selectedView == k, juce::dontSendNotification);
}

// isVisible reports only a component's own flag, so a hidden ancestor is found by walking up the
// parents. Not being on the desktop does not count as hidden here.
bool PostDSPEQGraphHost::isVisibleUpToTheTop() const noexcept
{
    for (auto* c = static_cast<const juce::Component*> (this); c != nullptr; c = c->getParentComponent())
        if (! c->isVisible())
            return false;

    return true;
}

void PostDSPEQGraphHost::timerCallback()
{
    // A host that is hidden (its card shows the controls, or the editor shows another route) drains
    // nothing: its cursors are the graph panel's too, whose tiles would otherwise lose the samples.
    if (! viewShown || selectedView == loudnessView || ! isVisibleUpToTheTop())
        return;

    // A rate that is not above 0 (not prepared) keeps the last good one.
    const double rate = processor.getSampleRate();
    drain.setSampleRate (rate);
    drain.setTicksDue (getTicksDue());

    // Only the selected view's buffer is read on a tick; the others are left untouched.
    switch (selectedView)
    {
        case vectorscopeView:
        case polarSampleView:
        case polarLevelView: pumpStereoViews (selectedView, rate); break;

        case spectrumView:
        {
            auto& view = spectrum->view;
            // updateVisibleView has set this already; repeating it ensures the view is enabled
            // before samples are pushed.
            view.setAnalysisEnabled (true);
            // An unprepared processor can report 0, which must not replace the rate the view
            // already uses.
            if (rate > 0.0)
                view.setSampleRate (rate);
            // The cursor belongs to this consumer of the shared FFT buffer; the spectrogram reads
            // the same buffer under its own consumer id.
            drain.drain (processor.fftBuffer,
                         SharedVisualization::SharedFFTBuffer::cursorOf (FFTConsumer::graphSpectrum),
                         [&view] (float left, float right) { view.pushSample (left, right); });
            break;
        }

        case spectrogramView:
            spectrogram->view.setAnalysisEnabled (true);
            if (rate > 0.0)
                spectrogram->setSampleRate (rate);
            // The container reads the buffer itself instead of going through drain, so the rate
            // and tick count set on drain above play no part here.
            spectrogram->processAvailableSamples (processor.fftBuffer, FFTConsumer::graphSpectrogram);
            break;

        default: break;
    }
}

// Each branch drains one buffer into its view as left and right pairs and passes the container's
// correlation and balance displays to the same call. The two polar views use the same cursor
// constant, but on different buffers.
void PostDSPEQGraphHost::pumpStereoViews (int view, double)
{
    if (view == vectorscopeView)
    {
        auto& container = *vectorscope;
        container.view.setAnalysisEnabled (true);
        drain.drain (
            processor.vectorscopeBuffer, VectorscopeCursor::GRAPH_TILE,
            [&container] (float left, float right) { container.view.pushSample (left, right); },
            container.correlationDisplay, container.balanceDisplay);
    }
    else if (view == polarSampleView)
    {
        auto& container = *polarSample;
        drain.drain (
            processor.polarSampleBuffer, PolarRingCursor::GRAPH_TILE,
            [&container] (float left, float right) { container.view.pushSample (left, right, 0.0f); },
            container.correlationDisplay, container.balanceDisplay);
    }
    else if (view == polarLevelView)
    {
        auto& container = *polarLevel;
        drain.drain (
            processor.polarLevelBuffer, PolarRingCursor::GRAPH_TILE,
            [&container] (float left, float right) { container.view.pushSample (left, right); },
            container.correlationDisplay, container.balanceDisplay);
    }
}

void PostDSPEQGraphHost::resized()
{
    // Side column: the buttons at the right of the inner area, the views to their left.
    juce::ignoreUnused (buttonLayout);
    const int innerWidth = juce::jmax (0, getWidth() - 2 * INSET);
    const int innerHeight = juce::jmax (0, getHeight() - 2 * INSET);
    // The column gets its width first: as the host narrows, the views shrink to nothing before the
    // buttons lose any space.
    const int columnWidth = juce::jmin (innerWidth, BUTTON_COLUMN_WIDTH);

    buttonColumn->setBounds (INSET + innerWidth - columnWidth, INSET, columnWidth, innerHeight);
    // Hidden views are laid out too, so switching between views needs no new layout.
    for (auto* view : viewComponents)
        view->setBounds (INSET, INSET, innerWidth - columnWidth, innerHeight);
}

void PostDSPEQGraphHost::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID != LOUDNESS_ENABLED_ID)
        return;

    // Possibly the audio thread: nothing is posted from here; the apply timer takes the last value.
    pendingLoudnessEnabled.post (0, newValue);

    // On the message thread the toggle can be updated right away instead of at the next timer
    // tick.
    if (juce::MessageManager::existsAndIsCurrentThread())
        applyPendingChanges();
}

void PostDSPEQGraphHost::applyPendingChanges()
{
    // Slot 0 is the only one posted to, so the index is ignored.
    pendingLoudnessEnabled.apply ([this] (size_t, float value) { applyLoudnessEnabled (value > 0.5f); });
}

void PostDSPEQGraphHost::applyLoudnessEnabled (bool on)
{
    if (getParentComponent() == nullptr)
        return;

    // Repaints only when the state changes.
    loudnessButton->setNestedToggleOn (on);
}

// On the message thread the texts change before this returns; from another thread the work is
// posted, because components may only be touched on the message thread.
void PostDSPEQGraphHost::localeChanged()
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        applyLocale();
        return;
    }

    postToMessageThread (this,
                         [] (auto& self)
                         {
                             // Checked when the message runs, since the host may have been taken
                             // out of its parent after it was posted.
                             if (self.getParentComponent() != nullptr)
                                 self.applyLocale();
                         });
}

// Runs at the end of construction and on each locale change. The same text is given for both
// button states, so a label does not change when its view is shown.
void PostDSPEQGraphHost::applyLocale()
{
    for (int k = 0; k < numViews; ++k)
    {
        const auto& spec = VIEW_SPECS[k];
        const auto text = LocaleStrings::getLocalizedText (spec.text, parameters);
        // The two lookups expect different tables, and the flag in the spec picks the matching
        // one.
        const auto tooltip = spec.tooltipIsLocaleTable ? LocaleStrings::getLocalizedText (spec.tooltip, parameters)
                                                       : TooltipStrings::getTooltipText (spec.tooltip, parameters);

        if (k < loudnessView)
        {
            plainButtons[(size_t) k]->setStateTexts (text, text);
        }
        else
        {
            loudnessButton->setStateTexts (text, text);
            loudnessButton->setClickingTogglesState (true);
            loudnessButton->setFontSize (BUTTON_TEXT_HEIGHT);
        }

        viewButtons[(size_t) k]->setTooltip (tooltip);
    }

    updateButtonStates();
    repaint();
}
