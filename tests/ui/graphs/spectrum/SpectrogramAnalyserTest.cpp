/*
 * Feeds stereo samples to a SpectrogramAnalyser, through a shared ring or by pushing them straight
 * in, and checks the rows it leaves in a SpectrogramHistory. A drain reads from the cursor of the
 * consumer it is given, and each full hop of samples, 768 at the starting size of 1024, adds one
 * row. Levels are compared with a double precision reference. Cursor tests write and drain in a
 * fixed order, because what a drain returns depends on what was written since the last one on that
 * cursor.
 */
#include "SpectrumReference.h"
#include "ui/graphs/spectrum/SpectrogramAnalyser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>

namespace
{
using Ring = SharedVisualization::SharedFFTBuffer;
// Analysers that drain as GRAPH share one cursor in the ring, while WINDOW has a cursor of its
// own, so a drain through one leaves the other's samples waiting.
constexpr auto GRAPH = Ring::Consumer::graphSpectrogram;
constexpr auto WINDOW = Ring::Consumer::spectrogramWindow;

void writeStereo (Ring& ring, float left, float right)
{
    StereoSampleEntry entry;
    entry.left = left;
    entry.right = right;
    ring.write (entry);
}

struct Spectrogram
{
    Spectrogram()
        : analyser (history)
    {
    }

    // Must stay above the analyser: members are built in the order they are declared and destroyed
    // in reverse, so the history exists for as long as the analyser that refers to it.
    SpectrogramHistory history { 512 };
    SpectrogramAnalyser analyser;
};
} // namespace

TEST (SpectrogramAnalyser, RowsMatchADoublePrecisionReferenceThroughTheRing)
{
    const double rate = 32000.0;
    for (const int size : { 1024, 2048 })
    {
        // An offset of 0 puts the tone on the centre of a bin and 0.5 halfway between two. At N
        // 1024 a bin is 31.25 Hz wide, so the tones are 1000 Hz and 1015.625 Hz.
        for (const double binOffset : { 0.0, 0.5 })
        {
            SCOPED_TRACE (testing::Message() << "N " << size << " offset " << binOffset);
            auto ring = std::make_unique<Ring>();
            Spectrogram s;
            s.analyser.setFftSize (size, 5);
            s.analyser.setWindowKind (5);
            s.analyser.setSampleRate (rate);
            s.analyser.setAveragingTime (0.02f);
            s.analyser.setSelectedChannel (FftSpectrumAnalyser::leftChannel);
            const int hop = s.analyser.getAnalysis().getHopSize();
            // A hop is three quarters of the size, 768 samples for 1024. The reference frame below
            // relies on this, so a wrong hop ends the test here.
            ASSERT_EQ (hop, size * 3 / 4);

            // Every hop holds the same stretch of a sine, so every frame is alike.
            const double frequency = (std::round (1000.0 / (rate / size)) + binOffset) * rate / size;
            // Only the first hop samples get the sine. The last quarter stays zero, as the
            // analyser transforms one hop of new samples padded to the full size.
            std::vector<double> frame ((size_t) size, 0.0);
            for (int i = 0; i < hop; ++i)
                frame[(size_t) i] = 0.5 * std::sin (2.0 * std::numbers::pi * frequency * i / rate + 0.3);

            // With one drain after each hop, every call completes exactly one frame, which gives
            // the 40 rows expected below. At N 1024 they span 30720 samples, 0.96 s against an
            // averaging time of 0.02 s, so the last row has settled.
            for (int f = 0; f < 40; ++f)
            {
                for (int i = 0; i < hop; ++i)
                    writeStereo (*ring, (float) frame[(size_t) i], 0.0f);
                s.analyser.processAvailableSamples (*ring, GRAPH);
            }

            ASSERT_EQ (s.history.getFilledCount(), 40);
            const auto reference = SpectrumReference::bins (frame, SpectrumReference::window (5, size), 1.25, 1.0);
            const double largest = *std::max_element (reference.begin(), reference.end());
            const float* bins = s.analyser.getAnalysis().getLastBins (FftSpectrumAnalyser::leftChannel);
            // The tolerance is a share of the largest bin, since the rounding of a float transform
            // scales with the strongest content and not with the bin being compared.
            for (size_t k = 0; k < reference.size(); ++k)
                ASSERT_NEAR (bins[k], reference[k], 1e-4 * largest) << "bin " << k;

            // Row 39 is the last of the 40 and so the one where averaging has settled. The ring of
            // rows has not wrapped, so the index is also the order of arrival.
            const auto row = s.history.copyRow (39);
            const int points = size / 2;
            ASSERT_EQ ((int) row.size(), points);
            for (int i = 0; i < points; ++i)
            {
                const double expected = SpectrumReference::settledLevel (reference, i, points, size, rate);
                // Quieter points are left out: near the floor a tiny difference in amplitude
                // becomes a large one in decibels.
                if (expected > -80.0)
                {
                    ASSERT_NEAR (row[(size_t) i], expected, 0.05) << "point " << i;
                }
                // Point i stands for 20 x 1000^(i / points) Hz. With 512 points and half the rate
                // at 16000 Hz, points 496 and up lie beyond the spectrum and must hold the floor
                // exactly.
                if (20.0 * std::pow (1000.0, (double) i / points) >= rate / 2)
                {
                    ASSERT_EQ (row[(size_t) i], -100.0f) << "point " << i << " lies above half the rate";
                }
            }
        }
    }
}

