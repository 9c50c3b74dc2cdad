/*
 * Joins the processor's published loudness to five columns of readouts and two buttons. A timer
 * callback first moves the display model on by the ticks that are due and then refreshes the
 * sections, which pull their numbers from the model through functions handed to them at
 * construction. The model therefore has to be ticked before a refresh and has to outlive the
 * sections. While the panel has no parent, or metering is off, the model stands still and only its
 * true-peak reader is restarted. A reset goes two ways: a request to the processor, and the model
 * put back to its starting values.
 */
#include "ui/meters/LoudnessMeterContainer.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "services/PostToMessageThread.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/SafeButtonAttachment.h"
#include "ui/widgets/ToggleButtonContainer.h"

namespace
{
constexpr float FRAMED_BORDER_WIDTH = 1.4f;
constexpr int BUTTON_PLACEMENT = 2;
constexpr float BUTTON_LABEL_SCALE = 0.3f;
// Together with the gap this puts the reset button at 30 + 10 = 40, directly below the enable
// toggle, which is BUTTON_HEIGHT = 40 high. A change of that height needs a change here.
constexpr int RESET_BUTTON_TOP = 30;
constexpr int RESET_BUTTON_GAP = 10;
// Used both for the toggle's attachment and for the check in timerCallback, so the button and the
// pause of the display follow the same parameter.
constexpr const char* ENABLED_PARAMETER_ID = "loudnessMeterEnabled";
} // namespace

// The literals are joined without a separator, so the space at the end of a broken path line
// matters: without it "4.22 " and "1.78" would run together and be read as other numbers.
const char* const LoudnessMeterContainer::RESET_ICON_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<path d="M0 0h24v24H0z" fill="none"/>)"
    R"(<path fill="#ffffff" d="M17.65 6.35C16.2 4.9 14.21 4 12 4c-4.42 0-7.99 3.58-7.99 8s3.57 8 7.99 8c3.73 0 )"
    R"(6.84-2.55 7.73-6h-2.08c-.82 2.33-3.04 4-5.65 4-3.31 0-6-2.69-6-6s2.69-6 6-6c1.66 0 3.14.69 4.22 )"
    R"(1.78L13 11h7V4l-2.35 2.35z"/></svg>)";

LoudnessMeterContainer::LoudnessMeterContainer (const juce::String& nameToUse,
                                                VESKLimiterAudioProcessor& processorToUse,
                                                juce::AudioProcessorValueTreeState& parametersToUse, juce::LookAndFeel*,
                                                Source sourceToUse, bool framedToUse)
    : source (sourceToUse)
    , name (nameToUse)
    , processor (processorToUse)
    , parameters (parametersToUse)
    , framed (framedToUse)
{
    // An unframed panel draws neither border nor fill, so that the host's card shows through.
    setBorderWidth (framed ? FRAMED_BORDER_WIDTH : 0.0f);
    setFillSuppressed (! framed);

    LocaleManager::getInstance().addLocaleListener (this);
    model.reset();
    // Ticks that come before the panel is put into a parent do no more than restart the peak
    // reader.
    startTimer (TICK_MS);

    // The titles in the current language from the start (a language change re-titles them).
    auto& locale = LocaleManager::getInstance();
    const auto inputTitle = locale.getString ("loudnessmeter_input");
    const auto outputTitle = locale.getString ("loudnessmeter_output");
    const auto truePeak = locale.getString ("loudnessmeter_true_peak");

    using namespace PublishedLoudness;
    // Makes a source that reads the model when it is called, not now, so a section sees the latest
    // glided value. It holds a bare this, which is sound only because the panel owns the sections
    // and destroys them before the model.
    auto value = [this] (int index) { return [this, index] { return model.getValue (index); }; };
    // The difference is taken between the shown values, so it agrees with the two columns while
    // they still glide: input at −20 and output at −14 give 6.
    auto delta = [this] (int row) { return [this, row] { return model.getDelta (row); }; };

    // The four sources go by position: momentary, short-term, integrated, range, the order in
    // which the section labels its rows.
    inputSection =
        std::make_unique<LoudnessQuadValueSection> (inputTitle, value (input (MOMENTARY)), value (input (SHORT_TERM)),
                                                    value (input (INTEGRATED)), value (input (LOUDNESS_RANGE)));
    addAndMakeVisible (*inputSection);
    inputPeakSection = std::make_unique<MeterSectionWithSlider> (
        inputTitle, processor, peakSources (input (TRUE_PEAK_LEFT)), nullptr, juce::String(), false, false, truePeak);
    addAndMakeVisible (*inputPeakSection);
    outputSection = std::make_unique<LoudnessQuadValueSection> (
        outputTitle, value (output (MOMENTARY)), value (output (SHORT_TERM)), value (output (INTEGRATED)),
        value (output (LOUDNESS_RANGE)));
    addAndMakeVisible (*outputSection);
    outputPeakSection = std::make_unique<MeterSectionWithSlider> (
        outputTitle, processor, peakSources (output (TRUE_PEAK_LEFT)), nullptr, juce::String(), false, false, truePeak);
    addAndMakeVisible (*outputPeakSection);

    // A true peak may be a click of a few milliseconds: the model holds it, and the bars show it
    // from the tick that brings it.
    for (auto* section : { inputPeakSection.get(), outputPeakSection.get() })
        section->meter.setRisesAtOnce (true);

    deltaSection = std::make_unique<LoudnessQuadValueSection> (locale.getString ("loudnessmeter_delta"), delta (0),
                                                               delta (1), delta (2), delta (3));
    addAndMakeVisible (*deltaSection);

    enableToggle = std::make_unique<ToggleButtonContainer> (juce::String());
    enableToggle->setLabelPlacement (BUTTON_PLACEMENT);
    enableToggle->setLabelScale (BUTTON_LABEL_SCALE);
    enableToggle->resized();
    enableToggle->setTooltip ("Enable/disable loudness metering");
    enableAttachment =
        std::make_unique<SafeButtonAttachment> (parameters, ENABLED_PARAMETER_ID, enableToggle->getButton());
    addAndMakeVisible (*enableToggle);

    resetButton = std::make_unique<ToggleButtonContainer> (juce::String());
    resetButton->setLabelPlacement (BUTTON_PLACEMENT);
    resetButton->setLabelScale (BUTTON_LABEL_SCALE);
    resetButton->resized();
    resetButton->getButton().setIconFromSvg (RESET_ICON_SVG);
    resetButton->setTooltip ("Reset all loudness measurements");
    // The safe pointer turns null when the panel is deleted, so a late click does nothing.
    resetButton->getButton().onClick = [safeThis = juce::Component::SafePointer<LoudnessMeterContainer> (this)]
    {
        if (safeThis != nullptr)
            safeThis->resetMeasurements();
    };
    addAndMakeVisible (*resetButton);
}

