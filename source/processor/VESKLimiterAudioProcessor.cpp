#include "processor/VESKLimiterAudioProcessor.h"

#include "processor/DiagnosticRules.h"
#include "processor/MeterResetTarget.h"
#include "processor/ProcessorMigrationContext.h"
#include "processor/RevisionMigrations.h"
#include "dsp/crossfeed/CrossfeedValueTreeState.h"
#include "migrations/MigrationContext.h"
#include "migrations/MigrationSetup.h"
#include "parameters/ParameterLayout.h"
#include "services/PostToMessageThread.h"
#include "services/TaskManager.h"
#include "ui/editor/MasterEditor.h"
#include "ui/graphs/windows/FFTWindow.h"
#include "ui/graphs/windows/LoudnessMeterWindow.h"
#include "ui/graphs/windows/MeteringWindow.h"
#include "ui/graphs/windows/PolarLevelWindow.h"
#include "ui/graphs/windows/PolarSampleWindow.h"
#include "ui/graphs/windows/SpectrogramWindow.h"
#include "ui/graphs/windows/VectorscopeWindow.h"
#include "ui/graphs/windows/WaveformWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>

// The audio flow: construction, preparation and release, reset requests, latency reporting and
// the block. The bypass path, the diagnostics, the saved state, the listeners and the product
// state (history, slots, clipboard) each have a source file of their own beside this one.

namespace
{
constexpr double TAIL_SECONDS = 0.02;

// The dry delay line holds this many samples plus 15 ms plus one block, enough for any latency
// the processing chain could report.
constexpr int DRY_DELAY_BASE_SAMPLES = 65572;
constexpr double DRY_DELAY_EXTRA_MS = 15.0;

// How often the message thread looks for what the audio thread hands over without posting.
constexpr int HAND_OVER_POLL_INTERVAL_MS = 10;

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
    state.setProperty (RevisionMigrations::GRAPH_LAYOUT_KEY, RevisionMigrations::GRAPH_LAYOUT_REVISION, nullptr);
    state.setProperty ("background_default_revision", "2026-10-default-background-v1", nullptr);
    state.setProperty ("theme_auto_mode", 0, nullptr);
    state.setProperty ("aiAgentMode", 0, nullptr);
    state.setProperty ("player_playlist_index", -1, nullptr);
    state.setProperty ("player_position_seconds", 0.0, nullptr);
    state.setProperty ("player_selected_index", -1, nullptr);
    state.setProperty ("player_panel_collapsed", true, nullptr);
    state.setProperty ("player_expanded", false, nullptr);

    // A fresh state is current: the revision migrations are for states written by older versions,
    // and running them on a restored fresh state would undo what the user set.
    state.setProperty (RevisionMigrations::BACKGROUND_STYLE_KEY, RevisionMigrations::BACKGROUND_STYLE_REVISION,
                       nullptr);
    state.setProperty (RevisionMigrations::FORCED_DEFAULTS_KEY, RevisionMigrations::FORCED_DEFAULTS_REVISION, nullptr);
}

// Sizes a buffer for the audio thread; unchanged sizes keep the allocation. Clears it either way.
void sizeAndClear (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples)
{
    if (buffer.getNumChannels() != numChannels || buffer.getNumSamples() != numSamples)
        buffer.setSize (numChannels, numSamples);
    buffer.clear();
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
    {
        messageThreadPoller.startTimer (HAND_OVER_POLL_INTERVAL_MS);
        handOversPolled = true;
    }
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

    // The windows read the rings and the engine's results: they go first, on the message thread
    // (a host may destroy the processor elsewhere). No button parameter is written here.
    const bool anyWindow = loudnessMeterWindow || meteringWindow || waveformWindow || spectrogramWindow || fftWindow
                           || polarLevelWindow || polarSampleWindow || vectorscopeWindow || ! retiredWindows.empty();
    if (anyWindow)
    {
        const juce::MessageManagerLock lock;
        deleteAllWindows();
    }

    TaskManager::getInstance().release();

    parameterUpdateManager.signalThreadShouldExit();
    parameterUpdateManager.notify();
    // Waits for the pass in hand however long a loaded machine takes to run it: a thread killed by
    // force leaves its locks behind and ends the host's process.
    parameterUpdateManager.stopThread (-1);

    if (crossfeedParameterManager != nullptr)
        crossfeedParameterManager->stop();

    outputMomentaryMeter.release();
    inputMomentaryMeter.release();
}

