#pragma once

#include "analysis/StereoSampleEntry.h"

/**
    The one way every host of the stereo views (graph tiles, the crossfeed panel's graph host, the
    detached vectorscope, polar and FFT windows) takes processed stereo samples off a ring: through
    its own cursor, at most `getBudget()` entries a 16 ms tick, each sample pushed into the view
    and, for the views with correlation and balance readouts, into their windows.

    The budget grows with the sample rate: 2,048 entries cover 44.1 and 48 kHz with room to spare,
    but above 128 kHz a tick brings more than that, and a reader that keeps taking less than
    arrives is lapped by the writer and shows scrambled audio. Twice a tick's worth at the current
    rate lets a late tick catch up in the next one.

    A record caught mid-write (twice) ends the tick with the cursor left on it, so the next tick
    starts there; nothing is skipped. The cursor moves before the sample is handed on.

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

    /** One tick of a view without readouts: `push (left, right)` for every entry taken.
        Returns the number of entries taken. */
    template <typename Ring, typename Push>
    int drain (Ring& ring, int cursor, Push&& push) const
    {
        return ring.read (cursor, budget, [&] (const StereoSampleEntry& e) { push (e.left, e.right); });
    }

    /** One tick of a view with correlation and balance readouts: the view gets every sample as
        it stands, then both windows get it through their `addSample` (which count non-finite
        values as silence). Returns the number of entries taken. */
    template <typename Ring, typename Push, typename Correlation, typename Balance>
    int drain (Ring& ring, int cursor, Push&& push, Correlation& correlation, Balance& balance) const
    {
        return ring.read (cursor, budget,
                          [&] (const StereoSampleEntry& e)
                          {
                              push (e.left, e.right);
                              correlation.addSample (e.left, e.right);
                              balance.addSample (e.left, e.right);
                          });
    }

private:
    double lastGoodRate = 0.0;
    int budget = MIN_BUDGET_ENTRIES;
};