LoudnessMeterContainer::~LoudnessMeterContainer()
{
    // The timer and the locale listener go first, so that neither calls into a panel whose
    // sections are already gone.
    stopTimer();
    LocaleManager::getInstance().removeLocaleListener (this);
    // The attachment refers to the toggle's button and so has to go before it.
    enableAttachment.reset();
    resetButton.reset();
    enableToggle.reset();
    deltaSection.reset();
    outputPeakSection.reset();
    outputSection.reset();
    inputPeakSection.reset();
    inputSection.reset();
}

MeterSectionWithSlider::Sources LoudnessMeterContainer::peakSources (int leftIndex) const
{
    auto left = [this, leftIndex] { return model.getValue (leftIndex); };
    // Relies on the right channel's value directly following the left one's in the published
    // order.
    auto right = [this, leftIndex] { return model.getValue (leftIndex + 1); };
    // The three left/right pairs all read the same held peak.
    return { left, right, left, right, left, right };
}

//==============================================================================
void LoudnessMeterContainer::timerCallback()
{
    // What is measured while the panel does not show is no news once it shows again.
    if (getParentComponent() == nullptr)
    {
        model.restartTruePeaks();
        return;
    }

    // While metering is off the processor publishes nothing new, and the display stays as it was.
    if (auto* enabled = parameters.getRawParameterValue (ENABLED_PARAMETER_ID))
        if (enabled->load() <= 0.5f)
        {
            // A parameter ID unknown to the tree gives a null pointer and never gets here, so
            // metering then counts as on.
            model.restartTruePeaks();
            return;
        }

    // The glides, the peak hold and the peak bars all step by this one count. With three ticks
    // due, a single callback moves them three steps, so a late callback does not slow the display
    // down.
    const auto ticks = getTicksDue();
    model.tick (processor.publishedLoudness, processor.publishedTruePeaks, ticks);

    if (getParentComponent() != nullptr)
        refreshSections (ticks);
}

void LoudnessMeterContainer::refreshSections (int ticks)
{
    // The quad sections need no tick count: they show whatever the model holds now, and their own
    // gate limits how often. The peak bars move by themselves and have to be told how many steps
    // to take.
    inputSection->updateValueDisplay();
    inputPeakSection->refreshMeter (ticks);
    outputSection->updateValueDisplay();
    outputPeakSection->refreshMeter (ticks);
    deltaSection->updateValueDisplay();
}

