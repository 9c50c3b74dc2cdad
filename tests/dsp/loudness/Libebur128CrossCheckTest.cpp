// Cross-checks the loudness measurement against libebur128, an independent implementation of the
// same standards, on synthetic signals in the style of EBU Tech 3341 (loudness) and Tech 3342
// (loudness range).

#include "LoudnessTestSignals.h"

#include <ebur128.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace Libebur128CrossCheckTests
{
using namespace LoudnessTestSignals;

constexpr double LOUDNESS_TOLERANCE_LU = 0.1;
constexpr double RANGE_TOLERANCE_LU = 1.0;
constexpr double TRUE_PEAK_OVER_DB = 0.2;
constexpr double TRUE_PEAK_UNDER_DB = 0.4;
constexpr int BLOCK_FRAMES = 512;

/** Where the two measurements knowingly differ in level.

    Our high-pass keeps one gain at every rate, the pass-band gain of the published 48 kHz table
    (G = 1.0049948987). libebur128 re-designs the high-pass with an un-normalised numerator
    (1, −2, 1), whose pass-band gain is that rate's a0 = 1 + K/Q + K² with K = tan(π·38.1355/fs).
    Both filters share their poles, so the difference is a pure gain of 20·log10(G / a0) dB:
    0 at 48 kHz, −0.004 LU at 44.1 kHz, +0.022 LU at 96 kHz, −0.022 LU at 32 kHz.
*/
double expectedOffsetFromLibebur128 (double sampleRate)
{
    if (sampleRate == 48000.0)
        return 0.0;

    const auto k = std::tan (std::numbers::pi * 38.13547087602444 / sampleRate);
    const auto a0 = 1.0 + k / 0.5003270373238773 + k * k;
    return 20.0 * std::log10 (1.0049948987146884 / a0);
}

struct Readings
{
    double momentary, shortTerm, integrated, range, truePeak;
};

Readings measureWithLibebur128 (const Stereo& s, double sampleRate)
{
    std::unique_ptr<ebur128_state, void (*) (ebur128_state*)> st (
        ebur128_init (2, static_cast<unsigned long> (sampleRate),
                      EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK),
        [] (ebur128_state* p) { ebur128_destroy (&p); });

    std::vector<double> interleaved (2 * BLOCK_FRAMES);

    for (std::size_t start = 0; start < s.frames(); start += BLOCK_FRAMES)
    {
        const auto n = std::min<std::size_t> (BLOCK_FRAMES, s.frames() - start);

        for (std::size_t k = 0; k < n; ++k)
        {
            interleaved[2 * k] = s.left[start + k];
            interleaved[2 * k + 1] = s.right[start + k];
        }

        ebur128_add_frames_double (st.get(), interleaved.data(), n);
    }

    Readings r {};
    ebur128_loudness_momentary (st.get(), &r.momentary);
    ebur128_loudness_shortterm (st.get(), &r.shortTerm);
    ebur128_loudness_global (st.get(), &r.integrated);
    ebur128_loudness_range (st.get(), &r.range);
    double peakLeft = 0.0, peakRight = 0.0;
    ebur128_true_peak (st.get(), 0, &peakLeft);
    ebur128_true_peak (st.get(), 1, &peakRight);
    r.truePeak = 20.0 * std::log10 (std::max (peakLeft, peakRight));
    return r;
}

Readings measureOurselves (const Stereo& s, double sampleRate)
{
    // As the module's worker does: passes of 512 frames, the true peak after each pass.
    CoreMeter m (sampleRate);
    auto truePeak = NEG_INF;

    for (std::size_t start = 0; start < s.frames(); start += BLOCK_FRAMES)
    {
        const auto n = static_cast<int> (std::min<std::size_t> (BLOCK_FRAMES, s.frames() - start));
        m.process (s, start, n);
        truePeak = std::max (truePeak, m.truePeak (s, start, n));
    }

    // The last 12 frames are reported with the next pass: flush them with silence.
    const Stereo tail { std::vector<double> (12, 0.0), std::vector<double> (12, 0.0) };
    truePeak = std::max (truePeak, m.truePeak (tail, 0, 12));

    return { m.meter().momentaryLoudness, m.meter().shortTermLoudness, m.meter().integratedLoudness,
             m.meter().loudnessRange, truePeak };
}

Stereo steps (double sampleRate, const std::vector<std::pair<double, double>>& levelsAndSeconds,
              double frequency = 1000.0)
{
    Stereo s;

    for (const auto& [db, seconds] : levelsAndSeconds)
        s.append (sine (sampleRate, frequency, seconds, dbToGain (db), dbToGain (db)));

    return s;
}

struct CrossCheckCase
{
    std::string name;
    double sampleRate;
    std::function<Stereo (double)> signal;
    /** What the EBU documents expect of a compliant meter; NaN where they say nothing. */
    double expectedIntegrated = std::nan ("");
    double expectedRange = std::nan ("");
    double expectedTruePeak = std::nan ("");
};

std::vector<CrossCheckCase> crossCheckCases()
{
    std::vector<CrossCheckCase> cases;

    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
    {
        const auto r = std::to_string (static_cast<int> (rate));
        cases.push_back ({ "sine_minus23_" + r, rate,
                           [] (double fs) {
                               return steps (fs, { { -23.0, 6.0 } });
                           },
                           -23.0, 0.0 });
        cases.push_back ({ "sine_minus33_" + r, rate,
                           [] (double fs) {
                               return steps (fs, { { -33.0, 6.0 } });
                           },
                           -33.0, 0.0 });
        cases.push_back ({ "pink_noise_" + r, rate, [] (double fs) { return pinkNoise (fs, 6.0, -23.0, 17); } });
    }

    for (const auto rate : { 44100.0, 48000.0 })
    {
        const auto r = std::to_string (static_cast<int> (rate));
        // The quiet parts fall below the relative gate and do not count.
        cases.push_back ({ "steps_36_23_36_" + r, rate,
                           [] (double fs) {
                               return steps (fs, { { -36.0, 10.0 }, { -23.0, 60.0 }, { -36.0, 10.0 } });
                           },
                           -23.0 });
        cases.push_back ({ "range_20_30_" + r, rate,
                           [] (double fs) {
                               return steps (fs, { { -20.0, 20.0 }, { -30.0, 20.0 } });
                           },
                           std::nan (""), 10.0 });
    }

    // Here the quieter parts count: the power mean of 40 s at −26 and 20.1 s at −20 is −23.0 LUFS.
    cases.push_back ({ "steps_26_20_26", 48000.0,
                       [] (double fs) {
                           return steps (fs, { { -26.0, 20.0 }, { -20.0, 20.1 }, { -26.0, 20.0 } });
                       },
                       -23.0 });
    cases.push_back ({ "range_20_15", 48000.0,
                       [] (double fs) {
                           return steps (fs, { { -20.0, 20.0 }, { -15.0, 20.0 } });
                       },
                       std::nan (""), 5.0 });
    cases.push_back ({ "range_40_20", 48000.0,
                       [] (double fs) {
                           return steps (fs, { { -40.0, 20.0 }, { -20.0, 20.0 } });
                       },
                       std::nan (""), 20.0 });
    cases.push_back ({ "range_50_35_20_35_50", 48000.0,
                       [] (double fs) {
                           return steps (
                               fs,
                               { { -50.0, 20.0 }, { -35.0, 20.0 }, { -20.0, 20.0 }, { -35.0, 20.0 }, { -50.0, 20.0 } });
                       },
                       std::nan (""), 15.0 });
    cases.push_back ({ "unequal_channels", 48000.0,
                       [] (double fs) { return sine (fs, 1000.0, 5.0, dbToGain (-20.0), dbToGain (-28.0)); } });
    cases.push_back ({ "pink_noise_32000", 32000.0, [] (double fs) { return pinkNoise (fs, 5.0, -20.0, 23); } });
    cases.push_back ({ "pink_noise_steps_44100", 44100.0,
                       [] (double fs)
                       {
                           auto s = pinkNoise (fs, 8.0, -30.0, 1);
                           s.append (pinkNoise (fs, 8.0, -18.0, 2));
                           return s;
                       } });

    // True peak: a quarter-rate sine sampled between its crests, and a 1 kHz sine near full scale.
    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
    {
        cases.push_back (
            { "true_peak_quarter_rate_" + std::to_string (static_cast<int> (rate)), rate,
              [] (double fs)
              { return sine (fs, fs / 4.0, 3.0, dbToGain (-6.0), dbToGain (-6.0), std::numbers::pi / 4.0); },
              std::nan (""), std::nan (""), -6.0 });
    }

    cases.push_back ({ "true_peak_1k_minus1", 48000.0,
                       [] (double fs) { return sine (fs, 1000.0, 3.0, dbToGain (-1.0), dbToGain (-1.0)); },
                       std::nan (""), std::nan (""), -1.0 });

    return cases;
}

void PrintTo (const CrossCheckCase& c, std::ostream* os)
{
    *os << c.name;
}

class Libebur128CrossCheck : public testing::TestWithParam<CrossCheckCase>
{
};

TEST_P (Libebur128CrossCheck, AgreesWithinTheEbuTolerances)
{
    const auto& c = GetParam();
    const auto signal = c.signal (c.sampleRate);
    const auto ours = measureOurselves (signal, c.sampleRate);
    const auto reference = measureWithLibebur128 (signal, c.sampleRate);
    const auto offset = expectedOffsetFromLibebur128 (c.sampleRate);

    EXPECT_NEAR (ours.momentary, reference.momentary + offset, LOUDNESS_TOLERANCE_LU);
    EXPECT_NEAR (ours.shortTerm, reference.shortTerm + offset, LOUDNESS_TOLERANCE_LU);
    EXPECT_NEAR (ours.integrated, reference.integrated + offset, LOUDNESS_TOLERANCE_LU);

    // libebur128 feeds the range with a short-term value every second, we with one every 100 ms;
    // the two histories differ around level changes, by a fraction of an LU in the percentiles.
    EXPECT_NEAR (ours.range, reference.range, RANGE_TOLERANCE_LU);

    EXPECT_LE (ours.truePeak - reference.truePeak, TRUE_PEAK_OVER_DB);
    EXPECT_GE (ours.truePeak - reference.truePeak, -TRUE_PEAK_UNDER_DB);

    if (! std::isnan (c.expectedIntegrated))
    {
        EXPECT_NEAR (ours.integrated, c.expectedIntegrated, LOUDNESS_TOLERANCE_LU);
    }

    if (! std::isnan (c.expectedRange))
    {
        EXPECT_NEAR (ours.range, c.expectedRange, RANGE_TOLERANCE_LU);
    }

    if (! std::isnan (c.expectedTruePeak))
    {
        EXPECT_LE (ours.truePeak - c.expectedTruePeak, TRUE_PEAK_OVER_DB);
        EXPECT_GE (ours.truePeak - c.expectedTruePeak, -TRUE_PEAK_UNDER_DB);
    }
}

INSTANTIATE_TEST_SUITE_P (EbuStyleSignals, Libebur128CrossCheck, testing::ValuesIn (crossCheckCases()),
                          [] (const testing::TestParamInfo<CrossCheckCase>& param) { return param.param.name; });

TEST (Libebur128CrossCheck, OffsetIsThePureHighPassGainDifference)
{
    // With the offset applied, M, S and I agree far inside the 0.1 LU tolerance: the offset is the
    // only systematic difference.
    for (const auto rate : { 32000.0, 44100.0, 96000.0, 192000.0 })
    {
        SCOPED_TRACE (rate);
        const auto signal = pinkNoise (rate, 3.0, -20.0, 31);
        const auto ours = measureOurselves (signal, rate);
        const auto reference = measureWithLibebur128 (signal, rate);
        const auto offset = expectedOffsetFromLibebur128 (rate);
        EXPECT_NEAR (ours.integrated - reference.integrated, offset, 0.002);
        EXPECT_NEAR (ours.momentary - reference.momentary, offset, 0.002);
    }
}
} // namespace Libebur128CrossCheckTests
