#pragma once

#include "services/SharedTimer.h"
#include "ui/locale/LocaleListener.h"
#include "ui/navigation/OptimizationMetrics.h"
#include "ui/widgets/AppDesLookAndFeel.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class VESKLimiterAudioProcessor;

/**
    The processor's live performance and audio-health figures: CPU load (last block, peak,
    average), block time, buffer utilisation, the reported latency with its parts, dropout, spike
    and overrun counters and a one-line audio status, refreshed every 100 ms (also while hidden),
    with Reset buttons for the CPU figures and the glitch counters. Message thread only.
*/
class OptimizationPanel : public RoundedPanelBase, public LocaleListener
{
public:
    static constexpr int REFRESH_INTERVAL_MS = 100;

    OptimizationPanel (juce::AudioProcessorValueTreeState& parameters, VESKLimiterAudioProcessor& processor);
    ~OptimizationPanel() override;

    void resized() override;
    void localeChanged() override;
    void visibilityChanged() override;

    /** Reads the processor's diagnostics and rewrites every value, its colour and the status. */
    void updateMetricsDisplay();

    /** The same with a snapshot a test gives. */
    void showMetrics (const OptimizationMetrics::Snapshot& snapshot);

    enum Row
    {
        cpuLoadRow,
        peakCpuRow,
        averageCpuRow,
        blockTimeRow,
        bufferUtilRow,
        latencyRow,
        dropoutsRow,
        spikesRow,
        overrunsRow,
        numRows
    };

    juce::Label& getNameLabel (Row row) noexcept { return nameLabels[row]; }
    juce::Label& getValueLabel (Row row) noexcept { return valueLabels[row]; }
    juce::Label& getStatusLabel() noexcept { return statusLabel; }
    HorizontalButton& getResetCpuButton() noexcept { return resetCpuButton; }
    HorizontalButton& getResetGlitchButton() noexcept { return resetGlitchButton; }

private:
    class MetricsUpdateTimer : public SharedTimer
    {
    public:
        explicit MetricsUpdateTimer (OptimizationPanel& owner)
            : panel (owner)
        {
        }

        void timerCallback() override { panel.refresh(); }

    private:
        OptimizationPanel& panel;
    };

    /** The timer's refresh: the values while the panel is visible; otherwise only the stall,
        which the processor keeps whether the panel shows or not. */
    void refresh();
    void applyLocaleTexts();
    static void setValue (juce::Label& label, const OptimizationMetrics::Value& value);

    juce::AudioProcessorValueTreeState& parameters;
    VESKLimiterAudioProcessor& processor;
    AppDesLookAndFeel lookAndFeel;
    juce::Label nameLabels[numRows];
    juce::Label valueLabels[numRows];
    juce::Label statusLabel;
    HorizontalButton resetGlitchButton;
    HorizontalButton resetCpuButton;
    MetricsUpdateTimer updateTimer { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OptimizationPanel)
};
