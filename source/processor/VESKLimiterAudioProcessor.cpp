#include "processor/VESKLimiterAudioProcessor.h"

#include "processor/DiagnosticRules.h"
#include "processor/MeterResetTarget.h"
#include "processor/ProcessorMigrationContext.h"
#include "processor/PropertyHistoryLabels.h"
#include "processor/RevisionMigrations.h"
#include "processor/StateBlob.h"
#include "processor/SystemTextClipboard.h"
#include "dsp/crossfeed/CrossfeedValueTreeState.h"
#include "migrations/MigrationContext.h"
#include "migrations/MigrationSetup.h"
#include "parameters/ParameterLayout.h"
#include "services/TaskManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr const char* PRODUCT_DISPLAY_NAME = "Brelmont Tessary 2";
constexpr double TAIL_SECONDS = 0.02;

// The dry delay line holds this many samples plus 15 ms plus one block, enough for any latency
// the processing chain could report.
constexpr int DRY_DELAY_BASE_SAMPLES = 65572;
constexpr double DRY_DELAY_EXTRA_MS = 15.0;

// Exit ramp after bypass: hold the dry signal, then crossfade linearly into the processed one.
constexpr double RAMP_HOLD_SECONDS = 0.02;
constexpr double RAMP_FADE_SECONDS = 0.05;
constexpr double FALLBACK_SAMPLE_RATE_HZ = 48000.0;

// How often the message thread looks for what the audio thread hands over without posting.
constexpr int HAND_OVER_POLL_INTERVAL_MS = 10;

constexpr int SETTLE_NOTICE_REASON = 4;
constexpr int SETTLE_IDLE = 0;
constexpr int SETTLE_REQUESTED = 1;
constexpr int SETTLE_COUNTING = 2;

constexpr int WINDOW_DELETION_LOCK_TIMEOUT_MS = -1;

// History rows named after a parameter take at most this much of its name.
constexpr int MAX_HISTORY_LABEL_CHARACTERS = 64;

// The handles of the listened state trees; the convolution and post-DSP EQ handles stay unused.
constexpr size_t MAIN_TREE_HANDLE = 0;
constexpr size_t CROSSFEED_TREE_HANDLE = 2;

// Main parameters whose changes never reach the audio thread, so the processor does not listen.
const char* const UNLISTENED_PARAMETER_IDS[] = { "current_language",  "graph_inspector_active",   "nav10_button",
                                                 "polar_sample_3d",   "polar_sample_perspective", "polar_sample_pitch",
                                                 "polar_sample_roll", "polar_sample_yaw",         "reserveStereoMode",
                                                 "reserveTestButton" };

// Pushed into the snapshot once at construction; every other field keeps the snapshot's own
// default until its parameter changes.
const char* const INITIALLY_PUSHED_PARAMETER_IDS[] = { "outputBlockSize",           "outputOverlap",
                                                       "softSafetyAlgorithm",       "softSafetyPeakSmootherMVP2",
                                                       "softSafetyRmsSmootherMVP2", "softSafetyLimiterReleaseMVP2",
                                                       "softSafetyReferenceMode",   "softSafetyDeadband",
                                                       "softSafetyHoldMs",          "softSafetyLookaheadMs",
                                                       "softSafetyCrestBias",       "softSafetyExploitAmount",
                                                       "factory_drive_mode",        "htProfile0DriveDb",
                                                       "htProfile1DriveDb",         "thresholdLimiter2Slot1",
                                                       "standardThresholdL2S1",     "enhancedThresholdL2S1" };

bool isUnlistenedParameter (const juce::String& id)
{
    return std::any_of (std::begin (UNLISTENED_PARAMETER_IDS), std::end (UNLISTENED_PARAMETER_IDS),
                        [&] (const char* unlistened) { return id == unlistened; });
}

void writeDefaultApplicationProperties (juce::ValueTree state)
{
    state.setProperty ("profile_sync_last_attempt_ms", (juce::int64) 0, nullptr);
    state.setProperty ("profile_sync_last_success_ms", (juce::int64) 0, nullptr);
    state.setProperty ("profile_sync_last_error", juce::String(), nullptr);
    state.setProperty ("cloud_sync_mode", true, nullptr);
    state.setProperty ("mood_macro_override", 1, nullptr);
    state.setProperty ("graph_layout_defaults_revision", "2026-09-30-split-column-width-600-v1", nullptr);
    state.setProperty ("background_default_revision", "2026-10-default-background-v1", nullptr);
    state.setProperty ("theme_auto_mode", 0, nullptr);
    state.setProperty ("aiAgentMode", 0, nullptr);
    state.setProperty ("player_playlist_index", -1, nullptr);
    state.setProperty ("player_position_seconds", 0.0, nullptr);
    state.setProperty ("player_selected_index", -1, nullptr);
    state.setProperty ("player_panel_collapsed", true, nullptr);
    state.setProperty ("player_expanded", false, nullptr);
}

// Sizes a buffer for the audio thread; unchanged sizes keep the allocation. Clears it either way.
void sizeAndClear (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples)
{
    if (buffer.getNumChannels() != numChannels || buffer.getNumSamples() != numSamples)
        buffer.setSize (numChannels, numSamples);
    buffer.clear();
}

float peakOf (const juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    float peak = 0.0f;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        peak = std::max (peak, buffer.getMagnitude (c, 0, numSamples));
    return peak;
}

double ticksToMs (std::int64_t ticks) noexcept
{
    return juce::Time::highResolutionTicksToSeconds (ticks) * 1000.0;
}

// A view of part of a host block, for processing blocks longer than prepared in pieces. The
// channel table fits JUCE's preallocated space for up to 32 channels, so nothing is allocated.
juce::AudioBuffer<float> viewOf (juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept
{
    return juce::AudioBuffer<float> (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), startSample,
                                     numSamples);
}
} // namespace

