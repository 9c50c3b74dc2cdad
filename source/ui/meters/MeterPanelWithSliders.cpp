/*
 * Implements the body shared by the column and the row level-meter panels, with SectionKind
 * supplying what differs between their sections. Each section is bound at construction to six
 * getters into levels, so a tick refreshes levels first and then tells the sections to refresh. A
 * graph panel runs its own timer, while an editor panel registers itself with the processor and is
 * ticked from outside. Language and theme changes arrive through listeners and are passed on to
 * the sections. The layout comes from a function handed to the constructor.
 */
#include "ui/meters/MeterPanelWithSliders.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "theme/ThemeManager.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/locale/TooltipStrings.h"
#include "ui/meters/MeterRowSectionWithSlider.h"
#include "ui/meters/MeterSectionWithSlider.h"
#include "ui/meters/ReadOnlyMeterScale.h"

#include <type_traits>

namespace
{
constexpr float PANEL_BORDER_WIDTH = 1.4f;
constexpr int LOCK_X_OFFSET = 3;
constexpr int LOCK_Y_OFFSET = 4;

/** What differs with the section type. */
template <typename Section>
struct SectionKind;

/** The column panel's sections. */
template <>
struct SectionKind<MeterSectionWithSlider>
{
    static constexpr int editorCursor = LevelFifoCursor::METER_COLUMN;
    /** A column section only lays itself out again on a new title when it has no slider. */
    static constexpr bool relayoutAfterRetitle = true;

    static const char* const* reductionTitle() noexcept
    {
        return LocaleStrings::waveformcontainer_gain_reduction_short;
    }
    // Returns a reference to the processor's pointer itself, so that the constructor can set it
    // and the destructor can compare and clear it.
    static juce::Component*& registration (VESKLimiterAudioProcessor& processor) noexcept
    {
        return processor.registeredMeterContainer;
    }
    /** A gain section's padlock stands at the left of its title row: the title keeps clear of it. */
    static void keepTitleClearOfLock (MeterSectionWithSlider& section) noexcept
    {
        // Built from the same constants that layOutSections uses to place the padlock; if the two
        // drift apart, title and padlock can overlap.
        section.titleClearance = LOCK_X_OFFSET + MeterPanelWithSliders<MeterSectionWithSlider>::LOCK_SIZE;
    }
    /** A column's gain-reduction title is the short one already. */
    static void setShortReductionTitle (MeterSectionWithSlider&, juce::AudioProcessorValueTreeState&) {}

    static std::unique_ptr<MeterSectionWithSlider> make (const juce::String& title,
                                                         VESKLimiterAudioProcessor& processor,
                                                         const MeterSectionWithSlider::Sources& sources,
                                                         juce::AudioProcessorValueTreeState* parameters,
                                                         const juce::String& parameterId, bool gainReduction)
    {
        return std::make_unique<MeterSectionWithSlider> (title, processor, sources, parameters, parameterId,
                                                         gainReduction, gainReduction, juce::String());
    }
};

/** The row panel's sections. */
template <>
struct SectionKind<MeterRowSectionWithSlider>
{
    static constexpr int editorCursor = LevelFifoCursor::METER_ROW;
    /** A row section lays itself out again whenever its title changes. */
    static constexpr bool relayoutAfterRetitle = false;

    static const char* const* reductionTitle() noexcept { return LocaleStrings::metercontainer_gain_reduction; }
    static juce::Component*& registration (VESKLimiterAudioProcessor& processor) noexcept
    {
        return processor.registeredMeterRow;
    }
    /** A row section's title already stands right of its padlock. */
    static void keepTitleClearOfLock (MeterRowSectionWithSlider&) noexcept {}
    /** What the row's gain-reduction section shows where its title does not fit before its arrow:
        the column's title. */
    static void setShortReductionTitle (MeterRowSectionWithSlider& section,
                                        juce::AudioProcessorValueTreeState& parameters)
    {
        section.shortTitle =
            LocaleStrings::getLocalizedText (LocaleStrings::waveformcontainer_gain_reduction_short, parameters);
    }

