/*
 * Turns a sample rate into two sets of second-order coefficients and runs samples through both
 * sections in series, one channel at a time. The delay state carries over between process calls,
 * so consecutive blocks filter like one long signal. The caller stores designSampleRate first,
 * then calls setUp, or redesign when only the rate has changed and the state has been dealt with
 * separately.
 */
#include "dsp/loudness/KWeightingFilter.h"

#include <cmath>

namespace coder
{
namespace
{
constexpr double REFERENCE_RATE_HZ = 48000.0;

// The published 48 kHz tables.
constexpr KWeightingFilter::Section SHELF_48K { 1.53512485958697,  -2.69169618940638, 1.19839281085285, 1.0,
                                                -1.69065929318241, 0.73248077421585 };
constexpr KWeightingFilter::Section HIGH_PASS_48K { 1.0, -2.0, 1.0, 1.0, -1.99004745483398, 0.99007225036621 };

// The shelf around 1681.97 Hz, fitted to the 48 kHz table. SHELF_C is not exactly 1: it is what
// the fit gives, and the re-design has to match the table at 48 kHz.
constexpr double SHELF_TAN_AT_48K = 0.11053183227049433;
constexpr double SHELF_Q = 0.7071752369554193;
constexpr double SHELF_VH = 1.5848647011308554;
constexpr double SHELF_VB = 1.2587209302325613;
constexpr double SHELF_C = 1.0000000000000082;

// The high-pass around 38.14 Hz; its gain keeps the 48 kHz table's pass-band gain at every rate.
constexpr double HIGH_PASS_TAN_AT_48K = 0.002495965915341242;
constexpr double HIGH_PASS_Q = 0.5003270373250377;
constexpr double HIGH_PASS_GAIN = 1.0049948987146884;

// Scales the angle behind a 48 kHz tangent to the new rate, so the corner stays at the same
// frequency in Hz. At 96 kHz the angle halves: 0.1105 becomes about 0.0551.
double prewarp (double tanAt48k, double sampleRate)
{
    return std::tan (std::atan (tanAt48k) * REFERENCE_RATE_HZ / sampleRate);
}
} // namespace

KWeightingFilter::Design KWeightingFilter::design (double sampleRate)
{
    if (sampleRate == REFERENCE_RATE_HZ)
        return { SHELF_48K, HIGH_PASS_48K };

    Design d {};

    {
        const auto k = prewarp (SHELF_TAN_AT_48K, sampleRate);
        const auto a0 = 1.0 + k / SHELF_Q + k * k;
        // The gain comes out as SHELF_C, practically 1, at DC and as SHELF_VH, about 4 dB, at half
        // the sample rate.
        d[0] = { (SHELF_VH + SHELF_VB * k / SHELF_Q + SHELF_C * k * k) / a0,
                 2.0 * (SHELF_C * k * k - SHELF_VH) / a0,
                 (SHELF_VH - SHELF_VB * k / SHELF_Q + SHELF_C * k * k) / a0,
                 1.0,
                 2.0 * (k * k - 1.0) / a0,
                 (1.0 - k / SHELF_Q + k * k) / a0 };
    }

    {
        const auto k = prewarp (HIGH_PASS_TAN_AT_48K, sampleRate);
        const auto a0 = 1.0 + k / HIGH_PASS_Q + k * k;
        // The numerator is a scaled 1, -2, 1, which sums to zero and so blocks DC. At 48 kHz a0 is
        // about 1.004995, the same as the gain, which brings b0 back to 1.
        d[1] = { HIGH_PASS_GAIN / a0,      -2.0 * HIGH_PASS_GAIN / a0,          HIGH_PASS_GAIN / a0, 1.0,
                 2.0 * (k * k - 1.0) / a0, (1.0 - k / HIGH_PASS_Q + k * k) / a0 };
    }

    return d;
}

void KWeightingFilter::setUp()
{
    lifecycle = Lifecycle::setUp;
    redesignPending = false;
    clearState();
    sections = design (designSampleRate);
    gains[0] = gains[1] = gains[2] = 1.0;
}

void KWeightingFilter::clearState()
{
    for (auto& channel : delayState)
        for (auto& section : channel)
            section[0] = section[1] = initialCondition;
}

void KWeightingFilter::redesign()
{
    redesignPending = false;
    sections = design (designSampleRate);
}

void KWeightingFilter::process (int channel, const double* x, double* y, int n)
{
    const auto& s1 = sections[0];
    const auto& s2 = sections[1];
    auto& z = delayState[channel];
    // The state is worked on in locals; x[i] is read before y[i] is written, which is what allows
    // filtering in place.
    auto z11 = z[0][0], z12 = z[0][1], z21 = z[1][0], z22 = z[1][1];
    const auto g1 = gains[0], g2 = gains[1], g3 = gains[2];

    for (auto i = 0; i < n; ++i)
    {
        const auto u = g1 * x[i];
        const auto v = s1.b0 * u + z11;
        // Needs z12 from the previous sample, so it has to run before z12 is overwritten.
        z11 = s1.b1 * u - s1.a1 * v + z12;
        z12 = s1.b2 * u - s1.a2 * v;

        const auto w = g2 * v;
        const auto t = s2.b0 * w + z21;
        z21 = s2.b1 * w - s2.a1 * t + z22;
        z22 = s2.b2 * w - s2.a2 * t;

        y[i] = g3 * t;
    }

    // Without this write-back the next block would start from the state before this one.
    z[0][0] = z11;
    z[0][1] = z12;
    z[1][0] = z21;
    z[1][1] = z22;
}
} // namespace coder
