#pragma once

#include "processor/MeterResetTarget.h"
#include "theme/ThemeRefreshable.h"
#include "ui/locale/LocaleListener.h"
#include "ui/meters/MeterLevelSource.h"
#include "ui/meters/MeterRowSectionWithSlider.h"
#include "ui/widgets/LockButtonComponent.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <memory>

class VESKLimiterAudioProcessor;

/**
    The row level-meter panel, twin of the column panel (MeterContainerWithSliders): the same
    sections, sliders, padlocks and values, laid out as three horizontal sections side by side
    that share the width equally.

    The editor builds one with Source editor beside its column panel, shows one of the two, and
    ticks the row while it is visible. Message thread only.
*/
class MeterRowWithSliders : public RoundedPanelBase,
                            public juce::Timer,
                            public Theme::ThemeRefreshable,
                            public juce::ChangeListener,
                            public LocaleListener,
                            public MeterResetTarget
{
public:
    /** Where the panel lives; fixed at construction. */
    enum class Source : std::int32_t
    {
        editor = 0, ///< the editor's panel, ticked by the editor
        graph = 1   ///< a graph tile's or the metering window's panel, ticking itself
    };

    /** Bounds of the children for a size. */
    struct Layout
    {
        juce::Rectangle<int> input, output, gainReduction, inputLock, outputLock;
    };

    static constexpr int TICK_MS = 16;
    static constexpr int SECTION_GAP = 6;
    static constexpr int GRAPH_INSET = 10;
    static constexpr int LOCK_SIZE = 18;

    /** The name and look-and-feel are not used. */
    MeterRowWithSliders (const juce::String& name, VESKLimiterAudioProcessor& processor,
                         juce::AudioProcessorValueTreeState& parameters, juce::LookAndFeel* lookAndFeel, Source source);
    ~MeterRowWithSliders() override;

    void resized() override;
    void timerCallback() override;
    void refreshThemeColours() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void localeChanged() override;

    /** Levels back to silence, sections refreshed, and a repaint while metering is active (the
        processor posts this when it releases its resources). */
    void resetMeteringState() override;

    /** Refreshes the eighteen values from the engine's snapshot or the level ring. */
    void updateMeterValuesFromSource();

    /** The layout for a size. */
    static Layout computeLayout (juce::Rectangle<int> bounds, Source source);

    /** The level-ring cursor and snapshot slot of a panel with this source. */
    static int cursorFor (Source source) noexcept;
    static int snapshotSlotFor (Source source) noexcept;

    //==============================================================================
    const Source source;
    bool meteringActive = true;
    VESKLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    MeterLevelSource levels;
    std::unique_ptr<MeterRowSectionWithSlider> inputSection;
    std::unique_ptr<MeterRowSectionWithSlider> outputSection;
    std::unique_ptr<MeterRowSectionWithSlider> gainReductionSection;
    std::unique_ptr<LockButtonComponent> inputLockButton;
    std::unique_ptr<LockButtonComponent> outputLockButton;

private:
    MeterRowSectionWithSlider::Sources sourcesFrom (int firstIndex) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterRowWithSliders)
};