    static std::unique_ptr<MeterRowSectionWithSlider> make (const juce::String& title,
                                                            VESKLimiterAudioProcessor& processor,
                                                            const MeterRowSectionWithSlider::Sources& sources,
                                                            juce::AudioProcessorValueTreeState* parameters,
                                                            const juce::String& parameterId, bool gainReduction)
    {
        return std::make_unique<MeterRowSectionWithSlider> (title, processor, sources, parameters, parameterId,
                                                            gainReduction, gainReduction);
    }
};
} // namespace

//==============================================================================
template <typename Section>
MeterPanelWithSliders<Section>::MeterPanelWithSliders (VESKLimiterAudioProcessor& processorToUse,
                                                       juce::AudioProcessorValueTreeState& parametersToUse,
                                                       Source sourceToUse, LayoutFunction layout)
    : source (sourceToUse)
    , processor (processorToUse)
    , parameters (parametersToUse)
    , levels (processorToUse.levelFifo, cursorFor (sourceToUse), snapshotSlotFor (sourceToUse))
    , layoutFunction (layout)
{
    // From here on both singletons can call this panel, until the destructor removes it from their
    // lists.
    LocaleManager::getInstance().addLocaleListener (this);
    Theme::ThemeManager::getInstance().addChangeListener (this);

    setBorderWidth (PANEL_BORDER_WIDTH);
    setFillSuppressed (true);

    // The processor has one entry per section type, so a newer editor panel replaces an older one
    // here. Graph panels never register.
    if (source == Source::editor)
        SectionKind<Section>::registration (processor) = this;

    // The getters point into levels, which must therefore outlive the sections. The first index
    // picks the group: 0 for input, 6 for output, 12 for gain reduction. The literal title lasts
    // only until localeChanged runs below.
    inputSection = SectionKind<Section>::make ("INPUT", processor, sourcesFrom (0), &parameters, "input", false);
    addAndMakeVisible (*inputSection);
    outputSection = SectionKind<Section>::make ("OUTPUT", processor, sourcesFrom (6), &parameters, "output", false);
    addAndMakeVisible (*outputSection);

    for (auto* gainSection : { inputSection.get(), outputSection.get() })
        SectionKind<Section>::keepTitleClearOfLock (*gainSection);

    // This section only displays, so it gets no parameter state and an empty parameter id. Its six
    // values rest at 0 dB, not at -100 like the levels.
    gainReductionSection = SectionKind<Section>::make (
        LocaleStrings::getLocalizedText (SectionKind<Section>::reductionTitle(), parameters), processor,
        sourcesFrom (12), nullptr, juce::String(), true);
    addAndMakeVisible (*gainReductionSection);
    showReadOnlyMeterScale (*gainReductionSection);

    // Added after the sections, the padlocks lie in front of them; they need to, as the layout
    // places them inside the bounds of the gain sections.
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

    // An editor panel must not start a timer as well, or its meters would advance both on the
    // timer and on its owner's calls.
    if (source == Source::graph)
        startTimer (TICK_MS);
}

template <typename Section>
MeterPanelWithSliders<Section>::~MeterPanelWithSliders()
{
    // Stopping the timer and leaving both listener lists comes first, so that no callback reaches
    // a panel whose sections are already gone.
    stopTimer();
    LocaleManager::getInstance().removeLocaleListener (this);
    Theme::ThemeManager::getInstance().removeChangeListener (this);

    // If a newer panel has registered in the meantime, the entry is no longer this one's and has
    // to survive.
    if (source == Source::editor && SectionKind<Section>::registration (processor) == this)
        SectionKind<Section>::registration (processor) = nullptr;

    // Explicit resets destroy the children while levels and the other members still exist,
    // whatever order the members are declared in.
    inputLockButton.reset();
    outputLockButton.reset();
    gainReductionSection.reset();
    outputSection.reset();
    inputSection.reset();
}