//==============================================================================

//==============================================================================
int VESKLimiterAudioProcessor::computeCrossfeedLatency() const noexcept
{
    return crossfeedProcessor != nullptr ? crossfeedProcessor->getLatencySamples() : 0;
}

void VESKLimiterAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    int latency = 0;
    {
        const std::lock_guard<std::mutex> lock (preparationMutex);
        takeOverFromReset();
        latency = prepareResources (sampleRate, maximumExpectedSamplesPerBlock);
        processingSuspended.store (false, std::memory_order_release);
    }

    // On the host's thread, whichever that is: a VST3 host on Linux prepares off the plug-in's
    // message thread, and a render faster than real time would run far ahead of that thread. Told
    // after the lock is let go, since a host may take locks of its own when it hears of it.
    setLatencySamples (latency);
}

int VESKLimiterAudioProcessor::prepareResources (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    isPreparing.store (true, std::memory_order_release);

    if (visualizationEngine == nullptr)
        visualizationEngine = std::make_unique<VESKVisualization::VESKVisualizationEngine>();
    visualizationEngine->attachLevelFifo (&levelFifo);
    visualizationEngine->attachWaveformRing (&waveformRing);
    if (! visualizationEngine->running.load())
        visualizationEngine->start (sampleRate);

    const bool bypass = liveParameterSnapshot.bypass.load (std::memory_order_relaxed);

    if (! (peakDetectionForceReason.load() == DiagnosticRules::SETTLE_NOTICE_REASON
           && settleWindowPhase.load() != DiagnosticRules::SETTLE_IDLE))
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

    // The latency follows from the rate and the crossfeed's settings, so it is known here: the dry
    // line delays by it from the first block, bypassed or not (neither bypass runs the crossfeed),
    // and the caller reports it.
    const int latency = computeCrossfeedLatency();
    convolutionLatencySamples.store (0);
    limiterLatencySamples.store (0);
    postDspEqLatencySamples.store (0);
    crossfeedLatencySamples.store (latency);
    totalLatencySamples.store (latency);
    appliedLatencySamples.store (latency);
    reportedLatencySamples.store (latency);
    isPreparing.store (false, std::memory_order_release);
    return latency;
}

void VESKLimiterAudioProcessor::releaseResources()
{
    releaseResources (false, true);
}

void VESKLimiterAudioProcessor::releaseResources (bool /*unusedFlag*/, bool fullRelease)
{
    const std::lock_guard<std::mutex> lock (preparationMutex);
    takeOverFromReset();
    releaseProcessingResources (fullRelease);
    processingSuspended.store (false, std::memory_order_release);
}

void VESKLimiterAudioProcessor::takeOverFromReset() noexcept
{
    // The host prepares or releases the processor itself: a re-preparation still waiting for the
    // message thread would undo that, so it is called off.
    reprepareRequested.store (false, std::memory_order_relaxed);
    preparationGeneration.fetch_add (1, std::memory_order_acq_rel);
}

