#pragma once

#include "dsp/crossfeed/CrossfeedBiquad.h"
#include "dsp/crossfeed/CrossfeedRegulator.h"
#include "dsp/crossfeed/PolyphaseDecimator.h"
#include "dsp/crossfeed/PolyphaseInterpolator.h"

#include <array>

/** All state of the crossfeed network: the eight converters (one per kind and host rate), the two
    biquads with their coefficients and design cache, the level-regulation state and the input delay. */
struct CrossfeedNetworkState
{
    CrossfeedNetworkState();

    CrossfeedDsp::PolyphaseInterpolator interpolator4x44100;
    CrossfeedDsp::PolyphaseInterpolator interpolator4x48000;
    CrossfeedDsp::PolyphaseInterpolator interpolator2x88200;
    CrossfeedDsp::PolyphaseInterpolator interpolator2x96000;
    CrossfeedDsp::PolyphaseDecimator decimator4x44100;
    CrossfeedDsp::PolyphaseDecimator decimator4x48000;
    CrossfeedDsp::PolyphaseDecimator decimator2x88200;
    CrossfeedDsp::PolyphaseDecimator decimator2x96000;

    /** False after a reset: the next chunk marks every converter and both biquads for set-up. */
    bool isSetUp = false;

    CrossfeedDsp::CrossfeedBiquad crossLowpass;
    CrossfeedDsp::CrossfeedBiquad directShelf;
    CrossfeedDsp::BiquadCoefficients crossLowpassCoefficients;
    CrossfeedDsp::BiquadCoefficients directShelfCoefficients;
    bool coefficientsValid = false;

    /** The design inputs the coefficients were computed with: cf_cutoff, cf_highshelf,
        cf_feedback_param_db, cf_boost_db, cf_enable_fc, cf_approach, cf_legacyWarping; -1 after a reset. */
    std::array<double, 7> designCache;

    double lastSampleRate = -1.0;
    double lastTargetChoice = -1.0;

    /** Level regulation, left and right. */
    std::array<CrossfeedDsp::Regulator::ChannelState, 2> regulate {};

    /** The last input sample of the previous chunk, left and right. */
    std::array<double, 2> delayState {};
    bool firstBlock = true;

    /** Returns everything to the state after a reset (converters marked released is done by the
        terminate step, not here). */
    void resetToInitial() noexcept;

    /** Clears the history of every set-up converter and both biquads' states. */
    void resetStreams() noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CrossfeedNetworkState)
};

/** Releases the eight converters, ÷2 96 kHz first and ×4 44.1 kHz last; the biquads are not touched.
    A released converter is set up afresh before its next step. */
void crossfeed_process_terminate (CrossfeedNetworkState& network) noexcept;

/** ×4 interpolator step: input of inputSize[0] frames x 2 channels into outputSize = (4 x rows, 2). */
void cf_SampleRateConverter_stepImpl (CrossfeedDsp::PolyphaseInterpolator& converter, const double* input,
                                      const int inputSize[2], double* output, int outputSize[2]) noexcept;

/** ×2 interpolator step. */
void cf_b_SampleRateConverter_stepIm (CrossfeedDsp::PolyphaseInterpolator& converter, const double* input,
                                      const int inputSize[2], double* output, int outputSize[2]) noexcept;

/** ÷4 decimator step. */
void cf_c_SampleRateConverter_stepIm (CrossfeedDsp::PolyphaseDecimator& converter, const double* input,
                                      const int inputSize[2], double* output, int outputSize[2]) noexcept;

/** ÷2 decimator step. */
void cf_d_SampleRateConverter_stepIm (CrossfeedDsp::PolyphaseDecimator& converter, const double* input,
                                      const int inputSize[2], double* output, int outputSize[2]) noexcept;

/** Stereo biquad step; the output has the input's size. */
void cf_e_SystemCore_step (CrossfeedDsp::CrossfeedBiquad& biquad, const double* input, const int inputSize[2],
                           const double b[3], const double a[3], double* output, int outputSize[2]) noexcept;
