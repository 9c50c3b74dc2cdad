#pragma once

#include "analysis/StereoSampleEntry.h"

#include <algorithm>
#include <array>
#include <type_traits>

/**
    The one way every host of the stereo views (graph tiles, the crossfeed panel's graph host, the
    detached vectorscope, polar and FFT windows) takes processed stereo samples off a ring: through
    its own cursor, at most `getBudget()` entries a 16 ms tick, each sample pushed into the view
    and, for the views with correlation and balance readouts, into those readouts.

    The budget grows with the sample rate: 2,048 entries cover 44.1 and 48 kHz with room to spare,
    but above 128 kHz a tick brings more than that, and a reader that keeps taking less than
    arrives is lapped by the writer and shows scrambled audio. Twice a tick's worth at the current
    rate lets a late tick catch up in the next one.

    A host's callback that stands for several ticks (its timer served by a display slower than
    16 ms, or late) hands their number to setTicksDue, and its drains take as many budgets, so the
    throughput follows the clock on the wall at any refresh rate.

    A record caught mid-write (twice) ends the tick with the cursor left on it, so the next tick
    starts there; nothing is skipped. The cursor moves before the sample is handed on. Views and
    readouts that take blocks get the samples a block at a time (copied off the ring first), which
    spares them a call, a lock or a floating-point mode switch per sample.

    Message thread only. Allocates nothing.
*/
class StereoSampleDrain
{
public:
    /** The least a tick may take, whatever the rate. */
    static constexpr int MIN_BUDGET_ENTRIES = 2048;
    /** The hosts' drain period. */
    static constexpr double TICK_SECONDS = 0.016;

    /** A drain whose budget follows the rate handed to setSampleRate (2048 until then). */
    StereoSampleDrain() = default;

    /** A drain with a fixed budget, for a reader that never hands over a rate: the detached
        windows take everything that waits, so they pass the ring's capacity. */
    explicit StereoSampleDrain (int entriesPerTick) noexcept
        : budget (entriesPerTick)
    {
    }

    /** max (2048, 2 x rate x 16 ms), rounded up; 2048 for a rate that is not above 0. */
    static int budgetFor (double sampleRate) noexcept;

    /** Takes the processor's current rate; a rate that is not above 0 (not prepared) or not
        finite keeps the last good one. */
    void setSampleRate (double sampleRate) noexcept;

    /** The last good rate handed over, 0 before the first. */
    double getSampleRate() const noexcept { return lastGoodRate; }

    /** Entries one tick may take at the last good rate. */
    int getBudget() const noexcept { return budget; }

    /** How many ticks the next drains stand for (SharedTimer::getTicksDue of the host's callback);
        1 until set, and a count below 1 counts as 1. */
    void setTicksDue (int ticks) noexcept { ticksDue = ticks > 1 ? ticks : 1; }

    /** One tick of a view without readouts: `push (left, right)` for every entry taken, or, for
        a `push (const float* left, const float* right, int count)`, the entries in blocks.
        Returns the number of entries taken. */
    template <typename Ring, typename Push>
    int drain (Ring& ring, int cursor, Push&& push) const
    {
        if constexpr (takesBlocks<Push>)
            return drainBlocks (ring, cursor, push);
        else
            return ring.read (cursor, entriesDue(), [&] (const StereoSampleEntry& e) { push (e.left, e.right); });
    }

    /** One tick of a view with correlation and balance readouts: the view gets every sample as
        it stands (one by one or in blocks, as `push` takes them), then both readouts get it
        through their `addSamples` or `addSample` (which count non-finite values as silence).
        Returns the number of entries taken. */
    template <typename Ring, typename Push, typename Correlation, typename Balance>
    int drain (Ring& ring, int cursor, Push&& push, Correlation& correlation, Balance& balance) const
    {
        return drainBlocks (ring, cursor,
                            [&] (const float* left, const float* right, int count)
                            {
                                if constexpr (takesBlocks<Push>)
                                    push (left, right, count);
                                else
                                    for (int i = 0; i < count; ++i)
                                        push (left[i], right[i]);

                                addToReadout (correlation, left, right, count);
                                addToReadout (balance, left, right, count);
                            });
    }

    /** The most entries handed on in one block. */
    static constexpr int BLOCK_ENTRIES = MIN_BUDGET_ENTRIES;

private:
    int entriesDue() const noexcept { return budget * ticksDue; }

    template <typename Push>
    static constexpr bool takesBlocks = std::is_invocable_v<Push&, const float*, const float*, int>;

    template <typename Readout>
    static void addToReadout (Readout& readout, const float* left, const float* right, int count)
    {
        if constexpr (requires { readout.addSamples (left, right, count); })
            readout.addSamples (left, right, count);
        else
            for (int i = 0; i < count; ++i)
                readout.addSample (left[i], right[i]);
    }

    /** Takes at most the budgets due of the entries waiting when the tick starts, copying them into
        blocks of up to BLOCK_ENTRIES that go to `block (left, right, count)` once copied; a torn
        entry ends the tick after the block before it. */
    template <typename Ring, typename Block>
    int drainBlocks (Ring& ring, int cursor, Block&& block) const
    {
        std::array<float, BLOCK_ENTRIES> left, right;
        const int limit = std::min (entriesDue(), ring.getNumAvailable (cursor));
        int taken = 0;

        while (taken < limit)
        {
            const int wanted = std::min (BLOCK_ENTRIES, limit - taken);
            int count = 0;
            ring.read (cursor, wanted,
                       [&] (const StereoSampleEntry& e)
                       {
                           left[(size_t) count] = e.left;
                           right[(size_t) count] = e.right;
                           ++count;
                       });

            if (count > 0)
                block (left.data(), right.data(), count);

            taken += count;
            if (count < wanted)
                break;
        }

        return taken;
    }

    double lastGoodRate = 0.0;
    int budget = MIN_BUDGET_ENTRIES;
    int ticksDue = 1;
};
