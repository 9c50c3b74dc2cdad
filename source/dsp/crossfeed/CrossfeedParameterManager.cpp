#include "dsp/crossfeed/CrossfeedParameterManager.h"

#include "dsp/crossfeed/CrossfeedValueTreeState.h"

#include <algorithm>

namespace
{
using Snapshot = CrossfeedParameterSnapshot;

constexpr float SWITCH_THRESHOLD = 0.5f;

// updateParameters1, 2 and 3 each take a run of the fields in declaration order: [first, end).
constexpr size_t FIRST_GROUP_END = 10;  // cf_enabled .. cf_width
constexpr size_t SECOND_GROUP_END = 19; // cf_input .. cf_targetSampleRate
static_assert (SECOND_GROUP_END < Snapshot::NUM_FIELDS);

/** The lower bound is tested first, then the upper one taken as the smaller of it and the value. Both in
    double precision: for bounds that are exact floats that is the single-precision test. */
double clamped (float v, double low, double high) noexcept
{
    return double (v) < low ? low : std::min (high, double (v));
}

void store (Snapshot& snapshot, const Snapshot::FieldInfo& field, float v) noexcept
{
    switch (field.type)
    {
        case Snapshot::FieldType::clamped: (snapshot.*field.value).exchange (clamped (v, field.low, field.high)); break;
        case Snapshot::FieldType::switchValue: (snapshot.*field.choice).exchange (v > SWITCH_THRESHOLD ? 1 : 0); break;
        case Snapshot::FieldType::index: (snapshot.*field.choice).exchange (static_cast<int> (v)); break;
    }
}

/** Stores v into the field named id among fields [first, end); false when none of them is named so. */
bool storeIn (Snapshot& snapshot, size_t first, size_t end, const juce::String& id, float v) noexcept
{
    const auto& fields = Snapshot::getFields();

    for (auto i = first; i < end; ++i)
        if (id == fields[i].id)
        {
            store (snapshot, fields[i], v);
            return true;
        }

    return false;
}
} // namespace

CrossfeedParameterManager::CrossfeedParameterManager()
    : juce::Thread ("CrossfeedParameterManager")
{
}

CrossfeedParameterManager::~CrossfeedParameterManager()
{
    stop();
}

bool CrossfeedParameterManager::updateParameters1 (const juce::String& id, float v)
{
    return storeIn (liveSnapshot, 0, FIRST_GROUP_END, id, v);
}

bool CrossfeedParameterManager::updateParameters2 (const juce::String& id, float v)
{
    return storeIn (liveSnapshot, FIRST_GROUP_END, SECOND_GROUP_END, id, v);
}

bool CrossfeedParameterManager::updateParameters3 (const juce::String& id, float v)
{
    return storeIn (liveSnapshot, SECOND_GROUP_END, Snapshot::NUM_FIELDS, id, v);
}

bool CrossfeedParameterManager::updateParameter (const juce::String& parameterID, float value)
{
    return updateParameters1 (parameterID, value) || updateParameters2 (parameterID, value)
           || updateParameters3 (parameterID, value);
}

void CrossfeedParameterManager::initializeFromVTS (juce::AudioProcessorValueTreeState& tree)
{
    for (const auto& id : CrossfeedValueTreeState::getAllParameterIDs())
        if (auto* raw = tree.getRawParameterValue (id))
            updateParameter (id, raw->load());
}

void CrossfeedParameterManager::setSampleRate (double newSampleRate) noexcept
{
    sampleRate.store (newSampleRate, std::memory_order_relaxed);
}

double CrossfeedParameterManager::getSampleRate() const noexcept
{
    return sampleRate.load (std::memory_order_relaxed);
}

void CrossfeedParameterManager::startIfNeeded()
{
    stopRequested.store (false);
    startThread (juce::Thread::Priority::normal);
}

void CrossfeedParameterManager::stop()
{
    stopRequested.store (true);
    notify();
    // Waits for the pass in hand however long a loaded machine takes to run it: a thread killed by
    // force leaves its locks behind and ends the host's process.
    stopThread (-1);
}

void CrossfeedParameterManager::run()
{
    // Nothing to do until the stop: sleep until stop() (or stopThread) wakes the thread, instead of
    // waking on a period for no work.
    while (! threadShouldExit() && ! stopRequested.load())
        wait (-1);
}