void LoudnessMeterContainer::resetMeasurements()
{
    // This is asked for even without a parent; the panel's own display is put back only when it
    // has one.
    processor.requestLoudnessReset();

    if (getParentComponent() != nullptr)
    {
        model.reset();
        // A quad section whose 100 ms gate is still shut keeps its old text here and catches up on
        // a later refresh.
        refreshSections();

        if (isVisible())
            repaint();
    }

    // A momentary button: it never stays lit.
    resetButton->getButton().setToggleState (false, juce::dontSendNotification);
}

void LoudnessMeterContainer::visibilityChanged()
{
    if (isVisible())
    {
        // The timer stood still while the panel was hidden, so the reader would otherwise hand
        // over every peak gathered in the meantime as if it were new.
        model.restartTruePeaks();
        startTimer (TICK_MS);
    }
    else
    {
        stopTimer();
    }
}

void LoudnessMeterContainer::localeChanged()
{
    // When the work has been reposted, this call ends here. The parent is looked at inside the
    // posted function, so the component tree is not touched from another thread, and a panel taken
    // out of its parent by then is left alone.
    if (repostUnlessOnMessageThread (this,
                                     [] (auto& self)
                                     {
                                         if (self.getParentComponent() != nullptr)
                                             self.localeChanged();
                                     }))
        return;

    if (getParentComponent() == nullptr)
        return;

    auto& locale = LocaleManager::getInstance();
    // The title fields are set first because refreshLocalizedText below copies them into the
    // labels. Each peak section takes over the title of the quad section beside it.
    inputSection->title = locale.getString ("loudnessmeter_input");
    inputPeakSection->title = inputSection->title;
    outputSection->title = locale.getString ("loudnessmeter_output");
    outputPeakSection->title = outputSection->title;
    deltaSection->title = locale.getString ("loudnessmeter_delta");

    for (auto* section : { inputSection.get(), outputSection.get(), deltaSection.get() })
        section->refreshLocalizedText();

    const auto truePeak = locale.getString ("loudnessmeter_true_peak");
    for (auto* section : { inputPeakSection.get(), outputPeakSection.get() })
    {
        section->updateValueDisplay (true);
        section->resized();
        section->caption = truePeak;
        // The caption label is optional, and an empty translation leaves its old text standing.
        if (section->captionLabel != nullptr && truePeak.isNotEmpty())
            section->captionLabel->setText (truePeak, juce::dontSendNotification);
    }

    repaint();
}

void LoudnessMeterContainer::paint (juce::Graphics& g)
{
    // Hosts lay the unframed panel transparently over their own card.
    if (framed)
        RoundedPanelBase::paint (g);
}

//==============================================================================
LoudnessMeterContainer::Layout LoudnessMeterContainer::computeLayout (int w, int h)
{
    Layout layout;
    int x = 0;
    // Hands out the next column and moves x past it and its gap, both cut to the width that is
    // left. At the minimum width of 564 the columns start at 0, 107, 214, 321 and 428, and the
    // buttons at 529 + 5 = 534. At 250 the third column gets 36 px and the last two get none.
    auto column = [&] (int gap)
    {
        const int width = juce::jmin (juce::jmax (w - x, 0), COLUMN_WIDTH);
        const juce::Rectangle<int> bounds { x, 0, width, h };
        x += width;
        x += juce::jmin (juce::jmax (w - x, 0), gap);
        return bounds;
    };

    // The order of these calls is the order on screen, since each one starts where the one before
    // ended.
    layout.input = column (COLUMN_GAP);
    layout.inputPeak = column (COLUMN_GAP);
    layout.output = column (COLUMN_GAP);
    layout.outputPeak = column (COLUMN_GAP);
    layout.delta = column (LAST_COLUMN_GAP);

    const int top = juce::jmin (h, RESET_BUTTON_TOP);
    layout.enableToggle = { x, 0, BUTTON_WIDTH, BUTTON_HEIGHT };
    // The top is cut to the height: 40 from a height of 40 upwards, 30 + 5 = 35 at a height of 35.
    // The button's own size is not cut.
    layout.resetButton = { x, top + juce::jmin (h - top, RESET_BUTTON_GAP), BUTTON_WIDTH, BUTTON_HEIGHT };
    return layout;
}

void LoudnessMeterContainer::resized()
{
    const auto layout = computeLayout (getWidth(), getHeight());
    inputSection->setBounds (layout.input);
    inputPeakSection->setBounds (layout.inputPeak);
    outputSection->setBounds (layout.output);
    outputPeakSection->setBounds (layout.outputPeak);
    deltaSection->setBounds (layout.delta);
    enableToggle->setBounds (layout.enableToggle);
    resetButton->setBounds (layout.resetButton);
    enableToggle->repaint();
    resetButton->repaint();
}
