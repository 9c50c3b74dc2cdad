#pragma once

#include "dsp/crossfeed/CrossfeedMacroModifiers.h"
#include "dsp/crossfeed/CrossfeedNetworkState.h"
#include "dsp/crossfeed/CrossfeedParameterManager.h"
#include "dsp/crossfeed/CrossfeedParameterSnapshot.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

/** The crossfeed stage: turns the left and right channels of a headphone signal into a speaker-like mix.

    Per chunk of at most 512 host frames: a one-sample delay and the input gain; conversion up to four
    (44.1, 48 kHz) or two (88.2, 96 kHz) times the host rate; per channel a high shelf (direct path) and a
    lowpass (crossed path, added to the opposite channel); mid/side balance; a wet/dry blend with the
    converted input; conversion back; optional level regulation with a limiter; the output gain. All in
    double precision. Channels 0 and 1 of the buffer are processed in place; gainBuffer receives the
    limiter gain per sample for the meters.

    Parameter changes arrive through parameterChanged on any thread and reach the audio thread through
    the manager's atomics, copied at the start of every block. */
class CrossfeedProcessor : public juce::AudioProcessorValueTreeState::Listener
{
public:
    /** Host frames per chunk of the network. */
    static constexpr int CHUNK_FRAMES = 512;
    /** Gain-row capacity before the first preparation. */
    static constexpr int DEFAULT_BLOCK_SAMPLES = 512;
    /** Host rate until prepared. */
    static constexpr double DEFAULT_SAMPLE_RATE = 44100.0;

    /** Wires the stage to the crossfeed tree and its manager (which has already read the tree): registers
        as listener of every crossfeed identifier the tree holds, copies the manager's values and sets
        enabled from cf_enabled. Both must outlive the stage. */
    CrossfeedProcessor (juce::AudioProcessorValueTreeState& crossfeedTree, CrossfeedParameterManager& manager);

    /** Removes itself as listener and terminates the network. */
    ~CrossfeedProcessor() override;

    /** Hands the change to the manager; a cf_targetSampleRate change requests a reset, a cf_enabled
        change sets enabled, and a change of cf_enabled, cf_targetSampleRate or cf_bypass calls
        latencyChangedCallback on the calling thread. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** Records the host rate, sizes gainBuffer to 2 x max(samplesPerBlock, 1) (all 1.0) and resets the
        network. Call while no block runs. Every later block is processed without allocating. */
    void prepare (double newSampleRate, int samplesPerBlock);

    /** Processes channels 0 and 1 of buffer in place. A block longer than the prepared size is processed
        in consecutive sub-blocks of the prepared size; gainBuffer then holds the last sub-block's gains
        from sample 0. */
    void processBlock (juce::AudioBuffer<float>& buffer) noexcept;

