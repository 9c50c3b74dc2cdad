#pragma once

#include "dsp/crossfeed/CrossfeedParameterSnapshot.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

/** Keeps the live, clamped value of every crossfeed parameter for the audio thread.

    Parameter changes arrive on whatever thread makes them and are stored field by field into
    liveSnapshot; the crossfeed processor copies that record at the start of every block. The manager's
    thread is started with playback and sleeps until it is stopped. */
class CrossfeedParameterManager : public juce::Thread
{
public:
    CrossfeedParameterManager();

    /** Stops the idle thread (see stop()) before the thread base goes away. */
    ~CrossfeedParameterManager() override;

    /** Stores the clamped value for cf_enabled, cf_insertion_point, cf_cutoff, cf_highshelf,
        cf_feedback_param_db, cf_boost_db, cf_enable_fc, cf_approach, cf_focus or cf_width; returns false
        for any other identifier. */
    bool updateParameters1 (const juce::String& parameterID, float value);

    /** As updateParameters1, for cf_input, cf_output, cf_wetdry, cf_bypass, cf_Regulate,
        cf_peak_smoother, cf_rms_smoother, cf_limiter_release and cf_targetSampleRate. */
    bool updateParameters2 (const juce::String& parameterID, float value);

    /** As updateParameters1, for cf_legacyWarping, cf_max_gain_db, cf_min_gain_db, cf_limiter_threshold
        and cf_OutTrim. */
    bool updateParameters3 (const juce::String& parameterID, float value);

    /** Passes (parameterID, value) through updateParameters1, 2 and 3 in turn until one takes it;
        returns whether one did. */
    bool updateParameter (const juce::String& parameterID, float value);

    /** Re-reads every crossfeed parameter that tree holds; a parameter it lacks keeps its field. */
    void initializeFromVTS (juce::AudioProcessorValueTreeState& tree);

    /** Records the host rate that preparation hands over. */
    void setSampleRate (double newSampleRate) noexcept;

    /** The host rate last handed over; 0 before the first preparation. */
    double getSampleRate() const noexcept;

    /** Clears the stop request and starts the idle thread at normal priority unless it runs. */
    void startIfNeeded();

    /** Sets the stop request, wakes the thread and waits for it to end (never kills it). */
    void stop();

    /** The live, clamped values. */
    CrossfeedParameterSnapshot liveSnapshot;

    /** Set to end the idle loop. */
    std::atomic<bool> stopRequested { false };

private:
    void run() override;

    std::atomic<double> sampleRate { 0.0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CrossfeedParameterManager)
};
