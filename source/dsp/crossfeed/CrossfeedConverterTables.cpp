/*
 * Builds the polyphase coefficient tables for four-fold and two-fold sample-rate conversion. A
 * symmetric prototype filter is made first, either by windowing a sinc or by mirroring stored
 * taps, and is then rearranged into one row of taps per phase. The accessors each hold one
 * finished table in a function-local static, built on first call and shared read-only afterwards;
 * warmUp calls them in turn to bring that work forward.
 */
#include "dsp/crossfeed/CrossfeedConverterTables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace CrossfeedDsp::ConverterTables
{
namespace
{
// Middle index of the 141-tap prototype, (141 - 1) / 2; the two-fold centre is likewise (27 - 1) /
// 2 = 13.
constexpr int X4_CENTRE = 70;
constexpr int X2_CENTRE = 13;
// Below double precision's resolution, so the series stops only once further terms no longer alter
// the sum.
constexpr double BESSEL_RELATIVE_TOLERANCE = 1.0e-20;
constexpr int BESSEL_MAX_TERMS = 500;

/** Odd-offset taps (offsets 1, 3, ..., 13) of the two half-band sets; the same on both sides. */
constexpr std::array<double, 7> HALF_BAND_88200 { 0.61952693730150454,   -0.16576999106231396,  0.063367236743217467,
                                                  -0.022296848096467724, 0.0062789339970339871, -0.0012325674316535713,
                                                  0.0001263925202323805 };
constexpr std::array<double, 7> HALF_BAND_96000 { 0.62044623296307932,   -0.16800895007760103,  0.065800190152117272,
                                                  -0.024036359802996191, 0.0071311279260122418, -0.0015005060001583785,
                                                  0.00016860524023084948 };

template <typename Table>
Table interpolatorTable (const Table& prototype, int phases)
{
    // The size is the padded one, 144 / 4 = 36 or 28 / 2 = 14, so the division is exact and every
    // prototype index below stays in range.
    const int taps = int (prototype.size()) / phases;
    Table table {};

    for (int j = 0; j < phases; ++j)
        for (int k = 0; k < taps; ++k)
            table[size_t (j * taps + k)] = prototype[size_t (phases * k + j)];

    return table;
}

template <typename Table>
Table decimatorTable (const Table& prototype, int phases)
{
    const int taps = int (prototype.size()) / phases;
    Table table {};

    for (int j = 0; j < phases; ++j)
        for (int k = 0; k < taps; ++k)
            table[size_t (j * taps + k)] = prototype[size_t (phases * k + phases - 1 - j)] / double (phases);

    return table;
}
} // namespace

double besselI0 (double x) noexcept
{
    const double halfX = 0.5 * x;
    double term = 1.0;
    double sum = 1.0;

    for (int k = 1; k < BESSEL_MAX_TERMS; ++k)
    {
        const double factor = halfX / double (k);
        // Each term is the previous one times (x / 2k) squared, which avoids separate powers and
        // factorials that could overflow. For x = 0 the first term is 0 and the loop ends with a
        // sum of 1.
        term *= factor * factor;
        sum += term;

        if (term < sum * BESSEL_RELATIVE_TOLERANCE)
            break;
    }

    return sum;
}

X4Table makeKaiserPrototype (double beta)
{
    X4Table h {};
    const double i0Beta = besselI0 (beta);

    for (int n = 0; n < X4_PROTOTYPE_LENGTH; ++n)
    {
        const int offset = n - X4_CENTRE;

        // The sinc formula would be 0 / 0 at the centre, so its limit 1 is written directly.
        if (offset == 0)
        {
            h[size_t (n)] = 1.0;
            continue;
        }

        // sin(pi x) does not vanish exactly at whole x in floating point; these taps are zero by
        // construction and must stay exact so that the centre phase passes samples through unchanged.
        if (offset % X4_PHASES == 0)
            continue;

        // For n = 72 the offset is 2, so x = 0.5 and the sinc is about 0.637 before windowing.
        const double x = double (offset) / double (X4_PHASES);
        const double sinc = std::sin (std::numbers::pi * x) / (std::numbers::pi * x);
        const double r = double (offset) / double (X4_CENTRE);
        // At both ends r is 1 or -1 and the window falls to 1 / I0(beta). The max keeps a rounding
        // error from giving the square root a negative argument, which would yield NaN.
        const double window = besselI0 (beta * std::sqrt (std::max (0.0, 1.0 - r * r))) / i0Beta;
        h[size_t (n)] = sinc * window;
    }

    return h;
}

X2Table makeHalfBandPrototype (bool is96k)
{
    const auto& odd = is96k ? HALF_BAND_96000 : HALF_BAND_88200;
    X2Table h {};
    h[size_t (X2_CENTRE)] = 1.0;

    for (size_t i = 0; i < odd.size(); ++i)
    {
        // Entries 0 to 6 map to offsets 1 to 13, filling indices 0 to 26 symmetrically; even
        // offsets other than the centre keep their zeros.
        const int offset = int (2 * i + 1);
        h[size_t (X2_CENTRE + offset)] = odd[i];
        h[size_t (X2_CENTRE - offset)] = odd[i];
    }

    return h;
}

const X4Table& interpolator4x44100()
{
    static const X4Table table = interpolatorTable (makeKaiserPrototype (X4_BETA_44100), X4_PHASES);
    return table;
}

const X4Table& interpolator4x48000()
{
    static const X4Table table = interpolatorTable (makeKaiserPrototype (X4_BETA_48000), X4_PHASES);
    return table;
}

const X2Table& interpolator2x88200()
{
    static const X2Table table = interpolatorTable (makeHalfBandPrototype (false), X2_PHASES);
    return table;
}

const X2Table& interpolator2x96000()
{
    static const X2Table table = interpolatorTable (makeHalfBandPrototype (true), X2_PHASES);
    return table;
}

const X4Table& decimator4x44100()
{
    static const X4Table table = decimatorTable (makeKaiserPrototype (X4_BETA_44100), X4_PHASES);
    return table;
}

const X4Table& decimator4x48000()
{
    static const X4Table table = decimatorTable (makeKaiserPrototype (X4_BETA_48000), X4_PHASES);
    return table;
}

const X2Table& decimator2x88200()
{
    static const X2Table table = decimatorTable (makeHalfBandPrototype (false), X2_PHASES);
    return table;
}

const X2Table& decimator2x96000()
{
    static const X2Table table = decimatorTable (makeHalfBandPrototype (true), X2_PHASES);
    return table;
}

void warmUp()
{
    // The returned references are ignored, since the calls matter only for initialising the
    // statics. An accessor added above needs a call here too, or its table is built at first use.
    interpolator4x44100();
    interpolator4x48000();
    interpolator2x88200();
    interpolator2x96000();
    decimator4x44100();
    decimator4x48000();
    decimator2x88200();
    decimator2x96000();
}
} // namespace CrossfeedDsp::ConverterTables