TEST (SpectrogramAnalyser, TheTopRowPointOfWhiteNoiseSitsWithItsNeighbours)
{
    const double rate = 16000.0;
    const int size = 1024, points = size / 2;
    auto ring = std::make_unique<Ring>();
    Spectrogram s;
    s.analyser.setFftSize (size, 5);
    s.analyser.setSampleRate (rate);
    s.analyser.setAveragingTime (2.0f);
    s.analyser.setSelectedChannel (FftSpectrumAnalyser::leftChannel);

    // The fixed seed gives the same noise on each run. The 100 blocks last 12.8 s at this rate,
    // over six times the averaging time, so the row read below is smooth enough to compare
    // neighbours.
    std::mt19937 random (3);
    std::normal_distribution<float> noise (0.0f, 0.1f);
    for (int block = 0; block < 100; ++block)
    {
        for (int i = 0; i < 2048; ++i)
            writeStereo (*ring, noise (random), noise (random));
        s.analyser.processAvailableSamples (*ring, GRAPH);
    }

    // Finds the last point below half the rate, 8000 Hz here, which is point 444 of 512. It is the
    // edge case because the points after it have no bins left to draw on.
    int top = 0;
    while (FftSpectrumAnalyser::pointFrequency (top + 1, points) < rate / 2)
        ++top;
    // The newest row sits just before the write index. The 204800 samples make 266 rows, fewer
    // than the history holds, so the index has not wrapped to 0.
    const auto row = s.history.copyRow (s.history.getWriteIndex() - 1);
    const float below = (row[(size_t) top - 1] + row[(size_t) top - 2] + row[(size_t) top - 3]) / 3.0f;
    EXPECT_LT (row[(size_t) top], below + 1.0f) << "a spike";
    EXPECT_GT (row[(size_t) top], below - 9.0f) << "a dip";
}

TEST (SpectrogramAnalyser, HostsSharingACursorEachTakeWhatTheOtherLeft)
{
    auto ring = std::make_unique<Ring>();
    Spectrogram tile, graphHost, window;

    for (int i = 0; i < 1000; ++i)
        writeStereo (*ring, 0.1f, 0.1f);

    EXPECT_EQ (tile.analyser.processAvailableSamples (*ring, GRAPH), 1000);
    EXPECT_EQ (graphHost.analyser.processAvailableSamples (*ring, GRAPH), 0);
    EXPECT_EQ (window.analyser.processAvailableSamples (*ring, WINDOW), 1000) << "a window has its own cursor";

    // Now the other host drains first and gets all 500. Each host keeps its own partial frame, so
    // the tile still holds 232 samples over from its 1000 and the graph host holds 500, neither
    // enough for another row.
    for (int i = 0; i < 500; ++i)
        writeStereo (*ring, 0.1f, 0.1f);
    EXPECT_EQ (graphHost.analyser.processAvailableSamples (*ring, GRAPH), 500);
    EXPECT_EQ (tile.analyser.processAvailableSamples (*ring, GRAPH), 0);

    EXPECT_EQ (tile.history.getFilledCount(), 1);      // 1000 samples: one frame of 768
    EXPECT_EQ (graphHost.history.getFilledCount(), 0); // 500 samples: none yet
}

