#include "ui/meters/MeterRowWithSliders.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "theme/ThemeManager.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/locale/TooltipStrings.h"
#include "ui/meters/ReadOnlyMeterScale.h"

namespace
{
constexpr float BORDER_WIDTH = 1.4f;
constexpr int LOCK_X_OFFSET = 3;
constexpr int LOCK_Y_OFFSET = 4;
} // namespace

MeterRowWithSliders::MeterRowWithSliders (const juce::String&, VESKLimiterAudioProcessor& processorToUse,
                                          juce::AudioProcessorValueTreeState& parametersToUse, juce::LookAndFeel*,
                                          Source sourceToUse)
    : source (sourceToUse)
    , processor (processorToUse)
    , parameters (parametersToUse)
    , levels (processorToUse.levelFifo, cursorFor (sourceToUse), snapshotSlotFor (sourceToUse))
{
    LocaleManager::getInstance().addLocaleListener (this);
    Theme::ThemeManager::getInstance().addChangeListener (this);

    setBorderWidth (BORDER_WIDTH);
    setFillSuppressed (true);

    if (source == Source::editor)
        processor.registeredMeterRow = this;

    inputSection = std::make_unique<MeterRowSectionWithSlider> ("INPUT", processor, sourcesFrom (0), &parameters,
                                                                "input", false, false);
    addAndMakeVisible (*inputSection);
    outputSection = std::make_unique<MeterRowSectionWithSlider> ("OUTPUT", processor, sourcesFrom (6), &parameters,
                                                                 "output", false, false);
    addAndMakeVisible (*outputSection);

    const auto reductionTitle =
        LocaleStrings::getLocalizedText (LocaleStrings::metercontainer_gain_reduction, parameters);
    gainReductionSection = std::make_unique<MeterRowSectionWithSlider> (reductionTitle, processor, sourcesFrom (12),
                                                                        nullptr, juce::String(), true, true);
    addAndMakeVisible (*gainReductionSection);
    showReadOnlyMeterScale (*gainReductionSection);

    inputLockButton = std::make_unique<LockButtonComponent>();
    inputLockButton->setParameterAttachment (parameters, "input_lock");
    inputLockButton->setTooltip ("Lock Input Gain during preset loading");
    addAndMakeVisible (*inputLockButton);

    outputLockButton = std::make_unique<LockButtonComponent>();
    outputLockButton->setParameterAttachment (parameters, "output_lock");
    outputLockButton->setTooltip ("Lock Output Gain during preset loading");
    addAndMakeVisible (*outputLockButton);

    // Titles and tooltips in the current language from the start, not only after a change.
    localeChanged();

    if (source == Source::graph)
        startTimer (TICK_MS);
}

MeterRowWithSliders::~MeterRowWithSliders()
{
    stopTimer();
    LocaleManager::getInstance().removeLocaleListener (this);
    Theme::ThemeManager::getInstance().removeChangeListener (this);

    if (source == Source::editor && processor.registeredMeterRow == this)
        processor.registeredMeterRow = nullptr;

    inputLockButton.reset();
    outputLockButton.reset();
    gainReductionSection.reset();
    outputSection.reset();
    inputSection.reset();
}

//==============================================================================
int MeterRowWithSliders::cursorFor (Source sourceToUse) noexcept
{
    return sourceToUse == Source::editor ? LevelFifoCursor::METER_ROW : LevelFifoCursor::METER_GRAPH;
}

int MeterRowWithSliders::snapshotSlotFor (Source sourceToUse) noexcept
{
    return sourceToUse == Source::editor ? 1 : 2;
}

MeterRowSectionWithSlider::Sources MeterRowWithSliders::sourcesFrom (int firstIndex) const
{
    MeterRowSectionWithSlider::Sources sources;
    for (int i = 0; i < 6; ++i)
        sources[(size_t) i] = levels.getter (firstIndex + i);
    return sources;
}

void MeterRowWithSliders::updateMeterValuesFromSource()
{
    const auto* engine = processor.visualizationEngine.get();
    levels.update (engine != nullptr ? engine->sharedData.get() : nullptr);
}

