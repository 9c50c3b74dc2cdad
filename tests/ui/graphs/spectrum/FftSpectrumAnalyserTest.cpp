/*
 * Feeds tones, repeated stretches and seeded noise to the analyser and compares its bins and
 * display levels with a double-precision reference, a formula or a second analyser. pushSample
 * gathers one hop, the hop is transformed as a frame padded with zeros, the amplitudes are
 * averaged, and attack and release then move the display levels, which start from a floor of -100
 * dB. Most tests feed whole hops, since a hop only partly filled does not show in the levels yet.
 * Sizes, rates and times are set before the samples they are meant to affect.
 */
#include "SpectrumReference.h"
#include "ui/graphs/spectrum/FftSpectrumAnalyser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace
{
constexpr double TWO_PI = 2.0 * std::numbers::pi;

// The window kind goes to the constructor as well, because setFftSize changes nothing, the window
// included, when the size asked for is already in effect. Without that, a case whose size matches
// the starting one would run with the wrong window.
std::unique_ptr<FftSpectrumAnalyser> makeAnalyser (int size, int windowKind = 2)
{
    auto analyser = std::make_unique<FftSpectrumAnalyser> (10, 14, 11, windowKind);
    analyser->setFftSize (size, windowKind);
    return analyser;
}

/** Fast settling: averaging 20 ms, attack 1 ms, release 10 ms. */
void settleQuickly (FftSpectrumAnalyser& analyser)
{
    // Short times bring the display close to its final value within a few dozen frames, so a test
    // can compare it with a steady state.
    analyser.setAveragingTime (0.02f);
    analyser.setAttackTime (0.001f);
    analyser.setReleaseTime (0.01f);
}

/** Feeds `frames` frames in which every hop holds the same stretch of a sine (so every frame is
    alike); the sine goes to the left channel only. Returns the stretch. */
std::vector<double> feedRepeatedSine (FftSpectrumAnalyser& analyser, double frequency, double rate, double amplitude,
                                      int frames)
{
    // The stretch need not hold whole periods, so the sine may jump where two hops meet. That does
    // no harm: a frame holds a single hop followed by zeros and never spans the joint.
    const int hop = analyser.getHopSize();
    std::vector<double> stretch ((size_t) hop);
    for (int i = 0; i < hop; ++i)
        stretch[(size_t) i] = amplitude * std::sin (TWO_PI * frequency * i / rate + 0.3);

    for (int f = 0; f < frames; ++f)
        for (int i = 0; i < hop; ++i)
            analyser.pushSample ((float) stretch[(size_t) i], 0.0f);

    return stretch;
}

// Each call starts again at sample 0 with the given phase, so two calls in a row do not in general
// join into one unbroken sine. Both channels get the same signal, which leaves side silent.
void feedSine (FftSpectrumAnalyser& analyser, double frequency, double rate, double amplitude, int samples,
               double phase = 0.0)
{
    for (int i = 0; i < samples; ++i)
    {
        const auto s = (float) (amplitude * std::sin (TWO_PI * frequency * i / rate + phase));
        analyser.pushSample (s, s);
    }
}

int peakPoint (const std::vector<float>& levels)
{
    // Of equal maxima the first is taken, so levels lying wholly at the floor give 0.
    return (int) (std::max_element (levels.begin(), levels.end()) - levels.begin());
}

int nearestPoint (double frequency, int pointCount)
{
    // Points are spaced evenly in log frequency from 20 Hz up to 20 kHz, a ratio of 1000. For 1000
    // Hz among 1024 points this gives 1024 * ln 50 / ln 1000 = 579.9, so point 580.
    return juce::roundToInt (pointCount * std::log (frequency / 20.0) / std::log (1000.0));
}
} // namespace

