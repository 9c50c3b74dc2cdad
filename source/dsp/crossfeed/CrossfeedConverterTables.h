#pragma once

#include <array>

namespace CrossfeedDsp
{
/** Phases and taps per phase of the four-fold converters. */
constexpr int X4_PHASES = 4;
constexpr int X4_TAPS_PER_PHASE = 36;
constexpr int X4_TABLE_SIZE = X4_PHASES * X4_TAPS_PER_PHASE;
/** Length of the four-fold Kaiser-sinc prototype; the table slots beyond it are 0. */
constexpr int X4_PROTOTYPE_LENGTH = 141;

/** Phases and taps per phase of the two-fold converters. */
constexpr int X2_PHASES = 2;
constexpr int X2_TAPS_PER_PHASE = 14;
constexpr int X2_TABLE_SIZE = X2_PHASES * X2_TAPS_PER_PHASE;
/** Length of the two-fold half-band prototype; the table slot beyond it is 0. */
constexpr int X2_PROTOTYPE_LENGTH = 27;

/** Kaiser shape factors of the four-fold prototypes. */
constexpr double X4_BETA_44100 = 12.599663833900;
constexpr double X4_BETA_48000 = 12.607511800382;

using X4Table = std::array<double, X4_TABLE_SIZE>;
using X2Table = std::array<double, X2_TABLE_SIZE>;

/** The polyphase coefficient tables of the eight converters, generated once in double precision.

    Interpolator tables hold P[j][k] = h[L k + j] row-major (phase j, tap k); decimator tables hold the
    decimating filter g = h / L with the phase rows in reverse order, Q[j][k] = g[L k + L - 1 - j].
    Taps that are zero by construction (every L-th tap from the centre) are stored as exact zeros, so
    the centre phase of each interpolator is an exact delay. */
namespace ConverterTables
{
/** Zeroth-order modified Bessel function of the first kind, by its power series. */
double besselI0 (double x) noexcept;

/** The 141-tap Kaiser-windowed sinc h4 for the given shape factor, padded with zeros to 144. */
X4Table makeKaiserPrototype (double beta);

/** The 27-tap half-band prototype h2 of the 88.2 kHz or 96 kHz set, padded with a zero to 28. */
X2Table makeHalfBandPrototype (bool is96k);

const X4Table& interpolator4x44100();
const X4Table& interpolator4x48000();
const X2Table& interpolator2x88200();
const X2Table& interpolator2x96000();
const X4Table& decimator4x44100();
const X4Table& decimator4x48000();
const X2Table& decimator2x88200();
const X2Table& decimator2x96000();

/** Builds every table now, so that the audio thread never runs their first-use initialisation. */
void warmUp();
} // namespace ConverterTables
} // namespace CrossfeedDsp
