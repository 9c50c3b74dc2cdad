#pragma once

/** Implemented by the editor's meter column and meter row, which register themselves with the
    processor; a full release resets their displayed history through it on the message thread. */
class MeterResetTarget
{
public:
    virtual ~MeterResetTarget() = default;

    /** Puts level histories, running sums, peak holds and bars back to silence and repaints. */
    virtual void resetMeteringState() = 0;
};