//==============================================================================
VESKLimiterAudioProcessor::VESKLimiterAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , aliveFlag (std::make_shared<std::atomic<bool>> (true))
    , creationTimeMs (juce::Time::currentTimeMillis())
    , parameters (*this, nullptr, "Parameters", Parameters::createParameterLayout())
    , liveParameterSnapshot (parameterUpdateManager.liveParameterSnapshot)
{
    PublishedLoudness::setAllToNone (publishedLoudness);

    TaskManager::getInstance().acquire();

    crossfeedState = CrossfeedValueTreeState::create (*this);
    crossfeedParameterManager = std::make_unique<CrossfeedParameterManager>();
    crossfeedParameterManager->initializeFromVTS (*crossfeedState);

    // The stage registers itself with every crossfeed parameter, copies the manager's values and
    // takes cf_enabled; the processor itself does not listen to the crossfeed tree.
    crossfeedProcessor = std::make_unique<CrossfeedProcessor> (*crossfeedState, *crossfeedParameterManager);
    crossfeedProcessor->latencyChangedCallback = [this] { onCrossfeedLatencyChanged(); };

    writeDefaultApplicationProperties (parameters.state);

    for (auto* parameter : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (parameters.getParameter (ranged->getParameterID()) == ranged
                && ! isUnlistenedParameter (ranged->getParameterID()))
                parameters.addParameterListener (ranged->getParameterID(), this);

    for (const auto* id : INITIALLY_PUSHED_PARAMETER_IDS)
        if (auto* value = parameters.getRawParameterValue (id))
            parameterUpdateManager.updateParameter (id, value->load());

    visualizationEngine = std::make_unique<VESKVisualization::VESKVisualizationEngine>();
    visualizationEngine->attachLevelFifo (&levelFifo);
    visualizationEngine->attachWaveformRing (&waveformRing);

    if (crossfeedState != nullptr)
        crossfeedDefaultState = crossfeedState->copyState();

    startProductState();

    {
        const auto context = ProcessorMigrationContext::create (*this);
        Migration::registerAllMigrations (migrationRegistry, context);
        Migration::refreshAndRunAutomatic (migrationRegistry);
    }

    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        messageThreadPoller.startTimer (HAND_OVER_POLL_INTERVAL_MS);
}

VESKLimiterAudioProcessor::~VESKLimiterAudioProcessor()
{
    aliveFlag->store (false, std::memory_order_release);
    messageThreadPoller.stopTimer();

    setGestureListenersAttached (false);
    unregisterProductStatePropertyListeners();

    for (auto* parameter : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (parameters.getParameter (ranged->getParameterID()) == ranged)
                parameters.removeParameterListener (ranged->getParameterID(), this);

    cancelPendingUpdate();

    const bool anyWindow = loudnessMeterWindow || meteringWindow || waveformWindow || spectrogramWindow || fftWindow
                           || polarLevelWindow || polarSampleWindow || vectorscopeWindow;
    if (anyWindow)
    {
        const juce::MessageManagerLock lock;
        loudnessMeterWindow.reset();
        meteringWindow.reset();
        waveformWindow.reset();
        spectrogramWindow.reset();
        fftWindow.reset();
        polarLevelWindow.reset();
        polarSampleWindow.reset();
        vectorscopeWindow.reset();
    }

    TaskManager::getInstance().release();

    parameterUpdateManager.signalThreadShouldExit();
    parameterUpdateManager.notify();
    parameterUpdateManager.stopThread (5000);

    if (crossfeedParameterManager != nullptr)
        crossfeedParameterManager->stop();

    outputMomentaryMeter.release();
    inputMomentaryMeter.release();
}

//==============================================================================
int VESKLimiterAudioProcessor::computeCrossfeedLatency() const noexcept
{
    return crossfeedProcessor != nullptr ? crossfeedProcessor->getLatencySamples() : 0;
}

bool VESKLimiterAudioProcessor::isOnMessageThread() noexcept
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager != nullptr && messageManager->isThisTheMessageThread();
}

void VESKLimiterAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    isPreparing.store (true, std::memory_order_release);

    if (visualizationEngine == nullptr)
        visualizationEngine = std::make_unique<VESKVisualization::VESKVisualizationEngine>();
    visualizationEngine->attachLevelFifo (&levelFifo);
    visualizationEngine->attachWaveformRing (&waveformRing);
    if (! visualizationEngine->running.load())
        visualizationEngine->start (sampleRate);

    const bool bypass = liveParameterSnapshot.bypass.load (std::memory_order_relaxed);

    if (! (peakDetectionForceReason.load() == SETTLE_NOTICE_REASON && settleWindowPhase.load() != SETTLE_IDLE))
        peakDetectionForceReason.store (0);

    // Every buffer the audio thread uses is sized here, for blocks of up to the prepared size;
    // longer host blocks are processed in pieces of that size. The working buffers take the
    // wider of the input and output layouts, which is the channel count a host block has.
    const int preparedSize = std::max (1, maximumExpectedSamplesPerBlock);
    const int outputChannels = std::max (1, getTotalNumOutputChannels());
    const int blockChannels = std::max ({ 1, getTotalNumInputChannels(), getTotalNumOutputChannels() });

    sizeAndClear (rampDryBuffer, blockChannels, preparedSize);
    clearBypassRamp (bypass);

    const int extraSamples = sampleRate > 0.0 ? (int) std::ceil (sampleRate * DRY_DELAY_EXTRA_MS / 1000.0) : 0;
    dryDelayLength = preparedSize + DRY_DELAY_BASE_SAMPLES + extraSamples + 1;
    sizeAndClear (dryDelayRing, outputChannels, dryDelayLength);
    sizeAndClear (delayedDryBuffer, outputChannels, preparedSize);
    dryDelayWritePosition = 0;
    sizeAndClear (inputCopy, 2, preparedSize);

    if (crossfeedParameterManager != nullptr)
    {
        crossfeedParameterManager->setSampleRate (sampleRate);
        crossfeedParameterManager->startIfNeeded();
    }
    if (crossfeedProcessor != nullptr)
        crossfeedProcessor->prepare (sampleRate, maximumExpectedSamplesPerBlock);

    inputLoudnessModule.prepare (sampleRate, maximumExpectedSamplesPerBlock);
    outputLoudnessModule.prepare (sampleRate, maximumExpectedSamplesPerBlock);
    inputMomentaryMeter.prepare (sampleRate);
    outputMomentaryMeter.prepare (sampleRate);

    preparedSampleRate.store (sampleRate);
    preparedBlockSize = preparedSize;

    const int latency = computeCrossfeedLatency();
    convolutionLatencySamples.store (0);
    limiterLatencySamples.store (0);
    postDspEqLatencySamples.store (0);
    crossfeedLatencySamples.store (latency);
    totalLatencySamples.store (latency);
    appliedLatencySamples.store (latency);

    if (isOnMessageThread())
    {
        reportedLatencySamples.store (latency);
        isPreparing.store (false, std::memory_order_release);
        setLatencySamples (latency);
    }
    else
    {
        isPreparing.store (false, std::memory_order_release);
        latencyUpdatePending.store (true);
    }
}

void VESKLimiterAudioProcessor::releaseResources()
{
    releaseResources (false, true);
}

