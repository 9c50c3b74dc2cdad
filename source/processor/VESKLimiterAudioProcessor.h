#pragma once

#include "dsp/crossfeed/CrossfeedParameterManager.h"
#include "dsp/crossfeed/CrossfeedProcessor.h"
#include "dsp/loudness/LoudnessMeterModule.h"
#include "dsp/loudness/MomentaryLoudnessMeter.h"
#include "migrations/MigrationRegistry.h"
#include "analysis/AnalysisRings.h"
#include "processor/MultibandParameterSnapshot.h"
#include "processor/ParameterUpdateManager.h"
#include "processor/ProductState.h"
#include "processor/PublishedLoudness.h"
#include "processor/PublishedTruePeaks.h"
#include "analysis/SharedFFTBuffer.h"
#include "processor/TextClipboard.h"
#include "services/SharedTimer.h"
#include "ui/graphs/VESKVisualizationEngine.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace VESKWindowing
{
class VESKMeterWindow;
class VectorscopeWindow;
class PolarSampleWindow;
class PolarLevelWindow;
class FFTWindow;
class SpectrogramWindow;
class WaveformWindow;
class MeteringWindow;
class LoudnessMeterWindow;
} // namespace VESKWindowing

/**
    The audio processor that hosts and the standalone application drive.

    It crossfeeds the stereo input with a reported latency, offers a latency-aligned dry path for
    bypass with a short crossfade when bypass is switched off, and publishes loudness values,
    diagnostics and per-sample analysis rings. The user interface reads the published members
    directly on its own timers; nothing between the audio thread and the interface is locked
    except the CPU-load history.

    The rings are held by value, which makes the object very large: always create it on the heap.
*/
class VESKLimiterAudioProcessor : public juce::AudioProcessor,
                                  public juce::AudioProcessorValueTreeState::Listener,
                                  public juce::AudioProcessorParameter::Listener,
                                  public juce::ValueTree::Listener,
                                  public juce::AsyncUpdater
{
public:
    /** What a reset request asks the audio thread to do at its next block. */
    enum ResetKind
    {
        RESET_NOTHING = 0,        ///< only acknowledge
        RESET_RAMP = 1,           ///< stop a running exit ramp
        RESET_RELEASE = 2,        ///< also release (not the full release)
        RESET_RELEASE_PREPARE = 3 ///< also release and prepare again with the host's sizes
    };

    VESKLimiterAudioProcessor();
    ~VESKLimiterAudioProcessor() override;

    //==============================================================================
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;

    /** Release; the full release also stops the loudness workers and resets the editor's meters. */
    void releaseResources (bool unusedFlag, bool fullRelease);

    using AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using AudioProcessor::processBlockBypassed;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    const juce::String getName() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    double getTailLengthSeconds() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    /** Stores the changed main parameter into the live snapshot. Any thread. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** Applies a latency change waiting for the message thread and commits the pending history
        row of a property edit. */
    void handleAsyncUpdate() override;

    /** Does nothing: values reach the snapshot through parameterChanged. */
    void parameterValueChanged (int parameterIndex, float newValue) override;

    /** The end of a user gesture on the message thread, outside a restore, marks the preset as
        modified and commits a history row named after the parameter. */
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;

    /** Re-reports a changed latency, and turns edits of the classified application properties of
        the main tree into a pending history label (and a receipt for a loaded preset). */
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    /** True when the tree is the listened main tree itself and the key is one whose edits make
        history. */
    bool isProductStateHistoryProperty (const juce::ValueTree& tree, const juce::Identifier& property) const;

    /** Replaces the status text that names the last loaded preset and announces it through
        receiptBroadcaster when it changed. */
    void setEssentialsReceipt (const juce::String& receipt);

    /** The status text that names the last loaded preset. Any thread. */
    juce::String getEssentialsReceipt() const;

    /** Listens to the current main and crossfeed state trees, unless already listening. */
    void registerProductStatePropertyListeners();

    /** Stops listening to the state trees and forgets them. */
    void unregisterProductStatePropertyListeners();

    //==============================================================================
    /** The live product state as a row with the given label. */
    ProductState::Row captureProductStateRow (const juce::String& label);

    /** Records the live state as the newest history row (outside a restore) and refreshes the
        active slot with it. Message thread. */
    void commitProductStateHistoryRow (const juce::String& label);

    /** Makes sure an active slot exists and is filled. */
    void ensureActiveProductStateSlot (const juce::String& label);

    /** Makes a filled row the live state, keeping the session's preserved properties; leaves no
        slot active and neither touches the history nor notifies. Message thread. */
    void applyProductStateRow (const ProductState::Row& row);

    /** Fills the internal clipboard with the live state; true when it is filled afterwards. */
    bool copyLiveProductStateToInternalClipboard (const juce::String& label);

    /** Puts the live state on the system clipboard as XML text. Message thread. */
    void copyLiveProductStateToSystemClipboard (const juce::String& label);

    /** Tells every action-state listener, on the calling thread. */
    void notifyProductStateActionStateChanged();

    /** The undo history as a view on productStateHistory, its cursor and limit. */
    ProductState::History getProductStateHistory() noexcept;

    /** Replaces where the system-clipboard copy goes (tests install a fake). */
    void setTextClipboard (std::unique_ptr<TextClipboard> clipboard);

    /** True when the last setStateInformation found nothing it could restore and kept the
        current state. */
    bool didLastStateRestoreFail() const noexcept { return lastStateRestoreFailed.load(); }

    /** The parameter entries of the last setStateInformation whose value was no number (a NaN);
        their parameters kept the values they had. */
    int getLastStateRestoreUnreadableCount() const noexcept { return lastStateRestoreUnreadableCount.load(); }

    /** Asks the audio thread for a reset at its next block. The kind and the acknowledgement are
        stored before the request flag (release), so the audio thread, which reads the flag with
        acquire, always sees the kind that belongs to the request. Any thread. */
    void requestReset (int kind) noexcept;

    /** Writes one block into the dry delay line and fills delayedDryBuffer with the same block
        delayed by the reported latency. Audio thread. */
    void feedBypassLatencyRing (const juce::AudioBuffer<float>& block) noexcept;

    /** The crossfeed stage's latency by the current settings and sample rate. */
    int computeCrossfeedLatency() const noexcept;

    /** Gives the host the latency that block processing last computed, when it changed, and
        takes the waiting hand-over, whichever path calls it. Does nothing off the message thread;
        before the first preparation it only takes the hand-over (the preparation reports). */
    void applyLatencyIfChanged();

    /** Asks for every loudness measurement to start again: the audio thread takes the request at
        the start of its next block, resets both momentary meters, asks both loudness modules for a
        reset (their workers serve it before their next pass) and publishes no values until new
        ones are measured. Returns at once. Message thread (any thread is safe). */
    void requestLoudnessReset() noexcept;

    /** Posts a reset of the editor's meter column and row to the message thread. */
    void resetUIMeteringState();

    /** The performance panel's glitch reset. Message thread. */
    void resetGlitchDiagnostics() noexcept;

    /** The performance panel's CPU reset. Message thread. */
    void resetCpuDiagnostics() noexcept;

    /** Starts a settle window (the limiter-settling notice). Message thread. */
    void requestSettleWindow() noexcept;

    /** Wraps the message thread's re-preparation after a served full reset (kind 3), so that an
        owner that prepares the processor under a lock of its own can take that lock here too (the
        standalone application's audio lock). Set it once, before the processor is prepared. */
    using ReprepareGuard = std::function<void (const std::function<void()>& prepare)>;
    void setReprepareGuard (ReprepareGuard guard);

    /** True from a served kind-3 reset until the message thread has prepared again, or the host
        has prepared or released the processor itself; blocks are silent meanwhile. */
    bool isWaitingForReprepare() const noexcept { return processingSuspended.load (std::memory_order_acquire); }

    /** The block size of the last preparation (at least 1), 0 before the first one. */
    int getPreparedBlockSize() const noexcept { return preparedBlockSize; }

    //==============================================================================
    // Detached graph windows (VESKLimiterAudioProcessorWindows.cpp). Message thread.

    /** Creates the window unless it exists, shows and raises it, and sets its button parameter to
        1 unless it is already on; returns the window. Callers order it above their own window. */
    juce::TopLevelWindow* openVectorscopeWindow();
    juce::TopLevelWindow* openPolarSampleWindow();
    juce::TopLevelWindow* openPolarLevelWindow();
    juce::TopLevelWindow* openFFTWindow();
    juce::TopLevelWindow* openSpectrogramWindow();
    juce::TopLevelWindow* openWaveformWindow();
    juce::TopLevelWindow* openMeteringWindow();
    juce::TopLevelWindow* openLoudnessMeterWindow();

    /** The close steps: nothing when the window does not exist; otherwise the button parameter
        goes to 0 (unless it is off already), and then the window, if still there, is deleted. */
    void closeVectorscopeWindow();
    void closePolarSampleWindow();
    void closePolarLevelWindow();
    void closeFFTWindow();
    void closeSpectrogramWindow();
    void closeWaveformWindow();
    void closeMeteringWindow();
    void closeLoudnessMeterWindow();

    /** The window state report: sets the named parameter to the visibility (unless within 0.01
        of it already); an unknown id does nothing. */
    void applyWindowState (const juce::String& parameterId, bool visible);

    //==============================================================================
    // Notification
    juce::ChangeBroadcaster receiptBroadcaster;
    juce::ChangeBroadcaster graphLayoutBroadcaster;

    // Migrations
    Migration::Registry migrationRegistry;
    juce::ChangeBroadcaster stateChangeBroadcaster;

    // Lifetime: posted callbacks hold a copy and do nothing once it reads false.
    std::shared_ptr<std::atomic<bool>> aliveFlag;
    std::int64_t creationTimeMs = 0;

    // Glitch flags (written by the audio thread, reset by the performance panel)
    std::atomic<bool> glitchDetected { false };
    std::atomic<bool> dropoutDetected { false };
    std::atomic<bool> clipDetected { false };
    std::atomic<bool> overrunDetected { false };
    std::atomic<std::int32_t> dropoutCount { 0 };
    std::atomic<std::int32_t> clipCount { 0 };
    std::atomic<std::int32_t> overrunCount { 0 };
    double lastOutputRms = 0.001;

    // Parameter trees
    juce::AudioProcessorValueTreeState parameters;
    std::unique_ptr<juce::AudioProcessorValueTreeState> crossfeedState;
    std::unique_ptr<CrossfeedParameterManager> crossfeedParameterManager;
    std::unique_ptr<CrossfeedProcessor> crossfeedProcessor;

    // Snapshot of the main parameters for the audio thread
    ParameterUpdateManager parameterUpdateManager;
    MultibandParameterSnapshot& liveParameterSnapshot;

    // Product state: history, slots, clipboard and the listeners that feed them. Message thread,
    // except the restore depth, which a host's restore on another thread raises.
    std::deque<ProductState::Row> productStateHistory;
    std::int32_t productStateHistoryLimit = 40;
    std::int32_t productStateHistoryCursor = -1;
    std::atomic<std::int32_t> productStateRestoreDepth { 0 };
    ProductState::Slots productStateSlots;
    ProductState::Row productStateClipboardRow;
    std::int32_t activeProductStateSlot = -1;
    bool gestureListenersAttached = false;
    bool productStatePropertyListenersRegistered = false;
    std::array<juce::ValueTree, 4> listenedStateTrees; // main, convolution, crossfeed, post-DSP EQ
    juce::String pendingHistoryLabel;
    juce::ListenerList<ProductState::ActionStateListener> productStateActionListeners;
    juce::ValueTree crossfeedDefaultState;

    // Preparation and latency
    std::atomic<bool> isPreparing { false };
    // The latency members are written by the audio thread and read by the message thread (and the
    // other way round), so they are atomics; relaxed order is enough for single values.
    std::atomic<std::int32_t> convolutionLatencySamples { 0 };
    std::atomic<std::int32_t> limiterLatencySamples { 0 };
    std::atomic<std::int32_t> postDspEqLatencySamples { 0 };
    std::atomic<std::int32_t> crossfeedLatencySamples { 0 };
    std::atomic<std::int32_t> totalLatencySamples { 0 };
    std::atomic<std::int32_t> reportedLatencySamples { 0 };
    std::atomic<std::int32_t> appliedLatencySamples { 0 };
    std::atomic<double> preparedSampleRate { 0.0 };
    std::atomic<bool> latencyUpdatePending { false };

    // Bypass and the latency-aligned dry path
    juce::AudioBuffer<float> rampDryBuffer;
    bool wasBypassed = false;
    std::int32_t rampPosition = 0;
    std::int32_t holdSamples = 0;
    std::int32_t fadeSamples = 0;
    juce::AudioBuffer<float> dryDelayRing;
    juce::AudioBuffer<float> delayedDryBuffer;
    std::int32_t dryDelayLength = 0;
    std::int32_t dryDelayWritePosition = 0;

    // Reset requests
    std::atomic<bool> resetRequested { false };
    std::atomic<std::int32_t> resetRequestKind { RESET_RELEASE_PREPARE };
    std::atomic<bool> resetAcknowledged { true };
    std::atomic<bool> loudnessResetRequested { false };

    // Notices and the settle window
    std::atomic<std::int32_t> peakDetectionForceReason { 0 };
    std::atomic<std::int32_t> settleWindowPhase { 0 };
    std::atomic<bool> settleWindowActive { false };
    std::int32_t settleWindowSamplesDone = 0;
    std::int32_t settleWindowLengthSamples = 0;

    // CPU load
    std::atomic<double> cpuLoadPercent { 0.0 };
    std::atomic<double> cpuLoadPeakPercent { 0.0 };
    std::atomic<double> cpuLoadAveragePercent { 0.0 };
    std::atomic<std::int32_t> cpuLoadHistoryIndex { 0 };
    std::array<double, 100> cpuLoadHistory {};
    std::mutex cpuLoadHistoryMutex;

    // Further diagnostics
    std::atomic<double> processingTimeMs { 0.0 };
    std::atomic<double> lastCpuLoadPercent { 0.0 };
    std::atomic<bool> cpuOverload { false };
    std::int64_t blockStartTicks = 0;
    std::atomic<std::int64_t> processedBlockCount { 0 };
    std::atomic<std::int64_t> lastBlockMillis { 0 };
    std::atomic<float> lastOutputPeak { 0.0f };
    std::atomic<float> lastInputPeak { 0.0f };
    std::atomic<std::int64_t> consecutiveSilentBlocks { 0 };
    std::atomic<std::int64_t> totalSilentBlocks { 0 };
    std::atomic<bool> audioStalled { false };
    std::atomic<bool> firstSilenceCaptured { false };
    std::atomic<float> firstSilenceInputPeak { 0.0f };
    std::atomic<float> firstSilenceOutputPeak { 0.0f };
    std::atomic<std::int64_t> firstSilenceBlockIndex { 0 };

    // Analysis rings
    StereoSampleRing vectorscopeBuffer;
    SharedVisualization::SharedFFTBuffer fftBuffer;
    WaveformRing waveformRing;
    LevelFifo levelFifo;
    PublishedLoudness::Values publishedLoudness;
    PublishedTruePeaks publishedTruePeaks;
    StereoSampleRing polarSampleBuffer;
    StereoSampleRing polarLevelBuffer;
    std::atomic<std::int64_t> analysisSampleCounter { 0 };

    // Detached graph windows (owned from opening until closing or destruction) and the engine
    std::unique_ptr<VESKWindowing::VectorscopeWindow> vectorscopeWindow;
    std::unique_ptr<VESKWindowing::PolarSampleWindow> polarSampleWindow;
    std::unique_ptr<VESKWindowing::PolarLevelWindow> polarLevelWindow;
    std::unique_ptr<VESKWindowing::FFTWindow> fftWindow;
    std::unique_ptr<VESKWindowing::SpectrogramWindow> spectrogramWindow;
    std::unique_ptr<VESKWindowing::WaveformWindow> waveformWindow;
    std::unique_ptr<VESKWindowing::MeteringWindow> meteringWindow;
    std::unique_ptr<VESKWindowing::LoudnessMeterWindow> loudnessMeterWindow;
    std::unique_ptr<VESKVisualization::VESKVisualizationEngine> visualizationEngine;
    juce::Component* registeredMeterContainer = nullptr;
    juce::Component* registeredMeterRow = nullptr;

    // Loudness
    LoudnessMeterModule inputLoudnessModule;
    LoudnessMeterModule outputLoudnessModule;
    VESK_LoudnessMomentary::MomentaryLoudnessMeter inputMomentaryMeter;
    VESK_LoudnessMomentary::MomentaryLoudnessMeter outputMomentaryMeter;

private:
    /** Polls, on the message thread, what the audio thread hands over without posting: a latency
        change and a re-preparation. */
    class MessageThreadPoller : public SharedTimer
    {
    public:
        explicit MessageThreadPoller (VESKLimiterAudioProcessor& ownerToUse)
            : owner (ownerToUse)
        {
        }
        void timerCallback() override { owner.serveMessageThreadHandOvers(); }

    private:
        VESKLimiterAudioProcessor& owner;
        JUCE_DECLARE_NON_COPYABLE (MessageThreadPoller)
    };

    // The audio flow (VESKLimiterAudioProcessor.cpp)
    /** A view of part of a host block, for processing blocks longer than prepared in pieces. The
        channel table fits JUCE's preallocated space for up to 32 channels, so nothing is allocated. */
    static juce::AudioBuffer<float> viewOf (juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept;

    /** The largest magnitude over every channel of the block's first numSamples samples. */
    static float peakOf (const juce::AudioBuffer<float>& buffer, int numSamples) noexcept;

    /** Sizes and resets everything for the rate and block size; returns the latency, which the dry
        line already delays by, for the caller to give the host once it has let the preparation
        lock go. */
    int prepareResources (double sampleRate, int maximumExpectedSamplesPerBlock);
    void releaseProcessingResources (bool fullRelease);
    void takeOverFromReset() noexcept;
    void reprepareAfterReset();

    /** Runs the audio stages over one piece of a host block with the host block's snapshot;
        returns the high-resolution ticks its processing stages took. */
    std::int64_t processSubBlock (juce::AudioBuffer<float>& buffer) noexcept;
    bool serveResetRequest() noexcept;
    void serveLoudnessResetRequest() noexcept;
    void serveMessageThreadHandOvers();
    void onCrossfeedLatencyChanged();
    void updateBlockLatency() noexcept;
    /** Writes the block into every per-sample ring and pushes its unprocessed input (channel 0
        twice for a mono input) into the visualisation engine's polar ring. */
    void writeAnalysisRecords (const juce::AudioBuffer<float>& buffer, int numSamples) noexcept;
    void publishOutputLoudness (const juce::AudioBuffer<float>& buffer, bool loudnessMeterEnabled,
                                bool inputLevelingEnabled) noexcept;

    // The bypass path (VESKLimiterAudioProcessorBypass.cpp)
    void clearBypassRamp (bool bypass) noexcept;
    void setUpExitRamp (const juce::AudioBuffer<float>& buffer, bool bypass) noexcept;
    void applyExitRamp (juce::AudioBuffer<float>& buffer) noexcept;
    void writeBypassOutput (juce::AudioBuffer<float>& buffer) noexcept;

    // Diagnostics (VESKLimiterAudioProcessorDiagnostics.cpp)
    void countSettleWindow (int numSamples) noexcept;
    void measureCpuLoad (std::int64_t processingTicks, int numSamples) noexcept;
    void measureGlitches (const juce::AudioBuffer<float>& buffer, int numSamples) noexcept;
    void recordBlockAndSilence (const juce::AudioBuffer<float>& buffer, float inputPeak) noexcept;

    // Saved state (VESKLimiterAudioProcessorState.cpp)
    void restoreTreesFromBlob (const void* data, int sizeInBytes);
    void finishStateRestore();
    void refreshSnapshotFromParameters();
    void resyncCrossfeedProcessor();

    // Window operations (VESKLimiterAudioProcessorWindows.cpp)
    template <typename Window>
    juce::TopLevelWindow* openWindow (std::unique_ptr<Window>& slot, void (VESKLimiterAudioProcessor::*close)());
    template <typename Window>
    void closeWindow (std::unique_ptr<Window>& slot);
    void retireWindow (std::unique_ptr<VESKWindowing::VESKMeterWindow> window);
    void deleteRetiredWindows();
    void deleteAllWindows();

    // Listeners (VESKLimiterAudioProcessorListeners.cpp) and product state
    // (VESKLimiterAudioProcessorProductState.cpp)
    void setGestureListenersAttached (bool attached);
    void startProductState();

    // Working storage for the audio thread, sized by prepareToPlay.
    MultibandParameterSnapshot blockSnapshot;
    juce::AudioBuffer<float> inputCopy;
    std::int32_t preparedBlockSize = 0;

    // A kind-3 reset re-prepares on the message thread; blocks are silent until it has run. The
    // host's own prepareToPlay and releaseResources (which count preparationGeneration up) call a
    // waiting re-preparation off; preparationMutex keeps the host's and the message thread's
    // preparations apart. The audio thread never takes it.
    std::atomic<bool> processingSuspended { false };
    std::atomic<bool> reprepareRequested { false };
    std::atomic<std::uint32_t> preparationGeneration { 0 };
    std::atomic<std::uint32_t> reprepareGeneration { 0 };
    std::mutex preparationMutex;
    ReprepareGuard reprepareGuard;
    bool handOversPolled = false;

    MessageThreadPoller messageThreadPoller { *this };

    // Windows closed from inside their own hidden-window report, deleted on a later message.
    std::vector<std::unique_ptr<VESKWindowing::VESKMeterWindow>> retiredWindows;

    juce::String essentialsReceipt;
    mutable std::mutex essentialsReceiptMutex;
    std::unique_ptr<TextClipboard> textClipboard;
    std::atomic<bool> lastStateRestoreFailed { false };
    std::atomic<int> lastStateRestoreUnreadableCount { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VESKLimiterAudioProcessor)
};
