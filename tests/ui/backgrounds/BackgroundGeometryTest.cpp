/*
 * Pins the results of the pure layout functions behind the patterned backgrounds and of the clock
 * that gives their phase. The geometry test compares a table of counts, index ranges and colour
 * indices with fixed numbers, concentrating on negative indices, empty sizes and caps. The clock
 * test replaces the time source with a local variable and moves it by hand, so nothing waits for
 * real time.
 */
#include "ui/backgrounds/BackgroundClock.h"
#include "ui/backgrounds/BackgroundGeometry.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace G = BackgroundGeometry;

TEST (BackgroundGeometry, PinnedCounts)
{
    // The value is a function, so it is computed in the loop below. The rows that capture locals
    // by reference must therefore not outlive this test.
    struct Row
    {
        const char* name;
        std::function<int()> actual;
        int expected;
    };

    // For 400 x 300 the rows run from -1 to 9, which is 11, and 132 / 11 leaves 12 columns, -1 to
    // 10. An empty component still gets 3 x 3.
    const auto hexagons = [] (int w, int h) { return G::hexagonRows (h).size() * G::hexagonColumns (w).size(); };
    // A 400 x 300 area has a diagonal of exactly 500. Stripe indices start below zero, yet colours
    // must not: stripe -1 gives 4 and stripe -4 gives 1, where a plain % 5 would give -1 and -4.
    const auto stripes400 = G::stripeSpan (400, 300);
    const auto dots = G::dotGrid (100, 50);

    // Grain has one column per 32 px and one band more than columns, up to 64: 640 px gives 20 and
    // 21, while 2048 px gives 64 columns and still 64 bands.
    const std::vector<Row> rows {
        { "hexagons of 400 x 300", [&] { return hexagons (400, 300); }, 132 },
        { "hexagon rows from", [] { return G::hexagonRows (300).first; }, -1 },
        { "hexagon rows to", [] { return G::hexagonRows (300).last; }, 9 },
        { "hexagon columns to", [] { return G::hexagonColumns (400).last; }, 10 },
        { "hexagons of an empty component", [&] { return hexagons (0, 0); }, 9 },
        { "colour of row -1, column 0", [] { return G::hexagonColourIndex (0, -1); }, 3 },
        { "colour of row -3, column -2", [] { return G::hexagonColourIndex (-2, -3); }, 3 },
        { "stripe diagonal of 400 x 300", [&] { return static_cast<int> (stripes400.diagonal); }, 500 },
        { "stripe n", [&] { return stripes400.n; }, 12 },
        { "main stripes from", [&] { return stripes400.mainStripes.first; }, -8 },
        { "main stripes to", [&] { return stripes400.mainStripes.last; }, 7 },
        { "cross lines from", [&] { return stripes400.crossLines.first; }, -4 },
        { "cross lines to", [&] { return stripes400.crossLines.last; }, 3 },
        { "colour of stripe -4", [] { return G::stripeColourIndex (-4); }, 1 },
        { "colour of stripe -1", [] { return G::stripeColourIndex (-1); }, 4 },
        { "dot columns of 100 x 50", [&] { return dots.columns.size(); }, 5 },
        { "dot rows of 100 x 50", [&] { return dots.rows.size(); }, 3 },
        { "scan lines of h 60 from", [] { return G::scanLines (60).first; }, -1 },
        { "scan lines of h 60 to", [] { return G::scanLines (60).last; }, 11 },
        { "highlighted line at t 0", [] { return G::highlightedScanLine (0.0f); }, 0 },
        { "highlighted line at t 3.9", [] { return G::highlightedScanLine (3.9f); }, 7 },
        { "highlighted line at t 4.0", [] { return G::highlightedScanLine (4.0f); }, 0 },
        { "line -1 is never highlighted", [] { return G::isHighlightedScanLine (-1, 7) ? 1 : 0; }, 0 },
        { "line 8 is highlighted by 0", [] { return G::isHighlightedScanLine (8, 0) ? 1 : 0; }, 1 },
        { "grain columns below 32 px", [] { return G::grainColumns (31); }, 0 },
        { "grain bands below 32 px", [] { return G::grainBands (G::grainColumns (31)); }, 1 },
        { "grain columns of 640 px", [] { return G::grainColumns (640); }, 20 },
        { "grain bands of 640 px", [] { return G::grainBands (20); }, 21 },
        { "grain bands from 2048 px", [] { return G::grainBands (G::grainColumns (2048)); }, 64 },
        { "grain bands of 4000 px", [] { return G::grainBands (G::grainColumns (4000)); }, 64 },
        { "grain rows of h 400", [] { return G::grainRows (400); }, 15 },
        { "one band: first bin (120 Hz)", [] { return G::grainBandBins (0, 1).first; }, 2 },
        { "one band: last bin (12 kHz)", [] { return G::grainBandBins (0, 1).last; }, 278 },
        { "64 bands: band 0 spans two bins", [] { return G::grainBandBins (0, 64).size(); }, 2 },
        { "64 bands: last band ends at 12 kHz", [] { return G::grainBandBins (63, 64).last; }, 278 },
    };

    for (const auto& row : rows)
        EXPECT_EQ (row.actual(), row.expected) << row.name;
}

TEST (BackgroundGeometry, HexagonCentresShiftOddRowsBySign)
{
    EXPECT_EQ (G::hexagonCentre (0, 0), juce::Point<float> (0.0f, 0.0f));
    EXPECT_NEAR (G::hexagonCentre (1, 1).x, 43.30127f + 21.650635f, 1.0e-4f);
    // Row 1 shifts right by half a column, 21.65, and row -1 shifts left by as much, so the shift
    // follows the sign of the row.
    EXPECT_NEAR (G::hexagonCentre (0, -1).x, -21.650635f, 1.0e-4f) << "row -1 shifts left";
    EXPECT_NEAR (G::hexagonCentre (0, -1).y, -37.5f, 1.0e-4f);
    EXPECT_NEAR (G::hexagonOutline ({ 10.0f, 20.0f }).getBounds().getHeight(), 45.0f, 1.0e-3f);
}

TEST (BackgroundClock, PhaseIsMinutesSinceTheStartWrappedAt100)
{
    // The clock reads this variable through a reference, so each assignment below moves the time.
    juce::uint32 now = 1000;
    const BackgroundClock::ScopedOverride clock ([&now] { return now; });

    EXPECT_EQ (BackgroundClock::nowMs(), 1000u);
    EXPECT_FLOAT_EQ (BackgroundClock::phaseSince (1000), 0.0f);

    now += 30000;
    EXPECT_NEAR (BackgroundClock::phaseSince (1000), 0.5f, 1.0e-6f);

    // 101 minutes after the start, of which the wrap leaves 1.
    now = 1000 + 100u * 60000u + 60000u;
    EXPECT_NEAR (BackgroundClock::phaseSince (1000), 1.0f, 1.0e-3f) << "wraps every 100 minutes";

    // 500 ms before the start. An unsigned difference would wrap to a huge positive time instead.
    now = 500;
    EXPECT_LT (BackgroundClock::phaseSince (1000), 0.0f) << "a negative elapsed time gives a negative phase";
}