void VESKLimiterAudioProcessor::releaseResources (bool /*unusedFlag*/, bool fullRelease)
{
    rampDryBuffer.clear();
    clearBypassRamp (liveParameterSnapshot.bypass.load (std::memory_order_relaxed));

    cpuLoadPercent.store (0.0);
    cpuLoadAveragePercent.store (0.0);
    cpuLoadPeakPercent.store (0.0);
    lastCpuLoadPercent.store (0.0);
    processingTimeMs.store (0.0);
    cpuOverload.store (false);
    {
        const std::lock_guard<std::mutex> lock (cpuLoadHistoryMutex);
        cpuLoadHistory.fill (0.0);
        cpuLoadHistoryIndex.store (0);
    }

    if (fullRelease)
    {
        resetUIMeteringState();
        inputLoudnessModule.release();
        outputLoudnessModule.release();
        inputMomentaryMeter.release();
        outputMomentaryMeter.release();
    }
}

void VESKLimiterAudioProcessor::resetUIMeteringState()
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager == nullptr || messageManager->hasStopMessageBeenSent())
        return;

    juce::Component::SafePointer<juce::Component> container (registeredMeterContainer);
    juce::Component::SafePointer<juce::Component> row (registeredMeterRow);

    juce::MessageManager::callAsync (
        [container, row]
        {
            for (auto* meter : { container.getComponent(), row.getComponent() })
                if (meter != nullptr && meter->getParentComponent() != nullptr)
                    if (auto* target = dynamic_cast<MeterResetTarget*> (meter))
                        target->resetMeteringState();
        });
}

//==============================================================================
void VESKLimiterAudioProcessor::requestReset (int kind) noexcept
{
    resetRequestKind.store (kind, std::memory_order_relaxed);
    resetAcknowledged.store (false, std::memory_order_relaxed);
    resetRequested.store (true, std::memory_order_release);
}

void VESKLimiterAudioProcessor::clearBypassRamp (bool bypass) noexcept
{
    rampDryBuffer.clear();
    wasBypassed = bypass;
    rampPosition = 0;
    holdSamples = 0;
    fadeSamples = 0;
}

bool VESKLimiterAudioProcessor::serveResetRequest() noexcept
{
    if (! resetRequested.exchange (false, std::memory_order_acquire))
        return false;

    const int kind = resetRequestKind.load (std::memory_order_relaxed);
    resetAcknowledged.store (true, std::memory_order_relaxed);

    if (kind == RESET_NOTHING)
        return false;

    const double rate = preparedSampleRate.load();
    const int preparedSize = preparedBlockSize;

    clearBypassRamp (liveParameterSnapshot.bypass.load (std::memory_order_relaxed));

    if (kind >= RESET_RELEASE)
        releaseResources (false, false);

    // Preparing joins and restarts worker threads and sizes buffers, none of which belongs on the
    // audio thread: the message thread does it while blocks stay silent.
    if (kind == RESET_RELEASE_PREPARE && rate > 0.0 && preparedSize >= 1
        && juce::MessageManager::getInstanceWithoutCreating() != nullptr)
    {
        reprepareSampleRate = rate;
        reprepareBlockSize = preparedSize;
        processingSuspended.store (true, std::memory_order_relaxed);
        reprepareRequested.store (true, std::memory_order_release);
        return true;
    }

    return false;
}

void VESKLimiterAudioProcessor::serveMessageThreadHandOvers()
{
    if (reprepareRequested.exchange (false, std::memory_order_acquire))
    {
        prepareToPlay (reprepareSampleRate, reprepareBlockSize);
        processingSuspended.store (false, std::memory_order_release);
    }

    if (latencyUpdatePending.exchange (false))
        applyLatencyIfChanged();
}

void VESKLimiterAudioProcessor::handleAsyncUpdate()
{
    if (latencyUpdatePending.exchange (false))
        applyLatencyIfChanged();

    const auto label = std::exchange (pendingHistoryLabel, juce::String());
    if (label.isEmpty() || productStateRestoreDepth.load() >= 1)
        return;

    // Loading a preset writes its own dirty flag; every other classified edit modifies the preset.
    if (label != PropertyHistoryLabels::PRESET_TRACKING)
        parameters.state.setProperty ("currentPresetDirty", true, nullptr);

    commitProductStateHistoryRow (label);
}

void VESKLimiterAudioProcessor::applyLatencyIfChanged()
{
    if (! isOnMessageThread() || preparedSampleRate.load() <= 0.0)
        return;

    const int total = totalLatencySamples.load();
    if (total < 0 || total == reportedLatencySamples.load())
        return;

    appliedLatencySamples.store (total);
    reportedLatencySamples.store (total);
    setLatencySamples (total);
}

void VESKLimiterAudioProcessor::onCrossfeedLatencyChanged()
{
    if (isOnMessageThread())
        applyLatencyIfChanged();
    else
        latencyUpdatePending.store (true);
}

void VESKLimiterAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    parameterUpdateManager.updateParameter (parameterID, newValue);

    if (parameterID == "macro_enabled" && crossfeedProcessor != nullptr)
        crossfeedProcessor->macroModifiersEnabled.store (newValue > 0.5f);
}

//==============================================================================
void VESKLimiterAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    if (processingSuspended.load (std::memory_order_acquire))
    {
        buffer.clear();
        return;
    }

    if (isPreparing.load (std::memory_order_acquire))
        return;

    if (serveResetRequest())
    {
        buffer.clear();
        return;
    }

    const int numSamples = buffer.getNumSamples();
    if (preparedBlockSize < 1 || numSamples <= preparedBlockSize)
    {
        processSubBlock (buffer);
        return;
    }

    for (int start = 0; start < numSamples; start += preparedBlockSize)
    {
        auto part = viewOf (buffer, start, std::min (preparedBlockSize, numSamples - start));
        processSubBlock (part);
    }
}

