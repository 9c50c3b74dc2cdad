/*
 * Feeds curve values to the axis fit and checks when it asks for a new range and how wide that
 * range is. The helper carries the fit's memory, the snapped range and the touched flag from one
 * send to the next, so each expected range depends on the sends before it.
 */
#include "ui/crossfeed/FilterGraphAxisFit.h"

#include "ui/crossfeed/GridMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
/** The fit and the grid's range together, as the graph panel runs them. */
struct Axis
{
    void send (const std::vector<float>& left, const std::vector<float>& right = {})
    {
        // The fit answers with a raw range or with nothing. Snapping then moves the ends out to
        // grid lines: -5..2 becomes -6..2 at step 2.
        if (const auto request = fit.update (left, right, locked, touched))
            if (const auto r =
                    GridMapping::snapRange (request->first, request->second, false, 146.0f, true, range.step))
            {
                range = *r;
                touched = true;
            }
    }

    FilterGraphAxisFit fit;
    GridMapping::ValueRange range;
    bool locked = false, touched = false;
};
} // namespace

TEST (FilterGraphAxisFit, FitsFirstDataThenHoldsUntilItGrows)
{
    Axis axis;
    axis.send ({ -3.0f, -1.0f, 0.0f });
    EXPECT_EQ (axis.range.minimum, -6.0f);
    EXPECT_EQ (axis.range.maximum, 2.0f);
    EXPECT_EQ (axis.fit.getFittedMin(), -5.0f);
    EXPECT_EQ (axis.fit.getFittedMax(), 2.0f);

    // The extremes are still -3 and 0, so dropping the middle value asks for no refit.
    EXPECT_FALSE (axis.fit.update ({ -3.0f, 0.0f }, {}, false, true).has_value()) << "same data again";

    axis.send ({ -3.0f, 1.5f });
    // A refit replaces both ends: the bottom rises from -6 to -4 although it was the top that
    // grew.
    EXPECT_EQ (axis.range.minimum, -4.0f);
    EXPECT_EQ (axis.range.maximum, 4.0f);
    EXPECT_EQ (axis.fit.getLastDataMax(), 1.5f);
}

TEST (FilterGraphAxisFit, LockedAxisNeverMovesButTracksTheMaximum)
{
    Axis axis;
    axis.locked = true;
    axis.send ({ -40.0f, 30.0f });
    EXPECT_EQ (axis.range.minimum, -2.0f);
    EXPECT_EQ (axis.range.maximum, 10.0f);
    EXPECT_EQ (axis.fit.getLastDataMax(), 30.0f);
}

TEST (FilterGraphAxisFit, RightValuesWidenTheFit)
{
    Axis axis;
    axis.send ({ -3.0f, 0.0f }, { -20.0f, 5.0f });
    EXPECT_EQ (axis.fit.getFittedMin(), -21.0f);
    EXPECT_EQ (axis.fit.getFittedMax(), 6.0f);

    // Without left values the data counts as empty.
    Axis empty;
    empty.send ({}, { -20.0f, 5.0f });
    EXPECT_FALSE (empty.touched);
}

TEST (FilterGraphAxisFit, NonFiniteValuesAreLeftOut)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    Axis axis;
    // The finite values left are -3 and 0, which give the same -5..2 fit as in the first test.
    axis.send ({ nan, -3.0f, inf, 0.0f, -inf });
    EXPECT_EQ (axis.fit.getFittedMin(), -5.0f);
    EXPECT_EQ (axis.fit.getFittedMax(), 2.0f);

    Axis none;
    none.send ({ nan, inf, -inf }, { nan });
    EXPECT_FALSE (none.touched);
    for (const float v : { none.fit.getFittedMin(), none.fit.getFittedMax(), none.fit.getLastDataMax() })
        EXPECT_TRUE (std::isfinite (v));
}