//==============================================================================
template <typename Section>
int MeterPanelWithSliders<Section>::cursorFor (Source sourceToUse) noexcept
{
    return sourceToUse == Source::editor ? SectionKind<Section>::editorCursor : LevelFifoCursor::METER_GRAPH;
}

template <typename Section>
int MeterPanelWithSliders<Section>::snapshotSlotFor (Source sourceToUse) noexcept
{
    // Slot 1 serves editor panels and slot 2 graph panels, for both section types. Reading a slot
    // is also what keeps the engine working for it.
    return sourceToUse == Source::editor ? 1 : 2;
}

template <typename Section>
std::array<std::function<float()>, 6> MeterPanelWithSliders<Section>::sourcesFrom (int firstIndex) const
{
    // The return type is spelled out here, so a section type whose Sources has another shape fails
    // to compile with a clear cause.
    static_assert (std::is_same_v<typename Section::Sources, std::array<std::function<float()>, 6>>);
    std::array<std::function<float()>, 6> sources;
    // A first index of 6 yields getters for values 6 to 11. Each getter reads its value when
    // called, so later updates show without binding again.
    for (int i = 0; i < 6; ++i)
        sources[(size_t) i] = levels.getter (firstIndex + i);
    return sources;
}

template <typename Section>
std::array<Section*, 3> MeterPanelWithSliders<Section>::sections() const noexcept
{
    // An entry is null before its section is built and after it is reset, which is why the loops
    // over this array check each pointer.
    return { inputSection.get(), outputSection.get(), gainReductionSection.get() };
}

template <typename Section>
void MeterPanelWithSliders<Section>::updateMeterValuesFromSource (int ticks)
{
    const auto* engine = processor.visualizationEngine.get();
    // Either the engine or its shared data may be absent; the null passed on then makes the update
    // read the level ring instead.
    levels.update (engine != nullptr ? engine->sharedData.get() : nullptr, ticks);
}

template <typename Section>
void MeterPanelWithSliders<Section>::tickMeters (int ticks)
{
    // Returning before the update means that an inactive panel neither moves its ring cursor nor
    // signals demand for its snapshot slot.
    if (! meteringActive)
        return;

    // Values are refreshed before the sections, which would otherwise show the previous tick. The
    // tick count also scales the ring's budget: 3 ticks allow up to 3 * 1024 = 3072 entries.
    updateMeterValuesFromSource (ticks);

    for (auto* section : sections())
        if (section != nullptr)
            section->refreshMeter (ticks);
}

template <typename Section>
void MeterPanelWithSliders<Section>::timerCallback()
{
    tickMeters (getTicksDue());
}

template <typename Section>
void MeterPanelWithSliders<Section>::resetMeteringState()
{
    // The sections are refreshed even while metering is inactive, so that they take up the resting
    // values; only the panel's own repaint depends on the flag.
    levels.reset();

    for (auto* section : sections())
        if (section != nullptr)
            section->refreshMeter();

    if (meteringActive)
        repaint();
}

//==============================================================================
template <typename Section>
void MeterPanelWithSliders<Section>::refreshThemeColours()
{
    for (auto* section : sections())
        if (section != nullptr)
            section->refreshThemeColours();

    for (auto* lock : { inputLockButton.get(), outputLockButton.get() })
        if (lock != nullptr)
            lock->repaint();

    repaint();
}

template <typename Section>
void MeterPanelWithSliders<Section>::changeListenerCallback (juce::ChangeBroadcaster* broadcaster)
{
    // Compares addresses, so a change message from another broadcaster leaves the colours alone.
    if (broadcaster == &Theme::ThemeManager::getInstance())
        refreshThemeColours();
}

