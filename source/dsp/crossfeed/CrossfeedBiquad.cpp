/*
 * Runs stereo second-order filters over blocks that hold all left samples first, then all right
 * ones. Each call loads the two state values per channel into locals, steps through the frames and
 * stores the states back, so consecutive blocks join without a break. A set-up flag makes the
 * first call after marking start from the initial condition.
 */
#include "dsp/crossfeed/CrossfeedBiquad.h"

namespace CrossfeedDsp
{
void CrossfeedBiquad::markForSetUp() noexcept
{
    // The old states stay readable until the next processing call overwrites them.
    setUp = false;
}

void CrossfeedBiquad::reset() noexcept
{
    // The set-up flag is left alone, so a filter already set up simply continues from silence.
    z1.fill (0.0);
    z2.fill (0.0);
}

void CrossfeedBiquad::setUpIfNeeded() noexcept
{
    if (setUp)
        return;

    z1.fill (INITIAL_CONDITION);
    z2.fill (INITIAL_CONDITION);
    setUp = true;
}

void CrossfeedBiquad::process (const double* input, int numFrames, const BiquadCoefficients& c, double* output) noexcept
{
    setUpIfNeeded();

    const double b0 = c.b[0], b1 = c.b[1], b2 = c.b[2], a1 = c.a[1], a2 = c.a[2];
    double s1l = z1[0], s2l = z2[0], s1r = z1[1], s2r = z2[1];
    const double* inL = input;
    // With numFrames = 4, left occupies indices 0 to 3 and right 4 to 7.
    const double* inR = input + numFrames;
    double* outL = output;
    double* outR = output + numFrames;

    for (int i = 0; i < numFrames; ++i)
    {
        // Both samples are read before either output is written, which is what lets output be the
        // same block as input.
        const double xl = inL[i], xr = inR[i];
        const double yl = b0 * xl + s1l;
        const double yr = b0 * xr + s1r;
        // The first state takes the previous frame's second state, so it must be updated before
        // s2l and s2r change.
        s1l = b1 * xl + s2l - a1 * yl;
        s1r = b1 * xr + s2r - a1 * yr;
        s2l = b2 * xl - a2 * yl;
        s2r = b2 * xr - a2 * yr;
        outL[i] = yl;
        outR[i] = yr;
    }

    z1 = { s1l, s1r };
    z2 = { s2l, s2r };
}

void CrossfeedBiquad::processPair (CrossfeedBiquad& first, const BiquadCoefficients& c, CrossfeedBiquad& second,
                                   const BiquadCoefficients& d, const double* input, int numFrames, double* firstOutput,
                                   double* secondOutput) noexcept
{
    // The two filters must be distinct objects: with one object for both, the second write-back
    // below would overwrite the first.
    first.setUpIfNeeded();
    second.setUpIfNeeded();

    const double cb0 = c.b[0], cb1 = c.b[1], cb2 = c.b[2], ca1 = c.a[1], ca2 = c.a[2];
    const double db0 = d.b[0], db1 = d.b[1], db2 = d.b[2], da1 = d.a[1], da2 = d.a[2];
    double c1l = first.z1[0], c2l = first.z2[0], c1r = first.z1[1], c2r = first.z2[1];
    double d1l = second.z1[0], d2l = second.z2[0], d1r = second.z1[1], d2r = second.z2[1];
    const double* inL = input;
    const double* inR = input + numFrames;

    for (int i = 0; i < numFrames; ++i)
    {
        const double xl = inL[i], xr = inR[i];
        const double cyl = cb0 * xl + c1l;
        const double cyr = cb0 * xr + c1r;
        const double dyl = db0 * xl + d1l;
        const double dyr = db0 * xr + d1r;
        c1l = cb1 * xl + c2l - ca1 * cyl;
        c1r = cb1 * xr + c2r - ca1 * cyr;
        d1l = db1 * xl + d2l - da1 * dyl;
        d1r = db1 * xr + d2r - da1 * dyr;
        c2l = cb2 * xl - ca2 * cyl;
        c2r = cb2 * xr - ca2 * cyr;
        d2l = db2 * xl - da2 * dyl;
        d2r = db2 * xr - da2 * dyr;
        firstOutput[i] = cyl;
        firstOutput[numFrames + i] = cyr;
        secondOutput[i] = dyl;
        secondOutput[numFrames + i] = dyr;
    }

    first.z1 = { c1l, c1r };
    first.z2 = { c2l, c2r };
    second.z1 = { d1l, d1r };
    second.z2 = { d2l, d2r };
}
} // namespace CrossfeedDsp