void VESKLimiterAudioProcessor::processSubBlock (juce::AudioBuffer<float>& buffer) noexcept
{
    const int numSamples = buffer.getNumSamples();
    const double sampleRate = preparedSampleRate.load (std::memory_order_relaxed);

    liveParameterSnapshot.copyTo (blockSnapshot);
    const bool bypass = blockSnapshot.bypass.load (std::memory_order_relaxed);
    const bool loudnessMeterEnabled = blockSnapshot.loudnessMeterEnabled.load (std::memory_order_relaxed);
    const bool inputLevelingEnabled = blockSnapshot.inputLevelingEnabled.load (std::memory_order_relaxed);
    const bool performanceView = blockSnapshot.nav4_button.load (std::memory_order_relaxed);

    if (performanceView)
        blockStartTicks = juce::Time::getHighResolutionTicks();

    const float inputPeak = peakOf (buffer, numSamples);

    feedBypassLatencyRing (buffer);
    setUpExitRamp (buffer, bypass);

    {
        const juce::ScopedNoDenormals noDenormals;

        countSettleWindow (numSamples);

        for (int c = getTotalNumInputChannels(); c < std::min (getTotalNumOutputChannels(), buffer.getNumChannels());
             ++c)
            buffer.clear (c, 0, numSamples);

        const auto processingStartTicks = juce::Time::getHighResolutionTicks();

        const int inputChannels = std::min (getTotalNumInputChannels(), buffer.getNumChannels());
        if (inputCopy.getNumSamples() < numSamples) // only before the first preparation
            inputCopy.setSize (2, numSamples);
        for (int c = 0; c < std::min (2, buffer.getNumChannels()); ++c)
            inputCopy.copyFrom (c, 0, buffer, c, 0, numSamples);

        if (inputChannels > 0)
        {
            const float* left = inputCopy.getReadPointer (0);
            const float* right = inputChannels > 1 ? inputCopy.getReadPointer (1) : left;
            if (loudnessMeterEnabled)
                inputLoudnessModule.pushSamples (left, right, numSamples);
            else if (inputLevelingEnabled)
                inputMomentaryMeter.processSamples (left, right, numSamples);
        }

        if (! bypass && crossfeedProcessor != nullptr)
            crossfeedProcessor->processBlock (buffer);

        updateBlockLatency();
        writeAnalysisRecords (buffer, numSamples);
        publishOutputLoudness (buffer, loudnessMeterEnabled, inputLevelingEnabled);

        if (performanceView && DiagnosticRules::isMeasurable (numSamples, sampleRate))
            measureCpuLoad (processingStartTicks, numSamples);
    }

    if (bypass)
        writeBypassOutput (buffer);

    applyExitRamp (buffer);
    wasBypassed = bypass;

    if (performanceView)
        measureGlitches (buffer, numSamples);

    recordBlockAndSilence (buffer, inputPeak);
}

void VESKLimiterAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // The message thread may be re-preparing the dry line for a served full reset.
    if (processingSuspended.load (std::memory_order_acquire))
    {
        buffer.clear();
        return;
    }

    const int numSamples = buffer.getNumSamples();
    const int mainInputChannels = getBusCount (true) > 0 ? getChannelCountOfBus (true, 0) : 0;

    for (int c = mainInputChannels; c < std::min (getTotalNumOutputChannels(), buffer.getNumChannels()); ++c)
        buffer.clear (c, 0, numSamples);

    if (dryDelayLength < 1)
        return;

    const int pieceLength = preparedBlockSize >= 1 ? preparedBlockSize : std::max (1, numSamples);

    for (int start = 0; start < numSamples; start += pieceLength)
    {
        auto part = viewOf (buffer, start, std::min (pieceLength, numSamples - start));
        const int n = part.getNumSamples();
        feedBypassLatencyRing (part);

        if (delayedDryBuffer.getNumSamples() < n)
            continue;

        const int channels = std::min ({ part.getNumChannels(), delayedDryBuffer.getNumChannels(), mainInputChannels });
        for (int c = 0; c < channels; ++c)
        {
            if (delayedDryBuffer.hasBeenCleared())
                part.clear (c, 0, n);
            else
                part.copyFrom (c, 0, delayedDryBuffer, c, 0, n);
        }
    }
}

void VESKLimiterAudioProcessor::feedBypassLatencyRing (const juce::AudioBuffer<float>& block) noexcept
{
    const int numSamples = block.getNumSamples();
    if (dryDelayLength < 1 || dryDelayRing.getNumSamples() < dryDelayLength || numSamples == 0)
        return;

    const int delay = juce::jlimit (0, dryDelayLength - 1, reportedLatencySamples.load (std::memory_order_relaxed));
    const int ringChannels = dryDelayRing.getNumChannels();

    // The delayed block keeps its prepared capacity: a shorter block uses its first samples, so
    // nothing is reallocated from one block size to the next.
    if (delayedDryBuffer.getNumChannels() != ringChannels || delayedDryBuffer.getNumSamples() < numSamples)
        delayedDryBuffer.setSize (ringChannels, std::max (numSamples, delayedDryBuffer.getNumSamples()), false, false,
                                  true);

    const int channels = std::min (ringChannels, block.getNumChannels());
    for (int c = 0; c < channels; ++c)
    {
        const float* source = block.getReadPointer (c);
        float* ring = dryDelayRing.getWritePointer (c);
        float* delayed = delayedDryBuffer.getWritePointer (c);

        int writePosition = dryDelayWritePosition;
        int readPosition = writePosition - delay;
        if (readPosition < 0)
            readPosition += dryDelayLength;

        for (int k = 0; k < numSamples; ++k)
        {
            ring[writePosition] = source[k];
            delayed[k] = ring[readPosition];

            if (++writePosition == dryDelayLength)
                writePosition = 0;
            if (++readPosition == dryDelayLength)
                readPosition = 0;
        }
    }

    if (channels == 0)
        delayedDryBuffer.clear();
    else
        for (int c = channels; c < ringChannels; ++c)
            delayedDryBuffer.clear (c, 0, numSamples);

    dryDelayWritePosition = (dryDelayWritePosition + numSamples) % dryDelayLength;
}

void VESKLimiterAudioProcessor::setUpExitRamp (const juce::AudioBuffer<float>& buffer, bool bypass) noexcept
{
    const int numSamples = buffer.getNumSamples();

    if (bypass)
    {
        rampPosition = holdSamples = fadeSamples = 0;
        return;
    }

    if (wasBypassed)
    {
        const double rate = preparedSampleRate.load (std::memory_order_relaxed) > 0.0
                                ? preparedSampleRate.load (std::memory_order_relaxed)
                                : FALLBACK_SAMPLE_RATE_HZ;
        holdSamples = std::max (1, (int) std::floor (rate * RAMP_HOLD_SECONDS + 0.5));
        fadeSamples = std::max (1, (int) std::floor (rate * RAMP_FADE_SECONDS + 0.5));
        rampPosition = 0;
    }

    if (rampPosition >= holdSamples + fadeSamples)
        return;

    const int channels = buffer.getNumChannels();
    if (rampDryBuffer.getNumChannels() != channels || rampDryBuffer.getNumSamples() < numSamples)
        rampDryBuffer.setSize (channels, std::max (numSamples, rampDryBuffer.getNumSamples()), false, false, true);

    if (dryDelayLength >= 1 && delayedDryBuffer.getNumSamples() >= numSamples && delayedDryBuffer.getNumChannels() > 0)
    {
        for (int c = 0; c < rampDryBuffer.getNumChannels(); ++c)
        {
            if (delayedDryBuffer.hasBeenCleared())
                rampDryBuffer.clear (c, 0, numSamples);
            else
                rampDryBuffer.copyFrom (c, 0, delayedDryBuffer, std::min (c, delayedDryBuffer.getNumChannels() - 1), 0,
                                        numSamples);
        }
    }
    else
    {
        for (int c = 0; c < channels; ++c)
            rampDryBuffer.copyFrom (c, 0, buffer, c, 0, numSamples);
    }
}

