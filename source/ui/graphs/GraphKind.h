#pragma once

/** The analysis graphs in their fixed order. The order drives the selector buttons, tile hosting,
    the pumps and the visuals host's views; the values are stored in layouts, so never renumber. */
enum class GraphKind : int
{
    vectorscope = 0,
    polarSample = 1,
    polarLevel = 2,
    spectrum = 3,
    spectrogram = 4,
    waveform = 5,
    metering = 6,
    loudness = 7,
    mobile = 8 // never laid out, written or parsed
};

/** Number of kinds that can be laid out as tiles (vectorscope to loudness). */
inline constexpr int NUM_TILE_GRAPH_KINDS = 8;
