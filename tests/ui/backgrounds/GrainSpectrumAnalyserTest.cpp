/*
 * Feeds a GrainSpectrumAnalyser known signals and checks the bin levels, timer interval and band
 * targets it derives from them. Samples arrive either through drain, which reads a ring in batches
 * of at most 512 and moves the analyser's own cursor, or straight through addSamples, which
 * analyseTimes uses. Levels are smoothed from one analysis to the next, so a signal is repeated,
 * often 40 times, until it has settled. Analyses within a test build on those before them, so the
 * order of the feeds matters.
 */
#include "ui/backgrounds/GrainSpectrumAnalyser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace
{
/** A ring with the FFT ring's reading interface whose slots can be made to read as torn. */
struct FakeRing
{
    static constexpr int CAPACITY = SharedVisualization::SharedFFTBuffer::CAPACITY;

    std::vector<StereoSampleEntry> slots = std::vector<StereoSampleEntry> (CAPACITY);
    // The next slot to write. It equals a cursor when nothing is unread, so a whole lap of unread
    // entries would look empty too.
    int writeIndex = 0;
    int cursors[SharedVisualization::SharedFFTBuffer::NUM_CURSORS] {};
    std::set<int> torn;     ///< read as being written on every look
    std::set<int> tornOnce; ///< read as being written on the first look only

    void push (float left, float right)
    {
        slots[static_cast<size_t> (writeIndex)] = { 2, left, right };
        writeIndex = (writeIndex + 1) % CAPACITY;
    }

    // Adding CAPACITY keeps the remainder from going negative once the writer has wrapped: with
    // the writer at 3 and the cursor at CAPACITY - 2, the result is 5.
    int getNumAvailable (int c) const { return (writeIndex - cursors[c] + CAPACITY) % CAPACITY; }
    int getCursor (int c) const { return cursors[c]; }
    void setCursor (int c, int position) { cursors[c] = position; }

    bool peek (int slot, StereoSampleEntry& out)
    {
        // erase returns how many marks it removed, so the first look at a tornOnce slot uses up
        // its mark and the second look succeeds. A torn slot leaves out untouched.
        if (torn.count (slot) > 0 || tornOnce.erase (slot) > 0)
            return false;

        out = slots[static_cast<size_t> (slot)];
        return true;
    }
};

constexpr int CURSOR = GrainSpectrumAnalyser::CURSOR;

/** Feeds whole analyses of a signal: sample i of each 1024 is signal (i). */
template <typename Signal>
void analyseTimes (GrainSpectrumAnalyser& analyser, int analyses, Signal&& signal)
{
    // One block is exactly one FFT length, so each addSamples call completes one analysis.
    std::vector<float> block (GrainSpectrumAnalyser::FFT_SIZE);

    for (int a = 0; a < analyses; ++a)
    {
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = signal (static_cast<int> (i));

        analyser.addSamples (block.data(), static_cast<int> (block.size()));
    }
}

auto sineAtBin (float bin, float amplitude)
{
    // The parameters are captured by value because the lambda outlives this call. A whole-number
    // bin makes whole cycles in a block, seven for bin 7, so repeated blocks join without a jump.
    return [=] (int i)
    {
        return amplitude
               * std::sin (2.0f * juce::MathConstants<float>::pi * bin * static_cast<float> (i)
                           / static_cast<float> (GrainSpectrumAnalyser::FFT_SIZE));
    };
}

auto silence()
{
    return [] (int) { return 0.0f; };
}
} // namespace

TEST (GrainSpectrumAnalyser, ABatchIsTakenWholeOrNotAtAll)
{
    FakeRing ring;
    GrainSpectrumAnalyser analyser;

    for (int i = 0; i < 1024; ++i)
        ring.push (0.25f, 0.25f);

    // Slot 100 lies in the first batch and slot 700 in the second, so each drain meets one kind of
    // tearing.
    ring.torn.insert (700);
    ring.tornOnce.insert (100);

    EXPECT_EQ (analyser.drain (ring), 512) << "an entry torn on the first look only is read on the second";
    EXPECT_EQ (ring.getCursor (CURSOR), 512);

    EXPECT_EQ (analyser.drain (ring), 0) << "entry 700 is torn: the batch 512 … 1023 is abandoned";
    EXPECT_EQ (ring.getCursor (CURSOR), 512) << "the cursor stays";
    // The first batch gave 512 samples. Had the abandoned one counted as well, 1024 would be
    // reached and a spectrum would exist.
    EXPECT_FALSE (analyser.hasSpectrum()) << "nothing of the abandoned batch was used";

    ring.torn.clear();
    EXPECT_EQ (analyser.drain (ring), 512);
    EXPECT_EQ (ring.getCursor (CURSOR), 1024);
    EXPECT_TRUE (analyser.hasSpectrum()) << "the second batch completes the first 1024 samples";
    EXPECT_EQ (analyser.drain (ring), 0) << "nothing left";
}

