/*
 * Binds the eight polyphase converters to their coefficient tables and provides the reset, release
 * and step functions of the network. Clearing is split three ways: resetToInitial covers flags,
 * coefficients, regulation and the input delay, resetStreams covers the history of converters and
 * biquads, and crossfeed_process_terminate releases the converters. The step functions translate
 * between two-element size arrays and the frame counts that the converters and biquads work with.
 */
#include "dsp/crossfeed/CrossfeedNetworkState.h"

#include "dsp/crossfeed/CrossfeedConverterTables.h"

namespace
{
// Lies below the range of every cached design input, the lowest of which is 0 for the switches, so
// no real setting can equal a cache entry after a reset.
constexpr double UNSET = -1.0;
constexpr int STEREO = 2;

// The number of output rows is whatever the converter reports, so one helper serves both the ×4
// and the ×2 steps. Only inputSize[0] is read; the data is taken to be stereo.
void stepInterpolator (CrossfeedDsp::PolyphaseInterpolator& converter, const double* input, const int inputSize[2],
                       double* output, int outputSize[2]) noexcept
{
    outputSize[0] = converter.process (input, inputSize[0], output);
    outputSize[1] = STEREO;
}

void stepDecimator (CrossfeedDsp::PolyphaseDecimator& converter, const double* input, const int inputSize[2],
                    double* output, int outputSize[2]) noexcept
{
    outputSize[0] = converter.process (input, inputSize[0], output);
    outputSize[1] = STEREO;
}
} // namespace

// Each table arrives as a bare pointer without its size, so the phase and tap counts beside it
// must be the ones it was laid out for: X4 constants with the ×4 tables, X2 constants with the ×2
// tables.
CrossfeedNetworkState::CrossfeedNetworkState()
    : interpolator4x44100 (CrossfeedDsp::ConverterTables::interpolator4x44100().data(), CrossfeedDsp::X4_PHASES,
                           CrossfeedDsp::X4_TAPS_PER_PHASE)
    , interpolator4x48000 (CrossfeedDsp::ConverterTables::interpolator4x48000().data(), CrossfeedDsp::X4_PHASES,
                           CrossfeedDsp::X4_TAPS_PER_PHASE)
    , interpolator2x88200 (CrossfeedDsp::ConverterTables::interpolator2x88200().data(), CrossfeedDsp::X2_PHASES,
                           CrossfeedDsp::X2_TAPS_PER_PHASE)
    , interpolator2x96000 (CrossfeedDsp::ConverterTables::interpolator2x96000().data(), CrossfeedDsp::X2_PHASES,
                           CrossfeedDsp::X2_TAPS_PER_PHASE)
    , decimator4x44100 (CrossfeedDsp::ConverterTables::decimator4x44100().data(), CrossfeedDsp::X4_PHASES,
                        CrossfeedDsp::X4_TAPS_PER_PHASE)
    , decimator4x48000 (CrossfeedDsp::ConverterTables::decimator4x48000().data(), CrossfeedDsp::X4_PHASES,
                        CrossfeedDsp::X4_TAPS_PER_PHASE)
    , decimator2x88200 (CrossfeedDsp::ConverterTables::decimator2x88200().data(), CrossfeedDsp::X2_PHASES,
                        CrossfeedDsp::X2_TAPS_PER_PHASE)
    , decimator2x96000 (CrossfeedDsp::ConverterTables::decimator2x96000().data(), CrossfeedDsp::X2_PHASES,
                        CrossfeedDsp::X2_TAPS_PER_PHASE)
{
    // designCache has no initialiser of its own, so its values are indeterminate until this call
    // fills it.
    resetToInitial();
}

// Leaves the converters and the samples held in crossLowpass and directShelf as they are; clearing
// those takes resetStreams.
void CrossfeedNetworkState::resetToInitial() noexcept
{
    isSetUp = false;
    crossLowpassCoefficients = {};
    directShelfCoefficients = {};
    // Cleared together with the coefficients above, so the emptied sets are not marked as a
    // finished design.
    coefficientsValid = false;
    regulate.fill ({});
    delayState.fill (0.0);
    firstBlock = true;
    lastSampleRate = UNSET;
    lastTargetChoice = UNSET;
    designCache.fill (UNSET);
}

// Resets all eight converters, whichever one the current rate uses. Coefficients, design cache,
// regulation and delayState survive, so the filters need no new design afterwards.
void CrossfeedNetworkState::resetStreams() noexcept
{
    interpolator4x44100.reset();
    interpolator4x48000.reset();
    interpolator2x88200.reset();
    interpolator2x96000.reset();
    decimator4x44100.reset();
    decimator4x48000.reset();
    decimator2x88200.reset();
    decimator2x96000.reset();
    crossLowpass.reset();
    directShelf.reset();
}

// Works through the converters in the reverse of their declaration order. isSetUp and the
// coefficients keep their values.
void crossfeed_process_terminate (CrossfeedNetworkState& network) noexcept
{
    network.decimator2x96000.release();
    network.decimator2x88200.release();
    network.decimator4x48000.release();
    network.decimator4x44100.release();
    network.interpolator2x96000.release();
    network.interpolator2x88200.release();
    network.interpolator4x48000.release();
    network.interpolator4x44100.release();
}

void cf_SampleRateConverter_stepImpl (CrossfeedDsp::PolyphaseInterpolator& converter, const double* input,
                                      const int inputSize[2], double* output, int outputSize[2]) noexcept
{
    stepInterpolator (converter, input, inputSize, output, outputSize);
}

// The ratio belongs to the converter passed in, so the caller has to hand over a ×2 one here.
void cf_b_SampleRateConverter_stepIm (CrossfeedDsp::PolyphaseInterpolator& converter, const double* input,
                                      const int inputSize[2], double* output, int outputSize[2]) noexcept
{
    stepInterpolator (converter, input, inputSize, output, outputSize);
}

void cf_c_SampleRateConverter_stepIm (CrossfeedDsp::PolyphaseDecimator& converter, const double* input,
                                      const int inputSize[2], double* output, int outputSize[2]) noexcept
{
    stepDecimator (converter, input, inputSize, output, outputSize);
}

void cf_d_SampleRateConverter_stepIm (CrossfeedDsp::PolyphaseDecimator& converter, const double* input,
                                      const int inputSize[2], double* output, int outputSize[2]) noexcept
{
    stepDecimator (converter, input, inputSize, output, outputSize);
}

// Packs the two arrays into the coefficient struct on every call, so the caller may change them
// between blocks. a[0] is passed on as given, without normalising here.
void cf_e_SystemCore_step (CrossfeedDsp::CrossfeedBiquad& biquad, const double* input, const int inputSize[2],
                           const double b[3], const double a[3], double* output, int outputSize[2]) noexcept
{
    CrossfeedDsp::BiquadCoefficients coefficients;
    coefficients.b = { b[0], b[1], b[2] };
    coefficients.a = { a[0], a[1], a[2] };
    biquad.process (input, inputSize[0], coefficients, output);
    outputSize[0] = inputSize[0];
    outputSize[1] = STEREO;
}