TEST (FftSpectrumAnalyser, BinsAndSettledLevelsMatchADoublePrecisionReference)
{
    struct Case
    {
        int size;
        int windowKind;
    };
    const Case cases[] = { { 1024, 2 }, { 2048, 2 }, { 4096, 2 }, { 8192, 2 }, { 16384, 2 },
                           { 1024, 0 }, { 4096, 5 }, { 2048, 6 }, { 16384, 3 } };
    const double rate = 44100.0;

    for (const auto& c : cases)
    {
        for (const double binOffset : { 0.0, 0.5 })
        {
            SCOPED_TRACE (testing::Message()
                          << "N " << c.size << " window " << c.windowKind << " offset " << binOffset);

            auto analyser = makeAnalyser (c.size, c.windowKind);
            settleQuickly (*analyser);
            const double binWidth = rate / c.size;
            // Offset 0 puts the sine on a bin's centre, 0.5 half way between two bins, where the
            // energy is shared. For N 1024 a bin is 43.07 Hz wide and 1000 Hz rounds to bin 23, so
            // the two tones are 990.5 Hz and 1012.1 Hz.
            const double frequency = (std::round (1000.0 / binWidth) + binOffset) * binWidth;
            const auto stretch = feedRepeatedSine (*analyser, frequency, rate, 0.5, 40);

            // The reference frame is built as the analyser's: one hop of samples from position 0,
            // then zeros, which for N 1024 means 768 samples and 256 zeros. As all 40 frames are
            // alike, averaging settles on the bins of this one frame.
            std::vector<double> frame ((size_t) c.size, 0.0);
            std::copy (stretch.begin(), stretch.end(), frame.begin());
            const auto& framing = analyser->getFraming();
            const auto reference = SpectrumReference::bins (frame, SpectrumReference::window (c.windowKind, c.size),
                                                            framing.levelFactor, framing.binGain);

            // The error is measured against the loudest bin, not bin by bin. A limit of 1e-4 lies
            // 80 dB below that bin, and for the same reason the quietest points, at -80 dB and
            // lower, are left out of the level check further down.
            const double largest = *std::max_element (reference.begin(), reference.end());
            const float* bins = analyser->getLastBins (FftSpectrumAnalyser::leftChannel);
            double worstBin = 0.0;
            for (size_t k = 0; k < reference.size(); ++k)
                worstBin = std::max (worstBin, std::abs (bins[k] - reference[k]));
            EXPECT_LE (worstBin, 1e-4 * largest);

            const auto& levels = analyser->getDisplayLevels (FftSpectrumAnalyser::leftChannel);
            const int points = analyser->getDisplayPointCount();
            double worstLevel = 0.0;
            for (int i = 0; i < points; ++i)
            {
                const double expected = SpectrumReference::settledLevel (reference, i, points, c.size, rate);
                if (expected > -80.0)
                    worstLevel = std::max (worstLevel, std::abs (levels[(size_t) i] - expected));
            }
            EXPECT_LE (worstLevel, 0.05);
        }
    }
}

TEST (FftSpectrumAnalyser, WhiteNoiseBinPowerMatchesTheWindowedHopEnergy)
{
    for (const int size : { 1024, 4096, 16384 })
    {
        SCOPED_TRACE (testing::Message() << "N " << size);
        auto analyser = makeAnalyser (size, 2);
        const int hop = analyser->getHopSize();
        const auto& framing = analyser->getFraming();

        std::mt19937 random (1234);
        std::normal_distribution<float> noise (0.0f, 0.25f);
        const double sigma = 0.25;

        double powerSum = 0.0;
        long long count = 0;
        for (int frame = 0; frame < 200; ++frame)
        {
            for (int i = 0; i < hop; ++i)
                analyser->pushSample (noise (random), noise (random));

            const float* bins = analyser->getLastBins (FftSpectrumAnalyser::leftChannel);
            // Bin 0 and the topmost bins are left out. For N 1024, bins 1 to 510 over 200 frames
            // give 102000 values, enough to hold the mean within 0.3 dB.
            for (int k = 1; k < size / 2 - 1; ++k)
            {
                powerSum += (double) bins[k] * bins[k];
                ++count;
            }
        }

        const auto w = SpectrumReference::window (2, size);
        double energy = 0.0, hopEnergy = 0.0;
        for (int i = 0; i < size; ++i)
            energy += w[(size_t) i] * w[(size_t) i];
        // Normalises the window by its energy over the whole frame, although only the part up to
        // the hop meets any samples. The two sums must therefore keep their different lengths.
        const double scale = (double) size * size / (1024.0 * framing.levelFactor * framing.levelFactor * energy);
        for (int i = 0; i < hop; ++i)
            hopEnergy += (w[(size_t) i] * scale) * (w[(size_t) i] * scale);

        // The samples are independent, so their powers add: the mean bin power is the noise
        // variance times the sum of the squared window values. The gain applies to amplitude and
        // so enters squared.
        const double gain = 2.0 * framing.binGain / size;
        const double expected = gain * gain * sigma * sigma * hopEnergy;
        EXPECT_NEAR (10.0 * std::log10 (powerSum / (double) count), 10.0 * std::log10 (expected), 0.3);
    }
}

