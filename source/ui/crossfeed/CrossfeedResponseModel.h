#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/** The magnitude responses of the crossfeed network, computed from the parameter values with the engine's
    own filter designs and evaluated at the rate the engine runs its filters: the curves show what the
    engine does, including the warping near the top of the band. Pure calculation, no state. */
class CrossfeedResponseModel
{
public:
    /** Points of the frequency grid: log-spaced from 20 Hz to 20 kHz. */
    static constexpr int NUM_POINTS = 256;
    /** Rate assumed while the processor has not been prepared. */
    static constexpr double FALLBACK_SAMPLE_RATE = 48000.0;
    /** Level floor of every curve. */
    static constexpr double FLOOR_DB = -200.0;

    /** The inputs; the defaults are the values used for parameters the tree does not hold. */
    struct Settings
    {
        double hostSampleRate = FALLBACK_SAMPLE_RATE;
        double cutoffHz = 700.0;
        double highShelfHz = 950.0;
        double feedbackDb = 6.0;
        double boostDb = 2.0;
        bool manualHighShelf = true;
        bool assistApproach = true;
        bool legacyWarping = false;
        int targetRateChoice = 1;
    };

    /** Three curves in dB over one frequency grid; entry i of each belongs to frequencies[i]. */
    struct Responses
    {
        std::vector<float> frequencies;
        std::vector<float> combinedDb;
        std::vector<float> highPathDb;
        std::vector<float> lowPathDb;
    };

    /** Reads the settings from the crossfeed tree's raw values; hostSampleRate of 0 or below (or not finite)
        counts as missing. */
    static Settings readSettings (const juce::AudioProcessorValueTreeState& crossfeedTree, double hostSampleRate);

    /** The host rate in use: hostSampleRate when above 0 and finite, else 48 kHz. */
    static double effectiveHostRate (const Settings& settings) noexcept;

    /** The rate the engine designs its filters for with these settings. */
    static double designRate (const Settings& settings) noexcept;

    /** The rate the engine runs its filters at with these settings. */
    static double evaluationRate (const Settings& settings) noexcept;

    /** Frequency i of the grid: 10^(3 i / 255 + log10 20), as float. */
    static float gridFrequency (int index) noexcept;

    /** The three curves for the settings. Allocates only the four result vectors. */
    static Responses compute (const Settings& settings);
};