void MeterRowWithSliders::timerCallback()
{
    if (! meteringActive)
        return;

    updateMeterValuesFromSource();

    for (auto* section : { inputSection.get(), outputSection.get(), gainReductionSection.get() })
        if (section != nullptr)
            section->refreshMeter();
}

void MeterRowWithSliders::resetMeteringState()
{
    levels.reset();

    for (auto* section : { inputSection.get(), outputSection.get(), gainReductionSection.get() })
        if (section != nullptr)
            section->refreshMeter();

    if (meteringActive)
        repaint();
}

//==============================================================================
void MeterRowWithSliders::refreshThemeColours()
{
    for (auto* section : { inputSection.get(), outputSection.get(), gainReductionSection.get() })
        if (section != nullptr)
            section->refreshThemeColours();

    for (auto* lock : { inputLockButton.get(), outputLockButton.get() })
        if (lock != nullptr)
            lock->repaint();

    repaint();
}

void MeterRowWithSliders::changeListenerCallback (juce::ChangeBroadcaster* broadcaster)
{
    if (broadcaster == &Theme::ThemeManager::getInstance())
        refreshThemeColours();
}

void MeterRowWithSliders::localeChanged()
{
    const std::pair<MeterRowSectionWithSlider*, const char* const*> titles[] = {
        { inputSection.get(), LocaleStrings::metercontainer_input },
        { outputSection.get(), LocaleStrings::metercontainer_output },
        { gainReductionSection.get(), LocaleStrings::metercontainer_gain_reduction }
    };

    for (const auto& [section, table] : titles)
    {
        if (section == nullptr)
            continue;

        section->title = LocaleStrings::getLocalizedText (table, parameters);
        section->updateValueDisplay (true);
    }

    // Only sections with a parameter slider get a tooltip: the gain-reduction scale has none.
    if (inputSection != nullptr && inputSection->slider != nullptr && inputSection->hasSlider)
        inputSection->slider->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::meter_input, parameters));
    if (outputSection != nullptr && outputSection->slider != nullptr && outputSection->hasSlider)
        outputSection->slider->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::meter_output, parameters));

    repaint();
}

//==============================================================================
MeterRowWithSliders::Layout MeterRowWithSliders::computeLayout (juce::Rectangle<int> bounds, Source sourceToUse)
{
    auto area = bounds;
    if (sourceToUse == Source::graph)
    {
        area.removeFromLeft (juce::jmin (GRAPH_INSET, area.getWidth()));
        area.removeFromTop (juce::jmin (GRAPH_INSET, area.getHeight()));
        area.removeFromBottom (juce::jmin (GRAPH_INSET, area.getHeight()));
    }

    const int top = area.getY();
    const int sectionWidth = juce::jmax ((area.getWidth() - 2 * SECTION_GAP) / 3, 0);
    Layout layout;
    layout.input = area.removeFromLeft (juce::jmin (area.getWidth(), sectionWidth));
    area.removeFromLeft (juce::jmin (area.getWidth(), SECTION_GAP));
    layout.output = area.removeFromLeft (juce::jmin (area.getWidth(), sectionWidth));
    area.removeFromLeft (juce::jmin (area.getWidth(), SECTION_GAP));
    layout.gainReduction = area;

    layout.inputLock = { layout.input.getX() + LOCK_X_OFFSET, top + LOCK_Y_OFFSET, LOCK_SIZE, LOCK_SIZE };
    layout.outputLock = { layout.output.getX() + LOCK_X_OFFSET, top + LOCK_Y_OFFSET, LOCK_SIZE, LOCK_SIZE };
    return layout;
}

void MeterRowWithSliders::resized()
{
    const auto layout = computeLayout (getLocalBounds(), source);

    if (inputSection != nullptr)
        inputSection->setBounds (layout.input);
    if (outputSection != nullptr)
        outputSection->setBounds (layout.output);
    if (gainReductionSection != nullptr)
        gainReductionSection->setBounds (layout.gainReduction);
    if (inputLockButton != nullptr)
        inputLockButton->setBounds (layout.inputLock);
    if (outputLockButton != nullptr)
        outputLockButton->setBounds (layout.outputLock);
}
