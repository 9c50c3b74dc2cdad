#pragma once

#include "ui/graphs/MeterSnapshot.h"
#include "ui/graphs/PolarSummary.h"
#include "ui/graphs/ReaderDemand.h"
#include "ui/graphs/WaveformHistory.h"

#include <juce_core/juce_core.h>

#include <array>

namespace VESKVisualization
{
/**
    Every result the visualisation engine publishes. Allocated with the engine and never moved,
    so readers may keep its address while the engine lives.

    Meter snapshot slot 0 is never written; slot 1 belongs to the editor's meters (metering reader
    6), slot 2 to the graph tile's and metering window's meters (reader 7). Waveform history 0 is
    written by waveform reader 3, history 1 by reader 4.

    Each result has a ReaderDemand: its readers note every read there, and the thread that writes
    the result sleeps while nobody reads it. Only the meter snapshots have readers in the product
    (the meters' level source, the hexagonal background); the polar summary and the waveform
    histories have none (the views read their own rings), so their threads sleep from their first
    pass until a reader comes.
*/
struct SharedVisualizationData
{
    static constexpr int NUM_METER_SLOTS = 3;
    static constexpr int NUM_WAVEFORM_HISTORIES = 2;

    SharedVisualizationData() = default;

    /** Clears every ready flag; the values stay. */
    void clearReadyFlags() noexcept
    {
        polarSummary.ready.store (false, std::memory_order_release);

        for (auto& snapshot : meterSnapshots)
            snapshot.ready.store (false, std::memory_order_release);

        for (auto& history : waveformHistories)
            history.ready.store (false, std::memory_order_release);
    }

    PolarSummary polarSummary;
    std::array<MeterSnapshot, NUM_METER_SLOTS> meterSnapshots;
    std::array<WaveformHistory, NUM_WAVEFORM_HISTORIES> waveformHistories;

    /** Who reads the polar summary, each meter snapshot slot and each waveform history. */
    ReaderDemand polarDemand;
    std::array<ReaderDemand, NUM_METER_SLOTS> meterDemands;
    std::array<ReaderDemand, NUM_WAVEFORM_HISTORIES> waveformDemands;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedVisualizationData)
};
} // namespace VESKVisualization
