#pragma once

#include "processor/MeterResetTarget.h"
#include "theme/ThemeRefreshable.h"
#include "ui/locale/LocaleListener.h"
#include "ui/meters/MeterLevelSource.h"
#include "ui/meters/MeterSectionWithSlider.h"
#include "ui/widgets/LockButtonComponent.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <memory>

class VESKLimiterAudioProcessor;

/**
    The column level-meter panel: INPUT and OUTPUT sections with their gain sliders (parameters
    "input" and "output"), a gain-reduction section with a read-only tick scale, and padlocks for
    "input_lock" and "output_lock".

    The editor builds one with Source editor and drives it from its own 16 ms tick; graph tiles and
    the metering window build theirs with Source graph, which tick themselves. Message thread only.
*/
class MeterContainerWithSliders : public RoundedPanelBase,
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
    static constexpr int SECTION_WIDTH = 101;
    static constexpr int SECTION_GAP = 6;
    static constexpr int GRAPH_INSET = 10;
    static constexpr int LOCK_SIZE = 18;

    /** The name and look-and-feel are not used. */
    MeterContainerWithSliders (const juce::String& name, VESKLimiterAudioProcessor& processor,
                               juce::AudioProcessorValueTreeState& parameters, juce::LookAndFeel* lookAndFeel,
                               Source source);
    ~MeterContainerWithSliders() override;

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
    std::unique_ptr<MeterSectionWithSlider> inputSection;
    std::unique_ptr<MeterSectionWithSlider> outputSection;
    std::unique_ptr<MeterSectionWithSlider> gainReductionSection;
    std::unique_ptr<LockButtonComponent> inputLockButton;
    std::unique_ptr<LockButtonComponent> outputLockButton;

private:
    MeterSectionWithSlider::Sources sourcesFrom (int firstIndex) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterContainerWithSliders)
};
