#pragma once

#include "ui/graphs/MeterSnapshot.h"

/** The meter-driven glints of the "Hexagons B" background: the smoothed input level sets how
    strongly glints show, the smoothed gain reduction adds a second, smaller glint. Updated once
    per paint from the editor's meter snapshot; message thread only. */
class HexagonMeterGlow
{
public:
    /** Reads the snapshot when it is ready and smooths towards it (up by 0.3, down by 0.08 of the
        gap); without a ready snapshot nothing changes. A value that is not finite counts as
        -100 dB. */
    void update (const VESKVisualization::MeterSnapshot& snapshot);

    float inputGlow = 0.0f;       ///< 0.1 … 0.4 once a snapshot was read
    float reductionGlow = 0.0f;   ///< 0, or 0.1 … 0.3 under gain reduction
    float reductionAmount = 0.0f; ///< reduction scaled to 0 … 1 (12 dB = 1)
    float smoothedInputDb = -100.0f;
    float smoothedReductionDb = 0.0f;
};