void VESKLimiterAudioProcessor::releaseProcessingResources (bool fullRelease)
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
    juce::Component::SafePointer<juce::Component> container (registeredMeterContainer);
    juce::Component::SafePointer<juce::Component> row (registeredMeterRow);

    postToMessageThread (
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

void VESKLimiterAudioProcessor::requestLoudnessReset() noexcept
{
    loudnessResetRequested.store (true, std::memory_order_release);
}

void VESKLimiterAudioProcessor::serveLoudnessResetRequest() noexcept
{
    if (! loudnessResetRequested.exchange (false, std::memory_order_acquire))
        return;

    // The momentary meters run on this thread; the modules only take the request, and their own
    // workers restart the measurement before their next pass.
    inputMomentaryMeter.requestReset();
    outputMomentaryMeter.requestReset();
    inputLoudnessModule.requestReset();
    outputLoudnessModule.requestReset();
    PublishedLoudness::setAllToNone (publishedLoudness);
    publishedTruePeaks.clear();
}

bool VESKLimiterAudioProcessor::serveResetRequest() noexcept
{
    if (! resetRequested.exchange (false, std::memory_order_acquire))
        return false;

    const int kind = resetRequestKind.load (std::memory_order_relaxed);
    resetAcknowledged.store (true, std::memory_order_relaxed);

    if (kind == RESET_NOTHING)
        return false;

    const bool prepared = preparedSampleRate.load() > 0.0 && preparedBlockSize >= 1;

    clearBypassRamp (liveParameterSnapshot.bypass.load (std::memory_order_relaxed));

    if (kind >= RESET_RELEASE)
        releaseProcessingResources (false);

    // Preparing joins and restarts worker threads and sizes buffers, none of which belongs on the
    // audio thread: the message thread's poller does it while blocks stay silent. Without a poller
    // (no message manager when the processor was made) nothing can take the preparation over, so
    // a full reset only releases, and blocks go on with the sizes of the last preparation until
    // the host prepares again.
    if (kind == RESET_RELEASE_PREPARE && prepared && handOversPolled)
    {
        reprepareGeneration.store (preparationGeneration.load (std::memory_order_acquire), std::memory_order_relaxed);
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
        if (reprepareGuard)
            reprepareGuard ([this] { reprepareAfterReset(); });
        else
            reprepareAfterReset();
    }

    if (latencyUpdatePending.load())
        applyLatencyIfChanged();
}

void VESKLimiterAudioProcessor::reprepareAfterReset()
{
    int latency = -1;
    {
        const std::lock_guard<std::mutex> lock (preparationMutex);

        // The host has prepared or released since the reset was served: its word stands, and it
        // has already let blocks run again.
        if (preparationGeneration.load (std::memory_order_acquire)
            != reprepareGeneration.load (std::memory_order_relaxed))
            return;

        // The sizes of the host's latest preparation, read now rather than when the reset was
        // served. The latency goes to the host after the lock is let go, since a host may take
        // locks of its own when it hears of it.
        const double rate = preparedSampleRate.load();
        if (rate > 0.0 && preparedBlockSize >= 1)
            latency = prepareResources (rate, preparedBlockSize);

        processingSuspended.store (false, std::memory_order_release);
    }

    if (latency >= 0)
        setLatencySamples (latency);
}

void VESKLimiterAudioProcessor::setReprepareGuard (ReprepareGuard guard)
{
    reprepareGuard = std::move (guard);
}

void VESKLimiterAudioProcessor::applyLatencyIfChanged()
{
    if (! juce::MessageManager::existsAndIsCurrentThread())
        return;

    // Whichever path gets here first serves the waiting hand-over, so none is left for the others.
    // The flag goes before the total is read: a block that computes a newer total after the read
    // raises it again.
    latencyUpdatePending.store (false);

    if (preparedSampleRate.load() <= 0.0)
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
    if (juce::MessageManager::existsAndIsCurrentThread())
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

    serveLoudnessResetRequest();

    if (serveResetRequest())
    {
        buffer.clear();
        return;
    }

    // One snapshot for the whole host block: a change takes effect at the next host block, also
    // when a block longer than prepared is processed in pieces. The diagnostics count host blocks.
    liveParameterSnapshot.copyTo (blockSnapshot);
    const bool performanceView = blockSnapshot.nav4_button.load (std::memory_order_relaxed);

    if (performanceView)
        blockStartTicks = juce::Time::getHighResolutionTicks();

    const int numSamples = buffer.getNumSamples();
    const float inputPeak = peakOf (buffer, numSamples);
    std::int64_t processingTicks = 0;

    if (preparedBlockSize < 1 || numSamples <= preparedBlockSize)
    {
        processingTicks = processSubBlock (buffer);
    }
    else
    {
        for (int start = 0; start < numSamples; start += preparedBlockSize)
        {
            auto part = viewOf (buffer, start, std::min (preparedBlockSize, numSamples - start));
            processingTicks += processSubBlock (part);
        }
    }

    if (performanceView)
    {
        if (DiagnosticRules::isMeasurable (numSamples, preparedSampleRate.load (std::memory_order_relaxed)))
            measureCpuLoad (processingTicks, numSamples);

        measureGlitches (buffer, numSamples);
    }

    recordBlockAndSilence (buffer, inputPeak);
}

std::int64_t VESKLimiterAudioProcessor::processSubBlock (juce::AudioBuffer<float>& buffer) noexcept
{
    const int numSamples = buffer.getNumSamples();
    const bool bypass = blockSnapshot.bypass.load (std::memory_order_relaxed);
    const bool loudnessMeterEnabled = blockSnapshot.loudnessMeterEnabled.load (std::memory_order_relaxed);
    const bool inputLevelingEnabled = blockSnapshot.inputLevelingEnabled.load (std::memory_order_relaxed);
    std::int64_t processingTicks = 0;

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

        processingTicks = juce::Time::getHighResolutionTicks() - processingStartTicks;
    }

    if (bypass)
        writeBypassOutput (buffer);

    applyExitRamp (buffer);
    wasBypassed = bypass;

    return processingTicks;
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
    auto* engine = visualizationEngine.get();

    for (int i = 0; i < numSamples; ++i)
    {
        if (engine != nullptr)
            engine->pushPolarSample (inLeft[i], inRight[i]);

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

        PublishedTruePeaks::Peaks peaks {};
        bool newPeak = false;

        auto publishModule = [&] (LoudnessMeterModule& module, int offset, size_t firstPeak)
        {
            auto larger = [] (const std::atomic<float>* pair) { return std::max (pair[0].load(), pair[1].load()); };
            publish (offset + MOMENTARY, larger (module.momentaryLufs));
            publish (offset + SHORT_TERM, larger (module.shortTermLufs));
            publish (offset + INTEGRATED, larger (module.integratedLufs));
            publish (offset + LOUDNESS_RANGE, larger (module.loudnessRangeLu));

            for (int c = 0; c < 2; ++c)
            {
                const auto taken = module.takeTruePeak (c);
                publish (offset + TRUE_PEAK_LEFT + c, taken.dbtp);
                peaks[firstPeak + (size_t) c] = taken.dbtp;
                newPeak = newPeak || taken.isNew;
            }
        };
        publishModule (inputLoudnessModule, INPUT_OFFSET, 0);
        publishModule (outputLoudnessModule, OUTPUT_OFFSET, 2);

        // The latest value above lasts until the next block; the panels, which read far less
        // often, find every newly measured one here.
        if (newPeak)
            publishedTruePeaks.publish (peaks);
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

juce::AudioBuffer<float> VESKLimiterAudioProcessor::viewOf (juce::AudioBuffer<float>& buffer, int startSample,
                                                            int numSamples) noexcept
{
    return juce::AudioBuffer<float> (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), startSample,
                                     numSamples);
}

float VESKLimiterAudioProcessor::peakOf (const juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    float peak = 0.0f;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        peak = std::max (peak, buffer.getMagnitude (c, 0, numSamples));
    return peak;
}

//==============================================================================
juce::AudioProcessorEditor* VESKLimiterAudioProcessor::createEditor()
{
    return new MasterEditor (*this);
}

bool VESKLimiterAudioProcessor::hasEditor() const
{
    return true;
}

const juce::String VESKLimiterAudioProcessor::getName() const
{
    return ProcessorMigrationContext::PRODUCT_DISPLAY_NAME;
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

const juce::String VESKLimiterAudioProcessor::getProgramName (int index)
{
    // Hosts list the one program as a preset; an empty name shows as a blank entry.
    return index == 0 ? getName() : juce::String();
}

void VESKLimiterAudioProcessor::changeProgramName (int, const juce::String&) {}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VESKLimiterAudioProcessor();
}
