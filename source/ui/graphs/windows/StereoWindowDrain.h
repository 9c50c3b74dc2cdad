#pragma once

#include "ui/graphs/StereoSampleDrain.h"

/** The stereo windows' pump, on the drain every stereo host shares. Unlike the tiles, a window
    takes every entry that waits on its own cursor when the tick starts, so a window that was
    hidden catches up on its first visible tick. */
namespace StereoWindowDrain
{
/** Nothing when no entry waits; otherwise `prepare()` (the view switches itself on), then every
    waiting entry goes to `push (left, right)` and to both readouts (whose accumulators count non-finite
    samples as silence). A torn entry ends the tick and is read on a later one. Returns the number
    of entries taken. */
template <typename Ring, typename Prepare, typename Push, typename Correlation, typename Balance>
int drainAll (Ring& ring, int cursor, Prepare&& prepare, Push&& push, Correlation& correlation, Balance& balance)
{
    if (ring.getNumAvailable (cursor) <= 0)
        return 0;

    prepare();

    const StereoSampleDrain everythingWaiting (Ring::CAPACITY);
    return everythingWaiting.drain (ring, cursor, push, correlation, balance);
}
} // namespace StereoWindowDrain
