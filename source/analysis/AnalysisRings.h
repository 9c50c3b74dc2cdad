#pragma once

#include "analysis/LevelFifoEntry.h"
#include "analysis/SequencedRing.h"
#include "analysis/StereoSampleEntry.h"
#include "analysis/WaveformFrame.h"

// The analysis rings that processBlock fills, one record per sample, and the consumers that own
// each read cursor. A consumer reads only through its own cursor and writes nothing else.

/** Per-sample level records for the meters and the visualisation engine (about 1.4 s at 48 kHz). */
using LevelFifo = SequencedRing<LevelFifoEntry, 65536, 8>;

/** Per-sample waveform frames (about 5.5 s at 48 kHz). */
using WaveformRing = SequencedRing<WaveformFrame, 262144, 5>;

/** Processed stereo samples for the vectorscope and polar views (about 170 ms at 48 kHz).
    One type for all three rings so that a view can take any of them; the vectorscope ring
    leaves its third cursor unused. */
using StereoSampleRing = SequencedRing<StereoSampleEntry, 8192, 3>;

/** Read cursors of `levelFifo`. */
namespace LevelFifoCursor
{
inline constexpr int METER_COLUMN = 0;      ///< the meter column with source 0
inline constexpr int METER_ROW = 1;         ///< the meter row with source 0
inline constexpr int METER_GRAPH = 2;       ///< either meter class with source 1 (graph tile, metering window)
inline constexpr int ENGINE_METERING_A = 6; ///< the visualisation engine's first metering thread
inline constexpr int ENGINE_METERING_B = 7; ///< the visualisation engine's second metering thread
} // namespace LevelFifoCursor

/** Read cursors of `waveformRing`; 0 to 2 follow the waveform view's consumer mode. */
namespace WaveformRingCursor
{
inline constexpr int NO_CONSUMER = 0;       ///< consumer mode 0
inline constexpr int WAVEFORM_WINDOW = 1;   ///< consumer mode 1
inline constexpr int GRAPH_TILE = 2;        ///< consumer mode 2
inline constexpr int ENGINE_WAVEFORM_A = 3; ///< the visualisation engine's first waveform thread
inline constexpr int ENGINE_WAVEFORM_B = 4; ///< the visualisation engine's second waveform thread
} // namespace WaveformRingCursor

/** Read cursors of `vectorscopeBuffer`. */
namespace VectorscopeCursor
{
inline constexpr int WINDOW = 0;     ///< the vectorscope window
inline constexpr int GRAPH_TILE = 1; ///< the graph panel tile and the crossfeed panel's graph host (shared)
} // namespace VectorscopeCursor

/** Read cursors of `polarSampleBuffer` and `polarLevelBuffer` (cursor 1 is not assigned). */
namespace PolarRingCursor
{
inline constexpr int WINDOW = 0;     ///< the polar sample or polar level window
inline constexpr int GRAPH_TILE = 2; ///< the graph panel tile and the crossfeed panel's graph host (shared)
} // namespace PolarRingCursor
