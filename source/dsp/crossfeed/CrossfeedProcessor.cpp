/*
 * Runs a stereo signal through a one-sample delay, optional rate conversion, two filters per
 * channel, a mix and optional level regulation. processBlock cuts its samples into regions of at
 * most the prepared size, processRegion takes over the live parameters and derives the gains, and
 * processChunk runs the stages on up to 512 frames at a time. The staging arrays carry a chunk
 * from stage to stage, while network keeps the histories that must survive between chunks. A reset
 * requested by a parameter change is flagged and carried out by the next enabled region.
 */
#include "dsp/crossfeed/CrossfeedProcessor.h"

#include "dsp/crossfeed/CrossfeedConverterTables.h"
#include "dsp/crossfeed/CrossfeedFilterDesign.h"
#include "dsp/crossfeed/CrossfeedKernels.h"
#include "dsp/crossfeed/CrossfeedValueTreeState.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr double GAIN_EPSILON = CrossfeedDsp::FilterDesign::EPSILON;
constexpr double DIRECT_BOOST_SHARE = 0.78;
constexpr float BOOL_PARAMETER_THRESHOLD = 0.5f;
constexpr int LATENCY_NONE = 0;
constexpr int LATENCY_INPUT_DELAY = 1;
constexpr int LATENCY_X4_PAIR = 36;
constexpr int LATENCY_X2_PAIR = 14;

// Amplitude convention, 20 dB per factor of ten: 20 dB gives 10, 0 dB gives 1 and -20 dB gives
// 0.1.
double decibelsToLinearGain (double decibels) noexcept
{
    return std::pow (10.0, decibels / 20.0);
}
} // namespace

// Computed once per region and shared by its chunks, so the power and sine calls do not run per
// chunk and the gains stay fixed within a region.
struct CrossfeedProcessor::BlockConstants
{
    double inputGain = 1.0;
    double outputGain = 1.0;
    double crossGain = 1.0;
    double directGain = 1.0;
    double focusGain = 1.0;
    double widthGain = 1.0;
    double wetGain = 0.0;
    double dryGain = 1.0;
    bool bypass = false;
    bool regulateActive = false;
    int targetChoice = 1;
    CrossfeedDsp::Regulator::Settings regulator;

    /** Gains and switches of one region, from the parameters in force for it. */
    static BlockConstants fromParameters (const CrossfeedParameterSnapshot& p) noexcept;
};

CrossfeedProcessor::BlockConstants CrossfeedProcessor::BlockConstants::fromParameters (
    const CrossfeedParameterSnapshot& p) noexcept
{
    BlockConstants constants;
    constants.inputGain = decibelsToLinearGain (p.cf_input.load());
    // The trim is subtracted in decibels: an output of 3 dB with a trim of 3 dB gives a gain of 1.
    constants.outputGain = decibelsToLinearGain (p.cf_output.load()) * decibelsToLinearGain (-p.cf_OutTrim.load());
    constants.crossGain = decibelsToLinearGain (-(p.cf_feedback_param_db.load() + GAIN_EPSILON));
    // Both path gains attenuate, because the decibel value is negated. A boost of 10 dB lowers the
    // direct path by 7.8 dB, a gain of about 0.41.
    constants.directGain = decibelsToLinearGain (-(DIRECT_BOOST_SHARE * p.cf_boost_db.load() + GAIN_EPSILON));
    constants.focusGain = decibelsToLinearGain (p.cf_focus.load());
    constants.widthGain = decibelsToLinearGain (p.cf_width.load());

    // Sine and cosine weights divided by their sum, so over the range 0 to 100 wet and dry add up
    // to 1. At 25, theta is pi/8: 0.383 and 0.924 over 1.307 give wet 0.293 and dry 0.707. At 50
    // both are 0.5. The floor of 1.0 keeps the divisor from falling below 1.
    const double theta = p.cf_wetdry.load() / 100.0 * std::numbers::pi * 0.5;
    const double norm = std::max (std::sin (theta) + std::cos (theta), 1.0);
    constants.wetGain = std::sin (theta) / norm;
    constants.dryGain = std::cos (theta) / norm;

    constants.bypass = p.cf_bypass.load() != 0;
    // Bypass overrides regulation, so a bypassed region never touches the gain rows after they are
    // filled with 1.0.
    constants.regulateActive = p.cf_Regulate.load() != 0 && ! constants.bypass;
    constants.targetChoice = p.cf_targetSampleRate.load();
    constants.regulator.rmsSmoother = p.cf_rms_smoother.load();
    constants.regulator.peakSmoother = p.cf_peak_smoother.load();
    constants.regulator.limiterRelease = p.cf_limiter_release.load();
    constants.regulator.minGainDb = p.cf_min_gain_db.load();
    constants.regulator.maxGainDb = p.cf_max_gain_db.load();
    constants.regulator.limiterThreshold = p.cf_limiter_threshold.load();
    return constants;
}

