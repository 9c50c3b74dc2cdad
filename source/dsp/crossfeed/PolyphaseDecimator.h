#pragma once

#include "dsp/crossfeed/CrossfeedKernels.h"

#include <juce_core/juce_core.h>

#include <array>

namespace CrossfeedDsp
{
/** A stereo polyphase FIR decimator by 2 or 4. Output m is z[m] = sum over i of g[i] y[L m - i], with
    y the input stream counted from its first sample after set-up (zero before it) and g the decimating
    filter, so the first output is formed at the first input and the next one L inputs later. Blocks need
    not hold a whole number of phases: the phase carries over between calls.

    Blocks are column-major stereo (all left samples, then all right samples). */
class PolyphaseDecimator
{
public:
    /** Most input frames one kernel pass takes; longer blocks are worked through in pieces. */
    static constexpr int MAX_PIECE_FRAMES = 2048;
    /** Largest table the object can hold (4 phases of 36 taps). */
    static constexpr int MAX_TABLE_SIZE = 144;

    /** Set-up states. */
    enum class State
    {
        notSetUp = 0,
        setUp = 1,
        released = 2
    };

    /** Uses table (phases x tapsPerPhase row-major entries in reversed phase order,
        Q[j][k] = g[L k + L - 1 - j]), which must outlive the object. phases is 2 or 4. */
    PolyphaseDecimator (const double* table, int phases, int tapsPerPhase);

    /** Copies the table into the object, clears the history and returns the phase to L - 1. */
    void setUp() noexcept;

    /** Clears the history of a set-up object and returns its phase to L - 1, keeping its table copy. */
    void reset() noexcept;

    /** Releases the object (see PolyphaseInterpolator::release). */
    void release() noexcept;

    /** Marks the object as neither set up nor released, so the next step sets it up afresh. */
    void markForSetUp() noexcept;

    /** Decimates numFrames stereo input frames, setting the object up first when it is not set up.
        Returns the number of output frames: the inputs that complete a phase. */
    int process (const double* input, int numFrames, double* output) noexcept;

    State getState() const noexcept { return state; }
    bool isReleased() const noexcept { return released; }
    int getPhases() const noexcept { return phases; }
    int getTapsPerPhase() const noexcept { return taps; }

private:
    static constexpr int MAX_PHASES = 4;
    static constexpr int MAX_TAPS_PER_PHASE = 36;
    /** Each phase stream holds its history (taps + 1 entries) and the entries of one piece. */
    static constexpr int STREAM_CAPACITY = MAX_TAPS_PER_PHASE + 2 + MAX_PIECE_FRAMES / 2;

    void clearStreams() noexcept;

    const double* sourceTable;
    int phases;
    int taps;
    State state = State::notSetUp;
    bool released = false;

    /** The object's copy of its table, as given. */
    std::array<double, MAX_TABLE_SIZE> table {};
    /** The non-zero taps of g in ascending order, addressed into the phase streams. */
    Kernels::DecimatorTaps tapList;

    /** Per channel, the input split by phase: stream r entry e holds input L (base + e) + r. The next
        output's own phase-0 input sits at entry taps; older entries are history. */
    std::array<std::array<std::array<double, STREAM_CAPACITY>, MAX_PHASES>, 2> streams {};
    /** Where the next input goes: its stream and entry. */
    int writePhase = 0;
    int writeEntry = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolyphaseDecimator)
};
} // namespace CrossfeedDsp