TEST (FftSpectrumAnalyser, ATonePeaksAtItsFrequencyAtEverySampleRate)
{
    for (const double rate : { 44100.0, 48000.0, 96000.0 })
    {
        for (const int size : { 2048, 16384 })
        {
            SCOPED_TRACE (testing::Message() << "rate " << rate << " N " << size);
            auto analyser = makeAnalyser (size);
            analyser->setSampleRate (rate);
            settleQuickly (*analyser);

            const double binWidth = rate / size;
            // Moving the tone to a bin's centre keeps the peak from leaning to one side. At 48000
            // Hz and N 2048 a bin is 23.44 Hz wide, so the tone is bin 43 at 1007.8 Hz and the
            // peak belongs at point 581 of 1024.
            const double frequency = std::round (1000.0 / binWidth) * binWidth;
            feedSine (*analyser, frequency, rate, 0.5, analyser->getHopSize() * 30);

            const int points = analyser->getDisplayPointCount();
            const int peak = peakPoint (analyser->getDisplayLevels (FftSpectrumAnalyser::stereoChannel));
            EXPECT_NEAR (peak, nearestPoint (frequency, points), 1);
        }
    }
}

// The top point below half the rate interpolates towards bin N/2: white noise must not make it
// stand out of its neighbours.
TEST (FftSpectrumAnalyser, TheTopPointIsNormalisedLikeItsNeighbours)
{
    struct Case
    {
        double rate;
        int order;
    };
    for (const auto& c : { Case { 16000.0, 10 }, Case { 24000.0, 10 }, Case { 24000.0, 13 } })
    {
        SCOPED_TRACE (testing::Message() << "rate " << c.rate << " order " << c.order);
        const int size = 1 << c.order;
        const int points = size / 2;
        // Finds the last point strictly below half the rate. At 16000 Hz with 512 points, 8000 Hz
        // would fall at 444.1, so top is 444.
        int top = 0;
        while (FftSpectrumAnalyser::pointFrequency (top + 1, points) < c.rate / 2)
            ++top;

        // Every hop holds the same stretch of noise: the settled points match the reference.
        {
            auto analyser = makeAnalyser (size);
            analyser->setSampleRate (c.rate);
            settleQuickly (*analyser);
            const int hop = analyser->getHopSize();
            std::mt19937 random (99);
            std::uniform_real_distribution<double> noise (-0.5, 0.5);
            std::vector<double> frame ((size_t) size, 0.0);
            // Rounded to float first, so that the reference works on exactly the values that
            // pushSample gets.
            for (int i = 0; i < hop; ++i)
                frame[(size_t) i] = (double) (float) noise (random);

            for (int f = 0; f < 40; ++f)
                for (int i = 0; i < hop; ++i)
                    analyser->pushSample ((float) frame[(size_t) i], 0.0f);

            const auto& framing = analyser->getFraming();
            const auto reference = SpectrumReference::bins (frame, SpectrumReference::window (2, size),
                                                            framing.levelFactor, framing.binGain);
            const auto& levels = analyser->getDisplayLevels (FftSpectrumAnalyser::leftChannel);
            // The point below is checked too, which tells a fault of the top point alone from one
            // that affects its neighbours as well.
            for (const int i : { top - 1, top })
                EXPECT_NEAR (levels[(size_t) i], SpectrumReference::settledLevel (reference, i, points, size, c.rate),
                             0.05)
                    << "point " << i;
        }

        // Ordinary white noise, averaged: the top point sits with the points below it.
        {
            auto analyser = makeAnalyser (size);
            analyser->setSampleRate (c.rate);
            analyser->setAveragingTime (2.0f);
            std::mt19937 random (5);
            std::normal_distribution<float> noise (0.0f, 0.1f);
            for (int i = 0; i < analyser->getHopSize() * 300; ++i)
                analyser->pushSample (noise (random), noise (random));

            const auto& levels = analyser->getDisplayLevels (FftSpectrumAnalyser::leftChannel);
            // Three points are averaged to steady the comparison, as noise still varies from point
            // to point. The band is lopsided: 1 dB above the neighbours already fails, while a dip
            // is allowed up to 9 dB.
            const float below = (levels[(size_t) top - 1] + levels[(size_t) top - 2] + levels[(size_t) top - 3]) / 3.0f;
            EXPECT_LT (levels[(size_t) top], below + 1.0f) << "a spike";
            EXPECT_GT (levels[(size_t) top], below - 9.0f) << "a dip";
        }
    }
}

