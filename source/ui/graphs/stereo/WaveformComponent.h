#pragma once

#include "analysis/AnalysisRings.h"
#include "services/SharedTimer.h"
#include "theme/ThemeRefreshable.h"
#include "ui/graphs/PaintedLabels.h"
#include "ui/graphs/stereo/WaveformTransportToolbar.h"
#include "ui/graphs/stereo/WaveformViewModel.h"
#include "ui/graphs/stereo/WaveformYAxis.h"
#include "ui/locale/LocaleListener.h"
#include "ui/raster/WaveformTraceRasteriser.h"
#include "ui/widgets/AppDesLookAndFeel.h"
#include "ui/widgets/BorrowedCard.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/PlotLayers.h"
#include "ui/widgets/SafeButtonAttachment.h"
#include "ui/widgets/SafeSliderAttachment.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

/**
    The scrolling level history of the processor: one point of input level, output level and gain
    reduction per 1,024 sample frames, the last 240,000 of each, drawn as dB traces with peak
    callouts on recent output peaks. It drains its own cursor of the processor's waveform ring on
    a 4 ms timer and repaints. It can be paused, stepped back while paused, zoomed in time and
    cleared from its toolbar; the wheel over the axis zooms the dB axis.

    Its card, axis, grid and plot frame are one picture (PlotLayers), drawn over the part of its
    host's card under it when the card lends it that part (BorrowedCard); the traces are composed
    by WaveformTraceRasteriser, or drawn as paths while the fast paths are off.

    The numbers live in WaveformViewModel; this component runs the timer, the controls and the
    drawing. Message thread only.
*/
class WaveformComponent : public juce::Component,
                          private SharedTimer,
                          private juce::Button::Listener,
                          private juce::Slider::Listener,
                          private juce::AudioProcessorValueTreeState::Listener,
                          public Theme::ThemeRefreshable,
                          public LocaleListener,
                          public PaintedLabels
{
public:
    /** One label of the dB axis: its text, the box it is drawn into (right-justified) and the
        rectangle its text covers. */
    struct AxisLabel
    {
        juce::String text;
        juce::Rectangle<int> box;
        juce::Rectangle<int> ink;
    };

    /** The dB axis labels of a view of w x h with the given floor: each beside its grid line; one
        that would come near a label kept before it is left out, so that a short plot keeps 0 dB
        and the floor, then every 8 dB, then every 4 dB, before every 2 dB. Message thread only
        (it measures text). */
    static std::vector<AxisLabel> placeAxisLabels (float width, float height, float floorDb);

    /** Which cursor of the waveform ring the view owns: 0 and 2 their own, anything else 1. */
    enum class ConsumerMode
    {
        noConsumer = 0,
        waveformWindow = 1,
        graphTile = 2
    };

    WaveformComponent();
    ~WaveformComponent() override;

    /** The host's switch of the view's analysis: off stops its timer (no drain, no repaint of its
        own); on skips what was written meanwhile and starts it. An unchanged value does nothing.
        The component's own enablement (mouse and keyboard) stays juce::Component::setEnabled's. */
    void setAnalysisEnabled (bool shouldBeEnabled);
    bool isAnalysisEnabled() const noexcept { return analysisEnabled.load(); }

    /** The processor's sample rate, as the host passes it (only when above 0). */
    void setViewSampleRate (double rate) noexcept { model.setViewSampleRate (rate); }

    /** Set by the container right after construction. */
    void setConsumerMode (ConsumerMode mode) noexcept { consumerMode = mode; }
    void setRingSource (WaveformRing* ring) noexcept { ringSource = ring; }
    void setParameterState (juce::AudioProcessorValueTreeState* state) noexcept { parameterState = state; }
    int getRingCursor() const noexcept { return WaveformViewModel::cursorForMode ((int) consumerMode); }

    /** The millisecond clock that bounds each drain (the high-resolution counter unless replaced;
        tests freeze it, so that only the frame limit ends a drain however slow the machine). */
    void setDrainClock (std::function<double()> clockMs) { drainClock = std::move (clockMs); }

    /** Empties the histories on the message thread, later (posted with a weak reference). */
    void resetWaveformData();

    /** The 4 ms tick (public so that tests can drive it): the pointer poll, the drain and a
        repaint. A callback that stands for several intervals (a display slower than 4 ms) polls
        and drains for all of them, so both follow the clock on the wall. */
    void timerCallback() override;

    /** Re-ages the callouts and places new ones (run by the tick). */
    void updatePeakCallouts() { model.updatePeakCallouts(); }

    WaveformViewModel& getModel() noexcept { return model; }
    const WaveformViewModel& getModel() const noexcept { return model; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;
    std::vector<juce::Rectangle<int>> getPaintedLabelBoxes() const override;

    /** What the view's picture shows besides its size and the palette. */
    struct AxisSettings
    {
        float dbFloor = 0.0f;

        bool operator== (const AxisSettings&) const = default;
    };

    /** The card whose part under the view the view draws itself, when the card leaves it out. */
    BorrowedCard& getBorrowedCard() noexcept { return borrowedCard; }
    /** The view's picture under its traces: its card, axis, grid and plot frame. */
    const PlotLayers<AxisSettings>& getPlotLayers() const noexcept { return layers; }

    HorizontalButton inputButton { "IN" }, outputButton { "OUT" }, gainReductionButton { "GR" };
    ToggleIconButtonComponent powerButton;
    juce::Slider rangeSlider;
    WaveformYAxis::InteractionZone axisZone;
    WaveformTransportToolbar toolbar;

    /** The parameter bindings; created by the container, owned here. */
    std::unique_ptr<SafeButtonAttachment> inputAttachment, outputAttachment, gainReductionAttachment, powerAttachment;
    std::unique_ptr<SafeSliderAttachment> rangeAttachment;

private:
    void buttonClicked (juce::Button*) override {}
    void sliderValueChanged (juce::Slider* slider) override;
    void parameterChanged (const juce::String&, float) override {}
    void refreshToolbar();
    void wheelMoved (const juce::MouseWheelDetails& wheel);

    void rebuildLayers (const PlotLayers<AxisSettings>::Key& key);
    void paintCard (juce::Graphics& g, float w, float h);
    void paintAxis (juce::Graphics& g, float w, float h, float floorDb);
    void paintTraces (juce::Graphics& g, float w, float h);
    void paintCallouts (juce::Graphics& g, float w, float h);

    WaveformViewModel model;
    std::atomic<bool> analysisEnabled { true };
    ConsumerMode consumerMode = ConsumerMode::waveformWindow;
    WaveformRing* ringSource = nullptr;
    juce::AudioProcessorValueTreeState* parameterState = nullptr;
    std::function<double()> drainClock = [] { return juce::Time::getMillisecondCounterHiRes(); };

    bool axisHovered = false;
    int hoverPollCounter = 0;
    bool lastMouseOver = true;

    struct EdgeFadeCache
    {
        juce::ColourGradient left, right;
        float width = -1.0f;
        juce::Colour plotColour;
        bool valid = false;
    } edgeFadeCache;

    PlotLayers<AxisSettings> layers;
    BorrowedCard borrowedCard { *this };

    // Per paint: the visible windows and their columns, kept so that they keep their storage.
    std::vector<float> windowValues, columnValues, columnYs;
    WaveformTraceRasteriser traceRasteriser;

    AppDesLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformComponent)
};