void VESKLimiterAudioProcessor::writeBypassOutput (juce::AudioBuffer<float>& buffer) noexcept
{
    const int numSamples = buffer.getNumSamples();
    if (dryDelayLength < 1 || delayedDryBuffer.getNumSamples() < numSamples)
        return;

    for (int c = 0; c < std::min (buffer.getNumChannels(), delayedDryBuffer.getNumChannels()); ++c)
    {
        if (delayedDryBuffer.hasBeenCleared())
            buffer.clear (c, 0, numSamples);
        else
            buffer.copyFrom (c, 0, delayedDryBuffer, c, 0, numSamples);
    }
}

void VESKLimiterAudioProcessor::applyExitRamp (juce::AudioBuffer<float>& buffer) noexcept
{
    const int numSamples = buffer.getNumSamples();
    const int rampLength = holdSamples + fadeSamples;
    if (rampPosition >= rampLength || rampDryBuffer.getNumSamples() < numSamples)
        return;

    const int count = std::min (rampLength - rampPosition, numSamples);
    const int channels = std::min (rampDryBuffer.getNumChannels(), buffer.getNumChannels());

    for (int c = 0; c < channels; ++c)
    {
        const float* dry = rampDryBuffer.getReadPointer (c);
        float* out = buffer.getWritePointer (c);

        for (int t = 0; t < count; ++t)
        {
            const int p = rampPosition + t;
            const float gain =
                p < holdSamples ? 0.0f : juce::jlimit (0.0f, 1.0f, (float) (p - holdSamples + 1) / (float) fadeSamples);
            out[t] = dry[t] + gain * (out[t] - dry[t]);
        }
    }

    rampPosition += count;
    if (rampPosition >= rampLength)
        rampPosition = holdSamples = fadeSamples = 0;
}

void VESKLimiterAudioProcessor::countSettleWindow (int numSamples) noexcept
{
    const int phase = settleWindowPhase.load();
    if (phase == SETTLE_IDLE)
        return;

    if (phase == SETTLE_REQUESTED)
    {
        peakDetectionForceReason.store (SETTLE_NOTICE_REASON);
        settleWindowActive.store (true);
        settleWindowSamplesDone = 0;
        settleWindowLengthSamples =
            DiagnosticRules::settleWindowLengthSamples (preparedSampleRate.load (std::memory_order_relaxed));
        settleWindowPhase.store (SETTLE_COUNTING);
    }

    settleWindowSamplesDone += std::max (0, numSamples);

    if (settleWindowSamplesDone >= settleWindowLengthSamples)
    {
        peakDetectionForceReason.store (0);
        settleWindowPhase.store (SETTLE_IDLE);
        settleWindowActive.store (false);
    }
}

void VESKLimiterAudioProcessor::updateBlockLatency() noexcept
{
    const int latency = computeCrossfeedLatency();
    convolutionLatencySamples.store (0, std::memory_order_relaxed);
    limiterLatencySamples.store (0, std::memory_order_relaxed);
    postDspEqLatencySamples.store (0, std::memory_order_relaxed);
    crossfeedLatencySamples.store (latency, std::memory_order_relaxed);
    totalLatencySamples.store (latency, std::memory_order_relaxed);
    appliedLatencySamples.store (latency, std::memory_order_relaxed);

    // The message thread's poller gives the host the new value: posting from here would lock.
    if (latency != reportedLatencySamples.load (std::memory_order_relaxed))
        latencyUpdatePending.store (true);
}

void VESKLimiterAudioProcessor::writeAnalysisRecords (const juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    const int inputChannels = std::min (getTotalNumInputChannels(), buffer.getNumChannels());
    if (inputChannels <= 0)
        return;

    const bool stereo = inputChannels >= 2;
    const float* inLeft = inputCopy.getReadPointer (0);
    const float* inRight = stereo ? inputCopy.getReadPointer (1) : inLeft;
    const float* outLeft = buffer.getReadPointer (0);
    const float* outRight = stereo ? buffer.getReadPointer (1) : outLeft;

    const float* gainLeft = nullptr;
    const float* gainRight = nullptr;
    int gainLength = 0;
    if (crossfeedProcessor != nullptr && crossfeedProcessor->gainBuffer.getNumChannels() > 0
        && crossfeedProcessor->gainBuffer.getNumSamples() > 0)
    {
        const auto& gains = crossfeedProcessor->gainBuffer;
        gainLength = gains.getNumSamples();
        gainLeft = gains.getReadPointer (0);
        gainRight = stereo ? gains.getReadPointer (std::min (2, gains.getNumChannels()) - 1) : gainLeft;
    }

    LevelFifoEntry level;
    WaveformFrame frame;

    for (int i = 0; i < numSamples; ++i)
    {
        const int gainIndex = std::min (i, gainLength - 1);
        level.inputLeft = inLeft[i];
        level.inputRight = inRight[i];
        level.outputLeft = outLeft[i];
        level.outputRight = outRight[i];
        level.gainLeft = gainLeft != nullptr ? gainLeft[gainIndex] : 1.0f;
        level.gainRight = gainRight != nullptr ? gainRight[gainIndex] : 1.0f;

        frame.inputLeft = level.inputLeft;
        frame.inputRight = level.inputRight;
        frame.outputLeft = level.outputLeft;
        frame.outputRight = level.outputRight;
        frame.gainLeft = level.gainLeft;
        frame.gainRight = level.gainRight;
        frame.sampleIndex = analysisSampleCounter.fetch_add (1, std::memory_order_relaxed);

        levelFifo.write (level);
        waveformRing.write (frame);
    }

    StereoSampleEntry pair;
    for (int i = 0; i < numSamples; ++i)
    {
        pair.left = outLeft[i];
        pair.right = outRight[i];
        vectorscopeBuffer.write (pair);
        fftBuffer.write (pair);
        polarSampleBuffer.write (pair);
        polarLevelBuffer.write (pair);
    }
}

