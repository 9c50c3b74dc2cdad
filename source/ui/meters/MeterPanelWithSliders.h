#pragma once

#include "processor/MeterResetTarget.h"
#include "services/SharedTimer.h"
#include "theme/ThemeRefreshable.h"
#include "ui/locale/LocaleListener.h"
#include "ui/meters/MeterLevelSource.h"
#include "ui/widgets/LockButtonComponent.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class MeterRowSectionWithSlider;
class MeterSectionWithSlider;
class VESKLimiterAudioProcessor;

/**
    What the column and row level-meter panels share, for their section type: the eighteen level
    values, INPUT and OUTPUT sections with their gain sliders (parameters "input" and "output"), a
    gain-reduction section with a read-only tick scale, the padlocks for "input_lock" and
    "output_lock", the 16 ms tick of a panel in a graph tile, the reset, the theme and the language.
    The two panels differ in their section type and in how they lay the three sections out.

    Built for MeterSectionWithSlider (the column panel) and MeterRowSectionWithSlider (the row
    panel) only. Message thread only.
*/
template <typename Section>
class MeterPanelWithSliders : public RoundedPanelBase,
                              public SharedTimer,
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

    /** The panel's layout for a size and source. */
    using LayoutFunction = Layout (*) (juce::Rectangle<int> bounds, Source source);

    static constexpr int TICK_MS = 16;
    static constexpr int SECTION_GAP = 6;
    static constexpr int GRAPH_INSET = 10;
    static constexpr int LOCK_SIZE = 18;

    MeterPanelWithSliders (VESKLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameters,
                           Source source, LayoutFunction layout);
    ~MeterPanelWithSliders() override;

    void resized() override;
    void timerCallback() override;
    void refreshThemeColours() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void localeChanged() override;

    /** Levels back to silence, sections refreshed, and a repaint while metering is active (the
        processor posts this when it releases its resources). */
    void resetMeteringState() override;

    /** A meter tick that stands for `ticks` ticks, while metering is active: the values refreshed
        from the source, then every section's bars stepped. The panel's own timer calls it in a
        graph tile and the metering window, the editor in the editor. */
    void tickMeters (int ticks);

    /** Refreshes the eighteen values from the engine's snapshot or the level ring (which takes a
        budget for each of the `ticks` ticks). */
    void updateMeterValuesFromSource (int ticks = 1);

    /** The level-ring cursor and snapshot slot of a panel with this source. */
    static int cursorFor (Source source) noexcept;
    static int snapshotSlotFor (Source source) noexcept;

    //==============================================================================
    const Source source;
    bool meteringActive = true;
    VESKLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    MeterLevelSource levels;
    std::unique_ptr<Section> inputSection;
    std::unique_ptr<Section> outputSection;
    std::unique_ptr<Section> gainReductionSection;
    std::unique_ptr<LockButtonComponent> inputLockButton;
    std::unique_ptr<LockButtonComponent> outputLockButton;

protected:
    /** The sections' area: the whole panel, or in a graph tile inset on the left, top and bottom. */
    static juce::Rectangle<int> contentArea (juce::Rectangle<int> bounds, Source source);

    /** INPUT and OUTPUT `sectionWidth` wide from the left of `area` with a gap after each, then the
        gain-reduction section, as wide or (`reductionTakesRest`) all that is left; the padlocks at
        the top-left of the first two. Everything shrinks to fit a narrow area. */
    static Layout layOutSections (juce::Rectangle<int> area, int sectionWidth, bool reductionTakesRest);

private:
    /** The six level getters of a section, from the value at `firstIndex` on (the sections'
        Sources: left and right level, average and readout). */
    std::array<std::function<float()>, 6> sourcesFrom (int firstIndex) const;
    /** The three sections, INPUT, OUTPUT and gain reduction (null while being built or torn down). */
    std::array<Section*, 3> sections() const noexcept;

    const LayoutFunction layoutFunction;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterPanelWithSliders)
};

extern template class MeterPanelWithSliders<MeterSectionWithSlider>;
extern template class MeterPanelWithSliders<MeterRowSectionWithSlider>;
