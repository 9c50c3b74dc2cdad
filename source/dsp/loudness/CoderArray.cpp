/*
 * Sums doubles in fixed runs, each started from zero, then adds the run totals in order.
 * Floating-point results depend on grouping, so the run length must equal RunningBlockedSum's for
 * the two to agree bit for bit.
 */
#include "dsp/loudness/CoderArray.h"

namespace coder
{
namespace
{
constexpr int SUMMATION_BLOCK_LENGTH = 1024;

double sumRun (const double* values, int n)
{
    auto total = 0.0;

    for (auto i = 0; i < n; ++i)
        total += values[i];

    return total;
}
} // namespace

double blockedSum (const double* values, int n)
{
    if (n <= 0)
        return 0.0;

    const auto firstLength = n < SUMMATION_BLOCK_LENGTH ? n : SUMMATION_BLOCK_LENGTH;
    auto total = sumRun (values, firstLength);

    // For n = 2500 the runs hold 1024, 1024 and 452 values.
    for (auto start = firstLength; start < n; start += SUMMATION_BLOCK_LENGTH)
    {
        const auto length = n - start < SUMMATION_BLOCK_LENGTH ? n - start : SUMMATION_BLOCK_LENGTH;
        total += sumRun (values + start, length);
    }

    return total;
}

void sum (const array<double, 2>& x, double y[2])
{
    const auto rows = x.size (0);
    y[0] = rows > 0 ? blockedSum (x.column (0), rows) : 0.0;
    y[1] = rows > 0 && x.size (1) > 1 ? blockedSum (x.column (1), rows) : 0.0;
}
} // namespace coder
