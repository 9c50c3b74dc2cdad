#pragma once

#include "services/SharedTimer.h"
#include "ui/locale/LocaleListener.h"
#include "ui/meters/LoudnessDisplayModel.h"
#include "ui/meters/LoudnessQuadValueSection.h"
#include "ui/meters/MeterSectionWithSlider.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <memory>

class SafeButtonAttachment;
class ToggleButtonContainer;
class VESKLimiterAudioProcessor;

/**
    The loudness panel: momentary, short-term and integrated loudness and loudness range of the
    input and the output and their difference, with true-peak bars of both, an enable toggle
    ("loudnessMeterEnabled") and a reset button. Every 16 ms it reads the processor's published
    loudness and glides each shown value over six ticks, but for the true peaks, which it takes
    through a reader of its own, shows at once and holds (LoudnessDisplayModel). Graph tiles, the
    loudness window and the crossfeed panel's graph host embed it. Message thread only.
*/
class LoudnessMeterContainer : public RoundedPanelBase,
                               public SharedTimer,
                               public LocaleListener,
                               public juce::AudioProcessorValueTreeState::Listener
{
public:
    /** Where the panel lives; every host passes graph. */
    enum class Source : std::int32_t
    {
        editor = 0,
        graph = 1
    };

    /** Bounds of the children for a size. */
    struct Layout
    {
        juce::Rectangle<int> input, inputPeak, output, outputPeak, delta, enableToggle, resetButton;
    };

    static constexpr int TICK_MS = LoudnessDisplayModel::TICK_MS;
    static constexpr int COLUMN_WIDTH = 101;
    static constexpr int COLUMN_GAP = 6;
    static constexpr int LAST_COLUMN_GAP = 5;
    static constexpr int BUTTON_WIDTH = 30;
    static constexpr int BUTTON_HEIGHT = 40;
    /** The smallest panel whose five columns and buttons all find room: a smaller one is hidden by
        its host. */
    static constexpr juce::Point<int> MINIMUM_SIZE_PX {
        5 * COLUMN_WIDTH + 4 * COLUMN_GAP + LAST_COLUMN_GAP + BUTTON_WIDTH, 166
    };
    /** The reset button's icon: a circular arrow on an empty 24 × 24 frame. */
    static const char* const RESET_ICON_SVG;

    /** The look-and-feel is not used. */
    LoudnessMeterContainer (const juce::String& name, VESKLimiterAudioProcessor& processor,
                            juce::AudioProcessorValueTreeState& parameters, juce::LookAndFeel* lookAndFeel,
                            Source source, bool framed);
    ~LoudnessMeterContainer() override;

    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    void localeChanged() override;
    /** Not used: the panel never listens to parameters. */
    void parameterChanged (const juce::String&, float) override {}

    /** What the reset button does: asks the processor for a loudness reset and puts the panel's
        own display back to its starting values at once. */
    void resetMeasurements();

    static Layout computeLayout (int width, int height);

    //==============================================================================
    const Source source;
    const juce::String name;
    VESKLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    const bool framed;
    LoudnessDisplayModel model;
    std::unique_ptr<LoudnessQuadValueSection> inputSection, outputSection, deltaSection;
    std::unique_ptr<MeterSectionWithSlider> inputPeakSection, outputPeakSection;
    std::unique_ptr<ToggleButtonContainer> resetButton, enableToggle;
    std::unique_ptr<SafeButtonAttachment> enableAttachment;

private:
    /** The values shown again, the peak bars stepped once per tick. */
    void refreshSections (int ticks = 1);
    MeterSectionWithSlider::Sources peakSources (int leftIndex) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoudnessMeterContainer)
};