    /** Processes samples [startSample, startSample + numSamples) of channels 0 and 1 in place, as one
        block; numSamples must not exceed getMaximumBlockSize(). gainBuffer samples [0, numSamples) hold
        the region's gains. */
    void processBlock (juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept;

    /** Re-initialises the network: converters released and marked for set-up, unit coefficients, reset
        regulation and delay, cleared caches; gain rows back to 1.0. Never throws. */
    void resetState() noexcept;

    /** Copies the manager's live values into params, sets enabled from them and requests a reset: what a
        state restore or an applied product-state row needs after the manager re-read the tree. */
    void resyncFromManager() noexcept;

    /** Sets macroModifiersEnabled from the main tree's "macro_enabled" (on above 0.5); off when the tree is
        missing or does not hold that parameter. */
    void syncMacroModifiersEnabled (const juce::AudioProcessorValueTreeState* mainTree) noexcept;

    /** Attaches (or with nullptr detaches) the macro multipliers; the map must outlive its attachment. */
    void setMacroModifiers (const MacroModifierSnapshot* modifiers) noexcept;

    /** The stage latency in host samples: 0 when disabled or not initialised; 1 without conversion or in
        bypass; 36 at 44.1 and 48 kHz; 14 at 88.2 and 96 kHz; 1 at other rates. */
    int getLatencySamples() const noexcept;

    /** The host rate of the last preparation (44100 until then). */
    double getSampleRate() const noexcept;

    /** The rate the filters are designed for with the current parameters: the rate they run at (host rate
        times the conversion factor), or the host rate with cf_legacyWarping on. For the response display. */
    double getDesignSampleRate() const noexcept;

    /** Largest region processBlock takes in one piece: the prepared block size. */
    int getMaximumBlockSize() const noexcept;

    bool isEnabled() const noexcept { return enabled.load(); }
    bool isInitialized() const noexcept { return initialized.load(); }

    /** The network state, for inspection by tests; owned by the audio thread while playback runs. */
    const CrossfeedNetworkState& getNetworkState() const noexcept { return *network; }

    /** Macro multipliers per crossfeed parameter; null unless attached. */
    std::atomic<const MacroModifierSnapshot*> macroModifiers { nullptr };

    /** Written from the main parameter macro_enabled; the modifiers apply only while it is set. */
    std::atomic<bool> macroModifiersEnabled { false };

    /** The per-block copy of the crossfeed parameters. */
    CrossfeedParameterSnapshot params;

    /** Per-sample limiter gain for the meters: channel 0 left, channel 1 right. */
    juce::AudioBuffer<float> gainBuffer;

    /** Makes the host see the new total latency; installed by the owning processor. */
    std::function<void()> latencyChangedCallback;

    /** The host rate; 44100 until prepared. Written only by prepare(). */
    std::atomic<double> sampleRate { DEFAULT_SAMPLE_RATE };

    /** Mirror of cf_enabled. */
    std::atomic<bool> enabled { true };

    /** Set when cf_targetSampleRate changes (or a resync asks for it); served by the next block. */
    std::atomic<bool> resetPending { false };

    /** The network state is valid; set at construction and by resetState(). */
    std::atomic<bool> initialized { false };

private:
    struct BlockConstants;

    void processRegion (juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept;
    void processChunk (juce::AudioBuffer<float>& buffer, int bufferOffset, int gainOffset, int numFrames,
                       const BlockConstants& constants) noexcept;

    /** How the chunk reaches the working rate: the factor (1, 2 or 4) and which converter family. */
    struct Conversion
    {
        int factor = 1;
        bool familyOf44100 = false;
    };

    // The stages of one chunk, in order. Chunks are column-major: left frames, then right frames.
    void readInput (const float* const* channels, int numFrames) noexcept;
    void restartOnRateChange (double hostRate, int targetChoice) noexcept;
    void delayByOneSample (int numFrames) noexcept;
    static bool isFamilyOf44100 (double hostRate) noexcept;
    double* upsample (Conversion conversion, int numFrames, int& workingFrames) noexcept;
    void filterAndMix (const double* signal, int workingFrames, const BlockConstants& constants) noexcept;
    double* downsample (Conversion conversion, int workingFrames, int numFrames) noexcept;
    static void writeOutput (float* const* channels, const double* signal, int numFrames, double gain) noexcept;
    void recordLimiterGain (int gainOffset, int numFrames) noexcept;
    void setUpNetworkIfNeeded() noexcept;
    void updateCoefficientsIfNeeded (double designRate) noexcept;
    void fillGainRows() noexcept;

    juce::AudioProcessorValueTreeState& crossfeedTree;
    CrossfeedParameterManager& parameterManager;

    std::unique_ptr<CrossfeedNetworkState> network;

    /** Staging: the chunk's input and its delayed, gained copy (column-major, left then right). */
    std::array<double, 2 * CHUNK_FRAMES> inputChunk {};
    std::array<double, 2 * CHUNK_FRAMES> delayedChunk {};
    std::array<double, 2 * CHUNK_FRAMES> gainedChunk {};
    std::array<double, 2 * CHUNK_FRAMES> outputChunk {};
    /** The converted signal and the two filter outputs and the mix, at up to four times the host rate. */
    std::array<double, 8 * CHUNK_FRAMES> converted {};
    std::array<double, 8 * CHUNK_FRAMES> shelved {};
    std::array<double, 8 * CHUNK_FRAMES> lowpassed {};
    std::array<double, 8 * CHUNK_FRAMES> mixed {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CrossfeedProcessor)
};