TEST (FftSpectrumAnalyser, RatesAtOrBelowZeroAreIgnored)
{
    FftSpectrumAnalyser analyser (10, 14, 11);
    // A rate that is accepted comes first, so the refused calls have a known value to leave in
    // place.
    analyser.setSampleRate (48000.0);
    analyser.setSampleRate (0.0);
    analyser.setSampleRate (-44100.0);
    EXPECT_EQ (analyser.getSampleRate(), 48000.0);
}

TEST (FftSpectrumAnalyser, PointsAboveHalfTheRateDecayToTheFloor)
{
    FftSpectrumAnalyser analyser (10, 11, 10);
    analyser.setSampleRate (32000.0);
    settleQuickly (analyser);

    std::mt19937 random (7);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    const int points = analyser.getDisplayPointCount();
    // Adding 1 to the rounded point always lands above 16 kHz, whichever way it was rounded. With
    // 512 points 16 kHz falls at 495.5, which gives 496.
    const int firstAbove = nearestPoint (16000.0, points) + 1;

    // A frame of loud noise lifts every point below half the rate; the points above get nothing.
    for (int i = 0; i < analyser.getHopSize(); ++i)
        analyser.pushSample (noise (random), noise (random));
    const auto& levels = analyser.getDisplayLevels (FftSpectrumAnalyser::leftChannel);
    EXPECT_GT (levels[(size_t) firstAbove - 10], -80.0f);
    // The comparison is exact because these points start at the floor and must not be lifted at
    // all, not even for a single frame.
    for (int i = firstAbove; i < points; ++i)
        ASSERT_EQ (levels[(size_t) i], FftSpectrumAnalyser::FLOOR_DB) << "point " << i;
}