TEST (GrainSpectrumAnalyser, ReadsTheRealRingThroughItsOwnCursor)
{
    auto ring = std::make_unique<SharedVisualization::SharedFFTBuffer>();
    GrainSpectrumAnalyser analyser;

    for (int i = 0; i < 600; ++i)
        ring->write ({ 0, 0.5f, -0.5f });

    EXPECT_EQ (analyser.drain (*ring), 512) << "at most 512 a tick";
    EXPECT_EQ (analyser.drain (*ring), 88);
    EXPECT_EQ (ring->getCursor (CURSOR), 600);
    EXPECT_EQ (ring->getCursor (0), 0) << "other consumers' cursors are untouched";
}

TEST (GrainSpectrumAnalyser, TimerPeriodFollowsTheSampledBins)
{
    GrainSpectrumAnalyser analyser;
    EXPECT_EQ (analyser.chooseIntervalMs(), 500) << "no spectrum yet";

    // The smoothed levels start at 0 dB and fall towards silence.
    analyseTimes (analyser, 1, silence());
    EXPECT_EQ (analyser.chooseIntervalMs(), 100);
    analyseTimes (analyser, 40, silence());
    EXPECT_EQ (analyser.chooseIntervalMs(), 500) << "all sampled bins at -100 dB";

    // A tone at bin 7 lies between the sampled bins 3 and 11 and stays below -35 dB there.
    analyseTimes (analyser, 40, sineAtBin (7.0f, 0.1f));
    // Shows that the tone really is loud in its own bin, so the long interval below comes from
    // which bins are sampled and not from a weak signal.
    EXPECT_GT (analyser.getBinLevelDb (7), -35.0f);
    EXPECT_EQ (analyser.chooseIntervalMs(), 500);

    analyseTimes (analyser, 40, sineAtBin (11.0f, 0.1f));
    EXPECT_EQ (analyser.chooseIntervalMs(), 100) << "sampled bin 11 above -35 dB";
}

TEST (GrainSpectrumAnalyser, BandTargets)
{
    GrainSpectrumAnalyser before;
    before.updateBands (10);
    EXPECT_FLOAT_EQ (before.getBandTarget (9), 0.01f) << "without a spectrum";
    EXPECT_LT (before.getBandLevel (9), 0.01f);

    GrainSpectrumAnalyser quiet;
    analyseTimes (quiet, 40, silence());
    quiet.updateBands (10);
    EXPECT_EQ (quiet.getBandTarget (0), 0.0f) << "silence: every band below -35 dB";

    // A comb of tones, ten times louder in the bins of the band around 1 kHz (bins 17 … 27 of
    // ten bands): that band is the loudest, at 0.8.
    std::vector<float> comb (GrainSpectrumAnalyser::FFT_SIZE, 0.0f);

    // The offset of 37 * bin samples gives each tone its own phase. Without it all the sines would
    // start from zero together and pile up into one peak.
    for (int bin = 2; bin <= 280; ++bin)
        for (size_t i = 0; i < comb.size(); ++i)
            comb[i] += (bin >= 17 && bin <= 27 ? 0.1f : 0.01f)
                       * sineAtBin ((float) bin, 1.0f) (static_cast<int> (i) + 37 * bin);

    GrainSpectrumAnalyser tone;
    analyseTimes (tone, 40, [&comb] (int i) { return comb[static_cast<size_t> (i)]; });
    tone.updateBands (10);
    float loudest = 0.0f;
    for (int j = 0; j < 10; ++j)
        loudest = juce::jmax (loudest, tone.getBandTarget (j));
    EXPECT_FLOAT_EQ (loudest, 0.8f);
    // The level starts at 0 and one updateBands call moves it 0.3 of the way, so a target of 0.8
    // would give 0.24.
    EXPECT_NEAR (tone.getBandLevel (4), tone.getBandTarget (4) * 0.3f, 1.0e-5f) << "rising by 0.3 a paint";

    // An impulse has a flat spectrum: every band is equally loud, the divisor is 1, not 0.
    GrainSpectrumAnalyser flat;
    analyseTimes (flat, 60, [] (int i) { return i == 512 ? 0.2f : 0.0f; });
    flat.updateBands (10);
    for (int j = 0; j < 10; ++j)
        EXPECT_EQ (flat.getBandTarget (j), 0.0f) << j;
}

TEST (GrainSpectrumAnalyser, NonFiniteSamplesCountAsSilence)
{
    GrainSpectrumAnalyser analyser;
    // A real tone comes first, so the levels have to fall from it. A NaN that reached the
    // smoothing would stay there, since NaN combined with a number is NaN again.
    analyseTimes (analyser, 10, sineAtBin (11.0f, 0.3f));
    analyseTimes (analyser, 40, [] (int) { return std::numeric_limits<float>::quiet_NaN(); });

    for (const int bin : { 0, 11, 300, 511 })
    {
        EXPECT_TRUE (std::isfinite (analyser.getBinLevelDb (bin))) << bin;
        EXPECT_LT (analyser.getBinLevelDb (bin), -90.0f) << bin;
    }

    analyser.updateBands (20);
    for (int j = 0; j < 20; ++j)
        EXPECT_TRUE (std::isfinite (analyser.getBandLevel (j))) << j;
}