CrossfeedProcessor::CrossfeedProcessor (juce::AudioProcessorValueTreeState& tree, CrossfeedParameterManager& manager)
    : crossfeedTree (tree)
    , parameterManager (manager)
{
    // The tables are built here, on the constructing thread, never on the audio thread.
    CrossfeedDsp::ConverterTables::warmUp();
    // resetState works on both the network and the gain rows, so both must exist before it is
    // called.
    network = std::make_unique<CrossfeedNetworkState>();

    gainBuffer.setSize (2, DEFAULT_BLOCK_SAMPLES);
    resetState();

    for (const auto& id : CrossfeedValueTreeState::getAllParameterIDs())
        if (crossfeedTree.getParameter (id) != nullptr)
            crossfeedTree.addParameterListener (id, this);

    // Copied after the listeners are registered: a change that arrives in between is already in
    // the manager's record and is picked up here.
    params.copyFrom (parameterManager.liveSnapshot);
    enabled.store (params.cf_enabled.load() != 0);
}

CrossfeedProcessor::~CrossfeedProcessor()
{
    // The listeners go first, so that no later parameter change calls into a stage whose network
    // and callback are being torn down.
    for (const auto& id : CrossfeedValueTreeState::getAllParameterIDs())
        crossfeedTree.removeParameterListener (id, this);

    if (initialized.exchange (false))
        crossfeed_process_terminate (*network);

    latencyChangedCallback = nullptr;
    gainBuffer.setSize (0, 0);
}

void CrossfeedProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    // The manager is updated first and latencyChangedCallback runs last, because getLatencySamples
    // reads the manager's live values and enabled. A latency query made from inside the callback
    // therefore already sees the new setting.
    parameterManager.updateParameter (parameterID, newValue);

    const bool isTarget = parameterID == "cf_targetSampleRate";
    const bool isEnabled = parameterID == "cf_enabled";

    // Only a flag is set here: the network belongs to the audio thread while playback runs, and
    // this call may come from another thread.
    if (isTarget)
        resetPending.store (true);

    if (isEnabled)
        enabled.store (newValue > BOOL_PARAMETER_THRESHOLD);

    if ((isTarget || isEnabled || parameterID == "cf_bypass") && latencyChangedCallback)
        latencyChangedCallback();
}

void CrossfeedProcessor::prepare (double newSampleRate, int samplesPerBlock)
{
    sampleRate.store (newSampleRate);

    // A block size of zero or less becomes 1, so the rows hold at least one sample and the
    // splitting in processBlock has a usable piece size.
    const int size = std::max (samplesPerBlock, 1);

    if (gainBuffer.getNumChannels() != 2 || gainBuffer.getNumSamples() != size)
        gainBuffer.setSize (2, size);

    fillGainRows();
    resetState();
}

// Sets the neutral gain of 1.0, which recordLimiterGain multiplies into. Each region needs this
// first, or the limiter gains of the previous one would build up in the rows.
void CrossfeedProcessor::fillGainRows() noexcept
{
    for (int channel = 0; channel < gainBuffer.getNumChannels(); ++channel)
        juce::FloatVectorOperations::fill (gainBuffer.getWritePointer (channel), 1.0f, gainBuffer.getNumSamples());
}

// Runs from the constructor, from prepare and, for a pending request, from processRegion on the
// audio thread. initialized is false while the state is being rebuilt, and processRegion and
// getLatencySamples treat the stage as inactive for that time.
void CrossfeedProcessor::resetState() noexcept
{
    auto& net = *network;

    // Terminating releases every converter, also one that was never set up, so that all eight start
    // afresh whether or not the network was initialised.
    initialized.store (false);
    crossfeed_process_terminate (net);
    net.resetToInitial();
    initialized.store (true);

    if (gainBuffer.getNumChannels() >= 2 && gainBuffer.getNumSamples() >= 1)
        fillGainRows();
}