TEST (SpectrogramAnalyser, ATornEntryStopsTheDrainInPlace)
{
    auto ring = std::make_unique<Ring>();
    Spectrogram s;

    for (int i = 0; i < 700; ++i)
        writeStereo (*ring, 0.2f, 0.0f);

    // The writer holds the next slot open while it is published late: the drain takes the
    // complete entries and stops on the open one.
    for (int i = 0; i < 100; ++i)
        writeStereo (*ring, 0.2f, 0.0f);
    // Read before beginWrite, so it names the slot that is about to be opened, the place where the
    // drain has to stop.
    const int openSlot = ring->getWriteIndex();
    ring->setCursor (Ring::cursorOf (GRAPH), 0);
    ring->beginWrite();

    // The write index has not moved past the open slot yet, so only complete entries wait.
    EXPECT_EQ (s.analyser.processAvailableSamples (*ring, GRAPH), 800);
    EXPECT_EQ (ring->getCursor (Ring::cursorOf (GRAPH)), openSlot);

    StereoSampleEntry entry;
    entry.left = 0.2f;
    ring->finishWrite (entry);
    // Finishing the write publishes just that one entry. With it 801 samples have arrived, enough
    // for one row of 768.
    EXPECT_EQ (s.analyser.processAvailableSamples (*ring, GRAPH), 1);
    EXPECT_EQ (s.history.getFilledCount(), 1);
}

TEST (SpectrogramAnalyser, AnEntryRewrittenDuringTheReadIsLeftForTheNextCall)
{
    // A reader a whole lap behind meets a slot the writer is rewriting: it stops there, cursor in
    // place, and resumes from it once the write is complete.
    auto ring = std::make_unique<Ring>();
    Spectrogram s;

    for (int i = 0; i < Ring::CAPACITY - 1; ++i)
        writeStereo (*ring, 0.1f, 0.0f);
    EXPECT_EQ (s.analyser.processAvailableSamples (*ring, GRAPH), Ring::CAPACITY - 1);

    // These move the write index off the cursor, which has just caught up with it. Without them
    // the loop below would end at once and the writer would never go round the ring.
    for (int i = 0; i < 10; ++i)
        writeStereo (*ring, 0.1f, 0.0f);
    const int cursor = Ring::cursorOf (GRAPH);
    const int resumeAt = ring->getCursor (cursor);

    // Open the slot the cursor sits on by writing round the ring to it.
    while (ring->getWriteIndex() != resumeAt)
        writeStereo (*ring, 0.1f, 0.0f);
    ring->beginWrite();

    EXPECT_EQ (s.analyser.processAvailableSamples (*ring, GRAPH), 0);
    EXPECT_EQ (ring->getCursor (cursor), resumeAt);

    ring->finishWrite (StereoSampleEntry {});
    EXPECT_GT (s.analyser.processAvailableSamples (*ring, GRAPH), 0);
}

TEST (SpectrogramAnalyser, NothingWaitingTouchesNothing)
{
    auto ring = std::make_unique<Ring>();
    Spectrogram s;
    EXPECT_EQ (s.analyser.processAvailableSamples (*ring, GRAPH), 0);
    EXPECT_EQ (s.analyser.getChannelUpdatedFlags(), 0);
    EXPECT_EQ (s.analyser.getAnalysis().getWritePosition(), 0);
}

