#pragma once

#include "dsp/crossfeed/CrossfeedKernels.h"

#include <juce_core/juce_core.h>

#include <array>

namespace CrossfeedDsp
{
/** A stereo polyphase FIR interpolator by 2 or 4: an exact streaming convolution of the input, with
    L - 1 zeros inserted after every sample, with the prototype the table was made from.

    Blocks are column-major stereo (all left samples, then all right samples). The object is set up
    (table copied, history cleared) before its first step, and again after it has been released. */
class PolyphaseInterpolator
{
public:
    /** Most input frames one kernel pass takes; longer blocks are worked through in pieces. */
    static constexpr int MAX_PIECE_FRAMES = 512;
    /** Largest table the object can hold (4 phases of 36 taps). */
    static constexpr int MAX_TABLE_SIZE = 144;

    /** Set-up states. */
    enum class State
    {
        notSetUp = 0,
        setUp = 1,
        released = 2
    };

    /** Uses table (phases x tapsPerPhase row-major entries, P[j][k] = h[phases k + j]), which must
        outlive the object. phases is 2 or 4. */
    PolyphaseInterpolator (const double* table, int phases, int tapsPerPhase);

    /** Copies the table into the object, clears the history and marks it set up. */
    void setUp() noexcept;

    /** Clears the history of a set-up object, keeping its table copy. */
    void reset() noexcept;

    /** Releases the object: if not yet released it is marked released, and a set-up object's state
        becomes released. */
    void release() noexcept;

    /** Marks the object as neither set up nor released, so the next step sets it up afresh. */
    void markForSetUp() noexcept;

    /** Interpolates numFrames stereo input frames into phases x numFrames output frames, setting the
        object up first when it is not set up. Returns the number of output frames. */
    int process (const double* input, int numFrames, double* output) noexcept;

    State getState() const noexcept { return state; }
    bool isReleased() const noexcept { return released; }
    int getPhases() const noexcept { return phases; }
    int getTapsPerPhase() const noexcept { return taps; }

private:
    static constexpr int MAX_HISTORY = 35;

    const double* sourceTable;
    int phases;
    int taps;
    State state = State::notSetUp;
    bool released = false;

    /** The object's copy of its table, as given. */
    std::array<double, MAX_TABLE_SIZE> table {};
    /** The table's non-zero taps, phase by phase. */
    Kernels::InterpolatorTaps tapList;
    /** Per channel: the history (taps - 1 samples, oldest first) followed by the current piece. */
    std::array<std::array<double, MAX_HISTORY + MAX_PIECE_FRAMES>, 2> work {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolyphaseInterpolator)
};
} // namespace CrossfeedDsp