TEST (FftSpectrumAnalyser, BallisticsFollowAveragingAttackAndRelease)
{
    // The first frame of a tone after silence: K = a H (nothing to average against), then the
    // attack moves the display from -100 towards 20 log10 K.
    struct Case
    {
        float averaging;
        float attack;
    };
    const Case cases[] = { { 1.0f, 0.001f }, { 0.02f, 0.001f }, { 0.02f, 0.1f } };

    std::vector<float> settled;
    {
        // A long run yields the settled level, from which h recovers the amplitude H of the
        // formula. 1033.59375 Hz is 48 bins of 44100 / 2048 Hz, so the tone sits on a bin's
        // centre.
        auto reference = makeAnalyser (2048);
        settleQuickly (*reference);
        feedRepeatedSine (*reference, 1033.59375, 44100.0, 0.5, 40);
        settled = reference->getDisplayLevels (FftSpectrumAnalyser::leftChannel);
    }
    const int peak = peakPoint (settled);
    const float h = std::pow (10.0f, settled[(size_t) peak] / 20.0f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "averaging " << c.averaging << " attack " << c.attack);
        auto analyser = makeAnalyser (2048);
        analyser->setAveragingTime (c.averaging);
        analyser->setAttackTime (c.attack);
        feedRepeatedSine (*analyser, 1033.59375, 44100.0, 0.5, 1);

        // One hop makes exactly one frame, so a single step is checked. With a = 0.5 and h = 0.5,
        // for example, l is -12.04 dB, and an attack coefficient of 0.8 covers 0.8 of the 87.96 dB
        // from the floor, ending at -29.6 dB.
        const float a = analyser->getAveragingCoefficient();
        const float l = 20.0f * std::log10 (a * h);
        const float expected = -100.0f + (l + 100.0f) * analyser->getAttackCoefficient();
        EXPECT_NEAR (analyser->getDisplayLevels (FftSpectrumAnalyser::leftChannel)[(size_t) peak], expected, 0.01f);
    }

    // Silence: each frame the averaged amplitude shrinks by (1 - a) and the display follows at the
    // release rate, reaching the floor and staying there.
    auto analyser = makeAnalyser (2048);
    settleQuickly (*analyser);
    feedRepeatedSine (*analyser, 1033.59375, 44100.0, 0.5, 40);
    // The release is slowed only after the tone has settled. The next frame then covers just part
    // of the way down, and a wrong release coefficient shows.
    analyser->setReleaseTime (0.2f);
    const float before = analyser->getDisplayLevels (FftSpectrumAnalyser::leftChannel)[(size_t) peak];
    for (int i = 0; i < analyser->getHopSize(); ++i)
        analyser->pushSample (0.0f, 0.0f);
    const float target =
        20.0f * std::log10 ((1.0f - analyser->getAveragingCoefficient()) * std::pow (10.0f, before / 20.0f));
    EXPECT_NEAR (analyser->getDisplayLevels (FftSpectrumAnalyser::leftChannel)[(size_t) peak],
                 before + (target - before) * analyser->getReleaseCoefficient(), 0.01f);

    // Back to the fast release, so that 200 silent frames are enough. The display approaches the
    // floor by a share of the remaining gap each frame, hence a tolerance and not an exact match.
    analyser->setReleaseTime (0.01f);
    for (int i = 0; i < analyser->getHopSize() * 200; ++i)
        analyser->pushSample (0.0f, 0.0f);
    for (auto level : analyser->getDisplayLevels (FftSpectrumAnalyser::leftChannel))
        ASSERT_NEAR (level, -100.0f, 0.01f);
}

TEST (FftSpectrumAnalyser, CoefficientsAreTheRoundedFormula)
{
    // A coefficient is the share of the gap closed in one frame: 0.9999999 is practically a jump,
    // 0.1535183 leaves about 85 % of it. Values such as 0.5654018 occur in more than one list, as
    // the same function serves all three.
    const float averaging[] = { 0.5654018f, 0.1535183f, 0.0799556f, 0.0540406f,
                                0.0327839f, 0.0235283f, 0.0183481f, 0.0165285f };
    const float attack[] = { 0.9999999f, 0.8111244f, 0.5654018f, 0.4262466f,
                             0.3407594f, 0.2834687f, 0.1992626f, 0.1535183f };
    const float release[] = { 0.8111244f, 0.2834687f, 0.1535183f, 0.1051607f, 0.0799556f, 0.064493f,
                              0.0540406f, 0.0465031f, 0.0408105f, 0.0363595f, 0.0327839f };

    for (size_t k = 0; k < 8; ++k)
    {
        EXPECT_NEAR (SpectrumTables::coefficientForTime (SpectrumTables::AVERAGING_TIMES_S[k]), averaging[k], 1e-6f);
        EXPECT_NEAR (SpectrumTables::coefficientForTime (SpectrumTables::ATTACK_TIMES_S[k]), attack[k], 1e-6f);
    }
    for (size_t k = 0; k < 11; ++k)
        EXPECT_NEAR (SpectrumTables::coefficientForTime (SpectrumTables::RELEASE_TIMES_S[k]), release[k], 1e-6f);
}