void VESKLimiterAudioProcessor::publishOutputLoudness (const juce::AudioBuffer<float>& buffer,
                                                       bool loudnessMeterEnabled, bool inputLevelingEnabled) noexcept
{
    using namespace PublishedLoudness;

    const int numSamples = buffer.getNumSamples();
    const int channels = std::min (getTotalNumInputChannels(), buffer.getNumChannels());
    const float* left = channels > 0 ? buffer.getReadPointer (0) : nullptr;
    const float* right = channels > 1 ? buffer.getReadPointer (1) : left;

    auto publish = [this] (int index, float value)
    { publishedLoudness[(size_t) index].store (value, std::memory_order_relaxed); };

    if (loudnessMeterEnabled)
    {
        if (left != nullptr)
            outputLoudnessModule.pushSamples (left, right, numSamples);

        auto publishModule = [&] (const LoudnessMeterModule& module, int offset)
        {
            auto larger = [] (const std::atomic<float>* pair) { return std::max (pair[0].load(), pair[1].load()); };
            publish (offset + MOMENTARY, larger (module.momentaryLufs));
            publish (offset + SHORT_TERM, larger (module.shortTermLufs));
            publish (offset + INTEGRATED, larger (module.integratedLufs));
            publish (offset + LOUDNESS_RANGE, larger (module.loudnessRangeLu));
            publish (offset + TRUE_PEAK_LEFT, module.truePeakDbtp[0].load());
            publish (offset + TRUE_PEAK_RIGHT, module.truePeakDbtp[1].load());
        };
        publishModule (inputLoudnessModule, INPUT_OFFSET);
        publishModule (outputLoudnessModule, OUTPUT_OFFSET);
    }
    else if (inputLevelingEnabled)
    {
        const float outputMomentary = left != nullptr ? outputMomentaryMeter.processSamples (left, right, numSamples)
                                                      : outputMomentaryMeter.lastMomentaryLufs.load();
        for (int i = 0; i < NUM_VALUES; ++i)
            publish (i, noneValue (static_cast<Quantity> (i % VALUES_PER_SIDE)));
        publish (input (MOMENTARY), inputMomentaryMeter.lastMomentaryLufs.load());
        publish (output (MOMENTARY), outputMomentary);
    }
}

void VESKLimiterAudioProcessor::measureCpuLoad (std::int64_t processingStartTicks, int numSamples) noexcept
{
    const double sampleRate = preparedSampleRate.load (std::memory_order_relaxed);
    const double elapsedMs = ticksToMs (juce::Time::getHighResolutionTicks() - processingStartTicks);
    const double load = DiagnosticRules::cpuLoadPercent (elapsedMs, numSamples, sampleRate);

    processingTimeMs.store (elapsedMs);
    cpuLoadPercent.store (load);
    if (load > cpuLoadPeakPercent.load())
        cpuLoadPeakPercent.store (load);
    lastCpuLoadPercent.store (load);
    cpuOverload.store (DiagnosticRules::isCpuOverload (load));

    const int slot = cpuLoadHistoryIndex.load();
    {
        const std::lock_guard<std::mutex> lock (cpuLoadHistoryMutex);
        cpuLoadHistory[(size_t) juce::jlimit (0, (int) cpuLoadHistory.size() - 1, slot)] = load;
        double sum = 0.0;
        for (auto value : cpuLoadHistory)
            sum += value;
        cpuLoadAveragePercent.store (sum / (double) cpuLoadHistory.size());
    }
    cpuLoadHistoryIndex.store ((slot + 1) % (int) cpuLoadHistory.size());
}

void VESKLimiterAudioProcessor::measureGlitches (const juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    const double sampleRate = preparedSampleRate.load (std::memory_order_relaxed);
    const int channels = buffer.getNumChannels();
    const bool measurable = DiagnosticRules::isMeasurable (numSamples, sampleRate) && channels > 0;

    if (measurable)
    {
        double sumOfSquares = 0.0;
        for (int c = 0; c < channels; ++c)
        {
            const float* samples = buffer.getReadPointer (c);
            for (int i = 0; i < numSamples; ++i)
                sumOfSquares += (double) (samples[i] * samples[i]);
        }
        const double rms = std::sqrt (sumOfSquares / (double) (channels * numSamples));

        if (DiagnosticRules::isDropout (lastOutputRms, rms))
        {
            dropoutDetected.store (true);
            dropoutCount.fetch_add (1);
        }
        lastOutputRms = rms;
    }

    [&]
    {
        for (int c = 0; c < channels; ++c)
        {
            const float* samples = buffer.getReadPointer (c);
            for (int i = 0; i < numSamples; ++i)
            {
                if (DiagnosticRules::isClip (samples[i]))
                {
                    clipDetected.store (true);
                    clipCount.fetch_add (1);
                    return;
                }
            }
        }
    }();

    glitchDetected.store (dropoutDetected.load() || clipDetected.load() || overrunDetected.load());

    if (measurable)
    {
        const double elapsedMs = ticksToMs (juce::Time::getHighResolutionTicks() - blockStartTicks);
        if (DiagnosticRules::isOverrun (elapsedMs, numSamples, sampleRate))
        {
            overrunDetected.store (true);
            overrunCount.fetch_add (1);
        }
    }
}

void VESKLimiterAudioProcessor::recordBlockAndSilence (const juce::AudioBuffer<float>& buffer, float inputPeak) noexcept
{
    const auto blockIndex = processedBlockCount.fetch_add (1) + 1;
    lastBlockMillis.store ((std::int64_t) juce::Time::getMillisecondCounter());

    const float outputPeak = peakOf (buffer, buffer.getNumSamples());
    lastOutputPeak.store (outputPeak);
    lastInputPeak.store (inputPeak);

    if (! DiagnosticRules::isSilent (outputPeak))
    {
        consecutiveSilentBlocks.store (0);
        return;
    }

    const auto runLength = consecutiveSilentBlocks.fetch_add (1);
    totalSilentBlocks.fetch_add (1);

    if (runLength == 0 && DiagnosticRules::capturesFirstSilence (inputPeak) && ! firstSilenceCaptured.load())
    {
        firstSilenceCaptured.store (true);
        firstSilenceInputPeak.store (inputPeak);
        firstSilenceOutputPeak.store (outputPeak);
        firstSilenceBlockIndex.store (blockIndex);
    }
}

//==============================================================================
void VESKLimiterAudioProcessor::resetGlitchDiagnostics() noexcept
{
    dropoutCount.store (0);
    clipCount.store (0);
    overrunCount.store (0);
    glitchDetected.store (false);
    dropoutDetected.store (false);
    clipDetected.store (false);
    overrunDetected.store (false);
}

void VESKLimiterAudioProcessor::resetCpuDiagnostics() noexcept
{
    cpuLoadPeakPercent.store (0.0);
    cpuLoadHistoryIndex.store (0);
    {
        const std::lock_guard<std::mutex> lock (cpuLoadHistoryMutex);
        cpuLoadHistory.fill (0.0);
    }
    cpuOverload.store (false);
    firstSilenceCaptured.store (false);
    firstSilenceInputPeak.store (0.0f);
    firstSilenceOutputPeak.store (0.0f);
    firstSilenceBlockIndex.store (0);
    totalSilentBlocks.store (0);
}