TEST (SpectrogramAnalyser, DisabledDrainsDiscardAndSwitchingClearsTheHistory)
{
    auto ring = std::make_unique<Ring>();
    Spectrogram s;
    for (int i = 0; i < 768 * 3; ++i)
        writeStereo (*ring, 0.3f, -0.3f);
    s.analyser.processAvailableSamples (*ring, GRAPH);
    ASSERT_EQ (s.history.getFilledCount(), 3);
    // All five channel bits are set although a single channel feeds the history, so the flags
    // report the whole analysis and not the selection.
    EXPECT_EQ (s.analyser.getChannelUpdatedFlags(), 0b11111);

    EXPECT_FALSE (s.analyser.setEnabled (true)) << "already enabled: nothing is cleared";
    EXPECT_EQ (s.history.getFilledCount(), 3);

    EXPECT_TRUE (s.analyser.setEnabled (false));
    EXPECT_EQ (s.history.getFilledCount(), 0);
    for (int i = 0; i < 768 * 3; ++i)
        writeStereo (*ring, 0.3f, -0.3f);
    // A disabled analyser still reads and counts everything waiting, which moves the cursor on.
    // Old samples therefore cannot pile up and appear as rows once it is enabled again.
    EXPECT_EQ (s.analyser.processAvailableSamples (*ring, GRAPH), 768 * 3);
    EXPECT_EQ (s.history.getFilledCount(), 0);
    EXPECT_EQ (ring->getNumAvailable (Ring::cursorOf (GRAPH)), 0);
}

TEST (SpectrogramAnalyser, SelectedChannelFeedsTheHistoryAndOutOfRangeClamps)
{
    // A mono tone: rows from the side channel stay at the floor.
    struct Case
    {
        int selected;
        bool silent;
    };
    // Left and right are equal, so channel 4, their difference, is silent. Out of range, 7 is held
    // to 4 and is silent too, while -3 is held to 0 and hears the tone.
    for (const auto c : { Case { 4, true }, Case { 2, false }, Case { 7, true }, Case { -3, false } })
    {
        SCOPED_TRACE (c.selected);
        Spectrogram s;
        s.analyser.setSelectedChannel (c.selected);
        for (int i = 0; i < 768 * 2; ++i)
            s.analyser.pushSample ((float) std::sin (i * 0.1), (float) std::sin (i * 0.1));

        const auto row = s.history.copyRow (1);
        const float loudest = *std::max_element (row.begin(), row.end());
        if (c.silent)
            EXPECT_EQ (loudest, -100.0f);
        else
            EXPECT_GT (loudest, -60.0f);
    }
}

TEST (SpectrogramAnalyser, SizeChangesRebuildTheHistoryAndKeepTheRestOfTheAnalysis)
{
    Spectrogram s;
    // Two whole hops, so no partial frame is left over to blur the counts below.
    for (int i = 0; i < 768 * 2; ++i)
        s.analyser.pushSample ((float) std::sin (i * 0.1), 0.0f);
    ASSERT_EQ (s.history.getFilledCount(), 2);

    // The second argument is the window kind. It is ignored whenever the size is refused, which is
    // why the kind still reads 2 after these three calls.
    EXPECT_FALSE (s.analyser.setFftSize (1024, 0)) << "the size in effect changes nothing";
    EXPECT_FALSE (s.analyser.setFftSize (4096, 0)) << "not offered here";
    EXPECT_FALSE (s.analyser.setFftSize (0, 0)) << "no selection";
    EXPECT_EQ (s.history.getFilledCount(), 2);
    EXPECT_EQ (s.analyser.getAnalysis().getWindowKind(), 2);

    ASSERT_TRUE (s.analyser.setFftSize (2048, 7));
    EXPECT_EQ (s.analyser.getAnalysis().getHopSize(), 1536);
    EXPECT_EQ (s.analyser.getAnalysis().getWindowKind(), 7);
    EXPECT_EQ (s.history.getFilledCount(), 0);
    EXPECT_EQ (s.history.getPointCount(), 1024);

    for (int i = 0; i < 1536; ++i)
        s.analyser.pushSample ((float) std::sin (i * 0.1), 0.0f);
    EXPECT_EQ (s.history.getFilledCount(), 1);
    EXPECT_EQ (s.history.copyRow (0).size(), 1024u);
}