TEST (FftSpectrumAnalyser, ChannelsSplitTheStereoSignal)
{
    auto analyser = makeAnalyser (2048);
    settleQuickly (*analyser);
    std::mt19937 random (3);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);

    // Mono: side stays at the floor, mid equals stereo.
    for (int i = 0; i < analyser->getHopSize() * 5; ++i)
    {
        // With equal samples the difference is exactly zero and the sum keeps the whole signal, so
        // both checks can ask for equality without a tolerance.
        const float s = noise (random);
        analyser->pushSample (s, s);
    }
    for (auto level : analyser->getDisplayLevels (FftSpectrumAnalyser::sideChannel))
        ASSERT_EQ (level, -100.0f);
    EXPECT_EQ (analyser->getDisplayLevels (FftSpectrumAnalyser::midChannel),
               analyser->getDisplayLevels (FftSpectrumAnalyser::stereoChannel));

    // Left only: right stays at the floor; left sits 6 dB above stereo and side.
    auto leftOnly = makeAnalyser (2048);
    settleQuickly (*leftOnly);
    feedRepeatedSine (*leftOnly, 1033.59375, 44100.0, 0.5, 30);
    const int peak = peakPoint (leftOnly->getDisplayLevels (FftSpectrumAnalyser::leftChannel));
    for (auto level : leftOnly->getDisplayLevels (FftSpectrumAnalyser::rightChannel))
        ASSERT_EQ (level, -100.0f);
    // With the right channel silent, stereo, mid and side each carry half the left amplitude, and
    // 20 log10 2 is 6.02 dB.
    const float left = leftOnly->getDisplayLevels (FftSpectrumAnalyser::leftChannel)[(size_t) peak];
    EXPECT_NEAR (left - leftOnly->getDisplayLevels (FftSpectrumAnalyser::stereoChannel)[(size_t) peak], 6.02f, 0.01f);
    EXPECT_NEAR (left - leftOnly->getDisplayLevels (FftSpectrumAnalyser::sideChannel)[(size_t) peak], 6.02f, 0.01f);
    EXPECT_EQ (leftOnly->getDisplayLevels (FftSpectrumAnalyser::midChannel),
               leftOnly->getDisplayLevels (FftSpectrumAnalyser::stereoChannel));
}

TEST (FftSpectrumAnalyser, EnablingResetsOnlyOnAChange)
{
    auto analyser = makeAnalyser (2048);
    // Three whole hops leave levels above the floor, and 100 more samples leave the write position
    // at 100. A reset would clear both, so either one gives it away.
    feedSine (*analyser, 1000.0, 44100.0, 0.5, analyser->getHopSize() * 3 + 100);
    const auto levels = analyser->getDisplayLevels (0);
    ASSERT_GT (*std::max_element (levels.begin(), levels.end()), -100.0f);

    EXPECT_FALSE (analyser->setEnabled (true));
    EXPECT_EQ (analyser->getDisplayLevels (0), levels);
    EXPECT_EQ (analyser->getWritePosition(), 100);

    EXPECT_TRUE (analyser->setEnabled (false));
    // While disabled the analyser drops its input: the write position stays at 0 even though three
    // hops' worth of samples arrive.
    feedSine (*analyser, 1000.0, 44100.0, 0.5, analyser->getHopSize() * 3);
    EXPECT_EQ (analyser->getWritePosition(), 0);
    for (auto level : analyser->getDisplayLevels (0))
        ASSERT_EQ (level, -100.0f);

    EXPECT_TRUE (analyser->setEnabled (true));
    EXPECT_TRUE (analyser->hasFrame (0)) << "the frame flags survive a reset";
    for (auto level : analyser->getDisplayLevels (4))
        ASSERT_EQ (level, -100.0f);
}