void VESKLimiterAudioProcessor::requestSettleWindow() noexcept
{
    peakDetectionForceReason.store (SETTLE_NOTICE_REASON);
    settleWindowActive.store (true);
    settleWindowPhase.store (SETTLE_REQUESTED);
}

//==============================================================================
juce::AudioProcessorEditor* VESKLimiterAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

bool VESKLimiterAudioProcessor::hasEditor() const
{
    return true;
}
const juce::String VESKLimiterAudioProcessor::getName() const
{
    return PRODUCT_DISPLAY_NAME;
}
bool VESKLimiterAudioProcessor::acceptsMidi() const
{
    return false;
}
bool VESKLimiterAudioProcessor::producesMidi() const
{
    return false;
}
bool VESKLimiterAudioProcessor::isMidiEffect() const
{
    return false;
}
double VESKLimiterAudioProcessor::getTailLengthSeconds() const
{
    return TAIL_SECONDS;
}
int VESKLimiterAudioProcessor::getNumPrograms()
{
    return 1;
}
int VESKLimiterAudioProcessor::getCurrentProgram()
{
    return 0;
}
void VESKLimiterAudioProcessor::setCurrentProgram (int) {}
const juce::String VESKLimiterAudioProcessor::getProgramName (int)
{
    return {};
}
void VESKLimiterAudioProcessor::changeProgramName (int, const juce::String&) {}

//==============================================================================
void VESKLimiterAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto xml = StateBlob::createStateXml (
        parameters.copyState(), crossfeedState != nullptr ? crossfeedState->copyState() : juce::ValueTree());
    StateBlob::write (*xml, destData);
}

void VESKLimiterAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    productStateRestoreDepth.fetch_add (1);

    // History and slots belong to the message thread. A host restoring elsewhere replaces the
    // trees here and leaves the history and slot steps to a posted call.
    const bool onMessageThread = isOnMessageThread() || juce::MessageManager::getInstanceWithoutCreating() == nullptr;

    if (onMessageThread)
        pendingHistoryLabel.clear();

    // A cancelled run may have been the one that was to apply a waiting latency; the flag must not
    // stay set, or later changes would never trigger another run. The restore reports the latency
    // again below.
    cancelPendingUpdate();
    latencyUpdatePending.store (false);

    restoreTreesFromBlob (data, sizeInBytes);
    RevisionMigrations::apply (parameters);

    juce::MessageManager::callAsync (
        [this, alive = aliveFlag]
        {
            if (alive->load (std::memory_order_acquire))
                Migration::refreshAndRunAutomatic (migrationRegistry);
        });

    refreshSnapshotFromParameters();
    resyncCrossfeedProcessor();

    if (onMessageThread)
    {
        finishStateRestore();
        applyLatencyIfChanged();
        productStateRestoreDepth.fetch_sub (1);
        return;
    }

    juce::MessageManager::callAsync (
        [this, alive = aliveFlag]
        {
            if (! alive->load (std::memory_order_acquire))
                return;

            pendingHistoryLabel.clear();
            finishStateRestore();
            productStateRestoreDepth.fetch_sub (1);
        });

    latencyUpdatePending.store (true);
    triggerAsyncUpdate();
}

void VESKLimiterAudioProcessor::restoreTreesFromBlob (const void* data, int sizeInBytes)
{
    const auto contents = StateBlob::read (data, sizeInBytes);

    if (contents.mainTree.isValid())
        parameters.replaceState (contents.mainTree);

    if (contents.crossfeedTree.isValid() && crossfeedState != nullptr)
        crossfeedState->replaceState (contents.crossfeedTree);

    lastStateRestoreFailed.store (contents.error.isNotEmpty());
}

void VESKLimiterAudioProcessor::finishStateRestore()
{
    // The replaced trees are new objects: the property listeners must follow them.
    unregisterProductStatePropertyListeners();
    registerProductStatePropertyListeners();

    getProductStateHistory().restart (captureProductStateRow ("Loaded state"));
    ensureActiveProductStateSlot ("Loaded state");
    notifyProductStateActionStateChanged();
}

void VESKLimiterAudioProcessor::refreshSnapshotFromParameters()
{
    for (auto* parameter : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            parameterUpdateManager.updateParameter (ranged->getParameterID(),
                                                    ranged->convertFrom0to1 (ranged->getValue()));
}

void VESKLimiterAudioProcessor::resyncCrossfeedProcessor()
{
    if (crossfeedProcessor == nullptr)
        return;

    // The main layout may lack macro_enabled; the lookup is null-checked and a missing switch is off.
    crossfeedProcessor->syncMacroModifiersEnabled (&parameters);

    if (crossfeedState != nullptr && crossfeedParameterManager != nullptr)
    {
        crossfeedParameterManager->initializeFromVTS (*crossfeedState);
        crossfeedProcessor->resyncFromManager();
    }
}

//==============================================================================
void VESKLimiterAudioProcessor::parameterValueChanged (int, float) {}

void VESKLimiterAudioProcessor::parameterGestureChanged (int parameterIndex, bool gestureIsStarting)
{
    if (gestureIsStarting || productStateRestoreDepth.load() > 0 || ! isOnMessageThread())
        return;

    juce::String label ("Parameter edit");
    const auto& all = getParameters();
    if (juce::isPositiveAndBelow (parameterIndex, all.size()) && all[parameterIndex] != nullptr)
        label = all[parameterIndex]->getName (MAX_HISTORY_LABEL_CHARACTERS);

    // JUCE calls this under the parameter's listener lock. Capturing the row takes the parameter
    // tree's lock, which a restore on a host's thread holds while it notifies the parameters'
    // listeners: taken here, the two threads could wait on each other for good. The row is made
    // as soon as the callback has returned.
    juce::MessageManager::callAsync (
        [this, alive = aliveFlag, label]
        {
            if (! alive->load (std::memory_order_acquire) || productStateRestoreDepth.load() > 0)
                return;

            parameters.state.setProperty ("currentPresetDirty", true, nullptr);
            commitProductStateHistoryRow (label);
        });
}

void VESKLimiterAudioProcessor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Any change on the message thread, the parameters' value nodes included, lets a changed
    // latency reach the host.
    applyLatencyIfChanged();

    if (productStateRestoreDepth.load() >= 1 || ! isOnMessageThread()
        || ! isProductStateHistoryProperty (tree, property))
        return;

    const auto key = property.toString();

    if (key == "currentPresetName")
    {
        const auto receipt = PropertyHistoryLabels::receiptFor (tree.getProperty (property).toString(),
                                                                tree.getProperty ("currentPresetCategory").toString());
        if (receipt.isNotEmpty())
            setEssentialsReceipt (receipt);
    }

    // The first label of a burst of edits names the row.
    if (pendingHistoryLabel.isEmpty())
        pendingHistoryLabel = PropertyHistoryLabels::labelFor (key);

    triggerAsyncUpdate();
}

