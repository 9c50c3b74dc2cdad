// Feeds arbitrary bytes to the processor's state restore as a host would: it must never crash or
// hang, bytes it cannot read must leave the processor's trees as they were, and no restore may
// leave a parameter whose value is not finite, nor a state that restores one.

#include "processor/StateBlob.h"
#include "processor/VESKLimiterAudioProcessor.h"
#include "support/NonFiniteParameters.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace juce
{
// JUCE's own dispatch step; returns false at once when nothing is waiting.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
struct Harness
{
    Harness()
    {
        processor = std::make_unique<VESKLimiterAudioProcessor>();
        processor->getStateInformation (initialState);
    }

    juce::ScopedJuceInitialiser_GUI juce;
    std::unique_ptr<VESKLimiterAudioProcessor> processor;
    juce::MemoryBlock initialState;
};

void abortUnlessEveryParameterIsFinite (juce::AudioProcessor& processor)
{
    if (TessaryTest::nonFiniteParameterIds (processor).isNotEmpty())
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static Harness harness;
    auto& processor = *harness.processor;

    // Every input starts from the same state, so that a crash reproduces from its input alone.
    // Rejected input leaves the trees as they were, so only a restore that took something needs
    // the state put back.
    static bool changed = true;
    if (changed)
        processor.setStateInformation (harness.initialState.getData(), (int) harness.initialState.getSize());

    const auto before = processor.parameters.copyState();
    const auto crossfeedBefore = processor.crossfeedState->copyState();

    processor.setStateInformation (data, (int) size);
    changed = ! processor.didLastStateRestoreFail();
    abortUnlessEveryParameterIsFinite (processor);

    // Rejected bytes keep the trees (whose revision keys are already current).
    if (StateBlob::read (data, (int) size).form == StateBlob::Form::unreadable
        && (! processor.parameters.copyState().isEquivalentTo (before)
            || ! processor.crossfeedState->copyState().isEquivalentTo (crossfeedBefore)))
        std::abort();

    // The restored state must save and read back.
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    if (StateBlob::read (saved.getData(), (int) saved.getSize()).form != StateBlob::Form::stateRoot)
        std::abort();

    processor.setStateInformation (saved.getData(), (int) saved.getSize());
    abortUnlessEveryParameterIsFinite (processor);

    // Serve the posted migration passes so they do not pile up.
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
    return 0;
}