TEST (FftSpectrumAnalyser, SizeChangesTakeOnlyOfferedSizesAndKeepLeadingValues)
{
    // The hops are fixed shares of the size, rounded to whole samples: 0.75 for the two smallest,
    // then 0.4, 0.35 and 0.15. For 16384 that is 2457.6, so 2458.
    const std::pair<int, int> hops[] = {
        { 1024, 768 }, { 2048, 1536 }, { 4096, 1638 }, { 8192, 2867 }, { 16384, 2458 }
    };
    for (auto [size, hop] : hops)
    {
        auto analyser = makeAnalyser (size);
        EXPECT_EQ (analyser->getHopSize(), hop) << size;
        EXPECT_EQ (analyser->getDisplayPointCount(), size / 2) << size;
    }

    auto analyser = makeAnalyser (16384);
    feedSine (*analyser, 300.0, 44100.0, 0.5, analyser->getHopSize() * 4 + 10);
    // A copy, as the analyser's own levels are cut down below. The 10 samples beyond the fourth
    // hop show whether a call has reset the write position.
    const auto before = analyser->getDisplayLevels (1);

    // The size in effect, sizes not offered and no size at all change nothing.
    for (const int size : { 16384, 0, -1, 1000, 512, 32768 })
    {
        // Each refused call also asks for window 0, which must not be taken over without the size.
        EXPECT_FALSE (analyser->setFftSize (size, 0)) << size;
        EXPECT_EQ (analyser->getFftSize(), 16384);
        EXPECT_EQ (analyser->getWritePosition(), 10);
        EXPECT_EQ (analyser->getWindowKind(), 2);
    }

    ASSERT_TRUE (analyser->setFftSize (1024, 4));
    EXPECT_EQ (analyser->getFftOrder(), 10);
    EXPECT_EQ (analyser->getWindowKind(), 4);
    EXPECT_EQ (analyser->getWritePosition(), 0);
    EXPECT_EQ (analyser->getHopSize(), 768);
    // A reference to the live levels, so after the second size change it shows the grown vector
    // without being fetched again.
    const auto& after = analyser->getDisplayLevels (1);
    ASSERT_EQ (after.size(), 512u);
    // Values are kept by index, not by frequency. Point 256 stood for 24.8 Hz among 8192 points
    // and stands for 632 Hz among 512, so the old curve is out of place until new frames replace
    // it.
    EXPECT_TRUE (std::equal (after.begin(), after.end(), before.begin()));

    // Growing again pads with the floor.
    ASSERT_TRUE (analyser->setFftSize (2048, 2));
    EXPECT_TRUE (std::equal (after.begin(), after.begin() + 512, before.begin()));
    for (size_t i = 512; i < 1024; ++i)
        ASSERT_EQ (analyser->getDisplayLevels (1)[i], -100.0f);
}

TEST (FftSpectrumAnalyser, NonFiniteSamplesLeaveFiniteLevels)
{
    for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        auto analyser = makeAnalyser (1024);
        // 768 is the hop for N 1024, so the bad sample opens the fourth frame. Two clean frames
        // follow it: a NaN that got into the running average would stay there and still show at
        // the end.
        feedSine (*analyser, 1000.0, 44100.0, 0.5, 768 * 3);
        analyser->pushSample (bad, bad);
        feedSine (*analyser, 1000.0, 44100.0, 0.5, 768 * 3);

        for (int c = 0; c < FftSpectrumAnalyser::NUM_CHANNELS; ++c)
            for (auto level : analyser->getDisplayLevels (c))
                ASSERT_TRUE (std::isfinite (level) && level >= -100.0f && level <= 0.0f) << "channel " << c;
    }
}

TEST (FftSpectrumAnalyser, ANonFiniteSampleInOneChannelLeavesTheOthersClean)
{
    // The right channel is transformed together with the left one; a NaN on the left must not
    // reach it.
    auto clean = makeAnalyser (1024);
    auto spoilt = makeAnalyser (1024);
    for (int i = 0; i < 768 * 4; ++i)
    {
        const auto s = (float) (0.5 * std::sin (TWO_PI * 1000.0 * i / 44100.0));
        clean->pushSample (s, s);
        // The sample at 768 * 3 + 5 lies in the fourth and last frame, so the levels are read
        // straight after the spoilt frame, before clean ones could cover its effect.
        spoilt->pushSample (i == 768 * 3 + 5 ? std::numeric_limits<float>::quiet_NaN() : s, s);
    }

    const auto& right = spoilt->getDisplayLevels (FftSpectrumAnalyser::rightChannel);
    const auto& cleanRight = clean->getDisplayLevels (FftSpectrumAnalyser::rightChannel);
    for (size_t i = 0; i < right.size(); ++i)
        ASSERT_NEAR (right[i], cleanRight[i], 0.01f) << "point " << i;

    // Both analysers are fed a mono tone, so the clean right channel also tells what the left one
    // would show without the NaN.
    const int peak = peakPoint (cleanRight);
    EXPECT_LT (spoilt->getDisplayLevels (FftSpectrumAnalyser::leftChannel)[(size_t) peak],
               cleanRight[(size_t) peak] - 1.0f)
        << "the spoilt channel shows the floor for that frame";
}