template <typename Section>
void MeterPanelWithSliders<Section>::localeChanged()
{
    const std::pair<Section*, const char* const*> titles[] = {
        { inputSection.get(), LocaleStrings::metercontainer_input },
        { outputSection.get(), LocaleStrings::metercontainer_output },
        { gainReductionSection.get(), SectionKind<Section>::reductionTitle() }
    };

    // The short title is set before the loop, so that both titles are in the new language by the
    // time the section is refreshed.
    if (gainReductionSection != nullptr)
        SectionKind<Section>::setShortReductionTitle (*gainReductionSection, parameters);

    for (const auto& [section, table] : titles)
    {
        if (section == nullptr)
            continue;

        // The title has to change before the two calls after it, so that the display and any new
        // layout work with the new text.
        section->title = LocaleStrings::getLocalizedText (table, parameters);
        section->updateValueDisplay (true);
        if (SectionKind<Section>::relayoutAfterRetitle)
            section->resized();
    }

    // Only sections with a parameter slider get a tooltip: the gain-reduction scale has none.
    if (inputSection != nullptr && inputSection->slider != nullptr && inputSection->hasSlider)
        inputSection->slider->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::meter_input, parameters));
    if (outputSection != nullptr && outputSection->slider != nullptr && outputSection->hasSlider)
        outputSection->slider->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::meter_output, parameters));

    repaint();
}

//==============================================================================
template <typename Section>
juce::Rectangle<int> MeterPanelWithSliders<Section>::contentArea (juce::Rectangle<int> bounds, Source sourceToUse)
{
    auto area = bounds;
    // Graph panels are inset on the left, top and bottom, while the right edge stays where it is.
    // Each cut is limited to what is left, so a tiny area shrinks to nothing.
    if (sourceToUse == Source::graph)
    {
        area.removeFromLeft (juce::jmin (GRAPH_INSET, area.getWidth()));
        area.removeFromTop (juce::jmin (GRAPH_INSET, area.getHeight()));
        area.removeFromBottom (juce::jmin (GRAPH_INSET, area.getHeight()));
    }
    return area;
}

template <typename Section>
typename MeterPanelWithSliders<Section>::Layout MeterPanelWithSliders<Section>::layOutSections (
    juce::Rectangle<int> area, int sectionWidth, bool reductionTakesRest)
{
    const int top = area.getY();
    Layout layout;
    // Each cut moves the left edge of area, so the order of these statements is the order on
    // screen. With 150 pixels and a section width of 101, input takes 101 and at most 49 remain
    // for the gap and all that follows.
    layout.input = area.removeFromLeft (juce::jmin (area.getWidth(), sectionWidth));
    area.removeFromLeft (juce::jmin (area.getWidth(), SECTION_GAP));
    layout.output = area.removeFromLeft (juce::jmin (area.getWidth(), sectionWidth));
    area.removeFromLeft (juce::jmin (area.getWidth(), SECTION_GAP));
    // When the last section takes the rest, sectionWidth does not limit it, and it absorbs
    // whatever width the first two leave.
    layout.gainReduction = reductionTakesRest ? area : area.removeFromLeft (juce::jmin (area.getWidth(), sectionWidth));

    // The padlocks follow their sections sideways but keep their full size, even where a section
    // is narrower than a padlock.
    layout.inputLock = { layout.input.getX() + LOCK_X_OFFSET, top + LOCK_Y_OFFSET, LOCK_SIZE, LOCK_SIZE };
    layout.outputLock = { layout.output.getX() + LOCK_X_OFFSET, top + LOCK_Y_OFFSET, LOCK_SIZE, LOCK_SIZE };
    return layout;
}

template <typename Section>
void MeterPanelWithSliders<Section>::resized()
{
    // The function receives nothing but size and source, so a layout can be computed without a
    // panel and still match what is applied here.
    const auto layout = layoutFunction (getLocalBounds(), source);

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

// The template's members are defined in this source file, so each section type in use has to be
// instantiated here; a panel with another type would fail to link without a line of its own.
template class MeterPanelWithSliders<MeterSectionWithSlider>;
template class MeterPanelWithSliders<MeterRowSectionWithSlider>;