bool VESKLimiterAudioProcessor::isProductStateHistoryProperty (const juce::ValueTree& tree,
                                                               const juce::Identifier& property) const
{
    return listenedStateTrees[MAIN_TREE_HANDLE].isValid() && tree == listenedStateTrees[MAIN_TREE_HANDLE]
           && PropertyHistoryLabels::isHistoryKey (property.toString());
}

void VESKLimiterAudioProcessor::setEssentialsReceipt (const juce::String& receipt)
{
    {
        const std::lock_guard<std::mutex> lock (essentialsReceiptMutex);
        if (receipt == essentialsReceipt)
            return;
        essentialsReceipt = receipt;
    }

    receiptBroadcaster.sendChangeMessage();
}

juce::String VESKLimiterAudioProcessor::getEssentialsReceipt() const
{
    const std::lock_guard<std::mutex> lock (essentialsReceiptMutex);
    return essentialsReceipt;
}

void VESKLimiterAudioProcessor::registerProductStatePropertyListeners()
{
    if (productStatePropertyListenersRegistered)
        return;

    listenedStateTrees[MAIN_TREE_HANDLE] = parameters.state;
    if (listenedStateTrees[MAIN_TREE_HANDLE].isValid())
        listenedStateTrees[MAIN_TREE_HANDLE].addListener (this);

    if (crossfeedState != nullptr)
    {
        listenedStateTrees[CROSSFEED_TREE_HANDLE] = crossfeedState->state;
        listenedStateTrees[CROSSFEED_TREE_HANDLE].addListener (this);
    }

    productStatePropertyListenersRegistered = true;
}

void VESKLimiterAudioProcessor::unregisterProductStatePropertyListeners()
{
    if (! productStatePropertyListenersRegistered)
        return;

    for (auto handle : { MAIN_TREE_HANDLE, CROSSFEED_TREE_HANDLE })
        if (listenedStateTrees[handle].isValid())
            listenedStateTrees[handle].removeListener (this);

    for (auto& tree : listenedStateTrees)
        tree = juce::ValueTree();

    productStatePropertyListenersRegistered = false;
}

void VESKLimiterAudioProcessor::setGestureListenersAttached (bool attached)
{
    if (gestureListenersAttached == attached)
        return;

    for (auto* parameter : getParameters())
    {
        if (parameter == nullptr)
            continue;

        if (attached)
            parameter->addListener (this);
        else
            parameter->removeListener (this);
    }

    gestureListenersAttached = attached;
}

//==============================================================================
void VESKLimiterAudioProcessor::startProductState()
{
    getProductStateHistory().restart (captureProductStateRow ("Initial"));
    ensureActiveProductStateSlot ("Initial");
    setGestureListenersAttached (true);
    registerProductStatePropertyListeners();
}

ProductState::History VESKLimiterAudioProcessor::getProductStateHistory() noexcept
{
    return { productStateHistory, productStateHistoryCursor, productStateHistoryLimit };
}

ProductState::Row VESKLimiterAudioProcessor::captureProductStateRow (const juce::String& label)
{
    ProductState::Row row;
    row.mainTree = parameters.copyState();
    row.label = label;
    row.timestampMillis = juce::Time::currentTimeMillis();

    if (crossfeedState != nullptr)
        row.crossfeedTree = crossfeedState->copyState();

    return row;
}

void VESKLimiterAudioProcessor::commitProductStateHistoryRow (const juce::String& label)
{
    ensureActiveProductStateSlot (label);

    const auto row = captureProductStateRow (label);

    if (row.isFilled() && productStateRestoreDepth.load() <= 0)
        getProductStateHistory().commit (row);

    // The active slot follows the live state, also during a restore and for an unchanged state.
    if (ProductState::isSlotIndex (activeProductStateSlot) && row.isFilled())
        productStateSlots[(size_t) activeProductStateSlot] = row;

    notifyProductStateActionStateChanged();
}

void VESKLimiterAudioProcessor::ensureActiveProductStateSlot (const juce::String& label)
{
    ProductState::ensureActiveSlot (productStateSlots, activeProductStateSlot,
                                    [&] { return captureProductStateRow (label); });
}

void VESKLimiterAudioProcessor::applyProductStateRow (const ProductState::Row& row)
{
    if (! row.isFilled())
        return;

    activeProductStateSlot = -1;
    productStateRestoreDepth.fetch_add (1);

    const auto preserved = ProductStatePreserved::record (parameters.state);

    // Deep copies, so that later edits of the live state never reach the stored row.
    parameters.replaceState (row.mainTree.createCopy());
    auto live = parameters.state;
    ProductStatePreserved::restore (live, preserved);

    if (crossfeedState != nullptr && row.crossfeedTree.isValid())
        crossfeedState->replaceState (row.crossfeedTree.createCopy());

    unregisterProductStatePropertyListeners();
    registerProductStatePropertyListeners();
    refreshSnapshotFromParameters();
    resyncCrossfeedProcessor();

    productStateRestoreDepth.fetch_sub (1);
}

bool VESKLimiterAudioProcessor::copyLiveProductStateToInternalClipboard (const juce::String& label)
{
    productStateClipboardRow = captureProductStateRow (label);
    return productStateClipboardRow.isFilled();
}

void VESKLimiterAudioProcessor::copyLiveProductStateToSystemClipboard (const juce::String& label)
{
    const auto row = captureProductStateRow (label);
    if (! row.isFilled())
        return;

    if (textClipboard == nullptr)
        textClipboard = std::make_unique<SystemTextClipboard>();

    textClipboard->copyText (ProductState::rowToClipboardText (row, PRODUCT_DISPLAY_NAME));
}

void VESKLimiterAudioProcessor::setTextClipboard (std::unique_ptr<TextClipboard> clipboard)
{
    textClipboard = std::move (clipboard);
}

void VESKLimiterAudioProcessor::notifyProductStateActionStateChanged()
{
    // GCC takes JUCE's iterator, which the list links to while it calls, for a dangling pointer.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdangling-pointer")
    productStateActionListeners.call ([] (ProductState::ActionStateListener& listener)
                                      { listener.productStateActionStateChanged(); });
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VESKLimiterAudioProcessor();
}