void CrossfeedProcessor::resyncFromManager() noexcept
{
    params.copyFrom (parameterManager.liveSnapshot);
    enabled.store (params.cf_enabled.load() != 0);
    // The reset is left to the next enabled region, so the network is not changed here under a
    // running block.
    resetPending.store (true);
}

void CrossfeedProcessor::syncMacroModifiersEnabled (const juce::AudioProcessorValueTreeState* mainTree) noexcept
{
    const std::atomic<float>* raw = mainTree != nullptr ? mainTree->getRawParameterValue ("macro_enabled") : nullptr;
    macroModifiersEnabled.store (raw != nullptr && raw->load() > BOOL_PARAMETER_THRESHOLD);
}

void CrossfeedProcessor::setMacroModifiers (const MacroModifierSnapshot* modifiers) noexcept
{
    // Only the pointer is kept. processRegion reads through it for every region in which the
    // modifiers are enabled.
    macroModifiers.store (modifiers);
}

int CrossfeedProcessor::getLatencySamples() const noexcept
{
    // The order of the tests matters: a disabled stage leaves the audio alone and reports 0 even
    // with bypass on, while a bypassed one still runs the one-sample delay and reports 1.
    if (! enabled.load() || ! initialized.load())
        return LATENCY_NONE;

    // Reads the live values and not params, so a change counts before the next block has copied
    // it.
    const auto& live = parameterManager.liveSnapshot;

    if (live.cf_targetSampleRate.load() <= 0 || live.cf_bypass.load() != 0)
        return LATENCY_INPUT_DELAY;

    // Rounding lets a rate such as 44100.2 match its nominal case. With conversion on, 48000 gives
    // 36, 96000 gives 14 and 192000 falls through to 1.
    switch (juce::roundToInt (sampleRate.load()))
    {
        case 44100:
        case 48000: return LATENCY_X4_PAIR;
        case 88200:
        case 96000: return LATENCY_X2_PAIR;
        default: return LATENCY_INPUT_DELAY;
    }
}

double CrossfeedProcessor::getSampleRate() const noexcept
{
    return sampleRate.load();
}

double CrossfeedProcessor::getDesignSampleRate() const noexcept
{
    const auto& live = parameterManager.liveSnapshot;
    return CrossfeedDsp::FilterDesign::designSampleRate (sampleRate.load(), live.cf_targetSampleRate.load(),
                                                         live.cf_legacyWarping.load() != 0);
}

int CrossfeedProcessor::getMaximumBlockSize() const noexcept
{
    return gainBuffer.getNumSamples();
}

void CrossfeedProcessor::processBlock (juce::AudioBuffer<float>& buffer) noexcept
{
    processBlock (buffer, 0, buffer.getNumSamples());
}

