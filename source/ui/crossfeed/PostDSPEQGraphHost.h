#pragma once

#include "services/SharedTimer.h"
#include "ui/graphs/StereoSampleDrain.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/AppDesLookAndFeel.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
#include "ui/widgets/InnerColumnComponent.h"
#include "ui/widgets/PendingParameterValues.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class LoudnessMeterContainer;
class SharedFftContainer;
class SharedPolarLevelContainer;
class SharedPolarSampleContainer;
class SharedSpectrogramContainer;
class SharedVectorscopeContainer;
class VESKLimiterAudioProcessor;

/**
    The crossfeed card's dashboard: one analysis view at a time (vectorscope, polar sample, polar
    level, spectrum, spectrogram or loudness) beside a column of six buttons that pick it. The
    loudness button carries a round toggle that switches loudness metering.

    While a stereo or spectrum view is shown, a 16 ms timer pumps it from the processor's rings
    through the same cursors as the graph panel's tiles (so a sample reaches whichever of the two
    drains it first); the loudness panel reads its values itself. With nothing shown the timer stops.

    Message thread only, apart from parameterChanged, which may come from the audio thread: it only
    stores the value for a message-thread timer to apply.
*/
class PostDSPEQGraphHost : public RoundedPanelBase,
                           public juce::AudioProcessorValueTreeState::Listener,
                           public SharedTimer,
                           public LocaleListener
{
public:
    /** Where the view buttons sit; only the side column exists. */
    enum class ButtonLayout
    {
        sideColumn = 0
    };

    /** The views, in button order. */
    enum View
    {
        vectorscopeView = 0,
        polarSampleView,
        polarLevelView,
        spectrumView,
        spectrogramView,
        loudnessView,
        numViews
    };

    static constexpr int PUMP_INTERVAL_MS = 16;
    /** How often a loudness switch made elsewhere reaches the nested toggle. */
    static constexpr int APPLY_INTERVAL_MS = 30;
    static constexpr int INSET = 5;
    static constexpr int BUTTON_COLUMN_WIDTH = 100;

    PostDSPEQGraphHost (juce::AudioProcessorValueTreeState& mainTree, VESKLimiterAudioProcessor& processor,
                        ButtonLayout layout = ButtonLayout::sideColumn);
    ~PostDSPEQGraphHost() override;

    /** What a view button does: shows view k, or hides every view when k is the one shown. */
    void selectView (int k);

    /** Shows exactly the selected view (if any), switches the views' analysis with it, sets the
        buttons and starts or stops the pump. */
    void updateVisibleView();

    /** Button k is on exactly when view k is shown. */
    void updateButtonStates();

    int getSelectedView() const noexcept { return selectedView; }
    bool isViewShown() const noexcept { return viewShown; }

    juce::Component& getView (int k) const noexcept { return *viewComponents[(size_t) k]; }
    SharedVectorscopeContainer& getVectorscope() const noexcept { return *vectorscope; }
    SharedPolarSampleContainer& getPolarSample() const noexcept { return *polarSample; }
    SharedFftContainer& getSpectrum() const noexcept { return *spectrum; }
    SharedSpectrogramContainer& getSpectrogram() const noexcept { return *spectrogram; }
    juce::Button& getViewButton (int k) const noexcept { return *viewButtons[(size_t) k]; }
    HorizontalButtonWToggle& getLoudnessButton() const noexcept { return *loudnessButton; }
    InnerColumnComponent& getButtonColumn() const noexcept { return *buttonColumn; }

    /** Whether the host and all its parents are visible. */
    bool isVisibleUpToTheTop() const noexcept;

    /** One pump tick: drains the shown view's ring (nothing for loudness, with nothing shown, or
        while the host is hidden). */
    void timerCallback() override;

    void resized() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void localeChanged() override;

private:
    /** Applies a loudness switch made on another thread. */
    class PendingChangeTimer : public SharedTimer
    {
    public:
        std::function<void()> onTick;
        void timerCallback() override
        {
            if (onTick != nullptr)
                onTick();
        }
    };

    void applyLocale();
    void applyLoudnessEnabled (bool on);
    void applyPendingChanges();
    void pumpStereoViews (int view, double sampleRate);

    juce::AudioProcessorValueTreeState& parameters;
    VESKLimiterAudioProcessor& processor;
    const ButtonLayout buttonLayout;
    AppDesLookAndFeel lookAndFeel;

    std::unique_ptr<SharedVectorscopeContainer> vectorscope;
    std::unique_ptr<SharedPolarSampleContainer> polarSample;
    std::unique_ptr<SharedPolarLevelContainer> polarLevel;
    std::unique_ptr<SharedFftContainer> spectrum;
    std::unique_ptr<SharedSpectrogramContainer> spectrogram;
    std::unique_ptr<LoudnessMeterContainer> loudness;
    std::array<juce::Component*, numViews> viewComponents {};

    std::unique_ptr<InnerColumnComponent> buttonColumn;
    std::array<std::unique_ptr<HorizontalButton>, loudnessView> plainButtons;
    std::unique_ptr<HorizontalButtonWToggle> loudnessButton;
    std::array<juce::Button*, numViews> viewButtons {};

    std::int32_t selectedView = 0;
    bool viewShown = false;

    StereoSampleDrain drain;

    // The loudness switch as set on another thread, for the apply timer.
    PendingParameterValues<1> pendingLoudnessEnabled;
    PendingChangeTimer pendingChangeTimer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PostDSPEQGraphHost)
};