void CrossfeedProcessor::processBlock (juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept
{
    jassert (startSample >= 0 && startSample + numSamples <= buffer.getNumSamples());
    // The start is clamped first because the room left for numSamples depends on it: in a
    // 512-sample buffer, a start of 500 with 100 samples is cut to 12. The assertion acts in debug
    // builds only, the clamps in all of them.
    startSample = std::clamp (startSample, 0, buffer.getNumSamples());
    numSamples = std::clamp (numSamples, 0, buffer.getNumSamples() - startSample);

    // Nothing may grow on the audio thread: a region longer than the prepared size goes through in
    // pieces of that size.
    const int maximum = std::max (1, getMaximumBlockSize());

    if (numSamples <= maximum)
    {
        processRegion (buffer, startSample, numSamples);
        return;
    }

    // With a prepared size of 512, a region of 1200 samples runs as 512, 512 and 176. Each piece
    // copies the parameters anew and fills the gain rows from index 0.
    for (int offset = 0; offset < numSamples; offset += maximum)
        processRegion (buffer, startSample + offset, std::min (maximum, numSamples - offset));
}

void CrossfeedProcessor::processRegion (juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept
{
    juce::ScopedNoDenormals noDenormals;

    // Done before the early returns, so the meters read 1.0 when the stage is disabled or the
    // region is not processed.
    fillGainRows();

    if (! enabled.load() || ! initialized.load())
        return;

    // The exchange clears the request before serving it, so one that arrives during the reset is
    // kept for the next region. While the stage is disabled, the return above leaves a request
    // pending.
    if (resetPending.exchange (false))
        resetState();

    // A fresh copy for every region is what keeps the macro multipliers from compounding: they
    // change params only, never the manager's live values.
    params.copyFrom (parameterManager.liveSnapshot);

    if (const auto* modifiers = macroModifiers.load();
        macroModifiersEnabled.load() && modifiers != nullptr && hasActiveCrossfeedMacroModifier (*modifiers))
        applyCrossfeedMacroModifiers (params, *modifiers);

    // delayByOneSample reads the last frame of its chunk, so an empty region must not get that
    // far.
    if (numSamples <= 0 || buffer.getNumChannels() < 2)
        return;

    const auto constants = BlockConstants::fromParameters (params);

    // The staging arrays have a fixed size of 512 frames per channel, four times that at the
    // working rate, so no chunk may be longer. The buffer offset includes startSample while the
    // gain offset counts from the start of the region.
    for (int offset = 0; offset < numSamples; offset += CHUNK_FRAMES)
        processChunk (buffer, startSample + offset, offset, std::min (CHUNK_FRAMES, numSamples - offset), constants);
}

void CrossfeedProcessor::setUpNetworkIfNeeded() noexcept
{
    auto& net = *network;

    // Marks all the converters and both filters, whichever pair the host rate will select, and
    // does so once until isSetUp is cleared.
    if (net.isSetUp)
        return;

    net.interpolator4x44100.markForSetUp();
    net.interpolator4x48000.markForSetUp();
    net.interpolator2x88200.markForSetUp();
    net.interpolator2x96000.markForSetUp();
    net.decimator4x44100.markForSetUp();
    net.decimator4x48000.markForSetUp();
    net.decimator2x88200.markForSetUp();
    net.decimator2x96000.markForSetUp();
    net.crossLowpass.markForSetUp();
    net.directShelf.markForSetUp();
    net.isSetUp = true;
}

void CrossfeedProcessor::updateCoefficientsIfNeeded (double designRate) noexcept
{
    auto& net = *network;
    // cf_legacyWarping is not passed to the design functions below, but it takes part in choosing
    // designRate. Its place in this list makes switching it trigger a new design.
    const std::array<double, 7> inputs { params.cf_cutoff.load(),
                                         params.cf_highshelf.load(),
                                         params.cf_feedback_param_db.load(),
                                         params.cf_boost_db.load(),
                                         double (params.cf_enable_fc.load()),
                                         double (params.cf_approach.load()),
                                         double (params.cf_legacyWarping.load()) };

    // The design rate is not a cached input: it changes only with the host rate or the target choice,
    // both of which invalidate the coefficients through the rate check.
    if (net.coefficientsValid && inputs == net.designCache)
        return;

    const double cutoff = inputs[0];
    const double highshelf = inputs[1];
    const double feedbackDb = inputs[2];
    const double boostDb = inputs[3];
    const bool manual = params.cf_enable_fc.load() == 1;
    const int approach = params.cf_approach.load();

    const double shelfHz =
        CrossfeedDsp::FilterDesign::shelfFrequency (manual, highshelf, cutoff, boostDb, feedbackDb, designRate);
    // Reached only when an input changed or the coefficients were invalidated, so an unchanged
    // setting costs one array comparison per chunk.
    net.crossLowpassCoefficients = CrossfeedDsp::FilterDesign::crossLowpass (approach, cutoff, feedbackDb, designRate);
    net.directShelfCoefficients = CrossfeedDsp::FilterDesign::directShelf (approach, shelfHz, boostDb, designRate);
    net.designCache = inputs;
    net.coefficientsValid = true;
}

void CrossfeedProcessor::readInput (const float* const* channels, int numFrames) noexcept
{
    // A non-finite sample would stay in every filter and converter history and silence the stage until
    // the next reset, so it enters as silence.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < numFrames; ++i)
        {
            // v - v is 0 exactly for finite v and NaN otherwise; unlike isfinite it vectorises.
            const double v = double (channels[ch][i]);
            // Channels are packed by the actual frame count, not by the array's capacity: in a
            // chunk of 176 frames the right channel starts at index 176. The later stages rely on
            // the same layout.
            inputChunk[size_t (ch * numFrames + i)] = v - v == 0.0 ? v : 0.0;
        }
}

// Drops the histories that belong to another rate or target choice. It has to run before
// delayByOneSample, which reads firstBlock, and before updateCoefficientsIfNeeded, which would
// otherwise keep coefficients designed for the old rate, as the rate is not among its cached
// inputs.
void CrossfeedProcessor::restartOnRateChange (double hostRate, int targetChoice) noexcept
{
    auto& net = *network;

    if (hostRate == net.lastSampleRate && double (targetChoice) == net.lastTargetChoice)
        return;

    net.resetStreams();
    net.regulate.fill ({});
    net.delayState.fill (0.0);
    net.firstBlock = true;
    net.lastSampleRate = hostRate;
    net.lastTargetChoice = double (targetChoice);
    net.coefficientsValid = false;
}

// Shifts each channel by one frame across chunk borders: with z stored, the input a, b, c becomes
// z, a, b and c is stored for the next chunk. After a restart the first frame is 0. Needs at least
// one frame.
void CrossfeedProcessor::delayByOneSample (int numFrames) noexcept
{
    auto& net = *network;

    for (size_t ch = 0; ch < 2; ++ch)
    {
        const auto* input = inputChunk.data() + ch * size_t (numFrames);
        auto* delayed = delayedChunk.data() + ch * size_t (numFrames);
        delayed[0] = net.firstBlock ? 0.0 : net.delayState[ch];
        std::copy (input, input + numFrames - 1, delayed + 1);
        net.delayState[ch] = input[numFrames - 1];
    }

    net.firstBlock = false;
}

// The other rates, 48000 and 96000 among them, return false. The answer matters only when the
// conversion factor is 4 or 2.
bool CrossfeedProcessor::isFamilyOf44100 (double hostRate) noexcept
{
    const int roundedRate = juce::roundToInt (hostRate);
    return roundedRate == 44100 || roundedRate == 88200;
}

// Returns the signal at the working rate. With a factor of 1 it hands back gainedChunk itself and
// leaves workingFrames at the caller's value; otherwise the frame count comes from the size the
// converter reports.
double* CrossfeedProcessor::upsample (Conversion conversion, int numFrames, int& workingFrames) noexcept
{
    auto& net = *network;
    const int inputSize[2] = { numFrames, 2 };
    int outputSize[2] = { numFrames, 2 };

    if (conversion.factor == 4)
        cf_SampleRateConverter_stepImpl (conversion.familyOf44100 ? net.interpolator4x44100 : net.interpolator4x48000,
                                         gainedChunk.data(), inputSize, converted.data(), outputSize);
    else if (conversion.factor == 2)
        cf_b_SampleRateConverter_stepIm (conversion.familyOf44100 ? net.interpolator2x88200 : net.interpolator2x96000,
                                         gainedChunk.data(), inputSize, converted.data(), outputSize);
    else
        return gainedChunk.data();

    workingFrames = outputSize[0];
    return converted.data();
}

// The dry part of the mix is the converted input, not the host-rate one, so dry and wet go through
// the same conversion back and stay aligned. signal is only read, which keeps gainedChunk intact
// as the regulator's reference.
void CrossfeedProcessor::filterAndMix (const double* signal, int workingFrames,
                                       const BlockConstants& constants) noexcept
{
    auto& net = *network;
    const auto frames = size_t (workingFrames);
    CrossfeedDsp::CrossfeedBiquad::processPair (net.directShelf, net.directShelfCoefficients, net.crossLowpass,
                                                net.crossLowpassCoefficients, signal, workingFrames, shelved.data(),
                                                lowpassed.data());

    CrossfeedDsp::Kernels::MixGains gains;
    gains.cross = constants.crossGain;
    gains.direct = constants.directGain;
    gains.focus = constants.focusGain;
    gains.width = constants.widthGain;
    gains.wet = constants.wetGain;
    gains.dry = constants.dryGain;
    CrossfeedDsp::Kernels::crossMix (shelved.data(), shelved.data() + frames, lowpassed.data(),
                                     lowpassed.data() + frames, signal, signal + frames, workingFrames, gains,
                                     mixed.data(), mixed.data() + frames);
}

// Without conversion the mix itself is returned, so the caller may be changing mixed or
// outputChunk in place when it regulates the result.
double* CrossfeedProcessor::downsample (Conversion conversion, int workingFrames, int numFrames) noexcept
{
    auto& net = *network;
    int mixSize[2] = { workingFrames, 2 };
    int outputSize[2] = { numFrames, 2 };

    if (conversion.factor == 4)
        cf_c_SampleRateConverter_stepIm (conversion.familyOf44100 ? net.decimator4x44100 : net.decimator4x48000,
                                         mixed.data(), mixSize, outputChunk.data(), outputSize);
    else if (conversion.factor == 2)
        cf_d_SampleRateConverter_stepIm (conversion.familyOf44100 ? net.decimator2x88200 : net.decimator2x96000,
                                         mixed.data(), mixSize, outputChunk.data(), outputSize);
    else
        return mixed.data();

    // The stages that follow find the right channel at index numFrames, which holds only if the
    // converter gave back exactly that many frames.
    jassert (outputSize[0] == numFrames);
    return outputChunk.data();
}

// The gain is applied in double precision and the result is narrowed to float only here.
void CrossfeedProcessor::writeOutput (float* const* channels, const double* signal, int numFrames, double gain) noexcept
{
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < numFrames; ++i)
            channels[ch][i] = float (signal[ch * numFrames + i] * gain);
}

// Writes one value per channel over the whole chunk: the limiter gain left when the regulator
// finished it. The clamp keeps the meter rows between 0 and 1, so they show reduction but no
// boost.
void CrossfeedProcessor::recordLimiterGain (int gainOffset, int numFrames) noexcept
{
    for (int ch = 0; ch < 2; ++ch)
    {
        const double gain = std::clamp (network->regulate[size_t (ch)].limiterGain, 0.0, 1.0);
        juce::FloatVectorOperations::multiply (gainBuffer.getWritePointer (ch) + gainOffset, float (gain), numFrames);
    }
}

void CrossfeedProcessor::processChunk (juce::AudioBuffer<float>& buffer, int bufferOffset, int gainOffset,
                                       int numFrames, const BlockConstants& constants) noexcept
{
    const double hostRate = sampleRate.load (std::memory_order_relaxed);
    float* const channels[2] = { buffer.getWritePointer (0) + bufferOffset, buffer.getWritePointer (1) + bufferOffset };

    // The input is copied out before anything is written, which is what allows the channels to be
    // processed in place.
    readInput (channels, numFrames);
    setUpNetworkIfNeeded();
    restartOnRateChange (hostRate, constants.targetChoice);
    delayByOneSample (numFrames);

    // Bypass leaves before the input gain, the filters and the output gain, but after the delay,
    // so the output is the input one sample late and the delay line stays current for when bypass
    // ends.
    if (constants.bypass)
    {
        writeOutput (channels, delayedChunk.data(), numFrames, 1.0);
        return;
    }

    for (int i = 0; i < 2 * numFrames; ++i)
        gainedChunk[size_t (i)] = delayedChunk[size_t (i)] * constants.inputGain;

    // Must follow restartOnRateChange, which invalidates the coefficients, and precede
    // filterAndMix, which uses them.
    updateCoefficientsIfNeeded (CrossfeedDsp::FilterDesign::designSampleRate (hostRate, constants.targetChoice,
                                                                              params.cf_legacyWarping.load() != 0));

    const Conversion conversion { CrossfeedDsp::FilterDesign::conversionFactor (hostRate, constants.targetChoice),
                                  isFamilyOf44100 (hostRate) };
    int workingFrames = numFrames;
    const double* atWorkingRate = upsample (conversion, numFrames, workingFrames);
    filterAndMix (atWorkingRate, workingFrames, constants);
    double* atHostRate = downsample (conversion, workingFrames, numFrames);

    // The regulator levels the mix in place, measured against the gained input.
    if (constants.regulateActive)
        for (size_t ch = 0; ch < 2; ++ch)
            CrossfeedDsp::Regulator::processChunk (network->regulate[ch], constants.regulator,
                                                   gainedChunk.data() + ch * size_t (numFrames),
                                                   atHostRate + ch * size_t (numFrames), numFrames);

    // The output gain comes after the regulator, so turning the output up or down does not change
    // what the regulator measures.
    writeOutput (channels, atHostRate, numFrames, constants.outputGain);

    if (constants.regulateActive)
        recordLimiterGain (gainOffset, numFrames);
}
